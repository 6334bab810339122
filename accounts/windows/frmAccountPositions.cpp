// The positions page of the account window: the grid, its editors, adding and deleting
// a position, prices and sums.
#include <cmath>

#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "accounts/AccountDocuments.h"
#include "accounts/windows/frmAccount.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/WorkText.h"

using accountcard::numberText;
using accountcard::typedNumber;

namespace {
// These names tie an editor to its data: editorFor hands one out as a choice, and listSource turns
// the same name into a query or a ready list. A name added here needs a branch in both.
const QString kWorks = QStringLiteral("work");
const QString kGroups = QStringLiteral("group");
const QString kManufacturers = QStringLiteral("manufacturer");
const QString kCartModels = QStringLiteral("cartmodel");
const QString kAppModels = QStringLiteral("appmodel");
const QString kGoods = QStringLiteral("goods");

int w(double v) { return static_cast<int>(std::lround(v)); }

// Gives the first field of the first record as text; no record and a null field both come back as
// an empty string.
QString scalarText(const QString& sql, std::int32_t id) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {vb::Variant(id)});
  if (rs.Eof() || rs(0).Value().isNull()) return {};
  return rs(0).Value().toString();
}
}  // namespace

void frmAccount::positionsColumns() {
  // W is a third of the grid's width. At 9000 it is 3000, and the visible columns take 250, twice
  // 1071, 3000 and six times 600, which is 8992. The zero-width columns hold the ids of work,
  // group and item that the other methods read.
  const double W = std::round(gridWidthForColumns() / 3.0);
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

// The heading row, a row outside the grid and text that is not a number all read as 0, so callers
// cannot tell an empty cell from a zero.
double frmAccount::cell(int row, int col) const {
  if (row < 1 || row >= fgrWork->Rows()) return 0;
  return typedNumber(fgrWork->TextMatrix(row, col)).value_or(0);
}

// Rows are counted from 1, so passing 0 skips nothing and gives the full total. Passing a real row
// gives the total as it will be once that row is gone, which the deletions need beforehand.
double frmAccount::totalWithout(int skippedRow, int col) const {
  std::vector<double> sums;
  for (int r = 1; r < fgrWork->Rows(); ++r)
    if (r != skippedRow) sums.push_back(cell(r, col));
  return accountcard::total(sums);
}

bool frmAccount::confirmDeletion() {
  // The second button, "No", is the default, so pressing Enter by habit deletes nothing.
  return vb::MsgBox(QStringLiteral("Подтверждаете удаление записи ?"), vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2,
                    vb::appTitle()) == vb::vbYes;
}

// The date that counts is the one in the account's header, for payments and document lines as
// well; today stands in when the header holds no date.
bool frmAccount::periodOpen(bool warn) const {
  const vb::Variant date = dpDate->Value();
  return TestPeriod(date.isDate() ? date.toDate() : vb::Today(), warn ? -1 : 0);
}

// Serves both the account's positions and the document lines, as insertRow passes either kind of
// row through it. Numbers come from the cells' text, so an unreadable one becomes 0.
accountcard::Position frmAccount::positionOf(int row) const {
  accountcard::Position p;
  p.id = rowId(0, row);
  p.workId = static_cast<std::int32_t>(cell(row, cWorkId));
  p.groupId = static_cast<std::int32_t>(cell(row, cGroupId));
  p.group = fgrWork->TextMatrix(row, cGroup);
  p.itemId = static_cast<std::int32_t>(cell(row, cItemId));
  p.item = fgrWork->TextMatrix(row, cItem);
  p.unit = fgrWork->TextMatrix(row, cUnit);
  p.qty = cell(row, cQty);
  p.qtyOut = cell(row, cQtyOut);
  p.price = cell(row, cPrice);
  p.sum = cell(row, cSum);
  return p;
}

// ---------------------------------------------------------------------------------------
// Editors.

GridEditorForm::CellEditor frmAccount::editorFor(int tab, int col) const {
  // On the documents page cells are edited only while EditTarget is 4, the value preparePopup sets
  // there. A closed period refuses the editor on each page, with a warning.
  if (tab == 1 && EditTarget != 4) return CellEditor::none();
  if (!periodOpen(true)) return CellEditor::none();
  if (tab == 2) {
    // The new row gets its date, zero sum and worker before any of its editors opens. The casts
    // are needed because this method is const but prepares the row on the way.
    const_cast<frmAccount*>(this)->fillNewPayment(fgrWork->Row());
    switch (col) {
      case pType:
        return CellEditor::choice(QStringLiteral("paykind"));
      case pDate: {
        // Workers held to cash payments keep the day a payment was entered on.
        if (cashOnly()) return CellEditor::none();
        const auto day = vb::Date::parse(fgrWork->TextMatrix(fgrWork->Row(), pDate));
        // The calendar is opened here as a side effect and "none" is returned, so the grid puts no
        // editor of its own over the cell. A date that cannot be read starts the calendar at
        // today.
        const_cast<frmAccount*>(this)->ViewCalendar(fgrWork, day ? day->dateOnly() : vb::Today());
        return CellEditor::none();
      }
      case pSum:
        return CellEditor::text(2);
      case pPayRemark:
        return CellEditor::text(0);
      default:
        return CellEditor::none();
    }
  }
  switch (col) {
    case cWork:
      return CellEditor::choice(kWorks);
    case cGroup:
      return CellEditor::choice(kGroups);
    case cItem: {
      const int row = fgrWork->Row();
      const QString group = fgrWork->TextMatrix(row, cGroupId);
      // The goods list is filtered by the row's group, so without a group there is nothing to
      // choose from.
      if (group.trimmed().isEmpty() || group == u"0") {
        vb::MsgBox(QStringLiteral("Выберите группу товара!"), vb::vbInformation, vb::appTitle());
        return CellEditor::none();
      }
      // The two own groups choose an item in two steps, manufacturer and then model. Clearing
      // modelStep_ makes cbmAccountList_Find take the next choice as the manufacturer, and the
      // heading in row 0 tells the worker which step is on.
      if (group == u"-1" || group == u"-2") {
        fgrWork->setTextMatrix(0, cItem, QStringLiteral("Производитель картриджа"));
        const_cast<frmAccount*>(this)->modelStep_ = false;
        return CellEditor::choice(kManufacturers);
      }
      return CellEditor::choice(kGoods);
    }
    case cQty:
    case cToIssue:
    case cPrice:
      return CellEditor::text(2);
    default:
      return CellEditor::none();
  }
}

// The first value of the result says what the second is: true for a query, false for a ready list
// of codes and names.
GridEditorForm::ListSource frmAccount::listSource(const QString& listName) const {
  if (listName == kWorks)
    return {true, QStringLiteral("SELECT AccountWork.Id, AccountWork.Name From AccountWork ORDER BY AccountWork.Id")};
  if (listName == u"paykind") return {true, accountcard::paymentKindsQuery(cashOnly())};
  if (listName == kGroups) {
    // The two own groups first, then the goods groups by name.
    QString list = QStringLiteral("-1;Картриджи;-2;Сервис-центр");
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT TovarsGroupe.Id, TovarsGroupe.Name From TovarsGroupe ORDER BY TovarsGroupe.Name"),
        dao::dbOpenSnapshot);
    list += BuildComboList(rs);
    return {false, list};
  }
  // The join leaves only manufacturers that have at least one row in CartModels, and the grouping
  // shows each of them once.
  if (listName == kManufacturers)
    return {true, QStringLiteral("SELECT CartManuf.Id, CartManuf.Name FROM CartManuf INNER JOIN CartModels ON CartManuf.Id = "
                                 "CartModels.Manuf GROUP BY CartManuf.Id, CartManuf.Name ORDER BY CartManuf.Name")};
  // Both model lists depend on manufacturer_, which cbmAccountList_Find must have set before it
  // opens them.
  if (listName == kCartModels)
    return {true, QStringLiteral("SELECT CartModels.Id, CartModels.Name FROM CartModels WHERE CartModels.Manuf = %1 ORDER BY "
                                 "CartModels.Name")
                      .arg(manufacturer_)};
  if (listName == kAppModels)
    return {true, QStringLiteral("SELECT AppModels.Id, AppTypes.Name + ' ' + CartManuf.Name + ' ' + AppModels.Name FROM "
                                 "(AppTypes RIGHT JOIN AppModels ON AppTypes.Id = AppModels.Type) LEFT JOIN CartManuf ON "
                                 "AppModels.Manuf = CartManuf.Id WHERE AppModels.Manuf = %1 ORDER BY AppModels.Name")
                      .arg(manufacturer_)};
  // Any name not matched above ends here, with the goods of the current row's group.
  const std::int32_t group = static_cast<std::int32_t>(cell(fgrWork->Row(), cGroupId));
  return {true, QStringLiteral("SELECT Tovars.Id, Tovars.Name, TovarsUnit.Name FROM Tovars LEFT JOIN TovarsUnit ON "
                               "Tovars.Id_unit = TovarsUnit.Id WHERE Tovars.ID_main = %1 ORDER BY Tovars.Name")
                    .arg(group)};
}

// The text is changed in place, a dot becoming a comma, before it is read as a number. Each
// refusal carries the cell's old text, and an empty result means the value is accepted.
std::optional<GridEditorForm::CellRefusal> frmAccount::checkText(int tab, int row, int col, QString& text) {
  // On the payments page only the sum is a number; the remark passes as typed.
  if (tab == 2 && col != pSum) return std::nullopt;
  text = DotToComma(text);
  const QString kept = fgrWork->TextMatrix(row, col);
  const auto value = typedNumber(text);
  if (!value) return CellRefusal{QStringLiteral("Значение должно быть цифровым!"), kept, vb::vbExclamation};
  // A payment may be negative (money given back).
  if (tab == 2) {
    const QString beyond = bounds::moneyRefusal(*value, bounds::Sign::Any);
    if (!beyond.isEmpty()) return CellRefusal{beyond, kept, vb::vbExclamation};
    return std::nullopt;
  }
  if (*value < 0) return CellRefusal{QStringLiteral("Значение должно быть положительным!"), kept, vb::vbExclamation};
  // Beyond what a quantity or a price may hold the column would cut the number from view
  // and the posting refuse it: the worker is told here, in words.
  const QString beyond = col == cPrice ? bounds::moneyRefusal(*value) : bounds::quantityRefusal(*value, bounds::Sign::NotNegative);
  if (!beyond.isEmpty()) return CellRefusal{beyond, kept, vb::vbExclamation};
  // With 3 already issued, a quantity of 2 is refused and 3 is accepted.
  if (col == cQty && cell(row, cQtyOut) > *value) return CellRefusal{QStringLiteral("Нельзя выписать меньше выданного!"), kept};
  // No more may be issued than is left: with 10 ordered and 4 issued, 6 passes and 7 is refused.
  if (col == cToIssue && cell(row, cQty) - cell(row, cQtyOut) < *value)
    return CellRefusal{tab == 0 ? QStringLiteral("Нельзя выдать больше чем выписано в счете!")
                            : QStringLiteral("Нельзя выдать больше чем выписано в документе!"),
                   kept};
  return std::nullopt;
}

// Brings the sums in line with the cell just written. A quantity or a price changes the row's sum
// and through it the page's total; the amount to issue changes neither.
void frmAccount::textWritten(int tab, int row, int col) {
  if (tab == 2 && col == pSum) SetSumPay();
  if (tab == 2) return;
  if (col == cQty) SetSumRow(row);
  if (col != cPrice) return;
  SetSumRow(row);
  // A typed price becomes the item's own only where no discount is shown and the
  // workstation keeps typed prices.
  const QString item = fgrWork->TextMatrix(row, cItemId);
  if (!vb::Variant(item).isNumeric() || item.trimmed().isEmpty()) return;
  if (tDisc->Text() != u"0" || vb::Variant(ReadPar(80, vb::Variant(0))).toLong() == 0) return;
  const std::int32_t group = static_cast<std::int32_t>(cell(row, cGroupId));
  // In group -1 a price is remembered for the item together with the work, so a row without a work
  // has nothing to keep it under.
  if (group == -1 && !vb::Variant(fgrWork->TextMatrix(row, cWorkId)).isNumeric()) return;
  // A failure to remember the price is only reported: the typed price and the row's sum are
  // already in the grid and stay there.
  try {
    accountcard::rememberPrice(group, static_cast<std::int32_t>(cell(row, cItemId)),
                               static_cast<std::int32_t>(cell(row, cWorkId)), cell(row, cPrice));
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("SetWorkTxt")));
  }
}

void frmAccount::afterCommit(int tab, int row, int col) {
  // A group chosen outside the adding mode leads on to the name.
  if (tab == 0 && col == cGroup) {
    // The name has to be asked anew because listChosen empties the item whenever a group is
    // chosen.
    EditCell.Col = cItem;
    fgrWork_DblClick();
  }
}

// Runs twice for an item of group -1 or -2. The first pass keeps the manufacturer and opens the
// list of its models; the second, with modelStep_ set, goes on to cbmWork_Find like any ordinary
// choice.
void frmAccount::cbmAccountList_Find() {
  const int row = fgrWork->Row();
  const QString group = fgrWork->TextMatrix(row, cGroupId);
  if (EditCell.Col == cItem && (group == u"-1" || group == u"-2") && !modelStep_) {
    manufacturer_ = cbmWork->Code();
    cbmWork->control()->setVisible(false);
    // With no manufacturer chosen the list just closes, and modelStep_ stays false, so the next
    // attempt starts from the manufacturer again.
    if (manufacturer_ == 0) return;
    // Set before the second list opens, or the model picked from it would be taken for another
    // manufacturer.
    modelStep_ = true;
    fgrWork->setTextMatrix(0, cItem, QStringLiteral("Товар"));
    ViewCombo(cItem, group == u"-1" ? kCartModels : kAppModels);
    return;
  }
  modelStep_ = false;
  cbmWork_Find();
}

// The price depends on the item, the work, the client and the discount. The item and work ids must
// therefore be in the row before the call, and SetSumRow must follow it, since only the price cell
// is written here.
void frmAccount::priceCartridgeWork(int row) {
  const double price = accountcard::cartridgeWorkPrice(static_cast<std::int32_t>(cell(row, cItemId)),
                                                       static_cast<std::int32_t>(cell(row, cWorkId)),
                                                       vb::Variant(txClient->Tag()).toLong(), discountPercent());
  fgrWork->setTextMatrix(row, cPrice, numberText(price));
}

void frmAccount::listChosen(int tab, int row, int col, std::int32_t code, const QString& text) {
  // The payment kind is the one list on this page, so the column need not be looked at.
  if (tab == 2) {
    fgrWork->setTextMatrix(row, pTypeId, QString::number(code));
    fgrWork->setTextMatrix(row, pType, text);
    return;
  }
  switch (col) {
    case cWork:
      fgrWork->setTextMatrix(row, cWorkId, QString::number(code));
      fgrWork->setTextMatrix(row, cWork, text);
      // A change of work alters the price only for group -1, and only once a model is chosen;
      // before that there is nothing to price.
      if (fgrWork->TextMatrix(row, cGroupId) == u"-1" && cell(row, cItemId) != 0) {
        priceCartridgeWork(row);
        SetSumRow(row);
      }
      return;
    case cGroup:
      fgrWork->setTextMatrix(row, cGroupId, QString::number(code));
      fgrWork->setTextMatrix(row, cGroup, text);
      // The old item belongs to the old group, so its id and name are cleared together.
      fgrWork->setTextMatrix(row, cItemId, QStringLiteral("0"));
      fgrWork->setTextMatrix(row, cItem, QString());
      return;
    case cItem: {
      const QString group = fgrWork->TextMatrix(row, cGroupId);
      fgrWork->setTextMatrix(row, cItemId, QString::number(code));
      fgrWork->setTextMatrix(row, cItem, text);
      if (group == u"-1") {
        fgrWork->setTextMatrix(row, cUnit, QStringLiteral("шт"));
        // Work 1 is put in as the starting choice, replacing any work chosen before. It must be in
        // the row before priceCartridgeWork, which reads it from there; choosing another work
        // later prices the row again.
        fgrWork->setTextMatrix(row, cWorkId, QStringLiteral("1"));
        fgrWork->setTextMatrix(row, cWork,
                               scalarText(QStringLiteral("SELECT AccountWork.Name FROM AccountWork WHERE AccountWork.Id = ?"), 1));
        priceCartridgeWork(row);
        SetSumRow(row);
        // Outside the adding mode a chosen model is stored at once.
        if (chNew->Value() != vb::vbChecked) {
          // The row is marked and the page set dirty first, because saveIfDirty goes by those
          // marks.
          markEdited(tab, row);
          setDirty(tab);
          saveIfDirty(tab);
        }
      } else if (group == u"-2") {
        // No price is looked up for group -2: the one already in the row stays and the sum is
        // worked out from it.
        fgrWork->setTextMatrix(row, cUnit, QStringLiteral("шт"));
        SetSumRow(row);
      } else {
        // Goods without a unit find no record through the inner join, and the unit cell is left
        // empty.
        fgrWork->setTextMatrix(
            row, cUnit,
            scalarText(QStringLiteral("SELECT TovarsUnit.Name FROM Tovars INNER JOIN TovarsUnit ON Tovars.Id_unit = "
                                      "TovarsUnit.Id WHERE Tovars.Id = ?"),
                       code));
        // A document line takes the goods' own price: discounts belong to the account.
        fgrWork->setTextMatrix(row, cPrice, numberText(accountcard::goodsPrice(code, tab == 1 ? 0 : discountPercent())));
        SetSumRow(row);
      }
      return;
    }
    default:
      fgrWork->setTextMatrix(row, col, text);
  }
}

// ---------------------------------------------------------------------------------------
// Adding.

bool frmAccount::mayStartNewRow(int tab) {
  // An account must have a client and an issuing organisation before it can take rows; an empty
  // tag and "0" both mean that none was chosen.
  if (txClient->Tag() == u"0" || txClient->Tag().isEmpty()) {
    vb::MsgBox(QStringLiteral("Укажите клиента!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  if (txOrgan->Tag() == u"0" || txOrgan->Tag().isEmpty()) {
    vb::MsgBox(QStringLiteral("Выберите организацию выставителя счета!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  if (!periodOpen(true)) return false;
  // Rows are stored under the account's id, so an account not stored yet is stored first, and its
  // failure stops the adding. Only after that are the documents and payments pages opened, as they
  // too need the id.
  if (accountId() < 1 && !AddNewAccountT()) return false;
  tbDoc->setTabEnabled(1, true);
  tbDoc->setTabEnabled(2, true);
  // On the documents page "Добавить" adds a document, or a line to the current one.
  return tab != 1 || mayAddOnDocumentsPage();
}

// The cells a new row asks for, in this order. The group must come before the item, whose list
// depends on it.
std::vector<int> frmAccount::newRowCells(int tab) const {
  if (tab == 2) return {pType, pSum};
  if (pickStarting_) return {};
  std::vector<int> cells = {cGroup, cItem, cQty};
  // The price is asked only while the row has none.
  const int row = fgrWork->Row();
  // An item that brought its own price is thus not asked for one; a row of group -2 that still has
  // 0 is.
  if (row >= 1 && row < fgrWork->Rows() && cell(row, cPrice) == 0) cells.push_back(cPrice);
  return cells;
}

void frmAccount::insertRow(int tab, int row) {
  try {
    if (tab == 2) {
      const std::int32_t id = accountcard::insertPayment(accountId(), paymentOf(row));
      // The id written into the row marks it as stored. The handler below relies on this: a row
      // whose id is still 0 was never saved.
      fgrWork->setTextMatrix(row, pId, QString::number(id));
      return;
    }
    // Empty number cells are filled with "0" so that the row shows the same values that positionOf
    // reads and the insert stores.
    for (int c = cQty; c <= cSum; ++c)
      if (fgrWork->TextMatrix(row, c).isEmpty()) fgrWork->setTextMatrix(row, c, QStringLiteral("0"));
    if (tab == 1) {
      accountdocs::Line line;
      line.p = positionOf(row);
      const std::int32_t id = accountdocs::insertLine(CurrentAct, line);
      fgrWork->setTextMatrix(row, cId, QString::number(id));
      fgrWork->setTextMatrix(row, cAccountLine, QStringLiteral("0"));
      SetSumAct();
      return;
    }
    const std::int32_t id = accountcard::insertPosition(accountId(), positionOf(row));
    fgrWork->setTextMatrix(row, cId, QString::number(id));
    // A good from the goods search is one row: the adding ends with it.
    if (singlePick_) {
      // The flag holds for one row only; left set, it would end the next ordinary adding after its
      // first row.
      singlePick_ = false;
      chNew->setValue(vb::vbUnchecked);
    }
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("AddNewAccount")));
    // A row the account refused does not stay in the window as if it were stored, nor
    // in the totals the window shows: the adding ends and takes the unsaved row away.
    if (row < fgrWork->Rows() && rowId(tab, row) == 0) {
      chNew->setValue(vb::vbUnchecked);
      if (tab == 0) SetSum();
      else if (tab == 1) SetSumAct();
      else if (tab == 2) SetSumPay();
    }
  }
}

// ---------------------------------------------------------------------------------------
// Deleting.

void frmAccount::mnuDelete_Click() {
  // One menu item serves all three pages. On the documents page EditTarget decides what is
  // deleted, and any value other than 0, 1 and 4 deletes nothing. Errors from the payment and
  // document branches are reported here too.
  try {
    const int tab = tbDoc->Tab();
    if (tab == 2) return deletePaymentRow();
    if (tab == 1) {
      if (EditTarget == 0) return mnuDeleteAct_Click();
      if (EditTarget == 1) return mnuDeleteWH_Click();
      if (EditTarget == 4) return deleteLineRow();
      return;
    }
    if (tab != 0) return;
    if (!periodOpen(true)) return;
    const int row = fgrWork->Row();
    if (accountId() < 1 || fgrWork->Rows() < 2 || row < 1) return;
    InitAdds();
    // The quantity shown in the grid gives a quick answer before any question is asked.
    // deletePosition can still refuse afterwards, and then the row stays in the window.
    if (cell(row, cQtyOut) > 0) {
      vb::MsgBox(QStringLiteral("Позция присутсвует в расходных документах!"), vb::vbInformation, vb::appTitle());
      return;
    }
    const std::int32_t id = rowId(0, row);
    if (id == 0) return;
    if (!confirmDeletion()) return;
    // Taken before the row is removed, by skipping it: of 100, 40 and 60, deleting the 40 leaves
    // 160.
    const double total = totalWithout(row, cSum);
    if (!accountcard::deletePosition(id, accountId())) {
      vb::MsgBox(QStringLiteral("Позция присутсвует в расходных документах!"), vb::vbInformation, vb::appTitle());
      return;
    }
    RemoveRow(fgrWork);
    // The box is given the new total while loading_ is set. SetSum then compares it with the grid,
    // and where the two agree it writes no header and only renews the sum without VAT.
    loading_ = true;
    Sum->setText(numberText(total));
    loading_ = false;
    SetSum();
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuDelete_Click")));
  }
}

void frmAccount::preparePopup(int tab, bool rowHasId) {
  const int row = fgrWork->Row();
  // Only a stored row can be deleted, and a position or line only while nothing of it is issued.
  // Payments skip that test because their grid has no such column.
  mnuDelete->setEnabled(rowHasId && (tab == 2 || cell(row, cQtyOut) <= 0));
  // From here on the menu acts on the line under the cursor: mnuDelete_Click goes to
  // deleteLineRow, and editorFor lets the cells be edited.
  if (tab == 1) EditTarget = 4;
  // The document items: while a row still has something to take into a document (on the
  // documents page: to deliver); the manual choice only for works and repairs.
  const bool toTake = tab != 2 && PositionsExistToVid();
  const QString group = fgrWork->TextMatrix(row, cGroupId);
  mnuActSelect->setVisible(toTake);
  mnuActCreate->setVisible(toTake);
  mnuActCreate->setCaption(tab == 1 ? QStringLiteral("Выдача со склада") : QStringLiteral("Создать документ"));
  mnuActHandle->setVisible(tab == 1 && toTake && (group == u"-1" || group == u"-2"));
  mnuWH->setVisible(tab != 2);
  if (tab != 2) mnuWH->setCaption(QStringLiteral("На складе: ") + numberText(available(row)));
}

// ---------------------------------------------------------------------------------------
// Sums.

void frmAccount::SetSumRow(int row) {
  // The row's sum is written first, because the page totals are added up from those cells. A total
  // is renewed only when the tab control and currentTab() name the same page; otherwise the grid's
  // rows may not be the ones that total stands for.
  if (row < 1 || row >= fgrWork->Rows()) return;
  fgrWork->setTextMatrix(row, cSum, numberText(accountcard::rowSum(cell(row, cPrice), cell(row, cQty))));
  if (tbDoc->Tab() == 0 && currentTab() == 0) SetSum();
  if (tbDoc->Tab() == 1 && currentTab() == 1) SetSumAct();
}

void frmAccount::SetSum() {
  try {
    if (tbDoc->Tab() == 0 && currentTab() == 0) {
      const double total = totalWithout(0, cSum);
      // The new total is compared with the number in the box, so nothing is written when it has
      // not changed. An empty box reads as 0 and therefore stays empty while the total is 0.
      if (total != typedNumber(Sum->Text()).value_or(0)) {
        // The earlier value is put back rather than false: when SetSum runs during loading, the
        // flag must stay set, and the header is then not written either.
        const bool was = loading_;
        loading_ = true;
        Sum->setText(numberText(total));
        loading_ = was;
        // The header is written the moment the total changes; what it stores as the
        // total is what the stored positions give, so a row edited and not saved yet
        // (its line waits for "Ok" or a page change) never leaves a total without it.
        headerDirty_ = true;
        if (!was) LoadFromFormProp();
      }
    }
    // Renewed on each call, even when the total is the same, because the VAT rate may have
    // changed. An empty rate counts as 0.
    txSumwPdv->setText(numberText(accountcard::withoutVat(typedNumber(Sum->Text()).value_or(0),
                                                          typedNumber(PDV->Text()).value_or(0))));
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("SetSum")));
  }
}
