/*
 * Runs the window where a cartridge model's спецификации and their lines are listed, costed,
 * edited, copied from a template and deleted. The chosen model fills the upper grid; its selected
 * row, kept in shownSpec_, decides which lines fill the lower one. EditRecord opens a text box or
 * list over the clicked cell, and SetWorkTxt or cbmWork_Find writes the result back and marks the
 * row. Marked rows wait until storeSpecs and storeContent write them, so edits must be stored
 * before a grid is refilled. A new row has Id 0 and is led through a chain of editors before it is
 * stored.
 */
#include "cartridge_setup/windows/frmCartSpec.h"

#include <QApplication>
#include <QStyle>
#include <cmath>

#include "Clock.h"
#include "Dialogs.h"
#include "Keys.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridge_setup/SpecLists.h"
#include "cartridge_setup/SpecRules.h"
#include "cartridge_setup/SpecStore.h"
#include "foundation/RowAsRead.h"
#include "cartridge_setup/windows/EditorGrids.h"
#include "cartridge_setup/windows/frmCartSpecPrice.h"
#include "foundation/ReportRequest.h"
#include "foundation/ui/ClosingQuestion.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridFigures.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/ui/WorkForms.h"
#include "foundation/WorkText.h"
#include "foundation/ui/mdApi.h"
#include "foundation/ui/myComboBox.h"
#include "warehouse/clsTovar.h"

namespace {

// The спецификация list's columns.
enum SpecCol { kSId = 0, kSTypeId = 2, kSType = 3, kSVersion = 4, kSStatusId = 5, kSStatus = 6, kSInit = 7, kSPrice = 8,
               kSPriceVK = 9, kSRemark = 10 };
// The content grid's.
enum LineCol { kLId = 0, kLGroupId = 2, kLGroup = 3, kLItemId = 4, kLItem = 5, kLUnit = 6, kLQty = 7, kLPriceIn = 8,
               // These indexes must follow the order of lineColumns, as those above follow
               // specColumns. Index 1 has no name in either: it is the "#" column, which appendRow
               // fills by its literal number.
               kLPriceOut = 9, kLSum = 10, kLStock = 11, kLActive = 12, kLCategory = 13 };

const QString kWorkCategory = QStringLiteral("Работа");
// Appended to a work's name in the grid cell that also carries the picture. lineRow takes the
// blanks off again, so they do not reach the stored name.
const QString kWorkBlanks = QStringLiteral("    ");
const QString kChooseModel = QStringLiteral("Выберите картридж!");

using cartgrid::twips;
std::int32_t numberIn(const QString& cell) { return cartgrid::CellNumber(cell); }
// Text that does not parse as a number counts as 0, so an empty quantity or price adds nothing
// instead of stopping the calculation.
double valueIn(const QString& cell) {
  double n = 0;
  return vb::parseNumber(cell, n) ? n : 0;
}
QString shown(double n) { return vb::Variant(n).toString(); }

// FIFO is the fallback: it is returned when neither LIFO nor AVG is set, so the result is defined
// even before an option has been chosen.
cartridge_setup::specedit::PriceMethod method(const vb::ControlArray<vb::OptionButton>& options) {
  if (options[1]->Value()) return cartridge_setup::specedit::PriceMethod::LIFO;
  if (options[2]->Value()) return cartridge_setup::specedit::PriceMethod::AVG;
  return cartridge_setup::specedit::PriceMethod::FIFO;
}

QPixmap workPicture() { return QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(14, 14); }

}  // namespace

// Controls are created first and wired as they appear; the size is set last, and layout then
// places them. The grids get their columns and rows later, from FormLoad.
frmCartSpec::frmCartSpec() : Form(QString::fromLatin1(FormName)) {
  QWidget* c = client();
  setCaption(QStringLiteral("Спецификации картриджей"));
  const char* labels[] = {"Картридж", "Картридж", "Поиск ", "Содержимое спецификаций  (Акт - активные позициии)",
                          "Перечень спецификаций", "Шаблон", "Сумма", "Рентабельность"};
  for (int i = 0; i < 8; ++i) lbWork.add(i, new vb::Label(c, QStringLiteral("lbWork"), QString::fromUtf8(labels[i])));
  cbmCart = new myComboBox(c, QStringLiteral("cbmCart"));
  cbmCartP = new myComboBox(c, QStringLiteral("cbmCartP"));
  cbmSpecP = new myComboBox(c, QStringLiteral("cbmSpecP"));
  cbmCart->Find = [this] { cbmCart_Find(); };
  cbmCartP->Find = [this] { cbmCartP_Find(); };
  cbmSpecP->Find = [this] { cbmSpecP_Find(); };
  for (myComboBox* combo : {cbmCart, cbmCartP, cbmSpecP}) {
    combo->GotFocus = [combo] { combo->ZOrder(0); };
    combo->LostFocus = [combo] { combo->FlexClose(); };
  }
  txtSeek = new vb::TextBox(c, QStringLiteral("txtSeek"));
  txtSeek->KeyDown = [this](int& key, int shift) { txtSeek_KeyDown(key, shift); };
  txtSeek->LostFocus = [this] { fgrSeek->setVisible(false); };
  fgrSeek = new vb::FlexGrid(c, QStringLiteral("fgrSeek"));
  fgrSeek->setVisible(false);
  fgrSeek->Click = [this] { fgrSeek_Click(); };

  fgrWork = new vb::FlexGrid(c, QStringLiteral("fgrWork"));
  fgrAdd = new vb::FlexGrid(c, QStringLiteral("fgrAdd"));
  for (vb::FlexGrid* grid : {fgrWork, fgrAdd}) {
    grid->setFixedCols(0);
    // The editors lie over a cell at a fixed place in the window. After a scroll another row would
    // be under them, so they are hidden.
    grid->Scroll = [this] {
      txtWork->setVisible(false);
      cbmWork0->control()->setVisible(false);
      cbmWork1->control()->setVisible(false);
    };
    grid->DblClick = [this] { EditRecord(); };
  }
  fgrWork->Click = [this] { fgrWork_Click(); };
  fgrAdd->Click = [this] { fgrAdd_Click(); };
  fgrWork->MouseDown = [this](int b, int s, double x, double y) { fgrWork_MouseDown(b, s, x, y); };
  fgrAdd->MouseDown = [this](int b, int s, double x, double y) { fgrAdd_MouseDown(b, s, x, y); };

  txtSum = new vb::TextBox(c, QStringLiteral("txtSum"));
  txtSum->setLocked(true);
  frPrice = new vb::Frame(c, QStringLiteral("frPrice"), QStringLiteral("Метод определения цены"));
  const char* methods[] = {"FIFO", "LIFO", "AVG"};
  for (int i = 0; i < 3; ++i) {
    opType.add(i, new vb::OptionButton(c, QStringLiteral("opType"), QString::fromLatin1(methods[i])));
    opType[i]->Click = [this, i] { opType_Click(i); };
  }

  txtWork = new vb::TextBox(c, QStringLiteral("txtWork"));
  txtWork->setVisible(false);
  txtWork->KeyDown = [this](int& key, int shift) { txtWork_KeyDown(key, shift); };
  // Leaving a text editor that holds something writes it, as Enter does; left for «Ok»
  // or «Выход», it waits for the button, which takes it in or asks about it first.
  txtWork->LostFocus = [this] {
    if (FocusGoesToAnyOf({cmbDoc[kOk], cmbDoc[kExit]})) return;
    // A hidden or empty box is left without a write, so clearing the text and walking away keeps
    // the cell's old content.
    if (txtWork->Visible() && !txtWork->Text().isEmpty()) SetWorkTxt();
  };
  cbmWork0 = makeMyComboListEditor(c, QStringLiteral("cbmWork"));
  cbmWork1 = makeMyComboListEditor(c, QStringLiteral("cbmWork"));
  // Both list editors share one handler and are told apart by index: 0 serves types and groups, 1
  // serves statuses, goods and the active flag.
  for (int i : {0, 1}) {
    GridListEditor* list = i == 0 ? cbmWork0.get() : cbmWork1.get();
    list->control()->setVisible(false);
    list->Find = [this, i] { cbmWork_Find(i); };
    list->NoFind = [list] { list->control()->setVisible(false); };
    list->LostFocus = [list] {
      list->FlexClose();
      list->control()->setVisible(false);
    };
  }

  const char* buttons[] = {"Отчет", "Ok", "Выход", "", "Удалить", "Свойства", "", ""};
  // The position in the array is the index cmbDoc_Click switches on. The three blank captions
  // belong to the buttons that get a picture and a tooltip below.
  for (int i = 0; i < 8; ++i) {
    cmbDoc.add(i, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QString::fromUtf8(buttons[i])));
    cmbDoc[i]->Click = [this, i] { cmbDoc_Click(i); };
  }
  cmbDoc[kTemplate]->setToolTipText(QStringLiteral("Установить шаблон по картриджу"));
  cmbDoc[kJournal]->setToolTipText(QStringLiteral("Журнал работы со спецификациями картриджа"));
  cmbDoc[kPrices]->setToolTipText(QStringLiteral("Продажные цены спецификаций"));
  cmbDoc[kTemplate]->setPicture(QApplication::style()->standardIcon(QStyle::SP_ArrowLeft).pixmap(16, 16));
  cmbDoc[kJournal]->setPicture(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16));
  cmbDoc[kPrices]->setPicture(QApplication::style()->standardIcon(QStyle::SP_FileDialogListView).pixmap(16, 16));
  chNew = new vb::CheckBox(c, QStringLiteral("chNew"), QStringLiteral("Добавить"), 1);
  addToggle_ = AddToggle(chNew);
  chNew->Click = [this] { chNew_Click(); };

  mnuRightClick = addMenu(QStringLiteral("mnuRightClick"), QStringLiteral("mnuRightClick"));
  mnuRightClick->setVisible(false);
  mnuAdd = mnuRightClick->add(QStringLiteral("mnuAdd"), QStringLiteral("Добавить"));
  mnuEdit = mnuRightClick->add(QStringLiteral("mnuEdit"), QStringLiteral("Редактировать"));
  mnuDelete = mnuRightClick->add(QStringLiteral("mnuDelete"), QStringLiteral("Удалить"));
  mnuAdd->Click = [this] { chNew->setValue(vb::vbChecked); };
  mnuEdit->Click = [this] {
    // The menu gives no clicked column, so the first editable one is taken. kSType and kLGroup are
    // both 3, so this one assignment opens the type list in the upper grid and the group list in
    // the lower one; moving either column would break that.
    clickedCol_ = kSType;
    EditRecord();
  };
  mnuDelete->Click = [this] { DeleteRecord(); };
  mnuAddNew = addMenu(QStringLiteral("mnuAddNew"), QStringLiteral("mnuAddNew"));
  mnuAddNew->setVisible(false);
  mnuAddSpec = mnuAddNew->add(QStringLiteral("mnuAddSpec"), QStringLiteral("Добавить новую спецификацию"));
  mnuAddSpecP = mnuAddNew->add(QStringLiteral("mnuAddSpecP"), QStringLiteral("Добавить спецификацию по шаблону"));
  mnuAddSpecPAll = mnuAddNew->add(QStringLiteral("mnuAddSpecPAll"), QStringLiteral("Добавить все активные спецификации шаблона"));
  mnuAddGoods = mnuAddNew->add(QStringLiteral("mnuAddGoods"), QStringLiteral("Добавить комплектовку/работу"));
  mnuAddSpec->Click = [this] { mnuAddSpec_Click(); };
  mnuAddSpecP->Click = [this] { mnuAddSpecP_Click(); };
  mnuAddSpecPAll->Click = [this] { mnuAddSpecPAll_Click(); };
  mnuAddGoods->Click = [this] { mnuAddGoods_Click(); };

  setWidth(11500);
  setHeight(8400);
  layout();
}

frmCartSpec::~frmCartSpec() = default;

// ---------------------------------------------------------------------------------------
// The window.

bool frmCartSpec::admin() const { return UserStatus == 1; }
// An emptied combo means no model, even if it still holds the code of the last choice; callers
// treat 0 as nothing chosen.
std::int32_t frmCartSpec::model() const { return cbmCart->Text().isEmpty() ? 0 : cbmCart->Code(); }

void frmCartSpec::Form_Load() { FormLoad(); }

// The order matters. The model combo and belarus_ must be set before LoadToFormSpec, because the
// list is queried by model() and the costing that follows it reads belarus_. The saved choices
// come from settings 9 and 10 for the model and 11 and 12 for the template.
void frmCartSpec::FormLoad() {
  try {
    txtWork->setVisible(false);
    specDirty_ = contentDirty_ = false;
    auto setUp = [](myComboBox* combo, const QString& sql, std::vector<vb::Variant> widths) {
      combo->setDataBase(MainDb);
      combo->SetWidth(widths);
      combo->pstSQL(sql);
      combo->setButtonVisible(true);
      combo->setButtonClearListVisible(false);
      combo->setFlexRows(20);
    };
    setUp(cbmCart, cartridge_setup::specedit::ModelChoice(), {vb::Variant(0), vb::Variant(0.75), vb::Variant(0.25)});
    setUp(cbmCartP, cartridge_setup::specedit::TemplateModelChoice(), {vb::Variant(0), vb::Variant(0.75), vb::Variant(0.25)});
    const std::int32_t shownModel = vb::Variant(ReadPar(9, vb::Variant(0))).toLong();
    cbmCart->setCode(shownModel);
    if (shownModel != 0) cbmCart->setText(ReadPar(10, vb::Variant(QString())));
    // Just the value "2" switches this on; the default of 1 leaves it off. It is passed to the
    // costing and hides the profitability label.
    belarus_ = ReadParTotal(37, vb::Variant(1)) == QLatin1String("2");
    const std::int32_t templateModel = vb::Variant(ReadPar(11, vb::Variant(0))).toLong();
    cbmCartP->setCode(templateModel);
    if (templateModel != 0) {
      cbmCartP->setText(ReadPar(12, vb::Variant(QString())));
      LoadTemplateSpecs();
    }
    LoadToFormSpec();
    SetSize(this, kGeometrySetting);
    // A window is resized once as it is first shown: the lists have those widths from the
    // start.
    layout();
    fitColumns();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" FormLoad"));
  }
}

// Activation puts the method back to FIFO, so a choice of LIFO or AVG lasts until the window is
// next activated. The method is set before SetPriceSum, which reads it from the buttons.
void frmCartSpec::Form_Activate() {
  HookMouseWheel(this);
  opType[0]->setValue(true);
  showForAdministrator();
  SetPriceSum();
}

void frmCartSpec::Form_Deactivate() { UnhookMouseWheel(); }

void frmCartSpec::Form_Unload(int&) {
  UnhookMouseWheel();
  SaveSize(this, kGeometrySetting);
}

void frmCartSpec::showForAdministrator() {
  // Costs, prices and the centre's margin are the administrator's.
  const bool a = admin();
  for (QWidget* w : std::initializer_list<QWidget*>{txtSum, frPrice, opType[0], opType[1], opType[2], cmbDoc[kJournal],
                                                    cmbDoc[kPrices], lbWork[6]})
    w->setVisible(a);
  lbWork[7]->setVisible(a && !belarus_);
}

// With the focus in one of the three combos the wheel is left alone here. Otherwise it scrolls the
// upper grid, wherever the pointer is.
void frmCartSpec::MouseWheel(int, int Rotation, int, int) {
  for (myComboBox* combo : {cbmCart, cbmCartP, cbmSpecP})
    if (combo->hasFocus()) return;
  FlexWheelScroll(fgrWork, Rotation);
}

void frmCartSpec::Form_Resize() {
  if (WindowState() == vb::vbMinimized) return;
  RestrictFormSize(this, 0, 0);
  layout();
  fitColumns();
}

// Changes widths without querying again, so unsaved cells survive a resize. A resize may come
// before the grids are first filled, hence the check against Cols.
void frmCartSpec::fitColumns() {
  // The lists follow the window's width.
  for (const auto& [grid, cols] : {std::pair{fgrWork, specColumns(true)}, std::pair{fgrAdd, lineColumns()}})
    for (std::size_t c = 0; c < cols.size() && static_cast<int>(c) < grid->Cols(); ++c)
      grid->setColWidth(static_cast<int>(c), cols[c].Width);
  FlexFitColumnToText(fgrWork, kSInit);
  FlexKeepFiguresWhole(fgrWork);
}

// Places the controls from the top down and the buttons from the bottom up; the content grid takes
// what is left between them. With w = 11500, half is 5600, so the right-hand column starts at
// 5850.
void frmCartSpec::layout() {
  const int w = Width(), h = Height();
  const int half = (w - 300) / 2;
  lbWork[1]->Move(150, 150, 900, 285);
  cbmCart->Move(1050, 120, half - 1000, 315);
  lbWork[2]->Move(150, 550, 900, 285);
  txtSeek->Move(1050, 520, half - 1000, 315);
  fgrSeek->Move(1050, 840, half - 1000, 2400);
  lbWork[5]->Move(half + 250, 150, 900, 285);
  cmbDoc[kTemplate]->Move(half + 1150, 120, 400, 315);
  lbWork[0]->Move(half + 250, 550, 900, 285);
  cbmCartP->Move(half + 1600, 120, half - 1500, 315);
  cbmSpecP->Move(half + 1600, 520, half - 1500, 315);
  lbWork[4]->Move(150, 950, 3000, 285);
  fgrWork->Move(150, 1250, w - 300, 11 * 255 + 10);
  const int contentTop = fgrWork->Top() + fgrWork->Height() + 100;
  lbWork[3]->Move(150, contentTop, 6000, 285);
  const int buttonHeight = 375;
  // For h = 8400 this is 8400 - 862.5 = 7537.5, rounded to the even 7538. The upper grid ends at
  // 4065 and contentTop is 4165, which gives the content grid 7538 - 900 - 4165 - 300 = 2173
  // twips. In a low window it stops shrinking at 600.
  const int buttonsTop = twips(h - 2.3 * buttonHeight);
  fgrAdd->Move(150, contentTop + 300, w - 300, std::max(600, buttonsTop - 900 - contentTop - 300));
  const int below = fgrAdd->Top() + fgrAdd->Height() + 60;
  frPrice->Move(150, below, 2800, 640);
  for (int i = 0; i < 3; ++i) opType[i]->Move(250 + i * 900, below + 300, 850, 255);
  cmbDoc[kJournal]->Move(3050, below + 100, 400, 375);
  cmbDoc[kPrices]->Move(3500, below + 100, 400, 375);
  lbWork[7]->Move(w - 5600, below + 150, 2500, 285);
  lbWork[6]->Move(w - 2900, below + 150, 700, 285);
  txtSum->Move(w - 2150, below + 100, 2000, 315);
  // From the right: "Ok", "Выход", "Удалить", "Добавить", "Отчет", "Свойства".
  int right = w - 300;
  // The buttons are laid from right to left, each starting 50 twips left of the one before. With w
  // = 11500 the first stands at 10100 and the second at 8950, so the order of this list is the
  // order on screen, reversed.
  for (vb::Control* b : std::initializer_list<vb::Control*>{cmbDoc[kOk], cmbDoc[kExit], cmbDoc[kDelete], chNew,
                                                            cmbDoc[kReport], cmbDoc[kProperties]}) {
    b->Move(right - 1100, buttonsTop, 1100, buttonHeight);
    right = b->Left() - 50;
  }
}

// ---------------------------------------------------------------------------------------
// The lists.

std::vector<GridColSpec> frmCartSpec::specColumns(bool resized) const {
  // A quarter of the grid's width is the unit for the columns. For a width of 11200, b is 2800,
  // the type column gets 2333 and the version 933; together the columns fill about four such
  // quarters.
  const double b = twips(fgrWork->Width() / 4.0);
  const bool a = admin();
  // A resized window gives the administrator's exchange-fund price and remark two thirds
  // of a quarter each.
  const double priceVK = resized ? b / 2 + b / 6 : b / 2;
  const double remark = resized ? b / 2 + b / 6 : b / 2 + b / 3;
  // For a user who is not the administrator the two prices get width 0, and the remark takes their
  // place: 2 * (b/2 + b/3) is 4667 for b = 2800. EditRecord relies on that zero width to refuse
  // editing, so it is more than a matter of looks.
  return {{0, QStringLiteral("TovarsSpec.Id"), 1},
          {twips(b / 6), QStringLiteral("#"), 4},
          {0, QStringLiteral("ТипКод"), 1},
          {twips(b - b / 6), QStringLiteral("Тип"), 1},
          {twips(b / 3), QStringLiteral("Версия"), 4},
          {0, QStringLiteral("СтатусКод"), 1},
          {twips(b / 2), QStringLiteral("Статус"), 1},
          {twips(b / 2), QStringLiteral("Создана"), 4},
          {a ? twips(b / 3) : 0, QStringLiteral("Цена"), 7},
          {a ? twips(priceVK) : 0, QStringLiteral("Цена вечн.картр."), 7},
          {twips(a ? remark : 2 * (b / 2 + b / 3)), QStringLiteral("Примечание"), 1}};
}

// A third of the grid's width is the unit. The two prices and the sum take c/4 each for the
// administrator; for others they have width 0 and the item column grows by the same 3c/4, from
// 7c/8 to 13c/8, so the total stays at 3c.
std::vector<GridColSpec> frmCartSpec::lineColumns() const {
  const double c = twips(fgrAdd->Width() / 3.0);
  const bool a = admin();
  return {{0, QStringLiteral("Id"), 1},
          {twips(c / 8), QStringLiteral("#"), 4},
          {0, QStringLiteral("ГруппаКод"), 1},
          {twips(c - c / 2 - c / 5), QStringLiteral("Группа"), 1},
          {0, QStringLiteral("КомплКод"), 1},
          {twips(a ? 7 * c / 8 : 13 * c / 8), QStringLiteral("Комплектовка/Работа"), 1},
          {twips(c / 4), QStringLiteral("Ед.изм."), 4},
          {twips(c / 4), QStringLiteral("Кол-во"), 4},
          {a ? twips(c / 4) : 0, QStringLiteral("Цена(вх)"), 4},
          {a ? twips(c / 4) : 0, QStringLiteral("Цена(вых)"), 4},
          {a ? twips(c / 4) : 0, QStringLiteral("Сумма"), 4},
          {twips(c / 4), QStringLiteral("Склад"), 4},
          {twips(c / 5), QStringLiteral("Акт"), 4},
          {0, QStringLiteral("Категория"), 1}};
}

// Refills both grids from the database and drops unsaved edits, so callers that want to keep them
// store first. specsRead_ notes each record as it is read; storeSpecs later sends that copy along
// with the edited row.
void frmCartSpec::LoadToFormSpec() {
  try {
    cartgrid::FillList(fgrWork, specColumns(false), cartridge_setup::specedit::SpecList(model()), specsRead_.reading());
    FlexFitColumnToText(fgrWork, kSInit);
    FlexKeepFiguresWhole(fgrWork);
    // The set holds row numbers of the old list, which mean nothing after a refill.
    editedSpecs_.clear();
    specDirty_ = false;
    // A single row is the heading alone. shownSpec_ then becomes 0, so LoadToFormContent does not
    // go on showing the lines of the previous model's спецификация.
    if (fgrWork->Rows() < 2) {
      shownSpec_ = 0;
    } else {
      selectSpec(1);
      EditTarget = kSpecs;
    }
    LoadToFormContent();
    cartridge_setup::specedit::JournalView(model());
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToFormSpec"));
  }
}

// Moves the selection and shownSpec_ but does not load the lines: the caller follows with
// LoadToFormContent. Pending lines must be stored beforehand, since storeContent files them under
// shownSpec_.
void frmCartSpec::selectSpec(int row) {
  SelectRow(fgrWork, row, static_cast<std::int16_t>(fgrWork->Cols() - 1), false, false);
  shownSpec_ = numberIn(fgrWork->TextMatrix(row, kSId));
}

// Loads the lines of shownSpec_, costs them, then turns the raw cells into what the user sees: the
// active code 1 becomes "Да", other values "Нет", and lines that are not goods get their blanks
// and picture. Edits not yet stored are dropped.
void frmCartSpec::LoadToFormContent() {
  try {
    cartgrid::FillList(fgrAdd, lineColumns(), cartridge_setup::specedit::ContentList(shownSpec_), linesRead_.reading());
    editedLines_.clear();
    contentDirty_ = false;
    SetPriceSum();
    const QPixmap picture = workPicture();
    for (int r = 1; r < fgrAdd->Rows(); ++r) {
      fgrAdd->setTextMatrix(r, kLActive, numberIn(fgrAdd->TextMatrix(r, kLActive)) == 1 ? QStringLiteral("Да")
                                                                                      : QStringLiteral("Нет"));
      if (fgrAdd->TextMatrix(r, kLCategory) != QStringLiteral("Товар")) {
        fgrAdd->setTextMatrix(r, kLItem, fgrAdd->TextMatrix(r, kLItem) + kWorkBlanks);
        // setCellPicture acts on the current cell, so the row and column have to be moved there
        // first. This disturbs the selection, which is reset once the loop is done.
        fgrAdd->setRow(r);
        fgrAdd->setCol(kLItem);
        fgrAdd->setCellPicture(picture);
      }
    }
    if (fgrAdd->Rows() > 1) FlexResetSelection(fgrAdd);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToFormContent"));
  }
}

// Gathers the lines from the cells, has them costed by the chosen method, and writes the unit
// price, cost and outgoing price back. It reads what the grid shows and not the database, so
// unsaved quantities count at once. It has to run after the cell it depends on is written.
void frmCartSpec::SetPriceSum() {
  try {
    std::vector<cartridge_setup::specedit::CostLine> lines;
    for (int r = 1; r < fgrAdd->Rows(); ++r)
      lines.push_back({numberIn(fgrAdd->TextMatrix(r, kLItemId)), fgrAdd->TextMatrix(r, kLCategory),
                       valueIn(fgrAdd->TextMatrix(r, kLQty)), valueIn(fgrAdd->TextMatrix(r, kLPriceOut))});
    const cartridge_setup::specedit::SpecCost cost = cartridge_setup::specedit::SetPriceSum(lines, method(opType), belarus_);
    for (int r = 1; r < fgrAdd->Rows(); ++r) {
      // Row 0 is the heading, so grid row 1 matches cost.lines[0]. The result must keep the order
      // and number of the lines passed in. A line that was not costed keeps its cells as they are.
      const cartridge_setup::specedit::LineCost& line = cost.lines[static_cast<std::size_t>(r - 1)];
      if (!line.costed) continue;
      fgrAdd->setTextMatrix(r, kLPriceIn, shown(line.unitPrice));
      fgrAdd->setTextMatrix(r, kLSum, shown(line.cost));
      fgrAdd->setTextMatrix(r, kLPriceOut, shown(line.priceOut));
      if (line.work) fgrAdd->setTextMatrix(r, kLStock, QString());
    }
    txtSum->setText(shown(cost.total));
    SetProfitability();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" SetPriceSum"));
  }
}

// Compares the selected row's price with the total that SetPriceSum has just put in txtSum, so it
// must run after it. Without a selected row the price counts as 0; without спецификации the label
// shows its bare title.
void frmCartSpec::SetProfitability() {
  const int row = fgrWork->Row();
  const double price = row >= 1 && row < fgrWork->Rows() ? valueIn(fgrWork->TextMatrix(row, kSPrice)) : 0;
  lbWork[7]->setCaption(fgrWork->Rows() > 1 ? cartridge_setup::specedit::SetProfitability(price, valueIn(txtSum->Text()))
                                            : QStringLiteral("Рентабельность"));
}

void frmCartSpec::opType_Click(int) { SetPriceSum(); }

// ---------------------------------------------------------------------------------------
// The model, the template and the search.

void frmCartSpec::cbmCart_Find() {
  try {
    // What the model shown so far holds is stored under it first (settings 9 and 10 still
    // name it).
    const std::int32_t previous = vb::Variant(ReadPar(9, vb::Variant(0))).toLong();
    // The combo already shows the new model here, so model() would file the old rows under the
    // wrong one; the previous code is passed instead. A failed store ends the change before the
    // settings are rewritten.
    if (!storeContent(previous) || !storeSpecs(previous)) return;
    SetPar(9, QString::number(cbmCart->Code()));
    SetPar(10, cbmCart->Text());
    LoadToFormSpec();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" cbmCart_Find"));
  }
}

// Gives the template combo the спецификации of the chosen template model and shows the first of
// them. The same query is opened a second time to read that first row: its Id becomes the code,
// the type code goes to the tag, and type and version make the text, as in "X # 2".
void frmCartSpec::LoadTemplateSpecs() {
  cbmSpecP->setDataBase(MainDb);
  cbmSpecP->SetWidth({vb::Variant(0), vb::Variant(0), vb::Variant(0.5), vb::Variant(0.0625), vb::Variant(0.4375)});
  cbmSpecP->pstSQL(cartridge_setup::specedit::TemplateSpecChoice(cbmCartP->Code()));
  cbmSpecP->setButtonVisible(true);
  cbmSpecP->setButtonClearListVisible(false);
  dao::Recordset rs = MainDb.OpenRecordset(cartridge_setup::specedit::TemplateSpecChoice(cbmCartP->Code()), dao::dbOpenSnapshot);
  if (rs.Eof()) {
    // Code 0 marks that there is nothing to copy; chNew_Click then leaves the template entries out
    // of the add menu.
    cbmSpecP->setCode(0);
    cbmSpecP->setText(QStringLiteral("Спецификации отсутсвуют"));
    cbmSpecP->setTag(QString());
  } else {
    cbmSpecP->setCode(rs(0).Value().toLong());
    cbmSpecP->setText(rs(2).Value().toString() + QStringLiteral(" # ") + rs(3).Value().toString());
    cbmSpecP->setTag(rs(1).Value().toString());
  }
  // The template model is remembered as soon as it is chosen, and FormLoad restores it from these
  // settings.
  SetPar(11, QString::number(cbmCartP->Code()));
  SetPar(12, cbmCartP->Text());
}

void frmCartSpec::cbmCartP_Find() {
  try {
    LoadTemplateSpecs();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" cbmCartP_Find"));
  }
}

void frmCartSpec::cbmSpecP_Find() {
  const vb::Variant type = cbmSpecP->Rezalt(1);
  cbmSpecP->setTag(type.toString());
  cbmSpecP->setText(cbmSpecP->Rezalt(2).toString() + QStringLiteral(" # ") + cbmSpecP->Rezalt(3).toString());
}

// The search starts on Space, not while typing. SeekModels either returns a shortened text, which
// replaces the one in the box with the cursor at its end, or a query whose rows fill the list;
// with neither, nothing happens. Escape hides the list.
void frmCartSpec::txtSeek_KeyDown(int& KeyCode, int) {
  try {
    if (KeyCode == vb::vbKeyEscape) {
      fgrSeek->setVisible(false);
      return;
    }
    if (KeyCode != vb::vbKeySpace) return;
    const cartridge_setup::specedit::ModelSeek seek = cartridge_setup::specedit::SeekModels(txtSeek->Text());
    if (seek.cut) {
      txtSeek->setText(*seek.cut);
      txtSeek->setSelStart(static_cast<int>(seek.cut->size()));
      return;
    }
    if (!seek.query) return;
    // The box is locked while the list fills, so its text cannot change under the search. The
    // handler below unlocks it too, or a failed query would leave it read-only.
    txtSeek->setLocked(true);
    cartgrid::FillList(fgrSeek, {{0, QStringLiteral("Id"), 1}, {fgrSeek->Width(), QStringLiteral("Картридж"), 1}},
                       *seek.query);
    txtSeek->setLocked(false);
    fgrSeek->setVisible(true);
    fgrSeek->ZOrder(0);
  } catch (const vb::Error& e) {
    txtSeek->setLocked(false);
    vb::showError(e, Name() + QStringLiteral(" LoadSeekGrid"));
  }
}

// Puts the found model in the combo and calls cbmCart_Find itself, so a search result takes the
// same path as a choice from the list: old edits stored, settings written, grids refilled.
void frmCartSpec::fgrSeek_Click() {
  const int row = fgrSeek->Row();
  if (row < 1 || row >= fgrSeek->Rows()) return;
  fgrSeek->setVisible(false);
  cbmCart->setCode(numberIn(fgrSeek->TextMatrix(row, 0)));
  cbmCart->setText(fgrSeek->TextMatrix(row, 1));
  cbmCart_Find();
}

// ---------------------------------------------------------------------------------------
// Rows.

cartridge_setup::specedit::SpecRow frmCartSpec::specRow(int row) const {
  auto cell = [this, row](int c) { return fgrWork->TextMatrix(row, c); };
  return {numberIn(cell(kSId)),      numberIn(cell(kSTypeId)), cell(kSType), cell(kSVersion), numberIn(cell(kSStatusId)),
          cell(kSStatus),            cell(kSPrice),            cell(kSPriceVK), cell(kSRemark), true};
}

// Builds the row to be stored from the cells. The blanks of a work's name come off here: a name of
// 10 characters stands as 14 in the grid and is handed on as 10.
cartridge_setup::specedit::LineRow frmCartSpec::lineRow(int row) const {
  auto cell = [this, row](int c) { return fgrAdd->TextMatrix(row, c); };
  QString name = cell(kLItem);
  if (name.endsWith(kWorkBlanks)) name.chop(kWorkBlanks.size());
  return {numberIn(cell(kLId)), numberIn(cell(kLItemId)), name, cell(kLQty), cell(kLPriceOut), cell(kLActive), true};
}

// Returns 0 both when no row is selected and when the selected row is new and has no Id yet;
// callers take either as nothing to work on.
std::int32_t frmCartSpec::GetSelectedSpecId() const {
  const int row = fgrWork->Row();
  return row >= 1 && row < fgrWork->Rows() ? numberIn(fgrWork->TextMatrix(row, kSId)) : 0;
}

// Rows are remembered by their place in the grid, because a new row has no Id to go by. Whatever
// reorders or refills the grid must therefore deal with this set first.
void frmCartSpec::markSpec(int row) {
  editedSpecs_.insert(row);
  specDirty_ = true;
}
void frmCartSpec::markLine(int row) {
  editedLines_.insert(row);
  contentDirty_ = true;
}

// Compares the text box with the cell it was opened on, so an editor opened and left unchanged
// does not count as an edit. If that cell no longer exists, for example after a reload with fewer
// rows, it is compared with an empty text.
bool frmCartSpec::editorHoldsTyping() const {
  const bool inGrid = editGrid_ && editRow_ >= 1 && editRow_ < editGrid_->Rows() && editCol_ < editGrid_->Cols();
  return EditorHoldsTypedText(txtWork, inGrid ? editGrid_->TextMatrix(editRow_, editCol_) : QString());
}

bool frmCartSpec::HasUnsavedChanges() const { return specDirty_ || contentDirty_ || editorHoldsTyping(); }

bool frmCartSpec::mayClose() {
  if (!HasUnsavedChanges()) return true;
  return AskToSaveBeforeClosing(txtWork, [this] { return storeOnClosing(); });
}

// The open editor goes first, because committing it may mark another row that the two stores must
// include. The first failure stops the rest and keeps the window open.
bool frmCartSpec::storeOnClosing() { return CommitOpenEditor(txtWork) && StoreSpecs() && StoreContent(); }

// An unload started by code passes without a question: the "Ok" and "Выход" buttons have stored or
// asked before they call Unload. Other ways of closing are asked about here.
void frmCartSpec::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode != vb::vbFormCode && !mayClose()) Cancel = 1;
}

bool frmCartSpec::StoreSpecs() { return storeSpecs(model()); }
bool frmCartSpec::StoreContent() { return storeContent(model()); }

// Writes the marked rows under the given model and returns true when nothing is left pending, also
// when there was nothing to write. False tells the caller to stop, because going on would refill
// the grid over edits that were not stored.
bool frmCartSpec::storeSpecs(std::int32_t modelId) {
  try {
    if (!specDirty_) return true;
    std::vector<cartridge_setup::specedit::SpecRow> rows;
    for (int r : editedSpecs_)
      if (r < fgrWork->Rows()) {
        rows.push_back(specRow(r));
        // The record as it was read goes with the edited one, so that a change made elsewhere in
        // the meantime can be noticed.
        rows.back().asRead = specsRead_.of(rows.back().id);
      }
    cartridge_setup::specedit::LoadFromFormSpec(modelId, rows);
    // After a successful write the kept copies are renewed; otherwise the next save of the same
    // row would be compared with values from before this one.
    for (const auto& row : rows) specsRead_.reread(row.id);
    specDirty_ = false;
    return true;
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadFromFormSpec"));
    // Changed on another workstation meanwhile: the list shown again as stored.
    if (RowChangedElsewhere(e)) LoadToFormSpec();
    return false;
  }
}

// Works as storeSpecs does, but the lines also belong to shownSpec_, which must still name the
// спецификация they were loaded for.
bool frmCartSpec::storeContent(std::int32_t modelId) {
  try {
    if (!contentDirty_) return true;
    std::vector<cartridge_setup::specedit::LineRow> rows;
    for (int r : editedLines_)
      if (r < fgrAdd->Rows()) {
        rows.push_back(lineRow(r));
        rows.back().asRead = linesRead_.of(rows.back().id);
      }
    const Outcome outcome = cartridge_setup::specedit::LoadFromFormContent(modelId, shownSpec_, rows);
    for (const Refusal& m : outcome.messages) m.show();
    // A refusal is shown to the user and leaves the rows marked, so the edits stay in the grid and
    // can be corrected and stored again.
    if (!outcome.done) return false;
    for (const auto& row : rows) linesRead_.reread(row.id);
    contentDirty_ = false;
    editedLines_.clear();
    return true;
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadFromFormContent"));
    if (RowChangedElsewhere(e)) LoadToFormContent();
    return false;
  }
}

void frmCartSpec::fgrWork_Click() {
  try {
    EditTarget = kSpecs;
    const int row = fgrWork->Row();
    if (row < 1 || row >= fgrWork->Rows()) return;
    fgrWork->setRowSel(row);
    const std::int32_t id = numberIn(fgrWork->TextMatrix(row, kSId));
    // A row still being added has no Id and so no lines; the ones shown before it stay in place.
    if (id == 0) return;
    // The lines shown so far are stored before the clicked спецификация's are loaded,
    // also when it is the same one.
    if (!StoreContent()) return;
    // shownSpec_ changes after StoreContent and not before, or the edited lines would be stored
    // under the newly clicked спецификация.
    shownSpec_ = id;
    LoadToFormContent();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" fgrWork_Click"));
  }
}

void frmCartSpec::fgrAdd_Click() { EditTarget = kContent; }

// The right button opens the menu for a selected row; another button notes the column under the
// pointer. DblClick brings no position of its own, so EditRecord depends on clickedCol_ set here.
// A point outside the columns keeps the previous value.
void frmCartSpec::fgrWork_MouseDown(int Button, int, double X, double) {
  EditTarget = kSpecs;
  if (Button == vb::vbRightButton) {
    if (fgrWork->Rows() < 2 || fgrWork->Row() < 1) return;
    txtWork->setVisible(false);
    mnuDelete->setEnabled(GetSelectedSpecId() != 0);
    PopupMenu(mnuRightClick);
    return;
  }
  if (const int c = FlexColumnUnder(fgrWork, X); c >= 0) clickedCol_ = c;
}

// Here too the menu depends on the upper grid: without a спецификация there is nothing to add
// lines to. "Удалить" is enabled by the selected спецификация and not by the line, so DeleteRecord
// checks the line's Id itself.
void frmCartSpec::fgrAdd_MouseDown(int Button, int, double X, double) {
  EditTarget = kContent;
  if (Button == vb::vbRightButton) {
    if (fgrWork->Rows() < 2) return;
    txtWork->setVisible(false);
    mnuDelete->setEnabled(GetSelectedSpecId() != 0);
    PopupMenu(mnuRightClick);
    return;
  }
  if (const int c = FlexColumnUnder(fgrAdd, X); c >= 0) clickedCol_ = c;
}


// ---------------------------------------------------------------------------------------
// Editing.

vb::FlexGrid* frmCartSpec::targetGrid() const {
  // EditTarget follows the last grid clicked or loaded. With kNone the result is nullptr, which
  // EditRecord takes as nothing to edit.
  if (EditTarget == kSpecs) return fgrWork;
  if (EditTarget == kContent) return fgrAdd;
  return nullptr;
}

// Remembers the cell before showing the box. SetWorkTxt writes to this remembered cell, so the
// selection may move while the box is open.
void frmCartSpec::openText(vb::FlexGrid* grid, int col, int alignment) {
  editGrid_ = grid;
  editRow_ = grid->Row();
  editCol_ = col;
  OpenTextOverCell(txtWork, grid, col, alignment);
}

// Opens a list over the current row's cell and remembers that cell for cbmWork_Find. With database
// false the source is not a query but pairs of code and text, such as "0;Нет;1;Да".
void frmCartSpec::openList(GridListEditor* list, vb::FlexGrid* grid, int col, const QString& source, bool database,
                           int rows) {
  editGrid_ = grid;
  editRow_ = grid->Row();
  editCol_ = col;
  grid->setCol(col);
  list->setDatabase(database ? &MainDb : nullptr);
  // The goods list has a third column of width 0. It carries the unit, which cbmWork_Find reads
  // with Rezalt(2) when an item is chosen.
  list->SetWidth(col == kLItem && grid == fgrAdd ? std::vector<vb::Variant>{vb::Variant(0), vb::Variant(1), vb::Variant(0)}
                                                 : std::vector<vb::Variant>{vb::Variant(0), vb::Variant(1)});
  list->pstSQL(source);
  list->setFlexRows(rows);
  // The code the row keeps for the cell: of two goods or groups of one name, its own.
  int codeCol = -1;
  // Type, status, group and item each have a hidden code column beside the visible text. The
  // active flag has none, so it goes through with -1.
  if (grid == fgrWork) codeCol = col == kSType ? kSTypeId : col == kSStatus ? kSStatusId : -1;
  else codeCol = col == kLGroup ? kLGroupId : col == kLItem ? kLItemId : -1;
  // A work's name carries blanks after it in the grid, not in the list.
  list->OpenOverCell(grid, grid->CellLeft(), grid->CellWidth(), grid->TextMatrix(editRow_, col).trimmed(),
                     FlexRowCode(grid, editRow_, codeCol));
}

// Chooses the editor by grid and column: lists for coded values, the text box for the rest.
// Columns without a case, such as the row number, creation date, unit, cost and stock, do not open
// anything.
void frmCartSpec::EditRecord() {
  try {
    vb::FlexGrid* grid = targetGrid();
    if (!grid || grid->Row() < 1 || grid->Rows() < 2) return;
    const int col = clickedCol_;
    // Prices are the administrator's: the columns have no width for anyone else.
    if (grid->ColWidth(col) == 0) return;
    // The list gets 8 rows while the selected row is near the top or the grid shows fewer than 11.
    // Further down it shrinks to fit: with 20 visible rows, the top row 1 and row 18 selected, it
    // gets 20 + 1 - 18 + 2 = 5.
    const int near = grid->Row() - grid->TopRow() < 10 || FlexVisibleRowsCount(grid) < 11
                         ? 8
                         : FlexVisibleRowsCount(grid) + grid->TopRow() - grid->Row() + 2;
    if (grid == fgrWork) {
      switch (col) {
        case kSType: openList(cbmWork0.get(), grid, col, cartridge_setup::specedit::SpecTypeChoice(), true, near); break;
        case kSStatus: openList(cbmWork1.get(), grid, col, cartridge_setup::specedit::StatusChoice(), true, near); break;
        case kSVersion: openText(grid, col, 2); break;
        case kSPrice:
        case kSPriceVK: openText(grid, col, 1); break;
        case kSRemark: openText(grid, col, 0); break;
      }
    } else {
      switch (col) {
        case kLGroup:
          // The fewer lines the grid has, the longer the list: with a heading and three lines Rows
          // is 4 and the list gets 11 rows, while from 10 rows on it stays at 5.
          openList(cbmWork0.get(), grid, col, cartridge_setup::specedit::GroupChoice(), true, std::max(5, 15 - fgrAdd->Rows()));
          break;
        case kLItem:
          // The goods offered are those of the line's own group, so the group has to be chosen
          // before the item.
          openList(cbmWork1.get(), grid, col, cartridge_setup::specedit::GoodsChoice(numberIn(grid->TextMatrix(grid->Row(), kLGroupId))), true,
                   5);
          break;
        case kLQty:
        case kLPriceOut: openText(grid, col, 2); break;
        case kLActive: openList(cbmWork1.get(), grid, col, QStringLiteral("0;Нет;1;Да"), false, near); break;
      }
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" EditRecord"));
  }
}

void frmCartSpec::txtWork_KeyDown(int& KeyCode, int) { TextOverCellKey(txtWork, KeyCode, [this] { SetWorkTxt(); }); }

// Writes the text box to its cell, marks the row and, for a row being added, opens the next editor
// or stores the row. Enter and leaving the box both end here. A refused value leaves the cell
// unchanged and the box open.
void frmCartSpec::SetWorkTxt() {
  try {
    // The grid the editor was opened on, whichever the worker has clicked since.
    vb::FlexGrid* grid = editGrid_;
    if (!grid || editRow_ < 1 || editRow_ >= grid->Rows()) return;
    QString text = txtWork->Text();
    const bool price = grid == fgrWork && (editCol_ == kSPrice || editCol_ == kSPriceVK);
    const bool lineValue = grid == fgrAdd && (editCol_ == kLQty || editCol_ == kLPriceOut);
    if (price || lineValue) {
      // Just the two prices of a спецификация have their dot turned into a comma; a quantity or a
      // line's price is parsed as typed.
      if (price) text = DotToComma(text);
      double n = 0;
      // The second test turns away input that parses but overflows to infinity, which would spoil
      // the cost total.
      if (!vb::parseNumber(text, n) || !std::isfinite(n)) {
        vb::MsgBox(price ? QStringLiteral("Цена должна быть числовой!") : QStringLiteral("Значение должно быть числовым!"),
                   vb::vbCritical, vb::appTitle());
        txtWork->SetFocus();
        return;
      }
      // The cell shows the number as it is stored, not the keys struck: «060» is 60 and a
      // line pasted with its line break is the number alone.
      text = shown(n);
    }
    grid->setTextMatrix(editRow_, editCol_, text);
    txtWork->setVisible(false);
    // Read before the chain below goes on, since storing a row and opening the next one may change
    // both the toggle and the remembered cell.
    const bool adding = chNew->Value() == vb::vbChecked;
    if (grid == fgrWork) {
      markSpec(editRow_);
      if (editCol_ == kSPrice) SetProfitability();
      if (adding && numberIn(grid->TextMatrix(editRow_, kSId)) == 0) {
        // The new спецификация's chain: version, status, remark; a price leads on to the
        // exchange-fund price, whose writing stores the row as the remark does.
        if (editCol_ == kSVersion) {
          openList(cbmWork1.get(), grid, kSStatus, cartridge_setup::specedit::StatusChoice(), true, 8);
        } else if (editCol_ == kSPrice) {
          openText(grid, kSPriceVK, 1);
        } else if (editCol_ == kSRemark || editCol_ == kSPriceVK) {
          storeNewSpec(editRow_);
          if (chNew->Value() == vb::vbChecked) mnuAddSpec_Click();
          addToggle_.nextRowOpened(false);  // on the list of types
        }
        return;
      }
    } else {
      markLine(editRow_);
      // The cost is worked out from the cells, so this comes after the new value has been written
      // to the grid.
      SetPriceSum();
      // For a new line the chain is group, item, quantity, and the quantity completes it. Editing
      // a stored line with the box ticked does not store it here, because its Id is not 0.
      if (adding && editCol_ == kLQty && numberIn(grid->TextMatrix(editRow_, kLId)) == 0) {
        storeNewLine(editRow_);
        if (chNew->Value() == vb::vbChecked) mnuAddGoods_Click();
        addToggle_.nextRowOpened(false);  // on the list of groups
        return;
      }
    }
    grid->SetFocus();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" SetWorkTxt"));
  }
}

// Takes the choice from a list into the remembered cell. In the upper grid this is a type or a
// status, in the lower one a group, an item or the active flag; each sets the hidden code beside
// the text where there is one. For a new row it then opens the next editor of the chain.
void frmCartSpec::cbmWork_Find(int index) {
  try {
    GridListEditor* list = index == 0 ? cbmWork0.get() : cbmWork1.get();
    vb::FlexGrid* grid = editGrid_;
    // A copy is taken because openText and openList, called further down, overwrite the remembered
    // cell.
    const int row = editRow_;
    if (!grid || row < 1 || row >= grid->Rows()) return;
    const std::int32_t code = list->Code();
    const QString text = list->Text();
    const bool adding = chNew->Value() == vb::vbChecked;
    // Outside add mode a choice that closeOnOpenedRow accepts ends here, and the row is not
    // marked. In add mode this is skipped, since the chain has to go on even when the same entry
    // is confirmed.
    if (!adding && list->closeOnOpenedRow(grid)) return;
    if (grid == fgrWork) {
      const bool newRow = numberIn(grid->TextMatrix(row, kSId)) == 0;
      if (editCol_ == kSType) {
        // The check needs the whole list, because a change of type may clash with another row.
        // Grid row 1 is element 0, hence row - 1. The new type is tried with the row's present
        // status; on refusal the cells stay as they were and the list opens again.
        std::vector<cartridge_setup::specedit::SpecRow> rows;
        for (int r = 1; r < fgrWork->Rows(); ++r) rows.push_back(specRow(r));
        const QString refusal = cartridge_setup::specedit::ActivationRefusal(rows, static_cast<std::size_t>(row - 1), code,
                                                            numberIn(grid->TextMatrix(row, kSStatusId)));
        if (!refusal.isEmpty()) {
          vb::MsgBox(refusal, vb::vbInformation, vb::appTitle());
          list->FlexOpen();
          return;
        }
        grid->setTextMatrix(row, kSTypeId, QString::number(code));
        grid->setTextMatrix(row, kSType, text);
        list->control()->setVisible(false);
        markSpec(row);
        if (adding && newRow) {
          // The next number is proposed just for an empty version, so choosing the type again does
          // not overwrite one already entered.
          if (grid->TextMatrix(row, kSVersion).isEmpty())
            grid->setTextMatrix(row, kSVersion, QString::number(cartridge_setup::specedit::NextNumberForSpecType(model(), code)));
          openText(grid, kSVersion, 2);
        }
        return;
      }
      if (editCol_ == kSStatus) {
        // One active спецификация of a type: the previous one is switched off by hand first.
        std::vector<cartridge_setup::specedit::SpecRow> rows;
        for (int r = 1; r < fgrWork->Rows(); ++r) rows.push_back(specRow(r));
        const QString refusal = cartridge_setup::specedit::ActivationRefusal(rows, static_cast<std::size_t>(row - 1),
                                                            numberIn(grid->TextMatrix(row, kSTypeId)), code);
        if (!refusal.isEmpty()) {
          vb::MsgBox(refusal, vb::vbInformation, vb::appTitle());
          list->FlexOpen();
          return;
        }
        grid->setTextMatrix(row, kSStatusId, QString::number(code));
        grid->setTextMatrix(row, kSStatus, text);
        list->control()->setVisible(false);
        markSpec(row);
        // A new row gets today's date and zero prices here, so it is complete when the remark, the
        // last step of this chain, stores it.
        if (adding && newRow) {
          grid->setTextMatrix(row, kSInit, vb::Variant(vb::Today()).toString());
          grid->setTextMatrix(row, kSPrice, QStringLiteral("0"));
          grid->setTextMatrix(row, kSPriceVK, QStringLiteral("0"));
          openText(grid, kSRemark, 0);
        }
        return;
      }
      return;
    }
    // The content grid.
    list->control()->setVisible(false);
    const bool newLine = numberIn(grid->TextMatrix(row, kLId)) == 0;
    if (editCol_ == kLGroup) {
      // The line's own group (Enter or Tab on its list) leaves its good, quantity and
      // prices as they are: only another group starts the line again.
      if (code != 0 && code == numberIn(grid->TextMatrix(row, kLGroupId))) {
        if (adding && newLine) openList(cbmWork1.get(), grid, kLItem, cartridge_setup::specedit::GoodsChoice(code), true, 5);
        return;
      }
      grid->setTextMatrix(row, kLGroupId, QString::number(code));
      grid->setTextMatrix(row, kLGroup, text);
      std::int32_t group = code;
      const QString category = clsTovar().GroupeCategory(group);
      grid->setTextMatrix(row, kLCategory, category);
      // Another group: the item, its unit, quantity, prices, cost and stock start again.
      const QString reset[kLStock - kLItemId + 1] = {QStringLiteral("0"), QString(), QString(), QStringLiteral("0"),
                                                     QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                                     QStringLiteral("0")};
      // Columns 4 to 11 are reset, eight cells in all, and reset[c - 4] belongs to column c: the
      // quantity in column 7 takes reset[3], which is "0". A column added in between needs its own
      // entry in the array.
      for (int c = kLItemId; c <= kLStock; ++c) grid->setTextMatrix(row, c, reset[c - kLItemId]);
      grid->setRow(row);
      grid->setCol(kLItem);
      // An empty pixmap removes the picture left from an earlier group, so a line changed from
      // work to goods does not keep it.
      grid->setCellPicture(category == kWorkCategory ? workPicture() : QPixmap());
      markLine(row);
      if (adding && newLine) {
        grid->setCol(kLItem);
        openList(cbmWork1.get(), grid, kLItem, cartridge_setup::specedit::GoodsChoice(code), true, 5);
      }
      return;
    }
    if (editCol_ == kLItem) {
      const bool work = grid->TextMatrix(row, kLCategory) == kWorkCategory;
      grid->setTextMatrix(row, kLItemId, QString::number(code));
      // A work gets its blanks again here, in the same form LoadToFormContent gives it, and
      // lineRow strips them before storing.
      grid->setTextMatrix(row, kLItem, work ? text + kWorkBlanks : text);
      grid->setTextMatrix(row, kLUnit, list->core()->Rezalt(2).toString());
      markLine(row);
      SetPriceSum();
      if (adding && newLine) openText(grid, kLQty, 2);
      return;
    }
    if (editCol_ == kLActive) {
      grid->setTextMatrix(row, kLActive, text);
      markLine(row);
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" cbmWork_Find"));
  }
}

// ---------------------------------------------------------------------------------------
// Adding.

void frmCartSpec::chNew_Click() {
  // Ticking asks what to add and starts the chain; unticking removes the unfinished row. A click
  // that comes from addToggle_ setting the tick again is passed over, or the add menu would open a
  // second time.
  if (addToggle_.reTicking()) return;
  try {
    if (chNew->Value() != vb::vbChecked) {
      // A text typed went through Enter's check as the box lost the focus to the button;
      // one refused stays in its box, and the row with it.
      if (addToggle_.keepsRow(editorHoldsTyping())) {
        if (txtWork->Visible()) txtWork->SetFocus();
        return;
      }
      removeWaitingRow();
      return;
    }
    addToggle_.forget();
    if (model() == 0) {
      vb::MsgBox(kChooseModel, vb::vbExclamation, vb::appTitle());
      chNew->setValue(vb::vbUnchecked);
      return;
    }
    EditTarget = kNone;
    // Lines can be added just to a stored спецификация that is shown. The two template entries
    // need a chosen template, whose code LoadTemplateSpecs sets to 0 when the model has none.
    mnuAddGoods->setVisible(fgrWork->Rows() > 1 && shownSpec_ != 0);
    const bool templ = cbmSpecP->Code() != 0 && !cbmCartP->Text().isEmpty();
    mnuAddSpecP->setVisible(templ);
    mnuAddSpecPAll->setVisible(templ);
    // The four menu handlers set this flag while the popup is open. If it is still false
    // afterwards, nothing was chosen and the tick is taken back.
    addChosen_ = false;
    PopupMenu(mnuAddNew);
    // A dismissed menu leaves the add mode.
    if (!addChosen_) chNew->setValue(vb::vbUnchecked);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" chNew_Click"));
  }
}

// Relies on AddEmptyString making the new row the current one: its position is then written to the
// "#" column.
void frmCartSpec::appendRow(vb::FlexGrid* grid) {
  AddEmptyString(grid);
  grid->setTextMatrix(grid->Row(), 1, QString::number(grid->Row()));
}

// One unfinished row at a time is allowed. If one is still waiting, the method returns without
// adding another, but addChosen_ is already set and the tick stays.
void frmCartSpec::mnuAddSpec_Click() {
  addChosen_ = true;
  EditTarget = kSpecs;
  if (ExistEmptyString(fgrWork, kSId)) return;
  appendRow(fgrWork);
  openList(cbmWork0.get(), fgrWork, kSType, cartridge_setup::specedit::SpecTypeChoice(), true, 8);
}

void frmCartSpec::mnuAddGoods_Click() {
  addChosen_ = true;
  EditTarget = kContent;
  if (shownSpec_ == 0 || ExistEmptyString(fgrAdd, kLId)) return;
  appendRow(fgrAdd);
  openList(cbmWork0.get(), fgrAdd, kLGroup, cartridge_setup::specedit::GroupChoice(), true, std::max(5, 15 - fgrAdd->Rows()));
}

// Stores the finished row and writes the new Id to its hidden cell. From then on the row counts as
// stored: it no longer blocks the next one, and later edits go through storeSpecs. It leaves the
// edited set so that it is not written twice.
void frmCartSpec::storeNewSpec(int row) {
  cartridge_setup::specedit::SpecRow added = specRow(row);
  added.id = 0;
  const std::int32_t id = cartridge_setup::specedit::AddNewSpec(model(), added);
  if (id != 0) fgrWork->setTextMatrix(row, kSId, QString::number(id));
  if (id != 0) specsRead_.reread(id);
  editedSpecs_.erase(row);
}

// AddNewContent fills in line.id, which is copied to the grid. On a refusal the row keeps its
// empty Id and stays marked. A stored line is shown as active, and goods also get their present
// stock.
void frmCartSpec::storeNewLine(int row) {
  cartridge_setup::specedit::LineRow line = lineRow(row);
  const Outcome outcome = cartridge_setup::specedit::AddNewContent(model(), shownSpec_, line);
  for (const Refusal& m : outcome.messages) m.show();
  if (!outcome.done) return;
  fgrAdd->setTextMatrix(row, kLId, QString::number(line.id));
  linesRead_.reread(line.id);
  if (fgrAdd->TextMatrix(row, kLCategory) == QStringLiteral("Товар")) {
    clsTovar goods;
    fgrAdd->setTextMatrix(row, kLStock, shown(goods.Count(line.itemId)));
  }
  fgrAdd->setTextMatrix(row, kLActive, QStringLiteral("Да"));
  editedLines_.erase(row);
}

// Cuts off the last row, which works because an unfinished row is appended at the end. Column 0 is
// the Id in both grids. Outside the content grid EditTarget leads to the upper one, also when it
// is kNone.
void frmCartSpec::removeWaitingRow() {
  txtWork->setVisible(false);
  cbmWork0->control()->setVisible(false);
  cbmWork1->control()->setVisible(false);
  vb::FlexGrid* grid = EditTarget == kContent ? fgrAdd : fgrWork;
  grid->setScrollBars(2);
  if (ExistEmptyString(grid, 0)) grid->setRows(grid->Rows() - 1);
}

// The tick is cleared first, because removeWaitingRow looks at EditTarget to find the grid;
// resetting it earlier would point it at the wrong one.
void frmCartSpec::leaveAddMode() {
  if (chNew->Value() == vb::vbChecked) chNew->setValue(vb::vbUnchecked);
  EditTarget = kNone;
}

// Copies the chosen template спецификация to the current model after a question with "No" as the
// default. Pending edits are stored first, because the reload that follows drops them.
void frmCartSpec::mnuAddSpecP_Click() {
  try {
    addChosen_ = true;
    const QString templateModel = cbmCartP->Text();
    if (vb::MsgBox(QStringLiteral("Подтверждаете добавление спецификации ") + cbmSpecP->Text() + QStringLiteral(" картриджа ") +
                       templateModel + u'?',
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes) {
      leaveAddMode();
      return;
    }
    if (!StoreSpecs() || !StoreContent()) return;
    const cartridge_setup::specedit::TemplateCopy copy = cartridge_setup::specedit::CopyTemplateSpec(model(), templateModel, cbmSpecP->Code());
    LoadToFormSpec();
    const int row = FlexFindRowById(copy.specId, fgrWork, kSId);
    if (row > 0) {
      // The reload has selected row 1, so the new copy is looked up by its Id and shown with its
      // own lines instead.
      selectSpec(row);
      LoadToFormContent();
    }
    if (copy.notice.refused()) copy.notice.show();
    leaveAddMode();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuAddSpecP_Click"));
  }
}

void frmCartSpec::mnuAddSpecPAll_Click() {
  try {
    addChosen_ = true;
    if (cbmCartP->Code() == 0) return;
    const QString templateModel = cbmCartP->Text();
    if (vb::MsgBox(QStringLiteral("Подтверждаете добавление активных спецификаций картриджа ") + templateModel + u'?',
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes) {
      leaveAddMode();
      return;
    }
    // The copy ends with a full reload of both grids, so whatever is still unsaved has to be
    // written before it starts.
    if (!StoreSpecs() || !StoreContent()) return;
    cartridge_setup::specedit::CopyAllTemplateSpecs(model(), cbmCartP->Code(), templateModel);
    LoadToFormSpec();
    leaveAddMode();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuAddSpecPAll_Click"));
  }
}

// ---------------------------------------------------------------------------------------
// Deleting and the buttons.

void frmCartSpec::DeleteRecord() {
  // In add mode deleting means giving up the unfinished row, which unticking does. Otherwise
  // EditTarget decides between a спецификация and a line, and the user has to confirm either.
  try {
    if (chNew->Value() == vb::vbChecked) {
      chNew->setValue(vb::vbUnchecked);
      return;
    }
    if (GetSelectedSpecId() == 0) return;
    const int buttons = vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2;
    if (EditTarget == kSpecs && fgrWork->Rows() > 1) {
      const int row = fgrWork->Row();
      const cartridge_setup::specedit::SpecRow chosen = specRow(row);
      if (vb::MsgBox(QStringLiteral("Потверждаете удаление спецификации ") + chosen.typeName + QStringLiteral(" № ") +
                         chosen.version + u'?',
                     buttons, vb::appTitle()) != vb::vbYes)
        return;
      if (!StoreSpecs()) return;
      const Outcome outcome = cartridge_setup::specedit::DeleteSpecification(model(), chosen);
      for (const Refusal& m : outcome.messages) m.show();
      if (outcome.done) LoadToFormSpec();
    } else if (EditTarget == kContent && fgrAdd->Rows() > 1) {
      const int row = fgrAdd->Row();
      if (row < 1) return;
      const cartridge_setup::specedit::LineRow line = lineRow(row);
      if (line.id == 0) return;
      if (vb::MsgBox(QStringLiteral("Потверждаете удаление комплектующей ") + line.itemName + QStringLiteral(" в кол: ") +
                         line.qty + u'?',
                     buttons, vb::appTitle()) != vb::vbYes)
        return;
      // Stored before the row goes: editedLines_ holds row numbers, and removing a row would shift
      // those below it.
      if (!StoreContent()) return;
      cartridge_setup::specedit::DeleteContent(model(), line);
      RemoveRow(fgrAdd);
      // The selection stays at the same place or moves up from the end. With Rows 5, removing row
      // 4 leaves Rows 4, and min(4, 3) selects row 3.
      if (fgrAdd->Rows() > 1) FlexSelectRowColor(fgrAdd, std::min(row, fgrAdd->Rows() - 1), 0);
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" DeleteRecord"));
  }
}

void frmCartSpec::cmbDoc_Click(int Index) {
  try {
    switch (Index) {
      case kReport: {
        // The report is requested by the model's code, so edits still waiting in the grids are
        // written first.
        if (!StoreSpecs() || !StoreContent()) return;
        // The window steps aside for the print container; without one it stays.
        RequestReport(ReportRequest(4).withParams(model()), [this] { Hide(); });
        return;
      }
      case kOk:
        // Stores without asking, unlike "Выход", where mayClose puts the question if something is
        // unsaved. Both leave the window open when storing fails.
        if (!storeOnClosing()) return;
        Unload();
        return;
      case kExit:
        if (mayClose()) Unload();
        return;
      case kTemplate:
        if (model() == 0) return;
        // Makes the shown model its own template, which allows one of its спецификации to be
        // copied as the start of a new one.
        cbmCartP->setCode(model());
        cbmCartP->setText(cbmCart->Text());
        LoadTemplateSpecs();
        return;
      case kDelete: DeleteRecord(); return;
      case kProperties:
        if (model() == 0) {
          vb::MsgBox(kChooseModel, vb::vbExclamation, vb::appTitle());
          return;
        }
        // The dialog is opened by name and takes no arguments, so the model is passed in a global
        // that must be set before ShowForm. The journal below gets its document in the same way.
        CurrentCartModel = model();
        ShowForm(QStringLiteral("frmCartModelProp"), vb::vbModal);
        return;
      case kJournal:
        JrnDocId = model();
        JrnDocType = 16;
        ShowForm(QStringLiteral("frmJrn"), vb::vbModal);
        return;
      case kPrices: {
        const std::int32_t chosen = GetSelectedSpecId();
        if (chosen == 0) {
          vb::MsgBox(QStringLiteral("Выберите спецификацию!"), vb::vbInformation, vb::appTitle());
          return;
        }
        auto* prices = new frmCartSpecPrice();
        // The window is loaded first, then told its model and спецификация, and shown last: a
        // modal Show does not return until it is closed, so values set after it would come too
        // late.
        vb::Forms::load(prices);
        prices->m_IdCartModel = model();
        prices->m_IdSpec = chosen;
        prices->setCaption(cbmCart->Text());
        prices->Show(vb::vbModal);
        return;
      }
    }
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("cmbDoc_Click()"));
  }
}
