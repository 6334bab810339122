/*
 * Decides what a blank typed into the search box does and builds the query for the words it
 * yields.
 */
#include "clients/ClientSearch.h"

#include "foundation/LikePattern.h"

namespace {
constexpr int kMostWords = 3;
}  // namespace

SeekOnSpace SeekSpacePressed(const QString& typed) {
  SeekOnSpace result;
  if (typed.isEmpty() || typed == QLatin1String(" ") || typed == QLatin1String("  ")) return result;
  const QStringList pieces = typed.split(u' ');
  // Empty pieces count too: "a b c" has three and is searched, while "a b c " has four and is cut
  // back to "a b c".
  if (pieces.size() > kMostWords) {
    result.action = SeekOnSpace::CutBack;
    result.text = pieces.mid(0, kMostWords).join(u' ');
    return result;
  }
  for (const QString& word : pieces)
    if (!word.isEmpty()) result.words << word;
  if (!result.words.isEmpty()) result.action = SeekOnSpace::Search;
  return result;
}

ClientSearchQuery ClientSearchByWords(const QStringList& words) {
  ClientSearchQuery q{QStringLiteral("SELECT Id,Name,(Name) as SEEK FROM Clients"), {}};
  // Each word adds one condition and one parameter, in the same order; with no words, all clients
  // are selected.
  for (qsizetype i = 0; i < words.size(); ++i) {
    q.sql += (i == 0 ? QStringLiteral(" WHERE (") : QStringLiteral(" AND (")) + QStringLiteral("(Name) LIKE ?)");
    q.params.emplace_back(LikeContains(words[i]));
  }
  q.sql += QStringLiteral(" ORDER BY (Name)");
  return q;
}
