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
#include "foundation/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/GridUtils.h"
#include "foundation/KeyboardLayout.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/WorkForms.h"

namespace {

constexpr int kLeft = 120;
constexpr int kBoxHeight = 315;
constexpr int kRow1 = 120;
constexpr int kRow2 = kRow1 + kBoxHeight + 90;
constexpr int kRow3 = kRow2 + kBoxHeight + 90;
constexpr int kTabTop = kRow3 + kBoxHeight + 150;
constexpr int kTabStrip = 360;


}  // namespace

HandOverActForm::HandOverActForm(const QString& name, ActKind kind)
    : GridEditorForm(name, Layout{3}), kind_(kind) {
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
  ID->setText(QStringLiteral("0"));
  lbNumber = label(QStringLiteral("Номер"), kLeft + 2300, kRow1, 1100);
  Number = box(QStringLiteral("Number"), kLeft + 3450, kRow1, 1300, false);
  label(QStringLiteral("Дата"), kLeft + 4950, kRow1, 500);
  dpDate = new vb::DTPicker(c, QStringLiteral("dpDate"));
  dpDate->Move(kLeft + 5500, kRow1, 2200, kBoxHeight);

  label(QStringLiteral("Клиент"), kLeft, kRow2, 1000);
  txClient = box(QStringLiteral("txClient"), kLeft + 1100, kRow2, 4200, true);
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
  for (int i : {kPrint, kClient, kOrgan, kDocument}) cmbDoc[i]->Click = [this, i] { cmbDoc_Click(i); };
  cmbDoc[kClient]->Move(kLeft + 5350, kRow2, 400, kBoxHeight);
  cmbDoc[kOrgan]->Move(kLeft + 5350, kRow3, 400, kBoxHeight);
  // "Ok" writes what is pending of the header as well as the lines.
  cmbDoc[kOk]->Click = [this] {
    if (commentMode()) return cmbDoc_Click(kOk);
    InitAdds();
    if (SaveActChanges()) Unload();
  };

  mnuAdd->setVisible(false);
  mnuEdit->setVisible(false);
  if (fund()) {
    mnuCartIn = mnuRightClick->add(QStringLiteral("mnuCartIn"), QStringLiteral("Карта приема"));
    mnuCartOut = mnuRightClick->add(QStringLiteral("mnuCartOut"), QStringLiteral("Карта выдачи"));
    mnuCartInAct = mnuRightClick->add(QStringLiteral("mnuCartInAct"), QStringLiteral("Принять"));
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
    showCard(cellNumber(row, 5));
  };

  // The act's own handling of the grid, the editor, the add box and the tabs.
  fgrWork->DblClick = [this] { fgrWork_DblClickAct(); };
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
    if (editorKey_ != vb::vbKeyReturn && editorKey_ != vb::vbKeyEscape && txtWork[0]->Visible() &&
        !txtWork[0]->Text().isEmpty())
      acceptEditor();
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

vb::Date HandOverActForm::actDate() const {
  const vb::Variant v = dpDate->Value();
  return v.isNull() || v.isEmpty() ? vb::Now() : v.toDate();
}

void HandOverActForm::headerChanged() {
  if (!loading_) headerDirty_ = true;
}

bool HandOverActForm::HasUnsavedChanges() const { return headerDirty_ || isDirty(0); }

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
  if (row < 1 || row >= fgrWork->Rows()) return 0;
  return longOf(fgrWork->TextMatrix(row, col));
}

// ---------------------------------------------------------------------------------------
// Loading.

void HandOverActForm::Form_Load() {
  try {
    InitAdds();
    InitCheck();
    SetSize(this, geometrySetting());
    // The lists take their column widths from the grid as laid out.
    layoutControls();
    LoadForm();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("Form_Load")));
  }
}

void HandOverActForm::LoadForm() {
  loading_ = true;
  try {
    fgrWork->setRows(1);
    if (ID->Text() == QLatin1String("0")) ID->setText(QString::number(CurrentVcart));
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT VcartT.Id, VcartT.Number, VcartT.Remark, VcartT.Date, VcartT.Id_worker, Workers.Name, "
                       "VcartT.Id_client, Clients.Name, VcartT.Id_organ, AccountOrg.Name, AccountOrg.Prefix, "
                       "VcartT.Id_actT, AccountActT.Number FROM (((VcartT LEFT JOIN Workers ON VcartT.Id_worker = "
                       "Workers.Id) LEFT JOIN Clients ON VcartT.Id_client = Clients.ID) LEFT JOIN AccountOrg ON "
                       "VcartT.Id_organ = AccountOrg.Id) LEFT JOIN AccountActT ON VcartT.Id_actT = AccountActT.Id "
                       "WHERE VcartT.Id = ?"),
        dao::dbOpenSnapshot, 0, {actId()});
    if (rs.Eof()) {
      ID->setText(QStringLiteral("0"));
      SetOrganParams();
      txWorker->setTag(CurrentWorkerId().isEmpty() ? QStringLiteral("0") : CurrentWorkerId());
      txWorker->setText(CurrentWorkerName());
      CurrentClient = longOf(ReadPar(4, vb::Variant(0)));
      txClient->setTag(QString::number(CurrentClient));
      if (CurrentClient != 0) {
        clsClient client;
        client.setInit(CurrentClient);
        txClient->setText(client.Name());
      }
      cmbDoc[kDocument]->setVisible(false);
      frDoc->setVisible(false);
      lbAct->setTag(QStringLiteral("0"));
      dpDate->setValue(vb::Variant(vb::Now()));
    } else {
      auto t = [&](int i) { return textOf(rs(i).Value()); };
      auto tag = [&](int i) { return t(i).isEmpty() ? QStringLiteral("0") : t(i); };
      ID->setText(t(0));
      Number->setText(t(1));
      Remark->setText(t(2));
      dpDate->setValue(rs(3).Value().isNull() ? vb::Variant(vb::Now()) : rs(3).Value());
      txWorker->setTag(tag(4));
      txWorker->setText(t(5));
      txClient->setTag(tag(6));
      txClient->setText(t(7));
      txOrgan->setTag(tag(8));
      txOrgan->setText(t(9));
      lbNumber->setCaption(t(10).trimmed().isEmpty() ? QStringLiteral("Номер") : QStringLiteral("Номер: ") + t(10));
      const std::int32_t document = longOf(t(11));
      if (document == 0) {
        frDoc->setVisible(false);
        lbAct->setTag(QStringLiteral("0"));
        cmbDoc[kDocument]->setVisible(true);
      } else {
        lbAct->setTag(QString::number(document));
        lbAct->setCaption(QStringLiteral("Акт выполенных работ № ") + t(12));
        frDoc->setVisible(true);
        cmbDoc[kDocument]->setVisible(false);
      }
    }
    if (tbDoc->Tab() != 0) tbDoc->setTab(0);
    reloadTab(0);
    SetCapture();
    headerDirty_ = false;
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("LoadForm")));
  }
  loading_ = false;
}

void HandOverActForm::SetOrganParams() {
  clsAccount account;
  const std::int32_t organ = account.OrganCode();
  txOrgan->setTag(QString::number(organ));
  txOrgan->setText(account.OrganName(organ));
  const QString prefix = account.OrganPref().trimmed();
  lbNumber->setCaption(prefix.isEmpty() ? QStringLiteral("Номер") : QStringLiteral("Номер:") + account.OrganPref());
  SetCapture();
}

void HandOverActForm::SetCapture() {
  QString caption = fund() ? QStringLiteral("Акт приема-передачи картриджей № ") : QStringLiteral("Акт выдачи картриджей № ");
  const QString label = lbNumber->Caption();
  const int colon = static_cast<int>(label.indexOf(u':'));
  if (colon >= 0) caption += label.mid(colon + 1) + u' ';
  setCaption(caption + Number->Text());
}

void HandOverActForm::fillList(const ActListQuery& q, const std::vector<GridColSpec>& cols, int colourCol) {
  dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
  GridCols = cols;
  RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(0), static_cast<std::int16_t>(colourCol),
                    static_cast<std::int16_t>(colourCol > 0 ? 1 : 0), 0, 0, 0, 0, 0, 0);
}

void HandOverActForm::LoadToFormContent() {
  fillList(ActLinesSql(kind_, actId()), ActLinesColumns(kind_, fgrWork->Width()), fund() ? 0 : 8);
}

void HandOverActForm::loadTab(int tab) {
  if (tab == 0) {
    LoadToFormContent();
  } else if (fund()) {
    fillList(FundCartridgesSql(tab == 2, clientId()), FundCartridgesColumns(fgrWork->Width()), 8);
  } else {
    fillList(ClientCartridgesSql(tab == 1, clientId()), ClientCartridgesColumns(tab == 1, fgrWork->Width()), 9);
  }
}

// ---------------------------------------------------------------------------------------
// Saving.

std::vector<ActLine> HandOverActForm::linesFromGrid() const {
  std::vector<ActLine> lines;
  for (int r = 1; r < fgrWork->Rows(); ++r)
    if (cellNumber(r, 0) != 0) lines.push_back(lineFromRow(r));
  return lines;
}

ActLine HandOverActForm::lineFromRow(int row) const {
  ActLine line;
  line.id = cellNumber(row, 0);
  line.modelId = cellNumber(row, 2);
  if (fund()) {
    line.workIn = cellNumber(row, 4);
    line.workOut = cellNumber(row, 6);
  } else {
    line.workOut = cellNumber(row, 5);
  }
  line.remark = fgrWork->TextMatrix(row, remarkCol());
  return line;
}

void HandOverActForm::saveTab(int tab) {
  // Only while the grid holds the act's lines.
  if (tab == 0 && currentTab() == 0 && actId() != 0) SaveActLines(actId(), linesFromGrid());
}

bool HandOverActForm::SaveActChanges() {
  if (headerDirty_ && actId() != 0) {
    try {
      SaveActHeader(headerFromForm());
    } catch (const vb::Error& e) {
      vb::showError(e, errorTitle(QStringLiteral("LoadFromForm")));
      return false;
    }
  }
  headerDirty_ = false;
  return currentTab() != 0 || saveIfDirty(0);
}

void HandOverActForm::saveOnTabSwitch(int previousTab) {
  if (previousTab == 0) SaveActChanges();
}

bool HandOverActForm::AddNewT() {
  if (clientId() == 0 && chNew->Value() == vb::vbChecked) {
    vb::MsgBox(QStringLiteral("Укажите клиента!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  if (longOf(txOrgan->Tag()) == 0 && chNew->Value() == vb::vbChecked) {
    vb::MsgBox(QStringLiteral("Выберите организацию!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  const LinkOutcome stored = StoreNewAct(headerFromForm());
  ShowMessages(stored.messages);
  if (!stored.done) return false;
  showStored(stored.value.header);
  return true;
}

void HandOverActForm::showStored(const ActHeader& header) {
  // The stored number replaces whatever was typed; it is no edit of the worker's.
  loading_ = true;
  ID->setText(QString::number(header.id));
  Number->setText(header.number);
  loading_ = false;
  CurrentVcart = header.id;
  SetCapture();
}

// ---------------------------------------------------------------------------------------
// Linking cartridges.

int HandOverActForm::appendRow() {
  AddEmptyString(fgrWork);
  const int row = fgrWork->Row();
  fgrWork->setTextMatrix(row, 1, QString::number(row));
  return row;
}

bool HandOverActForm::AddLink(int row, std::int32_t cardId) {
  const ActLine line = lineFromRow(row);
  const ActSide side = fund() && opInp->Value() ? ActSide::Reception : ActSide::Issue;
  const bool wasNew = actId() == 0;
  const LinkOutcome linked = LinkCartridge(headerFromForm(), line, cardId, side, txClient->Text(), Caption());
  ShowMessages(linked.messages);
  if (!linked.done) return false;
  if (wasNew) showStored(linked.value.header);
  const LinkedCartridge& c = linked.value.cartridge;
  fgrWork->setTextMatrix(row, 0, QString::number(linked.value.line.id));
  fgrWork->setTextMatrix(row, 1, QString::number(row));
  fgrWork->setTextMatrix(row, 2, QString::number(c.modelId));
  if (fund()) {
    fgrWork->setTextMatrix(row, 3, c.modelName);
    const int workCol = side == ActSide::Reception ? 4 : 6;
    fgrWork->setTextMatrix(row, workCol, QString::number(c.workId));
    fgrWork->setTextMatrix(row, workCol + 1, c.barCode);
  } else {
    fgrWork->setTextMatrix(row, 3, c.manufName);
    fgrWork->setTextMatrix(row, 4, c.modelName);
    fgrWork->setTextMatrix(row, 5, QString::number(c.workId));
    fgrWork->setTextMatrix(row, 6, c.barCode);
  }
  if (lbAct->Tag().isEmpty() || lbAct->Tag() == QLatin1String("0")) cmbDoc[kDocument]->setVisible(true);
  SetControls();
  return true;
}

void HandOverActForm::txtBarCode_KeyDown(int& KeyCode, int) {
  try {
    const QString code = LatinKeysText(txtBarCode->Text()).trimmed();
    if (code != txtBarCode->Text()) txtBarCode->setText(code);
    if (code.isEmpty() || KeyCode != vb::vbKeyReturn) return;
    // The code reaches the lookup as a value: quotes and wildcards are part of it.
    const std::int32_t card = TestBarCode(code, 1);
    CurrentCartCard = card;
    if (card == 0) {
      vb::MsgBox(QStringLiteral("Картридж со штрих-кодом ") + code + QStringLiteral(" не найден в базе!"), vb::vbInformation,
                 vb::appTitle());
    } else {
      const ::Refusal refused = fund() ? ::Refusal{} : IssueScanRefusal(card, code, clientId(), txClient->Text());
      if (refused.refused()) {
        refused.show();
      } else {
        // The line is made on the act's lines, whichever list was shown.
        if (tbDoc->Tab() != 0) tbDoc->setTab(0);
        const int row = appendRow();
        if (!AddLink(row, card)) RemoveRow(fgrWork);
      }
    }
    txtBarCode->SetFocus();
    txtBarCode->setSelStart(0);
    txtBarCode->setSelLength(static_cast<int>(txtBarCode->Text().size()));
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("txtBarCode_KeyDown"));
  }
}

GridEditorForm::CellEditor HandOverActForm::editorFor(int tab, int col) const {
  if (tab != 0) return CellEditor::none();
  if (col == remarkCol()) return CellEditor::text(0);
  if (fund() ? (col == 5 || col == 7) : col == 6) return CellEditor::text(2);
  return CellEditor::none();
}

std::vector<int> HandOverActForm::newRowCells(int) const { return {fund() ? 5 : 6}; }

bool HandOverActForm::mayStartNewRow(int) {
  if (clientId() == 0) {
    vb::MsgBox(QStringLiteral("Укажите клиента!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  if (longOf(txOrgan->Tag()) == 0) {
    vb::MsgBox(QStringLiteral("Выберите организацию!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  if (!TestPeriod(actDate(), -1)) return false;
  return actId() != 0 || AddNewT();
}

void HandOverActForm::chNew_ClickAct() {
  chNew_Click();
  if (chNew->Value() != vb::vbChecked && fgrWork->Rows() < 2) {
    fgrWork->setRow(0);
    fgrWork->setCol(0);
    FlexResetSelection(fgrWork);
  }
  SetControls();
}

void HandOverActForm::fgrWork_DblClickAct() {
  try {
    if (fgrWork->Row() == 0) return;
    if (!TestPeriod(actDate(), -1)) return;
    if (currentTab() == 0) fgrWork_DblClick();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("fgrWork_DblClick")));
  }
}

void HandOverActForm::acceptEditor() {
  vb::TextBox* box = txtWork[0];
  try {
    const int col = longOf(box->Tag());
    const int row = EditCell.Row;
    if (row < 1 || row >= fgrWork->Rows()) {
      box->setVisible(false);
      return;
    }
    const QString text = box->Text();
    if (col == remarkCol()) {
      fgrWork->setTextMatrix(row, col, text);
      markEdited(0, row);
      setDirty(0);
      box->setVisible(false);
      fgrWork->SetFocus();
      return;
    }
    if (text == fgrWork->TextMatrix(row, col)) {
      box->setVisible(false);
      return;
    }
    const std::int32_t card = TestBarCode(text, 1);
    if (card == 0) {
      vb::MsgBox(QStringLiteral("Картридж со штрих-кодом ") + text + QStringLiteral(" не найден в базе!"), vb::vbInformation,
                 vb::appTitle());
      box->SetFocus();
      return;
    }
    const ::Refusal refused = fund() ? ModelMismatchRefusal(card, cellNumber(row, 2))
                                   : IssueTypedRefusal(card, text, clientId(), txClient->Text());
    if (refused.refused()) {
      refused.show();
      box->SetFocus();
      return;
    }
    if (fund()) (col == 5 ? opInp : opOut)->setValue(true);
    const bool stored = cellNumber(row, 0) != 0;
    if (!AddLink(row, card)) {
      box->setText(QString());
      box->SetFocus();
      return;
    }
    if (stored) {
      setDirty(0);
      markEdited(0, row);
    } else {
      appendRow();
    }
    box->setVisible(false);
    fgrWork->SetFocus();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("SetWorkTxt(0)")));
  }
}

void HandOverActForm::mnuLinkFromList(bool issue) {
  try {
    const int row = fgrWork->Row();
    const std::int32_t card = cellNumber(row, 0);
    if (card == 0) return;
    const QString code = fgrWork->TextMatrix(row, 3);
    if (!issue) opInp->setValue(true);
    const QString question = issue ? QStringLiteral("Подтверждаете выдачу клиенту картриджа ") + code + QStringLiteral(" ?")
                                   : QStringLiteral("Подтверждаете прием от клиента картриджа ") + code + QStringLiteral(" ?");
    if (vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes) return;
    if (issue && fund()) opOut->setValue(true);
    tbDoc->setTab(0);
    // A refused cartridge leaves its row empty, to be filled by typing a code.
    AddLink(appendRow(), card);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(issue ? QStringLiteral("mnuCartOutAct_Click") : QStringLiteral("mnuCartInAct_Click")));
  }
}

void HandOverActForm::mnuCartOutActAll_Click() {
  try {
    if (fgrWork->Rows() < 2) return;
    if (vb::MsgBox(QStringLiteral("Подтверждаете выдачу клиенту всех готовых картриджей ?"),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return;
    std::vector<std::int32_t> cards;
    for (int r = 1; r < fgrWork->Rows(); ++r)
      if (const std::int32_t card = cellNumber(r, 0)) cards.push_back(card);
    tbDoc->setTab(0);
    for (std::int32_t card : cards) AddLink(appendRow(), card);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuCartOutActAll_Click")));
  }
}

void HandOverActForm::showCard(std::int32_t workId) {
  if (workId == 0) return;
  clsCart card;
  card.InitByWork(workId);
  if (card.Init() == 0) return;
  CurrentCartCard = card.Init();
  ShowForm(QStringLiteral("frmCart"), vb::vbModeless);
}

void HandOverActForm::mnuDelete_Click() {
  try {
    if (currentTab() != 0) return;
    if (!TestPeriod(actDate(), -1)) return;
    if (actId() == 0) return;
    InitAdds();
    const int row = fgrWork->Row();
    if (fgrWork->Rows() < 2 || row < 1) return;
    if (vb::MsgBox(QStringLiteral("Подтверждаете удаление записи ?"), vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2,
                   vb::appTitle()) != vb::vbYes)
      return;
    if (const std::int32_t line = cellNumber(row, 0)) {
      const Outcome deleted = DeleteActLine(kind_, line, fund() ? 0 : cellNumber(row, 5));
      ShowMessages(deleted.messages);
      if (!deleted.done) return;
    }
    RemoveRow(fgrWork);
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuDelete_Click")));
  }
}

// ---------------------------------------------------------------------------------------
// Buttons.

void HandOverActForm::commandClick(int index) {
  switch (index) {
    case kPrint:
      cmdPrint();
      return;
    case kClient:
      chooseClient();
      return;
    case kOrgan:
      chooseOrgan();
      return;
    case kDocument:
      CreateAct();
      return;
    default:
      return;
  }
}

void HandOverActForm::cmdPrint() {
  InitAdds();
  if (!SaveActChanges()) return;
  const int tab = tbDoc->Tab();
  ReportMode = 2;
  ReportParam = actId();
  ReportParam2 = 0;
  if (tab == 0) {
    ReportCode = 41;
  } else if (tab == 2 && fund()) {
    ReportCode = 42;
    ReportParam2 = clientId();
  } else {
    return;
  }
  // The window makes way only for a print container that is there to show the pages.
  if (!FormAvailable(QStringLiteral("frmCont"))) return;
  Hide();
  ShowForm(QStringLiteral("frmCont"), vb::vbModeless);
}

void HandOverActForm::chooseClient() {
  if (vb::Forms::IsFormLoaded(QStringLiteral("frmClient"))) {
    ShowForm(QStringLiteral("frmClient"), vb::vbModeless);
    return;
  }
  if (UserStatus == 4) return;
  CurrentClient = clientId();
  if (!ShowFormAndWait(QStringLiteral("frmClient"))) return;
  if (CurrentClient == 0) return;
  clsClient client;
  client.setInit(CurrentClient);
  txClient->setTag(QString::number(CurrentClient));
  txClient->setText(client.Name());
  headerDirty_ = true;
}

void HandOverActForm::chooseOrgan() {
  ShowForm(QStringLiteral("frmSetupMarket"), vb::vbModal);
  SetOrganParams();
  headerDirty_ = true;
}

void HandOverActForm::CreateAct() {
  InitAdds();
  if (clientId() == 0) {
    vb::MsgBox(QStringLiteral("Укажите клиента!"), vb::vbExclamation, vb::appTitle());
    return;
  }
  if (actId() == 0 || IssuedLines(actId()) == 0) {
    vb::MsgBox(QStringLiteral("Нет выданных картриджей!"), vb::vbInformation, vb::appTitle());
    return;
  }
  if (vb::MsgBox(QStringLiteral("Подтверждаете создание акта выполненных работ?"),
                 vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
    return;
  // What the header shows is what the document is made from.
  if (!SaveActChanges()) return;
  const BillOutcome billed = BillAct(actId(), Caption());
  ShowMessages(billed.messages);
  if (billed.value.document >= 1) LoadForm();
}

// ---------------------------------------------------------------------------------------
// Controls and layout.

void HandOverActForm::SetControls() {
  const int tab = tbDoc->Tab();
  const bool rows = fgrWork->Rows() > 1;
  chNew->setVisible(tab == 0 && !commentMode());
  cmbDoc[kDelete]->setVisible(tab == 0 && rows);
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
    mnuCard->setVisible(tab != 0);
  } else {
    mnuCartOutActAll->setVisible(tab == 1);
    mnuCard->setVisible(true);
  }
  mnuCartOutAct->setVisible(tab == 1);
}

void HandOverActForm::Form_Resize() {
  try {
    if (WindowState() == vb::vbMinimized) return;
    FormMinSize(this);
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
  fgrWork->setWidth(tbDoc->Width() - 100);
  // Along the bottom, from the right edge leftwards.
  const int top = height - static_cast<int>(2.3 * cmbDoc[kOk]->Height());
  int right = width - 300;
  for (vb::Control* c : std::initializer_list<vb::Control*>{cmbDoc[kOk], cmbDoc[kExit], cmbDoc[kDelete], chNew,
                                                            cmbDoc[kPrint], cmbDoc[kDocument]}) {
    if (c == cmbDoc[kDocument] && c->Width() < 2000) c->setWidth(2000);
    if (c->Width() < 1100) c->setWidth(1100);
    right -= c->Width();
    c->Move(right, top);
    right -= 50;
  }
  const int tabHeight = std::max(1500, chNew->Top() - 3 * chNew->Height() - tbDoc->Top() + kTabStrip);
  tbDoc->setHeight(tabHeight);
  fgrWork->Move(tbDoc->Left() + 50, tbDoc->Top() + kTabStrip, fgrWork->Width(), std::max(600, tabHeight - kTabStrip - 100));
  const int remarkTop = tbDoc->Top() + tabHeight + 100;
  lbRemark_->Move(fgrWork->Left(), remarkTop + 40, 1250, 255);
  Remark->Move(fgrWork->Left() + 1300, remarkTop, fgrWork->Width() - 1300, kBoxHeight);
}

void HandOverActForm::columnWidths(int tab) {
  if (fgrWork->Cols() < 9) return;
  if (tab == 0) {
    const std::vector<GridColSpec> cols = ActLinesColumns(kind_, fgrWork->Width());
    for (std::size_t i = 0; i < cols.size(); ++i) fgrWork->setColWidth(static_cast<int>(i), cols[i].Width);
    return;
  }
  const std::vector<GridColSpec> cols =
      fund() ? FundCartridgesColumns(fgrWork->Width()) : ClientCartridgesColumns(tab == 1, fgrWork->Width());
  for (std::size_t i = 0; i < cols.size() && static_cast<int>(i) < fgrWork->Cols(); ++i)
    fgrWork->setColWidth(static_cast<int>(i), cols[i].Width);
}
