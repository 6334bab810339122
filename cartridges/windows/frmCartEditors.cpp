// The in-place editors of the cartridge card's grid, shared by every tab: the text boxes
// txtWork, the list editor (the window's cbmWork(0) and cbmWork(1)) and the month view
// ocxCalendar. The shared handlers check what holds for every tab and hand the tab's
// part to its page (CartPage.h).
#include "BoundCombo.h"
#include "DTPicker.h"
#include "Clock.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Keys.h"
#include "VbError.h"
#include "cartridges/CardLists.h"
#include "cartridges/CardTabs.h"
#include "cartridges/clsCart.h"
#include "cartridges/clsRegBarCode.h"
#include "cartridges/windows/CartPage.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/KeyboardLayout.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"

namespace {
// The stored card has works with a спецификация: its model, type and maker stay.
bool IsWorkPresent() {
  if (CurrentCartCard == 0) return false;
  clsCart card;
  card.setInit(CurrentCartCard);
  return card.WorksWithSpecifications() > 0;
}
}  // namespace

GridEditorForm::ListSource frmCart::listSource(const QString& listName) const {
  if (tbDoc->Tab() == kGoods) {
    // A hand-made line's group, goods or work, from the worker's warehouse.
    double group = 0;
    const int row = fgrWork->Row();
    if (row >= 1 && row < fgrWork->Rows()) vb::parseNumber(fgrWork->TextMatrix(row, cartridges::cardtabs::kGoodsGroup).trimmed(), group);
    if (const auto goods = cartridges::cardtabs::goodsList(listName, static_cast<std::int32_t>(group), UserWH))
      return {true, goods->sql, goods->widths, 0, goods->text, goods->code};
  }
  const cartridges::cardlists::List list =
      cartridges::cardlists::editorList(listName, header_.manufId, header_.typeId, header_.modelId);
  return {list.database, list.source};
}

// ---------------------------------------------------------------------------------------
// Opening the editors.

void frmCart::ViewText(int col, int index, bool fromGrid, int alignment) {
  if (alignment >= 0) txtWork[index]->setAlignment(alignment);
  GridEditorForm::ViewText(col, index);
  if (!fromGrid) txtWork[index]->setText(QString());
}

void frmCart::ViewCombo(int col, const QString& source, int, std::int32_t code) {
  if (source == QLatin1String("Manuf") || source == QLatin1String("Type") || source == QLatin1String("Model")) {
    if (warehouse::specpost::keepsComponents() && IsWorkPresent()) {
      vb::MsgBox(QStringLiteral("Нельзя менять параметры картриджа в карте , если по нему уже выполнены работы!"),
                 vb::vbCritical, vb::appTitle());
      return;
    }
  }
  if (suppressCombo_) {
    suppressCombo_ = false;
    return;
  }
  GridEditorForm::ViewCombo(col, source, code);
}

void frmCart::ViewCalendar(vb::Date day, int left, int top) {
  try {
    noteEditorOpening(tbDoc->Tab());
    if (!TestPeriod(day, -1)) return;
    fgrWork->setCol(EditCell.Col);
    if (left == 0) left = fgrWork->Left() + fgrWork->CellLeft();
    // Under the row where the view shows it, the rows scrolled past not counted.
    if (top == 0) top = fgrWork->Top() + fgrWork->CellTop() + fgrWork->CellHeight();
    // Near the window's bottom the month view opens above the cell.
    if (top + 1.5 * ocxCalendar->Height() > ScaleHeight())
      top = fgrWork->Top() + fgrWork->CellTop() - ocxCalendar->Height();
    if (left > 0) ocxCalendar->setLeft(left);
    if (top > 0) ocxCalendar->setTop(top);
    ocxCalendar->setValue(day);
    ocxCalendar->setVisible(true);
    ocxCalendar->ZOrder(0);
    ocxCalendar->SetFocus();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" ViewCalendar"));
  }
}

void frmCart::ViewComment(const QString& text, const QString& caption) {
  noteEditorOpening(tbDoc->Tab());
  vb::TextBox* box = txtWork[1];
  box->setText(text);
  SetCommentSize(box);
  box->Move(fgrWork->Left(), tbDoc->Top() + (chNew->Height() > 0 ? chNew->Height() : 375), fgrWork->Width(),
            fgrWork->Height());
  SetComment(caption);
  cmbDoc[kPassport]->setVisible(false);
}

// ---------------------------------------------------------------------------------------
// Closing the editors.

frmCart::Typed frmCart::typed(int index) const {
  const vb::TextBox* box = txtWork[index];
  return {box->Text(), vb::Variant(box->Tag()).toInt()};
}

void frmCart::closeText(int index, bool keep, bool realign) {
  vb::TextBox* box = txtWork[index];
  if (!keep) box->setText(QString());
  box->setVisible(false);
  if (realign) txtWork[0]->setAlignment(0);
}

void frmCart::closeList() { cbmWork->control()->setVisible(false); }

vb::Variant frmCart::listValue(int column) const { return cbmWork->core()->Rezalt(column); }

void frmCart::closeCalendar() { ocxCalendar->setVisible(false); }

void frmCart::hideEditors() {
  InitAdds();
  if (txtWork.exists(2)) txtWork[2]->setVisible(false);
  ocxCalendar->setVisible(false);
}

// ---------------------------------------------------------------------------------------
// The grid.

bool frmCart::beforeDblClick(int tab, int) {
  const bool finishedAdvice = tab == kWorks && EditCell.Col == kWAdvice && verdict_ == QLatin1String("END");
  return !header_.readOnly || finishedAdvice;
}

void frmCart::fgrWork_MouseDown(int Button, int Shift, double X, double Y) {
  if (fgrWork->Row() == 0 || fgrWork->Rows() < 2) return;
  if (Button == vb::vbRightButton && !header_.readOnly) {
    GridEditorForm::fgrWork_MouseDown(Button, Shift, X, Y);
    return;
  }
  if (tbDoc->Tab() == kProperties) return;
  if (Button == vb::vbLeftButton || header_.readOnly) FlexColumnAtX(X, static_cast<std::int16_t>(tbDoc->Tab()), fgrWork);
}

void frmCart::fgrWork_KeyDown(int& KeyCode, int) {
  if (KeyCode == vb::vbKeyDelete && !header_.readOnly) mnuDelete_Click();
  // In the barcode work mode Enter confirms the goods written off.
  if (KeyCode == vb::vbKeyReturn && barcodeMode() && tbDoc->Tab() == kGoods && RegBarCode) RegBarCode->StepNext(0);
}

// ---------------------------------------------------------------------------------------
// Keys and focus.

void frmCart::txtWork_KeyDown(int index, int& KeyCode, int) {
  if (index == 1) return;
  lastKey_ = KeyCode;
  TextOverCellKey(txtWork[index], KeyCode, [&] { commitText(index, tbDoc->Tab()); });
}

void frmCart::txtWork_LostFocus(int index) {
  if (index == 1) return;
  try {
    // Left for «Ok» or «Выход», the text waits for the button: «Ok» takes it in, «Выход»
    // asks about it first.
    if (lastKey_ != vb::vbKeyReturn && lastKey_ != vb::vbKeyEscape && txtWork[index]->Visible() && !focusGoesToClose())
      commitText(index, tbDoc->Tab());
    lastKey_ = 0;
  } catch (const vb::Error& e) {
    lastKey_ = 0;
    vb::showError(e, Name() + QStringLiteral(" txtWork_LostFocus"));
  }
}

void frmCart::cbmWork_LostFocus() {
  // While the batch choice may take the focus in the middle of a choice, the list stays.
  if (batchesByHand()) return;
  cbmWork->FlexClose();
  cbmWork->control()->setVisible(false);
}

void frmCart::cbmWork_NotInList() {
  cbmWork->control()->setVisible(false);
  if (tbDoc->Tab() == kWorks && EditCell.Col == kWAdvice) {
    const int row = fgrWork->Row();
    const bool inGrid = row >= 1 && row < fgrWork->Rows();
    // The advice the work holds already, typed again, changes nothing.
    if (closeOnCellValue(cbmWork->control(), fgrWork, inGrid && sameText(cbmWork->Text(), fgrWork->TextMatrix(row, kWAdvice))))
      return;
    if (inGrid) {
      fgrWork->setTextMatrix(row, kWAdvice, cbmWork->Text());
      setDirty(kWorks);
    }
  }
}

void frmCart::cbmWork_Find() {
  try {
    const int tab = tbDoc->Tab();
    if (CurrentCartCard == 0 && tab != kProperties) {
      cbmWork->control()->setVisible(false);
      return;
    }
    if (listKeptItsRow()) return;
    const std::int32_t code = cbmWork->Code();
    const QString chosen = cbmWork->Text();
    listChosen(tab, fgrWork->Row(), EditCell.Col, code, chosen);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" cbmWork_FIND"));
  }
}

void frmCart::ocxCalendar_KeyDown(int& KeyCode, int) {
  monthViewKeyDown(
      KeyCode, ocxCalendar, ocxCalendar->Value(), fgrWork, [this](vb::Date day) { ocxCalendar_DateClick(day); },
      [this] { tickNew(false); });
}

void frmCart::ocxCalendar_DateClick(vb::Date DateClicked) {
  try {
    // The day the cell holds already changes nothing, on any tab.
    const int row = fgrWork->Row();
    const bool inGrid = row >= 1 && row < fgrWork->Rows() && EditCell.Col >= 0 && EditCell.Col < fgrWork->Cols();
    if (closeOnCellValue(ocxCalendar, fgrWork, inGrid && sameDay(fgrWork->TextMatrix(row, EditCell.Col), DateClicked)))
      return;
    if (!TestPeriod(DateClicked, -1)) return;
    if (CartPage* p = page(tbDoc->Tab())) p->dateClicked(DateClicked);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" ocxCalendar_DateClick"));
  }
}

// ---------------------------------------------------------------------------------------
// Finishing a text edit.

void frmCart::commitText(int index, int tab) {
  QString step = QStringLiteral("Контроль за дублированием ") + QString::number(tab);
  try {
    if (CurrentCartCard == 0 && tab != kProperties) return;
    vb::TextBox* box = txtWork[index];
    // A scanner types Latin keys; with the Russian layout on they arrive as Cyrillic.
    if (barcodeMode()) box->setText(LatinKeysText(box->Text()));
    if (tab == kProperties) step = QStringLiteral("Запись текста ") + box->Text();
    if (textKeptCell(index, tab)) return;
    if (CartPage* p = page(tab); p && p->textEntered(index)) return;
    step = QStringLiteral("Запись текста ") + box->Text();
    const int row = EditCell.Row;
    const int col = vb::Variant(box->Tag()).toInt();
    if (row >= 1 && row < fgrWork->Rows()) fgrWork->setTextMatrix(row, col, box->Text());
    step = QStringLiteral("Очистка ");
    box->setText(QString());
    box->setVisible(false);
    step = QStringLiteral("SetFocus ");
    if (CurrentCartCard != 0) fgrWork->SetFocus();
    setDirty(tab);
    txtWork[0]->setAlignment(0);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" SetWorkTxt ") + step);
  }
}

bool frmCart::textKeptCell(int index, int tab) {
  // A scan is always taken, and a new card's properties go on to be stored as typed.
  if (CurrentCartCard == 0 || barcodeMode()) return false;
  vb::TextBox* box = txtWork[index];
  const int row = EditCell.Row;
  const int col = vb::Variant(box->Tag()).toInt();
  if (row < 1 || row >= fgrWork->Rows() || col < 0 || col >= fgrWork->Cols()) return false;
  CartPage* p = page(tab);
  if (p && !p->cellHoldsStoredValue(row)) return false;
  if (!closeOnCellValue(box, fgrWork, sameText(box->Text(), fgrWork->TextMatrix(row, col)))) return false;
  closeText(index, false, true);
  return true;
}

void frmCart::StoreRemark() {
  // The comment box opens only for a work's remark; the remark the work has already
  // changes nothing.
  const int row = EditCell.Row;
  const bool inGrid = row >= 1 && row < fgrWork->Rows() && fgrWork->Cols() > kWRemark;
  if (closeOnCellValue(txtWork[1], fgrWork, inGrid && sameText(txtWork[1]->Text(), fgrWork->TextMatrix(row, kWRemark))))
    return;
  page(kWorks)->storeRemark(txtWork[1]->Text());
  ResetComment();
}
