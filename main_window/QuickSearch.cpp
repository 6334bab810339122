/*
 * Cuts the typed text to three words and builds from them a parameterised SELECT with one LIKE
 * condition per non-empty word.
 */
#include "main_window/QuickSearch.h"

#include "main_window/BoundCriteria.h"

SeekWords SplitSeekWords(const QString& text) {
  SeekWords out;
  // Empty parts count: "a", two blanks, "b c" splits into four parts, so "c" is cut.
  const QStringList parts = text.split(u' ');
  out.words = parts.mid(0, 3);
  out.cut = parts.size() > 3;
  out.boxText = out.cut ? out.words.join(u' ') : text;
  return out;
}

QString SeekTable(int activeModule) {
  return activeModule == 2 || activeModule == 6 ? QStringLiteral("Tovars") : QStringLiteral("Clients");
}

SeekQuery QuickSearchQuery(const QString& table, const QStringList& words) {
  const QString key = QStringLiteral("Id");
  const QString name = QStringLiteral("Name");
  const QString seek = u'(' + name + u')';
  SeekQuery q;
  q.sql = QStringLiteral("SELECT ") + key + u',' + name + u',' + seek + QStringLiteral(" as SEEK") +
          QStringLiteral(" FROM ") + table;
  bool first = true;
  for (const QString& word : words) {
    if (word.isEmpty()) continue;
    addLikeFilter(q.sql, q.params, (first ? QStringLiteral(" WHERE (") : QStringLiteral(" AND (")) + seek + QStringLiteral(" LIKE "),
                  LikeContains(word));
    // Cleared only after a non-empty word, so a leading blank still leaves WHERE for the first
    // real condition.
    first = false;
  }
  q.sql += QStringLiteral(" ORDER BY ") + seek;
  return q;
}
