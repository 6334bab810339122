#pragma once
// The main databases the tests start from, and the fixture of a core's tests: a program
// folder with the main database as the program keeps it after its first start, opened
// as MainDb, a few rows made in one call, the dialogs scripted.
//
//   class StockTest : public testsupport::MainDatabaseTest {};
//   TEST_F(StockTest, ...) {
//     run({"INSERT INTO WHInputT (Id, WH) VALUES (1, 1)", ...});
//     ... the operation ...
//     EXPECT_EQ(rows("SELECT Id FROM WHInput"), QStringList{"11"});
//     EXPECT_EQ(messages(), QStringList{...});
//   }
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>

#include "Clock.h"
#include "Database.h"
#include "Dialogs.h"
#include "ProgramFolder.h"
#include "testutils.h"

namespace testsupport {

// The administrator's password in both databases.
inline const QString kAdministratorPassword = QStringLiteral("Первый пароль");

// The installed main database: its base tables and the administrator, as the
// installation leaves it (made once per test process).
QString installedMainDatabase();
// The installed database brought up to date by the schema upgrade, as every start does
// (made by the program's own start-up code whenever the tests are built).
QString upgradedMainDatabase();

// A query's rows on MainDb, each as its fields' texts joined by "|" ("Null" for Null).
QStringList mainRows(const QString& sql, const dao::Params& params = {});
// Runs Jet SQL statements on MainDb in order: the rows a test needs, in one call.
void runOnMain(const QStringList& statements);
// Every row of every table of MainDb, table by table: what must not change when a
// posting is refused.
QStringList wholeMainDatabase();
// What another workstation does meanwhile: `work` run in a process of its own with its
// own connection to MainDb's file, which this process closes for it and opens again
// afterwards (a copy of it taken before is closed for good), while this one's windows
// stay open. False when the work did not end (it raised an error).
bool onAnotherWorkstation(const std::function<void()>& work);
// The same for a few statements run on the main database.
bool runOnAnotherWorkstation(const QStringList& statements);

// The clock of the program stands at that moment while this lives.
class FixedClock {
 public:
  explicit FixedClock(vb::Date now) : clock_(now), use_(clock_) {}
  vb::FakeClock& clock() { return clock_; }

 private:
  vb::FakeClock clock_;
  vb::ScopedClock use_;
};

class MainDatabaseTest : public ::testing::Test {
 protected:
  MainDatabaseTest() { folder.openMainCopy(upgradedMainDatabase()); }

  static void run(const QStringList& statements) { runOnMain(statements); }
  static QStringList rows(const QString& sql, const dao::Params& params = {}) { return mainRows(sql, params); }
  // The texts of the message boxes shown so far.
  QStringList messages() const;

  ProgramFolder folder;
  vb::ScriptedDialogs dialogs;
};

}  // namespace testsupport
