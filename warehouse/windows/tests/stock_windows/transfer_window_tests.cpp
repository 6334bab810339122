// The transfer window: lines moved batch by batch into the transfer's one receipt at the
// target, a line whose target batch was drawn on, and a transfer closed empty.
#include "stock_windows_fixture.h"
#include "warehouse/windows/frmWHInBill.h"

namespace {

// Drives the transfer window against the ledger fixture's database and checks the grid, the
// messages and the stored rows after each action. A test puts stock into the source warehouse,
// opens a bill, sets its target, then picks a good and enters a quantity, which writes the line at
// once. The target has to be set before the first line, because the write both draws from source
// batches and makes batches in the target's receipt. Expected sums follow from the quantities and
// prices each test seeds.
class TransferWindowTest : public StockWindowTest {
 protected:
  // Passing 0 starts a new bill, whose id docId() then gives; another value reopens that stored
  // bill. CurrentWHInBill must be set before get, and destroying the old windows first makes get
  // build a fresh one, so a reference from an earlier call is dead afterwards.
  frmWHInBill& open(std::int32_t bill) {
    vb::Forms::destroyAll();
    CurrentWHInBill = bill;
    frmWHInBill& f = vb::Forms::get<frmWHInBill>();
    f.Show(vb::vbModeless);
    return f;
  }
  // Sets code and text directly, so the combo's list is not needed, then calls the find handler by
  // hand for index 1, the receiving side.
  static void target(frmWHInBill& f, std::int32_t whId, const QString& name) {
    f.cbmWH[1]->setCode(whId);
    f.cbmWH[1]->setText(name);
    f.cbmWH_FIND(1);
  }
  // Grid columns; kTaken is how much has already been drawn from the batch the line made at the
  // target.
  enum { kTarget = 1, kQty = 8, kPrice = 9, kSum = 10, kTaken = 11 };
};

// The first batch is used up before the second is touched: 10 = 4 at 10 + 6 at 12, so the sums are
// 40 and 72 and the receipt totals 112.
TEST_F(TransferWindowTest, TenFromBatchesOfFourAndEightMakeTwoLinesInOneReceipt) {
  batch(receipt(wh, 1), toner, 4, 10);
  batch(receipt(wh, 2), toner, 8, 12);
  frmWHInBill& f = open(0);
  const std::int32_t bill = f.docId();
  ASSERT_NE(bill, 0);
  target(f, other, QStringLiteral("Филиал"));
  pick(f, toner);
  enter(f, QStringLiteral("10"));
  EXPECT_EQ(cells(f, {kQty, kPrice, kSum}), (QStringList{"4|10|40", "6|12|72"}));
  const QString receiptId = rows(QStringLiteral("SELECT Id_inpT FROM WHInBills WHERE Id = ?"), {bill}).first();
  EXPECT_EQ(rows(QStringLiteral("SELECT Type, WH, Remark, Sum FROM WHInputT WHERE Id = ") + receiptId),
            QStringList{QStringLiteral("4|%1|Создана из внутренней № %2|112").arg(other).arg(bill)});
  // A second line goes into the same receipt.
  pick(f, toner);
  // Two pieces remain in the second batch, so this one also costs 12: the receipt now holds three
  // batches and the bill's sum goes from 112 to 124.
  enter(f, QStringLiteral("1"));
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*), Min(Id_main), Max(Id_main) FROM WHInput WHERE Id_main = ") + receiptId),
            QStringList{QStringLiteral("3|%1|%1").arg(receiptId)});
  f.cmbOk_Click();
  EXPECT_EQ(rows(QStringLiteral("SELECT WHfrom, WHTo, Sum, Id_Worker FROM WHInBills WHERE Id = ?"), {bill}),
            QStringList{QStringLiteral("%1|%2|124|%3").arg(wh).arg(other).arg(worker)});
}

// The question needs both setting 37 at 2 and PriceOneWH on the good's group. The target holds 3
// at 12 while the transfer brings 2 at 10.
TEST_F(TransferWindowTest, InTheBelarusianLayoutATransferInAtAnotherPriceOffersToWriteOffTheTargetsOtherRests) {
  SetParTotal(37, QStringLiteral("2"));
  run(QStringLiteral("UPDATE TovarsGroupe SET PriceOneWH = True WHERE Id = (SELECT Id_main FROM Tovars WHERE Id = ?)"), {toner});
  batch(receipt(wh, 1), toner, 4, 10);
  const std::int32_t held = batch(receipt(other, 1), toner, 3, 12);
  frmWHInBill& f = open(0);
  target(f, other, QStringLiteral("Филиал"));
  pick(f, toner);
  // Queued beforehand, since the question comes up while the quantity is being entered.
  dialogs.answer(vb::vbYes);
  enter(f, QStringLiteral("2"));
  EXPECT_EQ(messages(), QStringList{QStringLiteral("На складе есть остатки Тонер по другим ценам.Списать?\r\nКол: 3 цена: 12\r\n")});
  // Yes writes off all 3 of the old batch and closes it; the transfer's own line is still made.
  EXPECT_EQ(state(held), QStringLiteral("3|True|21.03.2026"));
  EXPECT_EQ(cells(f, {kQty, kPrice}), QStringList{"2|10"});
}

TEST_F(TransferWindowTest, ATransferIntoItsOwnWarehouseIsRefused) {
  batch(receipt(wh, 1), toner, 4, 10);
  frmWHInBill& f = open(0);
  target(f, wh, QStringLiteral("Склад"));
  pick(f, toner);
  enter(f, QStringLiteral("1"));
  EXPECT_TRUE(messages().contains(QStringLiteral("Нельзя перемещать в рамках одного склада!")));
  // The refusal comes before anything is drawn from the source batch.
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM WHOutput")), QStringList{"0"});
}

TEST_F(TransferWindowTest, ALineWhoseTargetBatchWasDrawnOnIsBlueAndStays) {
  batch(receipt(wh, 1), toner, 10, 10);
  const std::int32_t bill = this->bill(wh, other);
  WriteOffRequest moved = request(4, bill, toner, 5);
  moved.TargetWH = other;
  // This must run first: it creates the only batch at the target, from which the issue below then
  // takes 2 of the 5.
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(moved, warehouse::ledger::Scope::Warehouse, wh));
  WriteOffRequest drawn = request(1, issue(other), toner, 2);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(drawn, warehouse::ledger::Scope::Warehouse, other));
  frmWHInBill& f = open(bill);
  ASSERT_EQ(cells(f, {kQty, kTaken}), QStringList{"5|2"});
  f.fgrWork->setRow(1);
  f.fgrWork->setCol(6);
  // Colours are stored blue-green-red, so 0xFF0000 is blue.
  EXPECT_EQ(f.fgrWork->CellForeColor(), 0xFF0000u);
  f.fgrWork->setRow(1);
  EditCell.Row = 1;
  EditCell.Col = kQty;
  // Called directly because the fixture's type() asserts that an editor opens, and here it must
  // stay hidden.
  f.fgrWork_DblClick();
  EXPECT_FALSE(f.txtWork[0]->Visible());
  f.mnuDelete_Click();
  EXPECT_EQ(messages().back(), QStringLiteral("Нельзя удалять перемещение по котрому было сделано списание!"));
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM WHOutput WHERE Type = 4")), QStringList{"1"});
}

// Unloading without Ok removes the empty bill, while the journal keeps one row for it, marked as a
// deletion.
TEST_F(TransferWindowTest, ATransferClosedWithoutLinesGoesWithItsJournalRow) {
  frmWHInBill& f = open(0);
  const std::int32_t bill = f.docId();
  ASSERT_NE(bill, 0);
  f.Unload();
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM WHInBills")), QStringList{"0"});
  EXPECT_EQ(rows(QStringLiteral("SELECT DocId, DocType, TextG FROM Jrn")), QStringList{QStringLiteral("%1|4|Удаление").arg(bill)});
}

}  // namespace

// Another workstation changes the transfer's receiver after this window read it; this
// one's new remark writes nothing back: the worker is told (3197) and sees the bill as
// stored, the other's receiver kept.
TEST_F(TransferWindowTest, AHeaderChangedOnAnotherWorkstationIsNotWrittenBack) {
  batch(receipt(wh, 1), toner, 4, 10);
  frmWHInBill& made = open(0);
  const std::int32_t bill = made.docId();
  target(made, other, QStringLiteral("Филиал"));
  pick(made, toner);
  enter(made, QStringLiteral("2"));
  made.cmbOk_Click();
  frmWHInBill& f = open(bill);
  ASSERT_EQ(cells(f, {kQty}), QStringList{"2"});
  // Runs after the window has loaded the bill, so the window's copy of the header is now older
  // than the stored row.
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation(
      {QStringLiteral("UPDATE WHInBills SET Id_WorkerRec = %1, Remark = 'их' WHERE Id = %2").arg(worker).arg(bill)}));
  dialogs.clear();
  f.txtRem->setText(QStringLiteral("наше"));
  f.cmbOk_Click();
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_TRUE(messages().back().startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
  EXPECT_TRUE(f.isLoaded());
  EXPECT_EQ(rows(QStringLiteral("SELECT Id_WorkerRec, Remark, WHTo FROM WHInBills WHERE Id = ?"), {bill}),
            QStringList{QStringLiteral("%1|их|%2").arg(worker).arg(other)});
  // The window has reloaded too: the typed remark gives way to the stored one.
  EXPECT_EQ(f.txtRem->Text(), QStringLiteral("их"));
  EXPECT_EQ(f.cbmWorkers[1]->Code(), worker);
}
