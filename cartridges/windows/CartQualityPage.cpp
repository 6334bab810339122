// The quality tab of the cartridge card ("Контроль качества"): the weights and tests of
// the card's works, each output weight's deviation from the etalon painted, and the
// weight frame with the averages of a work's спецификация over a period. Saved through
// the core (cartridges/CardTabs.h) in one posting.
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "Clock.h"
#include "CommandButton.h"
#include "DTPicker.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Frame.h"
#include "Label.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridges/CardTabs.h"
#include "cartridges/clsCart.h"
#include "cartridges/clsRegBarCode.h"
#include "cartridges/windows/CartPage.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/HeldMessages.h"
#include "foundation/Settings.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/RowsAsRead.h"

using namespace cartridges::cardtabs;

namespace {

// Lists a card's works in a grid where weights, dates, tester and mark are edited in place. load()
// fills the grid through asRead_, so that save() can send each row together with the values it was
// read with. An edit starts in dblClick(), which opens a calendar, text box or list of the card;
// the answer comes back through dateClicked(), textEntered() or listChosen(), which write the
// cell, add a journal line and mark the tab. The frame's period and averages are worked out beside
// this and take no part in saving.
class CartQualityPage : public CartPage {
 public:
  // The weight frame in the band under the tabs, shown with the tab.
  explicit CartQualityPage(frmCart& card) : CartPage(card) {
    // The parent is the card's client area, not the grid, so the frame does not come and go with
    // the grid by itself: showBand() has to do it.
    frWeight_ = new vb::Frame(card.client(), QStringLiteral("frWeight"), QStringLiteral("Среднее значение веса по спецификации"));
    frWeight_->setVisible(false);
    QWidget* f = frWeight_;
    // The names are plain ASCII and go through fromLatin1; the captions are Cyrillic and would be
    // garbled by it, hence fromUtf8.
    auto label = [f](const char* name, const char* caption, int left, int top, int width) {
      auto* l = new vb::Label(f, QString::fromLatin1(name), QString::fromUtf8(caption));
      l->Move(left, top, width, 255);
      return l;
    };
    label("lbBeginW", "Начало периода", 120, 270, 1800);
    label("lbEndW", "Окончание периода", 120, 660, 1800);
    dtBeginW_ = new vb::DTPicker(f, QStringLiteral("dtBeginW"));
    dtBeginW_->Move(2000, 240, 1400, 315);
    dtEndW_ = new vb::DTPicker(f, QStringLiteral("dtEndW"));
    dtEndW_->Move(2000, 630, 1400, 315);
    label("lbWeightInp", "Средний входной вес", 3650, 270, 2000);
    label("lbWeightOut", "Средний выходной вес", 3650, 660, 2000);
    txWeightInp_ = new vb::TextBox(f, QStringLiteral("txWeightInp"));
    txWeightInp_->Move(5700, 240, 900, 315);
    // Locked against typing, as this box and the next one show results that averages() writes.
    txWeightInp_->setLocked(true);
    txWeightOut_ = new vb::TextBox(f, QStringLiteral("txWeightOut"));
    txWeightOut_->Move(5700, 630, 900, 315);
    txWeightOut_->setLocked(true);
    lbSpecName_ = label("lbSpecName", "", 6850, 270, 2300);
    label("lbSpecQTYCaption", "Всего", 6850, 660, 600);
    lbSpecQTY_ = label("lbSpecQTY", "", 7500, 660, 900);
    cmbWeight_ = new vb::CommandButton(f, QStringLiteral("cmbWeight"), QString());
    cmbWeight_->setToolTipText(QStringLiteral("Подсчитать значения"));
    cmbWeight_->Move(9300, 240, 375, 375);
    cmbWeight_->setPicture(card.style()->standardIcon(QStyle::SP_BrowserReload).pixmap(16, 16));
    // The handler keeps a bare pointer to the page, so the page has to live as long as the button
    // can be clicked.
    cmbWeight_->Click = [this] { showAverages(); };
  }

  void load() override {
    // The reload replaces the edits that the held journal lines tell of, so the lines are let go
    // first, as after a posted save.
    journalWritten();
    try {
      GridCols = qualityColumns(grid()->Width());
      dao::Recordset rs = MainDb.OpenRecordset(qualitySql(), dao::dbOpenSnapshot, 0, {CurrentCartCard});
      // asRead_.reading() goes into the fill so that asRead_ knows the rows that save() later asks
      // it for by work id.
      RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), kQualityColor, kQualityNumber, -1, -1, -1, -1,
                        -1, -1, asRead_.reading());
      grid()->setFixedCols(0);
      const vb::Date today = vb::Today();
      // Row 0 is the heading, so fewer than two rows means no works, and the period becomes today
      // alone.
      if (grid()->Rows() < 2) {
        dtBeginW_->setValue(today);
        dtEndW_->setValue(today);
      } else {
        // The period runs from the first row's work date to the last row's, which relies on the
        // query's row order. Works of the 3rd, 10th and 25th give the 3rd to the 25th. A date that
        // cannot be read is replaced by today.
        dtBeginW_->setValue(dateIn(grid()->TextMatrix(1, kQualityWorkDate)).value_or(today));
        dtEndW_->setValue(dateIn(grid()->TextMatrix(grid()->Rows() - 1, kQualityWorkDate)).value_or(today));
        for (int r = 1; r < grid()->Rows(); ++r) paintDelta(r);
        const int last = grid()->Rows() - 1;
        grid()->setTopRow(last);
        SelectRow(grid(), last, static_cast<std::int16_t>(grid()->Cols() - 1), false, false);
      }
      grid()->setScrollBars(2);
      // The period must be set by now, since averages() reads it from the pickers. Row 1's work is
      // asked for, or id 0 when the grid has no works.
      averages(grid()->Rows() > 1 ? longOf(grid()->TextMatrix(1, kQualityId)) : 0);
    } catch (const vb::Error& e) {
      vb::showError(e, handlerTitle(QStringLiteral("LoadToFormQuality")));
    }
  }

  void save() override {
    std::vector<QualityRow> rows;
    for (int r = 1; r < grid()->Rows(); ++r) {
      const std::int32_t id = longOf(grid()->TextMatrix(r, kQualityId));
      // A row without a work id has no stored work to write to, so it is left out of the posting.
      if (id == 0) continue;
      // The braces fill QualityRow by position, so the order here must follow its fields. Tester
      // and mark go as codes, not as the names shown.
      rows.push_back({id, grid()->TextMatrix(r, kQualityWorkDate), grid()->TextMatrix(r, kQualityWeightIn),
                      grid()->TextMatrix(r, kQualityWeightOut), grid()->TextMatrix(r, kQualityTestDate),
                      grid()->TextMatrix(r, kQualityTesterId), grid()->TextMatrix(r, kQualityMarkId), asRead_.of(id)});
    }
    const Outcome saved = saveQuality(CurrentCartCard, rows, heldJournal());
    // The messages come before the outcome is tested, so the worker sees them for a refused save
    // too.
    ShowMessages(saved.messages);
    if (!saved.done) refuseSaving();
    journalWritten();
    // The remembered values are renewed after the save; otherwise a second save would compare with
    // values from before this one.
    for (const QualityRow& r : rows) asRead_.reread(r.workId);
  }
  QString saveName() const override { return handlerTitle(QStringLiteral("LoadFromFormQuality")); }

  void columnWidths() override { setColumns(qualityColumns(grid()->Width())); }

  // A row clicked shows its спецификация's averages.
  void clicked() override { showAverages(); }

  void layoutBand(int left, int top, int width, int height) override {
    // The lowest controls end at 630 + 315 = 945, so 1100 is enough for them. A band 1500 high
    // gives a frame of 1100, one 800 high a frame of 800.
    frWeight_->Move(left, top, width, std::min(height, 1100));
  }
  void showBand(bool shown) override {
    frWeight_->setVisible(shown);
    if (shown) frWeight_->ZOrder(0);
  }
  void raiseBand() override {
    // isHidden() tells whether the frame itself was hidden. isVisible() would also be false while
    // the card around it is not on the screen yet.
    if (!frWeight_->isHidden()) frWeight_->ZOrder(0);
  }

  // The result is true whatever the column, even for one that has no editor here.
  bool dblClick(int row, int col) override {
    // A list marks the tab when a row is chosen from it, not as it opens.
    if (col != kQualityTester && col != kQualityMark) setDirty();
    switch (col) {
      case kQualityWorkDate:
      case kQualityTestDate:
        card().ViewCalendar(dateIn(grid()->TextMatrix(row, col)).value_or(vb::Today()), 0, 0);
        break;
      case kQualityWeightIn:
      case kQualityWeightOut:
        card().ViewText(col, 0, true, 2);
        break;
      case kQualityTester:
        // Barcode mode skips this check. Otherwise a refusal ends in the message, with the list
        // not opened and the tab not marked.
        if (!barcodeMode() && !mayChooseTester(UserStatus, adding(), ReadParTotal(35, vb::Variant(0)))) {
          vb::MsgBox(QStringLiteral("Действие запрещено!"), vb::vbExclamation, vb::appTitle());
          break;
        }
        card().ViewCombo(kQualityTester, QStringLiteral("Workers"), 0, FlexRowCode(grid(), row, kQualityTesterId));
        break;
      case kQualityMark:
        card().ViewCombo(kQualityMark, QStringLiteral("Mark"), 0, FlexRowCode(grid(), row, kQualityMarkId));
        break;
      default: break;
    }
    return true;
  }

  // Each choice writes two cells, the code that save() sends and the name the worker sees. Writing
  // one without the other would store something different from what is shown.
  void listChosen(int row, int col, std::int32_t code, const QString& text) override {
    const QString rowNumber = grid()->TextMatrix(row, kQualityNumber);
    if (col == kQualityTester) {
      grid()->setTextMatrix(row, kQualityTesterId, QString::number(code));
      grid()->setTextMatrix(row, kQualityTester, text);
      // Choosing a tester also sets the test date to today, over any date already there, which is
      // why two journal lines follow.
      grid()->setTextMatrix(row, kQualityTestDate, cellDate(vb::Today()));
      journalChange(QStringLiteral("Установка тестера ряд ") + rowNumber + QStringLiteral(" в ") + text);
      journalChange(QStringLiteral("Установка даты теста ряд ") + rowNumber + QStringLiteral(" в ") +
                     grid()->TextMatrix(row, kQualityTestDate));
    } else if (col == kQualityMark) {
      grid()->setTextMatrix(row, kQualityMarkId, QString::number(code));
      grid()->setTextMatrix(row, kQualityMark, text);
      journalChange(QStringLiteral("Установка оценки качества ряд ") + rowNumber + QStringLiteral(" в ") + text);
    }
    CartPage::listChosen(row, col, code, text);
    setDirty();
  }

  void dateClicked(vb::Date day) override {
    // The cell is copied before the calendar closes, so the date still goes to the right place if
    // closing it changes EditCell.
    const int row = EditCell.Row, col = EditCell.Col;
    card().closeCalendar();
    if (row < 1 || row >= grid()->Rows() || (col != kQualityWorkDate && col != kQualityTestDate)) return;
    grid()->setTextMatrix(row, col, cellDate(day));
    setDirty();
    journalChange((col == kQualityWorkDate ? QStringLiteral("Установка даты работы ряд ")
                                            : QStringLiteral("Установка даты теста ряд ")) +
                   grid()->TextMatrix(row, kQualityNumber) + QStringLiteral(" в ") + grid()->TextMatrix(row, col));
  }

  bool textEntered(int index) override {
    // The typed text is taken before closeText() closes its box. The result is true on each path,
    // also when the weight is refused.
    const frmCart::Typed typed = card().typed(index);
    const int row = EditCell.Row;
    const int col = typed.col;
    const QString text = typed.text.trimmed();
    double weight = 0;
    card().closeText(index, false, true);
    if (row < 1 || row >= grid()->Rows() || (col != kQualityWeightIn && col != kQualityWeightOut)) return true;
    // Text that is no number, or an infinite one, is refused here, before the cell or the journal
    // has been touched, so the old weight stays.
    if (!vb::parseNumber(text, weight) || !std::isfinite(weight)) {
      vb::MsgBox(QStringLiteral("Вес должен быть цифровым!"), vb::vbExclamation, vb::appTitle());
      return true;
    }
    // The line is added before the barcode branch, because save() there posts the held journal
    // lines at once.
    journalChange(
        (col == kQualityWeightIn ? QStringLiteral("Установка веса вх ряд ") : QStringLiteral("Установка веса вых ряд ")) +
        grid()->TextMatrix(row, kQualityNumber) + QStringLiteral(" в ") + text);
    grid()->setTextMatrix(row, col, text);
    if (barcodeMode()) {
      // The barcode work mode stores each weight as it is scanned and goes on.
      save();
      // RegBarCode can be null; the weight is then saved but no next step is called.
      if (RegBarCode) RegBarCode->StepNext(0);
      return true;
    }
    // The deviation follows the output weight, painted afresh.
    grid()->setTextMatrix(row, kQualityDelta,
                          deltaText(grid()->TextMatrix(row, kQualityWeightOut), grid()->TextMatrix(row, kQualityEtalon)));
    // Colour and bold apply to the current cell, so the deviation cell is made current and reset
    // to plain black. paintDelta() leaves a cell alone when its look needs no change, so without
    // the reset an earlier colour would remain.
    const int keepCol = grid()->Col();
    grid()->setRow(row);
    grid()->setCol(kQualityDelta);
    grid()->setCellForeColor(0);
    grid()->setCellFontBold(false);
    grid()->setCol(keepCol);
    paintDelta(row);
    grid()->SetFocus();
    setDirty();
    return true;
  }

 private:
  // The works as the tab read them: the saving writes only what the worker changed.
  RowsAsRead asRead_{QStringLiteral("CartCardsTable"), qualityFieldsAsRead()};

  // The row's deviation in its colour and weight.
  void paintDelta(int row) {
    try {
      const DeltaLook look = deltaLook(grid()->TextMatrix(row, kQualityDelta));
      // Leaves before the current cell is moved, so a plain deviation costs nothing when load()
      // runs through the rows.
      if (!look.changed) return;
      // The settings below act on the current cell; the old position is kept and put back so that
      // painting does not move the worker's selection.
      const int keepRow = grid()->Row(), keepCol = grid()->Col();
      grid()->setRow(row);
      grid()->setCol(kQualityDelta);
      grid()->setCellForeColor(look.colour);
      grid()->setCellFontBold(look.bold);
      grid()->setTextMatrix(row, kQualityDelta, look.text);
      grid()->setRow(keepRow);
      grid()->setCol(keepCol);
    } catch (const vb::Error& e) {
      vb::showError(e, card().Name() + QStringLiteral("SetDelta "));
    }
  }

  // The weight frame: the averages of the спецификация of the work over its period.
  void averages(std::int32_t workId) {
    try {
      clsCart cart;
      // The card has to be set before the questions below, which pass a work id but no card.
      cart.setInit(CurrentCartCard);
      const std::int32_t spec = cart.WorkSpecCodeCart(workId);
      lbSpecName_->setTag(QString::number(spec));
      lbSpecName_->setCaption(cart.WorkSpecName(workId));
      double in = 0, out = 0;
      const vb::Variant from = dtBeginW_->Value(), to = dtEndW_->Value();
      // A picker without a date gives Null, and today is taken for that end of the period. in and
      // out start at 0 and are filled by the call, while the count is its result.
      const std::int32_t count = cart.CalcAvgWeight(spec, in, out, from.isNull() ? vb::Today() : from.toDate(),
                                                    to.isNull() ? vb::Today() : to.toDate());
      txWeightInp_->setText(vb::formatNumber(in));
      txWeightOut_->setText(vb::formatNumber(out));
      lbSpecQTY_->setCaption(QString::number(count));
    } catch (const vb::Error& e) {
      vb::showError(e, handlerTitle(QStringLiteral("CalcAvgWeight")));
    }
  }

  // "Подсчитать значения" and a row clicked: the averages for the current row's work.
  void showAverages() {
    const int row = grid()->Row();
    // The button and a click both lead here, so the tab must be on show and a work's row current;
    // row 0 is the heading.
    if (!shown(frmCart::kQuality) || grid()->Rows() < 2 || row < 1) return;
    double id = 0;
    // If the id cell holds no number, the averages shown before stay as they are.
    if (vb::parseNumber(grid()->TextMatrix(row, kQualityId).trimmed(), id)) averages(static_cast<std::int32_t>(id));
  }

  // The weight frame: its period, the спецификация and its averages over the period, and
  // "Подсчитать значения".
  vb::Frame* frWeight_ = nullptr;
  // load() sets both ends of the period from the works' dates; after that the worker may change
  // them, and averages() reads them anew at each call.
  vb::DTPicker* dtBeginW_ = nullptr;
  vb::DTPicker* dtEndW_ = nullptr;
  vb::TextBox* txWeightInp_ = nullptr;
  vb::TextBox* txWeightOut_ = nullptr;
  vb::Label* lbSpecName_ = nullptr;
  vb::Label* lbSpecQTY_ = nullptr;
  vb::CommandButton* cmbWeight_ = nullptr;
};

}  // namespace

// The class sits in the unnamed namespace, so other files can make the page only through this
// function. The caller owns the result.
std::unique_ptr<CartPage> makeCartQualityPage(frmCart& card) { return std::make_unique<CartQualityPage>(card); }
