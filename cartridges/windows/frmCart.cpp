#include "cartridges/windows/frmCart.h"

#include <QFontMetrics>
#include <QTimer>
#include <QImage>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "DTPicker.h"
#include "Clock.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Frame.h"
#include "Image.h"
#include "Keys.h"
#include "OptionButton.h"
#include "BoundCombo.h"
#include "Runtime.h"
#include "Shape.h"
#include "Twips.h"
#include "VbError.h"
#include "cartridges/CardTabs.h"
#include "cartridges/CartLife.h"
#include "foundation/LifeScale.h"
#include "foundation/WorksChart.h"
#include "cartridges/clsCart.h"
#include "cartridges/clsRegBarCode.h"
#include "cartridges/windows/CartPage.h"
#include "clients/clsClient.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Journal.h"
#include "foundation/ui/MainWindowParts.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/Work.h"
#include "foundation/ui/WorkForms.h"
#include "foundation/clsUser.h"
#include "foundation/ui/frmJrn.h"
#include "foundation/ui/mdApi.h"

namespace {
// The smallest the card may get, in twips.
constexpr int kMinWidth = 10500;
constexpr int kMinHeight = 6720;
// The height the works chart takes under the tabs.
constexpr int kChartBand = 2100;

// The cells' icons, read once: the style reads an icon from its image files every time.
// Kept as images, which outlive the application safely.
QPixmap cellIcon(const QStyle* style, QStyle::StandardPixmap icon) {
  static std::map<QStyle::StandardPixmap, QImage> read;
  auto it = read.find(icon);
  if (it == read.end()) it = read.emplace(icon, style->standardIcon(icon).pixmap(14, 14).toImage()).first;
  return QPixmap::fromImage(it->second);
}

// A setting that converts to True: a number other than 0, or "True".
bool settingTrue(const QString& text) {
  const QString t = text.trimmed();
  double v = 0;
  if (vb::parseNumber(t, v)) return v != 0;
  return t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

// The width the talon's ready time needs to be seen whole, in twips: its text or a date
// with its time, the box's frame and the margins inside it.
int talonTimeNeeds(const vb::TextBox* box) {
  const QFontMetrics metrics(box->font());
  const int text = std::max(metrics.horizontalAdvance(box->Text()),
                            metrics.horizontalAdvance(QStringLiteral("00.00.0000 00:00:00")));
  return vb::twipsFromPx(text + 2 * metrics.averageCharWidth() + 8);
}

// The card's tabs in their order (frmCart::Tab), each with its page and how the window
// treats it.
struct CartTab {
  const char* caption;
  std::unique_ptr<CartPage> (*make)(frmCart&);
  // "Ok" writes its edits (the site's views are only looked at).
  bool savedOnOk;
  // "Добавить" and "Удалить" are shown with it, unless the card is only looked at.
  bool addsRows;
  // "Журнал" is shown with it.
  bool journal;
  // Open while the card is not stored yet.
  bool openForNewCard;
};
constexpr CartTab kTabs[] = {
    {"Свойства", makeCartPropertiesPage, true, true, true, true},
    {"Работы", makeCartWorksPage, true, true, false, false},
    {"Комплектовка/Работы", makeCartGoodsPage, true, true, false, false},
    {"Контроль качества", makeCartQualityPage, true, false, false, false},
    {"Интернет", makeCartWebPage, false, false, false, false},
    {"Вечный картридж", makeCartEternalPage, true, false, false, false},
};
constexpr int kTabCount = static_cast<int>(std::size(kTabs));
static_assert(kTabCount == frmCart::kEternal + 1, "a tab of the card without its row");

// The tabs a card not stored yet keeps closed, opened (or closed again).
void enableCardTabs(vb::SSTab* tabs, bool enabled) {
  for (int t = 0; t < kTabCount; ++t)
    if (!kTabs[t].openForNewCard) tabs->setTabEnabled(t, enabled);
}

void LimitsCorrect() { Jobs::runIfPresent(QStringLiteral("frmStartN.LoadToFormLimits")); }
}  // namespace

bool batchesByHand() { return settingTrue(ReadPar(37, vb::Variant(0))); }

int workRegime() { return WorkRegime; }
bool barcodeMode() { return WorkRegime == 3; }

void journal(const QString& text) {
  if (CurrentCartCard != 0) WriteJRN(CurrentCartCard, 9, text);
}

frmCart::frmCart() : PagedGridEditorForm(QString::fromLatin1(FormName), {kTabCount, ListControl::MyComboBox, true}) {
  setCaption(QStringLiteral("Карта картриджа"));
  QWidget* c = client();
  for (int i = 0; i < kTabCount; ++i) tbDoc->setTabCaption(i, QString::fromUtf8(kTabs[i].caption));
  tbDoc->Click = [this](int previous) { tbDoc_Click(previous); };

  // The second scan box of the barcode work mode.
  auto* scan = txtWork.add(2, new vb::TextBox(c, QStringLiteral("txtWork")));
  scan->setVisible(false);
  txtWork.onEach([this](int i, vb::TextBox* box) {
    box->KeyDown = [this, i](int& key, int shift) { txtWork_KeyDown(i, key, shift); };
    box->LostFocus = [this, i] { txtWork_LostFocus(i); };
    box->Change = [this, box] {
      if (box->Visible()) setDirty(currentTab());
    };
  });
  cbmWork->Find = [this] { cbmWork_Find(); };
  cbmWork->LostFocus = [this] { cbmWork_LostFocus(); };
  cbmWork->core()->NotInList = [this] { cbmWork_NotInList(); };

  ocxCalendar = new vb::MonthView(c, QStringLiteral("ocxCalendar"));
  ocxCalendar->setVisible(false);
  ocxCalendar->Move(0, 0, 3000, 2600);
  ocxCalendar->DateClick = [this](vb::Date d) { ocxCalendar_DateClick(d); };
  ocxCalendar->KeyDown = [this](int& key, int shift) { ocxCalendar_KeyDown(key, shift); };
  ocxCalendar->LostFocus = [this] { ocxCalendar->setVisible(false); };

  fgrWork->MouseDown = [this](int b, int s, double x, double y) { fgrWork_MouseDown(b, s, x, y); };
  fgrWork->KeyDown = [this](int& key, int shift) { fgrWork_KeyDown(key, shift); };
  chNew->Click = [this] { chNew_Click(); };

  auto button = [&](int index, const char* caption, const char* tip) {
    auto* b = cmbDoc.add(index, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QString::fromUtf8(caption)));
    b->setToolTipText(QString::fromUtf8(tip));
    return b;
  };
  button(kPassport, "Паспорт", "");
  frTalon = new vb::Frame(c, QStringLiteral("frTalon"), QStringLiteral("Талон"));
  button(kJournal, "Журнал", "Журнал работы с картой картриджа");
  button(kModelProperties, "Свойства", "");
  auto* talon = cmbDoc.add(kTalon, new vb::CommandButton(frTalon, QStringLiteral("cmbDoc"), QStringLiteral("Печать")));
  talon->Move(60, 240, 900, 330);
  for (int i = 0; i < 2; ++i) {
    auto* o = opTalon.add(i, new vb::OptionButton(frTalon, QStringLiteral("opTalon"),
                                                  i == 0 ? QStringLiteral("Картридж") : QStringLiteral("Клиент")));
    o->Move(1020, 180 + i * 240, 1350, 240);
    o->Click = [this, i] { opTalon_Click(i); };
  }
  cmbDoc.onEach([this](int i, vb::CommandButton* b) { b->Click = [this, i] { cmbDoc_Click(i); }; });
  txTalonTime = new vb::TextBox(c, QStringLiteral("txTalonTime"));
  txTalonTime->setText(QStringLiteral("04:00 ПН"));
  txTalonTime->setVisible(false);
  txTalonTime->Change = [this] { SetPar(94, txTalonTime->Text()); };
  chSum = new vb::CheckBox(c, QStringLiteral("chSum"), QStringLiteral("Σ"), 1);
  chSum->setToolTipText(QStringLiteral("Просмотр сумм расхода на каждую работу"));
  chSum->setVisible(false);

  auto picture = [&](const char* name, QStyle::StandardPixmap icon) {
    auto* im = new vb::Image(c, QString::fromLatin1(name));
    im->setVisible(false);
    im->setPicture(cellIcon(style(), icon));
    return im;
  };
  imLoad = picture("imLoad", QStyle::SP_FileDialogContentsView);
  imRem = picture("imRem", QStyle::SP_FileDialogDetailedView);
  imDoc = picture("imDoc", QStyle::SP_FileIcon);
  imVK = picture("imVK", QStyle::SP_BrowserReload);

  // The popup's items and options (frmCartPopup.cpp); the options show as the settings
  // hold them when the window loads.
  buildPopup();

  buildScaleAndChart(c);
  fgrWork->Click = [this] { fgrWork_Click(); };
  for (const CartTab& tab : kTabs) addPage(tab.make(*this));
  // The controls beside the grid that belong to one tab are handed to its page.
  auto handTo = [this](int tab, CartPage::Control which) {
    return [this, tab, which] {
      if (CartPage* p = page(tab)) p->controlUsed(which);
    };
  };
  chSum->Click = [this, sums = handTo(kGoods, CartPage::Control::Sums)] {
    // The sums per work are only looked at: nothing is added or deleted there.
    const bool shown = sumsShown();
    cmbDoc[kDelete]->setVisible(!shown && !header_.readOnly);
    chNew->setVisible(!shown && !header_.readOnly);
    sums();
  };
  mnuAnalogs->Click = handTo(kGoods, CartPage::Control::Analogs);
  mnuHistory->Click = handTo(kGoods, CartPage::Control::BatchHistory);
  mnuDateDelete->Click = handTo(kWorks, CartPage::Control::ClearIssueDate);
  mnuDeleteDefect->Click = handTo(kWorks, CartPage::Control::ClearDefect);
  mnuDeleteAdvice->Click = handTo(kWorks, CartPage::Control::ClearAdvice);
  mnuViewSpec->Click = handTo(kWorks, CartPage::Control::ViewSpec);
  mnuDeleteSpec->Click = handTo(kWorks, CartPage::Control::DeleteSpec);

  // A card opened from an account can only be looked at.
  header_.readOnly = CartCardFromAccount;
  firstLayout_ = true;
  dayLimits_ = false;
  setWidth(11500);
  setHeight(7600);
}

frmCart::~frmCart() {
  OpenedFromJournal = false;
  // The barcode work mode waits for the next cartridge.
  if (WorkRegime == 3 && RegBarCode) RegBarCode->StepInit();
}

// ---------------------------------------------------------------------------------------
// Loading.

void frmCart::Form_Load() {
  try {
    const int talon = vb::Variant(ReadPar(77, vb::Variant(0))).toInt() == 1 ? 1 : 0;
    opTalon[talon]->setValue(true);
    opTalon[1 - talon]->setValue(false);
    header_.readOnly = CartCardFromAccount;
    hideEditors();
    InitCheck();
    // The tape talon's ready time takes the passport button's place: shown before the
    // layout, which gives it its room.
    if (UserStatus != 4 && ReadParTotal(38, vb::Variant(1)).trimmed() == QLatin1String("3")) {
      if (!CartCardFromAccount) txTalonTime->setVisible(true);
      cmbDoc[kPassport]->setVisible(false);
      txTalonTime->setText(ReadPar(94, vb::Variant(vb::Now().toDisplayText())));
    }
    layoutControls();
    // The properties load as on a tab change that comes from tab 0.
    if (tbDoc->Tab() != kProperties) {
      switching_ = true;
      tbDoc->setTab(kProperties);
      switching_ = false;
    }
    tbDoc_Click(kProperties);
    if (CurrentCartCard == 0) enableCardTabs(tbDoc, false);
    SetGradus();
    SetSize(this, geometrySetting());
    firstLayout_ = true;
    if (CurrentCartCard != 0) {
      SetCardInfor();
      drawChart();
    } else {
      page(kProperties)->loadNew();
    }
    mnuAutoDates->setChecked(settingTrue(ReadPar(30, vb::Variant(0))));
    mnuAutoWorker->setChecked(ReadPar(66, vb::Variant(1)).trimmed() == QLatin1String("1"));
    mnuTooWorksNo->setChecked(settingTrue(ReadPar(35, vb::Variant(0))));
    mnuParty->setChecked(settingTrue(ReadPar(37, vb::Variant(0))));
    mnuAutoWork->setChecked(settingTrue(ReadPar(81, vb::Variant(1))));
    InitUserWH();
    if (CurrentCartCard != 0) journal(QStringLiteral("Просмотр"));
    if (UserStatus == 4) {
      tbDoc->setTabVisible(kWeb, false);
      tbDoc->setTabVisible(kEternal, false);
    } else {
      tbDoc->setTabVisible(kWeb, true);
      tbDoc->setTabVisible(kEternal, true);
    }
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("LoadForm")));
  }
}

void frmCart::Form_Activate() {
  GridEditorForm::Form_Activate();
  if (OpenTab != 0 && (!barcodeMode() || CurrentCartCard == 0)) {
    if (tbDoc->TabEnabled(OpenTab) && tbDoc->TabVisible(OpenTab)) tbDoc->setTab(OpenTab);
    OpenTab = 0;
  } else if (barcodeMode() && firstActivation_ && CurrentCartCard != 0) {
    // The barcode work mode takes the card over from here.
    firstActivation_ = false;
    if (RegBarCode) RegBarCode->StepNext(CurrentCartCard);
  }
}

bool frmCart::HasUnsavedChanges() const {
  // A tab marked changed asks unless what the grid shows of it is stored.
  for (int t = 0; t < pageCount(); ++t)
    if (isDirty(t) && (t != currentTab() || !page(t) || page(t)->holdsUnsaved())) return true;
  if (commentMode()) return true;
  for (int i : txtWork.indexes())
    if (txtWork[i]->Visible()) return true;
  // A works row not stored yet, or a new card the worker has changed since it opened: one
  // that only shows the last model and owner it opened with is left without a question.
  if (currentTab() == kWorks && ExistEmptyString(fgrWork, kWId)) return true;
  return newRecord() == NewRecord::Entered;
}

// ---------------------------------------------------------------------------------------
// Tabs.

void frmCart::tbDoc_Click(int PreviousTab) {
  if (switching_) return;
  const int tab = tbDoc->Tab();
  try {
    // A text typed into the open editor goes through Enter's check on the tab it was
    // typed on, before the tab is left: a new goods line's quantity is written off.
    if (PreviousTab != tab && txtWork[0]->Visible() && !txtWork[0]->Text().trimmed().isEmpty()) {
      lastKey_ = vb::vbKeyReturn;
      commitText(0, PreviousTab);
    }
    OpenTab = 0;
    tickNew(false);
    EditCell.Row = 0;
    if (PreviousTab == kProperties && tab != kProperties && cardNumberEmpty()) {
      switching_ = true;
      tbDoc->setTab(kProperties);
      switching_ = false;
      vb::MsgBox(QStringLiteral("Введите картридж в базу!"), vb::vbExclamation, vb::appTitle());
      return;
    }
    if (txtWork[0]->Visible()) {
      const int col = vb::Variant(txtWork[0]->Tag()).toInt();
      const int row = fgrWork->Row();
      const bool inGrid = row >= 1 && row < fgrWork->Rows() && col >= 0 && col < fgrWork->Cols();
      if (!closeOnCellValue(txtWork[0], fgrWork, inGrid && sameText(txtWork[0]->Text(), fgrWork->TextMatrix(row, col))) &&
          inGrid)
        fgrWork->setTextMatrix(row, col, txtWork[0]->Text());
      txtWork[0]->setText(QString());
      txtWork[0]->setVisible(false);
      lastKey_ = vb::vbKeyReturn;
    }
    hideEditors();
    if (PreviousTab != tab && isDirty(PreviousTab)) {
      if (PreviousTab == kWorks) dayLimits_ = true;
      if (!saveIfDirty(PreviousTab)) {
        // What could not be saved stays on its tab with its changed flag, to be saved
        // again or left with "Выход".
        switching_ = true;
        tbDoc->setTab(PreviousTab);
        switching_ = false;
        return;
      }
    }
    InitCheck();
    reloadTab(tab);
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" tbDoc_Click(") + QString::number(PreviousTab) + u')');
  }
}

// The window added its own pages, in tab order.
CartPage* frmCart::page(int tab) const {
  return tab >= 0 && tab < pageCount() ? &static_cast<CartPage&>(tabPage(tab)) : nullptr;
}

void frmCart::loadTab(int tab) {
  fgrWork->setFixedCols(0);
  PagedGridEditorForm::loadTab(tab);
  if (tab == kWorks) keepTabAsStored(kWorks);
}

// ---------------------------------------------------------------------------------------
// Buttons and rights.

void frmCart::SetControls() {
  const int tab = tbDoc->Tab();
  for (int t = 0; t < pageCount(); ++t)
    page(t)->showBand(false);
  cmbDoc[kPassport]->setCaption(QStringLiteral("Паспорт"));
  fgrWork->setScrollBars(2);
  if (tab != kQuality && txtWork.exists(1) && !commentMode()) txtWork[1]->setVisible(false);
  const bool ro = header_.readOnly;
  const CartTab& shown = kTabs[tab >= 0 && tab < kTabCount ? tab : 0];
  cmbDoc[kDelete]->setVisible(shown.addsRows && !ro);
  // A stored card is not added again.
  chNew->setVisible(shown.addsRows && !ro && (tab != kProperties || cardNumberEmpty()));
  cmbDoc[kJournal]->setVisible(shown.journal);
  chSum->setVisible(tab == kGoods && UserStatus == 1 && fgrWork->Rows() > 1);
  switch (tab) {
    case kProperties:
      fgrWork->setSelectionMode(0);
      fgrWork->setScrollBars(0);
      break;
    case kWorks:
      fgrWork->setSelectionMode(1);
      if (workRegime() == 2) cmbDoc[kPassport]->setCaption(QStringLiteral("Стикер"));
      mnuViewSpec->setVisible(UserStatus != 4);
      break;
    case kGoods:
      fgrWork->setSelectionMode(1);
      if (!ro) page(kGoods)->showBand(true);
      break;
    case kQuality:
      page(kQuality)->showBand(true);
      break;
    default:
      fgrWork->setSelectionMode(1);
      break;
  }
  cmbDoc[kPassport]->setVisible(UserStatus != 4 && !txTalonTime->Visible());
  if (CartCardFromAccount) {
    cmbDoc[kPassport]->setVisible(false);
    frTalon->setVisible(false);
    cmbDoc[kDelete]->setVisible(false);
    cmbDoc[kOk]->setVisible(false);
    chNew->setVisible(false);
    txTalonTime->setVisible(false);
  }
  if (vb::Forms::IsFormLoaded(QStringLiteral("frmPrognoz")) || vb::Forms::IsFormLoaded(QStringLiteral("frmClient"))) {
    cmbDoc[kPassport]->setVisible(false);
    cmbDoc[kTalon]->setVisible(false);
  }
}

void frmCart::SetCardInfor() {
  if (tbDoc->Tab() != kProperties || fgrWork->Rows() <= kRowRemark) return;
  CartLifeInfo.CardId = CurrentCartCard;
  if (CurrentCartCard == 0) return;
  // The properties' values stand in their column 3.
  auto value = [this](int row) { return fgrWork->Cols() > 3 ? fgrWork->TextMatrix(row, 3).trimmed() : QString(); };
  auto count = [&](int row, std::int16_t& field) {
    double v = 0;
    if (vb::parseNumber(value(row), v)) field = static_cast<std::int16_t>(v);
  };
  count(kRowCountRemDo, CartLifeInfo.CountRemDo);
  count(kRowCountDo, CartLifeInfo.CountDo);
  count(kRowCycles, CartLifeInfo.Cycles);
  if (auto d = vb::Date::parse(value(kRowInit))) CartLifeInfo.Init = *d;
}

bool frmCart::storeEdits() {
  // A work being added goes through the works tab's saving, which stores it or says why
  // not, even where nothing else of the tab was marked changed.
  if (currentTab() == kWorks && ExistEmptyString(fgrWork, kWId)) setDirty(kWorks);
  for (int tab = 0; tab < kTabCount; ++tab) {
    if (!kTabs[tab].savedOnOk) continue;
    if (tab == kWorks && isDirty(kWorks)) dayLimits_ = true;
    if (!saveIfDirty(tab)) return false;
  }
  return true;
}

void frmCart::cmbDoc_Click(int Index) {
  try {
    switch (Index) {
      case kOk:
        if (commentMode()) {
          StoreRemark();
          return;
        }
        // A text typed into the open editor goes in first, as Enter puts it.
        if (!commitOpenEditorToClose()) return;
        hideEditors();
        // The cartridge the worker took in is never lost by closing its card: it goes in
        // with the checks and the question of "Добавить". A card not stored, or a tab
        // that could not be saved, keeps the window open with its values.
        if (!storeBeforeClosing()) return;
        Unload();
        return;
      case kExit:
        // The remark left without "Ok" leaves the work as it was.
        if (commentMode()) {
          if (!closeOnCellValue(txtWork[1], fgrWork, true)) ResetComment();
          return;
        }
        if (!mayClose()) return;
        Unload();
        return;
      default: GridEditorForm::cmbDoc_Click(Index); return;
    }
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("cmbDoc_Click()"));
  }
}

void frmCart::commandClick(int index) {
  switch (index) {
    case kPassport: printPassport(); return;
    case kTalon: printTalon(); return;
    case kJournal:
      JrnDocId = CurrentCartCard;
      JrnDocType = 9;
      vb::Forms::get<frmJrn>().Show(vb::vbModal);
      return;
    case kModelProperties:
      CurrentCartModel = header_.modelId;
      ShowForm(QStringLiteral("frmCartModelProp"), vb::vbModal);
      return;
    default: return;
  }
}

void frmCart::opTalon_Click(int Index) {
  opTalon[Index]->setValue(true);
  opTalon[1 - Index]->setValue(false);
  SetPar(77, QString::number(Index));
}

// ---------------------------------------------------------------------------------------
// Closing.

void frmCart::Form_Unload(int& Cancel) {
  if (vb::Forms::IsFormLoaded(QStringLiteral("frmParty"))) {
    vb::MsgBox(QStringLiteral("Нельзя закрывать карту картриджа при открытой форме ручного выбора партии!"),
               vb::vbInformation, vb::appTitle());
    if (vb::Form* party = vb::Forms::find(QStringLiteral("frmParty"))) party->SetFocus();
    Cancel = 1;
    return;
  }
  if (dayLimits_) LimitsCorrect();
  // The next new card opens with this card's model and owner.
  if (header_.modelId != 0) SetPar(3, QString::number(header_.modelId));
  if (CurrentClient != 0) SetPar(4, QString::number(CurrentClient));
  GridEditorForm::Form_Unload(Cancel);
  if (batchFlag_) Jobs::runIfPresent(QStringLiteral("frmPack.LoadToForm"));
  CartCardFromAccount = false;
  CurrentCartCard = 0;
}

void frmCart::MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) {
  try {
    GridEditorForm::MouseWheel(MouseKeys, Rotation, Xpos, Ypos);
  } catch (const vb::Error&) {
    // The wheel never stops the worker with a box.
  }
}

// ---------------------------------------------------------------------------------------
// Layout.

void frmCart::Form_Resize() {
  try {
    if (WindowState() == vb::vbMinimized) return;
    if (firstLayout_) {
      firstLayout_ = false;
      // The layout made as the card loaded holds while the window keeps that size; a
      // card shown at its remembered size, larger or smaller, is laid out for it.
      if (size() == laidOut_) return;
    }
    FormResize();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("Form_Resize")));
  }
}

void frmCart::FormResize() {
  RestrictFormSize(this, kMinWidth, kMinHeight);
  layoutControls();
  columnWidths(tbDoc->Tab());
}

void frmCart::layoutControls() {
  const int w = ScaleWidth();
  const int h = ScaleHeight();
  const int line = chNew->Height() > 0 ? chNew->Height() : 375;
  const int buttonRow = std::max(0, h - static_cast<int>(1.3 * line) - 60);
  // The ruler of the life-cycle scale stands at the right of the grid.
  const int ruler = shWrap->Width();
  const int tabWidth = std::max(2000, std::abs(w - 300) - static_cast<int>(1.4 * ruler));
  // Under the tabs the works chart takes a band above the buttons.
  tbDoc->Move(120, 120, tabWidth, std::max(3 * line, buttonRow - 180 - kChartBand));
  const int tabLine = line;
  fgrWork->Move(tbDoc->Left() + 60, tbDoc->Top() + tabLine + 60,
                std::max(1000, std::abs(w - 300) - static_cast<int>(1.5 * ruler)),
                std::max(line, tbDoc->Height() - tabLine - 120));
  // "Ok" at the right, the others leftwards, 50 twips apart.
  int right = w - 300;
  auto place = [&](vb::Control* b, int width) {
    b->Move(right - width, buttonRow, width, line);
    right -= width + 50;
  };
  place(cmbDoc[kOk], 1100);
  place(cmbDoc[kExit], 1100);
  place(cmbDoc[kDelete], 1100);
  place(chNew, 1200);
  // The tape talon's ready time stands where the passport button would, as wide as its
  // text or a date with its time needs, so that it is seen whole.
  const int talonTimeRight = right;
  place(cmbDoc[kPassport], 1100);
  const int talonTimeWidth = std::max(1100, talonTimeNeeds(txTalonTime));
  txTalonTime->Move(talonTimeRight - talonTimeWidth, buttonRow, talonTimeWidth, line);
  if (txTalonTime->Visible()) right = std::min(right, txTalonTime->Left() - 50);
  frTalon->Move(right - 2450, buttonRow + line - 700, 2450, 700);
  chSum->Move(50, buttonRow, 375, line);
  cmbDoc[kJournal]->Move(50, buttonRow, 1000, line);
  cmbDoc[kModelProperties]->Move(cmbDoc[kJournal]->Left() + cmbDoc[kJournal]->Width() + 50, buttonRow, 1100, line);
  layoutScale();
  // Under the tabs down to the talon frame: the band the tabs' own controls share with
  // the works chart.
  const int bandTop = tbDoc->Top() + tbDoc->Height() + 10;
  const int band = std::max(700, frTalon->Top() - bandTop);
  for (int t = 0; t < pageCount(); ++t)
    page(t)->layoutBand(tbDoc->Left(), bandTop, tbDoc->Width(), band);
  laidOut_ = size();
}

QString frmCart::errorTitle(const QString& handler) const {
  if (handler == QLatin1String("SaveChanges")) {
    if (const CartPage* p = page(currentTab())) return p->saveName();
  }
  return GridEditorForm::errorTitle(handler);
}

// ---------------------------------------------------------------------------------------
// Helpers.

bool frmCart::adding() const { return chNew->Value() == vb::vbChecked; }

void frmCart::tickNew(bool on) {
  if (adding() != on) chNew->setValue(on ? vb::vbChecked : vb::vbUnchecked);
}

bool frmCart::cardNumberEmpty() const {
  return fgrWork->Rows() <= kRowCode || fgrWork->Cols() <= 3 || fgrWork->TextMatrix(kRowCode, 3).trimmed().isEmpty();
}

int frmCart::shownTab() const { return tbDoc->Tab(); }

bool frmCart::leavingByExit() const { return ActiveControl() == cmbDoc[kExit]; }

QPixmap frmCart::picture(Picture which) const {
  switch (which) {
    case Picture::Load: return imLoad->Picture();
    case Picture::Remark: return imRem->Picture();
    case Picture::Act: return imDoc->Picture();
  }
  return {};
}

// ---------------------------------------------------------------------------------------
// "Добавить".

void frmCart::chNew_Click() {
  if (addToggle().reTicking()) return;
  try {
    const int tab = tbDoc->Tab();
    if (adding()) {
      addToggle().forget();
      mayStartNewRow(tab);
      return;
    }
    // Each tab's row ends adding once it is stored, so no row waits for the worker after
    // Enter; a text typed into the card's box went in as the box lost the focus to the
    // button.
    if (addToggle().keepsRow(false)) return;
    hideEditors();
    if (tab != kProperties) fgrWork->setScrollBars(2);
    if (tab != kProperties && ExistEmptyString(fgrWork, 0)) fgrWork->setRows(fgrWork->Rows() - 1);
    fgrWork->setCol(0);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" chNew_Click"));
  }
}

void frmCart::newCardStored(std::int32_t id) {
  CurrentCartCard = id;
  PackCartId = id;
  // The properties went in as the card shows them: nothing of them is left to save or to
  // ask about on closing.
  storedAsShown(kProperties);
  if (vb::Forms::IsFormLoaded(QStringLiteral("frmPack"))) {
    AddCartToArrey(id);
    batchFlag_ = true;
  }
  // The card is stored: its model's first спецификация may be offered now, with no
  // posting open while the worker answers or edits it.
  clsCart stored;
  stored.setInit(id);
  stored.SpecPresentActive();
  enableCardTabs(tbDoc, true);
  SetControls();
  SetCardInfor();
  DrawGraficGradusCart();
  if (barcodeMode()) {
    // The barcode work mode goes on once the handler that stored the card is done with
    // the properties (it still writes to them and unticks "Добавить").
    firstActivation_ = false;
    QTimer::singleShot(0, this, [] {
      if (RegBarCode) RegBarCode->StepNext(0);
    });
  }
}
