// Texts that a worker or an attacker could type into a search box or a query: dates
// beyond the calendar, texts built to run long or deep, and what SQLite alone would
// refuse. Each gets a Jet error (or its rows) at once, and nothing malformed is stored.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "Database.h"
#include "JetErrors.h"
#include "Recordset.h"
#include "TableDefs.h"
#include "TempDatabase.h"
#include "testutils.h"

namespace {

using testutils::errorOf;

QStringList works() {
  return {"CREATE TABLE Works (Id COUNTER, Name TEXT(100), FirstDate DATETIME, Qty SHORT)",
          "INSERT INTO Works (Name, FirstDate, Qty) VALUES ('заправка', #03/01/2026#, 1)"};
}

struct Answer {
  const char* sql;
  int number;         // the Jet error; 0 when the text gives rows
  const char* first;  // the first row when it gives rows
};

QString what(const QString& sql) { return sql.left(120); }

// What a text may take at most. The slowest here (a hundred thousand fields, half a
// megabyte of text) answers in about a second on a machine loaded with four builds; a
// text whose work grew faster than its length would run for hours, so a bound of a
// minute tells a runaway from a busy machine.
constexpr qint64 kRunawayMs = 60000;

// Each text answers in bounded time: its rows, or the Jet error expected.
void expectAnswers(testutils::TempDatabase& t, const QString& sql, int number, const QString& first = {}) {
  QElapsedTimer clock;
  clock.start();
  QStringList rows;
  const int got = errorOf([&] { rows = t.rows(sql); });
  EXPECT_LT(clock.elapsed(), kRunawayMs) << what(sql).toStdString();
  EXPECT_EQ(got, number) << what(sql).toStdString();
  if (!number && !first.isNull()) {
    EXPECT_EQ(rows.value(0), first) << what(sql).toStdString();
  }
}

TEST(HostileSql, DatesBeyondTheCalendarGiveJetErrors) {
  testutils::TempDatabase t(works());
  constexpr int bad = vb::err::InvalidProcedureCall;
  constexpr int mismatch = dao::err::TypeMismatchInCriteria;
  const Answer cases[] = {
      {"SELECT DateAdd('m', -30001, #1/1/2000#)", bad, nullptr},
      {"SELECT DateAdd('m', -22801, #1/1/2000#)", bad, nullptr},
      {"SELECT DateAdd('m', -22800, #1/1/2000#)", 0, "01.01.0100"},
      {"SELECT DateAdd('yyyy', 8000, #1/1/2000#)", bad, nullptr},
      {"SELECT DateAdd('q', -100000000000, #1/1/2000#)", bad, nullptr},
      {"SELECT DateAdd('s', 9223372036000000000, #1/1/2000#)", bad, nullptr},
      {"SELECT DateAdd('d', 1e15, #1/1/2000#)", bad, nullptr},
      {"SELECT DateAdd('d', 1e300, #1/1/2000#)", bad, nullptr},
      {"SELECT DateAdd('d', 1, #12/31/9999#)", bad, nullptr},
      {"SELECT DateAdd('s', 86399, #12/31/9999#)", 0, "31.12.9999 23:59:59"},
      {"SELECT DateAdd('ww', 2, FirstDate) FROM Works", 0, "15.03.2026"},
      {"SELECT CDate(1e300)", mismatch, nullptr},
      {"SELECT CDate(-657435)", mismatch, nullptr},
      {"SELECT CDate(-657434)", 0, "01.01.0100"},
      {"SELECT FirstDate + 1e9 FROM Works", mismatch, nullptr},
      {"SELECT FirstDate - 1e300 FROM Works", mismatch, nullptr},
      {"SELECT DatePart('yyyy', 1e300)", bad, nullptr},
      {"SELECT DateDiff('d', FirstDate, 1e20) FROM Works", bad, nullptr},
      {"SELECT Format(1e300, 'dd.mm.yyyy')", bad, nullptr},
  };
  for (const Answer& c : cases) expectAnswers(t, QString::fromUtf8(c.sql), c.number, c.first ? QString::fromUtf8(c.first) : QString());

  // Never stored: an action query, a dynaset and a bound value all refuse it.
  const Answer updates[] = {{"UPDATE Works SET FirstDate = CDate(1e300)", mismatch, nullptr},
                            {"UPDATE Works SET FirstDate = 1e300", mismatch, nullptr},
                            {"UPDATE Works SET FirstDate = DateAdd('yyyy', 9000, FirstDate)", bad, nullptr},
                            {"INSERT INTO Works (FirstDate) VALUES (1e300)", mismatch, nullptr}};
  for (const Answer& c : updates) {
    EXPECT_EQ(errorOf([&] { t.db().Execute(QString::fromUtf8(c.sql)); }), c.number) << c.sql;
    EXPECT_EQ(errorOf([&] { t.db().Execute(QString::fromUtf8(c.sql), dao::dbFailOnError); }), c.number) << c.sql;
  }
  dao::Recordset rs = t.db().OpenRecordset("SELECT FirstDate FROM Works", dao::dbOpenDynaset);
  rs.Edit();
  EXPECT_EQ(errorOf([&] { rs("FirstDate") = 1e300; }), mismatch);
  EXPECT_EQ(errorOf([&] { rs("FirstDate") = vb::Date(1e300); }), mismatch);
  EXPECT_EQ(errorOf([&] { rs("FirstDate") = QStringLiteral("1e300"); }), mismatch);
  rs.CancelUpdate();
  EXPECT_EQ(errorOf([&] { t.db().Execute("UPDATE Works SET FirstDate = ?", 0, {vb::Date(3.0e6)}); }), mismatch);
  EXPECT_EQ(t.rows("SELECT FirstDate, Count(*) FROM Works GROUP BY FirstDate"), QStringList{"01.03.2026|1"});
}

QString repeated(const QString& piece, int times, const QString& separator) {
  QStringList parts;
  for (int i = 0; i < times; ++i) parts << piece.arg(i + 1);
  return parts.join(separator);
}

TEST(HostileSql, TextsBeyondJetsLimitsAreRefusedQuickly) {
  testutils::TempDatabase t(works());
  constexpr int complex = dao::err::QueryTooComplex;
  constexpr int fields = dao::err::TooManyFields;
  QStringList aliasesTwice{"1 AS a0"};
  for (int i = 1; i <= 24; ++i) aliasesTwice << QStringLiteral("a%1 + a%1 AS a%2").arg(i - 1).arg(i);
  QStringList aliasChain{"Qty AS a0"};
  for (int i = 1; i < 250; ++i) aliasChain << QStringLiteral("a%1 AS a%2").arg(i - 1).arg(i);
  const struct {
    QString sql;
    int number;
  } cases[] = {
      {"SELECT 1" + QStringLiteral(" + 1").repeated(1999) + " FROM Works", complex},
      {"SELECT Id FROM Works WHERE Qty = 1" + QStringLiteral(" + Qty").repeated(1999), complex},
      {"SELECT Qty" + QStringLiteral(" & Qty").repeated(1999) + " FROM Works", complex},
      {"SELECT " + aliasesTwice.join(", ") + " FROM Works", complex},
      {"SELECT " + aliasChain.join(", ") + " FROM Works", dao::err::TooFewParameters},
      {"SELECT " + QStringLiteral("Id, ").repeated(100000) + "Id FROM Works", fields},
      {"SELECT " + QStringLiteral("Id, ").repeated(255) + "Id FROM Works", fields},
      {"SELECT Works.*" + QStringLiteral(", Works.*").repeated(64) + " FROM Works", fields},
      {"SELECT Id FROM Works WHERE Id IN (" + repeated("%1", 5000, ", ") + ")", 0},
      {"SELECT Id FROM Works WHERE " + repeated("Id = %1", 900, " OR "), 0},
      {"SELECT Id FROM Works WHERE " + repeated("Id = %1", 1500, " OR "), complex},
      {"SELECT Id FROM Works WHERE " + QString(150, u'(') + "Id = 1" + QString(150, u')'), 0},
      {"SELECT Id FROM Works WHERE " + QString(250, u'(') + "Id = 1" + QString(250, u')'), complex},
      {"SELECT Id FROM Works" + QStringLiteral(" UNION SELECT Id FROM Works").repeated(600), complex},
      {"SELECT Count(*) FROM Works WHERE '" + QString(68, u'a') + "' Like '" + QStringLiteral("*a").repeated(12) + "*b'", 0},
      {"SELECT Count(*) FROM Works WHERE ? Like ?", dao::err::TooFewParameters},
      {"SELECT Id FROM Works WHERE Name = '" + QString(QChar(0)) + "'", dao::err::SyntaxInExpression},
  };
  for (const auto& c : cases) expectAnswers(t, c.sql, c.number);
  // A search text of many stars answers too; Like's work is bounded in steps by the text
  // times the pattern (the core's tests count them), not by the machine's speed.
  EXPECT_EQ(t.rows("SELECT Count(*) FROM Works WHERE ? Like ?", {QString(5000, u'a'), QStringLiteral("*a").repeated(2000) + "*b"}),
            QStringList{"0"});
}

TEST(HostileSql, FieldRulesAreNotPassedOverInSilence) {
  testutils::TempDatabase t({"CREATE TABLE Codes (Id COUNTER, Code TEXT(10), Remark TEXT(10))",
                             "INSERT INTO Codes (Code, Remark) VALUES ('A', '')"});
  // A Text field is 255 characters at most; a larger size is refused, not cut down.
  EXPECT_EQ(errorOf([&] { t.db().Execute("CREATE TABLE Big (Name TEXT(99999999999999))"); }), dao::err::SyntaxInExpression);
  EXPECT_EQ(errorOf([&] { t.db().Execute("CREATE TABLE Big (Name TEXT(256))"); }), dao::err::SyntaxInExpression);
  EXPECT_EQ(errorOf([&] { t.db().Execute("ALTER TABLE Codes ADD COLUMN Big TEXT(300)"); }), dao::err::SyntaxInExpression);
  t.db().Execute("CREATE TABLE Big (Name TEXT(255))");

  dao::TableDef codes = dao::TableDefs(t.db()).Item(QStringLiteral("Codes"));
  codes.SetAllowZeroLength(QStringLiteral("Code"), false);
  // The empty text into a field that refuses it: 3315, as a dynaset's Update gives,
  // and no counter value is used up.
  EXPECT_EQ(errorOf([&] { t.db().Execute("INSERT INTO Codes (Code) VALUES ('')"); }), dao::err::ZeroLengthString);
  EXPECT_EQ(errorOf([&] { t.db().Execute("INSERT INTO Codes (Code) VALUES (?)", 0, {QString("")}); }), dao::err::ZeroLengthString);
  EXPECT_EQ(errorOf([&] { t.db().Execute("INSERT INTO Codes (Code) VALUES ('')", dao::dbFailOnError); }), dao::err::ZeroLengthString);
  dao::Recordset rs = t.db().OpenRecordset("SELECT Code FROM Codes", dao::dbOpenDynaset);
  rs.AddNew();
  rs("Code") = QString("");
  EXPECT_EQ(errorOf([&] { rs.Update(); }), dao::err::ZeroLengthString);
  rs.CancelUpdate();
  t.db().Execute("INSERT INTO Codes (Code, Remark) VALUES ('B', '')");  // the other field takes it
  EXPECT_EQ(t.db().RecordsAffected(), 1);
  t.db().Execute("INSERT INTO Codes (Code) VALUES (Null)");
  EXPECT_EQ(t.rows("SELECT Id, Code FROM Codes ORDER BY Id"), (QStringList{"1|A", "2|B", "3|Null"}));
}

}  // namespace
