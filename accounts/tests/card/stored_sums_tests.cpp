// Every sum the postings store — a line's quantity × price, an account's, a document's, a
// payments' or a receipt's total, what an issue, a transfer or a cartridge card's works
// took from stock — stays within the greatest sum and equal to what it sums,
// whichever posting writes it: the line that would take it past is refused by name, and
// nothing of the posting stays. Past the greatest sum the invoice and the act would print
// "На сумму:" with no words behind it.
#include <gtest/gtest.h>

#include <functional>

#include "JetErrors.h"
#include "MainDatabase.h"
#include "VbError.h"
#include "accounts/AccountCard.h"
#include "accounts/AccountDocuments.h"
#include "warehouse/SpecPosting.h"
#include "warehouse/StockLedger.h"
#include "warehouse/StockDocuments.h"

namespace {

constexpr double kGreatest = 999'999'999'999.99;

class StoredSumsTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    run({"INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')", "INSERT INTO Workers (Id, Name) VALUES (7, 'Петров')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Бумага', 'Товар')",
         "INSERT INTO Tovars (Id, Name, Id_main) VALUES (1, 'A4', 1)", "INSERT INTO Tovars (Id, Name, Id_main) VALUES (2, 'Тонер', 1)",
         "INSERT INTO Tovars (Id, Name, Id_main) VALUES (3, 'Заправка', 1)",
         "INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (11, 'Картридж-Сервис', '', 20)",
         "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], [Sum], SumP) VALUES "
         "(5, 11, 1, 7, '3', #12/01/2026#, 200, 15)",
         "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, Price, [Sum]) VALUES "
         "(1, 5, 1, 'Бумага', 1, 'A4', 1, 100, 100)",
         "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, Price, [Sum]) VALUES "
         "(4, 5, 1, 'Бумага', 2, 'Тонер', 1, 100, 100)",
         "INSERT INTO AccountPay (Id, Id_main, Id_Type, [Date], [Sum], Id_worker) VALUES (1, 5, 1, #12/02/2026#, 15, 7)",
         // An account an older version stored past the greatest sum: two positions, each
         // within it.
         "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], [Sum]) VALUES "
         "(6, 11, 1, 7, '4', #12/01/2026#, 1999999999999.98)",
         "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, Price, [Sum]) VALUES "
         "(2, 6, 1, 'Бумага', 1, 'A4', 1, 999999999999.99, 999999999999.99)",
         "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, Price, [Sum]) VALUES "
         "(3, 6, 1, 'Бумага', 2, 'Тонер', 1, 999999999999.99, 999999999999.99)",
         "INSERT INTO WH (Id, Name) VALUES (1, 'Склад')",
         "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (20, #12/01/2026#, 1, 7, 3, 100)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (30, 20, 2, 1, 0, 100, 100)",
         "INSERT INTO CartCards (ID, BarCode, Model, Client) VALUES (40, '40', 0, 1)",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, Worker) VALUES (41, 40, 0, #12/01/2026#, 7)"});
    // What was written off already, near the greatest sum: an issue of 700 milliards, an
    // issue of 400 + 550 milliards, a transfer and a cartridge card of 700 milliards each,
    // every batch from a receipt of its own. A dear «Тонер» batch has one of its two left.
    run({"INSERT INTO WH (Id, Name) VALUES (2, 'Филиал')",
         "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (21, #12/01/2026#, 1, 7, 3, 700000000000)",
         "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (22, #12/01/2026#, 1, 7, 3, 800000000000)",
         "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (23, #12/01/2026#, 1, 7, 3, 700000000000)",
         "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (24, #12/01/2026#, 1, 7, 3, 700000000000)",
         "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (25, #12/01/2026#, 1, 7, 3, 550000000000)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum, Closed) VALUES (31, 21, 1, 1, 1, 700000000000, "
         "700000000000, True)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum, Closed) VALUES (32, 22, 2, 2, 1, 400000000000, "
         "800000000000, False)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum, Closed) VALUES (33, 23, 1, 1, 1, 700000000000, "
         "700000000000, True)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum, Closed) VALUES (34, 24, 1, 1, 1, 700000000000, "
         "700000000000, True)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum, Closed) VALUES (35, 25, 1, 1, 1, 550000000000, "
         "550000000000, True)",
         "INSERT INTO WHOutputT (Id, [Date], WH, Id_Worker, Sum) VALUES (50, #12/05/2026#, 1, 7, 700000000000)",
         "INSERT INTO WHOutputT (Id, [Date], WH, Id_Worker, Sum) VALUES (55, #12/05/2026#, 1, 7, 950000000000)",
         "INSERT INTO WHInBills (Id, [Date], Id_Worker, WHfrom, WHTo, Sum, Id_inpT) VALUES (60, #12/05/2026#, 7, 1, 2, "
         "700000000000, 0)",
         "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (51, 50, 31, 1, 1)",
         "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (56, 55, 32, 1, 1)",
         "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (57, 55, 35, 1, 1)",
         "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (61, 60, 33, 4, 1)",
         "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (71, 41, 34, 2, 1)"});
  }
  testsupport::FixedClock clock{vb::Date::fromParts(2026, 12, 11, 10, 0)};
};

accounts::accountcard::Position position(std::int32_t id, std::int32_t item, const QString& name, double qty, double price) {
  accounts::accountcard::Position p;
  p.id = id;
  p.groupId = 1;
  p.group = QStringLiteral("Бумага");
  p.itemId = item;
  p.item = name;
  p.qty = qty;
  p.price = price;
  p.sum = qty * price;
  return p;
}

// A write-off of «Тонер» (item 2) for an owner of that type.
WriteOffRequest toner(std::int16_t type, std::int32_t owner, double qty = 0) {
  WriteOffRequest r;
  r.Type = type;
  r.Id_main = owner;
  r.Id_Tovar = 2;
  r.QTY = qty;
  r.TargetWH = type == 4 ? 2 : 0;
  r.Date = vb::Date::fromParts(2026, 12, 5);
  return r;
}

QString descriptionOf(const std::function<void()>& post) {
  try {
    post();
  } catch (const vb::Error& e) {
    return QString::number(e.number()) + QStringLiteral(" ") + e.description();
  }
  return QStringLiteral("stored");
}

// One case a record of the kind: each posting that stores such a sum, given a line that
// takes it past the greatest sum or a sum that is not what its line gives.
TEST_F(StoredSumsTest, TheLineThatTakesAStoredSumPastTheGreatestIsRefusedByName) {
  const char* const kPast = ": сумма строки (цена × количество) не может быть больше 999 999 999 999,99!";
  const char* const kIssue = "Товар «Тонер»: сумма документа не может быть больше 999 999 999 999,99!";
  accounts::accountcard::Payment paid;
  paid.typeId = 1;
  paid.workerId = 7;
  paid.date = vb::Date::fromParts(2026, 12, 3);
  paid.sum = kGreatest;
  accounts::accountcard::Position sumTyped = position(1, 1, QStringLiteral("A4"), 1, 100);
  sumTyped.sum = 5;
  WriteOffRequest work;
  work.Id_main = 41;
  work.Id_Tovar = 3;
  work.Type = 2;
  work.QTY = 999'999'999;
  work.Price = 1500;
  work.PriceOut = 1500;
  const struct Case {
    const char* record;
    std::function<void()> post;
    QString refusal;
  } cases[] = {
      {"a position added to the account",
       [] { accounts::accountcard::insertPosition(5, position(0, 2, QStringLiteral("Тонер"), 1, kGreatest)); },
       "Позиция «Тонер»: сумма счета не может быть больше 999 999 999 999,99!"},
      {"a position's price changed",
       [] { accounts::accountcard::savePositions(5, {position(1, 1, QStringLiteral("A4"), 1, kGreatest)}); },
       "Позиция «A4»: сумма счета не может быть больше 999 999 999 999,99!"},
      {"a position's quantity × price",
       [] { accounts::accountcard::insertPosition(5, position(0, 2, QStringLiteral("Тонер"), 999'999'999, 10'000)); },
       QStringLiteral("Позиция «Тонер»") + QString::fromUtf8(kPast)},
      {"a position's sum that is not its quantity × price", [&] { accounts::accountcard::savePositions(5, {sumTyped}); },
       "Позиция «A4»: сумма строки 5 не равна цене × количество 100!"},
      {"a payment of the account", [&] { accounts::accountcard::insertPayment(5, paid); },
       "Оплата «03.12.2026»: сумма оплат счета не может быть больше 999 999 999 999,99!"},
      {"an act made of the account's positions",
       [] {
         accounts::accountdocs::createDocument(6, {{position(2, 1, QStringLiteral("A4"), 1, kGreatest), 1},
                                                   {position(3, 2, QStringLiteral("Тонер"), 1, kGreatest), 1}});
       },
       "Позиция «Тонер»: сумма документа не может быть больше 999 999 999 999,99!"},
      {"a batch added to the receipt", [] { warehouse::stockdocs::addReceiptLine(20, 2, 1, kGreatest, kGreatest); },
       "Партия «Тонер»: сумма документа не может быть больше 999 999 999 999,99!"},
      {"a batch's quantity × price", [] { warehouse::stockdocs::addReceiptLine(20, 1, 999'999'999, 1500, 0); },
       QStringLiteral("Партия «A4»") + QString::fromUtf8(kPast)},
      // The sum typed into the line, its price kept to 5 decimals: 1000 × 999 999 999 is
      // 999 999 999 000,00.
      {"a batch's sum that is not its quantity × price",
       [] { warehouse::stockdocs::saveReceipt(20, std::nullopt, {{30, 1000, 999'999'999, kGreatest, {}, {}}}); },
       "Партия «Тонер»: сумма строки 999999999999,99 не равна цене × количество 999999999000!"},
      {"a batch's price raised on the receipt",
       [] { warehouse::stockdocs::saveReceipt(20, std::nullopt, {{30, 2, 500'000'000'000, kGreatest, {}, {}}}); },
       QStringLiteral("Партия «Тонер»") + QString::fromUtf8(kPast)},
      {"the goods of a cartridge work", [&] { warehouse::specpost::recordWork(work); },
       QStringLiteral("Работа «Заправка»") + QString::fromUtf8(kPast)},
      {"a batch written off into an issue",
       [] {
         WriteOffRequest r = toner(1, 50);
         warehouse::ledger::writeOffBatch(r, 32, 1);
       },
       QString::fromUtf8(kIssue)},
      // The older «Тонер» of 100 first, then the dear one.
      {"an issue's goods written off oldest first",
       [] {
         WriteOffRequest r = toner(1, 50, 2);
         warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, 1);
       },
       QString::fromUtf8(kIssue)},
      {"a batch written off into a transfer",
       [] {
         WriteOffRequest r = toner(4, 60);
         warehouse::ledger::writeOffBatch(r, 32, 1);
       },
       QString::fromUtf8(kIssue)},
      {"a batch written off for a cartridge work",
       [] {
         WriteOffRequest r = toner(2, 41);
         warehouse::ledger::writeOffBatch(r, 32, 1);
       },
       "Товар «Тонер»: сумма товаров картриджа не может быть больше 999 999 999 999,99!"},
      {"an issue's row made larger",
       [] {
         WriteOffRequest more = toner(1, 55);
         warehouse::stockdocs::changeLineQuantity(56, 2, more, 1, 1.0);
       },
       QString::fromUtf8(kIssue)},
      // 499 999 999 999,99 + 550 milliards on the issue the batch gave one to.
      {"a batch's price raised under an issue",
       [] { warehouse::stockdocs::saveReceipt(22, std::nullopt, {{32, 2, 499'999'999'999.99, 999'999'999'999.98, {}, {}}}); },
       QString::fromUtf8(kIssue)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const QStringList before = testsupport::wholeMainDatabase();
    EXPECT_EQ(descriptionOf(c.post), QStringLiteral("5 ") + c.refusal);
    EXPECT_EQ(testsupport::wholeMainDatabase(), before);
  }
}

// Within the greatest sum the same postings store, and every stored total is what its
// lines give: the account's, the payments' and the receipt's.
TEST_F(StoredSumsTest, UpToTheGreatestSumEachTotalIsStoredAsItsLinesGiveIt) {
  accounts::accountcard::insertPosition(5, position(0, 2, QStringLiteral("Тонер"), 1, kGreatest - 200));
  EXPECT_EQ(rows("SELECT [Sum] FROM AccountT WHERE Id = 5"), QStringList{"999999999999,99"});
  warehouse::stockdocs::addReceiptLine(20, 1, 1000, 999'999'999, 999'999'999'000);
  EXPECT_TRUE(warehouse::stockdocs::saveReceipt(20, std::nullopt, {{30, 1, 100, 100, QStringLiteral("прим"), {}}}));
  EXPECT_EQ(rows("SELECT Sum FROM WHInputT WHERE Id = 20"), QStringList{"999999999100"});
  // An issue's sum goes in with the goods written off into it.
  WriteOffRequest r = toner(1, 50);
  ASSERT_TRUE(warehouse::ledger::writeOffBatch(r, 30, 1).done);
  EXPECT_EQ(rows("SELECT Sum FROM WHOutputT WHERE Id = 50"), QStringList{"700000000100"});
}

}  // namespace
