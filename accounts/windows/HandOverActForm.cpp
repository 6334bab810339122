/*
 * Builds and runs the window of a cartridge act in two kinds: the exchange fund's, which takes
 * cartridges in and hands them out, and the plain one, which only hands out. One grid serves all
 * three tabs, the act's lines on tab 0 and lists of cartridges on the others, so what a column
 * means depends on both tab and kind. The constructor makes the controls and wires their events;
 * resizing then places them. Edits to the header set headerDirty_, and headerFromForm() gathers
 * the header for writing.
 */
#include "accounts/windows/HandOverActForm.h"

#include <algorithm>
#include <cmath>

#include "Clock.h"
#include "Dialogs.h"
#include "Keys.h"
#include "Menu.h"
#include "Recordset.h"
#include "VbError.h"
#include "accounts/clsAccount.h"
#include "cartridges/BarCodes.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "foundation/DataAccess.h"
#include "foundation/ui/ClosingQuestion.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/KeyboardLayout.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/ui/WorkForms.h"

namespace {

constexpr int kLeft = 120;
constexpr int kBoxHeight = 315;
constexpr int kRow1 = 120;
// Each header row starts one box height and a gap of 90 below the last: 120, 525, 930, which puts
// the tabs at 1395.
constexpr int kRow2 = kRow1 + kBoxHeight + 90;
constexpr int kRow3 = kRow2 + kBoxHeight + 90;
constexpr int kTabTop = kRow3 + kBoxHeight + 150;
// The height kept free for the tab captions; the grid starts this far below the top of the tabs.
constexpr int kTabStrip = 360;


}  // namespace

// The field positions depend on the kind because the fund's list has Id_cartIn as well: Id_cartOut
// is at 5 instead of 4 and Remark at 7 instead of 6. They must be kept in step with the columns of
// ActLinesSql.
HandOverActForm::HandOverActForm(const QString& name, ActKind kind)
    : GridEditorForm(name, Layout{3}),
      kind_(kind),
      // The fields of a line as the list of the act's lines reads them (ActLinesSql).
      linesAsRead_(QStringLiteral("Vcart"),
                   kind == ActKind::ExchangeFund
                       ? std::vector<RowsAsRead::Field>{{QStringLiteral("Id_model"), 1}, {QStringLiteral("Id_cartIn"), 3},
                                                        {QStringLiteral("Id_cartOut"), 5}, {QStringLiteral("Remark"), 7}}
                       : std::vector<RowsAsRead::Field>{{QStringLiteral("Id_model"), 1}, {QStringLiteral("Id_cartOut"), 4},
                                                        {QStringLiteral("Remark"), 6}}) {
  setCaption(fund() ? QStringLiteral("Акт приема-передачи картриджей") : QStringLiteral("Акт выдачи картриджей"));
  Move(0, 0, 11505, 7395);
  QWidget* c = client();
  auto label = [c](const QString& caption, int left, int top, int width) {
    auto* l = new vb::Label(c, QStringLiteral("lbWork"), caption);
    l->Move(left, top + 40, width, 255);
    return l;
  };
  auto box = [c](const QString& boxName, int left, int top, int width, bool locked) {
    auto* b = new vb::TextBox(c, boxName);
    b->Move(left, top, width, kBoxHeight);
    b->setLocked(locked);
    return b;
  };
  label(QStringLiteral("Код"), kLeft, kRow1, 500);
  ID = box(QStringLiteral("ID"), kLeft + 1100, kRow1, 1000, true);
  // An id of 0 stands for an act not stored yet; actId() reads it from this box.
  ID->setText(QStringLiteral("0"));
  lbNumber = label(QStringLiteral("Номер"), kLeft + 2300, kRow1, 1100);
  Number = box(QStringLiteral("Number"), kLeft + 3450, kRow1, 1300, false);
  label(QStringLiteral("Дата"), kLeft + 4950, kRow1, 500);
  dpDate = new vb::DTPicker(c, QStringLiteral("dpDate"));
  dpDate->Move(kLeft + 5500, kRow1, 2200, kBoxHeight);

  label(QStringLiteral("Клиент"), kLeft, kRow2, 1000);
  txClient = box(QStringLiteral("txClient"), kLeft + 1100, kRow2, 4200, true);
  // The Tag carries the client's id beside the name in the text, and "0" means none chosen. The
  // organisation and the worker are kept the same way, so code that changes one of these boxes
  // must set both.
  txClient->setTag(QStringLiteral("0"));
  label(QStringLiteral("Организация"), kLeft, kRow3, 1050);
  txOrgan = box(QStringLiteral("txOrgan"), kLeft + 1100, kRow3, 4200, true);
  txOrgan->setTag(QStringLiteral("0"));
  label(QStringLiteral("Оформил"), kLeft + 5950, kRow2, 800);
  txWorker = box(QStringLiteral("txWorker"), kLeft + 6800, kRow2, 2400, true);
  txWorker->setTag(QStringLiteral("0"));
  label(QStringLiteral("Поиск по штрих-коду  "), kLeft + 5950, kRow3, 1800);
  txtBarCode = box(QStringLiteral("txtBarCode"), kLeft + 7800, kRow3, 1400, false);

  frDoc = new vb::Frame(c, QStringLiteral("frDoc"), QStringLiteral("Документ"));
  frDoc->Move(kLeft + 7900, kRow1 - 100, 3300, kBoxHeight + 260);
  lbAct = new vb::Label(frDoc, QStringLiteral("lbAct"));
  lbAct->Move(100, 230, 3100, 255);
  lbAct->setTag(QStringLiteral("0"));
  frDoc->setVisible(false);
  // These controls exist only in the fund's window, so other code must ask fund() before touching
  // them. The same goes for the fund's menu items below.
  if (fund()) {
    frSelectType = new vb::Frame(c, QStringLiteral("frSelectType"));
    frSelectType->Move(kLeft + 9350, kRow2 - 60, 1800, 2 * kBoxHeight + 120);
    opInp = new vb::OptionButton(frSelectType, QStringLiteral("opInp"), QStringLiteral("Прием"));
    opInp->Move(100, 60, 1600, 285);
    opOut = new vb::OptionButton(frSelectType, QStringLiteral("opOut"), QStringLiteral("Выдача"));
    opOut->Move(100, 60 + kBoxHeight + 40, 1600, 285);
    opOut->setValue(true);
  }
  lbRemark_ = label(QStringLiteral("Примечание  "), kLeft, kTabTop + 4100, 1250);
  // Created without a place; layoutControls() positions it under the tabs.
  Remark = new vb::TextBox(c, QStringLiteral("Remark"));

  tbDoc->setTabCaption(0, QStringLiteral("Документ"));
  tbDoc->setTabCaption(1, fund() ? QStringLiteral("Готовый обменный фонд - выдача")
                                 : QStringLiteral("Готовые картриджи клиента"));
  tbDoc->setTabCaption(2, fund() ? QStringLiteral("Картриджи клиента - прием")
                                 : QStringLiteral("Не готовые картриджи клиента"));
  tbDoc->Move(kLeft - 20, kTabTop, 11200, 4000);

  cmbDoc.add(kPrint, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Печать")));
  cmbDoc.add(kClient, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("...")));
  cmbDoc.add(kOrgan, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("...")));
  cmbDoc.add(kDocument, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Расходный документ")));
  // The index is captured by value, so each button keeps its own number after the loop has moved
  // on.
  for (int i : {kPrint, kClient, kOrgan, kDocument}) cmbDoc[i]->Click = [this, i] { cmbDoc_Click(i); };
  cmbDoc[kClient]->Move(kLeft + 5350, kRow2, 400, kBoxHeight);
  cmbDoc[kOrgan]->Move(kLeft + 5350, kRow3, 400, kBoxHeight);
  // "Ok" writes what is pending of the header as well as the lines, an open cell's text
  // first.
  cmbDoc[kOk]->Click = [this] {
    // In comment mode the button keeps its general handling, and the act is not stored from here.
    if (commentMode()) return cmbDoc_Click(kOk);
    // The window closes only if storing succeeded; otherwise it stays open with what was entered.
    if (storeBeforeClosing()) Unload();
  };

  mnuAdd->setVisible(false);
  mnuEdit->setVisible(false);
  if (fund()) {
    mnuCartIn = mnuRightClick->add(QStringLiteral("mnuCartIn"), QStringLiteral("Карта приема"));
    mnuCartOut = mnuRightClick->add(QStringLiteral("mnuCartOut"), QStringLiteral("Карта выдачи"));
    mnuCartInAct = mnuRightClick->add(QStringLiteral("mnuCartInAct"), QStringLiteral("Принять"));
    // On the fund's lines column 4 holds the card taken in and column 6 the card handed out, the
    // same columns preparePopup() tests.
    mnuCartIn->Click = [this] { showCard(cellNumber(fgrWork->Row(), 4)); };
    mnuCartOut->Click = [this] { showCard(cellNumber(fgrWork->Row(), 6)); };
    mnuCartInAct->Click = [this] { mnuLinkFromList(false); };
  }
  mnuCartOutAct = mnuRightClick->add(QStringLiteral("mnuCartOutAct"), QStringLiteral("Выдать"));
  mnuCartOutAct->Click = [this] { mnuLinkFromList(true); };
  if (!fund()) {
    mnuCartOutActAll = mnuRightClick->add(QStringLiteral("mnuCartOutActAll"), QStringLiteral("Выдать все"));
    mnuCartOutActAll->Click = [this] { mnuCartOutActAll_Click(); };
  }
  mnuCard = mnuRightClick->add(QStringLiteral("mnuCard"), QStringLiteral("Карта картриджа"));
  mnuCard->Click = [this] {
    const int row = fgrWork->Row();
    if (currentTab() != 0) {
      // The lists hold the card itself in column 0.
      const std::int32_t card = cellNumber(row, 0);
      if (card == 0) return;
      CurrentCartCard = card;
      ShowForm(QStringLiteral("frmCart"), vb::vbModeless);
      return;
    }
    // Column 5 is the card only in the plain act's lines. The fund's window never gets here
    // through a shown item, because preparePopup() hides it on tab 0.
    showCard(cellNumber(row, 5));
  };

  // The act's own handling of the grid, the editor, the add box and the tabs.
  fgrWork->DblClick = [this] { fgrWork_DblClickAct(); };
  // Return accepts the text and Escape hides the editor without accepting it; zeroing the key
  // keeps it from being handled further. The key is remembered because either one can make the box
  // lose focus, and LostFocus must not then accept the text a second time.
  txtWork[0]->KeyDown = [this](int& key, int) {
    editorKey_ = key;
    if (key == vb::vbKeyReturn) {
      key = 0;
      acceptEditor();
    } else if (key == vb::vbKeyEscape) {
      key = 0;
      txtWork[0]->setVisible(false);
    }
  };
  txtWork[0]->LostFocus = [this] {
    // Left for «Ok» or «Выход», the text waits for the button: «Ok» takes it in, «Выход»
    // asks about it first.
    if (editorKey_ != vb::vbKeyReturn && editorKey_ != vb::vbKeyEscape && txtWork[0]->Visible() &&
        !txtWork[0]->Text().isEmpty() && !focusGoesToClose())
      acceptEditor();
    // Forgotten once the editor is left; otherwise a Return from one edit could keep the next one,
    // left by mouse, from being accepted.
    editorKey_ = 0;
  };
  chNew->Click = [this] { chNew_ClickAct(); };
  tbDoc->Click = [this](int previous) {
    // An open editor is dropped with the tab; what it held was not accepted.
    txtWork[0]->setVisible(false);
    tbDoc_Click(previous);
  };
  txtBarCode->KeyDown = [this](int& key, int shift) { txtBarCode_KeyDown(key, shift); };
  Number->Change = [this] { headerChanged(); };
  Remark->Change = [this] { headerChanged(); };
  dpDate->Change = [this] { headerChanged(); };
}

// ---------------------------------------------------------------------------------------
// State of the header.

std::int32_t HandOverActForm::actId() const { return longOf(ID->Text()); }
std::int32_t HandOverActForm::clientId() const { return longOf(txClient->Tag()); }

// An empty date box counts as the present moment, time of day included, so the header always has a
// date.
vb::Date HandOverActForm::actDate() const {
  const vb::Variant v = dpDate->Value();
  return v.isNull() || v.isEmpty() ? vb::Now() : v.toDate();
}

void HandOverActForm::headerChanged() {
  // Filling the boxes from a stored act raises the same Change events as typing, so they are
  // ignored while loading_ is set.
  if (!loading_) headerDirty_ = true;
}

bool HandOverActForm::HasUnsavedChanges() const {
  if (headerDirty_ || isDirty(0)) return true;
  // A code or remark typed into the open editor and not accepted yet: «Выход» leaves it
  // there for the question.
  const int row = EditCell.Row;
  // The open editor keeps the number of its column in its Tag, while the row comes from EditCell.
  const int col = longOf(txtWork[0]->Tag());
  // The cell may be gone or may never have been set; the typed text is then compared with an empty
  // one instead of reading outside the grid.
  const bool inGrid = row >= 1 && row < fgrWork->Rows() && col >= 0 && col < fgrWork->Cols();
  return EditorHoldsTypedText(txtWork[0], inGrid ? fgrWork->TextMatrix(row, col) : QString());
}

// Takes the whole header from the controls, ids from the Tags, and writes nothing. chooseOrgan()
// relies on that when it asks about the number before deciding whether to store.
ActHeader HandOverActForm::headerFromForm() const {
  ActHeader h;
  h.id = actId();
  h.kind = kind_;
  h.date = actDate();
  h.workerId = longOf(txWorker->Tag());
  h.clientId = clientId();
  h.organId = longOf(txOrgan->Tag());
  h.number = Number->Text();
  h.remark = Remark->Text();
  return h;
}

int HandOverActForm::cellNumber(int row, int col) const {
  // The heading row and rows outside the grid give 0, which callers read as "no card". Only the
  // row is checked, so the column must exist.
  if (row < 1 || row >= fgrWork->Rows()) return 0;
  return longOf(fgrWork->TextMatrix(row, col));
}

// ---------------------------------------------------------------------------------------
// Controls and layout.

void HandOverActForm::SetControls() {
  const int tab = tbDoc->Tab();
  // The heading is always one row, so a grid with content has at least two.
  const bool rows = fgrWork->Rows() > 1;
  chNew->setVisible(tab == 0 && !commentMode());
  cmbDoc[kDelete]->setVisible(tab == 0 && rows);
  // Printing is offered just where cmdPrint() has a report: tab 0 in both kinds and tab 2 for the
  // fund.
  cmbDoc[kPrint]->setVisible(tab == 0 ? rows : (tab == 2 && fund() && rows));
}

void HandOverActForm::preparePopup(int tab, bool) {
  const int row = fgrWork->Row();
  mnuDelete->setVisible(tab == 0);
  mnuDelete->setEnabled(true);
  if (fund()) {
    mnuCartIn->setVisible(tab == 0);
    mnuCartOut->setVisible(tab == 0);
    mnuCartIn->setEnabled(cellNumber(row, 4) != 0);
    mnuCartOut->setEnabled(cellNumber(row, 6) != 0);
    mnuCartInAct->setVisible(tab == 2);
    // A fund line can have two cards, each with its own item above, so the single card item is
    // left to the lists.
    mnuCard->setVisible(tab != 0);
  } else {
    mnuCartOutActAll->setVisible(tab == 1);
    mnuCard->setVisible(true);
  }
  mnuCartOutAct->setVisible(tab == 1);
}

void HandOverActForm::Form_Resize() {
  try {
    // A minimised window has no useful size to lay out by.
    if (WindowState() == vb::vbMinimized) return;
    FormMinSize(this);
    // Must run before the columns are set, since their widths are taken from the grid's new width.
    layoutControls();
    columnWidths(currentTab());
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("Form_Resize")));
  }
}

void HandOverActForm::layoutControls() {
  const int width = ScaleWidth();
  const int height = ScaleHeight();
  tbDoc->setWidth(width - 200);
  // Follows the tab control's width, so that has to be set first.
  fgrWork->setWidth(tbDoc->Width() - 100);
  // Along the bottom, from the right edge leftwards.
  const int top = height - static_cast<int>(2.3 * cmbDoc[kOk]->Height());
  int right = width - 300;
  // The list runs from right to left, starting with "Ok" at the edge. With a width of 11505 the
  // first button, 1100 wide, starts at 10105 and the next one ends at 10055. Hidden buttons keep
  // their place, so the others do not shift when the tab changes.
  for (vb::Control* c : std::initializer_list<vb::Control*>{cmbDoc[kOk], cmbDoc[kExit], cmbDoc[kDelete], chNew,
                                                            cmbDoc[kPrint], cmbDoc[kDocument]}) {
    if (c == cmbDoc[kDocument] && c->Width() < 2000) c->setWidth(2000);
    // The minimum is applied before the width is subtracted, or a widened button would overlap its
    // neighbour.
    if (c->Width() < 1100) c->setWidth(1100);
    right -= c->Width();
    c->Move(right, top);
    right -= 50;
  }
  // Needs chNew already placed by the loop above. With it at 6500 and 300 high, and the tabs at
  // 1395, the height is 4565: the tabs end at 5960 and the remark takes 6060 to 6375, just clear
  // of the buttons.
  const int tabHeight = std::max(1500, chNew->Top() - 3 * chNew->Height() - tbDoc->Top() + kTabStrip);
  tbDoc->setHeight(tabHeight);
  fgrWork->Move(tbDoc->Left() + 50, tbDoc->Top() + kTabStrip, fgrWork->Width(), std::max(600, tabHeight - kTabStrip - 100));
  const int remarkTop = tbDoc->Top() + tabHeight + 100;
  lbRemark_->Move(fgrWork->Left(), remarkTop + 40, 1250, 255);
  Remark->Move(fgrWork->Left() + 1300, remarkTop, fgrWork->Width() - 1300, kBoxHeight);
}

void HandOverActForm::columnWidths(int tab) {
  // With fewer columns the grid does not hold a list yet. The loop for tab 0 has no bound of its
  // own and relies on the grid having a column for each width.
  if (fgrWork->Cols() < 9) return;
  if (tab == 0) {
    const std::vector<GridColSpec> cols = ActLinesColumns(kind_, fgrWork->Width());
    for (std::size_t i = 0; i < cols.size(); ++i) fgrWork->setColWidth(static_cast<int>(i), cols[i].Width);
    return;
  }
  // The fund's two lists share one set of columns, while the plain act's differ between ready
  // cartridges on tab 1 and unready ones on tab 2.
  const std::vector<GridColSpec> cols =
      fund() ? FundCartridgesColumns(fgrWork->Width()) : ClientCartridgesColumns(tab == 1, fgrWork->Width());
  for (std::size_t i = 0; i < cols.size() && static_cast<int>(i) < fgrWork->Cols(); ++i)
    fgrWork->setColWidth(static_cast<int>(i), cols[i].Width);
}
