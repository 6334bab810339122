// The goods tab of the cartridge card ("Комплектовка/Работы"): the goods written into the
// card's works and the works recorded on them, with the lines added by hand, and the sums
// per work (chSum). The lists' queries, the saves and every stock movement are the core's
// (cartridges/CardTabs.h, HandGoods.h), one posting each.
#include <QPixmap>
#include <algorithm>

#include "Clock.h"
#include "DTPicker.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridges/CardDeletion.h"
#include "cartridges/CardTabs.h"
#include "cartridges/HandGoods.h"
#include "cartridges/clsCart.h"
#include "cartridges/windows/CartPage.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/HeldMessages.h"
#include "foundation/Registry.h"
#include "foundation/RowAsRead.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/ui/GoodsSearchBox.h"
#include "foundation/ui/GridFigures.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/RowsAsRead.h"
#include "foundation/ui/WorkerWarehouse.h"
#include "warehouse/clsTovar.h"

using namespace cartridges::cardtabs;

// The picture of a work line (the resource's initialisation names a global function, so
// this stays outside the unnamed namespace).
static QPixmap workPicture() {
  Q_INIT_RESOURCE(cartridges);
  return QPixmap(QStringLiteral(":/cartridges/WORK"));
}

namespace {

QString number(double v) { return vb::formatNumber(v); }

class CartGoodsPage : public CartPage {
 public:
  // The goods search control in the band under the tabs (none in a program without it).
  explicit CartGoodsPage(frmCart& card) : CartPage(card), search_(MakeGoodsSearch(card.client(), QStringLiteral("stWork"))) {
    if (!search_) return;
    search_->box()->setVisible(false);
    search_->onFind() = [this] { searchFound(); };
  }

  // A line's quantity, price and item are stored as they are entered; a new date waits
  // for the tab's saving, and so does a new line not stored yet.
  bool holdsUnsaved() const override {
    for (int r = 1; r < grid()->Rows(); ++r)
      if (grid()->RowData(r) == kNewDateMark ||
          (longOf(grid()->TextMatrix(r, kGoodsId)) == 0 && !grid()->TextMatrix(r, kGoodsName).trimmed().isEmpty()))
        return true;
    return false;
  }
  // The sums view is left by clearing "Σ", which loads the lines again.
  void load() override {
    if (sums())
      card().clearSums();
    else
      loadGoods();
  }
  void save() override;
  QString saveName() const override { return QStringLiteral("LoadFromFormGoods"); }
  void columnWidths() override {
    setColumns(goodsColumns(grid()->Width(), UserStatus == 1));
    FlexFitColumnToText(grid(), kGoodsDate);
  }
  bool dblClick(int, int) override {
    openEditor();
    return true;
  }
  void listChosen(int row, int col, std::int32_t code, const QString& text) override;
  void dateClicked(vb::Date day) override;
  bool textEntered(int index) override {
    enterText(index);
    return true;
  }
  // A line not stored yet is stored by its quantity, whatever the cell shows.
  bool cellHoldsStoredValue(int row) const override { return longOf(grid()->TextMatrix(row, kGoodsId)) != 0; }
  // "Добавить": an empty line dated today, its group chosen first.
  bool mayStartNewRow() override {
    startLine();
    return false;
  }
  void deleteRow(int row) override;
  // Under the tabs down to the talon frame, the search control 20 twips further; the list
  // under its boxes, header included, shows as many rows as the control's height holds.
  void layoutBand(int left, int top, int width, int height) override {
    if (!search_) return;
    const int boxHeight = std::max(GoodsSearchBox::InitHeight(), height + 20);
    search_->box()->Move(left, top, width, boxHeight);
    const int row = std::max<int>(1, search_->RowHeight());
    search_->setRowsVisible((boxHeight - GoodsSearchBox::InitHeight()) / row);
  }
  void showBand(bool shown) override {
    if (!search_) return;
    search_->box()->setVisible(shown);
    if (shown) search_->box()->ZOrder(0);
  }
  void raiseBand() override {
    if (search_ && !search_->box()->isHidden()) search_->box()->ZOrder(0);
  }
  // "Σ", and the popup's "Аналоги" and "История партии".
  void controlUsed(Control which) override {
    switch (which) {
      case Control::Sums: sumsClicked(); return;
      case Control::Analogs: {
        const std::int32_t item = longOf(grid()->TextMatrix(grid()->Row(), kGoodsItem));
        card().openAfterPopup([item] {
          AnalogsGoods = item;
          ShowForm(QStringLiteral("frmAnalogs"), vb::vbModal);
        });
        return;
      }
      case Control::BatchHistory: ShowForm(QStringLiteral("frmHistory"), vb::vbModal); return;
      default: return;
    }
  }

 private:
  // A quantity typed on a goods line, read and checked, with the line's cells.
  struct EnteredQuantity {
    int row = 0;
    QString typed;
    double qty = 0;
    std::int32_t itemId = 0;
    std::int32_t id = 0;  // the stored line's id, 0 for a new line
    QString name;
    double salePrice = 0;  // the good's selling price
  };

  void loadGoods();
  void sumsClicked();
  void startLine();
  bool lineIsWork(int row) const;
  void openEditor();
  void enterText(int index);
  void priceEntered(int index);
  cartridges::handgoods::NewLine newLine(int row, std::int32_t itemId, const QString& name, double qty) const;
  void showWrittenRows(int row, const cartridges::handgoods::LineOutcome& out, std::int32_t itemId, double priceOut);
  void quantityEntered(int index);
  void workQuantityChanged(const EnteredQuantity& e);
  void workLineAdded(const EnteredQuantity& e);
  void goodsLineAdded(const EnteredQuantity& e);
  void goodsQuantityChanged(const EnteredQuantity& e, const clsTovar& item);
  // A good chosen in the goods search control starts its line in one step.
  void searchFound();
  // The sums per work are shown ("Σ" ticked).
  bool sums() const { return card().sumsShown(); }
  // The list editor with the named list, which listChosen goes on from.
  void openList(const QString& list, int index) {
    list_ = list;
    const int row = grid()->Row();
    card().ViewCombo(kGoodsName, list, index,
                     FlexRowCode(grid(), row, list == QLatin1String("Groupe") ? kGoodsGroup : kGoodsItem));
  }

  // The lines as the tab read them, a stock row's and a recorded work's apart (their ids
  // are of two tables): what is entered on a line goes in only while the line is still
  // as the worker saw it.
  RowsAsRead& linesAsRead(bool workLine) { return workLine ? worksAsRead_ : stockAsRead_; }
  const FieldValues& lineAsRead(int row) const {
    const std::int32_t id = longOf(grid()->TextMatrix(row, kGoodsId));
    return grid()->TextMatrix(row, kGoodsBatch).trimmed() == QLatin1String("0") ? worksAsRead_.of(id)
                                                                                  : stockAsRead_.of(id);
  }
  // A line's sum as its quantity or price makes it: a sum wider than its column widens
  // the column, read in the grid's own size.
  void showSum(int row, double sum) {
    grid()->setTextMatrix(row, kGoodsSum, number(sum));
    FlexKeepFiguresWhole(grid(), row);
  }
  // The stock rows a write-off made or changed, read again.
  void rereadWritten(std::int32_t lineId, const cartridges::handgoods::LineOutcome& out) {
    if (lineId != 0) stockAsRead_.reread(lineId);
    for (const WriteOffRecord& rec : out.value.written) stockAsRead_.reread(rec.outputId);
  }

  QString list_;
  GoodsSearchBox* search_ = nullptr;
  RowsAsRead stockAsRead_{goodsLineTable(false), goodsFieldsAsRead(false)};
  RowsAsRead worksAsRead_{goodsLineTable(true), goodsFieldsAsRead(true)};
};

void CartGoodsPage::loadGoods() {
  try {
    GridCols = goodsColumns(grid()->Width(), UserStatus == 1);
    dao::Recordset rs = MainDb.OpenRecordset(goodsSql(), dao::dbOpenSnapshot, 0, {CurrentCartCard, CurrentCartCard});
    const bool sums = this->sums();
    if (sums) {
      RefreshFGridTotalCaption(grid(), 0);
      // Grouped by work (field 12), each work's line sums (field 9) totalled in a row of its own.
      LoadFlexMSSum(grid(), rs, 12, 9, kGoodsNumber, 11);
    } else {
      const RowObserver stock = stockAsRead_.reading(), works = worksAsRead_.reading();
      RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), kGoodsColor, kGoodsNumber, -1, -1, -1, -1, -1,
                        -1, [&](int row, dao::Recordset& r) { (longOf(r(10).Value()) == 0 ? works : stock)(row, r); });
    }
    const QPixmap work = workPicture();
    for (int r = 1; r < grid()->Rows(); ++r) {
      if (grid()->TextMatrix(r, kGoodsBatch).trimmed() != QLatin1String("0")) continue;
      grid()->setTextMatrix(r, kGoodsName, grid()->TextMatrix(r, kGoodsName) + kWorkNameGap);
      grid()->setCellPictureAt(r, kGoodsName, work);
    }
    grid()->setScrollBars(2);
    FlexFitColumnToText(grid(), kGoodsDate);
    if (!sums && grid()->Rows() > 1) grid()->setTopRow(grid()->Rows() - 1);
  } catch (const vb::Error& e) {
    vb::showError(e, handlerTitle(QStringLiteral("LoadToFormGoods")));
  }
}

void CartGoodsPage::save() {
  std::vector<DatedLine> dated;
  // Run from the works tab the grid holds works: no line of it carries a new date.
  if (card().currentTab() == frmCart::kGoods && !sums()) {
    for (int r = 1; r < grid()->Rows(); ++r) {
      if (grid()->RowData(r) != kNewDateMark) continue;
      const std::optional<vb::Date> day = dateIn(grid()->TextMatrix(r, kGoodsDate));
      const std::int32_t id = longOf(grid()->TextMatrix(r, kGoodsId));
      if (!day || id == 0) continue;
      dated.push_back({id, grid()->TextMatrix(r, kGoodsBatch).trimmed() == QLatin1String("0"), *day,
                       grid()->TextMatrix(r, kGoodsDate).trimmed(), grid()->TextMatrix(r, kGoodsName).trimmed(),
                       lineAsRead(r)});
    }
  }
  const Outcome saved = saveGoods(CurrentCartCard, dated);
  ShowMessages(saved.messages);
  if (!saved.done) refuseSaving();
  for (const DatedLine& line : dated) linesAsRead(line.workLine).reread(line.lineId);
}

// The window has shown or hidden "Добавить" and "Удалить" for the view.
void CartGoodsPage::sumsClicked() {
  try {
    loadGoods();
    columnWidths();
  } catch (const vb::Error& e) {
    vb::showError(e, handlerTitle(QStringLiteral("chSum_Click")));
  }
}

// "Добавить" on the goods tab: an empty line dated today, its group chosen first.
void CartGoodsPage::startLine() {
  if (sums() || ExistEmptyString(grid(), kGoodsId)) return;
  AddEmptyString(grid());
  const int row = grid()->Rows() - 1;
  grid()->setRow(row);
  EditCell.Row = static_cast<std::int16_t>(row);
  EditCell.Col = kGoodsName;
  grid()->setTextMatrix(row, kGoodsNumber, QString::number(row));
  grid()->setTextMatrix(row, kGoodsDate, cellDate(vb::Today()));
  openList(QStringLiteral("Groupe"), 0);
}

// The line's kind by the category of its group (column 2, else the item's own): a work is
// recorded without stock.
bool CartGoodsPage::lineIsWork(int row) const {
  std::int32_t group = longOf(grid()->TextMatrix(row, kGoodsGroup));
  clsTovar item;
  item.setInit(longOf(grid()->TextMatrix(row, kGoodsItem)));
  return item.GroupeCategory(group) == QStringLiteral("Работа");
}

void CartGoodsPage::openEditor() {
  if (sums()) return;
  const int row = grid()->Row();
  switch (EditCell.Col) {
    case kGoodsDate:
      if (UserStatus != 1) return;
      card().ViewCalendar(dateIn(grid()->TextMatrix(row, kGoodsDate)).value_or(vb::Today()), 0, 0);
      return;
    case kGoodsName:
      if (adding()) openList(QStringLiteral("Groupe"), 0);
      return;
    case kGoodsQty: {
      const std::optional<vb::Date> day = dateIn(grid()->TextMatrix(row, kGoodsDate));
      if (!day || !TestPeriod(*day, -1)) return;
      card().ViewText(kGoodsQty, 0, true, 2);
      setDirty();
      return;
    }
    case kGoodsPriceOut:
      card().ViewText(kGoodsPriceOut, 0, true);
      setDirty();
      return;
    default: return;
  }
}

void CartGoodsPage::listChosen(int, int, std::int32_t code, const QString& text) {
  const int row = grid()->Row();
  if (list_ == QLatin1String("Groupe")) {
    grid()->setTextMatrix(row, kGoodsGroup, QString::number(code));
    card().closeList();
    const bool work = lineIsWork(row);
    grid()->setCellPictureAt(row, kGoodsName, work ? workPicture() : QPixmap());
    EditCell.Col = kGoodsName;
    openList(work ? QStringLiteral("Works") : QStringLiteral("Goods"), 1);
    return;
  }
  grid()->setTextMatrix(row, kGoodsItem, QString::number(code));
  grid()->setTextMatrix(row, kGoodsName, lineIsWork(row) ? kWorkNameGap + text : text);
  grid()->setTextMatrix(row, kGoodsUnit, card().listValue(3).toString());
  card().closeList();
  grid()->setTextMatrix(row, kGoodsPriceOut, QStringLiteral("0"));
  EditCell.Col = kGoodsQty;
  card().ViewText(kGoodsQty, 0, true, 2);
}

void CartGoodsPage::dateClicked(vb::Date day) {
  const int row = grid()->Row();
  if (row < 1 || row >= grid()->Rows()) return;
  grid()->setTextMatrix(row, kGoodsDate, cellDate(day));
  grid()->setRowData(row, kNewDateMark);
  card().closeCalendar();
  setDirty();
}

void CartGoodsPage::enterText(int index) {
  const QString step = QStringLiteral("Редактирование количества ") + QString::number(card().shownTab());
  try {
    if (EditCell.Col == kGoodsPriceOut)
      priceEntered(index);
    else
      quantityEntered(index);
  } catch (const vb::Error& e) {
    vb::showError(e, handlerTitle(QStringLiteral("SetWorkTxt ")) + step);
    // Another workstation changed the line meanwhile: the tab shows its lines as stored.
    if (RowChangedElsewhere(e)) {
      card().closeText(index, true);
      loadGoods();
      return;
    }
  }
  card().closeText(index, false, true);
  grid()->SetFocus();
}

void CartGoodsPage::priceEntered(int index) {
  const int row = EditCell.Row;
  const QString text = card().typed(index).text.trimmed();
  const std::optional<double> price = cartridges::handgoods::typedNumber(text);
  card().closeText(index, true);
  if (!price) {
    vb::MsgBox(QStringLiteral("Цена должна быть цифровой!"), vb::vbExclamation, vb::appTitle());
    return;
  }
  const std::int32_t id = longOf(grid()->TextMatrix(row, kGoodsId));
  if (id == 0) return;  // a line not stored yet takes its price when its quantity stores it
  const bool workLine = lineIsWork(row);
  const Outcome out = cartridges::handgoods::setPriceOut(CurrentCartCard, id, workLine,
                                             grid()->TextMatrix(row, kGoodsName).trimmed(), *price, lineAsRead(row));
  ShowMessages(out.messages);
  if (!out.done) return;
  grid()->setTextMatrix(row, kGoodsPriceOut, text);
  linesAsRead(workLine).reread(id);
}

cartridges::handgoods::NewLine CartGoodsPage::newLine(int row, std::int32_t itemId, const QString& name, double qty) const {
  cartridges::handgoods::NewLine line;
  line.cardId = CurrentCartCard;
  line.itemId = itemId;
  line.name = name;
  line.qty = qty;
  line.day = dateIn(grid()->TextMatrix(row, kGoodsDate)).value_or(vb::Today());
  line.setting81 = ReadPar(81, vb::Variant(1)).trimmed();
  line.forecast = header().datePlan;
  line.clientId = header().ownerId;
  clsTovar item;
  item.setInit(itemId);
  line.groupName = item.GroupeName();
  line.unit = grid()->TextMatrix(row, kGoodsUnit);
  return line;
}

// The stock rows a write-off made, as the goods grid shows them: the first into the row
// being entered (when given), each further one as a line of its own.
void CartGoodsPage::showWrittenRows(int row, const cartridges::handgoods::LineOutcome& out, std::int32_t itemId, double priceOut) {
  const QString group = grid()->TextMatrix(row, kGoodsGroup);
  const QString name = grid()->TextMatrix(row, kGoodsName);
  const QString unit = grid()->TextMatrix(row, kGoodsUnit);
  bool first = grid()->TextMatrix(row, kGoodsId).trimmed().isEmpty();
  for (const WriteOffRecord& rec : out.value.written) {
    int r = row;
    if (!first) {
      AddEmptyString(grid());
      r = grid()->Rows() - 1;
      grid()->setTextMatrix(r, kGoodsNumber, QString::number(r));
      grid()->setTextMatrix(r, kGoodsGroup, group);
      grid()->setTextMatrix(r, kGoodsDate, cellDate(vb::Today()));
      grid()->setTextMatrix(r, kGoodsItem, QString::number(itemId));
      grid()->setTextMatrix(r, kGoodsName, name);
      grid()->setTextMatrix(r, kGoodsUnit, unit);
    }
    first = false;
    grid()->setTextMatrix(r, kGoodsId, QString::number(rec.outputId));
    grid()->setTextMatrix(r, kGoodsQty, number(rec.qty));
    grid()->setTextMatrix(r, kGoodsPrice, number(rec.price));
    grid()->setTextMatrix(r, kGoodsPriceOut, number(priceOut));
    showSum(r, rec.sum);
    grid()->setTextMatrix(r, kGoodsBatch, QString::number(rec.batchId));
    grid()->setTextMatrix(r, kGoodsWork, QString::number(out.value.workId));
  }
}

// A quantity typed on the goods tab: a work line is stored or changed at its price, a new
// goods line written off FIFO, a stored one changed after the worker confirms.
void CartGoodsPage::quantityEntered(int index) {
  const int row = EditCell.Row;
  if (row < 1 || row >= grid()->Rows()) return;
  const QString typed = card().typed(index).text.trimmed();
  const std::optional<double> qty = cartridges::handgoods::typedNumber(typed);
  card().closeText(index, true);
  if (const QString refusal = cartridges::handgoods::quantityRefusal(typed); !qty || !refusal.isEmpty()) {
    vb::MsgBox(refusal.isEmpty() ? QStringLiteral("Количество должно быть цифровым!") : refusal, vb::vbExclamation,
               vb::appTitle());
    return;
  }
  EnteredQuantity entered{row, typed, *qty, longOf(grid()->TextMatrix(row, kGoodsItem)),
                          longOf(grid()->TextMatrix(row, kGoodsId)), {}, 0};
  clsTovar item;
  item.setInit(entered.itemId);
  entered.salePrice = item.PriceOut();
  double priceOut = 0;
  if (!vb::parseNumber(grid()->TextMatrix(row, kGoodsPriceOut), priceOut) || priceOut == 0)
    grid()->setTextMatrix(row, kGoodsPriceOut, number(entered.salePrice));
  entered.name = grid()->TextMatrix(row, kGoodsName).trimmed();

  if (lineIsWork(row)) {
    // A work line's sum is the quantity at the line's price (a new line's: the sale price):
    // one past the greatest sum is refused as the posting would refuse it.
    double price = entered.salePrice;
    if (entered.id != 0 && !vb::parseNumber(grid()->TextMatrix(row, kGoodsPrice), price)) price = 0;
    if (const QString beyond = bounds::lineSumRefusal(entered.qty, price, QStringLiteral("Количество ") + typed); !beyond.isEmpty()) {
      vb::MsgBox(beyond, vb::vbExclamation, vb::appTitle());
      return;
    }
    if (entered.id != 0) return workQuantityChanged(entered);
    return workLineAdded(entered);
  }
  if (entered.id == 0) return goodsLineAdded(entered);
  goodsQuantityChanged(entered, item);
}

void CartGoodsPage::workQuantityChanged(const EnteredQuantity& e) {
  // The quantity the line holds already writes nothing.
  double old = 0;
  vb::parseNumber(grid()->TextMatrix(e.row, kGoodsQty), old);
  if (rounding::hundredThousandths(old) == rounding::hundredThousandths(e.qty)) return;
  double price = 0;
  if (!vb::parseNumber(grid()->TextMatrix(e.row, kGoodsPrice), price)) grid()->setTextMatrix(e.row, kGoodsPrice, "0");
  const Outcome out =
      cartridges::handgoods::editWork(CurrentCartCard, e.id, e.itemId, e.name, e.qty, price, lineAsRead(e.row));
  ShowMessages(out.messages);
  if (!out.done) return;
  worksAsRead_.reread(e.id);
  showSum(e.row, rounding::halfEven(price * e.qty, 5));
  grid()->setTextMatrix(e.row, kGoodsQty, e.typed);
}

void CartGoodsPage::workLineAdded(const EnteredQuantity& e) {
  const cartridges::handgoods::LineOutcome out = cartridges::handgoods::addWork(newLine(e.row, e.itemId, e.name, e.qty));
  ShowMessages(out.messages);
  if (!out.done) return;
  grid()->setTextMatrix(e.row, kGoodsId, QString::number(out.value.lineId));
  worksAsRead_.reread(out.value.lineId);
  grid()->setTextMatrix(e.row, kGoodsPrice, number(out.value.price));
  showSum(e.row, rounding::halfEven(out.value.price * e.qty, 5));
  grid()->setTextMatrix(e.row, kGoodsBatch, QStringLiteral("0"));
  grid()->setTextMatrix(e.row, kGoodsWork, QString::number(out.value.workId));
  grid()->setTextMatrix(e.row, kGoodsQty, e.typed);
  clearNew();
  card().DrawGraficGradusCart();
}

void CartGoodsPage::goodsLineAdded(const EnteredQuantity& e) {
  // The goods come out of the worker's own warehouse: one who has none chooses it first.
  if (!RequireUserWH()) return;
  // The ledger refuses a shortage with its own message; the row then stays without an id.
  const cartridges::handgoods::LineOutcome out = cartridges::handgoods::addGoods(newLine(e.row, e.itemId, e.name, e.qty));
  ShowMessages(out.messages);
  if (!out.done) return;
  showWrittenRows(e.row, out, e.itemId, e.salePrice);
  rereadWritten(0, out);
  clearNew();
  card().DrawGraficGradusCart();
}

// A stored goods line: the shortage and the question come before anything moves.
void CartGoodsPage::goodsQuantityChanged(const EnteredQuantity& e, const clsTovar& item) {
  const int row = e.row;
  double old = 0;
  vb::parseNumber(grid()->TextMatrix(row, kGoodsQty), old);
  if (rounding::hundredThousandths(old) == rounding::hundredThousandths(e.qty)) return;
  if (!RequireUserWH()) return;
  if (const ::Refusal shortFall = cartridges::handgoods::shortage(e.itemId, e.name, old, e.qty, 0); shortFall.refused()) {
    shortFall.show();
    return;
  }
  if (rounding::hundredThousandths(old) != 0 &&
      vb::MsgBox(QStringLiteral("Подтверждаете смену количества товара ") + e.name + QStringLiteral(" c ") +
                     cartridges::handgoods::numberText(old) + QStringLiteral(" на ") + cartridges::handgoods::numberText(e.qty) + u'?',
                 vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
    return;
  const cartridges::handgoods::LineOutcome out = cartridges::handgoods::changeGoods(CurrentCartCard, e.id, e.itemId, e.name, old, e.qty, 0,
                                                            item.GroupeName(), grid()->TextMatrix(row, kGoodsUnit),
                                                            lineAsRead(row));
  ShowMessages(out.messages);
  if (!out.done) return;
  rereadWritten(e.id, out);
  if (rounding::hundredThousandths(e.qty) == 0) {
    // The line went back whole: the ledger deleted it.
    grid()->setRow(row);
    RemoveRow(grid());
    return;
  }
  double further = 0;
  for (const WriteOffRecord& rec : out.value.written) further += rec.qty;
  const double own = rounding::halfEven(e.qty - further, 5);
  grid()->setTextMatrix(row, kGoodsQty, number(own));
  double price = 0;
  vb::parseNumber(grid()->TextMatrix(row, kGoodsPrice), price);
  showSum(row, rounding::halfEven(own * price, 5));
  // What the line's own batch could not give came FIFO as further lines, at no selling price.
  showWrittenRows(row, out, e.itemId, 0);
}

// ---------------------------------------------------------------------------------------
// The goods search of the goods tab: a good chosen there starts its line in one step.

void CartGoodsPage::searchFound() {
  try {
    if (!search_ || header().readOnly || !shown(frmCart::kGoods) || sums()) return;
    if (!adding()) card().tickNew(true);  // appends the new row
    const int row = grid()->Rows() - 1;
    if (row < 1 || !grid()->TextMatrix(row, kGoodsId).trimmed().isEmpty()) return;
    card().closeList();

    grid()->setRow(row);
    EditCell.Row = static_cast<std::int16_t>(row);
    EditCell.Col = kGoodsQty;
    grid()->setTextMatrix(row, kGoodsNumber, QString::number(row));
    grid()->setTextMatrix(row, kGoodsGroup, QString::number(search_->CodeGrp()));
    grid()->setTextMatrix(row, kGoodsItem, QString::number(search_->CodeTovar()));
    const bool work = lineIsWork(row);
    grid()->setTextMatrix(row, kGoodsName, work ? kWorkNameGap + search_->NameTovar() : search_->NameTovar());
    grid()->setCellPictureAt(row, kGoodsName, work ? workPicture() : QPixmap());
    grid()->setTextMatrix(row, kGoodsUnit, search_->NameUnit());
    grid()->SetFocus();
    card().ViewText(kGoodsQty, 0, true, 2);
  } catch (const vb::Error& e) {
    vb::showError(e, handlerTitle(QStringLiteral("stWork_Find")));
  }
}

void CartGoodsPage::deleteRow(int row) {
  if (row < 1 || row >= grid()->Rows() || sums()) return;
  const std::int32_t id = longOf(grid()->TextMatrix(row, kGoodsId));
  if (id == 0) return;
  const bool fromStock = grid()->TextMatrix(row, kGoodsBatch).trimmed() != QLatin1String("0");
  if (!TestPeriod(cartridges::carddel::goodsLineWorkDate(id, fromStock), -1)) return;
  const QString name = grid()->TextMatrix(row, kGoodsName).trimmed();
  const QString question = fromStock ? QStringLiteral("Вы подтверждаете удаление комплектовки ")
                                     : QStringLiteral("Вы подтверждаете удаление работы ");
  if (!askDeletion(question + name + u'?')) return;
  const Outcome out = cartridges::carddel::deleteGoodsLine(CurrentCartCard, id, fromStock, name);
  ShowMessages(out.messages);
  if (!out.done) return;
  grid()->setRow(row);
  RemoveRow(grid());
  // The card's spending is recounted when the tab is saved.
  setDirty();
}

}  // namespace

std::unique_ptr<CartPage> makeCartGoodsPage(frmCart& card) { return std::make_unique<CartGoodsPage>(card); }
