// What is delivered against a document line, and taking a work or a repair off it
// through the stock-issue document.
#include <gtest/gtest.h>

#include "FailingWrites.h"
#include "MainDatabase.h"
#include "accounts/clsAccount.h"
#include "accounts/clsDebit.h"
#include "warehouse/DeliveredQuantities.h"

namespace {

class UnbindingTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    run({"INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')", "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
         "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'LJ 1010', 1, 1)",
         "INSERT INTO AppCards (ID, Model, Serial, Client) VALUES (1, 1, 'SN1', 1)",
         "INSERT INTO AccountT (Id, [Date], Id_organ, [Number]) VALUES (1, #03/10/2025#, 1, '1')",
         "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (1, 1, 6, #03/10/2025#, '1')",
         "INSERT INTO AccountAct (Id, Id_main, QTY, QTYout) VALUES (7, 1, 6, 0)",
         // Goods issued for the line: 2.000004 in two stock lines, and one for another line.
         "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY, Id_act) VALUES (1, 1, 1, 1.5, 7)",
         "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY, Id_act) VALUES (1, 1, 1, 0.500004, 7)",
         "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY, Id_act) VALUES (1, 1, 1, 9, 8)",
         // Two cartridge works and a repair bound to it, all issued.
         "INSERT INTO CartCardsTable (Id, Id_main, Id_actT, LastDate) VALUES (1, 1, 7, #03/09/2025 10:00:00#)",
         "INSERT INTO CartCardsTable (Id, Id_main, Id_actT, LastDate) VALUES (2, 1, 7, #03/09/2025 11:00:00#)",
         "INSERT INTO AppRepair (Id, Cart, [Number], Id_actT, DateLast) VALUES (1, 1, 1, 7, #03/08/2025#)"});
  }
};

TEST_F(UnbindingTest, TheLineCountsItsGoodsToFiveDecimalsThenItsWorksAndRepairs) {
  EXPECT_DOUBLE_EQ(UpdateActVid(7), 5);
  EXPECT_EQ(rows("SELECT QTYout FROM AccountAct"), QStringList{"5"});
  // A line that is gone is counted and not written.
  EXPECT_DOUBLE_EQ(UpdateActVid(8), 9);
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountAct"), QStringList{"1"});
}

TEST_F(UnbindingTest, AWorkTakenOffIsAgainUnbilledAndNotIssuedARepairKeepsItsIssueDay) {
  UpdateActVid(7);
  clsDebit debit;
  EXPECT_FALSE(debit.DeleteOnePosition(1, -1, 0));
  EXPECT_EQ(rows("SELECT Id_actT, LastDate FROM CartCardsTable WHERE Id = 1"), QStringList{"0|Null"});
  EXPECT_EQ(rows("SELECT QTYout FROM AccountAct"), QStringList{"4"});
  EXPECT_FALSE(debit.DeleteOnePosition(1, -2, 0));
  EXPECT_EQ(rows("SELECT Id_actT, DateLast FROM AppRepair"), QStringList{"0|08.03.2025"});
  EXPECT_EQ(rows("SELECT QTYout FROM AccountAct"), QStringList{"3"});
  // Either goes whole or not at all.
  testsupport::failEachWriteInTurn([] { clsDebit().DeleteOnePosition(2, -1, 0); }, {"CartCardsTable", "AccountAct"});
  EXPECT_EQ(rows("SELECT QTYout FROM AccountAct"), QStringList{"2"});
  // A document that was not loaded is neither deleted nor emptied.
  EXPECT_FALSE(debit.DeleteDoc(true));
  EXPECT_FALSE(debit.DeleteDocSh());
  EXPECT_EQ(rows("SELECT Count(*) FROM WHOutput"), QStringList{"3"});
}

TEST_F(UnbindingTest, TheAccountsOwnMembersDeleteNothing) {
  clsAccount account;
  account.setInit(1);
  EXPECT_FALSE(account.DeleteDoc());
  EXPECT_FALSE(account.DeleteDocSh());
  EXPECT_EQ(rows("SELECT Count(*) FROM WHOutput"), QStringList{"3"});
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountActT"), QStringList{"1"});
  // A payment alone keeps the account from being deleted.
  run({"INSERT INTO AccountT (Id, [Date], Id_organ, [Number]) VALUES (2, #03/10/2025#, 1, '2')",
       "INSERT INTO AccountPay (Id_main, [Sum]) VALUES (2, 10)"});
  clsAccount paid;
  paid.setInit(2);
  EXPECT_TRUE(paid.TransactionsPresent());
  clsAccount fresh;
  run({"INSERT INTO AccountT (Id, [Date], Id_organ, [Number]) VALUES (3, #03/10/2025#, 1, '3')"});
  fresh.setInit(3);
  EXPECT_FALSE(fresh.TransactionsPresent());
  EXPECT_EQ(fresh.ActId(1), 1);
}

}  // namespace
