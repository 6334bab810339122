#pragma once
// The quick search of the main window: the words typed into the search box and the query
// that lists the clients or goods whose names hold every one of them.
#include <QString>
#include <QStringList>

#include "Database.h"

// At most three words, split at each blank (two blanks in a row give an empty word). When
// more was typed the box keeps only the three words, joined by single blanks.
struct SeekWords {
  QStringList words;
  bool cut = false;  // a blank followed the third word
  QString boxText;   // what the box shows afterwards
};
SeekWords SplitSeekWords(const QString& text);

// The table searched in a section: Clients in 1, 3 and 7, Tovars in 2 and 6.
QString SeekTable(int activeModule);

// Id, Name and the name as SEEK of the rows whose names contain every non-empty word, in
// name order. Each word is a bound value and is looked for as typed, quotes and Jet's
// wildcard characters included.
struct SeekQuery {
  QString sql;
  dao::Params params;
};
SeekQuery QuickSearchQuery(const QString& table, const QStringList& words);
