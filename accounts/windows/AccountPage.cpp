// What every page of the account window shares, and the editing of a position's row: the
// account's positions and the lines of a document.
#include <cmath>

#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "accounts/AccountDocuments.h"
#include "foundation/WorkValues.h"
#include "accounts/windows/AccountPage.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/WorkText.h"

using accounts::accountcard::numberText;
using accounts::accountcard::typedNumber;

namespace {
// These keys tie editor() to list(): editor() returns one in CellEditor::choice and list() answers
// it with rows. Only the first five are compared by name there. The goods key is what remains
// after them, so a new key added without its own branch in list() would get the goods query.
const QString kWorks = QStringLiteral("work");
const QString kGroups = QStringLiteral("group");
const QString kManufacturers = QStringLiteral("manufacturer");
const QString kCartModels = QStringLiteral("cartmodel");
const QString kAppModels = QStringLiteral("appmodel");
const QString kGoods = QStringLiteral("goods");

using F = frmAccount;
using enum frmAccount::Col;

// Binds id to the single ? of the query and gives the first column of the first row. No row and a
// Null both come back as an empty text, so the caller can write the result straight into a cell.
QString scalarText(const QString& sql, std::int32_t id) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {vb::Variant(id)});
  if (rs.Eof() || rs(0).Value().isNull()) return {};
  return rs(0).Value().toString();
}
}  // namespace

// The row is checked but the column is not. A 0 may mean an empty cell, a text or a real zero;
// code that must tell them apart reads TextMatrix itself, as textWritten() does for the work of a
// cartridge.
double numberIn(const vb::FlexGrid* grid, int row, int col) {
  if (row < 1 || row >= grid->Rows()) return 0;
  return typedNumber(grid->TextMatrix(row, col)).value_or(0);
}

// The cells are collected first and handed over together, so the rounding is left to
// accountcard::total and not done row by row here. The default skippedRow of 0 is the header,
// which the loop never reaches, so nothing is left out.
double columnTotal(const vb::FlexGrid* grid, int col, int skippedRow) {
  std::vector<double> sums;
  for (int r = 1; r < grid->Rows(); ++r)
    if (r != skippedRow) sums.push_back(numberIn(grid, r, col));
  return accounts::accountcard::total(sums);
}

// The columns are brought inside the grid last, after the figures and dates have taken the width
// they need.
void fitFigures(vb::FlexGrid* grid, std::initializer_list<int> cols) {
  for (int col : cols) FlexFitColumnToText(grid, col);
  FlexFitDateColumns(grid);
  FlexKeepColumnsInside(grid);
}

// ---------------------------------------------------------------------------------------
// The page.

bool AccountPage::showsStoredRow() const { return grid()->Rows() > 1 && rowId(1) != 0; }

// On a plain page only the deletion depends on the row. PositionRowsPage replaces this method
// without calling it and sets the deletion by its own, stricter rule.
void AccountPage::preparePopup(bool rowHasId) { card().enableDelete(rowHasId); }

int AccountPage::gridWidth() const {
  // The columns share the grid's width inside its border and its vertical scroll bar:
  // measured on the grid's outer width they would end under the scroll bar, with a
  // horizontal bar to reach the sums.
  return grid()->ClientWidth();
}

// A negative discount also counts as none: "-5" gives 0, "10" gives 10. The price calls therefore
// never receive a percent below zero.
double AccountPage::discountPercent() const {
  const auto d = typedNumber(card().discountText());
  return d && *d > 0 ? *d : 0;
}

// The second button, No, is the default, so pressing Enter by habit deletes nothing.
bool AccountPage::confirmDeletion() {
  return vb::MsgBox(QStringLiteral("Подтверждаете удаление записи ?"), vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2,
                    vb::appTitle()) == vb::vbYes;
}

// An account without a valid date is judged by today's date. The flag passed on is -1 or 0, the
// numeric True and False of Visual Basic.
bool AccountPage::periodOpen(bool warn) const {
  const vb::Variant date = card().accountDate();
  const vb::Date day = date.isDate() ? date.toDate() : vb::Today();
  return TestPeriod(day, warn ? -1 : 0);
}

// ---------------------------------------------------------------------------------------
// A position's row.

void PositionRowsPage::positionsColumns() {
  // W is a third of the usable width, and the visible columns take their shares of it. With a
  // width of 9000, W is 3000: the number column gets 250, work and group 1071 each, the item name
  // 3000 and the six narrow columns 600 each, 8992 in all. The columns of width 0 keep the ids out
  // of sight. The order of the entries is the order of the columns that the Col constants address,
  // so the two must change together.
  const double W = std::round(gridWidth() / 3.0);
  GridCols = {{0, QStringLiteral("Id"), 1},
              {w(W / 10 - 50), QStringLiteral("#"), 4},
              {0, QStringLiteral("Id_work"), 1},
              {w(W / 2 - W / 7), QStringLiteral("Работа"), 1},
              {0, QStringLiteral("ГруппаКод"), 1},
              {w(W / 2 - W / 7), QStringLiteral("Группа"), 1},
              {0, QStringLiteral("Id_Tovar"), 1},
              {w(W), QStringLiteral("Наименование"), 1},
              {w(W / 5), QStringLiteral("Ед.изм."), 4},
              {w(W / 5), QStringLiteral("Кол-во"), 7},
              {w(W / 5), QStringLiteral("Выдано"), 7},
              {w(W / 5), QStringLiteral("Выдать"), 7},
              {w(W / 5), QStringLiteral("Цена"), 7},
              {w(W / 5), QStringLiteral("Сумма"), 7}};
}

void PositionRowsPage::fitPositionFigures() const { fitFigures(grid(), {cQty, cQtyOut, cToIssue, cPrice, cSum}); }

// Empty cells become 0 in the numeric fields. The sum is copied from its cell and not worked out
// again, so SetSumRow() must have run after the last change of price or quantity.
accounts::accountcard::Position PositionRowsPage::positionOf(int row) const {
  accounts::accountcard::Position p;
  p.id = rowId(row);
  p.workId = static_cast<std::int32_t>(cell(row, cWorkId));
  p.groupId = static_cast<std::int32_t>(cell(row, cGroupId));
  p.group = grid()->TextMatrix(row, cGroup);
  p.itemId = static_cast<std::int32_t>(cell(row, cItemId));
  p.item = grid()->TextMatrix(row, cItem);
  p.unit = grid()->TextMatrix(row, cUnit);
  p.qty = cell(row, cQty);
  p.qtyOut = cell(row, cQtyOut);
  p.price = cell(row, cPrice);
  p.sum = cell(row, cSum);
  return p;
}

// The loop relies on the columns from cQty to cSum standing next to each other and all being
// numeric. Only empty cells are filled; any other content stays.
void PositionRowsPage::zeroNumbers(int row) const {
  for (int c = cQty; c <= cSum; ++c)
    if (grid()->TextMatrix(row, c).isEmpty()) grid()->setTextMatrix(row, c, QStringLiteral("0"));
}

double PositionRowsPage::available(int row) const {
  return accounts::accountdocs::available(static_cast<std::int32_t>(cell(row, cGroupId)), static_cast<std::int32_t>(cell(row, cItemId)),
                                vb::Variant(card().clientTag()).toLong(), UserWH);
}

// ---------------------------------------------------------------------------------------
// Editors.

AccountPage::CellEditor PositionRowsPage::editor(int row, int col) const {
  // The period is tested before the column, so in a closed period no cell opens and the worker
  // gets the message whichever cell was tried.
  if (!periodOpen(true)) return CellEditor::none();
  switch (col) {
    case cWork:
      return CellEditor::choice(kWorks, cWorkId);
    case cGroup:
      return CellEditor::choice(kGroups, cGroupId);
    case cItem: {
      // The goods list is filtered by the row's group, so an item cannot be chosen before its
      // group. Both an empty id and "0" mean that no group is set; listChosen() writes "0" only
      // for the item, but a choice with code 0 can put it here too.
      const QString group = grid()->TextMatrix(row, cGroupId);
      if (group.trimmed().isEmpty() || group == u"0") {
        vb::MsgBox(QStringLiteral("Выберите группу товара!"), vb::vbInformation, vb::appTitle());
        return CellEditor::none();
      }
      // Groups -1 (cartridges) and -2 (service centre) take a model instead of goods, in two
      // lists: the maker, then that maker's models. The header names the first step until
      // listFound() puts the usual caption back. No id column goes with this choice because the
      // maker is not stored in the row.
      if (group == u"-1" || group == u"-2") {
        grid()->setTextMatrix(0, cItem, QStringLiteral("Производитель картриджа"));
        // A two-step choice abandoned after the maker would leave this flag set, and listFound()
        // would then let the next maker be written as if it were a model.
        modelStep_ = false;
        return CellEditor::choice(kManufacturers);
      }
      return CellEditor::choice(kGoods, cItemId);
    }
    case cQty:
    case cToIssue:
    case cPrice:
      return CellEditor::text(2);
    default:
      return CellEditor::none();
  }
}

// The first member of the result says how to read the second: true for a query, false for a ready
// list of codes and names. Several lists depend on the grid's current row or on manufacturer_, so
// these must be set before the list is opened.
AccountPage::ListSource PositionRowsPage::list(const QString& listName) const {
  if (listName == kWorks)
    return {true, QStringLiteral("SELECT AccountWork.Id, AccountWork.Name From AccountWork ORDER BY AccountWork.Id")};
  if (listName == kGroups) {
    // The two own groups first, then the goods groups by name.
    QString list = QStringLiteral("-1;Картриджи;-2;Сервис-центр");
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT TovarsGroupe.Id, TovarsGroupe.Name From TovarsGroupe ORDER BY TovarsGroupe.Name"),
        dao::dbOpenSnapshot);
    list += BuildComboList(rs);
    return {false, list};
  }
  // The join keeps the makers that have at least one row in CartModels, and the grouping names
  // each of them once.
  if (listName == kManufacturers) {
    ListSource makers{true, QStringLiteral("SELECT CartManuf.Id, CartManuf.Name FROM CartManuf INNER JOIN CartModels ON "
                                           "CartManuf.Id = CartModels.Manuf GROUP BY CartManuf.Id, CartManuf.Name ORDER BY "
                                           "CartManuf.Name")};
    // The line's own model opens the list on its maker (the cell shows the model).
    const int row = grid()->Row();
    const auto model = static_cast<std::int32_t>(cell(row, cItemId));
    if (model != 0) {
      // Model ids of cartridges and of appliances come from separate tables, so the group must
      // decide where the id is looked up; the same number may exist in both.
      const QString models = grid()->TextMatrix(row, cGroupId) == u"-1" ? QStringLiteral("CartModels") : QStringLiteral("AppModels");
      dao::Recordset rs = MainDb.OpenRecordset(
          QStringLiteral("SELECT CartManuf.Id, CartManuf.Name FROM %1 INNER JOIN CartManuf ON %1.Manuf = CartManuf.Id WHERE "
                         "%1.Id = %2")
              .arg(models)
              .arg(model),
          dao::dbOpenSnapshot);
      // If the model is not found the list still opens, only without a maker selected.
      if (!rs.Eof()) {
        makers.code = static_cast<std::int32_t>(rs(0).Value().toLong());
        makers.text = rs(1).Value().toString();
      }
    }
    return makers;
  }
  if (listName == kCartModels)
    return {true, QStringLiteral("SELECT CartModels.Id, CartModels.Name FROM CartModels WHERE CartModels.Manuf = %1 ORDER BY "
                                 "CartModels.Name")
                      .arg(manufacturer_)};
  if (listName == kAppModels)
    return {true, QStringLiteral("SELECT AppModels.Id, AppTypes.Name + ' ' + CartManuf.Name + ' ' + AppModels.Name FROM "
                                 "(AppTypes RIGHT JOIN AppModels ON AppTypes.Id = AppModels.Type) LEFT JOIN CartManuf ON "
                                 "AppModels.Manuf = CartManuf.Id WHERE AppModels.Manuf = %1 ORDER BY AppModels.Name")
                      .arg(manufacturer_)};
  const std::int32_t group = static_cast<std::int32_t>(cell(grid()->Row(), cGroupId));
  return {true, QStringLiteral("SELECT Tovars.Id, Tovars.Name, TovarsUnit.Name FROM Tovars LEFT JOIN TovarsUnit ON "
                               "Tovars.Id_unit = TovarsUnit.Id WHERE Tovars.ID_main = %1 ORDER BY Tovars.Name")
                    .arg(group)};
}

// Returns nothing when the value is accepted, otherwise the message with the cell's present text
// to restore. The text is changed in place, so "2.5" goes on as "2,5". The checks run from the
// plainest to the most dependent: a number, its sign, its own bound, the sums it leads to, and
// last what has been issued.
std::optional<AccountPage::CellRefusal> PositionRowsPage::checkText(int row, int col, QString& text) {
  text = DotToComma(text);
  const QString kept = grid()->TextMatrix(row, col);
  const auto value = typedNumber(text);
  if (!value) return CellRefusal{QStringLiteral("Значение должно быть цифровым!"), kept, vb::vbExclamation};
  if (*value < 0) return CellRefusal{QStringLiteral("Значение должно быть положительным!"), kept, vb::vbExclamation};
  // Beyond what a quantity or a price may hold the column would cut the number from view
  // and the posting refuse it: the worker is told here, in words.
  const QString beyond = col == cPrice ? bounds::moneyRefusal(*value) : bounds::quantityRefusal(*value, bounds::Sign::NotNegative);
  if (!beyond.isEmpty()) return CellRefusal{beyond, kept, vb::vbExclamation};
  // Each within its bound, a price and a quantity may still give a row sum, or the
  // account's or document's total, past the greatest sum: the value that would give it is
  // refused in the posting's words, the row keeps its own.
  if (col == cQty || col == cPrice) {
    // The grid still holds the old value while the typed one is being checked, so the typed value
    // stands in for its own cell and the other factor is read from the row.
    const double qty = col == cQty ? *value : cell(row, cQty), price = col == cPrice ? *value : cell(row, cPrice);
    const QString named = (col == cQty ? QStringLiteral("Количество ") : QStringLiteral("Цена ")) + text.trimmed();
    QString beyond = bounds::lineSumRefusal(qty, price, named);
    if (beyond.isEmpty()) {
      // The row's new sum is added to the stored sums of the other rows. With sums 100, 50 and 30
      // and the second row about to become 80, the total tested is 80 + 100 + 30 = 210; counting
      // the row's old 50 as well would refuse valid values.
      double total = accounts::accountcard::rowSum(price, qty);
      for (int r = 1; r < grid()->Rows(); ++r)
        if (r != row) total += cell(r, cSum);
      beyond = bounds::totalRefusal(total, accounts::accountcard::positionNamed(grid()->TextMatrix(row, cItem)),
                                    tab() == F::kPositions ? QStringLiteral("сумма счета") : QStringLiteral("сумма документа"));
    }
    if (!beyond.isEmpty()) return CellRefusal{beyond, kept, vb::vbExclamation};
  }
  // With 4 already issued, a quantity of 4 is accepted and 3 is refused.
  if (col == cQty && cell(row, cQtyOut) > *value) return CellRefusal{QStringLiteral("Нельзя выписать меньше выданного!"), kept};
  // The amount to issue is limited by what is left, not by the whole quantity: of 10 with 4
  // issued, 6 passes and 7 is refused.
  if (col == cToIssue && cell(row, cQty) - cell(row, cQtyOut) < *value)
    return CellRefusal{tab() == F::kPositions ? QStringLiteral("Нельзя выдать больше чем выписано в счете!")
                                              : QStringLiteral("Нельзя выдать больше чем выписано в документе!"),
                       kept};
  return std::nullopt;
}

// A new quantity or price changes the row's sum; the amount to issue changes nothing else. Only a
// price goes on to the part that may store it for the item.
void PositionRowsPage::textWritten(int row, int col) {
  if (col == cQty) SetSumRow(row);
  if (col != cPrice) return;
  SetSumRow(row);
  // A typed price becomes the item's own only where no discount is shown and the
  // workstation keeps typed prices.
  const QString item = grid()->TextMatrix(row, cItemId);
  if (!vb::Variant(item).isNumeric() || item.trimmed().isEmpty()) return;
  // The discount is compared as text, so only an exact "0" counts as none. Setting 80 defaults to
  // 0, which leaves typed prices in the row alone.
  if (card().discountText() != u"0" || vb::Variant(ReadPar(80, vb::Variant(0))).toLong() == 0) return;
  const std::int32_t group = static_cast<std::int32_t>(cell(row, cGroupId));
  // The price of a cartridge belongs to the model together with the work, so without a work there
  // is nothing to store it under.
  if (group == -1 && !vb::Variant(grid()->TextMatrix(row, cWorkId)).isNumeric()) return;
  try {
    accounts::accountcard::rememberPrice(group, static_cast<std::int32_t>(cell(row, cItemId)),
                               static_cast<std::int32_t>(cell(row, cWorkId)), cell(row, cPrice));
  } catch (const vb::Error& e) {
    // A failure to store the item's price is only shown; the row keeps the typed price and the sum
    // already worked out from it.
    vb::showError(e, errorTitle(QStringLiteral("SetWorkTxt")));
  }
}

// Called when something is picked in a list. For a model the first call takes the maker, opens the
// second list and returns true, so the window writes nothing. The second call returns false and
// the model reaches the row through listChosen(). Every other column goes straight to false.
bool PositionRowsPage::listFound() {
  const int row = grid()->Row();
  const QString group = grid()->TextMatrix(row, cGroupId);
  if (EditCell.Col == cItem && (group == u"-1" || group == u"-2") && !modelStep_) {
    manufacturer_ = card().listCode();
    card().closeList();
    // Without a maker there is no second list to open. The choice still counts as handled,
    // otherwise the window would write it into the item cell.
    if (manufacturer_ == 0) return true;
    // Both manufacturer_ and this flag must be set before the model list opens: list() builds its
    // query from the first, and the next choice is recognised by the second.
    modelStep_ = true;
    grid()->setTextMatrix(0, cItem, QStringLiteral("Товар"));
    card().ViewCombo(cItem, group == u"-1" ? kCartModels : kAppModels, FlexRowCode(grid(), grid()->Row(), cItemId));
    return true;
  }
  modelStep_ = false;
  return false;
}

// Replaces whatever price the row had, a typed one included. The model and the work are read from
// the row, so both ids must be written before the call, and SetSumRow() must follow it because the
// sum is not touched here.
void PositionRowsPage::priceCartridgeWork(int row) {
  const double price = accounts::accountcard::cartridgeWorkPrice(static_cast<std::int32_t>(cell(row, cItemId)),
                                                       static_cast<std::int32_t>(cell(row, cWorkId)),
                                                       vb::Variant(card().clientTag()).toLong(), discountPercent());
  grid()->setTextMatrix(row, cPrice, numberText(price));
}

void PositionRowsPage::listChosen(int row, int col, std::int32_t code, const QString& text) {
  vb::FlexGrid* g = grid();
  switch (col) {
    case cWork:
      g->setTextMatrix(row, cWorkId, QString::number(code));
      g->setTextMatrix(row, cWork, text);
      // Only the price of a cartridge depends on the work, and only once its model is known. Rows
      // of other groups keep their price when the work changes.
      if (g->TextMatrix(row, cGroupId) == u"-1" && cell(row, cItemId) != 0) {
        priceCartridgeWork(row);
        SetSumRow(row);
      }
      return;
    case cGroup:
      // The group the line has already (Enter or Tab on its list) leaves its item.
      if (code == static_cast<std::int32_t>(cell(row, cGroupId)) && code != 0) return;
      g->setTextMatrix(row, cGroupId, QString::number(code));
      g->setTextMatrix(row, cGroup, text);
      // An item belongs to one group, so a new group empties it. The "0" is what the other methods
      // read as no item.
      g->setTextMatrix(row, cItemId, QStringLiteral("0"));
      g->setTextMatrix(row, cItem, QString());
      return;
    case cItem: {
      const QString group = g->TextMatrix(row, cGroupId);
      g->setTextMatrix(row, cItemId, QString::number(code));
      g->setTextMatrix(row, cItem, text);
      if (group == u"-1") {
        g->setTextMatrix(row, cUnit, QStringLiteral("шт"));
        // A chosen cartridge model starts with work 1, whatever work the row had. The id has to be
        // in place before priceCartridgeWork() reads it.
        g->setTextMatrix(row, cWorkId, QStringLiteral("1"));
        g->setTextMatrix(row, cWork,
                         scalarText(QStringLiteral("SELECT AccountWork.Name FROM AccountWork WHERE AccountWork.Id = ?"), 1));
        priceCartridgeWork(row);
        SetSumRow(row);
        // Outside the adding mode a chosen model is stored at once.
        if (!card().adding()) {
          // The row must be marked and the page made dirty before saveIfDirty(), which otherwise
          // would have nothing to act on. While a row is being added this is left out, since its
          // quantity is still to be asked.
          markEdited(row);
          setDirty();
          saveIfDirty(tab());
        }
      } else if (group == u"-2") {
        // No price is looked up for this group, so the sum follows from the price already in the
        // row.
        g->setTextMatrix(row, cUnit, QStringLiteral("шт"));
        SetSumRow(row);
      } else {
        // The inner join finds nothing for goods without a unit, and the cell is then left empty.
        g->setTextMatrix(row, cUnit,
                         scalarText(QStringLiteral("SELECT TovarsUnit.Name FROM Tovars INNER JOIN TovarsUnit ON Tovars.Id_unit = "
                                                   "TovarsUnit.Id WHERE Tovars.Id = ?"),
                                    code));
        // A document line takes the goods' own price: discounts belong to the account.
        g->setTextMatrix(row, cPrice,
                         numberText(accounts::accountcard::goodsPrice(code, tab() == F::kDocuments ? 0 : discountPercent())));
        SetSumRow(row);
      }
      return;
    }
    default:
      g->setTextMatrix(row, col, text);
  }
}

// A cartridge or goods priced on being chosen skips the price step, while a row still at 0 asks
// for it. The answer depends on the moment of the call: before an item is chosen, an empty price
// counts as 0 too.
std::vector<int> PositionRowsPage::newRowCells() const {
  std::vector<int> cells = {cGroup, cItem, cQty};
  // The price is asked only while the row has none.
  const int row = grid()->Row();
  if (row >= 1 && row < grid()->Rows() && cell(row, cPrice) == 0) cells.push_back(cPrice);
  return cells;
}

void PositionRowsPage::preparePopup(bool rowHasId) {
  const int row = grid()->Row();
  frmAccount& f = card();
  // A row from which anything has been issued cannot be deleted from here, even if part of its
  // quantity is still open.
  f.enableDelete(rowHasId && cell(row, cQtyOut) <= 0);
  // The document items: while a row still has something to take into a document (on the
  // documents page: to deliver); the manual choice only for works and repairs.
  const bool toTake = PositionsExistToVid();
  const bool lines = tab() == F::kDocuments;
  const QString group = grid()->TextMatrix(row, cGroupId);
  using Item = frmAccount::PopupItem;
  f.showPopupItem(Item::Select, toTake);
  f.showPopupItem(Item::Create, toTake, lines ? QStringLiteral("Выдача со склада") : QStringLiteral("Создать документ"));
  f.showPopupItem(Item::HandPicked, lines && toTake && (group == u"-1" || group == u"-2"));
  f.showPopupItem(Item::Stock, true, QStringLiteral("На складе: ") + numberText(available(row)));
}

// ---------------------------------------------------------------------------------------
// Sums and what is left to take.

void PositionRowsPage::SetSumRow(int row) {
  // A row outside the data is ignored, so the current row may be passed without a check.
  if (row < 1 || row >= grid()->Rows()) return;
  grid()->setTextMatrix(row, cSum, numberText(accounts::accountcard::rowSum(cell(row, cPrice), cell(row, cQty))));
  fitPositionFigures();
  // The totals are refreshed only while this page's tab is both the shown and the current one,
  // which keeps a change to a page in the background from running sumUp() for it.
  if (card().shownTab() == tab() && card().currentTab() == tab()) sumUp();
}

// Compares the quantity with what has been issued and stops at the first row with a remainder: 5
// against 3 is enough, 5 against 5 is not. Amounts typed for issuing play no part.
bool PositionRowsPage::PositionsExistToVid() const {
  for (int r = 1; r < grid()->Rows(); ++r)
    if (cell(r, cQty) > cell(r, cQtyOut)) return true;
  return false;
}

// Each open row gets its whole remainder, replacing an amount typed before; finished rows are left
// as they are. Rounding to 5 places removes binary residue: 0.3 less 0.1 comes out slightly under
// 0.2 and is written as 0.2.
void PositionRowsPage::mnuActSelect_Click() {
  for (int r = 1; r < grid()->Rows(); ++r)
    if (cell(r, cQty) > cell(r, cQtyOut))
      grid()->setTextMatrix(r, cToIssue, numberText(RoundVal(vb::Variant(cell(r, cQty) - cell(r, cQtyOut)), 5).toDouble()));
}
