// Works into positions: equal works share a line, another price makes another line, a
// document the account has is reused, issue dates are kept or set, a спецификация type
// is linked to its work kind once, totals are rounded as documents are; all of it in one
// transaction, whatever write fails or wherever the workstation dies.
#include <gtest/gtest.h>
#include "FailingWrites.h"
#include "MainDatabase.h"
#include "accounts/AccPos.h"
#include "accounts/AccountTotals.h"
#include "accounts/DocumentsFromWorks.h"
#include "accounts/clsAccount.h"
#include "foundation/Settings.h"

namespace {

// Bills three works of one cartridge card, or two repairs, and reads the written rows back as text
// with the fields joined by "|". The billing code and the tests share the global AccPos, which
// names the current account and act: SetUp clears it, a billing leaves its ids there, and
// UpdateSums needs them set beforehand. The same billing is then repeated under injected write
// failures, for which this list names the tables, and under killed processes. A plain test at the
// end sets half-up rounding against ties to even.
const QStringList kChainTables = {"AccountT", "Account",  "AccountActT", "AccountAct",
                                  "AccountWork", "CartCardsTable", "AppRepair", "TovarsSpecType", "Jrn"};

// Every expected number below comes from the rows of SetUp, so a changed price, date or id there
// has to be carried into the tests.
class PositionChainTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    // AccountOrg is emptied before its one row goes in, so organisation 1 with 20 PDV is the one
    // the account can get. The spec row holds two prices: the billed lines use Price 120.5, not
    // PriceVK 100.
    run({"INSERT INTO ClientsGroupe (Id, Name) VALUES (1, 'Офисы')",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (1, 'Иванов', 1)",
         "DELETE FROM AccountOrg", "INSERT INTO AccountOrg (Id, Name, PDV) VALUES (1, 'Картридж-Сервис', 20)",
         "INSERT INTO CartModels (Id, Name, Type) VALUES (1, 'Q2612A', 1)",
         "INSERT INTO CartCards (ID, Model, Client, Eternal) VALUES (1, 1, 1, False)",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (101, 'Заправка')",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Id_status, Price, PriceVK) VALUES (1, 1, 101, 1, 120.5, 100)",
         // Three unbilled works of card 1 by the refill; the second was issued already.
         "INSERT INTO CartCardsTable (Id, Id_main, Id_actT, Spec, Client) VALUES (1, 1, 0, 1, 1)",
         "INSERT INTO CartCardsTable (Id, Id_main, Id_actT, Spec, Client, LastDate) VALUES (2, 1, 0, 1, 1, "
         "#03/01/2025 10:00:00#)",
         "INSERT INTO CartCardsTable (Id, Id_main, Id_actT, Spec, Client) VALUES (3, 1, 0, 1, 1)",
         // An apparatus with two repairs, one of them issued, each with 40 of parts.
         "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')",
         "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
         "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'LJ 1010', 1, 1)",
         "INSERT INTO AppCards (ID, Model, Serial, Client) VALUES (1, 1, 'SN1', 1)",
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst, Id_actT) VALUES (1, 1, 1, #03/02/2025#, 0)",
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst, DateLast, Id_actT) VALUES (2, 1, 2, #03/02/2025#, "
         "#03/05/2025#, 0)",
         "INSERT INTO AppRepaireTovars (Id, Id_repair, QTY, Price) VALUES (1, 1, 1, 40)",
         "INSERT INTO AppRepaireTovars (Id, Id_repair, QTY, Price) VALUES (2, 2, 2, 20)"});
    SetPar(71, QStringLiteral("1"));
    // AccPos is global and outlives a test; without the reset, ids left by one test would still
    // stand when the next begins.
    AccPos = AccPosRecord();
  }

  // Returns the account's Id. The last number of each work is a discount in percent: works 1 and 2
  // cost 120.5, work 3 costs 120.5 less 10 %, which is 108.45.
  static std::int32_t billThree() {
    return BillWorks(1, QStringLiteral("Автосоздание из акта"), 0,
                     {{BilledWork::Cartridge, 1, 1, 0}, {BilledWork::Cartridge, 1, 2, 0}, {BilledWork::Cartridge, 1, 3, 10}});
  }

  // Works without an issue date get this moment, so the expected 10.03.2025 14:30:00 depends on
  // it.
  testsupport::FixedClock clock{vb::Date::fromParts(2025, 3, 10, 14, 30)};
};

TEST_F(PositionChainTest, EqualWorksShareALineAndADiscountedOneTakesASecond) {
  EXPECT_EQ(billThree(), 1);
  EXPECT_EQ(rows("SELECT [Number], Id_organ, PDV, Remark, [Sum], SumA FROM AccountT"),
            QStringList{"1|1|20|Автосоздание из акта|349,45|349,45"});
  // Works 1 and 2 share a price and become one line, 2 × 120.5 = 241; the discounted third cannot
  // join it. Together 241 + 108.45 = 349.45, the total of both the account and its act.
  EXPECT_EQ(rows("SELECT Id, Id_groupe, Groupe, Tovar, Unit, QTY, QTYout, Price, [Sum] FROM Account ORDER BY Id"),
            (QStringList{"1|-1|Картриджи|Q2612A|шт|2|2|120,5|241", "2|-1|Картриджи|Q2612A|шт|1|1|108,45|108,45"}));
  // The act repeats the account's lines, tied to them by Id_account, and counts them as delivered
  // at once.
  EXPECT_EQ(rows("SELECT Id_account, QTY, QTYout, Price, [Sum] FROM AccountAct ORDER BY Id"),
            (QStringList{"1|2|2|120,5|241", "2|1|1|108,45|108,45"}));
  EXPECT_EQ(rows("SELECT TypeDoc, [Number], [Sum] FROM AccountActT"), QStringList{"6|1|349,45"});
  // Each work bound to its line; an issue date is kept, a missing one is the billing's.
  EXPECT_EQ(rows("SELECT Id_actT, LastDate FROM CartCardsTable ORDER BY Id"),
            (QStringList{"1|10.03.2025 14:30:00", "1|01.03.2025 10:00:00", "2|10.03.2025 14:30:00"}));
  // One journal row for each cartridge work, not for each line: three works in two lines give
  // three equal rows.
  EXPECT_EQ(rows("SELECT DocId, DocType, TextG FROM Jrn"),
            QStringList(3, QStringLiteral("1|9|Автодобавление в акт код 1 счет код 1")));
  EXPECT_EQ(AccPos.AccountT, 1);
  EXPECT_EQ(AccPos.ActT, 1);
  EXPECT_EQ(messages(), QStringList());
}

// The link is TovarsSpecType.CodeWork: the first billing creates the AccountWork row and stores
// its Id there.
TEST_F(PositionChainTest, ATovarsSpecTypeIsLinkedToItsWorkKindOnce) {
  billThree();
  EXPECT_EQ(rows("SELECT Id, Name FROM AccountWork"), QStringList{"1|Заправка"});
  EXPECT_EQ(rows("SELECT CodeWork FROM TovarsSpecType"), QStringList{"1"});
  EXPECT_EQ(rows("SELECT DISTINCT Id_work FROM Account"), QStringList{"1"});
  // Renamed afterwards, the work kind is still found by the link, not by the name.
  run({"UPDATE AccountWork SET Name = 'Заправка картриджа'",
       "UPDATE CartCardsTable SET Id_actT = 0 WHERE Id = 3"});
  // Work 3 can be billed again because its Id_actT was put back to 0; it goes into a second
  // account, hence Id_main = 2 below.
  BillWorks(1, QString(), 0, {{BilledWork::Cartridge, 1, 3, 0}});
  // A search by name would miss "Заправка" after the renaming and add a second row.
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountWork"), QStringList{"1"});
  EXPECT_EQ(rows("SELECT Id_work FROM Account WHERE Id_main = 2"), QStringList{"1"});
  EXPECT_EQ(clsAccount().WorkName(1), QStringLiteral("Заправка картриджа"));
}

// Both repairs carry 40 of parts, 1 × 40 and 2 × 20, so they meet in one line of quantity 2 at 40.
TEST_F(PositionChainTest, RepairsKeepTheirIssueDayOrTakeTodayWithoutTime) {
  BillWorks(1, QString(), 0, {{BilledWork::Apparatus, 1, 1, 0}, {BilledWork::Apparatus, 1, 2, 0}});
  EXPECT_EQ(rows("SELECT Id_groupe, Groupe, Tovar, QTY, Price FROM Account"),
            QStringList{"-2|Сервис-центр|Принтер HP LJ 1010|2|40"});
  // Repair 1 had no issue date and gets the clock's day without 14:30, unlike a cartridge work;
  // repair 2 keeps 5 March.
  EXPECT_EQ(rows("SELECT Id_actT, DateLast FROM AppRepair ORDER BY Id"), (QStringList{"1|10.03.2025", "1|05.03.2025"}));
  EXPECT_EQ(rows("SELECT Count(*) FROM Jrn"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT Name FROM AccountWork"), QStringList{"Ремонт"});
}

TEST_F(PositionChainTest, AnAccountWithAWaybillTakesTheWorkIntoIt) {
  // The TypeDoc 7 document has the lower Id and the TypeDoc 6 one the higher, so taking the latest
  // document would put the work into 9 instead of 8.
  run({"INSERT INTO AccountT (Id, [Date], Id_client, Id_organ, [Number]) VALUES (5, #03/09/2025#, 1, 1, '1')",
       "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (8, 5, 7, #03/09/2025#, '1')",
       "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (9, 5, 6, #03/09/2025#, '2')"});
  ASSERT_TRUE(AddWorkToNewestAccount(BilledWork::Cartridge, 1, 1, 1).done);
  EXPECT_EQ(rows("SELECT Id_main, QTY FROM AccountAct"), QStringList{"8|1"});
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountActT"), QStringList{"2"});
  EXPECT_EQ(AccPos.ActT, 8);
}

// Ties go to the even cent: 0.1 + 0.025 = 0.125 gives 0.12, while 0.3 + 0.075 = 0.375 gives 0.38.
TEST_F(PositionChainTest, TotalsAreRoundedToCentsWithTiesToEven) {
  struct Case {
    double line1, line2;
    const char* stored;
  };
  const Case cases[] = {{0.1, 0.025, "0,12"}, {0.3, 0.075, "0,38"}, {10.004, 0.001, "10"}, {0, 0, "0"}};
  run({"INSERT INTO AccountT (Id, [Date], Id_organ, [Number]) VALUES (1, #03/10/2025#, 1, '1')",
       "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (1, 1, 6, #03/10/2025#, '1')"});
  for (const Case& c : cases) {
    run({"DELETE FROM Account", "DELETE FROM AccountAct"});
    // The zero case inserts no lines at all, which checks that the total of an empty document is
    // stored as 0 and not as Null.
    if (c.line1 != 0 || c.line2 != 0) {
      for (double sum : {c.line1, c.line2}) {
        testsupport::runOnMain({QStringLiteral("INSERT INTO Account (Id_main, [Sum]) VALUES (1, %1)").arg(sum, 0, 'g', 15),
                   QStringLiteral("INSERT INTO AccountAct (Id_main, [Sum]) VALUES (1, %1)").arg(sum, 0, 'g', 15)});
      }
    }
    // UpdateSums takes no arguments, so the account and the act to total have to be named in
    // AccPos first.
    AccPos.AccountT = 1;
    AccPos.ActT = 1;
    clsAccount().UpdateSums();
    const QString stored = QString::fromLatin1(c.stored);
    EXPECT_EQ(rows("SELECT [Sum] FROM AccountActT"), QStringList{stored}) << c.stored;
    EXPECT_EQ(rows("SELECT [Sum], SumA FROM AccountT"), QStringList{stored + "|" + stored}) << c.stored;
    EXPECT_DOUBLE_EQ(clsAccount().TotalActsSum(1), QString(stored).replace(',', '.').toDouble());
  }
}

TEST_F(PositionChainTest, AChainFailingAtAnyWriteLeavesNothing) {
  const int writes = testsupport::failEachWriteInTurn([] { billThree(); }, kChainTables);
  // One billing leaves 14 rows written: an account, an act, two lines in each of two tables, three
  // works, three journal rows, a work kind and its link. A much lower count would mean that part
  // of the chain escaped the injected failures.
  EXPECT_GE(writes, 15);
  // The helper ends with a billing that went through. Rows left by a failed attempt would raise
  // the count above 2.
  EXPECT_EQ(rows("SELECT Count(*) FROM Account"), QStringList{"2"});
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE Id_actT > 0"), QStringList{"3"});
}

// A workstation that dies in the middle of billing: the next one finds the account
// whole or not at all, and its numbers free.
TEST_F(PositionChainTest, AWorkstationKilledWhileBillingLeavesAllOrNothing) {
  // LastDate is in the snapshot because billing fills it in for works 1 and 3; a half-done billing
  // could show there alone.
  const QStringList before = rows("SELECT Id, Id_actT, LastDate FROM CartCardsTable ORDER BY Id");
  // The first function is the billing, the second checks the base after a kill at write k, the
  // third after the run that completed.
  EXPECT_TRUE(testsupport::killAtEachWrite(
      [] { return billThree() == 1; },
      [&](int k) {
        EXPECT_EQ(rows("SELECT Id, Id_actT, LastDate FROM CartCardsTable ORDER BY Id"), before) << "killed at write " << k;
        EXPECT_EQ(rows("SELECT Count(*) FROM AccountT"), QStringList{"0"}) << "killed at write " << k;
        EXPECT_EQ(rows("SELECT Count(*) FROM AccountAct"), QStringList{"0"}) << "killed at write " << k;
      },
      [&] { EXPECT_EQ(rows("SELECT [Number], [Sum] FROM AccountT"), QStringList{"1|349,45"}); }));
}

}  // namespace

namespace {

// The account window rounds its totals half up; the billing rounds ties to the even cent.
TEST(AccountTotals, TheWindowRoundsHalfUpWhereTheBillingRoundsToEven) {
  // The same 10.005 is stored as 10 by UpdateSums in the rounding test above.
  EXPECT_DOUBLE_EQ(AccountRowsTotal({10.005}), 10.01);
  EXPECT_DOUBLE_EQ(AccountRowsTotal({10, 0.005}), 10.01);
  EXPECT_DOUBLE_EQ(AccountRowsTotal({}), 0);
  EXPECT_DOUBLE_EQ(SumWithoutVat(120, 20), 100);
  // With a zero rate the sum comes back as given, not even rounded to cents; with 20 % it is
  // divided by 1.2 and rounded, so 100 gives 83.33.
  EXPECT_DOUBLE_EQ(SumWithoutVat(10.005, 0), 10.005);
  EXPECT_DOUBLE_EQ(SumWithoutVat(100, 20), 83.33);
  // Lines of 0.1 and 0.025: the billing stores 0.12, the window would store 0.13.
  EXPECT_DOUBLE_EQ(AccountRowsTotal({0.1, 0.025}), 0.13);
}

}  // namespace
