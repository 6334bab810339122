// The goods receipt window: its header, its lines and their checks, "Ok", the closing.
#include "GridEditorHands.h"
#include "stock_windows_fixture.h"
#include "warehouse/windows/frmWHInput.h"

namespace {

class ReceiptWindowTest : public StockWindowTest {
 protected:
  frmWHInput& open(std::int32_t doc) {
    vb::Forms::destroyAll();
    CurrentWHInput = doc;
    frmWHInput& f = vb::Forms::get<frmWHInput>();
    f.Show(vb::vbModeless);
    return f;
  }
  enum { kQty = 7, kTaken = 8, kPrice = 9, kSum = 10 };
};

TEST_F(ReceiptWindowTest, ANewReceiptHasItsHeaderAtOnceAndLeavesNoneWhenClosedEmpty) {
  // Another workstation is filling a receipt of its own.
  const std::int32_t theirs = receipt(other, 5);
  frmWHInput& f = open(0);
  const std::int32_t ours = f.docId();
  ASSERT_NE(ours, 0);
  EXPECT_EQ(rows(QStringLiteral("SELECT Type, WH, Id_Worker FROM WHInputT WHERE Id = ?"), {ours}),
            QStringList{QStringLiteral("3|%1|%2").arg(wh).arg(worker)});
  EXPECT_EQ(CurrentWHInput, ours);
  // Entry of the first line has begun.
  EXPECT_EQ(f.chNew->Value(), vb::vbChecked);
  EXPECT_EQ(f.fgrWork->Rows(), 2);
  f.Unload();
  EXPECT_EQ(rows(QStringLiteral("SELECT Id FROM WHInputT")), QStringList{QString::number(theirs)});
}

TEST_F(ReceiptWindowTest, ALineFromTheSearchBecomesABatchWhenItsPriceIsCommitted) {
  frmWHInput& f = open(0);
  pick(f, toner);
  enter(f, QStringLiteral("2.5"));
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM WHInput")), QStringList{"0"});
  enter(f, QStringLiteral("10"));
  EXPECT_EQ(rows(QStringLiteral("SELECT Id_main, Id_Tovar, QTY, QTYout, Price, Sum FROM WHInput")),
            QStringList{QStringLiteral("%1|%2|2,5|0|10|25").arg(f.docId()).arg(toner)});
  EXPECT_EQ(f.txtSum->Text(), "25");
  // A line from the search ends the adding.
  EXPECT_EQ(f.chNew->Value(), vb::vbUnchecked);
  EXPECT_EQ(rows(QStringLiteral("SELECT LastPrice FROM Tovars WHERE Id = ?"), {toner}), QStringList{"10"});
  f.cmbDoc[GridEditorForm::kOk]->Click();
  EXPECT_EQ(rows(QStringLiteral("SELECT Sum FROM WHInputT")), QStringList{"25"});
}

TEST_F(ReceiptWindowTest, ALineLeftBeforeItsPriceIsStoredByOkOrTheWorkerIsAsked) {
  run(QStringLiteral("UPDATE Tovars SET LastPrice = 4 WHERE Id = ?"), {toner});
  const auto press = [](vb::TextBox* box, int key) { box->KeyDown(key, 0); };
  struct Case {
    const char* what;
    bool quantity;     // "Кол-во" confirmed before the price editor was left with Escape
    int answer;        // to the question, when one is asked
    int button;        // "Ok" or "Отчет"
    QStringList lines;
    bool open;
  } cases[] = {
      {"group, good, quantity 10, Escape, Ok: stored", true, 0, GridEditorForm::kOk, {"10|4|40"}, false},
      {"the same with «Отчет»", true, 0, StockDocumentForm::kReport, {"10|4|40"}, true},
      {"no quantity yet, the worker goes on without the line", false, vb::vbYes, GridEditorForm::kOk, {}, false},
      {"no quantity yet, the worker stays", false, vb::vbNo, GridEditorForm::kOk, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run(QStringLiteral("DELETE FROM WHInput"));
    frmWHInput& f = open(0);
    const testsupport::GridEditorHands hands{&f};
    hands.choose(QStringLiteral("Тонер"));
    hands.choose(QStringLiteral("Тонер"));
    ASSERT_TRUE(f.txtWork[0]->Visible());
    if (c.quantity) {
      enter(f, QStringLiteral("10"));
      ASSERT_EQ(f.txtWork[0]->Tag(), QString::number(kPrice));
    }
    press(f.txtWork[0], vb::vbKeyEscape);
    dialogs.clear();
    if (c.answer) dialogs.answer(c.answer);
    f.cmbDoc[c.button]->Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT QTY, Price, Sum FROM WHInput")), c.lines);
    EXPECT_EQ(messages().size(), c.answer ? 1 : (c.button == StockDocumentForm::kReport ? 1 : 0)) << messages().join(u'/').toStdString();
    EXPECT_EQ(vb::Forms::IsFormLoaded(QStringLiteral("frmWHInput")), c.open);
    if (!c.lines.isEmpty()) {
      EXPECT_EQ(rows(QStringLiteral("SELECT Sum FROM WHInputT WHERE Id = ?"), {CurrentWHInput}), QStringList{"40"});
    }
  }
}

TEST_F(ReceiptWindowTest, TheListsBringTheGoodsUnitAndLastPriceAndOpenOnTheGroupChosenLast) {
  run(QStringLiteral("INSERT INTO TovarsUnit (Name) VALUES ('кг')"));
  run(QStringLiteral("UPDATE Tovars SET Id_unit = ?, LastPrice = 7 WHERE Id = ?"), {lastId(QStringLiteral("TovarsUnit")), toner});
  frmWHInput& f = open(0);
  const testsupport::GridEditorHands hands{&f};
  // Entry of the first line begins with the group list.
  ASSERT_TRUE(f.cbmWork->control()->isVisible());
  hands.choose(QStringLiteral("Тонер"));
  ASSERT_TRUE(f.cbmWork->control()->isVisible());
  vb::FlexGrid* list = f.cbmWork->core()->fgrSeek();
  EXPECT_NEAR(list->ColWidth(1), 6.0 * list->ColWidth(0), 20);
  hands.choose(QStringLiteral("Тонер"));
  EXPECT_EQ(cells(f, {5, 6, kPrice}), QStringList{"Тонер|кг|7"});
  enter(f, QStringLiteral("2"));
  enter(f, QStringLiteral("8"));
  // The next line's group list opens on the group chosen last.
  ASSERT_TRUE(f.cbmWork->control()->isVisible());
  EXPECT_EQ(f.cbmWork->Text(), QStringLiteral("Тонер"));
}

TEST_F(ReceiptWindowTest, InTheBelarusianLayoutANewPriceOffersToWriteOffTheRestsAtOtherPrices) {
  SetParTotal(37, QStringLiteral("2"));
  run(QStringLiteral("UPDATE TovarsGroupe SET PriceOneWH = True WHERE Id = (SELECT Id_main FROM Tovars WHERE Id = ?)"), {toner});
  const std::int32_t held = batch(receipt(wh, 1), toner, 3, 12);
  frmWHInput& f = open(0);
  pick(f, toner);
  enter(f, QStringLiteral("2"));
  dialogs.answer(vb::vbYes);
  enter(f, QStringLiteral("10"));
  EXPECT_EQ(messages(), QStringList{QStringLiteral("На складе есть остатки Тонер по другим ценам.Списать?\r\nКол: 3 цена: 12\r\n")});
  EXPECT_EQ(state(held), QStringLiteral("3|True|21.03.2026"));
  EXPECT_EQ(rows(QStringLiteral("SELECT QTY, Price FROM WHInput WHERE Id_main = ?"), {f.docId()}), QStringList{"2|10"});
}

TEST_F(ReceiptWindowTest, AQuantityIsNotBelowWhatWasTakenAndAPriceOfADrawnBatchAsksFirst) {
  const std::int32_t doc = receipt(wh, 5);
  const std::int32_t b = batch(doc, toner, 5, 10);
  const std::int32_t out = issue(wh);
  WriteOffRequest r = request(1, out, toner, 3);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
  run(QStringLiteral("UPDATE WHOutputT SET Sum = 30 WHERE Id = ?"), {out});
  frmWHInput& f = open(doc);
  ASSERT_EQ(cells(f, {kQty, kTaken}), QStringList{"5|3"});

  type(f, 1, kQty, QStringLiteral("2"));
  EXPECT_EQ(messages().back(), QStringLiteral("Количество партии не может быть меньше уже расходованного количества!"));
  EXPECT_EQ(cells(f, {kQty}), QStringList{"5"});
  type(f, 1, kQty, QStringLiteral("3"));
  EXPECT_EQ(cells(f, {kQty, kSum}), QStringList{"3|30"});

  // No: nothing changes; Yes: the line shows the new price, and nothing is written before
  // "Ok".
  const QStringList before = snapshot();
  dialogs.answer(vb::vbNo);
  type(f, 1, kPrice, QStringLiteral("12"));
  EXPECT_EQ(messages().back(), QStringLiteral("Подтверждаете изменение цены партии товара с 10 на 12 ? "));
  EXPECT_EQ(cells(f, {kPrice}), QStringList{"10"});
  dialogs.answer(vb::vbYes);
  type(f, 1, kPrice, QStringLiteral("12"));
  EXPECT_EQ(cells(f, {kQty, kPrice, kSum}), QStringList{"3|12|36"});
  EXPECT_EQ(snapshot(), before);

  // "Ok" stores the quantity and the price with the line's sum, the receipt's total and
  // what the batch gave: all of it taken, the batch closes.
  f.cmbDoc[GridEditorForm::kOk]->Click();
  EXPECT_EQ(state(b), QStringLiteral("3|True|21.03.2026"));
  EXPECT_EQ(rows(QStringLiteral("SELECT QTY, Price, Sum FROM WHInput WHERE Id = ?"), {b}), QStringList{"3|12|36"});
  EXPECT_EQ(rows(QStringLiteral("SELECT Sum FROM WHInputT WHERE Id = ?"), {doc}), QStringList{"36"});
  EXPECT_EQ(rows(QStringLiteral("SELECT Sum FROM WHOutputT WHERE Id = ?"), {out}), QStringList{"36"});
}

// A drawn batch's new price agreed to and then left by «Выход» → «Нет» leaves the batch,
// its sum, the receipt's total and what it gave as they were; a price that would change a
// write-off of a closed month is refused as it is typed.
TEST_F(ReceiptWindowTest, ANewPriceOfADrawnBatchLeftByExitWritesNothingAndAClosedMonthRefusesIt) {
  const std::int32_t doc = receipt(wh, 5);
  batch(doc, toner, 10, 55);
  // Received in the month just passed, which stays open.
  run(QStringLiteral("UPDATE WHInputT SET Sum = 550, [Date] = #02/05/2026# WHERE Id = ?"), {doc});
  const std::int32_t out = issue(wh);
  WriteOffRequest r = request(1, out, toner, 3);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
  run(QStringLiteral("UPDATE WHOutputT SET Sum = 165 WHERE Id = ?"), {out});
  const QStringList before = snapshot();
  {
    frmWHInput& f = open(doc);
    dialogs.answer(vb::vbYes);
    type(f, 1, kPrice, QStringLiteral("57"));
    EXPECT_EQ(cells(f, {kPrice, kSum}), QStringList{"57|570"});
    dialogs.clear();
    dialogs.answer(vb::vbNo);
    f.cmbDoc[GridEditorForm::kExit]->Click();
    EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmWHInput")));
    EXPECT_EQ(snapshot(), before);
  }
  // The issue's month closed: the new price is refused where it is typed.
  run(QStringLiteral("DELETE FROM Periods"));
  run(QStringLiteral("INSERT INTO Periods ([Month], [Year], Closed) VALUES (3, 2026, True)"));
  frmWHInput& f = open(doc);
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  type(f, 1, kPrice, QStringLiteral("57"));
  EXPECT_EQ(messages().back(),
            QStringLiteral("Цена партии не изменена: она изменила бы списание от 20.03.2026, период которого закрыт для редактирования!"));
  EXPECT_EQ(cells(f, {kPrice, kSum}), QStringList{"55|550"});
  f.cmbDoc[GridEditorForm::kOk]->Click();
  EXPECT_EQ(snapshot(), before);
}

TEST_F(ReceiptWindowTest, OkRefusesAQuantityBelowWhatWasTakenMeanwhile) {
  const std::int32_t doc = receipt(wh, 5);
  const std::int32_t b = batch(doc, toner, 5, 10);
  frmWHInput& f = open(doc);
  type(f, 1, kQty, QStringLiteral("2"));
  // Another workstation takes 3 after the window loaded the batch with nothing taken.
  WriteOffRequest r = request(1, issue(wh), toner, 3);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
  f.cmbDoc[GridEditorForm::kOk]->Click();
  EXPECT_EQ(messages().back(), QStringLiteral("Количество партии не может быть меньше уже расходованного количества!"));
  EXPECT_TRUE(f.isLoaded());
  EXPECT_EQ(rows(QStringLiteral("SELECT QTY FROM WHInput WHERE Id = ?"), {b}), QStringList{"5"});
}

TEST_F(ReceiptWindowTest, ASumGivesThePriceAndAnEmptyQuantityBecomesOne) {
  const std::int32_t doc = receipt(wh, 5);
  const std::int32_t b = batch(doc, toner, 0, 0);
  run(QStringLiteral("UPDATE WHInput SET QTY = Null WHERE Id = ?"), {b});
  frmWHInput& f = open(doc);
  type(f, 1, kSum, QStringLiteral("7"));
  EXPECT_EQ(cells(f, {kQty, kPrice, kSum}), QStringList{"1|7|7"});
  type(f, 1, kQty, QStringLiteral("0"));
  type(f, 1, kSum, QStringLiteral("8"));
  EXPECT_EQ(messages().back(), QStringLiteral("Сумму нельзя разделить на количество 0: укажите количество строки!"));
  EXPECT_EQ(cells(f, {kQty, kPrice, kSum}), QStringList{"0|7|0"});
  type(f, 1, kSum, QStringLiteral("abc"));
  EXPECT_EQ(messages().back(), QStringLiteral("Значение должно быть цифровым!"));
  type(f, 1, kPrice, QStringLiteral("-1"));
  EXPECT_EQ(messages().back(), QStringLiteral("Значение должно быть положительным!"));
  f.cmbOk_Click();
  // The quantity left blank and typed 0 is the same to the worker: it is not written.
  EXPECT_EQ(rows(QStringLiteral("SELECT QTY, Price, Sum FROM WHInput WHERE Id = ?"), {b}), QStringList{"Null|7|0"});
  EXPECT_EQ(state(b), QStringLiteral("0|True|21.03.2026"));
}

TEST_F(ReceiptWindowTest, ADocumentOfAClosedPeriodIsReadOnlyButItsRemarkIsSaved) {
  run(QStringLiteral("INSERT INTO WHInputT ([Date], WH, Id_Worker, Type, Sum, Remark) VALUES (#01/10/2025#, ?, ?, 3, 0, 'было')"),
      {wh, worker});
  const std::int32_t doc = lastId(QStringLiteral("WHInputT"));
  batch(doc, toner, 2, 5);
  frmWHInput& f = open(doc);
  EXPECT_TRUE(f.readOnly());
  EXPECT_FALSE(f.chNew->isVisible());
  EXPECT_FALSE(f.cmbDoc[GridEditorForm::kDelete]->isVisible());
  EXPECT_FALSE(f.cmbDoc[GridEditorForm::kExit]->isVisible());
  f.txtRem->setText(QStringLiteral("стало"));
  f.cmbDoc[GridEditorForm::kOk]->Click();
  EXPECT_EQ(rows(QStringLiteral("SELECT Remark FROM WHInputT WHERE Id = ?"), {doc}), QStringList{"стало"});
}

TEST_F(ReceiptWindowTest, ADeletedBatchGoesAndOneDrawnOnStays) {
  const std::int32_t doc = receipt(wh, 5);
  batch(doc, toner, 5, 10);
  const std::int32_t drawn = batch(doc, goods(QStringLiteral("Барабан")), 2, 50);
  WriteOffRequest r = request(1, issue(wh), value(QStringLiteral("SELECT Id_Tovar FROM WHInput WHERE Id = ?"), {drawn}).toLong(), 1);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
  frmWHInput& f = open(doc);
  ASSERT_EQ(f.fgrWork->Rows(), 3);
  // A cell the cursor is in is not a chosen line: nothing is asked or deleted.
  f.fgrWork->setRow(2);
  f.mnuDelete_Click();
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Выберите позицию!")});
  EXPECT_EQ(f.fgrWork->Rows(), 3);
  // The grid lists by group: "Барабан" first. A line is chosen whole, as a click does.
  const auto chooseLine = [&f](int row) { SelectRow(f.fgrWork, row, static_cast<std::int16_t>(f.fgrWork->Cols() - 1), false, false); };
  dialogs.answer(vb::vbYes);
  chooseLine(1);
  f.mnuDelete_Click();
  EXPECT_EQ(messages().back(), QStringLiteral("Удаление поставки невозможно! С нее сделано списание"));
  dialogs.answer(vb::vbYes);
  chooseLine(2);
  f.mnuDelete_Click();
  EXPECT_EQ(rows(QStringLiteral("SELECT Id FROM WHInput")), QStringList{QString::number(drawn)});
  EXPECT_EQ(f.txtSum->Text(), "100");
}

}  // namespace

// Another workstation changes the receipt after this window read it; this one changes
// something else of the same line or header and presses "Ok": nothing is written, the
// worker is told (3197, 3167 for a line deleted), the window stays and shows the
// document as stored.
TEST_F(ReceiptWindowTest, ALineOrHeaderChangedOnAnotherWorkstationIsNotWrittenBack) {
  struct Case {
    const char* what;
    const char* other;  // the other workstation's statement (%1 the batch, %2 the document)
    int col;            // the cell this window changes (0: its remark box)
    const char* typed;
    int error;
    const char* stored;  // quantity|price|sum of the batches, then the document's remark
    const char* shown;   // the lines' quantity|price, then the remark box
  } cases[] = {
      {"a line's price, then its quantity here", "UPDATE WHInput SET Price = 12, Sum = 24 WHERE Id = %1", kQty,
       "3", 3197, "2|12|24/Null", "2|12/"},
      {"the remark, then the quantity and remark here", "UPDATE WHInputT SET Remark = 'их' WHERE Id = %2", 0, "наше",
       3197, "2|10|20/их", "2|10/их"},
      {"the line deleted, then its quantity here", "DELETE FROM WHInput WHERE Id = %1", kQty, "3", 3167, "Null", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run(QStringLiteral("DELETE FROM WHInput"));
    run(QStringLiteral("DELETE FROM WHInputT"));
    const std::int32_t doc = receipt(wh, 5);
    const std::int32_t b = batch(doc, toner, 2, 10);
    frmWHInput& f = open(doc);
    ASSERT_EQ(cells(f, {kQty, kPrice}), QStringList{"2|10"});
    if (c.col != 0) {
      type(f, 1, c.col, QString::fromUtf8(c.typed));
    } else {
      type(f, 1, kQty, QStringLiteral("3"));
      f.txtRem->setText(QString::fromUtf8(c.typed));
    }
    const QString other =
        QString::fromUtf8(c.other).replace(QStringLiteral("%1"), QString::number(b)).replace(QStringLiteral("%2"), QString::number(doc));
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({other}));
    dialogs.clear();
    f.cmbDoc[GridEditorForm::kOk]->Click();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().back().startsWith(QString::number(c.error) + u' ')) << messages().join(u'/').toStdString();
    EXPECT_TRUE(f.isLoaded());
    QStringList stored = rows(QStringLiteral("SELECT QTY, Price, Sum FROM WHInput WHERE Id = ?"), {b});
    stored << rows(QStringLiteral("SELECT Remark FROM WHInputT WHERE Id = ?"), {doc});
    EXPECT_EQ(stored.join(u'/'), QString::fromUtf8(c.stored));
    QStringList shown = cells(f, {kQty, kPrice});
    shown << f.txtRem->Text();
    EXPECT_EQ(shown.join(u'/'), QString::fromUtf8(c.shown));
    // Nothing is left to store: the window closes without a question.
    dialogs.clear();
    f.cmbDoc[GridEditorForm::kOk]->Click();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
  }
}

// What the receipt writes at once, the price of a batch already drawn on (after its
// question) and the warehouse of a document without lines, is refused when another
// workstation changed the batch or the header after this window read it: 3197, nothing
// written, and the window shows the receipt as stored.
TEST_F(ReceiptWindowTest, APriceOrWarehouseWrittenAtOnceIsRefusedWhenChangedOnAnotherWorkstation) {
  const std::int32_t doc = receipt(wh, 5);
  const std::int32_t b = batch(doc, toner, 5, 10);
  const std::int32_t out = issue(wh);
  WriteOffRequest r = request(1, out, toner, 3);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
  run(QStringLiteral("UPDATE WHOutputT SET Sum = 30 WHERE Id = ?"), {out});
  {
    frmWHInput& f = open(doc);
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation(
        {QStringLiteral("UPDATE WHInput SET Price = 11, Sum = 55 WHERE Id = %1").arg(b)}));
    dialogs.clear();
    dialogs.answer(vb::vbYes);
    type(f, 1, kPrice, QStringLiteral("12"));
    f.cmbDoc[GridEditorForm::kOk]->Click();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().back().startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT Price, Sum FROM WHInput WHERE Id = ?"), {b}), QStringList{"11|55"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Sum FROM WHOutputT WHERE Id = ?"), {out}), QStringList{"30"}) << "what it gave";
    EXPECT_EQ(cells(f, {kPrice, kSum}), QStringList{"11|55"});
  }

  // A new receipt, its header made at once with the worker's warehouse.
  frmWHInput& f = open(0);
  const std::int32_t made = f.docId();
  ASSERT_NE(made, 0);
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QStringLiteral("UPDATE WHInputT SET Remark = 'их' WHERE Id = %1").arg(made)}));
  dialogs.clear();
  if (!f.cbmWH->isOpen()) f.cbmWH->cmbOpen()->Click();
  testsupport::chooseInList(f.cbmWH, QStringLiteral("Филиал"));
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_TRUE(messages().back().startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
  EXPECT_EQ(rows(QStringLiteral("SELECT WH, Remark FROM WHInputT WHERE Id = ?"), {made}),
            QStringList{QStringLiteral("%1|их").arg(wh)});
  EXPECT_EQ(f.txtRem->Text(), QStringLiteral("их"));
  EXPECT_EQ(f.cbmWH->Code(), wh);
}
