// The cost of a cartridge work and the counts of the dashboard of daily limits.
#include <gtest/gtest.h>

#include "Clock.h"
#include "TableDefs.h"
#include "TempDatabase.h"
#include "accounts/WorkCounters.h"
#include "foundation/Globals.h"

namespace {

// A small database with just the tables the counters read. The COUNTER columns number rows from 1
// in the order they are inserted, and the tests refer to rows by those numbers: card 1 has model 1
// of cartridge type 7, and TovarsSpec row 1 has type 3. Inserting another row ahead of these would
// shift every such reference.
struct WorkCountersTest : ::testing::Test {
  // The counters take no database argument and read the global MainDb, so it must point at this
  // test's tables before any of them is called.
  void SetUp() override { MainDb = db.db(); }
  // The global handle is let go before the member db is destroyed, so it does not outlive the
  // temporary database.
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
  // 2 × 10.5 + 1 × 3 for the goods, plus 4 from WorkOutput, is 28. The row of Type 1 would have
  // added 300. A work with neither goods nor recorded works gives an empty value, not 0.
  EXPECT_DOUBLE_EQ(CardTableSum(1).toDouble(), 28);
  EXPECT_TRUE(CardTableSum(2).isEmpty());
}

// A done work is counted on the calendar day of its LastDate. An owed one has no LastDate and is
// not advised for write-off («Списание»); an empty or Null Advice leaves it owed.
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
  // The works of 10:00 and 23:59:59 count. The first of them carries the write-off advice, which
  // matters only while a work is open.
  EXPECT_EQ(DoneWorksCountOnDate(7, may6), 2);
  EXPECT_EQ(DoneWorksCountOnDate(7, may7), 1);
  EXPECT_EQ(DoneWorksCountOnDate(8, may6), 0);
  EXPECT_EQ(OpenWorksCountByType(7), 2);
  EXPECT_EQ(СделаноВДеньТиповСпецификацийКартриджей(3, may6), 2);
  // One fewer than by cartridge type: the work with Spec 0 matches no TovarsSpec row, so it has no
  // type to be counted under here.
  EXPECT_EQ(ДолгПоТипуСпецификацийКартриджей(3), 1);
}

TEST_F(WorkCountersTest, AllTypesAtOnceCountAsEachTypeAlone) {
  // Two cartridge types and two TovarsSpecTypes; works without a card, a model or a
  // TovarsSpec row, issued around the day's edges, open and advised for write-off.
  db.run({
      "INSERT INTO CartModels (Type) VALUES (8)",
      "INSERT INTO CartModels (Type) VALUES (Null)",
      "INSERT INTO CartCards (Model) VALUES (2)",
      "INSERT INTO CartCards (Model) VALUES (3)",
      "INSERT INTO CartCards (Model) VALUES (99)",
      "INSERT INTO TovarsSpec (Id_type) VALUES (4)",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate) VALUES (1, 1, #05/06/2024 00:00:00#)",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate) VALUES (2, 2, #05/06/2024 23:59:59#)",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate) VALUES (2, 1, #05/05/2024 23:59:59#)",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate, Advice) VALUES (1, 2, #05/06/2024 12:00:00#, 'Списание')",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate, Advice) VALUES (1, 1, Null, Null)",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate, Advice) VALUES (2, 2, Null, 'Заправка')",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate, Advice) VALUES (2, 1, Null, 'Списание')",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate, Advice) VALUES (3, 2, Null, Null)",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate, Advice) VALUES (4, 1, Null, Null)",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate, Advice) VALUES (9, 2, #05/06/2024 08:00:00#, Null)",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate, Advice) VALUES (1, 0, Null, Null)",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate, Advice) VALUES (1, 0, #05/06/2024 09:00:00#, Null)",
  });
  // Once as the table stands, once with the index of the open works the upgrade adds,
  // from which the counts are then read alone.
  for (const bool indexed : {false, true}) {
    // The index is added only on the second pass, over the same rows, so both passes must give the
    // same figures. Besides LastDate it holds the card, the TovarsSpec row and the advice, which
    // is all the counts need from this table.
    if (indexed)
      dao::TableDefs(MainDb).Item(QStringLiteral("CartCardsTable")).AppendIndex(
          {QStringLiteral("LastDateOpen"),
           {QStringLiteral("LastDate"), QStringLiteral("Id_main"), QStringLiteral("Spec"), QStringLiteral("Advice")}});
    // The day before, the day itself with an hour in it, and the day after. The works at 23:59:59
    // on 5 May and at 00:00:00 on 6 May show whether both ways of counting cut the day at the same
    // place.
    for (const vb::Date day : {vb::Date::fromParts(2024, 5, 5), vb::Date::fromParts(2024, 5, 6, 15, 0, 0),
                               vb::Date::fromParts(2024, 5, 7)}) {
      SCOPED_TRACE(day.toDisplayText().toStdString() + (indexed ? " indexed" : ""));
      const DayWorkCounts all = WorkCountsOnDate(day);
      // A type without works may have no key in the map, while the count for a single type returns
      // 0; this makes the two comparable. Types 9 and 5 below have no rows at all and check just
      // that.
      const auto at = [](const std::map<std::int32_t, std::int32_t>& m, std::int32_t id) {
        return m.count(id) ? m.at(id) : 0;
      };
      for (const std::int32_t type : {7, 8, 9}) {
        EXPECT_EQ(at(all.doneByCartType, type), DoneWorksCountOnDate(type, day)) << type;
        EXPECT_EQ(at(all.owedByCartType, type), OpenWorksCountByType(type)) << type;
      }
      for (const std::int32_t type : {3, 4, 5}) {
        EXPECT_EQ(at(all.doneBySpecType, type), СделаноВДеньТиповСпецификацийКартриджей(type, day)) << type;
        EXPECT_EQ(at(all.owedBySpecType, type), ДолгПоТипуСпецификацийКартриджей(type)) << type;
      }
    }
    // And the figures themselves, so that both ways cannot go wrong alike.
    const DayWorkCounts may6 = WorkCountsOnDate(vb::Date::fromParts(2024, 5, 6));
    // Five works were done on 6 May. Card 1 has three of them, card 2 has one, and the one on card
    // 9, which does not exist, is under no cartridge type.
    EXPECT_EQ(may6.doneByCartType, (std::map<std::int32_t, std::int32_t>{{7, 3}, {8, 1}}));
    // Card 1 has two open works and card 2 one, its other being advised for write-off. The works
    // on card 3, whose model has a Null type, and card 4, whose model does not exist, get no key.
    EXPECT_EQ(may6.owedByCartType, (std::map<std::int32_t, std::int32_t>{{7, 2}, {8, 1}}));
    // The work of the missing card 9 still counts here, as its Spec 2 leads to type 4; the one
    // with Spec 0 does not. A work can thus be in one map and not in the other.
    EXPECT_EQ(may6.doneBySpecType, (std::map<std::int32_t, std::int32_t>{{3, 1}, {4, 3}}));
    // Specs 1 and 2 are each owed twice, including the works on cards 3 and 4 that the cartridge
    // types leave out.
    EXPECT_EQ(may6.owedBySpecType, (std::map<std::int32_t, std::int32_t>{{3, 2}, {4, 2}}));
  }
}

TEST_F(WorkCountersTest, DailyUsageCountsTakingsOfTheLastMonthPerWorkingDay) {
  vb::FakeClock clock(vb::Date::fromParts(2024, 5, 20, 15, 0, 0));
  // Declared after the clock it uses, so it is destroyed first and the clock is still alive when
  // the replacement ends.
  vb::ScopedClock use(clock);
  db.run({"INSERT INTO WHInput (Id_Tovar, Price) VALUES (5, 1)",
          "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (1, #04/25/2024#)",
          "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (1, #04/10/2024#)",  // more than a month ago
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 1, 2, 5)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 1, 2, 1)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (2, 1, 2, 1)"});
  std::int16_t days = 4;
  // The month runs back from 20 May to 20 April, so work 1 of 25 April counts and work 2 of 10
  // April does not. Work 1 has two WHOutput rows: 2 / 4 days = 0.5.
  EXPECT_DOUBLE_EQ(GoodsDailyUsage(days, 5), 0.5);  // two takings, whatever their quantities
  days = 0;
  EXPECT_DOUBLE_EQ(GoodsDailyUsage(days, 5), 2);
  // The day count is passed by reference: zero days are raised to 1 in the caller's variable too,
  // which avoids a division by zero and gives 2 / 1 = 2.
  EXPECT_EQ(days, 1);
  // Every item's takings at once count the same: a taking of a stock issue (Type 1) and a
  // work begun after the last day are not takings of the period.
  db.run({"INSERT INTO WHInput (Id_Tovar, Price) VALUES (6, 1)",
          "INSERT INTO CartCardsTable (Id_main, FirstDate) VALUES (1, #05/21/2024#)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 2, 2, 1)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 2, 1, 1)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (3, 2, 2, 1)"});
  const vb::Date today = vb::Today();
  // Item 6 keeps one of its three rows: work 1's with Type 2. Work 3 begins on 21 May, a day past
  // the end of the period.
  EXPECT_EQ(GoodsTakings(today.addMonths(-1), today), (std::map<std::int32_t, std::int32_t>{{5, 2}, {6, 1}}));
}
