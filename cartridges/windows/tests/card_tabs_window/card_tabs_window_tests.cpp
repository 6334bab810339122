// The card window's other tabs driven as a worker drives them: the goods tab with its
// sums and the lines added by hand, the quality tab's deviations, the exchange fund, the
// popup menu, deleting and the print buttons.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTableView>
#include <QHeaderView>
#include <QTimer>

#include <functional>

#include "BoundCombo.h"
#include "CheckBox.h"
#include "CommandButton.h"
#include "DTPicker.h"
#include "FlexGrid.h"
#include "Frame.h"
#include "Label.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "Menu.h"
#include "OptionButton.h"
#include "Runtime.h"
#include "SSTab.h"
#include "TextBox.h"
#include "cartridges/CardTabs.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "cartridges/windows/frmCart.h"
#include "foundation/ui/GoodsSearchBox.h"
#include "foundation/ui/GridListEditor.h"
#include "foundation/ui/Printers.h"
#include "foundation/ui/WorksChartHost.h"
#include "staff/windows/clsDGR.h"
#include "warehouse/windows/SeekTovar.h"
#include "cartridges/windows/tests/card_window_fixture.h"
#include "cartridges/windows/tests/client_picker.h"

using namespace cartridges::cardtabs;

namespace {

const QString kNotBuilt = QStringLiteral("«Печать и отчеты» пока не входит в эту версию программы.");

class CardTabsWindowTest : public CardWindowFixture {
 protected:
  void SetUp() override {
    CardWindowFixture::SetUp();
    setGoodsSearchMaker([](QWidget* c, const QString& n) -> GoodsSearchBox* { return new SeekTovar(c, n); });
    // The scale's forecast averages the client's cards, as the program wires it.
    setCardStepSource([](std::int32_t card) { return clsCart().PrognozAvgStepBetweenWorks(card); });
    run({"INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'шт')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (2, 'Услуги', 'Работа')",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, PriceSale, LastPrice, MinZap, TimeDeliv) "
         "VALUES (5, 'Чистка', 2, 1, 30, 0, 0, 0)",
         "UPDATE Tovars SET PriceSale = 50, Id_unit = 1 WHERE Id = 1"});
  }
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    setGoodsSearchMaker(nullptr);
    setWorksChartMaker(nullptr);
    setCardStepSource(nullptr);
    setInstalledPrintersForTests(std::nullopt);
    CardWindowFixture::TearDown();
  }
  frmCart& open(std::int32_t cardId) {
    CurrentCartCard = cardId;
    form = &vb::Forms::get<frmCart>();
    hands.form = form;
    form->Show(vb::vbModeless);
    form->Form_Activate();
    return *form;
  }
  bool loaded() const { return vb::Forms::IsFormLoaded(QStringLiteral("frmCart")); }
  void tab(int t) { form->tbDoc->setTab(t); }
  void edit(int row, int col) {
    hands.click(row, col);
    EditCell.Col = static_cast<std::int16_t>(col);
    form->fgrWork_DblClick();
  }
  // Typed into the open text editor and ended with Enter, as the card's editor ends it.
  void type(const QString& text) {
    form->txtWork[0]->setText(text);
    int key = vb::vbKeyReturn;
    form->txtWork_KeyDown(0, key, 0);
  }
  QString cell(int row, int col) const { return form->fgrWork->TextMatrix(row, col); }
  std::vector<int> works(std::int32_t cardId) const {
    std::vector<int> ids;
    for (const QString& id : rows("SELECT Id FROM CartCardsTable WHERE Id_main = ? ORDER BY Id", {cardId}))
      ids.push_back(id.toInt());
    return ids;
  }
  // Takes qty of batch 1 (toner) into the work.
  static void taken(std::int32_t rowId, std::int32_t workId, double qty) {
    run({QStringLiteral("INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY, PriceOut, Init) VALUES (%1, %2, 1, 2, %3, "
                        "50, #03/05/2026#)")
             .arg(rowId)
             .arg(workId)
             .arg(qty),
         QStringLiteral("UPDATE WHInput SET QTYout = QTYout + %1 WHERE Id = 1").arg(qty)});
  }
  // The popup as a right click on the row prepares it: the captions it shows, up to the
  // separator before the options.
  QStringList popup(int row) {
    QStringList shown;
    vb::Menu::setPopupRunner([&](vb::Menu& m) {
      for (vb::Menu* item : m.items()) {
        if (item->Caption() == QLatin1String("-")) break;
        if (item->Visible()) shown << item->Caption();
      }
    });
    form->fgrWork->setRow(row);
    form->fgrWork_MouseDown(vb::vbRightButton, 0, 10, 10);
    vb::Menu::setPopupRunner(nullptr);
    return shown;
  }

  // Whether the editor stands over the grid's cell where the window shows it, the cell
  // shown whole: the middle of its first line (a list drops below it) inside the cell.
  ::testing::AssertionResult overCell(const QWidget* editor, int row, int col) const {
    QCoreApplication::processEvents();
    const QTableView* view = form->fgrWork->view();
    const QRect shown = view->visualRect(view->model()->index(row - form->fgrWork->FixedRows(), col));
    if (!view->viewport()->rect().contains(shown))
      return ::testing::AssertionFailure() << "row " << row << " is not shown whole: its cell from " << shown.y()
                                           << " to " << shown.bottom() << ", the view to " << view->viewport()->height();
    const QRect cell(view->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    const QRect box(editor->mapToGlobal(QPoint(0, 0)), editor->size());
    const QPoint middle(box.center().x(), box.top() + cell.height() / 2);
    if (editor->isVisible() && cell.contains(middle)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the editor's first line at " << middle.x() << ',' << middle.y()
                                         << (editor->isVisible() ? "" : " (hidden)") << ", row " << row << "'s cell from "
                                         << cell.x() << ',' << cell.y() << " to " << cell.right() << ',' << cell.bottom();
  }

  // The key as the keyboard sends it to the open list's text box.
  static void press(GridListEditor& list, int key) {
    QWidget* box = list.core()->txtSeek();
    if (QWidget* inner = box->focusProxy()) box = inner;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Tab ? QStringLiteral("\t") : QStringLiteral("\r"));
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &down);
    QCoreApplication::sendEvent(box, &up);
  }

  frmCart* form = nullptr;
  testsupport::GridEditorHands hands;
};

TEST_F(CardTabsWindowTest, TheGoodsTabShowsLinesPricesForAdministratorsAndSumsPerWork) {
  const std::int32_t id = card(1, QStringLiteral("C1"), {2, 5});
  const std::vector<int> w = works(id);
  taken(501, w[0], 2);
  taken(502, w[1], 1);
  run({QStringLiteral("INSERT INTO WorkOutput (Id, Id_main, Id_Tovar, Type, QTY, Price, PriceOut, Sum) VALUES (601, %1, 5, "
                      "2, 1, 30, 30, 30)")
           .arg(w[1])});
  open(id);
  tab(frmCart::kGoods);
  ASSERT_EQ(form->fgrWork->Rows(), 4);
  EXPECT_GT(form->fgrWork->ColWidth(kGoodsPrice), 0);
  EXPECT_TRUE(form->chSum->Visible());
  // The recorded work carries the WORK picture before the blanks after its name.
  const int workRow = FlexFindRow(form->fgrWork, kGoodsId, QStringLiteral("601"));
  ASSERT_GT(workRow, 0);
  EXPECT_EQ(cell(workRow, kGoodsName), QStringLiteral("Чистка    "));
  // Sums per work: lines numbered from 1 within each work, one sum row after each.
  form->chSum->setValue(vb::vbChecked);
  QStringList shown;
  for (int r = 1; r < form->fgrWork->Rows(); ++r) shown << cell(r, kGoodsNumber) + u'|' + cell(r, kGoodsSum);
  EXPECT_EQ(shown, (QStringList{"1|20", "|20", "1|10", "2|30", "|40"}));
  EXPECT_FALSE(form->chNew->Visible());
  EXPECT_FALSE(form->cmbDoc[GridEditorForm::kDelete]->Visible());
  form->chSum->setValue(vb::vbUnchecked);
  EXPECT_EQ(form->fgrWork->Rows(), 4);
  // Leaving the tab saves it: the card's spending counts the stock lines only.
  form->setDirty(frmCart::kGoods);
  tab(frmCart::kProperties);
  EXPECT_EQ(rows("SELECT TotalSum FROM CartCards WHERE ID = ?", {id}), QStringList{"30"});

  // A worker sees no prices and no sums.
  form->Unload();
  UserStatus = 2;
  open(id);
  tab(frmCart::kGoods);
  for (int col : {kGoodsPrice, kGoodsPriceOut, kGoodsSum}) EXPECT_EQ(form->fgrWork->ColWidth(col), 0) << col;
  EXPECT_FALSE(form->chSum->Visible());
}

TEST_F(CardTabsWindowTest, GoodsAndWorksAddedByHand) {
  const std::int32_t id = card(1, QStringLiteral("C1"), {2, 5});
  const std::vector<int> w = works(id);
  open(id);
  tab(frmCart::kGoods);
  // "Добавить": a line dated today, its group chosen first, then the good in stock.
  form->chNew->setValue(vb::vbChecked);
  ASSERT_EQ(form->fgrWork->Rows(), 2);
  EXPECT_EQ(cell(1, kGoodsDate), QStringLiteral("12.03.2026"));
  ASSERT_TRUE(form->cbmWork->control()->Visible());
  hands.choose(QStringLiteral("Тонеры"));
  hands.choose(QStringLiteral("Тонер"));
  EXPECT_EQ(cell(1, kGoodsUnit), QStringLiteral("шт"));
  ASSERT_TRUE(form->txtWork[0]->Visible());

  // Letters, then more than the warehouse holds: nothing is written.
  struct Refused {
    const char* typed;
    const char* message;
  };
  for (const Refused& r : {Refused{"много", "Количество должно быть цифровым!"},
                           Refused{"-3", "Количество должно быть положительным!"},
                           Refused{"1000000000", "Количество не может быть больше 999 999 999!"},
                           Refused{"8", "На складе «Основной» товара Тонер : 5"}}) {
    dialogs.clear();
    edit(1, kGoodsQty);
    type(QString::fromUtf8(r.typed));
    ASSERT_EQ(messages().size(), 1) << r.typed;
    if (r.message) { EXPECT_EQ(messages()[0], QString::fromUtf8(r.message)); }
    EXPECT_TRUE(cell(1, kGoodsId).isEmpty()) << r.typed;
    EXPECT_EQ(rows("SELECT Count(*) FROM WHOutput"), QStringList{"0"}) << r.typed;
  }
  // Two are written off into the card's newest work; the reception work without
  // anything on it gave way to it.
  dialogs.clear();
  edit(1, kGoodsQty);
  type(QStringLiteral("2"));
  EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
  const QString line = cell(1, kGoodsId);
  ASSERT_FALSE(line.isEmpty());
  EXPECT_EQ(rows("SELECT Id_main, Id_Input, QTY FROM WHOutput WHERE Id = ?", {line.toInt()}),
            QStringList{QString::number(w[1]) + "|1|2"});
  EXPECT_EQ(works(id), std::vector<int>{w[1]});
  EXPECT_EQ(cell(1, kGoodsBatch), QStringLiteral("1"));
  EXPECT_FALSE(form->chNew->Value() == vb::vbChecked);

  // The selling price typed with a comma is stored with a point.
  edit(1, kGoodsPriceOut);
  type(QStringLiteral("55,5"));
  EXPECT_EQ(rows("SELECT PriceOut FROM WHOutput WHERE Id = ?", {line.toInt()}), QStringList{"55,5"});
  EXPECT_EQ(cell(1, kGoodsPriceOut), QStringLiteral("55,5"));
  dialogs.clear();
  edit(1, kGoodsPriceOut);
  type(QStringLiteral("дорого"));
  EXPECT_EQ(messages(), QStringList{"Цена должна быть цифровой!"});

  // A work from a work group: recorded without stock at its sale price.
  form->chNew->setValue(vb::vbChecked);
  ASSERT_EQ(form->fgrWork->Rows(), 3);
  hands.choose(QStringLiteral("Услуги"));
  hands.choose(QStringLiteral("Чистка"));
  EXPECT_EQ(cell(2, kGoodsName), QStringLiteral("    Чистка"));
  type(QStringLiteral("1"));
  EXPECT_EQ(rows("SELECT Id_main, QTY, Price, PriceOut FROM WorkOutput"), QStringList{QString::number(w[1]) + "|1|30|30"});
  EXPECT_EQ(cell(2, kGoodsBatch), QStringLiteral("0"));

  // Lowering the goods line to 0 asks first; "Нет" keeps it, "Да" gives it back whole.
  dialogs.clear();
  dialogs.answer(vb::vbNo);
  edit(1, kGoodsQty);
  type(QStringLiteral("0"));
  EXPECT_EQ(messages(), QStringList{"Подтверждаете смену количества товара Тонер c 2 на 0?"});
  EXPECT_EQ(rows("SELECT QTYout FROM WHInput WHERE Id = 1"), QStringList{"2"});
  dialogs.answer(vb::vbYes);
  edit(1, kGoodsQty);
  type(QStringLiteral("0"));
  EXPECT_EQ(rows("SELECT Count(*) FROM WHOutput"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT QTYout FROM WHInput WHERE Id = 1"), QStringList{"0"});
  EXPECT_EQ(form->fgrWork->Rows(), 2);
}

// The owner chosen on the properties is the card's at once, on every tab: the work a
// goods line opens on a card without works is the new owner's.
TEST_F(CardTabsWindowTest, AnOwnerChosenOnThePropertiesOwnsTheWorkAGoodsLineOpens) {
  vb::Forms::registerFactory(QStringLiteral("frmClient"), [] { return static_cast<vb::Form*>(new PickerForm(2)); });
  const std::int32_t id = card(1, QStringLiteral("C1"), {});
  open(id);
  edit(frmCart::kRowOwner, 3);
  EXPECT_TRUE(form->isDirty(frmCart::kProperties));
  EXPECT_EQ(form->header().ownerName, QStringLiteral("Бета"));
  tab(frmCart::kGoods);
  form->chNew->setValue(vb::vbChecked);
  hands.choose(QStringLiteral("Тонеры"));
  hands.choose(QStringLiteral("Тонер"));
  type(QStringLiteral("1"));
  EXPECT_EQ(rows("SELECT Client FROM CartCardsTable WHERE Id_main = ?", {id}), QStringList{"2"});
}

// A line added by hand to a list that opened on its newest lines: the group, the good and
// then the quantity open over the new line as the window shows it, hiding no other line.
// A line added by hand, to a short list or to one that fills the grid or runs past it:
// the view goes to the new line and every editor of it opens over it, not over a line
// the view showed before.
TEST_F(CardTabsWindowTest, TheEditorsOfALineAddedByHandOpenOverThatLine) {
  const std::int32_t id = card(1, QStringLiteral("C1"), {2, 5});
  const std::vector<int> w = works(id);
  run({"UPDATE WHInput SET QTY = 100 WHERE Id = 1"});
  int made = 0;
  for (const int lines : {3, 16, 17, 40}) {
    SCOPED_TRACE(lines);
    for (; made < lines; ++made) taken(501 + made, w[made % 2], 1);
    open(id);
    tab(frmCart::kGoods);
    ASSERT_EQ(form->fgrWork->Rows(), lines + 1);
    form->chNew->setValue(vb::vbChecked);
    const int row = lines + 1;
    ASSERT_EQ(form->fgrWork->Rows(), row + 1);
    EXPECT_TRUE(overCell(form->cbmWork->control(), row, kGoodsName));
    hands.choose(QStringLiteral("Тонеры"));
    EXPECT_TRUE(overCell(form->cbmWork->control(), row, kGoodsName));
    hands.choose(QStringLiteral("Тонер"));
    ASSERT_TRUE(form->txtWork[0]->Visible());
    EXPECT_TRUE(overCell(form->txtWork[0], row, kGoodsQty));
    type(QStringLiteral("2"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(hands.column(kGoodsQty).value(row - 1), QStringLiteral("2"));
    ++made;  // the line just written off
    form->Unload();
  }
}

// The works tab's month view opens on a reception date beside its row where the view
// shows it: a new work's row, however many works the card has, and a row of a list the
// view has scrolled down.
TEST_F(CardTabsWindowTest, TheMonthViewOfAWorkOpensAtThatWork) {
  const std::int32_t id = card(1, QStringLiteral("C1"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  const auto besideRow = [this](int row) -> ::testing::AssertionResult {
    if (!form->ocxCalendar->isVisible()) return ::testing::AssertionFailure() << "no month view";
    QCoreApplication::processEvents();
    const QTableView* view = form->fgrWork->view();
    const QRect shown = view->visualRect(view->model()->index(row - form->fgrWork->FixedRows(), frmCart::kWFirstDate));
    if (!view->viewport()->rect().contains(shown)) return ::testing::AssertionFailure() << "row " << row << " not shown";
    const QRect cell(view->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    const QRect month(form->ocxCalendar->mapToGlobal(QPoint(0, 0)), form->ocxCalendar->size());
    // Whole pixels of a position in twips: one apart at most.
    if (std::abs(month.top() - cell.bottom() - 1) <= 1 || std::abs(month.bottom() + 1 - cell.top()) <= 1)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the month view from " << month.top() << " to " << month.bottom()
                                         << ", row " << row << "'s cell from " << cell.top() << " to " << cell.bottom();
  };
  for (const int works : {10, 30}) {
    SCOPED_TRACE(works);
    for (int k = 11; k <= works; ++k)
      run({QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, Worker, Spec, Client) VALUES (%1, "
                          "#02/%2/2026 09:00#, 7, 1, 1)")
               .arg(id)
               .arg(k - 10)});
    open(id);
    tab(frmCart::kWorks);
    form->chNew->setValue(vb::vbChecked);
    ASSERT_EQ(form->fgrWork->Rows(), works + 2);
    EXPECT_TRUE(besideRow(works + 1)) << "the new work";
    form->chNew->setValue(vb::vbUnchecked);
    form->ocxCalendar->setVisible(false);
    form->Unload();
  }
  open(id);
  tab(frmCart::kWorks);
  form->fgrWork->setTopRow(15);
  QCoreApplication::processEvents();
  edit(16, frmCart::kWFirstDate);
  EXPECT_TRUE(besideRow(16)) << "a work of the list scrolled down";
}

TEST_F(CardTabsWindowTest, AQuantityTypedIntoANewLineIsWrittenOffWhenTheTabIsLeftBeforeEnter) {
  const std::int32_t id = card(1, QStringLiteral("C1"), {2});
  open(id);
  tab(frmCart::kGoods);
  form->chNew->setValue(vb::vbChecked);
  hands.choose(QStringLiteral("Тонеры"));
  hands.choose(QStringLiteral("Тонер"));
  ASSERT_TRUE(form->txtWork[0]->Visible());
  form->txtWork[0]->setText(QStringLiteral("2"));
  tab(frmCart::kWorks);
  EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
  EXPECT_EQ(rows("SELECT QTY FROM WHOutput"), QStringList{"2"});
  EXPECT_EQ(rows("SELECT QTYout FROM WHInput WHERE Id = 1"), QStringList{"2"});
  // What Enter would refuse is refused on the way out too, and nothing is written.
  tab(frmCart::kGoods);
  form->chNew->setValue(vb::vbChecked);
  hands.choose(QStringLiteral("Тонеры"));
  hands.choose(QStringLiteral("Тонер"));
  form->txtWork[0]->setText(QStringLiteral("-3"));
  tab(frmCart::kWorks);
  EXPECT_EQ(messages(), QStringList{"Количество должно быть положительным!"});
  EXPECT_EQ(rows("SELECT Count(*) FROM WHOutput"), QStringList{"1"});
}

TEST_F(CardTabsWindowTest, ARaisedLineTakesWhatItsBatchHoldsAndTheRestAsLinesOfTheirOwn) {
  const std::int32_t id = card(1, QStringLiteral("C1"), {2, 5});
  const std::vector<int> w = works(id);
  // Batch 1 holds 1 more after this line's 2 and another card's 2; batch 3 came later.
  taken(501, w[1], 2);
  run({"UPDATE WHInput SET QTYout = 4 WHERE Id = 1",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (3, 1, 1, 5, 0, 12, 60)"});
  open(id);
  tab(frmCart::kGoods);
  dialogs.answer(vb::vbYes);
  edit(1, kGoodsQty);
  type(QStringLiteral("5"));
  EXPECT_EQ(messages(), QStringList{"Подтверждаете смену количества товара Тонер c 2 на 5?"});
  EXPECT_EQ(hands.column(kGoodsQty), (QStringList{"3", "2"}));
  EXPECT_EQ(hands.column(kGoodsBatch), (QStringList{"1", "3"}));
  EXPECT_EQ(hands.column(kGoodsSum), (QStringList{"30", "24"}));
  EXPECT_EQ(rows("SELECT QTY, Id_Input FROM WHOutput ORDER BY Id"), (QStringList{"3|1", "2|3"}));
  // Entering the same quantity again asks nothing and moves nothing.
  dialogs.clear();
  edit(1, kGoodsQty);
  type(QStringLiteral("3"));
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(rows("SELECT Sum(QTYout) FROM WHInput WHERE Id_Tovar = 1"), QStringList{"7"});
}

TEST_F(CardTabsWindowTest, TheQualityTabPaintsTheDeviationAndStampsEveryWork) {
  run({"UPDATE CartModels SET Weight = 100 WHERE Id = 1"});
  const std::int32_t id = card(1, QStringLiteral("C1"), {2, 5});
  const std::vector<int> w = works(id);
  run({QStringLiteral("UPDATE CartCardsTable SET Weight = 95 WHERE Id = %1").arg(w[0]),
       QStringLiteral("UPDATE CartCardsTable SET Weight = 102 WHERE Id = %1").arg(w[1])});
  open(id);
  tab(frmCart::kQuality);
  EXPECT_TRUE(form->findChild<vb::Frame*>(QStringLiteral("frWeight"))->Visible());
  vb::FlexGrid* g = form->fgrWork;
  struct Look {
    int row;
    const char* text;
    bool bold;
    std::uint32_t colour;
  };
  for (const Look& l : {Look{1, "-5", true, 9411825u}, Look{2, "+2", false, 4227072u}}) {
    g->setRow(l.row);
    g->setCol(kQualityDelta);
    EXPECT_EQ(cell(l.row, kQualityDelta), QString::fromUtf8(l.text));
    EXPECT_EQ(g->CellFontBold(), l.bold) << l.text;
    EXPECT_EQ(g->CellForeColor(), l.colour) << l.text;
  }
  // Letters as a weight: the message, and the cell keeps its value.
  edit(1, kQualityWeightOut);
  type(QStringLiteral("много"));
  EXPECT_EQ(messages(), QStringList{"Вес должен быть цифровым!"});
  EXPECT_EQ(cell(1, kQualityWeightOut), QStringLiteral("95"));
  // A new output weight repaints the deviation.
  edit(1, kQualityWeightOut);
  type(QStringLiteral("103"));
  g->setRow(1);
  g->setCol(kQualityDelta);
  EXPECT_EQ(cell(1, kQualityDelta), QStringLiteral("+3"));
  EXPECT_FALSE(g->CellFontBold());
  // A row clicked shows its TovarsSpec in the weight frame.
  const auto* specName = form->findChild<vb::Label*>(QStringLiteral("lbSpecName"));
  EXPECT_TRUE(specName->Caption().isEmpty());
  form->fgrWork->setRow(2);
  form->fgrWork_Click();
  EXPECT_EQ(specName->Caption(), QStringLiteral("Заправка"));
  // The popup never opens here.
  EXPECT_TRUE(popup(1).isEmpty());
  // Leaving the tab stores the weight and stamps both works for the site.
  tab(frmCart::kProperties);
  EXPECT_EQ(rows("SELECT Weight, SynhUpd FROM CartCardsTable WHERE Id_main = ? ORDER BY Id", {id}),
            (QStringList{"103|42", "102|42"}));
}

TEST_F(CardTabsWindowTest, TheExchangeFundKeepsIssueAfterReceptionAndItsLastClientOwnsTheCard) {
  const std::int32_t id = card(1, QStringLiteral("C1"), {2, 5});
  open(id);
  tab(frmCart::kEternal);
  ASSERT_EQ(form->fgrWork->Rows(), 3);
  // An issue day before the reception is refused; the reception day itself is taken.
  edit(2, kFundLastDate);
  form->ocxCalendar_DateClick(vb::Date::fromParts(2026, 3, 4));
  EXPECT_EQ(messages(), QStringList{"Дата приема не может быть позже даты выдачи!"});
  EXPECT_TRUE(cell(2, kFundLastDate).isEmpty());
  edit(2, kFundLastDate);
  form->ocxCalendar_DateClick(vb::Date::fromParts(2026, 3, 5));
  EXPECT_EQ(cell(2, kFundLastDate), QStringLiteral("05.03.2026"));
  edit(2, kFundRemark);
  type(QStringLiteral("в офис"));
  // The latest work's client becomes the card's owner.
  vb::Forms::registerFactory(QStringLiteral("frmClient"), [] { return static_cast<vb::Form*>(new PickerForm(2)); });
  edit(2, kFundClient);
  EXPECT_EQ(cell(2, kFundClient), QStringLiteral("Бета"));
  tab(frmCart::kProperties);
  // The work left untouched is not written again.
  EXPECT_EQ(rows("SELECT Client, Remark, SynhUpd FROM CartCardsTable WHERE Id_main = ? ORDER BY Id", {id}),
            (QStringList{"1|Null|0", "2|в офис|0"}));
  EXPECT_EQ(rows("SELECT Client FROM CartCards WHERE ID = ?", {id}), QStringList{"2"});
}

// The quality and exchange-fund tabs open at this workstation; another workstation then
// changes a work the tab shows. The edit this tab then saves on leaving it is refused as
// a stale edit (3197): the other's change stays, nothing of this tab's is written, and
// the tab shows its works as they are now, nothing left to ask on closing; its next edit
// is written.
TEST_F(CardTabsWindowTest, ATabReadBeforeAnotherWorkstationChangedAWorkWritesNothing) {
  struct Case {
    const char* name;
    int tab, row, col;
    const char* other;      // the other workstation's change of the tab's first work
    const char* stored;     // the field it changed, as stored after the refusal
    const char* shown;      // the cell after the refusal
  };
  const Case cases[] = {
      {"quality", frmCart::kQuality, 1, kQualityWeightOut, "Weight = 99", "99", "99"},
      {"exchange fund", frmCart::kEternal, 1, kFundRemark, "Remark = 'чужое'", "чужое", "чужое"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t id = card(1, QStringLiteral("C%1").arg(c.tab), {2, 5});
    const std::int32_t work = works(id)[0];
    const QString field = QString::fromLatin1(c.other).section(u' ', 0, 0);
    const QString stored = QStringLiteral("SELECT %1 FROM CartCardsTable WHERE Id = %2").arg(field).arg(work);
    open(id);
    tab(c.tab);
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation(
        {QStringLiteral("UPDATE CartCardsTable SET %1 WHERE Id = %2").arg(QString::fromUtf8(c.other)).arg(work)}));
    dialogs.clear();
    edit(c.row, c.col);
    type(QStringLiteral("103"));
    tab(frmCart::kProperties);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("3197 "))) << messages()[0].toStdString();
    EXPECT_EQ(rows(stored), QStringList{QString::fromUtf8(c.stored)});
    EXPECT_EQ(form->tbDoc->Tab(), c.tab);
    EXPECT_EQ(cell(c.row, c.col), QString::fromUtf8(c.shown));
    EXPECT_FALSE(form->HasUnsavedChanges());
    dialogs.clear();
    edit(c.row, c.col);
    type(QStringLiteral("104"));
    tab(frmCart::kProperties);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(rows(stored), QStringList{"104"});
    vb::Forms::destroyAll();
  }
}

// A list of the card that ends on the row it opened on, by Enter or by Tab without a
// choice, changes nothing: the row keeps its cells, nothing is written or journalled, no
// next list opens, and the card has nothing to ask about on closing.
TEST_F(CardTabsWindowTest, AListEndingOnTheRowItOpenedOnChangesNothing) {
  run({"INSERT INTO CartCardsAdvice (Id, Name) VALUES (51, 'Проверить')",
       "INSERT INTO CartCardsDefects (ID, Reason) VALUES (51, 'Трещина')",
       "INSERT INTO CartQuality (Id, Name) VALUES (51, 'Хорошо')"});
  struct Case {
    const char* what;
    int tab;
    bool specified;  // the work with a спецификация, else the one without
    int col;
  };
  const Case cases[] = {
      {"a work's worker, its спецификация not chosen yet", frmCart::kWorks, false, frmCart::kWWorkerName},
      {"a work's worker", frmCart::kWorks, true, frmCart::kWWorkerName},
      {"a work's recommendation", frmCart::kWorks, true, frmCart::kWAdvice},
      {"a work's спецификация", frmCart::kWorks, true, frmCart::kWSpecText},
      {"a work's defect", frmCart::kWorks, true, frmCart::kWDefectName},
      {"a work's tester", frmCart::kQuality, true, kQualityTester},
      {"a work's mark", frmCart::kQuality, true, kQualityMark},
      {"the card's model", frmCart::kProperties, true, 3},
  };
  const char* stored = "SELECT Worker, Advice, Spec, DefectReason, TestWorker, TestDate, TestMark FROM CartCardsTable "
                       "ORDER BY Id";
  int barcode = 0;
  for (const int key : {Qt::Key_Return, Qt::Key_Tab}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (key == Qt::Key_Tab ? " Tab" : " Enter"));
      const std::int32_t id = card(1, QStringLiteral("L%1").arg(++barcode), {2, 5});
      run({QStringLiteral("UPDATE CartCardsTable SET Advice = 'Проверить', DefectReason = 51, TestWorker = 8, "
                          "TestDate = #03/06/2026#, TestMark = 51 WHERE Id_main = %1")
               .arg(id)});
      // A card whose works used a спецификация keeps its model: none here for the model.
      if (c.tab == frmCart::kProperties) run({QStringLiteral("UPDATE CartCardsTable SET Spec = 0 WHERE Id_main = %1").arg(id)});
      const std::vector<int> w = works(id);
      const QStringList before = rows(stored);
      open(id);
      tab(c.tab);
      const int journalled = rows("SELECT Id FROM Jrn").size();
      const int row = c.tab == frmCart::kProperties
                          ? frmCart::kRowModel
                          : FlexFindRow(form->fgrWork, 0, QString::number(w[c.specified ? 1 : 0]));
      ASSERT_GE(row, 1);
      QStringList shown;
      for (int col = 0; col < form->fgrWork->Cols(); ++col) shown << cell(row, col);
      edit(row, c.col);
      ASSERT_TRUE(form->cbmWork->control()->Visible());
      press(*form->cbmWork, key);
      EXPECT_FALSE(form->cbmWork->control()->Visible()) << "a next list opened";
      EXPECT_FALSE(form->txtWork[0]->Visible());
      QStringList kept;
      for (int col = 0; col < form->fgrWork->Cols(); ++col) kept << cell(row, col);
      EXPECT_EQ(kept, shown);
      EXPECT_FALSE(form->HasUnsavedChanges());
      EXPECT_EQ(rows(stored), before);
      EXPECT_EQ(rows("SELECT TextG FROM Jrn").mid(journalled), QStringList{});
      vb::Forms::destroyAll();
    }
  }
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
}

// The works and goods tabs open at this workstation; another workstation then changes a
// row the tab shows. This tab's edit of that row is refused as a stale edit (3197) where
// it is written (a recommendation and a quantity at once, a date when the tab is left):
// the other's change stays, nothing of the edit is written, the stock neither, and the
// tab shows the row as stored; the edit made again is written.
TEST_F(CardTabsWindowTest, TheWorksAndGoodsTabsReadBeforeAnotherWorkstationChangedARowWriteNothing) {
  run({"INSERT INTO CartCardsAdvice (Name) VALUES ('Проверить')"});
  struct Case {
    const char* name;
    int tab;
    const char* other;  // the other workstation's change of the tab's first row; %1 its work
    std::function<void()> edit;
    const char* probe;  // what the other changed and what the edit writes
    QStringList refused, written;
    int col;            // the cell that shows the other's change
    const char* shown;
  };
  const Case cases[] = {
      {"a work's recommendation", frmCart::kWorks, "UPDATE CartCardsTable SET Remark = 'чужое' WHERE Id = %1",
       [this] {
         edit(1, frmCart::kWAdvice);
         hands.choose(QStringLiteral("Проверить"));
       },
       "SELECT Remark, Advice FROM CartCardsTable WHERE Id = %1", {"чужое|Null"}, {"чужое|Проверить"}, frmCart::kWRemark,
       "чужое"},
      {"a goods line's quantity", frmCart::kGoods,
       "UPDATE WHOutput SET QTY = 1 WHERE Id_main = %1; UPDATE WHInput SET QTYout = QTYout - 1 WHERE Id = 1",
       [this] {
         dialogs.answer(vb::vbYes);
         edit(1, kGoodsQty);
         type(QStringLiteral("3"));
       },
       "SELECT WHOutput.QTY, WHInput.QTYout FROM WHOutput, WHInput WHERE WHOutput.Id_main = %1 AND WHInput.Id = 1",
       {"1|1"}, {"3|3"}, kGoodsQty,
       "1"},
      {"a goods line's date", frmCart::kGoods, "UPDATE WHOutput SET PriceOut = 70 WHERE Id_main = %1",
       [this] {
         edit(1, kGoodsDate);
         form->ocxCalendar_DateClick(vb::Date::fromParts(2026, 3, 7));
         tab(frmCart::kProperties);
       },
       "SELECT PriceOut, Init FROM WHOutput WHERE Id_main = %1", {"70|05.03.2026"}, {"70|07.03.2026"}, kGoodsPriceOut, "70"},
  };
  int barcode = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t id = card(1, QStringLiteral("W%1").arg(++barcode), {2});
    const int work = works(id)[0];
    run({"DELETE FROM WHOutput", "UPDATE WHInput SET QTYout = 0"});
    taken(501, work, 2);
    const QString probe = QString::fromUtf8(c.probe).arg(work);
    open(id);
    tab(c.tab);
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation(QString::fromUtf8(c.other).arg(work).split(QStringLiteral("; "))));
    dialogs.clear();
    c.edit();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("3197 "))) << messages().last().toStdString();
    EXPECT_EQ(rows(probe), c.refused);
    tab(c.tab);
    EXPECT_EQ(cell(1, c.col), QString::fromUtf8(c.shown));
    dialogs.clear();
    c.edit();
    tab(frmCart::kProperties);
    EXPECT_FALSE(messages().join(u'\n').contains(QStringLiteral("3197"))) << messages().join(u'\n').toStdString();
    EXPECT_EQ(rows(probe), c.written);
    vb::Forms::destroyAll();
  }
}

TEST_F(CardTabsWindowTest, ThePopupOffersTheRowsCommands) {
  const std::int32_t id = card(1, QStringLiteral("C1"), {2, 5});
  const std::vector<int> w = works(id);
  taken(501, w[1], 2);
  run({QStringLiteral("INSERT INTO WorkOutput (Id, Id_main, Id_Tovar, Type, QTY, Price, PriceOut, Sum) VALUES (601, %1, 5, "
                      "2, 1, 30, 30, 30)")
           .arg(w[1]),
       QStringLiteral("UPDATE CartCardsTable SET DefectReason = 1 WHERE Id = %1").arg(w[0]),
       QStringLiteral("UPDATE CartCardsTable SET LastDate = #03/06/2026 15:00# WHERE Id = %1").arg(w[1]),
       "INSERT INTO CartCardsDefects (ID, Reason) VALUES (1, 'Трещина')"});
  open(id);
  EXPECT_EQ(popup(1), QStringList{"Редактировать"});
  tab(frmCart::kWorks);
  // The work with a defect reason keeps its row; the other offers its TovarsSpec.
  EXPECT_EQ(popup(1), (QStringList{"Добавить", "Редактировать", "Просмотр спецификации", "Удалить причину брака"}));
  EXPECT_EQ(popup(2), (QStringList{"Добавить", "Редактировать", "Просмотр спецификации", "Удалить строку",
                                   "Удалить спецификацию", "Удалить дату выдачи"}));
  // The issue date goes only after "Да", journaled with the date it had by the saving
  // that takes it away (the tab left), not before.
  const QString issued = cell(2, frmCart::kWLastDate);
  ASSERT_FALSE(issued.isEmpty());
  dialogs.answer(vb::vbNo).answer(vb::vbYes);
  form->mnuDateDelete->trigger();
  EXPECT_EQ(cell(2, frmCart::kWLastDate), issued);
  form->mnuDateDelete->trigger();
  EXPECT_TRUE(cell(2, frmCart::kWLastDate).isEmpty());
  EXPECT_FALSE(journal(id).contains(QStringLiteral("Удаление даты выдачи ") + issued));
  dialogs.clear();
  tab(frmCart::kGoods);
  EXPECT_TRUE(journal(id).contains(QStringLiteral("Удаление даты выдачи ") + issued));
  const int goodsRow = FlexFindRow(form->fgrWork, kGoodsId, QStringLiteral("501"));
  const int workRow = FlexFindRow(form->fgrWork, kGoodsId, QStringLiteral("601"));
  EXPECT_EQ(popup(goodsRow),
            (QStringList{"Аналоги", "История партии", "Добавить", "Редактировать", "Удалить строку", "На складе: 3"}));
  EXPECT_EQ(popup(workRow), (QStringList{"Добавить", "Редактировать", "Удалить строку"}));

  // The options ask first; two of them journal each switch.
  for (int i = 0; i < 2; ++i) {
    dialogs.answer(vb::vbYes).answer(vb::vbYes);
    form->mnuTooWorksNo->trigger();
    form->mnuAutoDates->trigger();
  }
  EXPECT_EQ(messages(), (QStringList{"Включить режим запрета выполнения двух работ в один день?",
                                     "Включить режим автоустановки дат при выполнении работы?",
                                     "Выключить режим запрета выполнения двух работ в один день?",
                                     "Выключить режим автоустановки дат при выполнении работы?"}));
  EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE TextG LIKE '*режим*' ORDER BY Id"),
            (QStringList{"Включение режима запрета выполнения двух работ в один день",
                         "Выключение режима запрета выполнения двух работ в один день"}));
  EXPECT_FALSE(form->mnuTooWorksNo->Checked());
}

TEST_F(CardTabsWindowTest, DeletingFromTheCard) {
  // A card with its reception work only: it goes, and the window with it.
  std::int32_t id = card(1, QStringLiteral("C1"), {2});
  open(id);
  dialogs.answer(vb::vbYes);
  form->cmbDoc_Click(GridEditorForm::kDelete);
  EXPECT_FALSE(loaded());
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCards WHERE ID = ?", {id}), QStringList{"0"});

  // One specified work: the count message, nothing asked.
  dialogs.clear();
  id = card(1, QStringLiteral("C2"), {2, 5});
  const std::vector<int> w = works(id);
  open(id);
  form->cmbDoc_Click(GridEditorForm::kDelete);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Всего записей о работах - 1"));
  EXPECT_TRUE(loaded());

  // On the works tab: a defect reason refuses, a closed month refuses, a work goes with
  // its DocsDelete row of type 12.
  run({QStringLiteral("UPDATE CartCardsTable SET DefectReason = 1 WHERE Id = %1").arg(w[1]),
       "INSERT INTO CartCardsDefects (ID, Reason) VALUES (1, 'Трещина')"});
  tab(frmCart::kWorks);
  dialogs.clear();
  form->fgrWork->setRow(2);
  form->cmbDoc_Click(GridEditorForm::kDelete);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Снимите отметку!"));
  run({"INSERT INTO Periods ([Month], [Year], Closed) VALUES (3, 2026, True)"});
  dialogs.clear();
  form->fgrWork->setRow(1);
  form->cmbDoc_Click(GridEditorForm::kDelete);
  EXPECT_EQ(messages(), QStringList{"На 02.03.2026 период редактирования документов закрыт!"});
  run({"DELETE FROM Periods"});
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  form->cmbDoc_Click(GridEditorForm::kDelete);
  EXPECT_EQ(messages(), QStringList{"Вы подтверждаете удаление строчки № 1"});
  EXPECT_EQ(works(id), std::vector<int>{w[1]});
  EXPECT_EQ(rows("SELECT DocId, SynhDel FROM DocsDelete WHERE DocType = 12"), QStringList{QString::number(w[0]) + "|42"});
  EXPECT_EQ(form->fgrWork->Rows(), 2);
  // The single work left only loses its TovarsSpec.
  tab(frmCart::kProperties);
  run({QStringLiteral("UPDATE CartCardsTable SET DefectReason = 0 WHERE Id = %1").arg(w[1])});
  tab(frmCart::kWorks);
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  form->fgrWork->setRow(1);
  form->cmbDoc_Click(GridEditorForm::kDelete);
  tab(frmCart::kProperties);
  EXPECT_EQ(rows("SELECT Spec FROM CartCardsTable WHERE Id = ?", {w[1]}), QStringList{"0"});
  EXPECT_EQ(works(id), std::vector<int>{w[1]});

  // A goods line goes back to its batch after the question.
  taken(501, w[1], 2);
  tab(frmCart::kGoods);
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  form->fgrWork->setRow(1);
  form->mnuDelete->trigger();
  EXPECT_EQ(messages(), QStringList{"Вы подтверждаете удаление комплектовки Тонер?"});
  EXPECT_EQ(rows("SELECT QTYout FROM WHInput WHERE Id = 1"), QStringList{"0"});
  EXPECT_EQ(form->fgrWork->Rows(), 1);

  // A card whose unspecified work holds goods from stock is refused and stays open.
  form->Unload();
  dialogs.clear();
  id = card(1, QStringLiteral("C3"), {2});
  taken(502, works(id)[0], 1);
  open(id);
  dialogs.answer(vb::vbYes);
  form->cmbDoc_Click(GridEditorForm::kDelete);
  EXPECT_TRUE(loaded());
  EXPECT_EQ(messages().last(), QStringLiteral("В картридж были списаны материалы!"));
}

// A recorded work on the goods tab is a WorkOutput row: whether it may still be deleted
// is its own work's date, never that of the stock row which carries the same number on
// another card.
TEST_F(CardTabsWindowTest, ARecordedWorkLineGoesByTheDateOfItsOwnWork) {
  struct Case {
    const char* name;
    const char* ownDay;    // the work the recorded line belongs to
    const char* otherDay;  // another card's work holding stock row 600
    bool deleted;
  };
  const Case cases[] = {
      {"its own work open, the other card's in the closed month", "#03/10/2026 09:00#", "#02/10/2026 09:00#", true},
      {"its own work in the closed month, the other card's open", "#02/10/2026 09:00#", "#03/10/2026 09:00#", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run({"DELETE FROM WorkOutput", "DELETE FROM WHOutput", "DELETE FROM Periods",
         "INSERT INTO Periods ([Month], [Year], Closed) VALUES (2, 2026, True)"});
    const std::int32_t own = card(1, QStringLiteral("S%1").arg(&c - cases), {});
    run({QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, Worker, Spec, Client) VALUES (%1, %2, 7, 1, 1)")
             .arg(own)
             .arg(QLatin1String(c.ownDay))});
    const std::int32_t other = card(1, QStringLiteral("O%1").arg(&c - cases), {});
    run({QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, Worker, Spec, Client) VALUES (%1, %2, 7, 1, 1)")
             .arg(other)
             .arg(QLatin1String(c.otherDay))});
    taken(600, works(other)[0], 1);
    run({QStringLiteral("INSERT INTO WorkOutput (Id, Id_main, Id_Tovar, Type, QTY, Price, PriceOut, Sum, Init) "
                        "VALUES (600, %1, 5, 2, 1, 30, 30, 30, %2)")
             .arg(works(own)[0])
             .arg(QLatin1String(c.ownDay))});
    open(own);
    tab(frmCart::kGoods);
    ASSERT_EQ(form->fgrWork->Rows(), 2);
    dialogs.clear();
    dialogs.answer(vb::vbYes);
    form->fgrWork->setRow(1);
    form->mnuDelete->trigger();
    if (c.deleted) {
      EXPECT_EQ(messages(), QStringList{"Вы подтверждаете удаление работы Чистка?"});
      EXPECT_EQ(rows("SELECT Count(*) FROM WorkOutput"), QStringList{"0"});
      EXPECT_EQ(form->fgrWork->Rows(), 1);
    } else {
      EXPECT_EQ(messages(), QStringList{"На 10.02.2026 период редактирования документов закрыт!"});
      EXPECT_EQ(rows("SELECT Count(*) FROM WorkOutput"), QStringList{"1"});
    }
    EXPECT_EQ(rows("SELECT Count(*) FROM WHOutput WHERE Id = 600"), QStringList{"1"});
    form->Unload();
  }
}

// The goods tab with more lines than its height shows, at the card's own size and
// resized: every figure whole beside the vertical scroll bar, every column in reach.
TEST_F(CardTabsWindowTest, TheGoodsTabShowsEveryFigureWholeBesideItsScrollBar) {
  SetPar(14, QString());
  const std::int32_t id = card(1, QStringLiteral("F1"), {2});
  const std::int32_t work = works(id)[0];
  for (int i = 0; i < 20; ++i)
    run({QStringLiteral("INSERT INTO WorkOutput (Id_main, Id_Tovar, Type, QTY, Price, PriceOut, Sum) VALUES (%1, 5, 2, %2, "
                        "%3, %3, %4)")
             .arg(work)
             .arg(i == 7 ? QStringLiteral("9999.99") : QStringLiteral("1500.8"))
             .arg(i == 7 ? QStringLiteral("999999999.99") : QStringLiteral("1"))
             .arg(i == 7 ? QStringLiteral("9999999989.99") : QStringLiteral("1500.8"))});
  open(id);
  tab(frmCart::kGoods);
  ASSERT_EQ(form->fgrWork->Rows(), 21);
  // The figures a column cannot show whole, "heading: text" each.
  const auto cut = [this] {
    QCoreApplication::processEvents();
    return testsupport::figuresCut(form->fgrWork);
  };
  EXPECT_EQ(cut(), QStringList()) << "at the card's own size";
  EXPECT_EQ(testsupport::columnsBeyondViewport(form->fgrWork), QStringList());
  for (const int width : {15000, 11500}) {
    SCOPED_TRACE(width);
    form->Move(form->Left(), form->Top(), width, form->Height());
    form->FormResize();
    EXPECT_EQ(cut(), QStringList());
    EXPECT_EQ(testsupport::columnsBeyondViewport(form->fgrWork), QStringList());
  }
}

// A line's quantity raised so far that its sum outgrows the column: the column widens,
// the sum is read in the grid's own size.
TEST_F(CardTabsWindowTest, ALinesSumOutgrowingItsColumnWidensIt) {
  SetPar(14, QString());
  const std::int32_t id = card(1, QStringLiteral("F1"), {2});
  run({QStringLiteral("INSERT INTO WorkOutput (Id_main, Id_Tovar, Type, QTY, Price, PriceOut, Sum) VALUES (%1, 5, 2, 1, "
                      "999999.99, 999999.99, 999999.99)")
           .arg(works(id)[0])});
  open(id);
  tab(frmCart::kGoods);
  ASSERT_EQ(form->fgrWork->Rows(), 2);
  ASSERT_EQ(testsupport::figuresCut(form->fgrWork), QStringList());
  dialogs.answer(vb::vbYes);
  edit(1, kGoodsQty);
  type(QStringLiteral("9999"));
  ASSERT_EQ(hands.column(kGoodsQty), QStringList{"9999"});
  EXPECT_EQ(testsupport::figuresCut(form->fgrWork), QStringList());
  EXPECT_EQ(testsupport::columnsBeyondViewport(form->fgrWork), QStringList());
}

TEST_F(CardTabsWindowTest, ThePrintButtonsAskForThePrintContainer) {
  const std::int32_t id = card(1, QStringLiteral("C1"), {2});
  open(id);
  dialogs.clear();
  form->cmbDoc_Click(frmCart::kPassport);
  EXPECT_EQ(ReportMode, 2);
  EXPECT_EQ(ReportCode, 1);
  EXPECT_EQ(messages(), QStringList{kNotBuilt});
  EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE TextG LIKE 'Печать*'"), QStringList{"Печать пасспорта"});

  // The A4 talon asks its layout first; closing the menu keeps one sheet.
  dialogs.clear();
  SetParTotal(38, QStringLiteral("2"));
  QStringList offered;
  vb::Menu::setPopupRunner([&](vb::Menu& m) {
    for (vb::Menu* item : m.items()) offered << item->Caption();
  });
  TalonA4Layout = 2;
  form->opTalon_Click(1);
  CurrentClient = 1;
  form->cmbDoc_Click(frmCart::kTalon);
  EXPECT_EQ(offered, (QStringList{"Печать на одном листе", "Печать с разбивкой на страницы"}));
  EXPECT_EQ(ReportCode, 36);
  EXPECT_EQ(TalonA4Layout, 1);
  EXPECT_EQ(ReportParam, 1);
  EXPECT_EQ(ReportParam2, id);
  EXPECT_EQ(TalonClient, 1);
  EXPECT_EQ(ReportTitle, QStringLiteral("Альфа"));
  EXPECT_EQ(messages(), QStringList{kNotBuilt});

  // A talon kind the card does not know, and a printer that is not installed: nothing.
  struct Talon {
    const char* kind;
    const char* straight;
    const char* message;
  };
  setInstalledPrintersForTests(QStringList{QStringLiteral("Office")}, QStringLiteral("Office"));
  SetPar(93, QStringLiteral("Label"));
  for (const Talon& t : {Talon{"7", "0", "Выберите тип талона в установках!"},
                         Talon{"1", "1", "Принтер Label не найден в списке доступных принтеров!"},
                         Talon{"3", "2", nullptr}}) {
    dialogs.clear();
    SetParTotal(38, QString::fromLatin1(t.kind));
    SetPar(92, QString::fromLatin1(t.straight));
    form->cmbDoc_Click(frmCart::kTalon);
    EXPECT_EQ(messages(), t.message ? QStringList{QString::fromUtf8(t.message)} : QStringList{}) << t.kind;
  }
  EXPECT_EQ(ReportCode, 47);
}

// The works chart lays its bars and ticks out again, in front, whenever the window is
// resized or the chart drawn: the goods search sharing its band stays over all of it.
TEST_F(CardTabsWindowTest, TheGoodsSearchStaysOverTheWorksChart) {
  setWorksChartMaker([](const WorksChartHost& host) { return std::make_unique<clsDGR>(host); });
  const std::int32_t id = card(1, QStringLiteral("C1"), {2, 5, 9});
  run({QStringLiteral("UPDATE CartCardsTable SET LastDate = #03/06/2026 15:00# WHERE Id = %1").arg(works(id)[1])});
  open(id);
  ASSERT_GT(form->shDgr.Count(), 1) << "the issued work's bar";
  tab(frmCart::kGoods);
  QWidget* box = form->findChild<SeekTovar*>(QStringLiteral("stWork"));
  ASSERT_FALSE(box->isHidden());
  for (const int width : {13000, 11000}) {
    form->Move(0, 0, width, 9000);
    form->FormResize();
    form->DrawGraficGradusCart();
    const QObjectList& stack = box->parentWidget()->children();
    QStringList over;
    for (qsizetype i = stack.indexOf(box) + 1; i < stack.size(); ++i) {
      auto* w = qobject_cast<QWidget*>(stack[i]);
      if (w && !w->isHidden() && w->geometry().intersects(box->geometry())) over << w->objectName();
    }
    EXPECT_EQ(over, QStringList()) << width;
  }
}

// The goods found by the search on the goods tab: as many rows as the control's room
// below its boxes holds, at every size of the card, and the list inside that room.
TEST_F(CardTabsWindowTest, TheGoodsSearchListShowsAsManyRowsAsItsRoomHolds) {
  for (int k = 1; k <= 30; ++k)
    run({QStringLiteral("INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv) VALUES (%1, "
                        "'Деталь №%2', 1, 1, 0, 0, 0)")
             .arg(100 + k)
             .arg(k)});
  const std::int32_t id = card(1, QStringLiteral("C1"), {2, 5});
  open(id);
  tab(frmCart::kGoods);
  auto* search = form->findChild<SeekTovar*>(QStringLiteral("stWork"));
  ASSERT_NE(search, nullptr);
  for (const int height : {7600, 9000, 12000}) {
    SCOPED_TRACE(height);
    form->Move(0, 0, 11500, height);
    form->FormResize();
    search->txtSeek->setText(QStringLiteral("Деталь"));
    int key = vb::vbKeySpace;
    search->txtSeek_KeyDown(key, 0);
    ASSERT_TRUE(search->fgrSeek->Visible());
    const int room = search->Height();
    const int bottom = search->fgrSeek->Top() + search->fgrSeek->Height();
    const int row = search->RowHeight();
    EXPECT_LE(bottom, room) << "the list inside its room";
    EXPECT_GT(bottom + row, room) << search->RowsVisible() << " rows shown, room for one more";
  }
}

// What a worker sees on the goods and quality tabs, looked at once under a real display.
TEST_F(CardTabsWindowTest, PicturesOfTheTabs) {
  if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  run({"UPDATE CartModels SET Weight = 100 WHERE Id = 1"});
  const std::int32_t id = card(1, QStringLiteral("C1"), {2, 5, 9});
  const std::vector<int> w = works(id);
  run({QStringLiteral("UPDATE CartCardsTable SET Weight = 95, WeightInp = 60, WorkDate = #03/05/2026# WHERE Id = %1").arg(w[1]),
       QStringLiteral("UPDATE CartCardsTable SET Weight = 102, WeightInp = 61, WorkDate = #03/09/2026# WHERE Id = %1").arg(w[2]),
       QStringLiteral("INSERT INTO WorkOutput (Id, Id_main, Id_Tovar, Type, QTY, Price, PriceOut, Sum) VALUES (601, %1, 5, 2, "
                      "1, 30, 30, 30)")
           .arg(w[2]),
       QStringLiteral("INSERT INTO tWWW (Id_main, TypeDoc, [Date], IP) VALUES (%1, 9, #03/10/2026 12:00#, '10.0.0.7')").arg(id)});
  taken(501, w[1], 2);
  taken(502, w[2], 1);
  // The chart the program draws with, in the band the goods search shares.
  setWorksChartMaker([](const WorksChartHost& host) { return std::make_unique<clsDGR>(host); });
  open(id);
  form->Move(0, 0, 13000, 9000);
  form->FormResize();
  const char* names[] = {"", "", "card_goods.png", "card_quality.png", "card_web.png", "card_fund.png"};
  for (int t = frmCart::kGoods; t <= frmCart::kEternal; ++t) {
    tab(t);
    EXPECT_TRUE(testsupport::shoot(*form, QString::fromLatin1(names[t])));
  }
}

}  // namespace
