// The warehouse figures of the main window's dashboard and the exchange-fund counts.
#include <gtest/gtest.h>

#include "TempDatabase.h"
#include "foundation/Globals.h"
#include "warehouse/clsTovar.h"

namespace {

struct WarehouseFiguresTest : ::testing::Test {
  void SetUp() override { MainDb = db.db(); }
  void TearDown() override { MainDb = dao::Database(); }
  testutils::TempDatabase db{{
      "CREATE TABLE WHInputT (Id COUNTER, [Date] DATETIME, WH LONG)",
      "CREATE TABLE WHInput (Id COUNTER, Id_main LONG, QTY DOUBLE, QTYout DOUBLE, Price DOUBLE, Closed BIT)",
      "CREATE TABLE WHOutputT (Id COUNTER, [Date] DATETIME)",
      "CREATE TABLE WHOutput (Id COUNTER, Id_main LONG, Id_Input LONG, Type LONG, QTY DOUBLE)",
      "CREATE TABLE WHInBills (Id COUNTER, [Date] DATETIME)",
      "CREATE TABLE CartCards (ID COUNTER, Model LONG, Eternal BIT)",
      "CREATE TABLE CartCardsTable (Id COUNTER, Id_main LONG, Spec LONG, FirstDate DATETIME, LastDate DATETIME)",
  }};
};

}  // namespace

TEST_F(WarehouseFiguresTest, PeriodFiguresTakeTheWholeLastDay) {
  db.run({"INSERT INTO WHInputT ([Date], WH) VALUES (#05/01/2024#, 1)",
          "INSERT INTO WHInputT ([Date], WH) VALUES (#06/01/2024#, 1)",
          "INSERT INTO WHInput (Id_main, QTY, QTYout, Price, Closed) VALUES (1, 10, 4, 2.5, False)",
          "INSERT INTO WHInput (Id_main, QTY, QTYout, Price, Closed) VALUES (2, 1, 0, 100, False)",
          "INSERT INTO WHOutputT ([Date]) VALUES (#05/31/2024#)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 1, 1, 1)",
          "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 1, #05/31/2024 16:30:00#)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 1, 2, 2)",
          "INSERT INTO WHInBills ([Date]) VALUES (#05/20/2024#)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 1, 4, 1)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 1, 8, 5)"});  // price balance: in none
  clsTovar t;
  const vb::Date first = vb::Date::fromParts(2024, 5, 1), last = vb::Date::fromParts(2024, 5, 31);
  EXPECT_DOUBLE_EQ(t.WHCreditBetweenDate(1, first, last), 25);
  EXPECT_DOUBLE_EQ(t.WHDebitRashBetweenDate(1, first, last), 2.5);
  EXPECT_DOUBLE_EQ(t.WHDebitAssBetweenDate(1, first, last), 5);  // a work received at 16:30 of the last day
  EXPECT_DOUBLE_EQ(t.WHDebitInBillBetweenDate(1, first, last), 2.5);
  EXPECT_DOUBLE_EQ(t.WHCreditBetweenDate(2, first, last), 0);
  EXPECT_DOUBLE_EQ(t.WHRest(1), 115);  // 6 left at 2.5 and the June batch
}

TEST_F(WarehouseFiguresTest, AllWarehousesAtOnceAsEachAlone) {
  // Three warehouses with receipts, issues, works and bills on and around the period's
  // edges, closed batches, prices that round, and a fourth warehouse with nothing.
  db.run({"INSERT INTO WHInputT ([Date], WH) VALUES (#05/01/2024#, 1)",
          "INSERT INTO WHInputT ([Date], WH) VALUES (#05/31/2024 23:59:59#, 2)",
          "INSERT INTO WHInputT ([Date], WH) VALUES (#04/30/2024 23:59:59#, 3)",
          "INSERT INTO WHInputT ([Date], WH) VALUES (#06/01/2024#, 2)",
          "INSERT INTO WHInput (Id_main, QTY, QTYout, Price, Closed) VALUES (1, 10, 4, 2.505, False)",
          "INSERT INTO WHInput (Id_main, QTY, QTYout, Price, Closed) VALUES (2, 3, 3, 1.125, True)",
          "INSERT INTO WHInput (Id_main, QTY, QTYout, Price, Closed) VALUES (2, 7, 1, 0.333, False)",
          "INSERT INTO WHInput (Id_main, QTY, QTYout, Price, Closed) VALUES (3, 5, 2, 4, False)",
          "INSERT INTO WHInput (Id_main, QTY, QTYout, Price, Closed) VALUES (4, 1, 0, 100, False)",
          "INSERT INTO WHOutputT ([Date]) VALUES (#05/31/2024#)",
          "INSERT INTO WHOutputT ([Date]) VALUES (#06/01/2024#)",
          "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 1, #05/31/2024 16:30:00#)",
          "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 1, #04/30/2024 16:30:00#)",
          "INSERT INTO WHInBills ([Date]) VALUES (#05/20/2024#)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 1, 1, 1)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (2, 1, 1, 1)",  // issued after the period
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 2, 1, 3)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 1, 2, 2)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 3, 2, 1)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (2, 4, 2, 2)",  // a work before the period
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 4, 4, 1)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 3, 4, 0.5)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 1, 8, 5)",
          "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 1, Null, 5)"});
  clsTovar t;
  const vb::Date first = vb::Date::fromParts(2024, 5, 1), last = vb::Date::fromParts(2024, 5, 31);
  const auto all = t.WHFiguresBetweenDate(first, last);
  for (const std::int32_t wh : {1, 2, 3, 4}) {
    SCOPED_TRACE(wh);
    const auto it = all.find(wh);
    const clsTovar::WarehouseFigures got = it == all.end() ? clsTovar::WarehouseFigures{} : it->second;
    EXPECT_EQ(got.credit, t.WHCreditBetweenDate(wh, first, last));
    EXPECT_EQ(got.debit, t.WHDebitAssBetweenDate(wh, first, last) + t.WHDebitRashBetweenDate(wh, first, last) +
                             t.WHDebitInBillBetweenDate(wh, first, last));
    EXPECT_EQ(got.rest, t.WHRest(wh));
  }
  EXPECT_EQ(all.count(4), 0u);
  // And the figures themselves, so that both ways cannot go wrong alike.
  EXPECT_DOUBLE_EQ(all.at(1).credit, 25.05);
  EXPECT_DOUBLE_EQ(all.at(2).credit, 5.71);  // 3.375 + 2.331, the June receipt left out
  EXPECT_DOUBLE_EQ(all.at(1).debit, 5.01 + 2.50);         // a work and an issue (2.505 to the even kopeck)
  EXPECT_DOUBLE_EQ(all.at(2).debit, 0.33 + 3.38 + 0.17);  // each kind rounded before they are added
  EXPECT_DOUBLE_EQ(all.at(3).debit, 4);                   // a bill; the April work left out
  EXPECT_DOUBLE_EQ(all.at(2).rest, 102);                  // 1.998 and the June batch; the closed one left out
}

TEST_F(WarehouseFiguresTest, ExchangeFundStateIsTakenFromTheNewestWork) {
  db.run({
      "INSERT INTO CartCards (Model, Eternal) VALUES (9, True)",   // newest work open with a TovarsSpec row: ready
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate) VALUES (1, 0, #05/01/2024#)",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate) VALUES (1, 4, Null)",
      "INSERT INTO CartCards (Model, Eternal) VALUES (9, True)",   // newest work open without one: not ready
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate) VALUES (2, 4, Null)",
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate) VALUES (2, 0, Null)",
      "INSERT INTO CartCards (Model, Eternal) VALUES (9, True)",   // newest work issued: at the client
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate) VALUES (3, 4, #05/02/2024#)",
      "INSERT INTO CartCards (Model, Eternal) VALUES (9, False)",  // not an exchange-fund cartridge
      "INSERT INTO CartCardsTable (Id_main, Spec, LastDate) VALUES (4, 4, Null)",
  });
  clsTovar t;
  EXPECT_EQ(t.ОбменФондГотовСклад(9), 1);
  EXPECT_EQ(t.ОбменФондНеГотовСклад(9), 1);
  EXPECT_EQ(t.ОбменФондГотовСклад(8), 0);
}
