/*
 * Builds a settings window of six tabs and supplies what its base class GridEditorForm asks for:
 * loading, saving, checking, adding and deleting per tab. Tabs 0 and 3 are two views of one
 * organisation, held in the shared txField array and saved as tab 0; the dictionary tabs take
 * turns in the single grid fgrWork, with namesRead_ remembering the names as loaded. Two flags
 * steer the handlers: loading_ holds back saving until the first activation, and filling_ keeps
 * values set by the program from counting as edits. Every load therefore has to finish by clearing
 * filling_ and noting what is shown.
 */
#include "clients/windows/frmSetupMarket.h"

#include <cmath>

#include "ComboBox.h"
#include "DTPicker.h"
#include "Dialogs.h"
#include "Frame.h"
#include "Label.h"
#include "Recordset.h"
#include "clients/CentreRecord.h"
#include "clients/OwnOrganisations.h"
#include "clients/SalesDictionaries.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "foundation/ui/WorkForms.h"
#include "foundation/ui/myComboBox.h"

namespace {

constexpr int kName = 2;   // the name column of the dictionary tabs
constexpr int kCount = 3;  // how many lines or payments use the row (tabs 1 and 2)

// The caption beside each organisation box.
const char* const kCaptions[kOrganisationBoxes] = {
    "Код",           "Название",     "Адрес",          "Телефоны",    "Директор",           "Гл. бухгалтер",
    "Банк",          "р/счет",       "ИНН (ОКПО)",     "МФО",         "Префикс нумерации документов",
    "Налог на добавленную стоимость", "Примечание",    "Валюта",      "Программист",        "корр р/счет",
    "Заголовок",     "Номер",        "Подпись",        "ЕГРПОУ",      "№ свидет.регистр.",  "выдано",
    "КПП",           "ОРГН (ИП)",    "E-mail",         "WWW",         "№ свидет. НДС"};

// The boxes of tab 0 in its two columns; the price-list boxes stand on tab 3.
const int kLeftColumn[] = {0, 1, 2, 3, 4, 5, 24, 25, 14, 13};
// The numbers index kCaptions, txField and Organisation::boxes alike, and their order here is the
// order on the screen. Boxes 10 to 12 stand below the columns and 16 to 18 on tab 3. Each index
// below kOrganisationBoxes needs a box somewhere, because saveTab reads txField for all of them.
const int kRightColumn[] = {6, 7, 15, 9, 8, 19, 22, 23, 20, 21, 26};
// The step from one line to the next: a box is 315 high, which leaves 30 between two.
constexpr int kRow = 345;

}  // namespace

frmSetupMarket::frmSetupMarket() : GridEditorForm(QString::fromLatin1(FormName), {6, ListControl::OcxComboBox, false}) {
  setCaption(QStringLiteral("Установки"));
  const char* tabs[] = {"Организация", "Работы для счетов и актов", "Виды платежей", "Прейскурант", "Цель приобритения",
                        "Настройки"};
  // The position in tabs is the tab number that loadTab, saveTab and isDictionaryTab test for, so
  // moving a caption means changing those too.
  for (int i = 0; i < 6; ++i) tbDoc->setTabCaption(i, QString::fromUtf8(tabs[i]));
  // Until the window is first shown a tab switch from another tab than the first is
  // the window setting itself up, not the worker.
  tbDoc->Click = [this](int previous) {
    if (loading_ && previous != 0) return;
    tbDoc_Click(previous);
  };
  buildOrganisation(tbDoc->page(0));
  buildPriceList(tbDoc->page(3));
  chFixPrice = new vb::CheckBox(tbDoc->page(5), QStringLiteral("chFixPrice"),
                                QStringLiteral("Запоминать последнюю продажную цену"));
  chFixPrice->Move(240, 300, 8400, 285);
  chParTotal46 = new vb::CheckBox(
      tbDoc->page(5), QStringLiteral("chParTotal46"),
      QStringLiteral("Разрешить работнику со стасусом USER проставлять только наличные проплаты текущей датой"));
  chParTotal46->Move(240, 660, 8400, 285);
  // Setting 80 is shown by LoadToFormOrgan and not by loadTab(5); filling_ is set there, so only a
  // worker's click reaches SetPar.
  chFixPrice->Click = [this] {
    if (!filling_) SetPar(80, chFixPrice->Value() == vb::vbChecked ? QStringLiteral("1") : QStringLiteral("0"));
  };
  chParTotal46->Click = [this] {
    if (filling_) return;
    const QString now = chParTotal46->Value() == vb::vbChecked ? QStringLiteral("1") : QStringLiteral("0");
    try {
      // Every workstation's setting: written only while it holds what the tab read.
      StoreCentreSetting(46, QStringLiteral("0"), setting46Read_, now);
      // Moves on only after the store succeeded. After a click from "0" to "1" the next click must
      // expect "1"; with the old value kept, the window would take its own change for another
      // workstation's.
      setting46Read_ = now;
    } catch (const vb::Error& e) {
      vb::showError(e, Name() + QStringLiteral(" chParTotal46_Click"));
      // Rereading puts the tick back to the stored value and renews setting46Read_, so the worker
      // can click again from there. Other errors leave the tick as clicked.
      if (RowChangedElsewhere(e)) loadTab(5);
    }
  };

  chNew->Click = [this] {
    if (currentTab() == 0)
      chNewOrgan_Click();
    else
      chNew_Click();
  };
  // On the work kinds "Удалить" does not show on the centre's own works 1 to 3.
  fgrWork->Click = [this] {
    fgrWork_Click();
    // Set both ways on each click: a work with id 2 hides the button, and a click on one with id 7
    // brings it back. Row 0 is the heading and has no record.
    if (currentTab() == 1 && fgrWork->Row() >= 1)
      cmbDoc[kDelete]->setVisible(!IsProtectedWorkKind(rowId(1, fgrWork->Row())));
  };
  fgrWork->KeyDown = [this](int& key, int) {
    // Key code 46 is the Delete key. It works while the button is hidden too, so mnuDelete_Click
    // has to check the protected works itself.
    if (key == 46) mnuDelete_Click();
  };
  setWidth(11400);
  setHeight(9350);
}

// Lays out tab 0: the list to choose from, then a frame with two columns of boxes and the wide
// boxes under them. The vertical position runs on from one group to the next, so adding a box to a
// column moves what stands below it.
void frmSetupMarket::buildOrganisation(QWidget* p) {
  auto* choose = new vb::Label(p, QString(), QStringLiteral("Выберите организацию"));
  choose->setBackStyle(0);
  choose->Move(240, 225, 2400, 285);
  cbmOrgan = new myComboBox(p, QStringLiteral("cbmOrgan"));
  cbmOrgan->Move(2700, 180, 6000, 315);
  cbmOrgan->Find = [this] { cbmOrgan_Find(); };
  cbmOrgan->LostFocus = [this] { cbmOrgan->FlexClose(); };

  frOrgan = new vb::Frame(p, QStringLiteral("frOrgan"), QStringLiteral("Данные организации"));
  frOrgan->Move(120, 600, 8760, 6240);
  // Registers caption and box under the same index, which is how applyCountry can rename a caption
  // by its field number, and makes typing in the box mark the organisation as changed.
  auto place = [this](int box, vb::Label* caption, vb::TextBox* text) {
    caption->setBackStyle(0);
    lbField.add(box, caption);
    txField.add(box, text);
    text->Change = [this] { organChanged(); };
  };
  // The box begins where the caption's width ends: box 6 has its caption at 4440 and its text at
  // 4440 + 1800 = 6240.
  auto pair = [&](int box, int left, int top, int labelWidth, int boxWidth, QWidget* in) {
    auto* l = new vb::Label(in, QStringLiteral("lbField"), QString::fromUtf8(kCaptions[box]));
    l->Move(left, top + 45, labelWidth, 285);
    auto* t = new vb::TextBox(in, QStringLiteral("txField"));
    t->Move(left + labelWidth, top, boxWidth, 315);
    place(box, l, t);
  };
  int top = 300;
  for (int box : kLeftColumn) {
    pair(box, 120, top, 1500, 2700, frOrgan);
    top += kRow;
  }
  auto* statusLabel = new vb::Label(frOrgan, QString(), QStringLiteral("Правовой статус"));
  statusLabel->setBackStyle(0);
  // After the ten boxes of the left column top is 300 + 10 * 345 = 3750, so the status is the
  // eleventh line, level with the last box of the right column.
  statusLabel->Move(120, top + 45, 1500, 285);
  cbStatus = new vb::ComboBox(frOrgan, QStringLiteral("cbStatus"), vb::vbComboDropdownList);
  cbStatus->Move(1620, top, 2700, 315);
  cbStatus->Click = [this] { organChanged(); };
  // What the currency is for is not plain from its name: say it where it is typed.
  for (vb::Control* currency :
       std::initializer_list<vb::Control*>{lbField[kOrganisationCurrencyBox], txField[kOrganisationCurrencyBox]})
    currency->setToolTipText(QStringLiteral("Валюта сумм прописью в счетах, актах и накладных организации, "
                                            "например «руб»; если не указана, печатается «руб»"));
  top = 300;
  for (int box : kRightColumn) {
    pair(box, 4440, top, 1800, 2400, frOrgan);
    top += kRow;
  }
  // The right column is the longer one and ends at 300 + 11 * 345 = 4095. The full-width boxes
  // start from there, at 4155, 4500 and 4845, so they clear both columns.
  top += 60;
  pair(10, 120, top, 3300, 1500, frOrgan);
  pair(11, 120, top + kRow, 3300, 1500, frOrgan);
  auto* remarkLabel = new vb::Label(frOrgan, QStringLiteral("lbField"), QString::fromUtf8(kCaptions[12]));
  remarkLabel->setBackStyle(0);
  remarkLabel->Move(120, top + 2 * kRow + 45, 1500, 285);
  auto* remark = new vb::TextBox(frOrgan, QStringLiteral("txField"), true);
  remark->Move(1620, top + 2 * kRow, 7020, 840);
  place(12, remarkLabel, remark);
  // The worker may not type the id: saveTab and deleteOrganisation read it back from this box to
  // know which organisation they act on, and 0 means one not stored yet.
  txField[kOrganisationIdBox]->setLocked(true);
}

// Adds boxes 16 to 18 to the same arrays as tab 0, so loading, saving and the comparison for
// unsaved changes cover them without code of their own.
void frmSetupMarket::buildPriceList(QWidget* p) {
  auto pair = [&](int box, int top, int width, bool twoLines) {
    auto* l = new vb::Label(p, QStringLiteral("lbField"), QString::fromUtf8(kCaptions[box]));
    l->setBackStyle(0);
    l->Move(240, top + 45, 1200, 285);
    auto* t = new vb::TextBox(p, QStringLiteral("txField"), twoLines);
    t->Move(1440, top, width, twoLines ? 630 : 315);
    lbField.add(box, l);
    txField.add(box, t);
    t->Change = [this] { organChanged(); };
  };
  pair(16, 240, 7320, true);
  pair(18, 960, 7320, true);
  pair(17, 1680, 2400, false);
  auto* dateLabel = new vb::Label(p, QString(), QStringLiteral("Дата"));
  dateLabel->setBackStyle(0);
  dateLabel->Move(4080, 1725, 600, 285);
  dpPrice = new vb::DTPicker(p, QStringLiteral("dpPrice"));
  // With its tick removed the picker's value is null; saveTab then leaves priceDate empty, and
  // loading an organisation without a date sets null again.
  dpPrice->setCheckBox(true);
  dpPrice->Move(4680, 1680, 2100, 315);
  dpPrice->Change = [this] { organChanged(); };
}

// The list is filled before the base class goes on with opening, because LoadToFormOrgan takes the
// organisation to load from cbmOrgan->Code().
void frmSetupMarket::Form_Load() {
  loading_ = true;
  LoadOrganCombo();
  applyCountry();
  GridEditorForm::Form_Load();
}

// Clears loading_ before the base class runs; from here on tab switches are handled and saveTab
// writes.
void frmSetupMarket::Form_Activate() {
  loading_ = false;
  GridEditorForm::Form_Activate();
}

// Adapts the window to setting 37, taken as "1" when it is not set. "1" renames box 9 and hides
// tab 4, "2" renames box 8 and keeps the tab, "3" only hides the tab; another value changes
// nothing.
void frmSetupMarket::applyCountry() {
  const QString country = ReadParTotal(37, vb::Variant(QStringLiteral("1"))).trimmed();
  if (country == QLatin1String("1")) {
    lbField[9]->setCaption(QStringLiteral("БИК"));
    tbDoc->setTabVisible(4, false);
  } else if (country == QLatin1String("2")) {
    lbField[8]->setCaption(QStringLiteral("УНП"));
  } else if (country == QLatin1String("3")) {
    tbDoc->setTabVisible(4, false);
  }
}

// ---------------------------------------------------------------------------------------
// Tabs.

void frmSetupMarket::loadTab(int tab) {
  if (tab == 0 || tab == 3) {
    LoadToFormOrgan();
    return;
  }
  if (tab == 5) {
    // While filling_ is set the Click handler returns at once, so showing the stored value does
    // not write it back.
    filling_ = true;
    setting46Read_ = ReadParTotal(46, vb::Variant(QStringLiteral("0")));
    chParTotal46->setValue(setting46Read_ == QLatin1String("1") ? vb::vbChecked : vb::vbUnchecked);
    filling_ = false;
    return;
  }
  columnWidths(tab);
  dao::Recordset rs = MainDb.OpenRecordset(SalesDictionaryListSql(tab), dao::dbOpenSnapshot);
  // Made anew for the tab's own table and handed to the grid fill, so that saveTab can send the
  // name as this load saw it along with each edited one.
  namesRead_ = RowsAsRead(SalesDictionaryTable(tab), {{QStringLiteral("Name"), 1}});
  RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, namesRead_.reading());
  // The grid of tab 4 ends at the name column, so it has no count to mark.
  if (tab != 4) MarkMaxRowInt(fgrWork, kCount);
}

// Sets GridCols for a dictionary tab so that the visible columns add up to the grid's width;
// column 0 keeps the row's id at width zero. On tab 1 a width of 9600 gives 600 for the number,
// 1600 for the count and the remaining 7400 for the name. Other tabs return early and leave
// GridCols alone.
void frmSetupMarket::columnWidths(int tab) {
  const int w = fgrWork->Width();
  const int number = static_cast<int>(std::lround(w / 16.0));
  switch (tab) {
    case 1:
      GridCols = {{0, QStringLiteral("ID"), 1},
                  {number, QStringLiteral("#"), 4},
                  {w - number - w / 6, QStringLiteral("Работа"), 1},
                  {w / 6, QStringLiteral("Всего в актах"), 4}};
      break;
    case 2:
      GridCols = {{0, QStringLiteral("ID"), 1},
                  {number, QStringLiteral("#"), 4},
                  {w - number - w / 5, QStringLiteral("Вид платежа"), 1},
                  {w / 5, QStringLiteral("Всего в проплатах"), 4}};
      break;
    case 4:
      GridCols = {{0, QStringLiteral("ID"), 1}, {number, QStringLiteral("#"), 4}, {w - number, QStringLiteral("Название"), 1}};
      break;
    default: return;
  }
  // A grid already filled keeps its rows; only the widths follow the window.
  if (fgrWork->Cols() == static_cast<int>(GridCols.size()) + 1)
    for (std::size_t c = 0; c < GridCols.size(); ++c) fgrWork->setColWidth(static_cast<int>(c), GridCols[c].Width);
}

// During opening it answers true without saving; afterwards the answer is that of SaveChanges.
bool frmSetupMarket::saveOnTabSwitch(int) { return loading_ || SaveChanges(); }

// Refuses one case only: going from tab 0 to another tab while no organisation is chosen, which is
// code 0 in the list.
bool frmSetupMarket::mayEnterTab(int tab) {
  if (currentTab() != 0 || tab == 0 || cbmOrgan->Code() != 0) return true;
  vb::MsgBox(QStringLiteral("Выберите организацию!"), vb::vbExclamation, vb::appTitle());
  return false;
}

// Tab 3 has no branch because its boxes mark tab 0 as changed, and tab 5 stores its options on the
// click; both end at the isDictionaryTab check. A refused save leaves by throwing SavingRefused,
// after the worker has been told.
void frmSetupMarket::saveTab(int tab) {
  if (loading_) return;
  if (tab == 0) {
    // Otherwise a field named by an earlier failed save would still appear in the title errorTitle
    // builds for a later error.
    where_.clear();
    Organisation o;
    for (int box = 0; box < kOrganisationBoxes; ++box) o.boxes[static_cast<std::size_t>(box)] = txField[box]->Text();
    // With nothing selected ListIndex is -1, and the status is saved as 0.
    o.status = cbStatus->ListIndex() >= 0 ? cbStatus->ItemData(cbStatus->ListIndex()) : 0;
    const vb::Variant date = dpPrice->Value();
    if (!date.isNull()) o.priceDate = date.toDate();
    // A new organisation's boxes are all the worker's.
    if (numberOf(o.boxes[kOrganisationIdBox]) != 0) o.asRead = organisationRead_;
    switch (SaveOrganisation(o, where_)) {
      case OrganisationSave::Saved:
        // The save just made becomes the base of the next one, so a second edit is compared with
        // what is stored now and not with the first load.
        organisationRead_ = o.asRead;
        filling_ = true;
        // A new organisation gets its id here. With the box left as it was, the next save would
        // take it for new again.
        txField[kOrganisationIdBox]->setText(o.boxes[kOrganisationIdBox]);
        filling_ = false;
        // Taken after the id is in its box, because organisationBoxes includes that box; taken
        // before, the window would count as unsaved.
        keepOrganisationAsShown();
        LoadOrganCombo();
        break;
      case OrganisationSave::NotFound: break;
      // Told to the worker, but saveTab returns normally, unlike the VAT case below, which throws.
      case OrganisationSave::NoName:
        vb::MsgBox(QStringLiteral("Организация без названия не добавлена!"), vb::vbInformation, vb::appTitle());
        break;
      case OrganisationSave::VatNotNumber:
        // The worker's own mistake is told in the window's words, not as a fault; the
        // organisation keeps what he typed, to be put right.
        vb::MsgBox(QStringLiteral("Налог на добавленную стоимость должен быть числом!"), vb::vbExclamation, vb::appTitle());
        throw SavingRefused{};
    }
    return;
  }
  if (!isDictionaryTab(tab)) return;
  std::vector<std::pair<std::int32_t, QString>> names;
  std::map<std::int32_t, FieldValues> asRead;
  for (int row : editedRows(tab)) {
    const std::int32_t id = rowId(tab, row);
    names.emplace_back(id, fgrWork->TextMatrix(row, kName));
    // Pairs each edited name with the one loaded for the same id, so the save can tell a name
    // changed elsewhere in the meantime.
    asRead[id] = namesRead_.of(id);
  }
  if (!showOutcome(SaveSalesDictionaryNames(tab, names, asRead))) throw SavingRefused{};
  // The same row may be edited again without the tab being reloaded, and then has to be compared
  // with the name just stored.
  for (const auto& [id, name] : names) namesRead_.reread(id);
}

// A non-empty where_ names the field at which saving the organisation stopped, and goes into the
// title of the error box.
QString frmSetupMarket::errorTitle(const QString& handler) const {
  if (handler == QLatin1String("cmbDoc_Click")) return QStringLiteral("cmbDoc_Click()");
  if (handler == QLatin1String("SaveChanges") && !where_.isEmpty())
    return Name() + QStringLiteral(" LoadFromForm(0) ") + where_;
  return GridEditorForm::errorTitle(handler);
}

// ---------------------------------------------------------------------------------------
// The dictionary tabs.

GridEditorForm::CellEditor frmSetupMarket::editorFor(int tab, int col) const {
  return isDictionaryTab(tab) && col == kName ? CellEditor::text() : CellEditor::none();
}

// Only work kinds are checked for a repeated name while typing; for the other dictionaries nothing
// is refused at this point.
std::optional<GridEditorForm::CellRefusal> frmSetupMarket::checkText(int tab, int row, int col, QString& text) {
  if (tab == 1 && col == kName) return repeatedName(row, kName, text, WorkKindName().message);
  return std::nullopt;
}

void frmSetupMarket::insertRow(int tab, int row) {
  const Result<std::int32_t> added = AddSalesDictionaryName(tab, fgrWork->TextMatrix(row, kName));
  if (!showOutcome(added)) {
    // Another workstation has stored the name meanwhile: the name is typed again.
    retypeNewRowName(row, kName);
    return;
  }
  // The row had only a name until now. The id in column 0 makes it a stored record for renaming
  // and deleting, and rereading it gives a later rename something to be compared with.
  const std::int32_t id = added.value;
  fgrWork->setTextMatrix(row, 0, QString::number(id));
  namesRead_.reread(id);
  // Nothing uses a row just added, so its count is 0 without asking; tab 4 has no such column.
  if (tab != 4) fgrWork->setTextMatrix(row, kCount, QStringLiteral("0"));
}

std::optional<GridEditorForm::Deletion> frmSetupMarket::deletion(int tab) const {
  switch (tab) {
    case 1: return Deletion{QString(), QStringLiteral("Подтверждаете удаление работы "), kName, kCount};
    case 2: return Deletion{QString(), QStringLiteral("Подтверждаете удаление вида платежа "), kName, kCount};
    // The last member repeats kName because this tab's grid has no kCount column.
    case 4: return Deletion{QString(), QStringLiteral("Подтверждаете удаление цели приобретения "), kName, kName};
    default: return std::nullopt;
  }
}

std::optional<GridEditorForm::InUse> frmSetupMarket::recordInUse(int tab, std::int32_t id) {
  QString refusal;
  if (tab == 1) refusal = QStringLiteral("Удаление невозможно!Работа указана в количестве позиций %1 !");
  else if (tab == 2) refusal = QStringLiteral("Удаление невозможно!Вид платежа в количестве позиций %1 !");
  else if (tab == 4) refusal = QStringLiteral("Удаление невозможно!Цель приобретения в количестве счетов %1 !");
  if (refusal.isEmpty()) return std::nullopt;
  // Asked for anew instead of read from the grid, whose count is only as fresh as the last load.
  // The number replaces %1 in the refusal; 0 lets the deletion go on.
  const std::int32_t uses = SalesDictionaryRowUses(tab, id);
  if (uses == 0) return std::nullopt;
  refusal = refusal.arg(uses);
  return InUse{refusal, vb::appTitle(), vb::vbInformation};
}

void frmSetupMarket::deleteRecord(int tab, std::int32_t id) { DeleteSalesDictionaryRow(tab, id); }

void frmSetupMarket::mnuDelete_Click() {
  const int tab = currentTab();
  if (tab == 0) {
    deleteOrganisation();
  } else if (isDictionaryTab(tab)) {
    const int row = fgrWork->Row();
    const std::int32_t id = rowId(tab, row);
    // A row not stored yet, and the centre's own works, are not deleted.
    if (row < 1 || id == 0 || (tab == 1 && IsProtectedWorkKind(id))) return;
    GridEditorForm::mnuDelete_Click();
  }
  // The last row may be gone, and then the delete button has to disappear.
  SetControls();
}

// Works are protected by their id, payment kinds by their position in the grid: rows 1 and 2.
void frmSetupMarket::preparePopup(int tab, bool rowHasId) {
  const int row = fgrWork->Row();
  bool deletable = rowHasId;
  if (tab == 1) deletable = deletable && !IsProtectedWorkKind(rowId(tab, row));
  // Cash and non-cash as created stand first; the popup leaves them alone.
  if (tab == 2) deletable = deletable && row > 2;
  mnuDelete->setEnabled(deletable);
}

// ---------------------------------------------------------------------------------------
// Layout.

void frmSetupMarket::SetControls() {
  const int tab = tbDoc->Tab();
  const bool grid = isDictionaryTab(tab);
  const int line = chNew->Height();
  fgrWork->setVisible(grid);
  // The grid stands over the tab's page, below its captions.
  if (grid) fgrWork->Move(150, tbDoc->Top() + line + 60, std::max(0, ScaleWidth() - 300), std::max(line, tbDoc->Height() - line - 120));
  chNew->setVisible(tab == 0 || grid);
  // One row is the heading alone, so more than one means there is a record to delete.
  cmbDoc[kDelete]->setVisible(tab == 0 || (grid && fgrWork->Rows() > 1));
}

void frmSetupMarket::layoutControls() {
  RestrictFormSize(this, 9360, 9350);
  const int w = ScaleWidth();
  const int h = ScaleHeight();
  // 375 serves as long as the check box has no height yet; the layout below is all derived from
  // this line height.
  const int line = chNew->Height() > 0 ? chNew->Height() : 375;
  // With a line of 375 the tabs end 825 above the bottom edge and the buttons start 600 above it,
  // which leaves 225 between them.
  tbDoc->Move(100, 60, std::max(0, w - 200), std::max(0, h - static_cast<int>(2.2 * line) - 60));
  fgrWork->setWidth(std::max(0, w - 300));
  // The buttons stand in one row under the tabs, "Ok" on the right.
  const int top = h - static_cast<int>(1.6 * line);
  // Runs from right to left with 50 between buttons: "Ok" starts at w - 1500, the next at w -
  // 2750.
  int right = w - 300;
  for (vb::Control* c : std::initializer_list<vb::Control*>{cmbDoc[kOk], cmbDoc[kExit], cmbDoc[kDelete], chNew}) {
    c->Move(right - 1200, top, 1200, line);
    right -= 1200 + 50;
  }
}
