// The program's journal texts, mutated at random from a fixed seed: every text, however
// broken, is answered by its rows or by a Jet error, within a bounded time, and leaves
// the database as it was. KARVO_FUZZ_CASES and KARVO_FUZZ_SEED run more cases or other
// ones on demand.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cstdlib>
#include <random>

#include "Database.h"
#include "JetErrors.h"
#include "Recordset.h"
#include "TempDatabase.h"
#include "journal_queries.h"

namespace {

long long fromEnvironment(const char* name, long long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  return std::strtoll(v, nullptr, 10);
}

// Pieces that a mutation puts in: the parser's delimiters, operators and key words,
// and what is known to reach limits (dates beyond the calendar, deep nesting).
const char* const kPieces[] = {
    "(", ")", "'", "\"", "#", "[", "]", ",", ".", "!", ";", "?", "*", " AND ", " OR ", " NOT ", "+", "-", "/", "\\", "&", "^",
    "=", "<>", "<=", " Mod ", " Like '*a*a*a*b'", " Is Null", " Between 1 And ", " In (1, 2)", " SELECT ", " FROM ", " WHERE ",
    " UNION SELECT 1", " UNION ALL ", " GROUP BY 1", " HAVING ", " ORDER BY ", " INNER JOIN ", " LEFT JOIN ", " ON ", " AS x",
    " DISTINCT ", " TOP 5 ", "Null", "True", "1e300", "-1e300", "99999999999999999999", "#12/31/9999#", "#1/1/100#",
    "#13/45/2026#", "DateAdd('d', 1e15, ", "DateAdd('m', -30001, ", "CDate(", "IIf(", "IsNull(", "Count(*)", "Sum(", "Max(",
    "Format(", "Mid(", "((((((((", "))))))))", "'', ''", "[x]", "[", "ё", "Ё", "\t", "\n", "0", "1.5", "Id", "Clients.Id",
    "CartCardsTable.FirstDate", "*.*", "EXISTS (SELECT 1)",
};

QString mutate(QString s, std::mt19937_64& rng) {
  auto pick = [&](long long n) { return n <= 0 ? 0LL : static_cast<long long>(rng() % static_cast<unsigned long long>(n)); };
  const int steps = 1 + static_cast<int>(pick(3));
  for (int step = 0; step < steps; ++step) {
    const qsizetype at = pick(s.size() + 1);
    const qsizetype len = 1 + pick(std::min<qsizetype>(40, s.size() - at + 1));
    const QString piece = QString::fromUtf8(kPieces[pick(std::size(kPieces))]);
    switch (pick(10)) {
      case 0:
      case 1:
      case 2: s.insert(at, piece); break;
      case 3: s.replace(at, len, piece); break;
      case 4: s.remove(at, len); break;
      case 5: s.insert(at, s.mid(at, len)); break;
      case 6:
        if (at < s.size()) s[at] = QChar(static_cast<char16_t>(32 + pick(95)));
        break;
      case 7: {
        const qsizetype other = pick(s.size() + 1);
        const QString a = s.mid(at, len), b = s.mid(other, len);
        if (at + len <= other) {
          s.replace(other, b.size(), a);
          s.replace(at, a.size(), b);
        }
        break;
      }
      case 8: s.truncate(at); break;
      default: s += piece; break;
    }
  }
  return s;
}

TEST(JetSqlFuzz, EveryMutatedJournalTextGetsRowsOrAJetError) {
  const long long cases = fromEnvironment("KARVO_FUZZ_CASES", 3000);
  const long long seed = fromEnvironment("KARVO_FUZZ_SEED", 20260307);
  testutils::TempDatabase t(journal::schema());
  const QStringList before = t.rows("SELECT Count(*) FROM CartCardsTable");
  std::vector<QString> bases;
  for (const journal::Query& q : journal::queries()) bases.push_back(q.sql);
  std::mt19937_64 rng(static_cast<unsigned long long>(seed));
  int rows = 0, errors = 0;
  for (long long i = 0; i < cases; ++i) {
    const QString sql = mutate(bases[static_cast<size_t>(rng() % bases.size())], rng);
    QElapsedTimer clock;
    clock.start();
    try {
      dao::Recordset rs = t.db().OpenRecordset(sql, dao::dbOpenSnapshot);
      while (!rs.Eof()) {
        for (int f = 0; f < rs.FieldCount(); ++f) rs(f).Value();
        rs.MoveNext();
      }
      ++rows;
    } catch (const vb::Error& e) {
      ++errors;
      EXPECT_NE(e.number(), dao::err::ReservedError) << "seed " << seed << " case " << i << ": " << e.what() << "\n"
                                                      << sql.toStdString();
      EXPECT_FALSE(e.description().isEmpty());
    }
    // A mutated text on these few rows answers in milliseconds even on a loaded machine; the
    // bound only tells a runaway (a plan or a matcher whose work explodes) from a busy one.
    EXPECT_LT(clock.elapsed(), 60000) << "seed " << seed << " case " << i << "\n" << sql.toStdString();
    if (HasFailure()) break;
  }
  // Mutations that make an action query are refused by OpenRecordset before they run.
  EXPECT_EQ(t.rows("SELECT Count(*) FROM CartCardsTable"), before);
  EXPECT_GT(rows, 0);
  EXPECT_GT(errors, 0);
}

}  // namespace
