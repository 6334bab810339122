// The stock issue window: lines written off oldest batch first or chosen by hand, their
// quantities changed and deleted, each through the ledger.
#include "GridEditorHands.h"
#include "Runtime.h"
#include "stock_windows_fixture.h"
#include "warehouse/windows/frmParty.h"
#include "warehouse/windows/frmWHOutput.h"

namespace {

class IssueWindowTest : public StockWindowTest {
 protected:
  frmWHOutput& open(std::int32_t doc) {
    vb::Forms::destroyAll();
    CurrentWHOutput = doc;
    frmWHOutput& f = vb::Forms::get<frmWHOutput>();
    f.Show(vb::vbModeless);
    return f;
  }
  // Presses cmdAdd of the batch choice once it is up (after `first`), `presses` times,
  // then closes it if it is still open.
  static void pressWhenShown(int presses, std::function<void()> first = {}) {
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, presses, first] {
      auto* party = dynamic_cast<frmParty*>(vb::Forms::find(QStringLiteral("frmParty")));
      // Once the caller has handed the dialog its quantity and waits for it.
      if (!party || party->Tag().isEmpty()) return;
      timer->stop();
      timer->deleteLater();
      if (first) first();
      for (int i = 0; i < presses && party->isLoaded(); ++i) party->cmdAdd_Click();
      if (party->isLoaded()) party->Unload();
    });
    timer->start();
  }
  enum { kQty = 7, kPrice = 8, kSum = 9 };
};

TEST_F(IssueWindowTest, AQuantityIsWrittenOffOldestBatchFirstAndChangedThroughTheLedger) {
  const std::int32_t one = batch(receipt(wh, 1), toner, 1, 10);
  const std::int32_t four = batch(receipt(wh, 2), toner, 4, 12);
  frmWHOutput& f = open(0);
  const std::int32_t doc = f.docId();
  ASSERT_NE(doc, 0);
  EXPECT_EQ(f.chNew->Value(), vb::vbChecked);
  pick(f, toner);
  enter(f, QStringLiteral("2,5"));
  EXPECT_EQ(cells(f, {kQty, kPrice, kSum}), (QStringList{"1|10|10", "1,5|12|18"}));
  EXPECT_EQ(f.txtSum->Text(), "28");
  EXPECT_EQ(f.chNew->Value(), vb::vbUnchecked);
  EXPECT_EQ(state(one), QStringLiteral("1|True|21.03.2026"));
  EXPECT_EQ(state(four), QStringLiteral("1,5|False|Null"));

  // Raising the first line beyond what its batch has left: the extra comes from the next
  // batch as a line of its own, all in one posting.
  dialogs.answer(vb::vbYes);
  type(f, 1, kQty, QStringLiteral("2"));
  EXPECT_EQ(cells(f, {kQty, kSum}), (QStringList{"1|10", "1,5|18", "1|12"}));
  EXPECT_EQ(state(four), QStringLiteral("2,5|False|Null"));
  // More than the warehouse holds is refused before anything is asked.
  type(f, 2, kQty, QStringLiteral("4"));
  EXPECT_EQ(messages().back(), QStringLiteral(" Товар Тонер -  на складе: 1,5 нужно: 2,5"));
  // Lowering gives back to the same batch; No changes nothing.
  dialogs.answer(vb::vbNo);
  type(f, 2, kQty, QStringLiteral("0,5"));
  EXPECT_EQ(cells(f, {kQty}), (QStringList{"1", "1,5", "1"}));
  dialogs.answer(vb::vbYes);
  type(f, 2, kQty, QStringLiteral("0,5"));
  EXPECT_EQ(messages().back(), QStringLiteral("Подтверждаете смену количества товара 'Тонер' c 1,5 на 0,5?"));
  EXPECT_EQ(cells(f, {kQty, kSum}), (QStringList{"1|10", "0,5|6", "1|12"}));
  EXPECT_EQ(state(four), QStringLiteral("1,5|False|Null"));
  type(f, 2, kQty, QStringLiteral("0"));
  EXPECT_EQ(messages().back(), QStringLiteral("Количество должно быть положительным!"));

  // A deleted line gives its quantity back, and the total follows at once.
  dialogs.answer(vb::vbYes);
  f.fgrWork->setRow(3);
  f.mnuDelete_Click();
  EXPECT_EQ(f.fgrWork->Rows(), 3);
  EXPECT_EQ(f.txtSum->Text(), "16");
  f.cmbOk_Click();
  EXPECT_EQ(rows(QStringLiteral("SELECT Sum, WH FROM WHOutputT WHERE Id = ?"), {doc}), QStringList{QStringLiteral("16|%1").arg(wh)});
}

TEST_F(IssueWindowTest, TheGoodsListShowsTheStockAndBringsTheUnit) {
  run(QStringLiteral("INSERT INTO TovarsUnit (Name) VALUES ('кг')"));
  run(QStringLiteral("UPDATE Tovars SET Id_unit = ? WHERE Id = ?"), {lastId(QStringLiteral("TovarsUnit")), toner});
  batch(receipt(wh, 1), toner, 4, 10);
  frmWHOutput& f = open(0);
  const testsupport::GridEditorHands hands{&f};
  ASSERT_TRUE(f.cbmWork->control()->isVisible());
  hands.choose(QStringLiteral("Тонер"));
  vb::FlexGrid* list = f.cbmWork->core()->fgrSeek();
  ASSERT_EQ(list->Cols(), 4);
  EXPECT_EQ(list->ColWidth(0), 0);
  EXPECT_NEAR(list->ColWidth(1), 3.0 * list->ColWidth(2), 20);
  EXPECT_EQ(list->TextMatrix(0, 2), "4");
  hands.choose(QStringLiteral("Тонер"));
  EXPECT_EQ(cells(f, {5, 6}), QStringList{"Тонер|кг"});
  enter(f, QStringLiteral("1"));
  EXPECT_EQ(cells(f, {5, 6, kQty}).first(), QStringLiteral("Тонер|кг|1"));
  // The group chosen last opens the next line's list.
  EXPECT_EQ(f.cbmWork->Text(), QStringLiteral("Тонер"));
}

TEST_F(IssueWindowTest, AWarehouseWithoutStockOffersNoGroup) {
  frmWHOutput& f = open(0);
  EXPECT_EQ(messages(), QStringList{QStringLiteral("На складе Склад нет товаров!")});
  EXPECT_EQ(f.chNew->Value(), vb::vbUnchecked);
  EXPECT_EQ(f.fgrWork->Rows(), 1);
  // Closed without a line, the header goes.
  f.Unload();
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM WHOutputT")), QStringList{"0"});
}

TEST_F(IssueWindowTest, AnEmptyIssueOfAnotherWindowSurvivesOurClosing) {
  batch(receipt(wh, 1), toner, 1, 10);
  const std::int32_t accountIssue = issue(wh);
  frmWHOutput& f = open(0);
  f.Unload();
  EXPECT_EQ(rows(QStringLiteral("SELECT Id FROM WHOutputT")), QStringList{QString::number(accountIssue)});
}

TEST_F(IssueWindowTest, ManualChoiceAboveTheStockIsRefusedBeforeTheDialog) {
  batch(receipt(wh, 1), toner, 5, 10);
  SetPar(38, QStringLiteral("1"));
  frmWHOutput& f = open(0);
  pick(f, toner);
  enter(f, QStringLiteral("6"));
  EXPECT_EQ(messages().back(), QStringLiteral("На складе товара: 5"));
  EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("Тонер"));
  EXPECT_EQ(vb::Forms::find(QStringLiteral("frmParty")), nullptr);
  EXPECT_TRUE(f.txtWork[0]->Visible());
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM WHOutput")), QStringList{"0"});
}

TEST_F(IssueWindowTest, TheBatchChoiceTakesEachBatchsRestAndMovesOn) {
  const std::int32_t two = batch(receipt(wh, 1), toner, 2, 10);
  const std::int32_t four = batch(receipt(wh, 2), toner, 4, 12);
  SetPar(38, QStringLiteral("1"));
  frmWHOutput& f = open(0);
  pick(f, toner);
  // The worker turns to the issue window meanwhile: the batch choice takes the focus back.
  vb::Form* activeAfterTurning = nullptr;
  pressWhenShown(2, [&f, &activeAfterTurning] {
    for (int k = 0; k < 5; ++k) vb::DoEvents();
    f.SetFocus();
    for (int k = 0; k < 5; ++k) vb::DoEvents();
    activeAfterTurning = vb::Forms::activeForm();
  });
  enter(f, QStringLiteral("3"));
  ASSERT_NE(activeAfterTurning, nullptr);
  EXPECT_EQ(activeAfterTurning->Name(), QStringLiteral("frmParty"));
  EXPECT_EQ(cells(f, {kQty, kPrice}), (QStringList{"2|10", "1|12"}));
  EXPECT_EQ(state(two), QStringLiteral("2|True|21.03.2026"));
  EXPECT_EQ(state(four), QStringLiteral("1|False|Null"));
  EXPECT_EQ(PartyWH, 0);

  // Closed before the quantity is covered: the rest stays unwritten, the window goes on.
  pick(f, toner);
  pressWhenShown(0);
  enter(f, QStringLiteral("2"));
  EXPECT_EQ(f.fgrWork->Rows(), 3);
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM WHOutput")), QStringList{"2"});
  EXPECT_EQ(state(four), QStringLiteral("1|False|Null"));
}

}  // namespace

// Another workstation changes the issue after this window read it: its remark, or a
// line's quantity through the ledger. This window's change of the same header or line
// writes nothing: the worker is told (3197) and sees the document as stored.
TEST_F(IssueWindowTest, ALineOrHeaderChangedOnAnotherWorkstationIsNotWrittenBack) {
  batch(receipt(wh, 1), toner, 10, 10);
  struct Case {
    const char* what;
    bool line;  // the other changes the line's quantity to 1, else the remark to «их»
    const char* stored;  // the line's quantity, the remark
    const char* shown;
  } cases[] = {
      {"the remark on both", false, "2|их", "2|их"},
      {"the line's quantity on both", true, "1|Null", "1|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int32_t doc = issue(wh);
    WriteOffRequest r = request(1, doc, toner, 2);
    ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
    const std::int32_t line = value(QStringLiteral("SELECT Id FROM WHOutput WHERE Id_main = ? AND Type = 1"), {doc}).toLong();
    frmWHOutput& f = open(doc);
    ASSERT_EQ(cells(f, {kQty}), QStringList{"2"});
    if (c.line) {
      const std::int32_t store = wh;
      ASSERT_TRUE(testsupport::onAnotherWorkstation([line, store] {
        WriteOffRequest more;
        if (!warehouse::stockdocs::changeLineQuantity(line, 1, more, store).done) throw vb::Error(5, QStringLiteral("refused"));
      }));
    } else {
      ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QStringLiteral("UPDATE WHOutputT SET Remark = 'их' WHERE Id = %1").arg(doc)}));
    }
    dialogs.clear();
    dialogs.answer(vb::vbYes);
    if (c.line) {
      type(f, 1, kQty, QStringLiteral("3"));
    } else {
      f.txtRem->setText(QStringLiteral("наше"));
      f.cmbOk_Click();
    }
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().back().startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(rows(QStringLiteral("SELECT WHOutput.QTY, WHOutputT.Remark FROM WHOutputT INNER JOIN WHOutput ON WHOutputT.Id = "
                                  "WHOutput.Id_main WHERE WHOutputT.Id = ?"),
                   {doc}),
              QStringList{QString::fromUtf8(c.stored)});
    EXPECT_EQ(cells(f, {kQty}).join(u'/') + u'|' + f.txtRem->Text(), QString::fromUtf8(c.shown));
  }
}
