/*
 * Edits the goods catalogue on five tabs that share a single grid: groups, units, goods, their 1C
 * codes and warehouses. The base class GridEditorForm carries the editing, and the methods here
 * answer for the tab at hand which columns, editors, checks and catalogue calls apply. The chosen
 * group is kept in settings 7 (code) and 8 (name), not in a member; loading, adding, saving and
 * pasting goods all read it from there, so edits must be saved before it changes. Each load also
 * notes the rows as read, saving passes those notes to the catalogue with the edited rows, and a
 * successful write refreshes them.
 */
#include "warehouse/windows/frmSetupGoods.h"

#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "Clipboard.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/MoveMenu.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/ui/WorkForms.h"
#include "foundation/WorkValues.h"
#include "foundation/ui/WorkerWarehouse.h"
#include "foundation/ui/myComboBox.h"
#include "warehouse/GoodsCatalogue.h"
#include "warehouse/clsParty.h"
#include "warehouse/clsTovar.h"
#include "foundation/DataAccess.h"

namespace {

// The goods tab's columns.
enum GoodsCol { kGNumber = 0, kGId = 1, kGName = 2, kGUnitId = 3, kGUnit = 4, kGMinZap = 5, kGDelivery = 6,
                // These are positions in the goods layouts of layoutOf. The layout for works keeps
                // all ten columns and gives the unneeded ones width 0, so the same constants hold
                // for both.
                kGPriceIn = 7, kGPriceOut = 8, kGRest = 9 };
// The 1C tab's columns.
enum CodesCol { kCId = 0, kCName = 2, kCCode1C = 5, kCBarCode = 6 };

// Codes and texts alternate, separated by semicolons. The texts must stay the same as those yesNo
// compares, or a saved choice would come out as no value.
const QString kYesNo = QStringLiteral("0;Нет;1;Да");
const QString kCategories = QStringLiteral("1;Товар;2;Работа");
const QString kWork = QStringLiteral("Работа");

int twips(double v) { return static_cast<int>(vb::roundHalfEven(v)); }

// An empty unit cell is read as code 0, so the conversion to a number always has digits to work
// on.
QString cellOr0(const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; }

// A text that is neither of the two gives no value, which is kept apart from "Нет".
std::optional<bool> yesNo(const QString& text) {
  if (text == QStringLiteral("Да")) return true;
  if (text == QStringLiteral("Нет")) return false;
  return std::nullopt;
}

// The picture a "Работа" group shows beside its category.
QPixmap workPicture() { return QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(14, 14); }

}  // namespace

frmSetupGoods::frmSetupGoods() : GridEditorForm(QString::fromLatin1(FormName), {5, ListControl::OcxComboBox, false}) {
  QWidget* c = client();
  // The order must follow the tab constants: a caption's index is the tab number that the switches
  // below work with.
  const char* captions[] = {"Группы деталей/работ", "Единицы измерения", "Деталь/Работа", "Деталь/Работа код 1С",
                            "Склады размещения"};
  for (int t = 0; t < 5; ++t) tbDoc->setTabCaption(t, QString::fromUtf8(captions[t]));
  tbDoc->Move(0, 0, 9120, 4800);
  // Kept because SetConrols returns the grid to this top on the tabs without a group chooser, and
  // measures from it how far the grid moves down on the others.
  gridDesignTop_ = 420;
  fgrWork->Move(100, gridDesignTop_, 8820, 4300);
  fgrWork->ZOrder(0);

  lbWork = new vb::Label(c, QStringLiteral("lbWork"), QStringLiteral("Выберитре группу"));
  lbWork->Move(150, 450, 1700, 285);
  lbWork1C = new vb::Label(c, QStringLiteral("lbWork1C"), QStringLiteral("Выберитре группу"));
  lbWork1C->Move(150, 450, 1700, 285);
  cbmGroupe = new myComboBox(c, QStringLiteral("cbmGroupe"));
  cbmGroupe->Move(1850, 420, 4000, 315);
  cbmGroupe->Find = [this] { cbmGroupe_Find(); };
  cbmGroupe->LostFocus = [this] { cbmGroupe->FlexClose(); };
  for (QWidget* w : std::initializer_list<QWidget*>{lbWork, lbWork1C, cbmGroupe}) w->setVisible(false);

  // Joins the button array that already holds the base's delete, exit and Ok buttons; its press
  // arrives in commandClick.
  cmbDoc.add(kPaste, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Вставить")));
  cmbDoc[kPaste]->setToolTipText(QStringLiteral("Вставить из буфера комплектовку"));
  for (int i : {kPaste, kDelete, kExit, kOk}) cmbDoc[i]->setWidth(1100);
  chNew->setWidth(1100);

  // Added to the base's popup once; preparePopup shows them only on a stored row of the goods tab.
  // The move item gets no handler here, because its submenu items carry their own.
  mnuAnalogs = mnuRightClick->add(QStringLiteral("mnuAnalogs"), QStringLiteral("Аналоги"));
  mnuSpecIn = mnuRightClick->add(QStringLiteral("mnuSpecIn"), QStringLiteral("Применяемость"));
  mnuGroupeMove = mnuRightClick->add(QStringLiteral("mnuGroupeMove"), QStringLiteral("Переместить в группу"));
  mnuAnalogs->Click = [this] { mnuAnalogs_Click(); };
  mnuSpecIn->Click = [this] { mnuSpecIn_Click(); };

  // Wide enough for every tab's caption whole.
  setWidth(std::max(9120, tbDoc->CaptionsWidth() + 400));
  setHeight(6060);
  // Copying a list in another program switches the paste button while this window is open. The
  // form is the connection's context, so the connection ends with it.
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    connect(clipboard, &QClipboard::dataChanged, this, [this] { refreshPasteButton(); });
}

QString frmSetupGoods::errorTitle(const QString& handler) const {
  if (handler == QLatin1String("cmbDoc_Click")) return QStringLiteral("cmbDoc_Click()");
  return GridEditorForm::errorTitle(handler);
}

// ---------------------------------------------------------------------------------------
// The window.

void frmSetupGoods::Form_Load() {
  setCaption(ActiveModule == 3 ? QStringLiteral("Детали и работы для сервиса") : QStringLiteral("Детали и работы для картриджей"));
  // Must be known before the base loads, since layoutOf and LoadToFormGroups add the one-price
  // column by it. Only the value "2" turns it on.
  belarus_ = ReadParTotal(37, vb::Variant(1)) == QLatin1String("2");
  GridEditorForm::Form_Load();
}

// A requested tab outside 0 to 4 opens the first one: 5 and -1 both give 0.
int frmSetupGoods::startTab() const { return OpenTab >= 0 && OpenTab < 5 ? OpenTab : 0; }

void frmSetupGoods::Form_Activate() {
  GridEditorForm::Form_Activate();
  refreshPasteButton();
}

void frmSetupGoods::Form_Unload(int& Cancel) {
  GridEditorForm::Form_Unload(Cancel);
  // The requested row and tab count for one opening; left set, they would steer the next one too.
  OpenRowId = 0;
  OpenTab = 0;
}

// 0 means that no group is chosen; a setting that is not a number counts the same.
std::int32_t frmSetupGoods::chosenGroup() const {
  const vb::Variant group(ReadPar(7, vb::Variant(0)));
  return group.isNumeric() ? group.toLong() : 0;
}

// With no group or an empty category the answer is false, so the tab takes the full goods layout.
// A category other than "Товар" counts as works.
bool frmSetupGoods::worksGroup() const {
  std::int32_t group = chosenGroup();
  if (group == 0) return false;
  const QString category = clsTovar().GroupeCategory(group);
  return !category.isEmpty() && category != QStringLiteral("Товар");
}

// ---------------------------------------------------------------------------------------
// Layout.

std::vector<GridColSpec> frmSetupGoods::layoutOf(int tab, bool afterResize) const {
  const double W = fgrWork->Width();
  // The goods tabs are laid out in quarters of the grid: a width of 8820 gives Q = 2205. Columns
  // of width 0 are hidden but still hold data that the code reads.
  const double Q = twips(W / 4);
  switch (tab) {
    case kGroups: {
      // The group's name takes what the other columns leave. At 8820 that is 5329, or 3124 when
      // the one-price column takes its quarter, so the sum stays at the grid's width.
      std::vector<GridColSpec> cols = {{0, QStringLiteral("ID"), 1},
                                       {twips(W / 16), QStringLiteral("#"), 4},
                                       {twips(W - W / 16 - W / 3 - (belarus_ ? W / 4 : 0)), QStringLiteral("Группа"), 1},
                                       {twips(W / 6), QStringLiteral("Категория"), 4},
                                       {twips(W / 6), QStringLiteral("Скидки"), 4}};
      if (belarus_) cols.push_back({twips(W / 4), QStringLiteral("Остаток по одной цене"), 4});
      return cols;
    }
    case kUnits:
      return {{0, QStringLiteral("ID"), 1}, {twips(W / 16), QStringLiteral("#"), 4}, {twips(W - W / 16), QStringLiteral("Название"), 1}};
    case kGoods: {
      // The goods tab has its number in column 0 and the id in column 1, while the other tabs
      // begin with the id. Code that needs the id must therefore go through idColumn or kGId.
      if (!worksGroup())
        return {{twips(Q / 8), QStringLiteral("#"), 4},
                {twips(Q / 4), QStringLiteral("Код"), 4},
                {twips(2 * Q - Q / 2 - Q / 4), QStringLiteral("Название"), 1},
                {0, QStringLiteral("Id_unit"), 1},
                {twips(Q / 4), QStringLiteral("Ед.из"), 4},
                {twips(Q / 3 + Q / 8), QStringLiteral("Мин.запас"), 4},
                {twips(2 * Q / 3 - Q / 8), QStringLiteral("Доставка(дни)"), 4},
                {twips(Q / 4 + Q / 8), QStringLiteral("Цена(вх)"), 4},
                {twips(Q / 3 + Q / 8), QStringLiteral("Цена(вых)"), 4},
                {twips(Q / 4), QStringLiteral("Склад"), 4}};
      // Works have no stock, delivery or purchase price, so those columns are hidden. Both
      // variants add up to 4Q; after a resize an eighth of Q passes from the name to the price of
      // the work.
      return {{twips(Q / 8), QStringLiteral("#"), 4},
              {twips(Q / 4), QStringLiteral("Код"), 4},
              {twips(afterResize ? 3 * Q - Q / 6 - Q / 8 - Q / 4 : 3 * Q - Q / 6 - Q / 4), QStringLiteral("Название"), 1},
              {0, QStringLiteral("Id_unit"), 1},
              {twips(Q / 3), QStringLiteral("Ед.из"), 4},
              {0, QStringLiteral("Мин.запас"), 1},
              {0, QStringLiteral("Доставка(дни)"), 1},
              {0, QStringLiteral("Цена(вх)"), 1},
              {twips(afterResize ? Q - Q / 6 : Q - Q / 8 - Q / 6), QStringLiteral("Стоимость работ"), 4},
              {0, QStringLiteral("Склад"), 1}};
    }
    case kGoods1C:
      return {{0, QStringLiteral("Tovars.Id"), 1},
              {twips(Q / 8), QStringLiteral("#"), 4},
              {twips(3 * Q - Q / 4 - 2 * Q / 3 + Q / 8), QStringLiteral("Название"), 1},
              {0, QStringLiteral("Id_unit"), 1},
              {twips(Q / 3), QStringLiteral("Ед.из"), 4},
              {twips(2 * Q / 3), QStringLiteral("Код 1С"), 4},
              {twips(2 * Q / 3), QStringLiteral("Штрих-код"), 4}};
    default:
      return {{0, QStringLiteral("ID"), 1},
              {twips(W / 16), QStringLiteral("#"), 4},
              {twips(W - W / 16 - W / 6), QStringLiteral("Название"), 1},
              {twips(W / 6), QStringLiteral("Остаток"), 4}};
  }
}

// Applies the layout to a grid that is already filled, without reading the rows again. The check
// against Cols() covers a grid that has fewer columns than the layout.
void frmSetupGoods::columnWidths(int tab) {
  const std::vector<GridColSpec> cols = layoutOf(tab, true);
  for (int c = 0; c < static_cast<int>(cols.size()) && c < fgrWork->Cols(); ++c) {
    fgrWork->setColWidth(c, cols[static_cast<std::size_t>(c)].Width);
    fgrWork->setColAlignment(c, cols[static_cast<std::size_t>(c)].Alignment);
  }
}

// The max calls keep sizes from going below 0 in a very small window. The grid's height set here
// leaves the group chooser out of account; SetConrols works it out for the tab.
void frmSetupGoods::layoutControls() {
  const int w = Width(), h = Height();
  tbDoc->setWidth(std::max(0, w - 200));
  fgrWork->setWidth(std::max(0, w - 300));
  const int buttonHeight = chNew->Height();
  const int top = twips(h - 2.3 * buttonHeight);
  // From the right: "Ok", "Выход", "Удалить", "Добавить", "Вставить".
  int right = w - 300;
  // The buttons are chained, each ending 50 to the left of the one before. In a window 9120 wide
  // with buttons of 1100, Ok begins at 7720 and the exit button at 6570.
  for (vb::Control* b : std::initializer_list<vb::Control*>{cmbDoc[kOk], cmbDoc[kExit], cmbDoc[kDelete], chNew, cmbDoc[kPaste]}) {
    b->Move(right - b->Width(), top);
    right = b->Left() - 50;
  }
  fgrWork->setHeight(std::max(0, h - 5 * buttonHeight));
  tbDoc->setHeight(std::max(0, h - 4 * buttonHeight));
}

void frmSetupGoods::SetConrols() {
  try {
    const int tab = tbDoc->Tab();
    // Shown again first, because the 1C tab may have hidden them before.
    chNew->setVisible(true);
    cmbDoc[kDelete]->setVisible(true);
    const int buttonHeight = cmbDoc[kOk]->Height();
    if (tab == kGoods || tab == kGoods1C) {
      // The grid moves below the chooser and loses the same amount of height. With the chooser at
      // 450 the top is 922.5, rounded to the even 922: 502 below the design top of 420, so the
      // grid is 502 shorter.
      const int top = twips(cbmGroupe->Top() + 1.5 * 315);
      fgrWork->setTop(top);
      fgrWork->setHeight(std::max(0, tbDoc->Height() - buttonHeight - (top - gridDesignTop_)));
      vb::Label* label = tab == kGoods ? lbWork : lbWork1C;
      lbWork->setVisible(tab == kGoods);
      lbWork1C->setVisible(tab == kGoods1C);
      label->ZOrder(0);
      cbmGroupe->setVisible(true);
      cbmGroupe->ZOrder(0);
      // Pasted goods need a group to go into, so the button appears only when one is stored in the
      // settings.
      cmbDoc[kPaste]->setVisible(tab == kGoods && chosenGroup() > 0);
      // This tab edits the codes of goods that already exist; insertRow and deletion have no case
      // for it.
      if (tab == kGoods1C) {
        chNew->setVisible(false);
        cmbDoc[kDelete]->setVisible(false);
      }
      refreshPasteButton();
    } else {
      fgrWork->setTop(gridDesignTop_);
      fgrWork->setHeight(std::max(0, tbDoc->Height() - buttonHeight));
      for (QWidget* w : std::initializer_list<QWidget*>{lbWork, lbWork1C, cbmGroupe, cmbDoc[kPaste]}) w->setVisible(false);
    }
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("SetConrols")));
  }
}

void frmSetupGoods::refreshPasteButton() { cmbDoc[kPaste]->setEnabled(SplitClipboard()); }

// ---------------------------------------------------------------------------------------
// Loading.

void frmSetupGoods::loadTab(int tab) {
  // The chooser is set up anew at every load of a goods tab, so it shows the stored group even
  // when the other goods tab changed it.
  if (tab == kGoods || tab == kGoods1C) SetComboGroupe();
  switch (tab) {
    case kGroups: LoadToFormGroups(); break;
    case kUnits: LoadToFormUnits(); break;
    case kGoods: LoadToFormGoods(); break;
    case kGoods1C: LoadToFormGoods1C(); break;
    default: LoadToFormWH(); break;
  }
}

namespace {
// The columns come from GridCols, which the caller must set first. The reader handed to the fill
// notes the rows in the same pass, so the notes match what the grid was given.
void fill(vb::FlexGrid* grid, const warehouse::GoodsCatalogue::Query& q, RowsAsRead& asRead) {
  dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
  RefreshFGridTotal(grid, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, asRead.reading());
}
}  // namespace

// Each tab has its own notes, since ids of different tables may be equal.
RowsAsRead& frmSetupGoods::rowsAsRead(int tab) {
  switch (tab) {
    case kGroups: return groupsRead_;
    case kUnits: return unitsRead_;
    case kGoods: return goodsRead_;
    case kGoods1C: return codesRead_;
    default: return warehousesRead_;
  }
}

void frmSetupGoods::LoadToFormGroups() {
  try {
    GridCols = layoutOf(kGroups, false);
    fill(fgrWork, warehouse::GoodsCatalogue::Groups(), rowsAsRead(kGroups));
    // Runs after the fill because it works on the loaded cells; yesNo reads its texts back at
    // saving. Column 5 exists only with the one-price column.
    GridSetYesNo(fgrWork, 4);
    if (belarus_) GridSetYesNo(fgrWork, 5);
    markWorkPictures();
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral(" LoadToFormGroups"));
  }
}

// The picture is set on the current cell, so the loop has to move the selection through the rows
// and reset it at the end. Rows of another category get an empty picture, which clears an old one.
void frmSetupGoods::markWorkPictures() {
  const QPixmap picture = workPicture();
  for (int r = 1; r < fgrWork->Rows(); ++r) {
    fgrWork->setRow(r);
    fgrWork->setCol(3);
    fgrWork->setCellPicture(fgrWork->TextMatrix(r, 3) == kWork ? picture : QPixmap());
  }
  if (fgrWork->Rows() > 1) FlexResetSelection(fgrWork);
}

void frmSetupGoods::LoadToFormUnits() {
  GridCols = layoutOf(kUnits, false);
  fill(fgrWork, warehouse::GoodsCatalogue::Units(), rowsAsRead(kUnits));
}

void frmSetupGoods::LoadToFormGoods() {
  try {
    GridCols = layoutOf(kGoods, false);
    fill(fgrWork, warehouse::GoodsCatalogue::Goods(chosenGroup()), rowsAsRead(kGoods));
    // The rest is kept to 5 decimals, as every stock figure.
    for (int r = 1; r < fgrWork->Rows(); ++r) {
      // A good without a rest keeps its empty cell instead of showing 0.
      const QString rest = fgrWork->TextMatrix(r, kGRest);
      if (!rest.isEmpty()) fgrWork->setTextMatrix(r, kGRest, RoundVal(vb::Variant(rest), 5).toString());
    }
    selectOpenedGood();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("LoadToFormGoods")));
  }
}

void frmSetupGoods::selectOpenedGood() {
  // Without a requested good the list stays as loaded. OpenRowId is cleared only at unload, so a
  // reload of this tab selects the good again.
  if (OpenRowId <= 0 || fgrWork->Rows() < 2) return;
  for (int r = 1; r < fgrWork->Rows(); ++r)
    if (fgrWork->TextMatrix(r, kGPriceOut).isEmpty()) fgrWork->setTextMatrix(r, kGPriceOut, QStringLiteral("0"));
  // A good that is not in the chosen group is not found, and the selection is left alone.
  const int row = FlexFindRowById(OpenRowId, fgrWork, kGId);
  if (row > 0) SelectRow(fgrWork, row, static_cast<std::int16_t>(fgrWork->Cols() - 1), false, true);
}

void frmSetupGoods::LoadToFormGoods1C() {
  try {
    GridCols = layoutOf(kGoods1C, false);
    fill(fgrWork, warehouse::GoodsCatalogue::GoodCodes(chosenGroup()), rowsAsRead(kGoods1C));
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("LoadToFormGoods1C")));
  }
}

void frmSetupGoods::LoadToFormWH() {
  GridCols = layoutOf(kWarehouses, false);
  fill(fgrWork, warehouse::GoodsCatalogue::Warehouses(), rowsAsRead(kWarehouses));
  for (int r = 1; r < fgrWork->Rows(); ++r)
    fgrWork->setTextMatrix(r, 3, vb::Variant(RoundVal(vb::Variant(numberOf(fgrWork->TextMatrix(r, 3))), 2)).toString());
  // Called after the rounding, so it compares the figures the worker sees.
  markRichestWarehouse();
}

void frmSetupGoods::markRichestWarehouse() {
  // The warehouse holding the most value shows in blue.
  double marked = 0;
  int row = 0;
  for (int r = 1; r < fgrWork->Rows(); ++r) {
    const double value = numberOf(fgrWork->TextMatrix(r, 3));
    if (value > vb::roundHalfEven(marked)) {
      marked = value;
      row = r;
    }
  }
  // When no warehouse has a value above 0, row is still 0 and nothing is coloured.
  if (row > 0) SetRowForeColor(fgrWork, row, 0xFF0000);
  FlexResetSelection(fgrWork);
}

// ---------------------------------------------------------------------------------------
// The group chooser.

void frmSetupGoods::SetComboGroupe() {
  vb::Label* label = tbDoc->Tab() == kGoods1C ? lbWork1C : lbWork;
  cbmGroupe->setDataBase(MainDb);
  // Hidden while it is moved and refilled, shown again when the stored group is in place.
  cbmGroupe->setVisible(false);
  cbmGroupe->Move(label->Left() + label->Width(), label->Top());
  cbmGroupe->SetWidth({vb::Variant(0), vb::Variant(1)});
  cbmGroupe->pstSQL(warehouse::GoodsCatalogue::GroupList());
  cbmGroupe->ZOrder(0);
  // The code and the name come from two settings that cbmGroupe_Find writes together; they must
  // stay a pair, or the chooser would name one group while the goods of another are listed.
  cbmGroupe->setCode(vb::Variant(ReadPar(7, vb::Variant(0))).toLong());
  cbmGroupe->setText(ReadPar(8, vb::Variant(QString())));
  cbmGroupe->FlexClose();
  cbmGroupe->setButtonVisible(true);
  cbmGroupe->setButtonClearListVisible(false);
  cbmGroupe->setVisible(true);
}

void frmSetupGoods::cbmGroupe_Find() {
  try {
    // The edits of the group shown so far go into its goods first; while they cannot be
    // saved, the group stays.
    if (!saveIfDirty(currentTab())) {
      // The settings still hold the old group, so the chooser is put back from them.
      cbmGroupe->setCode(chosenGroup());
      cbmGroupe->setText(ReadPar(8, vb::Variant(QString())));
      cbmGroupe->FlexClose();
      return;
    }
    SetConrols();
    // May only follow the save above: saveTab asks chosenGroup for the group, and with the new
    // code already stored the old group's goods would be saved under the new one.
    SetPar(7, QString::number(cbmGroupe->Code()));
    SetPar(8, cbmGroupe->Text());
    reloadTab(currentTab());
    // Called a second time because the paste button depends on the group stored just now.
    SetConrols();
    fgrWork->SetFocus();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("cbmGroupe_Find")));
  }
}

// ---------------------------------------------------------------------------------------
// Editing.

GridEditorForm::CellEditor frmSetupGoods::editorFor(int tab, int col) const {
  switch (tab) {
    case kGroups:
      if (col == 2) return CellEditor::text();
      if (col == 3) return CellEditor::choice(kCategories);
      // The fifth column can be edited only where the one-price column is part of the layout.
      if (col == 4 || (col == 5 && belarus_)) return CellEditor::choice(kYesNo);
      return CellEditor::none();
    case kUnits:
    case kWarehouses:
      return col == 2 ? CellEditor::text() : CellEditor::none();
    case kGoods:
      if (col == kGName) return CellEditor::text();
      // The second argument names the hidden column with the unit's code, the one listChosen
      // fills.
      if (col == kGUnit) return CellEditor::choice(QStringLiteral("units"), kGUnitId);
      // Covers the columns from the minimum stock to the selling price, 5 to 8. The rest in column
      // 9 is a stock figure and cannot be typed.
      if (col >= kGMinZap && col <= kGPriceOut) return CellEditor::text(2, QStringLiteral("0"));
      return CellEditor::none();
    case kGoods1C:
      return col == kCCode1C || col == kCBarCode ? CellEditor::text(2) : CellEditor::none();
  }
  return CellEditor::none();
}

GridEditorForm::ListSource frmSetupGoods::listSource(const QString& listName) const {
  // "units" stands for a query on the database; other names are the list itself, such as kYesNo.
  if (listName == QLatin1String("units")) return {true, warehouse::GoodsCatalogue::UnitList()};
  return {false, listName};
}

std::optional<GridEditorForm::CellRefusal> frmSetupGoods::checkText(int tab, int row, int col, QString& text) {
  switch (tab) {
    case kGroups:
      // The message is the catalogue's own, so the worker reads the same words whether the grid or
      // the catalogue finds the name repeated.
      if (col == 2) return repeatedName(row, 2, text, warehouse::GoodsCatalogue::GroupName().message);
      break;
    case kUnits:
      if (col == 2) return repeatedName(row, 2, text, warehouse::GoodsCatalogue::UnitName().message);
      break;
    case kWarehouses:
      if (col == 2) return repeatedName(row, 2, text, warehouse::GoodsCatalogue::WarehouseName().message);
      break;
    case kGoods:
      switch (col) {
        case kGName:
          return repeatedName(row, kGName, text, warehouse::GoodsCatalogue::GoodName().message);
        case kGMinZap:
          return notNumber(text, QStringLiteral("Количество минимального запаса на складе должно быть цифровым!"));
        case kGDelivery:
          // Days are whole: "2,7" is told, never stored as 2.
          return notWholeNumber(text, QStringLiteral("Количество времени доставки на складе должно быть цифровым!"),
                                QStringLiteral("Количество дней доставки должно быть целым числом!"));
        case kGPriceIn:
          return notNumber(text, QStringLiteral("Цена комплектовки должна быть цифровой!"));
        case kGPriceOut:
          return notNumber(text, QStringLiteral("Цена продажи должна быть цифровой!"));
      }
      break;
  }
  // No value means that the text is accepted; the 1C and bar codes get here without a check.
  return std::nullopt;
}

void frmSetupGoods::listChosen(int tab, int row, int col, std::int32_t code, const QString& text) {
  fgrWork->setTextMatrix(row, col, text);
  // Saving uses the code and not the text, so both cells must change together; otherwise the row
  // would show one unit and store another.
  if (tab == kGoods && col == kGUnit) fgrWork->setTextMatrix(row, kGUnitId, QString::number(code));
  if (tab == kGroups && col == 3) {
    // The picture goes to the current cell, so the cell is selected first. It changes with the
    // category at once, without a reload.
    fgrWork->setRow(row);
    fgrWork->setCol(3);
    fgrWork->setCellPicture(text == kWork ? workPicture() : QPixmap());
  }
}

// ---------------------------------------------------------------------------------------
// Adding.

bool frmSetupGoods::mayStartNewRow(int tab) {
  // A good is stored under the chosen group, so no row may be started while the group is 0. The
  // other tabs do not depend on one.
  if (tab != kGoods || chosenGroup() > 0) return true;
  vb::MsgBox(QStringLiteral("Выберите группу !"), vb::vbInformation, vb::appTitle());
  return false;
}

std::vector<int> frmSetupGoods::newRowCells(int tab) const {
  if (tab != kGoods) return {2};
  // A work is asked only for its name, unit and price; the stock columns are hidden in its layout.
  if (worksGroup()) return {kGName, kGUnit, kGPriceOut};
  return {kGName, kGUnit, kGMinZap, kGDelivery, kGPriceIn};
}

void frmSetupGoods::insertRow(int tab, int row) {
  // Column 2 holds the name on every tab that adds rows; kGName has the same value.
  const QString name = fgrWork->TextMatrix(row, 2);
  Result<std::int32_t> added;
  switch (tab) {
    case kGroups: added = warehouse::GoodsCatalogue::AddGroup(name); break;
    case kUnits: added = warehouse::GoodsCatalogue::AddUnit(name); break;
    case kWarehouses: added = warehouse::GoodsCatalogue::AddWarehouse(name); break;
    case kGoods:
      added = warehouse::GoodsCatalogue::AddGood(chosenGroup(), name, vb::Variant(cellOr0(fgrWork->TextMatrix(row, kGUnitId))).toLong(),
                                      numberOf(fgrWork->TextMatrix(row, kGMinZap)), numberOf(fgrWork->TextMatrix(row, kGDelivery)),
                                      numberOf(fgrWork->TextMatrix(row, kGPriceIn)));
      break;
    default: return;
  }
  if (!showOutcome(added)) {
    // Another workstation has stored the name meanwhile: the name is typed again.
    retypeNewRowName(row, 2);
    return;
  }
  const std::int32_t id = added.value;
  // Only the name was given to AddGroup, so the remaining cells are filled here without reading
  // the row back.
  if (tab == kGroups) {
    fgrWork->setTextMatrix(row, 3, QStringLiteral("Товар"));
    fgrWork->setTextMatrix(row, 4, QStringLiteral("Нет"));
    if (belarus_) fgrWork->setTextMatrix(row, 5, QStringLiteral("Нет"));
  }
  // The first warehouse may have become the worker's own.
  if (tab == kWarehouses && !UserWHExists()) RefreshUserWH();
  // The id turns the new row into a stored one: rowId finds it from now on, for saving, deleting
  // and the popup.
  fgrWork->setTextMatrix(row, idColumn(tab), QString::number(id));
  // Takes the stored row into the notes, so that a later edit of it is saved with values to
  // compare against.
  rowsAsRead(tab).reread(id);
}

// ---------------------------------------------------------------------------------------
// Saving.

void frmSetupGoods::saveTab(int tab) {
  // Only edited rows are written. Each goes with what was noted when it was read (read.of).
  const std::vector<int> rows = editedRows(tab);
  auto cell = [this](int r, int c) { return fgrWork->TextMatrix(r, c); };
  RowsAsRead& read = rowsAsRead(tab);
  switch (tab) {
    case kGroups: {
      std::vector<warehouse::GoodsCatalogue::GroupRow> out;
      for (int r : rows) {
        const std::int32_t id = rowId(tab, r);
        // Without the one-price column there is no cell 5 to read, so the value is passed as
        // absent and not as "Нет".
        out.push_back({id, cell(r, 2), cell(r, 3), yesNo(cell(r, 4)), belarus_ ? yesNo(cell(r, 5)) : std::nullopt, read.of(id)});
      }
      // showOutcome has already told the reason. The exception leaves before the notes are
      // refreshed, so they still describe the rows as they were read.
      if (!showOutcome(warehouse::GoodsCatalogue::SaveGroups(out))) throw SavingRefused{};
      break;
    }
    case kUnits:
    case kWarehouses: {
      std::vector<warehouse::GoodsCatalogue::NamedRow> out;
      for (int r : rows) out.push_back({rowId(tab, r), cell(r, 2), read.of(rowId(tab, r))});
      const Outcome saved =
          tab == kUnits ? warehouse::GoodsCatalogue::SaveUnits(out) : warehouse::GoodsCatalogue::SaveWarehouses(out);
      if (!showOutcome(saved)) throw SavingRefused{};
      break;
    }
    case kGoods: {
      std::vector<warehouse::GoodsCatalogue::GoodRow> out;
      for (int r : rows) {
        const std::int32_t id = rowId(tab, r);
        // A row without a unit goes out with unit code 0.
        out.push_back({id, cell(r, kGName), vb::Variant(cellOr0(cell(r, kGUnitId))).toLong(), numberOf(cell(r, kGMinZap)),
                       numberOf(cell(r, kGDelivery)), numberOf(cell(r, kGPriceIn)), numberOf(cell(r, kGPriceOut)), read.of(id)});
      }
      if (!showOutcome(warehouse::GoodsCatalogue::SaveGoods(chosenGroup(), out))) throw SavingRefused{};
      break;
    }
    case kGoods1C: {
      std::vector<warehouse::GoodsCatalogue::GoodCodeRow> out;
      for (int r : rows) out.push_back({rowId(tab, r), cell(r, kCCode1C), cell(r, kCBarCode), read.of(rowId(tab, r))});
      warehouse::GoodsCatalogue::SaveGoodCodes(chosenGroup(), out);
      break;
    }
  }
  // After a successful save the notes take the new values; with the old ones the next edit of the
  // same row would be compared with a state that is gone.
  std::vector<std::int32_t> saved;
  for (int r : rows) saved.push_back(rowId(tab, r));
  rowsAsRead(tab).reread(saved);
}

// ---------------------------------------------------------------------------------------
// Deleting.

std::optional<GridEditorForm::Deletion> frmSetupGoods::deletion(int tab) const {
  switch (tab) {
    case kGroups:
      // The last argument follows the grid, because the groups have five columns or six.
      return Deletion{QStringLiteral("Выберите группу!"), QStringLiteral("Подтверждаете удаление группы комплектующих "), 2,
                      fgrWork->Cols() - 1};
    case kUnits:
      return Deletion{QStringLiteral("Выберите единицу измерения!"), QStringLiteral("Подтверждаете удаление единицы измерения "), 2, 2};
    case kGoods:
      return Deletion{QStringLiteral("Выберите деталь/работу!"), QStringLiteral("Подтверждаете удаление комплектующей "), 2, 6};
    case kWarehouses:
      return Deletion{QStringLiteral("Выберите склад!"), QStringLiteral("Подтверждаете удаление склада "), 2, 2};
  }
  // The 1C tab has no deletion, in keeping with its hidden button.
  return std::nullopt;
}

std::optional<GridEditorForm::InUse> frmSetupGoods::recordInUse(int tab, std::int32_t id) {
  const QString title = QStringLiteral("Удаление невозможно!");
  clsTovar goods;
  switch (tab) {
    case kGroups:
      // Any count but 0 stops the deletion and is shown: a group with 3 goods ends its message
      // with "- 3". No value returned means that nothing holds the record.
      if (const std::int32_t n = goods.TovarsInGroupe(id))
        return InUse{QStringLiteral("Количество комплектующих в группе - ") + QString::number(n), title};
      break;
    case kUnits:
      if (const std::int32_t n = goods.UnitInTovars(id))
        return InUse{QStringLiteral("Количество ссылок в комплектующих - ") + QString::number(n), title};
      break;
    case kWarehouses:
      if (const std::int32_t n = clsParty().WHCountParties(id))
        return InUse{QStringLiteral("Количество принятых партий на склад - ") + QString::number(n), title};
      break;
    case kGoods:
      goods.setInit(id);
      // The good's own test says what holds it.
      if (!goods.TestDeleteTovar()) return InUse{};
      break;
  }
  return std::nullopt;
}

void frmSetupGoods::deleteRecord(int tab, std::int32_t id) {
  switch (tab) {
    case kGroups: warehouse::GoodsCatalogue::DeleteGroup(id); break;
    case kUnits: warehouse::GoodsCatalogue::DeleteUnit(id); break;
    case kGoods: warehouse::GoodsCatalogue::DeleteGood(id); break;
    case kWarehouses: warehouse::GoodsCatalogue::DeleteWarehouse(id); break;
  }
}

// ---------------------------------------------------------------------------------------
// The popup.

void frmSetupGoods::preparePopup(int tab, bool rowHasId) {
  // A new row has no id yet, so there is nothing to move or look up for it.
  const bool goodsRow = tab == kGoods && rowHasId;
  mnuGroupeMove->setVisible(goodsRow);
  mnuAnalogs->setVisible(goodsRow);
  mnuSpecIn->setVisible(goodsRow);
  // Other tabs and unsaved rows leave here without a query for the groups.
  if (!goodsRow) return;
  // The other groups, named afresh every time.
  const warehouse::GoodsCatalogue::Query q = warehouse::GoodsCatalogue::OtherGroups(chosenGroup());
  dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
  // Each item carries its group's code in Tag, and the one handler tells the groups apart by it.
  FillMoveMenu(mnuGroupeMove, mnuGroupe, QStringLiteral("mnuGroupe"), rs, QStringLiteral("Нет других групп товара"),
               [this](vb::Menu* item) { mnuGroupe_Click(item); });
}

void frmSetupGoods::mnuGroupe_Click(vb::Menu* item) {
  try {
    const std::int32_t group = vb::Variant(item->Tag()).toLong();
    const int row = fgrWork->Row();
    const std::int32_t id = rowId(kGoods, row);
    // An item without a group code and a row without an id are passed over silently.
    if (group == 0 || id == 0) return;
    clsTovar good;
    good.setInit(id);
    // The good leaves the group the tab shows it in, unless another workstation moved it.
    good.setGroupe(group, chosenGroup());
    // Only the moved row leaves the grid; a successful move does not reload the tab.
    RemoveMovedRow(fgrWork, row, kGNumber);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuGroupe_Click")));
    // Called after the message, with the error itself deciding whether the tab's rows are out of
    // date and have to be read again.
    reloadIfStale(kGoods, e);
  }
}

void frmSetupGoods::mnuAnalogs_Click() {
  const std::int32_t id = rowId(kGoods, fgrWork->Row());
  if (id == 0) return;
  // The dialog is modal, so it opens only after the popup is done. The id is captured by value,
  // because the current row may be another one by then.
  openAfterPopup([id] {
    AnalogsGoods = id;
    ShowForm(QStringLiteral("frmAnalogs"), vb::vbModal);
  });
}

void frmSetupGoods::mnuSpecIn_Click() {
  const std::int32_t id = rowId(kGoods, fgrWork->Row());
  if (id == 0) return;
  // The dialog takes its good from this global, so it must be set before ShowForm.
  SpecUseGoods = id;
  ShowForm(QStringLiteral("frmGoodSpecIn"), vb::vbModal);
}

// ---------------------------------------------------------------------------------------
// Pasting.

void frmSetupGoods::commandClick(int index) {
  // The paste button is the only one this form handles here.
  if (index == kPaste) AddFromBuffer();
}

void frmSetupGoods::AddFromBuffer() {
  try {
    clsTovar goods;
    // Pasted lines carry names only, so all the goods get the first unit; -1 means that none
    // exists yet.
    const std::int32_t unit = goods.FirstUnitCode();
    if (unit == -1) {
      vb::MsgBox(QStringLiteral("Введите хоть одну единицу измерения!"), vb::vbInformation, vb::appTitle());
      return;
    }
    const std::int32_t group = chosenGroup();
    if (group == 0) {
      vb::MsgBox(QStringLiteral("Выберите группу комплектовки!"), vb::vbInformation, vb::appTitle());
      return;
    }
    const QString text = vb::Clipboard::GetText();
    // A text without a CR LF has no complete line and is ignored without a message.
    if (!text.contains(QStringLiteral("\r\n"))) return;
    // Every line ended by CR LF is a good; what follows the last CR LF is not.
    QStringList names = text.split(QStringLiteral("\r\n"));
    // "A", "B" each followed by CR LF split into "A", "B" and an empty piece, which is dropped. If
    // "B" has no CR LF after it, the last piece is "B" itself and is dropped as well.
    names.removeLast();
    if (!ExistEmptyString(fgrWork, kGId)) {
      // The goods are stored first and shown afterwards. Ids and names are paired by position, so
      // both lists must keep the same order.
      const std::vector<std::int32_t> ids = warehouse::GoodsCatalogue::AddGoods(group, names, unit);
      for (std::size_t i = 0; i < ids.size(); ++i) {
        goodsRead_.reread(ids[i]);
        AddEmptyString(fgrWork);
        // AddEmptyString leaves the added row current, and its index also serves as the number
        // shown.
        const int r = fgrWork->Row();
        const QString cells[] = {QString::number(r), QString::number(ids[i]), names[static_cast<qsizetype>(i)],
                                 QString::number(unit), goods.FirstUnitName(), QStringLiteral("0"), QStringLiteral("0"),
                                 QStringLiteral("0")};
        // Fills columns 0 to 7 in the order of GoodsCol, up to the purchase price; the selling
        // price and the rest stay empty until the next load.
        for (int c = 0; c < 8; ++c) fgrWork->setTextMatrix(r, c, cells[c]);
      }
    }
    // Emptied so that a second press does not store the same goods again; the button is then
    // tested anew.
    vb::Clipboard::Clear();
    refreshPasteButton();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("AddFromBuffer")));
  }
}
