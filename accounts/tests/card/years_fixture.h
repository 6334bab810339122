#pragma once
// A centre's accounts of several years in its two own organisations, as the program
// numbered them: from January 2021 to this December, in each organisation an account
// on the first of every month (numbered 1 to 12 in its organisation's series of the
// year) for client 1, with its act of completed work five days later, numbered in the
// documents' series of its year. An account's Id is the organisation's (1 or 2) times
// 10000, plus the year less 2000 times 100, plus the month: 12103 is organisation 1's
// account of March 2021, its act has the same Id. Today is 11 December 2026.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "MainDatabase.h"
#include "Transaction.h"
#include "accounts/AccountCard.h"
#include "foundation/Globals.h"

namespace testsupport {

class YearsOfAccountsTest : public MainDatabaseTest {
 protected:
  static constexpr int kFirstYear = 2021;
  static constexpr int kLastYear = 2026;

  void SetUp() override {
    QStringList rows = {"DELETE FROM AccountOrg", "INSERT INTO Workers (Id, Name, StatusId) VALUES (7, 'Сидоров', 1)",
                        "INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')",
                        "INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (1, 'Картридж-Сервис', 'КС', 20)",
                        "INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (2, 'Тонер-Центр', '', 0)"};
    for (int organ : {1, 2})
      for (int year = kFirstYear; year <= kLastYear; ++year)
        for (int month = 1; month <= 12; ++month) {
          const int id = account(organ, year, month);
          rows << QStringLiteral("INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], [Sum]) VALUES "
                                 "(%1, %2, 1, 7, '%3', #%4/01/%5#, 100)")
                      .arg(id)
                      .arg(organ)
                      .arg(month)
                      .arg(month, 2, 10, QLatin1Char('0'))
                      .arg(year)
               << QStringLiteral("INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number], [Sum], Id_worker) VALUES "
                                 "(%1, %1, 6, #%2/06/%3#, '%4', 100, 7)")
                      .arg(id)
                      .arg(month, 2, 10, QLatin1Char('0'))
                      .arg(year)
                      .arg(month);
        }
    {
      // One write for the years' rows, as a copy of a centre's file comes.
      dao::Transaction t(MainDb);
      run(rows);
      t.commit();
    }
    setCurrentWorkerSource([] { return QStringLiteral("7"); }, [] { return QStringLiteral("Сидоров"); });
  }
  void TearDown() override { setCurrentWorkerSource(nullptr, nullptr); }

  static int account(int organ, int year, int month) { return organ * 10000 + (year - 2000) * 100 + month; }
  // Opens the editing period of that month, as the administrator does.
  static void openMonth(int year, int month) {
    run({QStringLiteral("INSERT INTO Periods ([Year], [Month], Closed) VALUES (%1, %2, 0)").arg(year).arg(month)});
  }

  // The numbers an organisation and year have given more than once: accounts, then
  // documents (by their account's organisation). None, as the program numbers them.
  static QStringList repeatedNumbers() {
    return rows("SELECT 'счет', Id_organ, Year([Date]), [Number], Count(*) FROM AccountT GROUP BY Id_organ, "
                "Year([Date]), [Number] HAVING Count(*) > 1") +
           rows("SELECT 'документ', AccountT.Id_organ, Year(AccountActT.[Date]), AccountActT.[Number], Count(*) FROM "
                "AccountActT INNER JOIN AccountT ON AccountActT.Id_main = AccountT.Id GROUP BY AccountT.Id_organ, "
                "Year(AccountActT.[Date]), AccountActT.[Number] HAVING Count(*) > 1");
  }

  // A new account of client 1 made out today by worker 7 in the organisation; its number.
  static QString newAccount(int organ) {
    accounts::accountcard::Header h;
    h.date = vb::Date::fromParts(2026, 12, 11);
    h.workerId = 7;
    h.clientId = 1;
    h.organId = organ;
    accounts::accountcard::storeNewAccount(h);
    return h.number;
  }
  // What another workstation does meanwhile: its own process and connection.
  static void onAnotherWorkstation(const std::function<void()>& work) { ASSERT_TRUE(testsupport::onAnotherWorkstation(work)); }

  FixedClock clock{vb::Date::fromParts(2026, 12, 11, 10, 0)};
};

}  // namespace testsupport
