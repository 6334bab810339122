#include "accounts/windows/frmAccount.h"

#include <algorithm>
#include <cmath>

#include "Clock.h"
#include "Dialogs.h"
#include "JetErrors.h"
#include "Keys.h"
#include "Recordset.h"
#include "Runtime.h"
#include "VbError.h"
#include "accounts/AccountPrinting.h"
#include "accounts/AccountSaving.h"
#include "accounts/Numbering.h"
#include "accounts/clsAccount.h"
#include "accounts/windows/AccountDocumentsPage.h"
#include "accounts/windows/AccountPaymentsPage.h"
#include "accounts/windows/AccountPositionsPage.h"
#include "clients/OwnOrganisations.h"
#include "clients/clsClient.h"
#include "foundation/Bounds.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Registry.h"
#include "foundation/ReportRequest.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/WorkText.h"

using accounts::accountcard::numberText;
using accounts::accountcard::typedNumber;

namespace {
constexpr int kBoxH = 315;

QString dateText(const vb::Date& d) { return vb::Variant(d).toString(); }

// A labelled box of the header or the sums frame.
vb::TextBox* box(const QString& name, vb::Frame* frame, const QString& caption, int left, int top, int width,
                 int labelWidth) {
  auto* l = new vb::Label(frame, QStringLiteral("Label"), caption);
  l->Move(left, top + 40, labelWidth, 255);
  auto* t = new vb::TextBox(frame, name);
  t->Move(left + labelWidth + 20, top, width, kBoxH);
  return t;
}

// The number's label names the organisation's series when it has one.
void setNumberLabel(vb::Label* label, const QString& prefix, bool loaded) {
  if (prefix.trimmed().isEmpty())
    label->setCaption(QStringLiteral("Номер"));
  else
    label->setCaption((loaded ? QStringLiteral("Номер: ") : QStringLiteral("Номер:")) + prefix);
}
}  // namespace

frmAccount::frmAccount() : PagedGridEditorForm(QString::fromLatin1(FormName), Layout{3, ListControl::MyComboBox, false}) {
  setCaption(QStringLiteral("Счет"));
  setWidth(11505);
  setHeight(7800);
  QWidget* c = client();
  tbDoc->setTabCaption(0, QStringLiteral("Счет"));
  tbDoc->setTabCaption(1, QStringLiteral("&Расходные документы"));
  tbDoc->setTabCaption(2, QStringLiteral("Проплаты"));
  tbDoc->ZOrder(1);

  frHeader = new vb::Frame(c, QStringLiteral("frHeader"));
  ID = box(QStringLiteral("ID"), frHeader, QStringLiteral("Код"), 120, 240, 900, 420);
  ID->setLocked(true);
  ID->setText(QStringLiteral("0"));
  lbWork.add(12, new vb::Label(frHeader, QStringLiteral("lbWork"), QStringLiteral("Номер")));
  lbWork[12]->Move(1560, 280, 1000, 255);
  Number = new vb::TextBox(frHeader, QStringLiteral("Number"));
  Number->Move(2580, 240, 1200, kBoxH);
  auto* lbDate = new vb::Label(frHeader, QStringLiteral("Label"), QStringLiteral("Дата"));
  lbDate->Move(3900, 280, 500, 255);
  dpDate = new vb::DTPicker(frHeader, QStringLiteral("dpDate"));
  dpDate->Move(4420, 240, 1500, kBoxH);
  dpDate->setCustomFormat(QStringLiteral("dd.MM.yyyy"));
  txWorker = box(QStringLiteral("txWorker"), frHeader, QStringLiteral("Оформил"), 6060, 240, 2400, 800);
  txWorker->setLocked(true);
  txClient = box(QStringLiteral("txClient"), frHeader, QStringLiteral("Клиент"), 120, 680, 3600, 700);
  txClient->setLocked(true);
  txClient->setTag(QStringLiteral("0"));
  cmbDoc.add(kClient, new vb::CommandButton(frHeader, QStringLiteral("cmbDoc"), QStringLiteral("...")));
  cmbDoc[kClient]->Move(4440, 680, 360, kBoxH);
  txOrgan = box(QStringLiteral("txOrgan"), frHeader, QStringLiteral("Организация"), 4900, 680, 3000, 1060);
  txOrgan->setLocked(true);
  txOrgan->setTag(QStringLiteral("0"));
  cmbDoc.add(kOrgan, new vb::CommandButton(frHeader, QStringLiteral("cmbDoc"), QStringLiteral("...")));
  cmbDoc[kOrgan]->Move(8980, 680, 360, kBoxH);
  lbWork.add(2, new vb::Label(c, QStringLiteral("lbWork"), QStringLiteral("Цель приобретения")));
  cbmGoal = new myComboBox(c, QStringLiteral("cbmGoal"));
  cbmGoal->setButtonClearListVisible(false);

  frSum = new vb::Frame(c, QStringLiteral("frSum"));
  Sum = box(QStringLiteral("Sum"), frSum, QStringLiteral("Сумма"), 120, 200, 1200, 560);
  PDV = box(QStringLiteral("PDV"), frSum, QStringLiteral("НДС"), 2040, 200, 600, 420);
  txSumwPdv = box(QStringLiteral("txSumwPdv"), frSum, QStringLiteral("Сумма без НДС"), 3220, 200, 1200, 1300);
  SumA = box(QStringLiteral("SumA"), frSum, QStringLiteral("Документы"), 5880, 200, 1100, 1000);
  SumP = box(QStringLiteral("SumP"), frSum, QStringLiteral("Проплаты"), 8140, 200, 1000, 880);
  txBorg = box(QStringLiteral("txBorg"), frSum, QStringLiteral("Долг"), 120, 600, 1200, 560);
  tDisc = box(QStringLiteral("tDisc"), frSum, QStringLiteral("Скидка,%"), 2040, 600, 600, 860);
  Remark = box(QStringLiteral("Remark"), frSum, QStringLiteral("Примечание  "), 3660, 600, 5260, 1100);
  for (vb::TextBox* t : {Sum, txSumwPdv, SumA, SumP, txBorg}) {
    t->setLocked(true);
    t->setAlignment(1);
    t->setText(QStringLiteral("0"));
  }
  PDV->setText(QStringLiteral("0"));
  tDisc->setText(QStringLiteral("0"));

  cmbDoc.add(kPrint, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Печать")));
  cmbDoc.add(kDocument, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Создать документ")));
  for (int i : {kPrint, kClient, kOrgan, kDocument}) cmbDoc[i]->Click = [this, i] { cmbDoc_Click(i); };
  cmbDoc[kOk]->Click = [this] { cmbOk_Click(); };
  // A page may take a choice of the list editor itself (a manufacturer leads on to its
  // models on the same cell).
  cbmWork->Find = [this] {
    if (!page(currentTab()).listFound()) cbmWork_Find();
  };

  // Any change of the header or the sums marks the header for writing; a freshly loaded
  // account counts as unchanged.
  auto mark = [this] {
    if (!loading_) headerDirty_ = true;
  };
  for (vb::TextBox* t : {txWorker, txOrgan, txClient, Number, Remark, SumA, SumP, txSumwPdv}) t->Change = mark;
  Number->Change = [this] {
    if (!loading_) headerDirty_ = true;
    SetCaption();
  };
  dpDate->Change = [this] {
    if (!loading_) headerDirty_ = true;
    SetCaption();
  };
  PDV->Change = [this] {
    if (loading_) return;
    if (!typedNumber(PDV->Text())) {
      PDV->setText(QStringLiteral("0"));  // comes back through Change
      return;
    }
    headerDirty_ = true;
    SetSum();
  };
  tDisc->Change = [this] {
    const QString t = DotToComma(tDisc->Text());
    if (t != tDisc->Text()) return tDisc->setText(t);
    const std::optional<double> percent = typedNumber(t);
    if (!percent) return tDisc->setText(QStringLiteral("0"));
    // Over 100 % the prices would turn negative: refused as the discount scale refuses it.
    if (const QString refusal = bounds::percentRefusal(*percent); !refusal.isEmpty()) {
      vb::MsgBox(refusal, vb::vbInformation, vb::appTitle());
      tDisc->setText(QStringLiteral("0"));
    }
  };
  cbmGoal->GotFocus = [this] {
    cbmGoal->setDataBase(MainDb);
    cbmGoal->SetWidth({vb::Variant(0), vb::Variant(1)});
    cbmGoal->pstSQL(QStringLiteral("SELECT AccountGoal.Id, AccountGoal.Name From AccountGoal ORDER BY AccountGoal.Name"));
    cbmGoal->ZOrder(0);
  };
  cbmGoal->Find = [this] {
    headerDirty_ = true;
    cbmGoal->FlexClose();
  };
  cbmGoal->LostFocus = [this] { cbmGoal->FlexClose(); };

  addPage(std::make_unique<AccountPositionsPage>(*this));
  // The columns fit the grid's width: it never needs a horizontal scroll bar.
  fgrWork->setScrollBars(2);
  mnuActSelect = mnuRightClick->add(QStringLiteral("mnuActSelect"), QStringLiteral("Выбрать все позиции для документа"));
  mnuActCreate = mnuRightClick->add(QStringLiteral("mnuActCreate"), QStringLiteral("Создать документ"));
  mnuActHandle = mnuRightClick->add(QStringLiteral("mnuActHandle"), QStringLiteral("Выдача с ручным выбором"));
  mnuWH = mnuRightClick->add(QStringLiteral("mnuWH"), QStringLiteral("На складе: "));
  mnuActSelect->Click = [this] {
    page(tbDoc->Tab()).selectAllForDocument();
  };
  mnuActCreate->Click = [this] { commandClick(kDocument); };
  mnuActHandle->Click = [this] { page(kDocuments).handPickedIssue(); };
  frA4A5 = new vb::Frame(c, QStringLiteral("frA4A5"));
  opA4 = new vb::OptionButton(frA4A5, QStringLiteral("opA4"), QStringLiteral("A4"));
  opA5 = new vb::OptionButton(frA4A5, QStringLiteral("opA5"), QStringLiteral("A5"));
  opA4->Move(80, 60, 560, 255);
  opA5->Move(660, 60, 560, 255);
  frA4A5->setVisible(false);
  opA4->Click = [] { SetPar(84, QStringLiteral("0")); };
  opA5->Click = [] { SetPar(84, QStringLiteral("1")); };
  addPage(std::make_unique<AccountDocumentsPage>(*this));
  addPage(std::make_unique<AccountPaymentsPage>(*this));
}

frmAccount::~frmAccount() = default;

// The window added its own pages, in tab order.
AccountPage& frmAccount::page(int tab) const { return static_cast<AccountPage&>(tabPage(tab)); }

// ---------------------------------------------------------------------------------------
// Opening, activation, closing.

namespace {
// The installation's country, shared setting 37: 2 Belarus, 3 Ukraine, anything else 1.
int installationCountry() {
  const QString country = ReadParTotal(37, vb::Variant(1));
  return country == u"2" ? 2 : country == u"3" ? 3 : 1;
}
}  // namespace

void frmAccount::Form_Load() {
  try {
    country_ = installationCountry();
    // The print options as the workstation left them.
    if (country_ == kUkraine) {
      const bool a5 = ReadPar(84, vb::Variant(QStringLiteral("0"))) != u"0";
      opA5->setValue(a5);
      opA4->setValue(!a5);
    }
    page(kDocuments).loadPrintOptions();
    // The grid takes its place first, so that the columns of the first page fit it.
    layoutControls();
    SetControls();
    GridEditorForm::Form_Load();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("Form_Load")));
  }
}

void frmAccount::Form_Activate() {
  try {
    if (skipActivation_) {
      skipActivation_ = false;
      return;
    }
    const bool stored = CurrentAccount >= 1;
    tbDoc->setTabEnabled(1, stored);
    tbDoc->setTabEnabled(2, stored);
    if (!stored) return GridEditorForm::Form_Activate();
    switch (OpenTab) {
      case -1:
        break;
      case 1:
        if (tbDoc->Tab() != 1) tbDoc->setTab(1);
        if (ReportCode == 25) return GridEditorForm::Form_Activate();
        reloadTab(1);
        if (OpenRowId != 0) page(kDocuments).showRow(OpenRowId);
        OpenRowId = 0;
        break;
      case 2:
        if (tbDoc->Tab() != 2) tbDoc->setTab(2);
        reloadTab(2);
        if (OpenRowId != 0) page(kPayments).showRow(OpenRowId);
        OpenRowId = 0;
        break;
      default:
        if (tbDoc->Tab() != 0) tbDoc->setTab(0);
        break;
    }
    OpenTab = 0;
    GridEditorForm::Form_Activate();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("Form_Activate")));
  }
}

void frmAccount::Form_QueryUnload(int& Cancel, int UnloadMode) {
  GridEditorForm::Form_QueryUnload(Cancel, UnloadMode);
  if (Cancel != 0) return;
  // The preview reads this window at every export and rebuild: it goes with the window,
  // as the section switch closes both, and never reads a window that is gone nor the
  // next account loaded in its place. A preview whose job runs closes once the job has
  // stopped; until then the window stays.
  vb::Form* preview = openPreview();
  if (!preview) return;
  if (!preview->Unload()) {
    Cancel = 1;
    return;
  }
  // The window the preview stood for is going: nothing is to be shown again.
  ReportJustClosed = false;
}

bool frmAccount::HasUnsavedChanges() const {
  // What was edited, not what was opened: an editor opened and left with Escape changes
  // nothing, so it asks nothing.
  return headerDirty_ || GridEditorForm::HasUnsavedChanges() ||
         (chNew->Value() == vb::vbChecked && ExistEmptyString(fgrWork, 0));
}

std::int32_t frmAccount::accountId() const {
  const vb::Variant v(ID->Text());
  return !ID->Text().trimmed().isEmpty() && v.isNumeric() ? v.toLong() : 0;
}

// ---------------------------------------------------------------------------------------
// The header.

void frmAccount::loadTab(int tab) {
  try {
    fgrWork->setRows(1);
    if (tab == kPositions) loadHeader();
    PagedGridEditorForm::loadTab(tab);
    if (tab == kPositions) headerDirty_ = false;
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("LoadToForm ")) + QString::number(tab));
  }
}

void frmAccount::loadHeader() {
  loading_ = true;
  if (accountId() == 0) ID->setText(QString::number(std::max(CurrentAccount, 0)));
  if (const auto h = accounts::accountcard::loadHeader(accountId())) {
    showHeader(*h);
  } else {
    // A new account: the workstation's organisation, the worker logged in, the client
    // last used in a cartridge card, today.
    ID->setText(QStringLiteral("0"));
    txWorker->setTag(CurrentWorkerId().isEmpty() ? QStringLiteral("0") : CurrentWorkerId());
    txWorker->setText(CurrentWorkerName());
    const std::int32_t client = vb::Variant(ReadPar(4, vb::Variant(0))).toLong();
    CurrentClient = client;
    setClient(client);
    dpDate->setValue(vb::Variant(vb::Today()));
    SetOrganParams();
  }
  SetCaption();
  loading_ = false;
}

void frmAccount::showHeader(const accounts::accountcard::Header& h) {
  ID->setText(QString::number(h.id));
  txWorker->setTag(QString::number(h.workerId));
  txWorker->setText(h.workerName);
  setClient(h.clientId);
  txClient->setText(h.clientName);
  txOrgan->setTag(QString::number(h.organId));
  txOrgan->setText(h.organName);
  dpDate->setValue(vb::Variant(h.date));
  if (h.goalId != 0) {
    cbmGoal->setCode(h.goalId);
    cbmGoal->setText(h.goalName);
  }
  Number->setText(h.number);
  PDV->setText(numberText(h.pdv));
  Sum->setText(numberText(h.sum));
  SumA->setText(numberText(h.sumA));
  SumP->setText(numberText(h.sumP));
  Remark->setText(h.remark);
  setNumberLabel(lbWork[12], h.organPrefix, true);
  txBorg->setText(numberText(h.sumA - h.sumP));
  loadedOrgan_ = h.loadedOrganId;
  loadedNumber_ = h.loadedNumber;
  loadedFields_ = h.asRead;
}

void frmAccount::reloadHeader() {
  loadHeader();
  headerDirty_ = false;
}

void frmAccount::setClient(std::int32_t clientId) {
  txClient->setTag(QString::number(clientId));
  if (clientId == 0) {
    txClient->setText(QString());
    return;
  }
  clsClient client;
  client.setInit(clientId);
  txClient->setText(client.Name());
  tDisc->setText(numberText(client.Discount()));
}

void frmAccount::SetCaption() {
  QString caption = QStringLiteral("Счет № ");
  const QString label = lbWork[12]->Caption();
  const int colon = static_cast<int>(label.indexOf(u':'));
  if (colon >= 0) caption += label.mid(colon + 1).trimmed() + u' ';
  const vb::Variant date = dpDate->Value();
  caption += Number->Text() + QStringLiteral(" от ") + (date.isDate() ? dateText(date.toDate()) : QString());
  setCaption(caption);
}

void frmAccount::SetOrganParams() {
  const std::int32_t organ = clsAccount().OrganCode();
  const accounts::accountcard::Organisation o = accounts::accountcard::organisation(organ);
  txOrgan->setTag(QString::number(organ));
  txOrgan->setText(o.name);
  PDV->setText(numberText(o.pdv));
  SetSum();
  setNumberLabel(lbWork[12], o.prefix, false);
  SetCaption();
}

accounts::accountcard::Header frmAccount::headerFromBoxes() const {
  accounts::accountcard::Header h;
  h.id = accountId();
  h.number = Number->Text();
  const vb::Variant date = dpDate->Value();
  h.date = date.isDate() ? date.toDate() : vb::Today();
  h.workerId = vb::Variant(txWorker->Tag()).toLong();
  h.clientId = vb::Variant(txClient->Tag()).toLong();
  h.organId = vb::Variant(txOrgan->Tag()).toLong();
  h.remark = Remark->Text();
  h.pdv = typedNumber(PDV->Text()).value_or(0);
  h.sum = typedNumber(Sum->Text()).value_or(0);
  h.sumA = typedNumber(SumA->Text()).value_or(0);
  h.sumP = typedNumber(SumP->Text()).value_or(0);
  h.goalId = cbmGoal->Code();
  h.loadedOrganId = loadedOrgan_;
  h.loadedNumber = loadedNumber_;
  h.asRead = loadedFields_;
  return h;
}

bool frmAccount::LoadFromFormProp(const std::optional<accounts::accountcard::Move>& agreed) {
  try {
    if (accountId() >= 1) {
      headerDirty_ = true;
      return writeAccount({}, agreed).has_value();
    }
    headerDirty_ = false;
    return true;
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("LoadFromFormProp")));
    return false;
  }
}

std::optional<accounts::accountsaving::Written> frmAccount::writeAccount(
    accounts::accountsaving::Edits edits, const std::optional<accounts::accountcard::Move>& agreed) {
  const bool header = headerDirty_ && accountId() >= 1;
  if (header) {
    edits.header = headerFromBoxes();
    // A number typed far past its series' next: «Нет» writes nothing, the worker mends it.
    if (!askFarNumber(*edits.header)) return std::nullopt;
    edits.headerAgreed = agreed ? agreed : askRedate(*edits.header);
  }
  std::optional<accounts::accountsaving::Written> written;
  try {
    written = accounts::accountsaving::saveAccount(accountId(), edits);
  } catch (const vb::Error& e) {
    // Moved, renumbered or changed on another workstation since this window read it:
    // nothing is written, and the window shows the account as it is now.
    if (header && RowChangedElsewhere(e)) reloadHeader();
    throw;
  }
  if (!header) return written;
  if (!written) {
    // The move or the date was refused (its period's message told): the account stays
    // as stored.
    reloadHeader();
    return written;
  }
  const accounts::accountcard::Header& h = *edits.header;
  loadedOrgan_ = h.organId;
  loadedNumber_ = written->number;
  loadedFields_ = accounts::accountcard::headerFields(h, written->number);
  // An account given another organisation, or a number typed as "04", comes back with
  // the number as its series keeps it.
  if (written->number != Number->Text()) {
    Number->setText(written->number);
    SetCaption();
  }
  headerDirty_ = false;
  return written;
}

bool frmAccount::askFarNumber(accounts::accountcard::Header& h) {
  const std::optional<QString> question =
      FarNumberQuestion(NumberSeries::Accounts, h.organId, h.date.toQDate().year(), h.number, h.loadedNumber);
  if (!question) return true;
  if (vb::MsgBox(*question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes) return false;
  h.farNumberAgreed = true;
  return true;
}

std::optional<accounts::accountcard::Move> frmAccount::askRedate(accounts::accountcard::Header& h) {
  std::optional<accounts::accountcard::Move> redate = accounts::accountcard::plannedRedate(h);
  if (!redate) return std::nullopt;
  const QString question = accounts::accountcard::renumberingQuestion(
      QStringLiteral("Счет перейдет в %1 год. Номер изменится:").arg(h.date.toQDate().year()), redate->numbers,
      QStringLiteral("даты"));
  if (vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) == vb::vbYes) return redate;
  // No: the account keeps its date, and with it its number; the rest is written.
  if (const auto stored = accounts::accountcard::loadHeader(h.id)) h.date = stored->date;
  const Quiet quiet(*this);
  dpDate->setValue(vb::Variant(h.date));
  SetCaption();
  return std::nullopt;
}

void frmAccount::UpdateAcccountTField(const QString& field) {
  try {
    if (accountId() >= 1) accounts::accountcard::recountTotal(accountId(), field);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("UpdateAcccountTField ")) + field);
  }
}

bool frmAccount::AddNewAccountT() {
  if (vb::Variant(txWorker->Tag()).toLong() == 0) {
    vb::MsgBox(QStringLiteral("Укажите работника принявшего накладную!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  try {
    accounts::accountcard::Header h = headerFromBoxes();
    accounts::accountcard::storeNewAccount(h);
    // Refused (its date's period told): no account to fill.
    if (h.id == 0) return false;
    loadedOrgan_ = h.organId;
    loadedNumber_ = h.number;
    if (const auto stored = accounts::accountcard::loadHeader(h.id)) loadedFields_ = stored->asRead;
    ID->setText(QString::number(h.id));
    CurrentAccount = h.id;
    // VAT, goal and sums follow at once, the account being new: no edit of the worker's
    // waits beside them.
    Number->setText(h.number);
    headerDirty_ = true;
    SetCaption();
    LoadFromFormProp();
    return true;
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("AddNewAccountT")));
    return false;
  }
}

// ---------------------------------------------------------------------------------------
// Saving.

bool frmAccount::SaveChanges(int tab) {
  const int shown = tab < 0 ? tbDoc->Tab() : tab;
  // The header edited goes in with the page's edits, in the page's one posting
  // (writeAccount); alone when the page holds none.
  if (headerDirty_ && !(accountId() >= 1 && isDirty(shown)) && !LoadFromFormProp()) return false;
  return saveIfDirty(shown);
}

void frmAccount::cmbOk_Click() {
  try {
    // A text left in the open cell goes in first, as Enter puts it.
    if (!storeBeforeClosing()) return;
    Unload();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("cmbDoc_Click")));
  }
}

// ---------------------------------------------------------------------------------------
// Buttons.

void frmAccount::commandClick(int index) {
  switch (index) {
    case kClient:
      return cmbClient_Click();
    case kOrgan:
      return cmbOrgan_Click();
    case kPrint:
      return PrintDocs();
    case kDocument:
      return page(tbDoc->Tab()).documentCommand();
    default:
      return;
  }
}

void frmAccount::cmbClient_Click() {
  if (vb::Form* picker = vb::Forms::find(QStringLiteral("frmClient")); picker && picker->isLoaded()) {
    picker->ZOrder(0);
    return;
  }
  if (UserStatus == 4) return;
  CurrentClient = vb::Variant(txClient->Tag()).toLong();
  if (!ShowFormAndWait(QStringLiteral("frmClient")) || CurrentClient == 0) return;
  setClient(CurrentClient);
  setDirty(0);
}

void frmAccount::cmbOrgan_Click() {
  const std::uint64_t choices = OrganisationChoices();
  ShowForm(QStringLiteral("frmSetupMarket"), vb::vbModal);
  // Only an organisation the worker chose there is taken: closed without a choice, the
  // account keeps the one it shows, whatever the workstation's own is.
  if (OrganisationChoices() == choices) return;
  const std::int32_t organ = clsAccount().OrganCode();
  if (organ == 0) return;
  if (accountId() >= 1 && organ != loadedOrgan_) return moveToOrganisation(organ);
  SetOrganParams();
  headerDirty_ = true;
}

namespace {
// What the worker is asked before an account changes its organisation and its numbers.
QString moveQuestion(const accounts::accountcard::Move& move) {
  return accounts::accountcard::renumberingQuestion(
      QStringLiteral("Счет перейдет в организацию «%1». Номера изменятся:").arg(move.organName), move.numbers,
      QStringLiteral("организации"));
}
}  // namespace

void frmAccount::moveToOrganisation(std::int32_t organId) {
  try {
    // What the page shown holds is written first, in the series it was edited in.
    if (!saveIfDirty(tbDoc->Tab())) return;
    const vb::Variant shown = dpDate->Value();
    const accounts::accountcard::Move move =
        accounts::accountcard::plannedMove(accountId(), organId, shown.isDate() ? shown.toDate() : vb::Today());
    // Numbers of a closed period are not changed, as nothing else of it is.
    if (!accounts::accountcard::movePeriodsOpen(move)) return;
    if (vb::MsgBox(moveQuestion(move), vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return;
    {
      // The organisation's VAT and prefix into the boxes; the header is written next.
      const Quiet quiet(*this);
      SetOrganParams();
    }
    headerDirty_ = true;
    if (!LoadFromFormProp(move)) return;
    SetSum();
    // The documents shown took their new numbers with the account.
    if (tbDoc->Tab() == kDocuments) reloadTab(kDocuments);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("cmbDoc_Click")));
  }
}

void frmAccount::showPreview(const ReportRequest& request) {
  // While the container is loaded and lays out the first pages, the worker may close
  // this window from elsewhere already.
  previewOpening_ = true;
  struct Opened {
    bool& opening;
    ~Opened() { opening = false; }
  } opened{previewOpening_};
  bool steppedAside = false;
  RequestReport(request, [&] {
    Hide();
    steppedAside = true;
  });
  if (steppedAside) preview_ = ShownReportContainer();
}

vb::Form* frmAccount::openPreview() const {
  if (previewOpening_) return ShownReportContainer();
  return preview_ && preview_->isLoaded() ? preview_.data() : nullptr;
}

void frmAccount::PrintDocs() {
  try {
    // Without its organisation a document would print without seller, number and date.
    if (!bounds::rowExists(QStringLiteral("AccountOrg"), vb::Variant(txOrgan->Tag()).toLong())) {
      vb::MsgBox(QStringLiteral("Выберите организацию выставителя счета!"), vb::vbExclamation, vb::appTitle());
      return;
    }
    const int tab = tbDoc->Tab();
    if (!SaveChanges(tab)) return;
    // The country is read at every print: the container lays the document out in the
    // country's words as it stands now, and the form chosen here must be that country's.
    country_ = installationCountry();
    if (tab != 0) return page(kDocuments).printDocument();
    const std::int32_t client = vb::Variant(txClient->Tag()).toLong();
    bool contract = false;
    if (client != 0) {
      clsClient c;
      c.setInit(client);
      contract = c.Contract();
    }
    const accounts::accountprint::Request r =
        accounts::accountprint::forAccount(country_, ReadPar(48, vb::Variant(QStringLiteral("1"))), client != 0, contract,
                                 ReadPar(84, vb::Variant(QStringLiteral("0"))) != u"0");
    CurrentAccount = accountId();
    switch (r.output) {
      case accounts::accountprint::Output::Report:
        OpenTab = static_cast<std::int16_t>(tab);
        showPreview(ReportRequest(r.code).withParams(r.param, r.param2));
        return;
      case accounts::accountprint::Output::ExcelInvoice:
        Jobs::run(QStringLiteral("PrintExcelAccount"), {vb::Variant(accountId())}, QStringLiteral("Печать"));
        return;
      default:
        return;
    }
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("PrintDocs")));
  }
}

// ---------------------------------------------------------------------------------------
// Adding rows: the account's own checks before the page's.

bool frmAccount::mayStartNewRow(int tab) { return accountReady() && PagedGridEditorForm::mayStartNewRow(tab); }

bool frmAccount::accountReady() {
  if (txClient->Tag() == u"0" || txClient->Tag().isEmpty()) {
    vb::MsgBox(QStringLiteral("Укажите клиента!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  if (txOrgan->Tag() == u"0" || txOrgan->Tag().isEmpty()) {
    vb::MsgBox(QStringLiteral("Выберите организацию выставителя счета!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  const vb::Variant date = dpDate->Value();
  if (!TestPeriod(date.isDate() ? date.toDate() : vb::Today(), -1)) return false;
  if (accountId() < 1 && !AddNewAccountT()) return false;
  tbDoc->setTabEnabled(kDocuments, true);
  tbDoc->setTabEnabled(kPayments, true);
  return true;
}

void frmAccount::insertRow(int tab, int row) {
  try {
    PagedGridEditorForm::insertRow(tab, row);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("AddNewAccount")));
    // A row the account refused does not stay in the window as if it were stored, nor
    // in the totals the window shows: the adding ends and takes the unsaved row away.
    if (row < fgrWork->Rows() && rowId(tab, row) == 0) {
      chNew->setValue(vb::vbUnchecked);
      page(tab).sumUp();
    }
  }
}

void frmAccount::preparePopup(int tab, bool rowHasId) {
  for (vb::Menu* item : {mnuActSelect, mnuActCreate, mnuActHandle, mnuWH}) item->setVisible(false);
  PagedGridEditorForm::preparePopup(tab, rowHasId);
}

void frmAccount::SetSum() {
  try {
    if (tbDoc->Tab() == kPositions && currentTab() == kPositions) {
      const double total = columnTotal(fgrWork, cSum);
      if (total != typedNumber(Sum->Text()).value_or(0)) {
        bool was = false;
        {
          const Quiet quiet(*this);
          was = quiet.wasQuiet();
          Sum->setText(numberText(total));
        }
        // The header is written the moment the total changes; what it stores as the
        // total is what the stored positions give, so a row edited and not saved yet
        // (its line waits for "Ok" or a page change) never leaves a total without it.
        // A header the worker has edited is not: its edits go in with the page's, in
        // one posting (SaveChanges), which stores the totals too.
        // An account of a closed month is only looked at: its stored totals stay.
        const vb::Variant date = dpDate->Value();
        if (!headerDirty_ && TestPeriod(date.isDate() ? date.toDate() : vb::Today(), 0)) {
          headerDirty_ = true;
          if (!was) LoadFromFormProp();
        }
      }
    }
    txSumwPdv->setText(numberText(accounts::accountcard::withoutVat(typedNumber(Sum->Text()).value_or(0),
                                                          typedNumber(PDV->Text()).value_or(0))));
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("SetSum")));
  }
}
