// Tabs 2 to 5 of the cartridge card: the goods written into the card's works and the
// works recorded on them (with the lines added by hand), the quality of each work with
// the weight frame, the views of the card's page on the site, and the exchange fund's
// movements. Each member is the plug of its tab described in frmCart.h; the lists'
// queries, the saves and every stock movement are the core's (cartridges/CardTabs.h,
// HandGoods.h), one posting each.
#include <QPixmap>
#include <cmath>

#include "CommandButton.h"
#include "BoundCombo.h"
#include "Clock.h"
#include "DTPicker.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Frame.h"
#include "Image.h"
#include "Label.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridges/CardTabs.h"
#include "cartridges/HandGoods.h"
#include "cartridges/clsCart.h"
#include "cartridges/clsRegBarCode.h"
#include "cartridges/windows/frmCart.h"
#include "clients/clsClient.h"
#include "foundation/ui/GoodsSearchBox.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/HeldMessages.h"
#include "foundation/Registry.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/ui/WorkerWarehouse.h"
#include "warehouse/clsTovar.h"

using namespace cardtabs;

namespace {

// Fills the shared grid fgrWork for the goods, quality, web views and exchange fund tabs, and
// carries the worker's edits back to the core. Each loader runs its query for CurrentCartCard. A
// double click then opens a combo, calendar or text box over the cell named by EditCell, and the
// matching found, clicked or entered handler writes the result into the grid. Goods quantities and
// prices are posted as soon as they are entered. Changed goods dates, quality rows and fund rows
// wait for the LoadFromForm methods, which throw SavingRefused when the core declines; outside
// that wait, barcode mode saves weights and fund clients at once.
QString cellDate(vb::Date d) { return d.toQDate().toString(QStringLiteral("dd.MM.yyyy")); }
// An empty cell gives no date instead of a parse attempt, so callers can put their own default
// after it with value_or, usually today.
std::optional<vb::Date> dateIn(const QString& text) {
  const QString t = text.trimmed();
  return t.isEmpty() ? std::nullopt : vb::Date::parse(t);
}
// Empty or unreadable text gives 0, which the callers take as "no id": a row not stored yet, or
// nothing chosen. A fraction is cut off, so "12.7" gives 12.
std::int32_t idIn(const QString& text) {
  double v = 0;
  return vb::parseNumber(text.trimmed(), v) ? static_cast<std::int32_t>(v) : 0;
}
QString number(double v) { return vb::formatNumber(v); }

}  // namespace

// Q_INIT_RESOURCE makes sure the picture is registered even when the resource file is linked in
// from a static library, where the linker may otherwise drop it. The macro cannot be used inside a
// namespace, so keep this function at global scope.
QPixmap frmCart::workPicture() {
  Q_INIT_RESOURCE(cartridges);
  return QPixmap(QStringLiteral(":/cartridges/WORK"));
}

// ---------------------------------------------------------------------------------------
// The controls only these tabs show: the quality tab's weight frame and the goods tab's
// search control, both in the band under the tabs (over the works chart).

void frmCart::buildTabControls(QWidget* c) {
  frWeight = new vb::Frame(c, QStringLiteral("frWeight"), QStringLiteral("Среднее значение веса по спецификации"));
  frWeight->setVisible(false);
  QWidget* f = frWeight;
  // Captions are passed as UTF-8 bytes and decoded here, names as plain Latin-1. The label is
  // returned because two of them, lbSpecName and lbSpecQTY, are rewritten later by CalcAvgWeight.
  auto label = [f](const char* name, const char* caption, int left, int top, int width) {
    auto* l = new vb::Label(f, QString::fromLatin1(name), QString::fromUtf8(caption));
    l->Move(left, top, width, 255);
    return l;
  };
  label("lbBeginW", "Начало периода", 120, 270, 1800);
  label("lbEndW", "Окончание периода", 120, 660, 1800);
  dtBeginW = new vb::DTPicker(f, QStringLiteral("dtBeginW"));
  dtBeginW->Move(2000, 240, 1400, 315);
  dtEndW = new vb::DTPicker(f, QStringLiteral("dtEndW"));
  dtEndW->Move(2000, 630, 1400, 315);
  label("lbWeightInp", "Средний входной вес", 3650, 270, 2000);
  label("lbWeightOut", "Средний выходной вес", 3650, 660, 2000);
  txWeightInp = new vb::TextBox(f, QStringLiteral("txWeightInp"));
  txWeightInp->Move(5700, 240, 900, 315);
  txWeightInp->setLocked(true);
  txWeightOut = new vb::TextBox(f, QStringLiteral("txWeightOut"));
  txWeightOut->Move(5700, 630, 900, 315);
  txWeightOut->setLocked(true);
  lbSpecName = label("lbSpecName", "", 6850, 270, 2300);
  label("lbSpecQTYCaption", "Всего", 6850, 660, 600);
  lbSpecQTY = label("lbSpecQTY", "", 7500, 660, 900);
  cmbWeight = new vb::CommandButton(f, QStringLiteral("cmbWeight"), QString());
  cmbWeight->setToolTipText(QStringLiteral("Подсчитать значения"));
  cmbWeight->Move(9300, 240, 375, 375);
  cmbWeight->Click = [this] { cmbWeight_Click(); };

  fgrWork->Click = [this] { fgrWork_Click(); };

  // MakeGoodsSearch may give nothing, so each use of stWork in these methods is guarded by a null
  // check; keep that when adding another.
  stWork = MakeGoodsSearch(c, QStringLiteral("stWork"));
  if (stWork) {
    stWork->box()->setVisible(false);
    stWork->onFind() = [this] { stWork_Find(); };
  }
}

// Must run after tbDoc and frTalon have their places, since the band between them is measured from
// both.
void frmCart::layoutTabControls() {
  // Under the tabs down to the talon frame, the search control 20 twips further.
  const int top = tbDoc->Top() + tbDoc->Height() + 10;
  const int bottom = frTalon->Top();
  // The band is never taken as lower than 700 twips, even when the talon frame sits close under
  // the tabs. The weight frame stops growing at 1100: a gap of 500 gives it 700, a gap of 900
  // gives 900, a gap of 1500 gives 1100.
  const int height = std::max(700, bottom - top);
  frWeight->Move(tbDoc->Left(), top, tbDoc->Width(), std::min(height, 1100));
  if (stWork) {
    stWork->box()->Move(tbDoc->Left(), top, tbDoc->Width(), std::max(GoodsSearchBox::InitHeight(), height + 20));
    // The row height is held at 1 or more because the next line divides by it.
    const int row = std::max<int>(1, stWork->RowHeight());
    // The rows that fit are what remains below the control's initial height, less two. With a
    // height of 2000, an initial height of 420 and rows of 200, (2020 - 420) / 200 - 2 gives 6.
    stWork->setRowsVisible((height + 20 - GoodsSearchBox::InitHeight()) / row - 2);
  }
}

// ---------------------------------------------------------------------------------------
// Goods.

void frmCart::LoadToFormGoods() {
  // Loads either the single lines or, with "Σ" checked, the sums per work. Both modes use the same
  // columns and query; only the filling of the grid differs. A database error is shown here and
  // does not reach the caller.
  try {
    GridCols = goodsColumns(fgrWork->Width(), UserStatus == 1);
    // The card's id is bound twice because the query takes two parameters.
    dao::Recordset rs = MainDb.OpenRecordset(goodsSql(), dao::dbOpenSnapshot, 0, {CurrentCartCard, CurrentCartCard});
    const bool sums = chSum->Value() == vb::vbChecked;
    if (sums) {
      RefreshFGridTotalCaption(fgrWork, 0);
      // Grouped by work (field 12), each work's line sums (field 9) totalled in a row of its own.
      LoadFlexMSSum(fgrWork, rs, 12, 9, kGoodsNumber, 11);
    } else {
      RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), kGoodsColor, kGoodsNumber, -1, -1, -1, -1, -1,
                        -1);
    }
    const QPixmap work = workPicture();
    for (int r = 1; r < fgrWork->Rows(); ++r) {
      // A batch of "0" is what marks a line as a work, here as in LoadFromFormGoods and
      // workLineAdded. Only such rows get the picture.
      if (fgrWork->TextMatrix(r, kGoodsBatch).trimmed() != QLatin1String("0")) continue;
      fgrWork->setTextMatrix(r, kGoodsName, fgrWork->TextMatrix(r, kGoodsName) + kWorkNameGap);
      fgrWork->setCellPictureAt(r, kGoodsName, work);
    }
    fgrWork->setScrollBars(2);
    FlexFitColumnToText(fgrWork, kGoodsDate);
    // Single lines are scrolled so that the last one is in view; the sums stay at the top.
    if (!sums && fgrWork->Rows() > 1) fgrWork->setTopRow(fgrWork->Rows() - 1);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToFormGoods"));
  }
}

// Only changed dates are collected here, since quantities and prices were already posted when they
// were entered. saveGoods is called even when no date changed.
void frmCart::LoadFromFormGoods() {
  std::vector<DatedLine> dated;
  // Run from the works tab the grid holds works: no line of it carries a new date.
  if (currentTab() == kGoods && chSum->Value() != vb::vbChecked) {
    for (int r = 1; r < fgrWork->Rows(); ++r) {
      // dateClickedGoods puts this mark on a row when a day is picked, so untouched rows are not
      // sent.
      if (fgrWork->RowData(r) != kNewDateMark) continue;
      const std::optional<vb::Date> day = dateIn(fgrWork->TextMatrix(r, kGoodsDate));
      const std::int32_t id = idIn(fgrWork->TextMatrix(r, kGoodsId));
      // A row without an id has no stored line to redate, and a row without a readable date has
      // nothing to give it; both are passed over.
      if (!day || id == 0) continue;
      // The second member tells the core whether the line is a work or goods, taken from the batch
      // of "0".
      dated.push_back({id, fgrWork->TextMatrix(r, kGoodsBatch).trimmed() == QLatin1String("0"), *day,
                       fgrWork->TextMatrix(r, kGoodsDate).trimmed(), fgrWork->TextMatrix(r, kGoodsName).trimmed()});
    }
  }
  const Outcome saved = saveGoods(CurrentCartCard, dated);
  ShowMessages(saved.messages);
  // The exception, not a return value, tells the caller that the save did not go through. The
  // messages are shown before it is thrown.
  if (!saved.done) throw SavingRefused{};
}

// The rows of the sums view are not lines of the card, so deleting and adding are hidden while it
// is on. Switching it off brings them back unless the card is read only. The widths are set after
// the load, which has just replaced GridCols.
void frmCart::chSum_Click() {
  try {
    const bool sums = chSum->Value() == vb::vbChecked;
    cmbDoc[kDelete]->setVisible(!sums && !readOnly_);
    chNew->setVisible(!sums && !readOnly_);
    LoadToFormGoods();
    columnWidths(kGoods);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" chSum_Click"));
  }
}

// "Добавить" on the goods tab: an empty line dated today, its group chosen first.
void frmCart::addOnGoods() {
  // One unstored line at a time: a row whose id cell is still empty blocks another. The sums view
  // takes no new lines.
  if (chSum->Value() == vb::vbChecked || ExistEmptyString(fgrWork, kGoodsId)) return;
  AddEmptyString(fgrWork);
  const int row = fgrWork->Rows() - 1;
  fgrWork->setRow(row);
  // EditCell has to point at the new row before the combo opens, because the later handlers take
  // their row or column from it.
  EditCell.Row = static_cast<std::int16_t>(row);
  EditCell.Col = kGoodsName;
  fgrWork->setTextMatrix(row, kGoodsNumber, QString::number(row));
  fgrWork->setTextMatrix(row, kGoodsDate, cellDate(vb::Today()));
  ViewCombo(kGoodsName, QStringLiteral("Groupe"), 0);
}

// The line's kind by the category of its group (column 2, else the item's own): a work is
// recorded without stock.
bool frmCart::goodsLineIsWork(int row) const {
  std::int32_t group = idIn(fgrWork->TextMatrix(row, kGoodsGroup));
  clsTovar item;
  item.setInit(idIn(fgrWork->TextMatrix(row, kGoodsItem)));
  return item.GroupeCategory(group) == QStringLiteral("Работа");
}

// Opens the editor that fits the clicked column; columns not listed here cannot be edited. The
// sums view refuses all editing.
void frmCart::dblClickGoods() {
  if (chSum->Value() == vb::vbChecked) return;
  const int row = fgrWork->Row();
  switch (EditCell.Col) {
    case kGoodsDate:
      // Only a user with status 1 may change the date of a line.
      if (UserStatus != 1) return;
      ViewCalendar(dateIn(fgrWork->TextMatrix(row, kGoodsDate)).value_or(vb::Today()), 0, 0);
      return;
    case kGoodsName:
      // Group and item can be chosen only while a line is being added; on a stored line the name
      // stays as it is.
      if (adding()) ViewCombo(kGoodsName, QStringLiteral("Groupe"), 0);
      return;
    case kGoodsQty: {
      const std::optional<vb::Date> day = dateIn(fgrWork->TextMatrix(row, kGoodsDate));
      // The line's own date decides whether its quantity may change: without a readable date, or
      // with one that TestPeriod turns down, no box opens.
      if (!day || !TestPeriod(*day, -1)) return;
      ViewText(kGoodsQty, 0, true);
      txtWork[0]->setAlignment(2);
      setDirty(kGoods);
      return;
    }
    case kGoodsPriceOut:
      ViewText(kGoodsPriceOut, 0, true);
      setDirty(kGoods);
      return;
    default: return;
  }
}

// Runs twice for one new line. The first choice is the group, which decides whether works or goods
// are offered next; the second is the item itself, after which the quantity box opens.
void frmCart::comboFoundGoods(std::int32_t code, const QString& text) {
  const int row = fgrWork->Row();
  if (comboSource_ == QLatin1String("Groupe")) {
    fgrWork->setTextMatrix(row, kGoodsGroup, QString::number(code));
    cbmWork->control()->setVisible(false);
    const bool work = goodsLineIsWork(row);
    // An empty picture is set for goods, so the work picture does not stay behind when the group
    // is changed from a work to goods.
    fgrWork->setCellPictureAt(row, kGoodsName, work ? workPicture() : QPixmap());
    EditCell.Col = kGoodsName;
    ViewCombo(kGoodsName, work ? QStringLiteral("Works") : QStringLiteral("Goods"), 1);
    return;
  }
  // The item's code goes in first because goodsLineIsWork on the next line reads this cell.
  fgrWork->setTextMatrix(row, kGoodsItem, QString::number(code));
  fgrWork->setTextMatrix(row, kGoodsName, goodsLineIsWork(row) ? kWorkNameGap + text : text);
  // The unit comes from column 3 of the combo's chosen row.
  fgrWork->setTextMatrix(row, kGoodsUnit, cbmWork->core()->Rezalt(3).toString());
  cbmWork->control()->setVisible(false);
  // A price of 0 lets goodsQuantityEntered put in the item's own selling price.
  fgrWork->setTextMatrix(row, kGoodsPriceOut, QStringLiteral("0"));
  EditCell.Col = kGoodsQty;
  ViewText(kGoodsQty, 0, true);
  txtWork[0]->setAlignment(2);
}

void frmCart::dateClickedGoods(vb::Date day) {
  const int row = fgrWork->Row();
  // Row 0 is the heading, and the grid may have fewer rows than when the calendar was opened.
  if (row < 1 || row >= fgrWork->Rows()) return;
  fgrWork->setTextMatrix(row, kGoodsDate, cellDate(day));
  // Without this mark LoadFromFormGoods would skip the row and the new date would be lost.
  fgrWork->setRowData(row, kNewDateMark);
  ocxCalendar->setVisible(false);
  setDirty(kGoods);
}

// Sends the typed text to the price or quantity handler by the column under edit. The box is
// emptied and hidden afterwards, also after a database error, so the handlers must read the text
// themselves before returning.
void frmCart::textEnteredGoods(int index) {
  const QString step = QStringLiteral("Редактирование количества ") + QString::number(tbDoc->Tab());
  try {
    if (EditCell.Col == kGoodsPriceOut)
      goodsPriceEntered(index);
    else
      goodsQuantityEntered(index);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" SetWorkTxt ") + step);
  }
  txtWork[index]->setText(QString());
  txtWork[index]->setVisible(false);
  fgrWork->SetFocus();
  txtWork[0]->setAlignment(0);
}

void frmCart::goodsPriceEntered(int index) {
  const int row = EditCell.Row;
  const QString text = txtWork[index]->Text().trimmed();
  const std::optional<double> price = handgoods::typedNumber(text);
  txtWork[index]->setVisible(false);
  if (!price) {
    vb::MsgBox(QStringLiteral("Цена должна быть цифровой!"), vb::vbExclamation, vb::appTitle());
    return;
  }
  const std::int32_t id = idIn(fgrWork->TextMatrix(row, kGoodsId));
  if (id == 0) return;  // a line not stored yet takes its price when its quantity stores it
  // A stored line's price is posted at once. The grid takes the new text only when the core
  // accepts it, so after a refusal the old price stays on screen.
  const Outcome out = handgoods::setPriceOut(CurrentCartCard, id, goodsLineIsWork(row),
                                             fgrWork->TextMatrix(row, kGoodsName).trimmed(), *price);
  ShowMessages(out.messages);
  if (out.done) fgrWork->setTextMatrix(row, kGoodsPriceOut, text);
}

// Gathers all the core needs to store a new line, for works and goods alike. The group name is
// read from the item's record, not from the row, while the unit comes from the row. A missing date
// becomes today.
handgoods::NewLine frmCart::newLine(int row, std::int32_t itemId, const QString& name, double qty) const {
  handgoods::NewLine line;
  line.cardId = CurrentCartCard;
  line.itemId = itemId;
  line.name = name;
  line.qty = qty;
  line.day = dateIn(fgrWork->TextMatrix(row, kGoodsDate)).value_or(vb::Today());
  line.setting81 = ReadPar(81, vb::Variant(1)).trimmed();
  line.forecast = datePlan_;
  line.clientId = ownerId_;
  clsTovar item;
  item.setInit(itemId);
  line.groupName = item.GroupeName();
  line.unit = fgrWork->TextMatrix(row, kGoodsUnit);
  return line;
}

// The stock rows a write-off made, as the goods grid shows them: the first into the row
// being entered (when given), each further one as a line of its own.
void frmCart::showWrittenRows(int row, const handgoods::LineOutcome& out, std::int32_t itemId, double priceOut) {
  const QString group = fgrWork->TextMatrix(row, kGoodsGroup);
  const QString name = fgrWork->TextMatrix(row, kGoodsName);
  const QString unit = fgrWork->TextMatrix(row, kGoodsUnit);
  // An empty id cell means the row is still being entered and can take the first record. For a new
  // line of 5 written off as 3 and 2, this row shows 3 and an added row shows 2. For a stored line
  // both records become added rows.
  bool first = fgrWork->TextMatrix(row, kGoodsId).trimmed().isEmpty();
  for (const WriteOffRecord& rec : out.value.written) {
    int r = row;
    if (!first) {
      // The row is appended at the end, so its index is read from the grid only afterwards.
      AddEmptyString(fgrWork);
      r = fgrWork->Rows() - 1;
      fgrWork->setTextMatrix(r, kGoodsNumber, QString::number(r));
      fgrWork->setTextMatrix(r, kGoodsGroup, group);
      fgrWork->setTextMatrix(r, kGoodsDate, cellDate(vb::Today()));
      fgrWork->setTextMatrix(r, kGoodsItem, QString::number(itemId));
      fgrWork->setTextMatrix(r, kGoodsName, name);
      fgrWork->setTextMatrix(r, kGoodsUnit, unit);
    }
    first = false;
    fgrWork->setTextMatrix(r, kGoodsId, QString::number(rec.outputId));
    fgrWork->setTextMatrix(r, kGoodsQty, number(rec.qty));
    fgrWork->setTextMatrix(r, kGoodsPrice, number(rec.price));
    // The selling price is the caller's, the same for each record, while cost price, sum and batch
    // differ from record to record.
    fgrWork->setTextMatrix(r, kGoodsPriceOut, number(priceOut));
    fgrWork->setTextMatrix(r, kGoodsSum, number(rec.sum));
    fgrWork->setTextMatrix(r, kGoodsBatch, QString::number(rec.batchId));
    fgrWork->setTextMatrix(r, kGoodsWork, QString::number(out.value.workId));
  }
}

// A quantity typed on the goods tab: a work line is stored or changed at its price, a new
// goods line written off FIFO, a stored one changed after the worker confirms.
void frmCart::goodsQuantityEntered(int index) {
  const int row = EditCell.Row;
  if (row < 1 || row >= fgrWork->Rows()) return;
  vb::TextBox* box = txtWork[index];
  const QString typed = box->Text().trimmed();
  const std::optional<double> qty = handgoods::typedNumber(typed);
  box->setVisible(false);
  // quantityRefusal gives the reason when it has one; text that is not a number but got no reason
  // from it is answered with the general message. Below this block qty surely holds a value.
  if (const QString refusal = handgoods::quantityRefusal(typed); !qty || !refusal.isEmpty()) {
    vb::MsgBox(refusal.isEmpty() ? QStringLiteral("Количество должно быть цифровым!") : refusal, vb::vbExclamation,
               vb::appTitle());
    return;
  }
  // The last two members, name and sale price, start empty and are filled below, once the item is
  // loaded.
  EnteredQuantity entered{row, typed, *qty, idIn(fgrWork->TextMatrix(row, kGoodsItem)),
                          idIn(fgrWork->TextMatrix(row, kGoodsId)), {}, 0};
  clsTovar item;
  item.setInit(entered.itemId);
  entered.salePrice = item.PriceOut();
  double priceOut = 0;
  // A missing, unreadable or zero selling price is replaced by the item's own; any other price in
  // the cell is kept.
  if (!vb::parseNumber(fgrWork->TextMatrix(row, kGoodsPriceOut), priceOut) || priceOut == 0)
    fgrWork->setTextMatrix(row, kGoodsPriceOut, number(entered.salePrice));
  entered.name = fgrWork->TextMatrix(row, kGoodsName).trimmed();

  if (goodsLineIsWork(row)) {
    if (entered.id != 0) return workQuantityChanged(entered);
    return workLineAdded(entered);
  }
  if (entered.id == 0) return goodsLineAdded(entered);
  goodsQuantityChanged(entered, item);
}

// Posts the new quantity first and touches the quantity and sum cells only on success. The sum is
// price times quantity to five places: 12.5 at a quantity of 3 gives 37.5.
void frmCart::workQuantityChanged(const EnteredQuantity& e) {
  double price = 0;
  if (!vb::parseNumber(fgrWork->TextMatrix(e.row, kGoodsPrice), price)) fgrWork->setTextMatrix(e.row, kGoodsPrice, "0");
  const Outcome out = handgoods::editWork(CurrentCartCard, e.id, e.itemId, e.name, e.qty, price);
  ShowMessages(out.messages);
  if (!out.done) return;
  fgrWork->setTextMatrix(e.row, kGoodsSum, number(rounding::halfEven(price * e.qty, 5)));
  fgrWork->setTextMatrix(e.row, kGoodsQty, e.typed);
}

void frmCart::workLineAdded(const EnteredQuantity& e) {
  const handgoods::LineOutcome out = handgoods::addWork(newLine(e.row, e.itemId, e.name, e.qty));
  ShowMessages(out.messages);
  if (!out.done) return;
  // With the id in place the row counts as stored, so the next quantity typed on it goes to
  // workQuantityChanged and does not add a second work.
  fgrWork->setTextMatrix(e.row, kGoodsId, QString::number(out.value.lineId));
  fgrWork->setTextMatrix(e.row, kGoodsPrice, number(out.value.price));
  fgrWork->setTextMatrix(e.row, kGoodsSum, number(rounding::halfEven(out.value.price * e.qty, 5)));
  // The "0" batch marks the row as a work for LoadFromFormGoods, just as a loaded work row has it.
  fgrWork->setTextMatrix(e.row, kGoodsBatch, QStringLiteral("0"));
  fgrWork->setTextMatrix(e.row, kGoodsWork, QString::number(out.value.workId));
  fgrWork->setTextMatrix(e.row, kGoodsQty, e.typed);
  clearNew();
  DrawGraficGradusCart();
}

void frmCart::goodsLineAdded(const EnteredQuantity& e) {
  // The goods come out of the worker's own warehouse: one who has none chooses it first.
  if (!RequireUserWH()) return;
  // The ledger refuses a shortage with its own message; the row then stays without an id.
  const handgoods::LineOutcome out = handgoods::addGoods(newLine(e.row, e.itemId, e.name, e.qty));
  ShowMessages(out.messages);
  if (!out.done) return;
  // The quantity cells come from the write-off records and not from the typed text, since one
  // entry may be split over several batches.
  showWrittenRows(e.row, out, e.itemId, e.salePrice);
  clearNew();
  DrawGraficGradusCart();
}

// A stored goods line: the shortage and the question come before anything moves.
void frmCart::goodsQuantityChanged(const EnteredQuantity& e, const clsTovar& item) {
  const int row = e.row;
  double old = 0;
  vb::parseNumber(fgrWork->TextMatrix(row, kGoodsQty), old);
  // Quantities are compared as whole hundred-thousandths, so noise in the last digits of a double
  // does not count as a change: 2 and 2.000001 are the same here and nothing is posted.
  if (rounding::hundredThousandths(old) == rounding::hundredThousandths(e.qty)) return;
  if (!RequireUserWH()) return;
  if (const ::Refusal shortFall = handgoods::shortage(e.itemId, e.name, old, e.qty, 0); shortFall.refused()) {
    shortFall.show();
    return;
  }
  // The worker is asked only when there was a quantity to change from. The second button, No, is
  // the default, so a stray Enter changes nothing.
  if (rounding::hundredThousandths(old) != 0 &&
      vb::MsgBox(QStringLiteral("Подтверждаете смену количества товара ") + e.name + QStringLiteral(" c ") +
                     handgoods::numberText(old) + QStringLiteral(" на ") + handgoods::numberText(e.qty) + u'?',
                 vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
    return;
  const handgoods::LineOutcome out = handgoods::changeGoods(CurrentCartCard, e.id, e.itemId, e.name, old, e.qty, 0,
                                                            item.GroupeName(), fgrWork->TextMatrix(row, kGoodsUnit));
  ShowMessages(out.messages);
  if (!out.done) return;
  if (rounding::hundredThousandths(e.qty) == 0) {
    // The line went back whole: the ledger deleted it.
    fgrWork->setRow(row);
    RemoveRow(fgrWork);
    return;
  }
  double further = 0;
  for (const WriteOffRecord& rec : out.value.written) further += rec.qty;
  // The line keeps the part that did not go to new records. Raised from 2 to 5 with records for 2
  // further pieces, it shows 3, and the remaining 2 appear in rows of their own, so the rows still
  // add up to 5.
  const double own = rounding::halfEven(e.qty - further, 5);
  fgrWork->setTextMatrix(row, kGoodsQty, number(own));
  double price = 0;
  vb::parseNumber(fgrWork->TextMatrix(row, kGoodsPrice), price);
  fgrWork->setTextMatrix(row, kGoodsSum, number(rounding::halfEven(own * price, 5)));
  // What the line's own batch could not give came FIFO as further lines, at no selling price.
  showWrittenRows(row, out, e.itemId, 0);
}

// ---------------------------------------------------------------------------------------
// Quality.

void frmCart::LoadToFormQuality() {
  try {
    GridCols = qualityColumns(fgrWork->Width());
    dao::Recordset rs = MainDb.OpenRecordset(qualitySql(), dao::dbOpenSnapshot, 0, {CurrentCartCard});
    RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), kQualityColor, kQualityNumber, -1, -1, -1, -1, -1,
                      -1);
    fgrWork->setFixedCols(0);
    const vb::Date today = vb::Today();
    if (fgrWork->Rows() < 2) {
      dtBeginW->setValue(today);
      dtEndW->setValue(today);
    } else {
      dtBeginW->setValue(dateIn(fgrWork->TextMatrix(1, kQualityWorkDate)).value_or(today));
      dtEndW->setValue(dateIn(fgrWork->TextMatrix(fgrWork->Rows() - 1, kQualityWorkDate)).value_or(today));
      for (int r = 1; r < fgrWork->Rows(); ++r) SetDelta(r);
      const int last = fgrWork->Rows() - 1;
      fgrWork->setTopRow(last);
      SelectRow(fgrWork, last, static_cast<std::int16_t>(fgrWork->Cols() - 1), false, false);
    }
    fgrWork->setScrollBars(2);
    // Has to come after the date pickers are set, because CalcAvgWeight takes its period from
    // them. With no rows it is given work id 0.
    CalcAvgWeight(fgrWork->Rows() > 1 ? idIn(fgrWork->TextMatrix(1, kQualityId)) : 0);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToFormQuality"));
  }
}

// Rewrites and paints the deviation cell as deltaLook says. When deltaLook reports no change the
// cell is left as it was, old colours included, so a caller that repaints a row must clear them
// first.
void frmCart::SetDelta(int row) {
  try {
    const DeltaLook look = deltaLook(fgrWork->TextMatrix(row, kQualityDelta));
    if (!look.changed) return;
    // Colour and bold apply to the current cell, so the selection is moved to the deviation cell
    // and then put back.
    const int keepRow = fgrWork->Row(), keepCol = fgrWork->Col();
    fgrWork->setRow(row);
    fgrWork->setCol(kQualityDelta);
    fgrWork->setCellForeColor(look.colour);
    fgrWork->setCellFontBold(look.bold);
    fgrWork->setTextMatrix(row, kQualityDelta, look.text);
    fgrWork->setRow(keepRow);
    fgrWork->setCol(keepCol);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral("SetDelta "));
  }
}

// Finds the спецификация of the given work and shows its averages and count over the period in the
// date pickers. The figures belong to the спецификация, not just to this one work.
void frmCart::CalcAvgWeight(std::int32_t workId) {
  try {
    clsCart card;
    card.setInit(CurrentCartCard);
    const std::int32_t spec = card.WorkSpecCodeCart(workId);
    lbSpecName->setTag(QString::number(spec));
    lbSpecName->setCaption(card.WorkSpecName(workId));
    double in = 0, out = 0;
    const vb::Variant from = dtBeginW->Value(), to = dtEndW->Value();
    // An empty date picker counts as today, at either end of the period.
    const std::int32_t count = card.CalcAvgWeight(spec, in, out, from.isNull() ? vb::Today() : from.toDate(),
                                                  to.isNull() ? vb::Today() : to.toDate());
    txWeightInp->setText(number(in));
    txWeightOut->setText(number(out));
    lbSpecQTY->setCaption(QString::number(count));
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" CalcAvgWeight"));
  }
}

void frmCart::fgrWork_Click() {
  GridEditorForm::fgrWork_Click();
  // A row clicked on the quality tab shows its спецификация's averages.
  if (tbDoc->Tab() == kQuality) cmbWeight_Click();
}

void frmCart::cmbWeight_Click() {
  const int row = fgrWork->Row();
  // Averages are recalculated only for a real row of the quality tab, since the id column read
  // below belongs to that tab's layout.
  if (tbDoc->Tab() != kQuality || fgrWork->Rows() < 2 || row < 1) return;
  double id = 0;
  if (vb::parseNumber(fgrWork->TextMatrix(row, kQualityId).trimmed(), id)) CalcAvgWeight(static_cast<std::int32_t>(id));
}

// Sends each row that has an id, whether it was changed or not, with the cells as plain text. The
// flag passed by callers has no effect here.
void frmCart::LoadFromFormQuality(bool) {
  std::vector<QualityRow> rows;
  for (int r = 1; r < fgrWork->Rows(); ++r) {
    const std::int32_t id = idIn(fgrWork->TextMatrix(r, kQualityId));
    if (id == 0) continue;
    rows.push_back({id, fgrWork->TextMatrix(r, kQualityWorkDate), fgrWork->TextMatrix(r, kQualityWeightIn),
                    fgrWork->TextMatrix(r, kQualityWeightOut), fgrWork->TextMatrix(r, kQualityTestDate),
                    fgrWork->TextMatrix(r, kQualityTesterId), fgrWork->TextMatrix(r, kQualityMarkId)});
  }
  const Outcome saved = saveQuality(CurrentCartCard, rows);
  ShowMessages(saved.messages);
  // Also ends the barcode path in textEnteredQuality: after a refusal the exception leaves before
  // the step to the next scan.
  if (!saved.done) throw SavingRefused{};
}

void frmCart::dblClickQuality() {
  const int row = fgrWork->Row();
  switch (EditCell.Col) {
    case kQualityWorkDate:
    case kQualityTestDate:
      ViewCalendar(dateIn(fgrWork->TextMatrix(row, EditCell.Col)).value_or(vb::Today()), 0, 0);
      return;
    case kQualityWeightIn:
    case kQualityWeightOut:
      ViewText(EditCell.Col, 0, true);
      txtWork[0]->setAlignment(2);
      return;
    case kQualityTester:
      // The permission check applies only to work by hand; in barcode mode the tester list opens
      // without it.
      if (!barcodeMode() && !mayChooseTester(UserStatus, adding(), ReadParTotal(35, vb::Variant(0)))) {
        vb::MsgBox(QStringLiteral("Действие запрещено!"), vb::vbExclamation, vb::appTitle());
        return;
      }
      ViewCombo(kQualityTester, QStringLiteral("Workers"), 0);
      return;
    case kQualityMark: ViewCombo(kQualityMark, QStringLiteral("Mark"), 0); return;
    default: return;
  }
}

// The choice is kept twice in the row: the code in an id column, which LoadFromFormQuality saves,
// and the text for the worker to see. Both must be written together.
void frmCart::comboFoundQuality(std::int32_t code, const QString& text) {
  const int row = fgrWork->Row();
  const QString rowNumber = fgrWork->TextMatrix(row, kQualityNumber);
  if (EditCell.Col == kQualityTester) {
    fgrWork->setTextMatrix(row, kQualityTesterId, QString::number(code));
    fgrWork->setTextMatrix(row, kQualityTester, text);
    // Choosing a tester also dates the test today, replacing any earlier date, and so makes two
    // journal entries.
    fgrWork->setTextMatrix(row, kQualityTestDate, cellDate(vb::Today()));
    journal(QStringLiteral("Установка тестера ряд ") + rowNumber + QStringLiteral(" в ") + text);
    journal(QStringLiteral("Установка даты теста ряд ") + rowNumber + QStringLiteral(" в ") +
            fgrWork->TextMatrix(row, kQualityTestDate));
  } else if (EditCell.Col == kQualityMark) {
    fgrWork->setTextMatrix(row, kQualityMarkId, QString::number(code));
    fgrWork->setTextMatrix(row, kQualityMark, text);
    journal(QStringLiteral("Установка оценки качества ряд ") + rowNumber + QStringLiteral(" в ") + text);
  }
  cbmWork->control()->setVisible(false);
  setDirty(kQuality);
}

void frmCart::dateClickedQuality(vb::Date day) {
  // The row and column come from EditCell, where the calendar was opened, and both are checked
  // because only the two date columns may take a day.
  const int row = EditCell.Row, col = EditCell.Col;
  ocxCalendar->setVisible(false);
  if (row < 1 || row >= fgrWork->Rows() || (col != kQualityWorkDate && col != kQualityTestDate)) return;
  fgrWork->setTextMatrix(row, col, cellDate(day));
  setDirty(kQuality);
  journal((col == kQualityWorkDate ? QStringLiteral("Установка даты работы ряд ")
                                   : QStringLiteral("Установка даты теста ряд ")) +
          fgrWork->TextMatrix(row, kQualityNumber) + QStringLiteral(" в ") + fgrWork->TextMatrix(row, col));
}

void frmCart::textEnteredQuality(int index) {
  vb::TextBox* box = txtWork[index];
  const int row = EditCell.Row;
  // The column is read from the box's tag, not from EditCell. Text and tag are taken before the
  // box is cleared and hidden.
  const int col = vb::Variant(box->Tag()).toInt();
  const QString text = box->Text().trimmed();
  double weight = 0;
  box->setText(QString());
  box->setVisible(false);
  txtWork[0]->setAlignment(0);
  if (row < 1 || row >= fgrWork->Rows() || (col != kQualityWeightIn && col != kQualityWeightOut)) return;
  // The finite check turns away values such as infinity or NaN that a parser might accept as
  // numbers.
  if (!vb::parseNumber(text, weight) || !std::isfinite(weight)) {
    vb::MsgBox(QStringLiteral("Вес должен быть цифровым!"), vb::vbExclamation, vb::appTitle());
    return;
  }
  journal((col == kQualityWeightIn ? QStringLiteral("Установка веса вх ряд ") : QStringLiteral("Установка веса вых ряд ")) +
          fgrWork->TextMatrix(row, kQualityNumber) + QStringLiteral(" в ") + text);
  fgrWork->setTextMatrix(row, col, text);
  if (barcodeMode()) {
    // The barcode work mode stores each weight as it is scanned and goes on.
    LoadFromFormQuality(true);
    if (RegBarCode) RegBarCode->StepNext(0);
    return;
  }
  // The deviation follows the output weight, painted afresh.
  fgrWork->setTextMatrix(row, kQualityDelta,
                         deltaText(fgrWork->TextMatrix(row, kQualityWeightOut), fgrWork->TextMatrix(row, kQualityEtalon)));
  const int keepCol = fgrWork->Col();
  // The old colour and bold are cleared first because SetDelta paints only when there is something
  // to mark. Without this a weight corrected to normal would keep its earlier warning look.
  fgrWork->setRow(row);
  fgrWork->setCol(kQualityDelta);
  fgrWork->setCellForeColor(0);
  fgrWork->setCellFontBold(false);
  fgrWork->setCol(keepCol);
  SetDelta(row);
  fgrWork->SetFocus();
  setDirty(kQuality);
}

// ---------------------------------------------------------------------------------------
// Web views.

void frmCart::LoadToFormWWW() {
  try {
    GridCols = webViewsColumns(fgrWork->Width());
    dao::Recordset rs = MainDb.OpenRecordset(webViewsSql(), dao::dbOpenSnapshot, 0, {CurrentCartCard});
    RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), -1, -1, -1, -1, -1, -1, -1, -1);
    // The grid needs at least one column that is not fixed, hence the check on the count.
    if (fgrWork->Cols() > 1) fgrWork->setFixedCols(1);
    fgrWork->setScrollBars(2);
    if (fgrWork->Rows() > 1) fgrWork->setTopRow(fgrWork->Rows() - 1);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToFormWWW"));
  }
}

// ---------------------------------------------------------------------------------------
// The exchange fund.

void frmCart::LoadToFormEternalCartridge() {
  try {
    GridCols = fundColumns(fgrWork->Width());
    dao::Recordset rs = MainDb.OpenRecordset(fundSql(), dao::dbOpenSnapshot, 0, {CurrentCartCard});
    RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), kFundColor, kFundNumber, -1, -1, -1, -1, -1, -1);
    // The picture goes into the client cell, the one where a double click opens the client list.
    for (int r = 1; r < fgrWork->Rows(); ++r) fgrWork->setCellPictureAt(r, kFundClient, imLoad->Picture());
    fgrWork->setScrollBars(2);
    if (fgrWork->Rows() > 1) fgrWork->setTopRow(fgrWork->Rows() - 1);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("LoadToFormEternalCartridge"));
  }
}

// Works like the quality save: rows with an id go to the core as text, changed or not, and a
// refusal is thrown. The flag is not used.
void frmCart::LoadFromFormEternalCartridge(bool) {
  std::vector<FundRow> rows;
  for (int r = 1; r < fgrWork->Rows(); ++r) {
    const std::int32_t id = idIn(fgrWork->TextMatrix(r, kFundId));
    if (id == 0) continue;
    rows.push_back({id, fgrWork->TextMatrix(r, kFundLastDate), fgrWork->TextMatrix(r, kFundClientId),
                    fgrWork->TextMatrix(r, kFundBarCode), fgrWork->TextMatrix(r, kFundRemark)});
  }
  const Outcome saved = saveFund(CurrentCartCard, rows);
  ShowMessages(saved.messages);
  if (!saved.done) throw SavingRefused{};
}

void frmCart::dblClickEternal() {
  const int row = fgrWork->Row();
  switch (EditCell.Col) {
    case kFundLastDate:
      ViewCalendar(dateIn(fgrWork->TextMatrix(row, kFundLastDate)).value_or(vb::Today()), 0, 0);
      return;
    case kFundClient: chooseFundClient(row); return;
    case kFundBarCode:
    case kFundRemark: ViewText(EditCell.Col, 0, true); return;
    default: return;
  }
}

void frmCart::chooseFundClient(int row) {
  // The client window is not opened a second time while it is loaded, and a user with status 4 may
  // not choose a client at all.
  if (vb::Forms::IsFormLoaded(QStringLiteral("frmClient")) || UserStatus == 4) return;
  // CurrentClient carries the value both ways: it goes in as the row's present client and is read
  // as the choice once the window closes, with 0 meaning none.
  CurrentClient = idIn(fgrWork->TextMatrix(row, kFundClientId));
  if (!ShowFormAndWait(QStringLiteral("frmClient"))) return;
  // The list may have gone meanwhile (the window reloaded or closed).
  if (CurrentClient == 0 || tbDoc->Tab() != kEternal || row >= fgrWork->Rows()) return;
  clsClient client;
  client.setInit(CurrentClient);
  fgrWork->setTextMatrix(row, kFundClientId, QString::number(CurrentClient));
  fgrWork->setTextMatrix(row, kFundClient, client.Name());
  SetFocus();
  setDirty(kEternal);
  // The barcode work mode stores the client at once and goes on.
  if (barcodeMode()) {
    // A refused save throws here, so StepNext is not reached and the scan does not move on without
    // the client stored.
    LoadFromFormEternalCartridge(true);
    if (RegBarCode) RegBarCode->StepNext(0);
  }
}

void frmCart::comboFoundEternal(std::int32_t, const QString&) { cbmWork->control()->setVisible(false); }

void frmCart::dateClickedEternal(vb::Date day) {
  const int row = fgrWork->Row();
  ocxCalendar->setVisible(false);
  if (row < 1 || row >= fgrWork->Rows()) return;
  // The picked day is checked against the reception date in the same row before anything is
  // written. With reception on 10.03, picking 05.03 gives the message and leaves the cell as it
  // was.
  if (issueBeforeReception(fgrWork->TextMatrix(row, kFundFirstDate), day)) {
    vb::MsgBox(QStringLiteral("Дата приема не может быть позже даты выдачи!"), vb::vbInformation, vb::appTitle());
    return;
  }
  fgrWork->setTextMatrix(row, kFundLastDate, cellDate(day));
  setDirty(kEternal);
}

void frmCart::textEnteredEternal(int index) {
  vb::TextBox* box = txtWork[index];
  const int row = EditCell.Row;
  const int col = vb::Variant(box->Tag()).toInt();
  // Only the barcode and remark columns accept typed text. It is stored as typed, without
  // trimming, and must be copied before the box is emptied below.
  if (row >= 1 && row < fgrWork->Rows() && (col == kFundBarCode || col == kFundRemark))
    fgrWork->setTextMatrix(row, col, box->Text());
  box->setText(QString());
  box->setVisible(false);
  fgrWork->SetFocus();
  setDirty(kEternal);
}

// ---------------------------------------------------------------------------------------
// The goods search of the goods tab: a good chosen there starts its line in one step.

void frmCart::stWork_Find() {
  try {
    // The search works only where a line could also be added by hand: on the goods tab, in a card
    // that may be edited, with the sums off.
    if (!stWork || readOnly_ || tbDoc->Tab() != kGoods || chSum->Value() == vb::vbChecked) return;
    if (!adding()) chNew->setValue(vb::vbChecked);  // appends the new row
    // Read after the new row may have been appended, so it points at that row.
    const int row = fgrWork->Rows() - 1;
    // If the last row already has an id it is a stored line and must not be overwritten by the
    // good found.
    if (row < 1 || !fgrWork->TextMatrix(row, kGoodsId).trimmed().isEmpty()) return;
    // Adding a line opens the group combo; group and item are already known here, so that step is
    // skipped.
    cbmWork->control()->setVisible(false);
    fgrWork->setRow(row);
    EditCell.Row = static_cast<std::int16_t>(row);
    EditCell.Col = kGoodsQty;
    fgrWork->setTextMatrix(row, kGoodsNumber, QString::number(row));
    // Group and item must both be in the row before goodsLineIsWork is asked, since it reads these
    // two cells.
    fgrWork->setTextMatrix(row, kGoodsGroup, QString::number(stWork->CodeGrp()));
    fgrWork->setTextMatrix(row, kGoodsItem, QString::number(stWork->CodeTovar()));
    const bool work = goodsLineIsWork(row);
    fgrWork->setTextMatrix(row, kGoodsName, work ? kWorkNameGap + stWork->NameTovar() : stWork->NameTovar());
    fgrWork->setCellPictureAt(row, kGoodsName, work ? workPicture() : QPixmap());
    fgrWork->setTextMatrix(row, kGoodsUnit, stWork->NameUnit());
    fgrWork->SetFocus();
    // From here the line goes on as one added by hand: the quantity typed reaches
    // goodsQuantityEntered, which fills in the selling price if the cell has none and stores the
    // line.
    ViewText(kGoodsQty, 0, true);
    txtWork[0]->setAlignment(2);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" stWork_Find"));
  }
}
