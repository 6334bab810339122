// The data repairs the menus start: the batches' taken quantities, the forecasts of the
// works, and the empty receipt headers the start clears.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <utility>

#include "Clock.h"
#include "FailingWrites.h"
#include "MainDatabase.h"
#include "Transaction.h"
#include "WriteHook.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "exchange/DataRepair.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"
#include "warehouse/StockDocuments.h"

namespace {

class RepairTest : public testsupport::MainDatabaseTest {
 protected:
  // A batch with its write-offs.
  static void batch(int id, double qty, double qtyOut, std::initializer_list<double> taken) {
    run({QStringLiteral("INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Closed) VALUES (%1, 1, 1, %2, %3, 0)")
             .arg(id)
             .arg(qty)
             .arg(qtyOut)});
    for (double t : taken)
      run({QStringLiteral("INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, %1, 1, %2)").arg(id).arg(t)});
  }
  // The stored query as databases installed before had it: sums compared exactly.
  static void exactQuery() {
    ASSERT_EQ(sqlite3_exec(MainDb.handle(),
                           "DROP VIEW TestOutSpis; CREATE VIEW TestOutSpis AS SELECT WHInput.Id AS Id, WHInput.QTY AS QTY, "
                           "WHInput.QTYout AS QTYout, o.Taken AS \"Sum-QTY\" FROM WHInput LEFT JOIN (SELECT Id_Input, "
                           "Sum(QTY) AS Taken FROM WHOutput GROUP BY Id_Input) AS o ON o.Id_Input = WHInput.Id WHERE "
                           "coalesce(WHInput.QTYout, 0) <> coalesce(o.Taken, 0)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  void SetUp() override {
    run({"INSERT INTO Tovars (Id, Name) VALUES (1, 'Тонер')", "INSERT INTO WHInputT (Id, Date, WH) VALUES (1, #01/10/2026#, 1)"});
    batch(1, 5, 3, {4, 3});        // taken beyond its quantity: given its quantity
    batch(2, 10, 6, {4});          // recorded more than taken
    batch(3, 10, 2, {1.5, 2.5});   // recorded less than taken
    batch(4, 1, 0.3, {0.1, 0.2});  // taken exactly, in parts
    batch(5, 4, 4, {4});           // in order
  }
};

TEST_F(RepairTest, TheStoredQueryComparesAtTheLedgersFiveDecimals) {
  EXPECT_EQ(rows("SELECT Id FROM TestOutSpis ORDER BY Id"), (QStringList{"1", "2", "3"}));
  // The upgrade gives every database the query as the installation makes it.
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(MainDb.handle(), "SELECT sql FROM sqlite_schema WHERE name = 'TestOutSpis'", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), TestOutSpisViewSql());
  sqlite3_finalize(st);
}

TEST_F(RepairTest, EachFaultyBatchTakesTheSumOrItsQuantity) {
  // With the query of older databases the batch taken in parts is listed too: counted,
  // and left as it is.
  exactQuery();
  dialogs.answer(vb::vbOK);
  TestOutSpis();
  EXPECT_EQ(rows("SELECT Id, QTYout, Closed FROM WHInput ORDER BY Id"),
            (QStringList{"1|5|True", "2|4|False", "3|4|False", "4|0,3|False", "5|4|False"}));
  EXPECT_EQ(rows("SELECT Count(*) FROM WHInput WHERE Closed <> 0 AND DateClosed Is Not Null"), QStringList{"1"});
  EXPECT_EQ(messages(), QStringList{"Сбойных партий 4\r\nИсправлено партий 2\r\nНе удалось исправить 1\r\n"});

  dialogs.clear();
  dialogs.answer(vb::vbOK);
  TestOutSpis();
  EXPECT_EQ(messages(), QStringList{"Сбойных партий 2\r\nИсправлено партий 0\r\nНе удалось исправить 1\r\n"})
      << "the batch taken beyond its quantity stays listed, and the one taken in parts";
}

TEST_F(RepairTest, WithNothingListedItSaysSo) {
  run({"UPDATE WHInput SET QTYout = 5 WHERE Id = 1", "UPDATE WHInput SET QTYout = 4 WHERE Id IN (2, 3)",
       "DELETE FROM WHOutput WHERE Id_Input = 1", "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 1, 1, 5)"});
  dialogs.answer(vb::vbOK);
  TestOutSpis();
  EXPECT_EQ(messages(), QStringList{"Механизм списания работает без сбоев!"});
}

TEST_F(RepairTest, TheRecountIsOneTransaction) {
  testsupport::failEachWriteInTurn([] { RepairOutSpis(); }, {"WHInput"});
}

class ForecastTest : public testsupport::MainDatabaseTest {
 protected:
  ForecastTest() : clock(vb::Date::fromParts(2026, 6, 1, 9, 0, 0)) {
    // As the program wires it: a client's usual step averages the steps of his cards.
    setCardStepSource([](std::int32_t card) { return clsCart().PrognozAvgStepBetweenWorks(card); });
    run({"INSERT INTO CartModels (Id, Name) VALUES (1, 'CE285A')", "INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type) VALUES (1, 1, 1)"});
  }
  static void card(int id, std::initializer_list<const char*> received) {
    run({QStringLiteral("INSERT INTO CartCards (ID, BarCode, Model, Client, DatePlan) VALUES (%1, 'TST%1', 1, 1, 'old')")
             .arg(id)});
    for (const char* date : received)
      run({QStringLiteral("INSERT INTO CartCardsTable (Id_main, Spec, FirstDate, DatePlan) VALUES (%1, 1, #%2#, 'keep')")
               .arg(id)
               .arg(QLatin1String(date))});
  }
  ~ForecastTest() override { setCardStepSource(nullptr); }
  testsupport::FixedClock clock;
};

TEST_F(ForecastTest, WorksAfterTheSecondGetTheForecastOfTheirTimeAndTheCardItsOwn) {
  card(1, {"01/10/2026"});
  card(2, {"01/10/2026", "02/09/2026"});
  card(3, {"01/10/2026", "02/09/2026", "03/11/2026", "04/10/2026"});
  // What the card's works up to each visit forecast, read before the recount.
  clsCart c3;
  c3.setInit(3);
  // (No forecast is stored as one blank.)
  auto stored = [](const QString& f) { return f.isEmpty() ? QStringLiteral(" ") : f; };
  const QString third = stored(c3.PrognozNextWork(false, QStringLiteral("09.02.2026")));
  const QString fourth = stored(c3.PrognozNextWork(false, QStringLiteral("11.03.2026")));
  const QString own = stored(c3.PrognozNextWork(false, QString()));
  ASSERT_NE(fourth, QStringLiteral(" "));

  dialogs.answer(vb::vbOK);
  RecalcNextWorkDates(false, 0);
  EXPECT_EQ(messages(), QStringList{"Пересчет прогноза закончен!"});
  EXPECT_EQ(rows("SELECT Id_main, DatePlan FROM CartCardsTable ORDER BY Id_main, FirstDate"),
            (QStringList{"1|keep", "2|keep", "2|keep", "3|keep", "3|keep", "3|" + third, "3|" + fourth}))
      << "a card of one or two works keeps its works' forecasts";
  EXPECT_EQ(rows("SELECT DatePlan FROM CartCards WHERE ID = 3"), QStringList{own});
  EXPECT_NE(rows("SELECT DatePlan FROM CartCards WHERE ID = 1"), QStringList{"old"});
}

// The recount works every forecast out from each thousand cards' works read at once; what
// it stores is what the card's own forecast, asked card by card and work by work as it
// was, stores. The cards hold what changes a forecast: works received the same day or the
// same moment (made out of the order of their days), works not dated yet, works without a
// спецификация or with one that is gone, a reception later in the day the bound falls
// on, a model with cycles, a missing model, a card without a client, one work (the
// client's usual step), two works, many works.
TEST_F(ForecastTest, TheRecountStoresWhatTheCardsForecastsOneByOneStore) {
  run({"INSERT INTO CartModels (Id, Name, Cycles) VALUES (2, 'Q2612A', '3')",
       "INSERT INTO Clients (ID, Name) VALUES (2, 'Петров')", "INSERT INTO TovarsSpec (Id, Id_main, Id_type) VALUES (2, 1, 2)"});
  const struct {
    int card, model, client;
    std::vector<std::pair<int, const char*>> works;  // спецификация (0 none, 99 gone), reception (nullptr none)
  } cards[] = {
      {1, 1, 1, {}},
      {2, 1, 1, {{1, "01/10/2026"}}},
      {3, 1, 1, {{1, "01/10/2026"}, {1, "02/09/2026"}}},
      {4, 1, 1, {{1, nullptr}, {1, "03/02/2026"}}},
      {5, 1, 1, {{1, "01/20/2026"}, {1, "01/05/2026"}, {1, "03/16/2026"}, {0, "02/05/2026"}, {1, "02/05/2026 10:00:00"},
                 {1, "02/05/2026"}, {99, "03/02/2026"}, {1, "03/02/2026 16:30:00"}, {1, "04/06/2026"}, {1, nullptr},
                 {2, "05/04/2026"}, {1, "05/04/2026"}, {1, "02/05/2026"}}},
      {6, 2, 2, {{1, "01/12/2026"}, {2, "02/12/2026"}, {1, "03/13/2026"}, {1, "04/17/2026"}}},
      {7, 2, 2, {{1, "04/01/2026"}, {1, "04/08/2026"}, {1, "05/29/2026"}}},
      {8, 99, 0, {{1, "02/02/2026"}, {1, "03/03/2026"}, {1, "03/31/2026"}, {1, "04/30/2026"}}},
      {9, 2, 0, {{1, "05/15/2026"}}},
      {10, 2, 2, {{1, "01/02/2026"}, {1, "01/02/2026"}, {1, "01/02/2026"}}},
  };
  std::vector<std::int32_t> ids;
  for (const auto& c : cards) {
    ids.push_back(c.card);
    run({QStringLiteral("INSERT INTO CartCards (ID, BarCode, Model, Client, DatePlan) VALUES (%1, 'TST%1', %2, %3, 'old')")
             .arg(c.card)
             .arg(c.model)
             .arg(c.client == 0 ? QStringLiteral("Null") : QString::number(c.client))});
    for (const auto& [spec, received] : c.works)
      run({QStringLiteral("INSERT INTO CartCardsTable (Id_main, Spec, FirstDate, DatePlan) VALUES (%1, %2, %3, 'keep')")
               .arg(c.card)
               .arg(spec)
               .arg(received ? QStringLiteral("#%1#").arg(QLatin1String(received)) : QStringLiteral("Null"))});
  }
  const auto stored = [] {
    return rows("SELECT ID, DatePlan, NextWorkType FROM CartCards ORDER BY ID") +
           rows("SELECT Id, DatePlan FROM CartCardsTable ORDER BY Id");
  };
  // Forecasts stored before, and none at all on the cards of even numbers and their works.
  const auto storedBefore = [] {
    run({"UPDATE CartCards SET DatePlan = 'old', NextWorkType = 1", "UPDATE CartCardsTable SET DatePlan = 'keep'",
         "UPDATE CartCards SET DatePlan = Null, NextWorkType = Null WHERE ID In (2, 4, 6, 8, 10)",
         "UPDATE CartCardsTable SET DatePlan = Null WHERE Id_main In (2, 4, 6, 8, 10)"});
  };
  storedBefore();
  const QStringList before = stored();

  // Card by card: the card's own forecast stored by the card, then each work after the
  // second given what the works up to the day of the work before it forecast.
  for (const std::int32_t id : ids) {
    clsCart card;
    card.setInit(id);
    card.PrognozNextWork(true, QString());
    std::vector<std::pair<vb::Variant, vb::Variant>> works;
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT CartCardsTable.Id, CartCardsTable.FirstDate From CartCardsTable Where "
                       "CartCardsTable.Id_main = ? ORDER BY CartCardsTable.FirstDate"),
        dao::dbOpenSnapshot, 0, {vb::Variant(id)});
    for (; !rs.Eof(); rs.MoveNext()) works.emplace_back(rs(0).Value(), rs(1).Value());
    for (std::size_t i = 2; i < works.size(); ++i) {
      const vb::Date bound = works[i - 1].second.isDate() ? works[i - 1].second.toDate() : vb::Today();
      const QString plan = card.PrognozNextWork(false, bound.toQDate().toString(QStringLiteral("dd.MM.yyyy")));
      MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET DatePlan = ? WHERE Id = ?"), dao::dbFailOnError,
                     {vb::Variant(plan.isEmpty() ? QStringLiteral(" ") : plan), works[i].first});
    }
  }
  const QStringList oneByOne = stored();
  ASSERT_NE(oneByOne, before);
  ASSERT_TRUE(oneByOne.join(u',').contains(QLatin1String("|No|"))) << "a step backwards is among the cases";

  storedBefore();
  ASSERT_EQ(stored(), before);
  ASSERT_TRUE(RecalcForecasts(ids));
  EXPECT_EQ(stored(), oneByOne);
  EXPECT_TRUE(messages().isEmpty());

  testsupport::FailingWrite count(MainDb, 1 << 30);
  ASSERT_TRUE(RecalcForecasts(ids));
  EXPECT_EQ(count.seen(), 0) << "a forecast that stays is not written again";
  EXPECT_EQ(stored(), oneByOne);
}

TEST_F(ForecastTest, TheCardsChosenByTheMenusAndOneCard) {
  card(1, {"01/10/2025"});
  card(2, {"01/10/2024", "02/01/2026"});
  card(3, {});
  EXPECT_EQ(ForecastCards(true, 0), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(ForecastCards(false, 0), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(ForecastCards(true, 3), (std::vector<std::int32_t>{3}));
}

// The recount writes after it has read every card: a forecast that another workstation
// stored in between (here at the recount's first write) stays as that workstation stored it.
TEST_F(ForecastTest, AForecastStoredAfterTheReadingStays) {
  card(1, {"01/10/2026"});
  card(3, {"01/10/2026", "02/09/2026", "03/11/2026", "04/10/2026"});
  bool stored = false;
  dao::ScopedWriteHook other([&](int) {
    if (std::exchange(stored, true)) return;
    run({"UPDATE CartCards SET DatePlan = 'theirs' WHERE ID = 3",
         "UPDATE CartCardsTable SET DatePlan = 'theirs' WHERE Id_main = 3"});
  });
  ASSERT_TRUE(RecalcForecasts({1, 3}));
  ASSERT_TRUE(stored);
  EXPECT_NE(rows("SELECT DatePlan FROM CartCards WHERE ID = 1"), QStringList{"old"});
  EXPECT_EQ(rows("SELECT DatePlan FROM CartCards WHERE ID = 3"), QStringList{"theirs"});
  EXPECT_EQ(rows("SELECT DatePlan FROM CartCardsTable WHERE Id_main = 3"),
            (QStringList{"theirs", "theirs", "theirs", "theirs"}));
}

TEST_F(ForecastTest, AFailureKeepsTheBatchesDoneAndTheProgramGoesOn) {
  // One transaction's worth of cards and one more.
  const int last = static_cast<int>(kForecastsPerTransaction) + 1;
  QStringList cards;
  for (int id = 1; id <= last; ++id)
    cards << QStringLiteral("INSERT INTO CartCards (ID, BarCode, Model, Client, DatePlan) VALUES (%1, 'TST%1', 1, 1, 'old')")
                 .arg(id);
  {
    dao::Transaction t(MainDb);
    run(cards);
    t.commit();
  }
  // The writes of one card's recount, so that the write to fail is the last card's.
  int perCard = 0;
  {
    testsupport::FailingWrite count(MainDb, 1 << 30);
    ASSERT_TRUE(RecalcForecasts({last}));
    perCard = count.seen();
  }
  ASSERT_GT(perCard, 0);
  run({"UPDATE CartCards SET DatePlan = 'old'"});
  {
    testsupport::FailingWrite fail(MainDb, (last - 1) * perCard + 1);
    RecalcNextWorkDates(false, 0);
    EXPECT_TRUE(fail.happened());
  }
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCards WHERE DatePlan = 'old'"), QStringList{"1"});
  EXPECT_EQ(rows("SELECT ID FROM CartCards WHERE DatePlan = 'old'"), QStringList{QString::number(last)});
  EXPECT_FALSE(messages().contains(QStringLiteral("Пересчет прогноза закончен!")));
  EXPECT_FALSE(messages().isEmpty()) << "the failure is told";
}

TEST_F(RepairTest, TheStartSparesReceiptHeadersOtherWindowsFill) {
  run({"INSERT INTO WHInputT (Id, Date, WH, Type) VALUES (7, #01/10/2026#, 1, 3)",   // another's, being filled
       "INSERT INTO WHInputT (Id, Date, WH, Type) VALUES (8, #01/10/2026#, 1, 3)"});  // this workstation's, left
  warehouse::stockdocs::holdHeader(warehouse::stockdocs::HeaderKind::Receipt, 8);
  Cleaner();
  EXPECT_EQ(rows("SELECT Id FROM WHInputT ORDER BY Id"), (QStringList{"1", "7"}));
}

}  // namespace
