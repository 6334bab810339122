// The cost of a cartridge work and the counts of the dashboard of daily limits.
#include <gtest/gtest.h>

#include "Clock.h"
#include "TempDatabase.h"
#include "accounts/WorkCounters.h"
#include "foundation/Globals.h"

namespace {

struct WorkCountersTest : ::testing::Test {
  void SetUp() override { MainDb = db.db(); }
  void TearDown() override { MainDb = dao::Database(); }
  testutils::TempDatabase db{{
      "CREATE TABLE CartModels (Id COUNTER, Type LONG)",
      "CREATE TABLE CartCards (Id COUNTER, Model LONG)",
      "CREATE TABLE TovarsSpec (Id COUNTER, Id_type LONG)",
      "CREATE TABLE CartCardsTable (Id COUNTER, Id_main LONG, Spec LONG, FirstDate DATETIME, LastDate DATETIME, "
      "Advice TEXT(50))",
      "CREATE TABLE WHInput (Id COUNTER, Id_Tovar LONG, Price DOUBLE)",
      "CREATE TABLE WHOutput (Id COUNTER, Id_main LONG, Id_Input LONG, Type LONG, QTY DOUBLE)",
      "CREATE TABLE WorkOutput (Id COUNTER, Id_main LONG, [Sum] DOUBLE)",
      "INSERT INTO CartModels (Type) VALUES (7)",
      "INSERT INTO CartCards (Model) VALUES (1)",
      "INSERT INTO TovarsSpec (Id_type) VALUES (3)",
  }};
};

}  // namespace

TEST_F(WorkCountersTest, AWorkCostsItsGoodsAtBatchPricesPlusItsRecordedWorks) {
  db.run({"INSERT INTO WHInput (Id_Tovar, Price) VALUES (1, 10.5)", "INSERT INTO WHInput (Id_Tovar, Price) VALUES (2, 3)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 1, 2, 2)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 2, Null, 1)",  // an older row without a type
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 2, 1, 100)",   // a stock issue: not the work's
          "INSERT INTO WorkOutput (Id_main, [Sum]) VALUES (1, 4)"});
  EXPECT_DOUBLE_EQ(CardTableSum(1).toDouble(), 28);
  EXPECT_TRUE(CardTableSum(2).isEmpty());
}

TEST_F(WorkCountersTest, DoneAndOwedWorksByCartridgeTypeAndByTovarsSpecType) {
  db.run({
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate) VALUES (1, 1, #05/06/2024 23:59:59#)",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate) VALUES (1, 1, #05/07/2024 00:00:00#)",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate, Advice) VALUES (1, 1, Null, 'Списание')",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate, Advice) VALUES (1, 1, Null, '')",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate, Advice) VALUES (1, 0, Null, Null)",  // no TovarsSpec row
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate, Advice) VALUES (1, 1, #05/06/2024 10:00:00#, 'Списание')",
  });
  const vb::Date may6 = vb::Date::fromParts(2024, 5, 6), may7 = vb::Date::fromParts(2024, 5, 7);
  EXPECT_EQ(DoneWorksCountOnDate(7, may6), 2);
  EXPECT_EQ(DoneWorksCountOnDate(7, may7), 1);
  EXPECT_EQ(DoneWorksCountOnDate(8, may6), 0);
  EXPECT_EQ(OpenWorksCountByType(7), 2);
  EXPECT_EQ(СделаноВДеньТиповСпецификацийКартриджей(3, may6), 2);
  EXPECT_EQ(ДолгПоТипуСпецификацийКартриджей(3), 1);
}

TEST_F(WorkCountersTest, DailyUsageCountsTakingsOfTheLastMonthPerWorkingDay) {
  vb::FakeClock clock(vb::Date::fromParts(2024, 5, 20, 15, 0, 0));
  vb::ScopedClock use(clock);
  db.run({"INSERT INTO WHInput (Id_Tovar, Price) VALUES (5, 1)",
          "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (1, #04/25/2024#)",
          "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (1, #04/10/2024#)",  // more than a month ago
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 1, 2, 5)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 1, 2, 1)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (2, 1, 2, 1)"});
  std::int16_t days = 4;
  EXPECT_DOUBLE_EQ(GoodsDailyUsage(days, 5), 0.5);  // two takings, whatever their quantities
  days = 0;
  EXPECT_DOUBLE_EQ(GoodsDailyUsage(days, 5), 2);
  EXPECT_EQ(days, 1);
}
