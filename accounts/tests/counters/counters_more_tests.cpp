// Repair talon numbers by year, open works up to a day, the goods cost of a work,
// documents by number, and the centre's record of a cleared database.
#include <gtest/gtest.h>

#include "FailingWrites.h"
#include "MainDatabase.h"
#include "testutils.h"
#include "accounts/WorkCounters.h"
#include "accounts/clsAccount.h"
#include "clients/CentreRecord.h"
#include "service_centre/RepairNumbers.h"

namespace {

class CountersTest : public testsupport::MainDatabaseTest {
 protected:
  // The fixed date makes 2025 the current year only three days after it began, so rows from the
  // end of December 2024 fall on the other side of the year's edge.
  testsupport::FixedClock clock{vb::Date::fromParts(2025, 1, 3, 9, 0)};
};

// The next number is one more than the greatest of the current year's series, or 1 when that year
// has none. Asking stores nothing, so the same number comes back until a row takes it.
TEST_F(CountersTest, RepairNumbersRestartEveryYear) {
  EXPECT_EQ(NextAppRepairNumber(), 1);
  run({"INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')", "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
       "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'LJ 1010', 1, 1)",
       "INSERT INTO AppCards (ID, Model, Serial, Client) VALUES (1, 1, 'SN1', 1)",
       "INSERT INTO AppRepair (Cart, [Number], NumberYear, DateFirst) VALUES (1, 950, 2024, #12/30/2024 17:00:00#)"});
  // Number 950 belongs to NumberYear 2024, so the 2025 series is still empty and starts at 1, not
  // 951.
  EXPECT_EQ(NextAppRepairNumber(), 1);
  run({"INSERT INTO AppRepair (Cart, [Number], NumberYear, DateFirst) VALUES (1, 1, 2025, #12/31/2024 10:00:00#)",
       "INSERT INTO AppRepair (Cart, [Number], NumberYear, DateFirst) VALUES (1, 2, 2025, #01/03/2025 08:00:00#)"});
  EXPECT_EQ(NextAppRepairNumber(), 3) << "counted by the year the number was given, not by the reception";
  // A talon typed past the limit of a series before typed numbers were read so is passed
  // over: the next number neither runs over nor repeats.
  run({"INSERT INTO AppRepair (Cart, [Number], NumberYear, DateFirst) VALUES (1, 2147483647, 2025, #01/03/2025#)"});
  EXPECT_EQ(NextAppRepairNumber(), 3);
  // Unlike 2147483647 above, 999999999 still belongs to the series, so no number is left after it.
  // The call then raises error 5 naming the year instead of returning a number.
  run({"INSERT INTO AppRepair (Cart, [Number], NumberYear, DateFirst) VALUES (1, 999999999, 2025, #01/03/2025#)"});
  EXPECT_TRUE(testutils::errorTextOf([] { NextAppRepairNumber(); })
                  .startsWith(QStringLiteral("5 Номера талонов 2025 года исчерпаны")));
}

// A work is counted when its card's model has the given type, it has no LastDate and its FirstDate
// falls on or before the day. The work begun on 1 January has a LastDate, so it is missing even
// from the count for 1 January, when it was not yet finished.
TEST_F(CountersTest, OpenWorksUpToADayCountWhateverTheirHour) {
  run({"INSERT INTO CartModels (Id, Name, Type) VALUES (1, 'Q2612A', 7)",
       "INSERT INTO CartCards (ID, Model, Client) VALUES (1, 1, 1)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (1, #01/02/2025 23:59:59#)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (1, #01/03/2025 00:00:00#)",
       "INSERT INTO CartCardsTable (Id_main, FirstDate, LastDate) VALUES (1, #01/01/2025#, #01/02/2025#)"});
  EXPECT_EQ(OpenWorksCountByTypeOnDate(7, vb::Date::fromParts(2025, 1, 1)), 0);
  // The work begun at 23:59:59 on 2 January belongs to that day, while the one begun at midnight
  // belongs to the next.
  EXPECT_EQ(OpenWorksCountByTypeOnDate(7, vb::Date::fromParts(2025, 1, 2)), 1);
  EXPECT_EQ(OpenWorksCountByTypeOnDate(7, vb::Date::fromParts(2025, 1, 3)), 2);
  EXPECT_EQ(OpenWorksCountByTypeOnDate(8, vb::Date::fromParts(2025, 1, 3)), 0);
}

TEST_F(CountersTest, TheGoodsOfAWorkCostTheirBatchPricesToFourDecimals) {
  run({"INSERT INTO WHInput (Id, Id_Tovar, Price, QTY, QTYout, Closed) VALUES (1, 1, 10.5, 10, 2, False)",
       "INSERT INTO WHInput (Id, Id_Tovar, Price, QTY, QTYout, Closed) VALUES (2, 1, 0.33333, 10, 1, False)",
       "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (5, 1, 2, 2)",
       "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (5, 2, 2, 1)",
       "INSERT INTO WorkOutput (Id_main, [Sum]) VALUES (5, 4)"});
  // 2 × 10.5 + 1 × 0.33333 = 21.33333. The 4 in WorkOutput stays out of this cost; with it the
  // result would be 25.3333.
  EXPECT_EQ(WorkGoodsCost(5).scaled, 213333);  // 21.33333 to the currency's 4 decimals
  EXPECT_EQ(WorkGoodsCost(6).scaled, 0);
  // What is left of the item over both batches: (10 - 2) + (10 - 1) = 17.
  EXPECT_DOUBLE_EQ(GoodsStockTotal(1), 17);
}

TEST_F(CountersTest, DocumentsAreFoundByNumber) {
  run({"INSERT INTO AccountT (Id, [Date], [Number]) VALUES (3, #01/02/2025#, '12')",
       "INSERT INTO AccountActT (Id, Id_main, [Date], [Number]) VALUES (4, 3, #01/02/2025#, '12')"});
  EXPECT_EQ(TestDocument(5, QStringLiteral("12")), 3);
  // Kind 5 looks in AccountT and kind 6 in AccountActT. Both hold number 12, so the result shows
  // which table was read: 4 is the act's own Id, not that of its account 3. An unknown number
  // gives 0.
  EXPECT_EQ(TestDocument(6, QStringLiteral("12")), 4);
  EXPECT_EQ(TestDocument(6, QStringLiteral("13")), 0);
}

TEST_F(CountersTest, AClearedDatabaseAsksForTheCentresNameOrKeepsTheOldRecord) {
  run({"DELETE FROM Organization", "INSERT INTO Organization (Id, Name, IdBarCode) VALUES (5, 'Старое', 'ABC')"});
  testsupport::failEachWriteInTurn([] { OrganizationInit(); }, {"Organization"});
  // Id 1 and the code TST differ from the old row's 5 and ABC, so the old record was replaced, not
  // renamed, and exactly one row remains.
  EXPECT_EQ(rows("SELECT Id, Name, Adress, Phones, IdBarCode FROM Organization"),
            QStringList{"1|Укажите название Вашей организации|||TST"});
}

}  // namespace

// The accounts made in an own organisation's name.
TEST_F(CountersTest, AnOrganisationsAccountsAreCounted) {
  run({"INSERT INTO AccountT (Id, Id_organ) VALUES (1, 3)", "INSERT INTO AccountT (Id, Id_organ) VALUES (2, 3)"});
  // Only Id_organ decides: these accounts have neither number nor date, yet both count. An
  // organisation without accounts gives 0.
  EXPECT_EQ(clsAccount().TotalDocsOrg(3), 2);
  EXPECT_EQ(clsAccount().TotalDocsOrg(4), 0);
}
