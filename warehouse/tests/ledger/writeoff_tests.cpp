// FIFO write-offs: the order of batches, prices, transfers, shortages, bad requests and
// the exact closing of a batch taken in parts.
#include <gmock/gmock.h>

#include "ledger_fixture.h"
#include "warehouse/clsTovar.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Adds a reader for the rows that a request reports back in Written, so the tests can check the
// order of batches without a query.
class WriteOffTest : public LedgerTest {
 protected:
  // The batches the rows of the last request took from, with their quantities.
  static QStringList taken(const WriteOffRequest& r) {
    QStringList out;
    // Written is in the order of taking, so "5:3" before "7:2" means that batch 5 was used up
    // first.
    for (const WriteOffRecord& w : r.Written) out << QStringLiteral("%1:%2").arg(w.batchId).arg(w.qty);
    return out;
  }
};

// Order is by receipt date, then by receipt number; the order in which the batches were entered
// does not count.
TEST_F(WriteOffTest, TakesBatchesByReceiptDateThenReceiptAndClosesThemToday) {
  // Batches dated 1, 1 and 3, the first two in receipt documents 7 and 5.
  const std::int32_t in7 = batch(receipt(wh, 1, 7), toner, 2, 10);
  // Entered after in7 but expected before it: the dates are equal and receipt 5 comes before
  // receipt 7.
  const std::int32_t in5 = batch(receipt(wh, 1, 5), toner, 3, 10);
  const std::int32_t in3 = batch(receipt(wh, 3), toner, 4, 10);
  // 2 + 3 + 4 = 9, so the three batches are emptied and must be closed, flag and date together.
  WriteOffRequest r = request(1, issue(wh), toner, 9);  // exactly the stock
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
  EXPECT_EQ(taken(r), QStringList({QStringLiteral("%1:3").arg(in5), QStringLiteral("%1:2").arg(in7), QStringLiteral("%1:4").arg(in3)}));
  for (std::int32_t b : {in5, in7, in3}) EXPECT_TRUE(state(b).endsWith(QStringLiteral("|True|21.03.2026"))) << state(b).toStdString();
  EXPECT_EQ(r.BatchCount, 3);
  EXPECT_THAT(breaches(), IsEmpty());
  EXPECT_THAT(testutils::fifoBreaches(MainDb, {in5, in7, in3}), IsEmpty());
}

// The 3 needed are split into 2 at 10 and 1 at 12, so cost is logged per batch, while the selling
// price belongs to the request as a whole and must not be counted twice.
TEST_F(WriteOffTest, EachRowLogsItsBatchPriceAndOnlyTheFirstCarriesTheSellingPrice) {
  const std::int32_t cheap = batch(receipt(wh, 1), toner, 2, 10);
  const std::int32_t dear = batch(receipt(wh, 2), toner, 2, 12);
  WriteOffRequest r = request(2, work(), toner, 3);
  r.PriceOut = 50;
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
  ASSERT_EQ(r.Written.size(), 2u);
  EXPECT_EQ(r.Written[0].price, 10);
  EXPECT_EQ(r.Written[1].price, 12);
  // The row's own portion times its batch price, 1 × 12.
  EXPECT_EQ(r.Written[1].sum, 12);
  // The request is changed on the way: PriceOut is 0 once the first row has carried it, so a
  // caller who uses the request again has to set it anew.
  EXPECT_EQ(r.PriceOut, 0);
  EXPECT_EQ(rows(QStringLiteral("SELECT Id_Input, QTY, PriceOut, Type FROM WHOutput ORDER BY Id")),
            QStringList({QStringLiteral("%1|2|50|2").arg(cheap), QStringLiteral("%1|1|0|2").arg(dear)}));
  // A price given by the caller is logged for every row.
  WriteOffRequest priced = request(1, issue(wh), toner, 1);
  // The one toner left lies in the batch bought at 12, so a logged 7 can only come from the
  // request.
  priced.Price = 7;
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(priced, warehouse::ledger::Scope::Warehouse, wh));
  EXPECT_EQ(priced.Written.at(0).price, 7);
}

// Source batches are not merged in the target warehouse, so the prices 10 and 12 live on there and
// later write-offs still cost correctly.
TEST_F(WriteOffTest, ATransferMakesOneTargetBatchPerSourceBatchUnderOneReceipt) {
  const std::int32_t cheap = batch(receipt(wh, 1), toner, 2, 10);
  const std::int32_t dear = batch(receipt(wh, 2), toner, 5, 12);
  const std::int32_t b = bill(wh, other);
  WriteOffRequest r = request(4, b, toner, 3);
  r.TargetWH = other;
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
  // Filled in by the write-off with the id of the receipt it created; the bill must point to the
  // same one in Id_inpT.
  const std::int32_t target = r.Id_InputT;
  ASSERT_NE(target, 0);
  EXPECT_EQ(rows(QStringLiteral("SELECT WH, Type, Remark FROM WHInputT WHERE Id = ?"), {target}),
            QStringList{QStringLiteral("%1|4|Создана из внутренней № %2").arg(other).arg(b)});
  EXPECT_EQ(rows(QStringLiteral("SELECT Id_inpT FROM WHInBills WHERE Id = ?"), {b}), QStringList{QString::number(target)});
  EXPECT_EQ(rows(QStringLiteral("SELECT Id_Tovar, QTY, Price, QTYout FROM WHInput WHERE Id_main = ? ORDER BY Id"), {target}),
            QStringList({QStringLiteral("%1|2|10|0").arg(toner), QStringLiteral("%1|1|12|0").arg(toner)}));
  // QTY does not keep the 3 asked for. A caller who needs the total must save it before the call
  // or add up Written.
  EXPECT_EQ(r.QTY, 1);  // the last batch's portion
  EXPECT_EQ(r.Id_InputNew, r.Written.back().targetBatchId);
  // A second line of the same bill goes into the same receipt.
  WriteOffRequest more = request(4, b, toner, 1);
  more.TargetWH = other;
  // With the receipt given beforehand, the batch is added to it and no second receipt is made for
  // the bill.
  more.Id_InputT = target;
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(more, warehouse::ledger::Scope::Warehouse, wh));
  // Two batches from the first line and one from the second.
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM WHInput WHERE Id_main = ?"), {target}), QStringList{"3"});
  // The target holds 2 + 1 + 1 = 4 and the source 7 − 4 = 3.
  EXPECT_EQ(warehouse::ledger::stock(toner, other), 4);
  EXPECT_EQ(warehouse::ledger::stock(toner, wh), 3);
  EXPECT_EQ(state(cheap), QStringLiteral("2|True|21.03.2026"));
  // 1 taken by each line, 2 of 5 in total, so the batch stays open with no closing date.
  EXPECT_EQ(state(dear), QStringLiteral("2|False|Null"));
  EXPECT_THAT(breaches(), IsEmpty());
}

// A refusal is an ordinary answer for the user, returned in the outcome with its text; wrong
// requests raise an error instead, as the next test shows.
TEST_F(WriteOffTest, RefusalsWriteNothing) {
  batch(receipt(wh, 1), toner, 2, 10);
  batch(receipt(other, 1), toner, 5, 10);
  const std::int32_t doc = issue(wh);
  const QStringList before = snapshot();

  WriteOffRequest own = request(4, bill(wh, wh), toner, 1);
  own.TargetWH = wh;
  // Taken after the bill is made, since the bill itself adds a row that is no fault of the
  // write-off.
  const QStringList withBill = snapshot();
  warehouse::ledger::WriteOffOutcome o = warehouse::ledger::writeOffFifo(own, warehouse::ledger::Scope::Warehouse, wh);
  EXPECT_FALSE(o.done);
  ASSERT_TRUE(o.refusal().refused());
  EXPECT_EQ(o.refusal().text, QStringLiteral("Нельзя перемещать в рамках одного склада!"));
  EXPECT_EQ(snapshot(), withBill);
  // Without the bill the tables match the first snapshot again, which the shortage below is
  // compared with.
  run(QStringLiteral("DELETE FROM WHInBills"));

  // A shortage in one warehouse although another holds enough; all warehouses give it.
  WriteOffRequest r = request(1, doc, toner, 3);
  o = warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh);
  EXPECT_FALSE(o.done);
  EXPECT_TRUE(o.shortage);
  // The figure counts the asked warehouse alone; the 5 in the other one are left out of it and of
  // the text.
  EXPECT_EQ(o.stock, 2);
  EXPECT_EQ(o.refusal().text, QStringLiteral("На складе «Склад» товара Тонер : 2"));
  EXPECT_EQ(o.refusal().title, QStringLiteral("Тонер"));
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(r.Written.empty());
  // The refused request can be used again as it stands. Warehouse 0 goes with this scope, and 2 +
  // 5 − 3 leaves 4.
  EXPECT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::AllWarehouses, 0));
  EXPECT_EQ(warehouse::ledger::stock(toner, 0), 4);
  EXPECT_THAT(breaches(), IsEmpty());
}

// These are mistakes of the calling code, not something a user could put right, so they come as
// error 5 and not as a refusal. Stock figures are kept to 5 decimals, where 0.000004 rounds to 0.
TEST_F(WriteOffTest, BadRequestsRaiseAClearErrorAndWriteNothing) {
  batch(receipt(wh, 1), toner, 2, 10);
  const QStringList before = snapshot();
  struct Case {
    const char* what;
    std::int16_t type;
    std::int32_t item;
    double qty;
    warehouse::ledger::Scope scope;
  } cases[] = {
      {"nothing", 1, toner, 0, warehouse::ledger::Scope::Warehouse},
      {"a negative quantity", 2, toner, -1, warehouse::ledger::Scope::Warehouse},
      {"less than the ledger keeps", 1, toner, 0.000004, warehouse::ledger::Scope::Warehouse},
      {"a receipt type", 3, toner, 1, warehouse::ledger::Scope::Warehouse},
      {"a price balance", 8, toner, 1, warehouse::ledger::Scope::Warehouse},
      {"a transfer over all warehouses", 4, toner, 1, warehouse::ledger::Scope::AllWarehouses},
      {"a transfer of analogs", 4, toner, 1, warehouse::ledger::Scope::WarehouseAndAnalogs},
      {"a missing item", 1, 999, 1, warehouse::ledger::Scope::Warehouse},
  };
  for (const Case& c : cases) {
    WriteOffRequest r = request(c.type, 1, c.item, c.qty);
    // Set for every case, so that the transfers fail by their scope and not for want of a target.
    r.TargetWH = other;
    EXPECT_EQ(testutils::errorOf([&] { warehouse::ledger::writeOffFifo(r, c.scope, wh); }), 5) << c.what;
  }
  // A transfer needs its bill.
  WriteOffRequest r = request(4, 999, toner, 1);
  r.TargetWH = other;
  EXPECT_EQ(testutils::errorOf([&] { warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh); }), 5);
  EXPECT_EQ(snapshot(), before);
}

// In doubles 0.1 + 0.2 is slightly more than 0.3, so a plain comparison would leave a batch open
// or see a shortage where the stock is just enough.
TEST_F(WriteOffTest, ABatchTakenInPartsClosesExactly) {
  const std::int32_t b = batch(receipt(wh, 1), toner, 0.3, 10);
  WriteOffRequest first = request(1, issue(wh), toner, 0.1);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(first, warehouse::ledger::Scope::Warehouse, wh));
  WriteOffRequest second = request(1, issue(wh), toner, 0.2);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(second, warehouse::ledger::Scope::Warehouse, wh));
  EXPECT_EQ(state(b), QStringLiteral("0,3|True|21.03.2026"));
  EXPECT_EQ(warehouse::ledger::stock(toner, wh), 0);

  // 0.30000000000000004 taken of 0.3 is all of it.
  const std::int32_t c = batch(receipt(wh, 2), toner, 0.3, 10);
  // Asks for a hair more than the batch holds; it must neither be refused nor log more than 0.3.
  WriteOffRequest all = request(1, issue(wh), toner, 0.1 + 0.2);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(all, warehouse::ledger::Scope::Warehouse, wh));
  EXPECT_EQ(state(c), QStringLiteral("0,3|True|21.03.2026"));
  EXPECT_THAT(breaches(), IsEmpty());
}

// The item's own batches and its analogs' form one queue by receipt date, and the stock in a
// refusal counts both: 1 + 2 = 3 against 4 asked.
TEST_F(WriteOffTest, AnalogsFillInReceiptOrderAndAShortageWritesNothing) {
  const std::int32_t drum = goods(QStringLiteral("Фотобарабан"));
  analogs(drum, toner, 1);
  const std::int32_t own = batch(receipt(wh, 2), toner, 1, 10);
  const std::int32_t analog = batch(receipt(wh, 1), drum, 2, 11);
  WriteOffRequest r = request(2, work(), toner, 4);
  const QStringList before = snapshot();
  warehouse::ledger::WriteOffOutcome o = warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::WarehouseAndAnalogs, wh);
  EXPECT_FALSE(o.done);
  EXPECT_EQ(o.stock, 3);
  EXPECT_EQ(snapshot(), before);
  r.QTY = 3;
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::WarehouseAndAnalogs, wh));
  // The analog's batch is from day 1 and the item's own from day 2, so the analog goes first
  // although the item itself is in stock.
  EXPECT_EQ(taken(r), QStringList({QStringLiteral("%1:2").arg(analog), QStringLiteral("%1:1").arg(own)}));
  EXPECT_THAT(breaches(), IsEmpty());
}

// The members of clsTovar work on globals: the request travels in WriteOffParams, and a warehouse
// of 0 stands for UserWH.
TEST_F(WriteOffTest, TheProgramsMembersShowTheirMessagesAndUseTheWorkersWarehouse) {
  UserWH = wh;
  batch(receipt(wh, 1), toner, 2, 10);
  batch(receipt(other, 1), toner, 2, 10);
  clsTovar t;
  WriteOffParams = request(1, issue(wh), toner, 3);
  // The first argument decides whether a shortage is shown. With false it is told by the return
  // value alone.
  EXPECT_FALSE(t.СписатьFIFOWH(false, 0));
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_FALSE(t.СписатьFIFOWH(true, 0));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("На складе «Склад» товара Тонер : 2"));
  // The item is known to t from the request, even though the write-off was refused.
  EXPECT_EQ(t.Init(), toner);
  // Not bound to one warehouse: 2 come from wh and 1 from other, so the request refused above now
  // goes through with two rows.
  EXPECT_TRUE(t.СписатьFIFO());
  EXPECT_EQ(WriteOffParams.Written.size(), 2u);
  // Nothing is left in the worker's warehouse, while Count below still finds 1 over both.
  EXPECT_EQ(t.CountWH(0, 0), 0);
  EXPECT_EQ(t.Count(toner), 1);

  WriteOffParams = request(4, bill(wh, wh), toner, 1);
  WriteOffParams.TargetWH = wh;
  EXPECT_FALSE(t.СписатьFIFOWH(false, wh));  // told although no shortage message was asked for
  EXPECT_EQ(dialogs.messages().back().prompt, QStringLiteral("Нельзя перемещать в рамках одного склада!"));
  EXPECT_THAT(breaches(), IsEmpty());
}

// The quantity is passed with the batch, so the request's own may be 0. Too much is refused whole
// and not cut down to what is left.
TEST_F(WriteOffTest, ABatchChosenByHandGivesNoMoreThanItHolds) {
  const std::int32_t older = batch(receipt(wh, 1), toner, 2, 10);
  const std::int32_t newer = batch(receipt(wh, 2), toner, 3, 12);
  WriteOffRequest r = request(1, issue(wh), toner, 0);
  ASSERT_TRUE(warehouse::ledger::writeOffBatch(r, newer, 2));
  EXPECT_EQ(r.Written.at(0).price, 12);
  // The batch held 3 and gave 2, so asking for 2 again meets a rest of 1.
  const Outcome o = warehouse::ledger::writeOffBatch(r, newer, 2);
  EXPECT_FALSE(o.done);
  EXPECT_EQ(o.refusal().text, QStringLiteral("В партии № %1 осталось 1").arg(newer));
  EXPECT_EQ(testutils::errorOf([&] { warehouse::ledger::writeOffBatch(r, 999, 1); }), 5);
  WriteOffRequest drum = request(1, issue(wh), goods(QStringLiteral("Барабан")), 0);
  EXPECT_EQ(testutils::errorOf([&] { warehouse::ledger::writeOffBatch(drum, older, 1); }), 5);  // not its item
  // An analog's batch covers a TovarsSpec line only.
  analogs(drum.Id_Tovar, toner, 1);
  EXPECT_EQ(testutils::errorOf([&] { warehouse::ledger::writeOffBatch(drum, older, 1); }), 5);
  // The failed attempts above left the batch untouched, which the count of 1 below relies on.
  EXPECT_EQ(state(older), QStringLiteral("0|False|Null"));
  // The same batch and item as before; what differs is type 2, a work, where an analog may stand
  // in.
  WriteOffRequest line = request(2, work(), drum.Id_Tovar, 0);
  ASSERT_TRUE(warehouse::ledger::writeOffBatch(line, older, 1));
  EXPECT_EQ(state(older), QStringLiteral("1|False|Null"));
  EXPECT_THAT(breaches(), IsEmpty());
}

}  // namespace
