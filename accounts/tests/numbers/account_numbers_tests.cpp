// Numbers of accounts and of their documents: one series per own organisation and year.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Clock.h"
#include "TempDatabase.h"
#include "accounts/clsAccount.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace {

struct AccountNumbersTest : ::testing::Test {
  void SetUp() override {
    setProgramFolder(folder.path());
    CreateParFile(QStringLiteral("mdb"));
    SetPar(71, QStringLiteral("1"));
    MainDb = db.db();
  }
  void TearDown() override {
    SettingsDb.Close();
    SettingsDb = dao::Database();
    MainDb = dao::Database();
    setProgramFolder(QString());
  }

  QTemporaryDir folder;
  vb::FakeClock clock{vb::Date::fromParts(2025, 3, 10, 12, 0, 0)};
  vb::ScopedClock useClock{clock};
  testutils::TempDatabase db{{
      "CREATE TABLE AccountOrg (Id COUNTER, Name TEXT(255), Prefix TEXT(50))",
      "INSERT INTO AccountOrg (Name) VALUES ('Картридж-Сервис')",
      "INSERT INTO AccountOrg (Name) VALUES ('Второе лицо')",
      "CREATE TABLE AccountT (Id COUNTER, [Date] DATETIME, Id_organ LONG, [Number] TEXT(50))",
      "CREATE TABLE AccountActT (Id COUNTER, Id_main LONG, TypeDoc SHORT, [Date] DATETIME, [Number] TEXT(50))",
      // Organisation 1: last year's 40, this year's 7 and 12, and a number edited by hand.
      "INSERT INTO AccountT ([Date], Id_organ, [Number]) VALUES (#12/30/2024#, 1, '40')",
      "INSERT INTO AccountT ([Date], Id_organ, [Number]) VALUES (#01/15/2025#, 1, '7')",
      "INSERT INTO AccountT ([Date], Id_organ, [Number]) VALUES (#02/15/2025#, 1, '12')",
      "INSERT INTO AccountT ([Date], Id_organ, [Number]) VALUES (#02/16/2025#, 1, '99А')",
      // Organisation 2 counts for itself.
      "INSERT INTO AccountT ([Date], Id_organ, [Number]) VALUES (#02/15/2025#, 2, '3')",
      // An act, a waybill and a cash memo share one series per organisation.
      "INSERT INTO AccountActT (Id_main, TypeDoc, [Date], [Number]) VALUES (2, 6, #01/20/2025#, '4')",
      "INSERT INTO AccountActT (Id_main, TypeDoc, [Date], [Number]) VALUES (3, 17, #02/20/2025#, '5')",
      "INSERT INTO AccountActT (Id_main, TypeDoc, [Date], [Number]) VALUES (1, 6, #12/30/2024#, '90')",
      "INSERT INTO AccountActT (Id_main, TypeDoc, [Date], [Number]) VALUES (5, 7, #02/20/2025#, '8')",
  }};
};

}  // namespace

TEST_F(AccountNumbersTest, EachOrganisationCountsItsOwnPlainNumbersOfTheYear) {
  clsAccount account;
  std::int32_t own = 0;  // the workstation's organisation, which the caller then writes
  EXPECT_EQ(account.CreateNumber(own), QStringLiteral("13"));
  EXPECT_EQ(own, 1);
  std::int32_t second = 2, third = 3;
  EXPECT_EQ(account.CreateNumber(second), QStringLiteral("4"));
  EXPECT_EQ(account.CreateNumber(third), QStringLiteral("1"));
  std::int32_t first = 1;
  EXPECT_EQ(account.CreateNumberAct(first), QStringLiteral("6"));
  EXPECT_EQ(account.CreateNumberAct(second), QStringLiteral("9"));
  // A new year starts each series at 1.
  clock.set(vb::Date::fromParts(2026, 1, 2, 9, 0, 0));
  EXPECT_EQ(account.CreateNumber(first), QStringLiteral("1"));
  EXPECT_EQ(account.CreateNumberAct(first), QStringLiteral("1"));
}

// «Поиск по номеру» reads a number as its series does: «07» and « 7» are number 7.
TEST_F(AccountNumbersTest, NumbersAreFoundByTheirValueTheNewestFirst) {
  db.run({"INSERT INTO AccountT ([Date], Id_organ, [Number]) VALUES (#03/01/2025#, 2, '7')"});
  clsAccount account;
  EXPECT_EQ(account.AccountIdFromNumber(QStringLiteral("7")), 6);
  EXPECT_EQ(account.AccountIdFromNumber(QStringLiteral("07")), 6);
  EXPECT_EQ(account.AccountIdFromNumber(QStringLiteral(" 7")), 6);
  EXPECT_EQ(account.AccountIdFromNumber(QStringLiteral("7' OR '1'='1")), 0);
  EXPECT_EQ(account.ActIdFromNumber(QStringLiteral("5")), 2);
  EXPECT_EQ(account.ActIdFromNumber(QStringLiteral("005")), 2);
  EXPECT_EQ(account.AccountIdFromActId(2), 3);
  EXPECT_EQ(account.AccountIdFromActId(99), 0);
}
