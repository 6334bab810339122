// The series of numbers: one per own organisation and year, accounts, their documents and
// the hand-over acts apart; a number and its row written together, so that two
// workstations never take one number.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "MainDatabase.h"
#include "accounts/AccPos.h"
#include "accounts/Numbering.h"
#include "accounts/clsAccount.h"
#include "foundation/Globals.h"
#include "foundation/Operation.h"
#include "foundation/Settings.h"

namespace {

// Both organisations, the fixed clock and the parameter are set up anew for each test, so every
// expected number follows from the rows that the test itself writes.
class NumberingTest : public testsupport::MainDatabaseTest {
 protected:
  // The tests name organisations 1 and 2 by Id, so the rows are replaced with known ones. Only
  // organisation 1 has a prefix and a PDV of 20: the prefix must stay out of the stored numbers,
  // and the 20 is expected in its accounts.
  void SetUp() override {
    run({"DELETE FROM AccountOrg", "INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (1, 'Картридж-Сервис', 'СЧ-', 20)",
         "INSERT INTO AccountOrg (Id, Name) VALUES (2, 'Второе лицо')",
         "INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')"});
    SetPar(71, QStringLiteral("1"));
    // AccPos is global and the tests write account ids into it, so it is cleared to keep one
    // test's account from reaching the next.
    AccPos = AccPosRecord();
  }

  // NextNumber is called here without a year, so this date makes 2025 the current one; a row of 31
  // December 2024, 23:00, falls just outside it.
  testsupport::FixedClock clock{vb::Date::fromParts(2025, 3, 10, 14, 30)};
};

struct SeriesCase {
  const char* what;
  QStringList rows;
  NumberSeries series;
  std::int32_t organisation;
  const char* next;
};

// Document rows carry no organisation of their own; it comes from the account in Id_main. In the
// shared-series case documents 4, 5 and 6 belong to account 1, so the next is 7, while 30 hangs on
// account 2 of the other organisation and is left out.
TEST_F(NumberingTest, EachSeriesContinuesFromTheHighestPlainNumberOfItsOrganisationThisYear) {
  const SeriesCase cases[] = {
      {"the year's first account", {}, NumberSeries::Accounts, 1, "1"},
      {"last year's accounts do not count",
       {"INSERT INTO AccountT (Id, [Date], Id_organ, [Number]) VALUES (1, #12/31/2024 23:00:00#, 1, '40')"},
       NumberSeries::Accounts, 1, "1"},
      {"organisations apart",
       {"INSERT INTO AccountT (Id, [Date], Id_organ, [Number]) VALUES (1, #01/15/2025#, 1, '7')",
        "INSERT INTO AccountT (Id, [Date], Id_organ, [Number]) VALUES (2, #01/16/2025#, 2, '12')"},
       NumberSeries::Accounts, 1, "8"},
      {"a number edited into letters is passed over",
       {"INSERT INTO AccountT (Id, [Date], Id_organ, [Number]) VALUES (1, #01/15/2025#, 1, '7')",
        "INSERT INTO AccountT (Id, [Date], Id_organ, [Number]) VALUES (2, #01/16/2025#, 1, '99А')"},
       NumberSeries::Accounts, 1, "8"},
      {"a number edited into a higher plain number counts",
       {"INSERT INTO AccountT (Id, [Date], Id_organ, [Number]) VALUES (1, #01/15/2025#, 1, '7')",
        "INSERT INTO AccountT (Id, [Date], Id_organ, [Number]) VALUES (2, #01/16/2025#, 1, '20')"},
       NumberSeries::Accounts, 1, "21"},
      {"act, waybill and cash memo share the series of the account's organisation",
       {"INSERT INTO AccountT (Id, [Date], Id_organ, [Number]) VALUES (1, #01/15/2025#, 1, '1')",
        "INSERT INTO AccountT (Id, [Date], Id_organ, [Number]) VALUES (2, #01/15/2025#, 2, '1')",
        "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (1, 1, 6, #01/20/2025#, '4')",
        "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (2, 1, 7, #01/21/2025#, '5')",
        "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (3, 1, 17, #01/22/2025#, '6')",
        "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (4, 2, 6, #01/22/2025#, '30')"},
       NumberSeries::AccountDocuments, 1, "7"},
      {"a document of last year does not count, whatever its account",
       {"INSERT INTO AccountT (Id, [Date], Id_organ, [Number]) VALUES (1, #01/15/2025#, 1, '1')",
        "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (1, 1, 6, #12/30/2024#, '90')"},
       NumberSeries::AccountDocuments, 1, "1"},
      {"exchange-fund and issue acts share a series apart from the accounts",
       {"INSERT INTO AccountT (Id, [Date], Id_organ, [Number]) VALUES (1, #01/15/2025#, 1, '50')",
        "INSERT INTO VcartT (Id, [Date], Id_organ, [Number], Type) VALUES (1, #01/15/2025#, 1, '3', 14)",
        "INSERT INTO VcartT (Id, [Date], Id_organ, [Number], Type) VALUES (2, #01/16/2025#, 1, '4', 15)",
        "INSERT INTO VcartT (Id, [Date], Id_organ, [Number], Type) VALUES (3, #01/16/2025#, 2, '9', 14)",
        "INSERT INTO VcartT (Id, [Date], Id_organ, [Number], Type) VALUES (4, #12/16/2024#, 1, '80', 14)"},
       NumberSeries::HandOverActs, 1, "5"},
  };
  for (const SeriesCase& c : cases) {
    // Rows left by an earlier case would be counted: documents 4 to 6 of account 1 would turn the
    // following case's expected 1 into 7.
    run({"DELETE FROM AccountActT", "DELETE FROM AccountT", "DELETE FROM VcartT"});
    run(c.rows);
    EXPECT_EQ(NextNumber(c.series, c.organisation), QString::fromLatin1(c.next)) << c.what;
  }
}

// The document series runs across accounts: act 1 and waybill 2 belong to the first account, cash
// memo 3 to the second. AddDocument returns the row's Id, which equals the number here only
// because both count from 1.
TEST_F(NumberingTest, AccountsAndTheirDocumentsTakeTheNextNumbersWithoutThePrefix) {
  clsAccount account;
  AccPos.AccountT = account.AddT(1, QString(), 0);
  EXPECT_EQ(account.AddTAct(0), 1);
  const std::int32_t waybill = AddDocument(AccPos.AccountT, 7);
  clsAccount second;
  AccPos.AccountT = second.AddT(1, QString(), 1);
  const std::int32_t memo = AddDocument(AccPos.AccountT, 17);
  EXPECT_EQ(rows("SELECT [Number], Id_organ, PDV FROM AccountT ORDER BY Id"), (QStringList{"1|1|20", "2|1|20"}));
  EXPECT_EQ(rows("SELECT TypeDoc, [Number] FROM AccountActT ORDER BY Id"), (QStringList{"6|1", "7|2", "17|3"}));
  EXPECT_EQ(waybill, 2);
  EXPECT_EQ(memo, 3);
  // The other organisation starts its own series, also for a document made at a
  // workstation whose own organisation is the first.
  AccPos.AccountT = clsAccount().AddT(1, QString(), 2);
  AddDocument(AccPos.AccountT, 6);
  EXPECT_EQ(rows("SELECT AccountActT.[Number] FROM AccountActT WHERE Id_main = ?", {AccPos.AccountT}), QStringList{"1"});
}

TEST_F(NumberingTest, AFailedInsertTakesNoNumber) {
  // The return type is spelled out because the body only throws; otherwise the lambda would be
  // deduced to return void.
  EXPECT_THROW(InsertNumbered(NumberSeries::Accounts, 1,
                              [](const QString& number) -> std::int32_t {
                                // The row is written before the throw, so the test shows that the
                                // insert is undone. If it stayed, the next number would be 2.
                                testsupport::runOnMain({"INSERT INTO AccountT ([Date], Id_organ, [Number]) VALUES (#03/10/2025#, 1, '" +
                                           number + "')"});
                                throw vb::Error(3022, QStringLiteral("дубликат"));
                              }),
               vb::Error);
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountT"), QStringList{"0"});
  EXPECT_EQ(NextNumber(NumberSeries::Accounts, 1), QStringLiteral("1"));
}

// Two workstations making accounts with a document each for one organisation at the
// same moment: each number once, the accounts and the documents counted 1 to 100.
TEST_F(NumberingTest, TwoWorkstationsAtOnceNeverTakeOneNumber) {
  constexpr int kEach = 50;
  const QString path = MainDb.Name();
  // The path is read and the database closed before the fork, so that neither child inherits an
  // open connection; each opens its own.
  MainDb.Close();
  pid_t pids[2];
  for (pid_t& pid : pids) {
    pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failed = 0;
      try {
        MainDb = dao::OpenDatabase(path);
        // Each number is taken by its own insert, not under a posting of the caller's.
        for (int i = 0; i < kEach; ++i) {
          clsAccount account;
          // An id below 1 counts as a failure, and then no document is attempted for that account.
          if (account.AddT(1, QStringLiteral("одновременно"), 1) < 1 || account.AddTAct(1) < 1) ++failed;
        }
      } catch (...) {
        failed = -1;
      }
      // The child must end here: going on, it would run the parent's loop and the remaining
      // checks. _exit also skips the exit handlers and buffered output inherited from the parent.
      _exit(failed == 0 ? 0 : 1);
    }
  }
  for (pid_t pid : pids) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The exit status means something only after a normal exit, so a child killed by a signal
    // fails too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  MainDb = dao::OpenDatabase(path);
  QStringList expected;
  for (int n = 1; n <= 2 * kEach; ++n) expected << QString::number(n);
  auto numbers = [](const char* table) {
    QStringList got = testsupport::mainRows(QStringLiteral("SELECT [Number] FROM %1").arg(QLatin1String(table)));
    // Numbers are stored as text, where "10" sorts before "2", so they are ordered by value.
    // Comparing the whole list with 1 to 100 then catches both repeats and gaps.
    std::sort(got.begin(), got.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return got;
  };
  EXPECT_EQ(numbers("AccountT"), expected);
  EXPECT_EQ(numbers("AccountActT"), expected);
  // Each account has its one document.
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountT WHERE Id NOT IN (SELECT Id_main FROM AccountActT)"), QStringList{"0"});
}

}  // namespace
