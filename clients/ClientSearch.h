#pragma once
// The client card's search by parts of the name. The worker types words into the
// search box; every Space searches the text typed before it: the clients whose name
// holds every word somewhere, in any order, letter case aside. At most three words are
// searched; a blank after the third cuts the box back to the three words.
//
// The words reach the query only as bound values, each as a pattern that finds it as
// it stands: an apostrophe, "*", "?", "#" or "[" is looked for as itself.
#include <QString>
#include <QStringList>

#include "Database.h"

// What a Space typed into the search box does with the text typed before it.
struct SeekOnSpace {
  enum Action { Nothing, Search, CutBack } action = Nothing;
  QStringList words;  // Search: the words, none of them empty
  QString text;       // CutBack: the three words joined by single blanks
};
// Nothing for an empty text or one or two blanks; otherwise the text split at every
// blank: more than three pieces cut the box back, else its non-empty words are searched.
SeekOnSpace SeekSpacePressed(const QString& typed);

struct ClientSearchQuery {
  QString sql;
  dao::Params params;
};
// Fields: Clients.Id, Clients.Name, the name again (SEEK); in name order.
ClientSearchQuery ClientSearchByWords(const QStringList& words);
