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
