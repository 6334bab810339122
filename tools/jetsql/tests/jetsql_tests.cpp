// The jetsql tool as support uses it: rows under a header, "N rows affected", or the
// Jet error with exit status 1.
#include <gtest/gtest.h>

#include <QProcess>

#include "TempDatabase.h"

namespace {

struct Outcome {
  int status;
  QString out;
  QString err;
};

Outcome jetsql(const QString& file, const QString& sql) {
  QProcess p;
  p.start(QStringLiteral(JETSQL_PATH), {file, sql});
  p.waitForFinished(30000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(Jetsql, PrintsRowsActionsAndErrors) {
  testutils::TempDatabase t({"CREATE TABLE Clients (Id COUNTER, Name TEXT(50), Init DATETIME, Sum DOUBLE, Remark MEMO)",
                             "INSERT INTO Clients (Name, Init, Sum, Remark) VALUES ('Иванов', #03/07/2026#, 2.5, Null)"});
  // Passed as a parameter, the value reaches the table with a real tab, a real line break and one
  // backslash, which the tool must escape.
  t.db().Execute("INSERT INTO Clients (Name, Remark) VALUES ('Петров', ?)", 0, {QStringLiteral("a\tb\nc\\d")});
  t.db().Close();

  Outcome r = jetsql(t.path(), QStringLiteral("SELECT Id, Name, Init, Sum, Remark FROM Clients ORDER BY Name"));
  EXPECT_EQ(r.status, 0);
  // The literal #03/07/2026# is month first, so it prints as 07.03.2026. The Null remark of the
  // first row leaves an empty last cell, hence the tab before its line break.
  EXPECT_EQ(r.out, QStringLiteral("Id\tName\tInit\tSum\tRemark\n1\tИванов\t07.03.2026\t2,5\t\n2\tПетров\t\t\ta\\tb\\nc\\\\d\n"));

  r = jetsql(t.path(), QStringLiteral("UPDATE Clients SET Sum = 1 WHERE Name Like 'п*'"));
  // A lower-case 'п*' still has to match Петров, as Like ignores case here; Иванов does not match,
  // so one row is affected.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, QStringLiteral("1 rows affected\n"));

  r = jetsql(t.path(), QStringLiteral("SELECT * FROM Nowhere"));
  EXPECT_EQ(r.status, 1);
  // The error text opens with the Jet number and a space: 3078 for an unknown table, 3024 below
  // for a missing file.
  EXPECT_TRUE(r.err.startsWith(QStringLiteral("3078 "))) << r.err.toStdString();

  r = jetsql(t.folder() + QStringLiteral("/missing.yex"), QStringLiteral("SELECT 1"));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.startsWith(QStringLiteral("3024 "))) << r.err.toStdString();
}

}  // namespace
