// Typed texts as bound Like values: every character Jet's Like treats as special is
// looked for as itself.
#include <gtest/gtest.h>

#include "TempDatabase.h"
#include "main_window/BoundCriteria.h"

namespace {
// Most names have partners that they would also match if read as a wildcard: "a*b" would find
// "a1b" and "axb", "#1" would find "11", "[A]" would find "A", and "[!x]" would find "y".
const QStringList kNames = {"O'Brien", "a*b", "a1b", "axb", "a?b", "#1", "11", "[A]", "A", "a[b", "ab", "[!x]", "y", "a]b"};
}  // namespace

TEST(BoundCriteria, ALiteralPatternMatchesOnlyTheTextItself) {
  testutils::TempDatabase db({"CREATE TABLE T (Id COUNTER, Name TEXT(50))"});
  for (const QString& n : kNames) db.db().Execute("INSERT INTO T (Name) VALUES (?)", 0, {n});
  for (const QString& n : kNames) {
    SCOPED_TRACE(n.toStdString());
    // The condition holds for each counter value, so the added text can begin with AND.
    QString sql = "SELECT Name FROM T WHERE Id <> 0";
    dao::Params params;
    // The prefix opens a bracket that addLikeFilter closes after the bound value.
    addLikeFilter(sql, params, " AND (Name LIKE ", LikeLiteral(n));
    EXPECT_EQ(db.rows(sql, params), QStringList{n});
  }
}

TEST(BoundCriteria, AContainsPatternFindsTheTextInsideLongerNames) {
  testutils::TempDatabase db({"CREATE TABLE T (Id COUNTER, Name TEXT(50))"});
  for (const char* n : {"Дом #1", "Дом 11", "Картридж 12A*", "Картридж 12AB"})
    db.db().Execute("INSERT INTO T (Name) VALUES (?)", 0, {QString::fromUtf8(n)});
  const struct {
    const char* typed;
    // "12a*" finds "12A*", so case is ignored, but not "12AB", which a live star would let in.
    QStringList found;
  } cases[] = {{"#1", {"Дом #1"}}, {"12a*", {"Картридж 12A*"}}, {"дом", {"Дом #1", "Дом 11"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    QString sql = "SELECT Name FROM T WHERE Id <> 0";
    dao::Params params;
    addLikeFilter(sql, params, " AND (Name LIKE ", LikeContains(QString::fromUtf8(c.typed)));
    sql += " ORDER BY Name";
    EXPECT_EQ(db.rows(sql, params), c.found);
  }
}
