/*
 * Edits the service centre's reference lists in one grid shared by five tabs: manufacturers,
 * appliance types, the models of one manufacturer, accessories and repair states. Loading a tab
 * runs its query into the grid and keeps the values read in that tab's RowsAsRead, which saves and
 * colour changes hand to the reference operations together with the new values. Name, type and
 * notification edits wait in the grid until the page is saved, while new rows, deletions, moves,
 * state colours and model recounts go to the database at once. The models page also depends on
 * shownManuf_, the manufacturer whose models are listed: it is set on loading and used for every
 * later insert, save and move.
 */
#include "service_centre/windows/frmSetupServ.h"

#include <cmath>
#include <cstdlib>

#include "Dialogs.h"
#include "Keys.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/ManufChooser.h"
#include "foundation/ui/MoveMenu.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/ui/WorkForms.h"
#include "foundation/ui/mdApi.h"
#include "foundation/ui/myComboBox.h"
#include "service_centre/AppReference.h"
#include "service_centre/AppReferenceDelete.h"
#include "service_centre/AppReferenceLists.h"
#include "service_centre/clsCartApp.h"

namespace {

// Code and text pairs in one string. listSource passes this string on as the list itself, with no
// query behind it.
const QString kYesNo = QStringLiteral("1;Да;0;Нет");
// A key, not a list: listSource recognises it and puts the query for the appliance types in its
// place.
const QString kTypeList = QStringLiteral("types");

// A computed width or position in whole twips.
int twips(double v) { return static_cast<int>(vb::roundHalfEven(v)); }
// Rounds first and then drops the sign, so a size that comes out negative in a very small window,
// say -120.4, becomes 120 and not an invalid width.
int absTwips(double v) { return std::abs(twips(v)); }
// The whole number a cell holds (an Id or a code); 0 for an empty cell or another text.
std::int32_t whole(const QString& cell) {
  const vb::Variant v(cell);
  return !cell.trimmed().isEmpty() && v.isNumeric() ? v.toLong() : 0;
}

// A plain cast: the tab numbers and the Page values must stay in the same order, or a tab would
// load, save and delete in another tab's list.
service_centre::appref::Page pageOf(int tab) { return static_cast<service_centre::appref::Page>(tab); }

// The column of a page's name.
int nameColumn(int tab) { return tab == frmSetupServ::kModels ? frmSetupServ::kMName : 2; }

// Shows what an operation came to; whether it did its work.
bool shown(const Outcome& outcome) {
  // The messages are shown whatever the result, so an operation that did its work can still tell
  // the user something.
  for (const Refusal& m : outcome.messages) m.show();
  return outcome.done;
}

}  // namespace

// The captions go to the tabs by index. The operation names in insertRow and saveTab are arrays
// indexed by the same tab number, so a change in the order of tabs has to be made in all of them.
frmSetupServ::frmSetupServ() : GridEditorForm(QString::fromLatin1(FormName), {5, ListControl::OcxComboBox, true}) {
  QWidget* c = client();
  const char* captions[] = {"Прозводители", "Типы техники", "Аппараты", "Аксессуары", "Состояние ремонта"};
  for (int t = 0; t < 5; ++t) tbDoc->setTabCaption(t, QString::fromUtf8(captions[t]));
  tbDoc->Move(0, 0, 9000, 5300);
  gridDesignTop_ = 420;
  fgrWork->Move(100, gridDesignTop_, 8900, 4800);
  fgrWork->ZOrder(0);
  fgrWork->DblClick = [this] { fgrWork_DblClick(); };
  fgrWork->KeyDown = [this](int& key, int) {
    if (key == vb::vbKeyDelete) mnuDelete_Click();
  };
  txtWork[1]->KeyDown = [this](int& key, int shift) { txtRemark_KeyDown(key, shift); };

  makeManufChooser(c, [this] { cbmManuf_Find(); });

  for (int i : {kOk, kExit, kDelete}) cmbDoc[i]->setWidth(1100);
  chNew->setWidth(1100);

  mnuEdit->Click = [this] {
    // "Редактировать" opens the page's name (on the models page its type first; on the
    // states page the cell clicked last), as a double click there would.
    const int col = mainTextColumn(currentTab());
    if (col >= 0) EditCell.Col = static_cast<std::int16_t>(col);
    fgrWork_DblClick();
  };
  mnuDeleteColor = mnuRightClick->add(QStringLiteral("mnuDeleteColor"), QStringLiteral("Удалить цвет состояния"));
  addManufMove(mnuRightClick);
  mnuRecalc = mnuRightClick->add(QStringLiteral("mnuRecalc"), QStringLiteral("Пересчитать параметры"));
  mnuRecalcTotal =
      mnuRightClick->add(QStringLiteral("mnuRecalcTotal"), QStringLiteral("Пересчитать параметры по производителю"));
  mnuDeleteColor->Click = [this] { mnuDeleteColor_Click(); };
  mnuRecalc->Click = [this] { mnuRecalc_Click(); };
  mnuRecalcTotal->Click = [this] { mnuRecalcTotal_Click(); };

  setCaption(QStringLiteral("Установки"));
  setWidth(9360);
  setHeight(6720);
}


// ---------------------------------------------------------------------------------------
// Layout.

std::vector<GridColSpec> frmSetupServ::layoutOf(int tab) const {
  // Widths are shares of the grid's present width, so they must be computed again after a resize.
  // A width of 0 hides a column that the code still reads, such as the Id in column 0.
  const double w = fgrWork->Width();
  const GridColSpec id{0, QStringLiteral("ID"), 1};
  const GridColSpec number{twips(w / 16), QStringLiteral("#"), 4};
  switch (tab) {
    case kManuf: return {id, number, {twips(w - w / 16), QStringLiteral("Производитель"), 1}};
    case kTypes:
      return {id,
              number,
              {twips(w - w / 16 - w / 6), QStringLiteral("Тип техники"), 1},
              {twips(w / 6), QStringLiteral("Всего карт"), 4}};
    // With w = 8000, a is 2000 and the visible columns get 500, 2000, 2667, 667 and 2000 twips:
    // 7834 in all, a little less than the grid. The hidden type Id sits before the type's name;
    // listChosen keeps the two in step.
    case kModels: {
      const double a = w / 4;
      return {id,
              {twips(a / 4), QStringLiteral("#"), 4},
              {0, QStringLiteral("AppTypes.Id"), 1},
              {twips(a), QStringLiteral("Тип"), 1},
              {twips(2 * a - 2 * a / 3), QStringLiteral("Название"), 1},
              {twips(a - 2 * a / 3), QStringLiteral("Карт"), 4},
              {twips(a), QStringLiteral("Характеристика"), 1}};
    }
    case kAccess: return {id, number, {twips(w - w / 16), QStringLiteral("Аксессуар"), 1}};
    default:
      // The shares add up to the whole width: with w = 9600 they are 600, 3400, 4800 and 800.
      return {id,
              number,
              {twips(w / 2 - w / 16 - w / 12), QStringLiteral("Название"), 1},
              {twips(w / 2), QStringLiteral("Сообщать клиенту о смене состояния ремонта по почте"), 4},
              {twips(w / 12), QStringLiteral("Цвет"), 4}};
  }
}

// Sets widths alone and leaves the rows with their unsaved edits untouched. The loop stops at the
// smaller of the two counts, because the grid may have fewer columns at the moment than the tab's
// layout.
void frmSetupServ::columnWidths(int tab) {
  const std::vector<GridColSpec> cols = layoutOf(tab);
  for (int c = 0; c < static_cast<int>(cols.size()) && c < fgrWork->Cols(); ++c)
    fgrWork->setColWidth(c, cols[static_cast<std::size_t>(c)].Width);
}

void frmSetupServ::layoutControls() {
  const int w = Width(), h = Height();
  const int buttonHeight = chNew->Height();
  tbDoc->setWidth(std::abs(w - 200));
  tbDoc->setHeight(std::abs(h - 4 * buttonHeight));
  fgrWork->setWidth(std::abs(w - 300));
  // SetControls places the manufacturer chooser and the grid from this value, so after a resize it
  // has to run later than this method.
  gridDesignTop_ = tbDoc->Top() + buttonHeight;
  // From the right: "Ok", "Выход", "Удалить", "Добавить".
  vb::Control* ok = cmbDoc[kOk];
  // Each button is placed from the left edge of the one before it. With a window 9360 wide and
  // buttons of 1100, "Ok" starts at 7960, "Выход" at 6810, "Удалить" at 5660 and "Добавить" at
  // 4510.
  ok->Move(w - ok->Width() - 300, absTwips(h - 2.3 * ok->Height()));
  vb::Control* before = ok;
  for (vb::Control* b : std::initializer_list<vb::Control*>{cmbDoc[kExit], cmbDoc[kDelete], chNew}) {
    b->Move(std::abs(before->Left() - before->Width() - 50), absTwips(h - 2.3 * b->Height()));
    before = b;
  }
  lbManuf->setTop(400);
}

void frmSetupServ::SetControls() {
  try {
    // Drawing is held back while the grid is moved. Both the normal path and the handler switch it
    // on again, otherwise an error would leave the grid frozen on the screen.
    fgrWork->setRedraw(false);
    const bool models = tbDoc->Tab() == kModels;
    placeManufChooser(models, fgrWork, gridDesignTop_, absTwips(Height() - 5.1 * chNew->Height()));
    if (models) cbmManuf->FlexClose();
    fgrWork->setRedraw(true);
  } catch (const vb::Error& e) {
    fgrWork->setRedraw(true);
    vb::showError(e, errorTitle(QStringLiteral("SetControls")));
  }
}

// ---------------------------------------------------------------------------------------
// Loading.

void frmSetupServ::fill(int tab) {
  // The manufacturer is handed over for every tab, so on the models page shownManuf_ must be set
  // before fill is called.
  const service_centre::appref::Query q = service_centre::appref::PageList(pageOf(tab), shownManuf_);
  GridCols = layoutOf(tab);
  dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
  // The last argument collects the values of the rows as they are read. Saving passes them back
  // with the edited ones, so a fill without it would leave later saves with nothing to refer to.
  RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, rowsAsRead(tab).reading());
}

// at() checks the index, so a tab number outside the array throws and does not reach foreign
// memory.
RowsAsRead& frmSetupServ::rowsAsRead(int tab) { return read_.at(static_cast<std::size_t>(tab)); }

void frmSetupServ::loadTab(int tab) {
  switch (tab) {
    case kTypes:
      fill(tab);
      MarkMaxRowInt(fgrWork, 3);
      return;
    case kModels:
      // The manufacturer chosen last, here or in the cartridge reference editor.
      kManufChoice.show(cbmManuf, service_centre::appref::ManufChoice());
      // Taken from the chooser after it has been set, so the list matches what the user sees
      // there. It must come before fill, which queries by it.
      shownManuf_ = chosenManuf();
      fill(tab);
      MarkMaxRowInt(fgrWork, kMCards);
      StatClearMeter();
      return;
    case kStates:
      fill(tab);
      // Turns the stored flag into the words the cell's list offers; insertRow writes the same
      // "Нет" for a new state.
      GridSetYesNo(fgrWork, kSEmail);
      paintColours();
      return;
    default: fill(tab); return;
  }
}

void frmSetupServ::paintColours() {
  // A state's colour shows as its cell's background, without the number.
  for (int r = 1; r < fgrWork->Rows(); ++r) {
    // The number has to be read before the next line clears the cell. From then on the grid holds
    // the colour as a background alone, which is why saveTab sends no colour and storeColour
    // writes it separately.
    const std::int32_t colour = whole(fgrWork->TextMatrix(r, kSColor));
    fgrWork->setTextMatrix(r, kSColor, QString());
    if (colour == 0) continue;
    // The background is set on the current cell, so the loop has to move the current row and
    // column. The selection it disturbs is reset after the loop.
    fgrWork->setRow(r);
    fgrWork->setCol(kSColor);
    fgrWork->setCellBackColor(static_cast<std::uint32_t>(colour));
  }
  if (fgrWork->Rows() > 1) FlexResetSelection(fgrWork);
}

// ---------------------------------------------------------------------------------------
// The manufacturer chooser.

void frmSetupServ::cbmManuf_Find() {
  try {
    // A row being added would be stored under shownManuf_, so adding is switched off before
    // another manufacturer takes its place.
    if (chNew->Value() == vb::vbChecked) chNew->setValue(vb::vbUnchecked);
    // The save still works with the old manufacturer, because shownManuf_ does not follow the
    // chooser until loadTab runs. Reloading before saving would lose the edits or put them under
    // the wrong manufacturer.
    takeManufChoice([this] { return saveIfDirty(kModels); },
                    [this] {
                      reloadTab(kModels);
                      fgrWork->SetFocus();
                    });
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("cbmManuf_Find")));
  }
}

// ---------------------------------------------------------------------------------------
// Editing.

GridEditorForm::CellEditor frmSetupServ::editorFor(int tab, int col) const {
  // Columns with no editor here are not all fixed: the models' characteristics and the states'
  // colour have their own editors, opened in fgrWork_DblClick.
  switch (tab) {
    case kModels:
      if (col == kMType) return CellEditor::choice(kTypeList, kMTypeId);
      if (col == kMName) return CellEditor::text();
      return CellEditor::none();
    case kStates:
      if (col == kSName) return CellEditor::text();
      if (col == kSEmail) return CellEditor::choice(kYesNo);
      return CellEditor::none();
    default: return col == 2 ? CellEditor::text() : CellEditor::none();
  }
}

GridEditorForm::ListSource frmSetupServ::listSource(const QString& listName) const {
  ListSource list;
  // The name is either the key of the types query or, as with kYesNo, the complete list.
  list.database = listName == kTypeList;
  list.source = list.database ? service_centre::appref::TypeChoice() : listName;
  return list;
}

int frmSetupServ::mainTextColumn(int tab) const {
  switch (tab) {
    case kModels: return kMType;
    case kStates: return -1;
    default: return 2;
  }
}

// Returns nothing when the text may stay. The rules for the name itself come first, then the
// search for the same name in other rows. A refused blank name such as "  " is handed back as an
// empty text, while any other refused name is handed back as typed, to be corrected.
std::optional<GridEditorForm::CellRefusal> frmSetupServ::checkText(int tab, int row, int col, QString& text) {
  if (col != nameColumn(tab)) return std::nullopt;
  const service_centre::appref::Page page = pageOf(tab);
  if (const Refusal refused = service_centre::appref::NameRefusal(page, text); refused.refused())
    return CellRefusal{refused.text, text.trimmed().isEmpty() ? QString() : text};
  return repeatedName(row, col, text, service_centre::appref::RepeatedName(page));
}

void frmSetupServ::listChosen(int tab, int row, int col, std::int32_t code, const QString& text) {
  fgrWork->setTextMatrix(row, col, text);
  // The cell shows the type's name, but insertRow and saveTab send the hidden Id. Without this
  // line a newly chosen type would be shown and the former one stored. The yes/no choice needs no
  // code, as its text is what is saved.
  if (tab == kModels && col == kMType) fgrWork->setTextMatrix(row, kMTypeId, QString::number(code));
}

void frmSetupServ::fgrWork_DblClick() {
  try {
    const int row = fgrWork->Row();
    const int tab = currentTab();
    // Row 0 is the header, and the current row can lie outside the data when the list is empty.
    if (row < 1 || row >= fgrWork->Rows()) return;
    if (tab == kModels && EditCell.Col == kMRemark) {
      // The characteristics are a long text: the remark box covers the whole grid.
      EditCell.Row = static_cast<std::int16_t>(row);
      noteEditorOpening(tab);
      vb::TextBox* box = txtWork[1];
      box->setText(fgrWork->TextMatrix(row, kMRemark));
      SetCommentSize(box);
      SetComment(QStringLiteral("Технические характеристики аппарата ") + fgrWork->TextMatrix(row, kMName));
      return;
    }
    // The colour has no text to edit: it is picked in a dialog and stored at once, outside the
    // page's save.
    if (tab == kStates && EditCell.Col == kSColor) {
      chooseColour(row);
      return;
    }
    GridEditorForm::fgrWork_DblClick();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("fgrWork_DblClick")));
  }
}

void frmSetupServ::txtRemark_KeyDown(int& KeyCode, int) {
  // The box takes Enter and Escape as "Ok" and "Выход" while it is open for a remark. The key is
  // set to 0 before the button's action, so that the box does not handle it as well.
  if (!commentMode()) return;
  if (KeyCode == vb::vbKeyReturn) {
    KeyCode = 0;
    cmbDoc_Click(kOk);
  } else if (KeyCode == vb::vbKeyEscape) {
    KeyCode = 0;
    cmbDoc_Click(kExit);
  }
}

// ---------------------------------------------------------------------------------------
// State colours.

void frmSetupServ::chooseColour(int row) {
  // The background goes to the current cell. The row is already current, as the caller passes
  // fgrWork->Row(), so the column alone has to be set.
  fgrWork->setCol(kSColor);
  const std::int32_t colour = ColorSelect(this);
  // Black would not show; a cancelled dialog changes nothing.
  if (colour <= 0) return;
  // The cell is painted after the colour is stored, so a refused or failed write leaves the old
  // colour in view.
  if (const std::int32_t id = rowId(kStates, row); id != 0 && !storeColour(id, colour)) return;
  fgrWork->setCellBackColor(static_cast<std::uint32_t>(colour));
}

// Reports refusals and errors itself, so a caller that gets false has nothing more to show and
// just leaves the cell as it is.
bool frmSetupServ::storeColour(std::int32_t stateId, std::int32_t colour) {
  try {
    if (!shown(service_centre::appref::SetStateColor(stateId, colour, rowsAsRead(kStates).of(stateId)))) return false;
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("SetStateColor")));
    // A state changed on another workstation meanwhile: the page shows the states as stored.
    reloadIfStale(kStates, e);
    return false;
  }
  // Written at once, the colour is this window's as read.
  rowsAsRead(kStates).written(stateId, QStringLiteral("Color"), colour);
  return true;
}

void frmSetupServ::mnuDeleteColor_Click() {
  try {
    const int row = fgrWork->Row();
    const std::int32_t id = rowId(kStates, row);
    if (currentTab() != kStates || id == 0) return;
    // 0 stands for no colour in the database: paintColours skips such a state.
    if (!storeColour(id, 0)) return;
    fgrWork->setCol(kSColor);
    fgrWork->setCellBackColor(0xFFFFFFu);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuDeleteColor_Click")));
  }
}

// ---------------------------------------------------------------------------------------
// Adding.

bool frmSetupServ::mayStartNewRow(int tab) {
  // A new model is stored under shownManuf_, so a row cannot be started while that is 0. The other
  // lists have no such owner.
  if (tab != kModels || shownManuf_ != 0) return true;
  vb::MsgBox(QStringLiteral("Выберите производителя!"), vb::vbInformation, vb::appTitle());
  return false;
}

// The cells to be filled in for a new row, the type before the name on the models page; insertRow
// reads exactly these.
std::vector<int> frmSetupServ::newRowCells(int tab) const {
  if (tab == kModels) return {kMType, kMName};
  return {2};
}

// Stores a new row as soon as its cells are filled in. The Id goes into column 0 only after the
// insert has succeeded, and the other handlers take a row without an Id as not stored.
void frmSetupServ::insertRow(int tab, int row) {
  auto cell = [this, row](int c) { return fgrWork->TextMatrix(row, c); };
  const int name = nameColumn(tab);
  std::int32_t id = 0;
  Outcome outcome;
  try {
    switch (tab) {
      case kManuf: outcome = service_centre::appref::AddNewManuf(cell(name), id); break;
      case kTypes: outcome = service_centre::appref::AddNewType(cell(name), id); break;
      case kModels: outcome = service_centre::appref::AddNewModelApp(cell(name), shownManuf_, whole(cell(kMTypeId)), id); break;
      case kAccess: outcome = service_centre::appref::AddNewAccess(cell(name), id); break;
      default: outcome = service_centre::appref::AddNewState(cell(name), id); break;
    }
  } catch (const vb::Error& e) {
    // The new row stays unstored, with its name, for another try or to be dropped.
    const char* inserter[] = {"", "", "AddNewModelApp", "AddNewAccess", "AddNewState"};
    // Errors on these two pages go on to the caller, so their entries in the array are empty and
    // are not read.
    if (tab == kManuf || tab == kTypes) throw;
    vb::showError(e, Name() + u' ' + QString::fromLatin1(inserter[tab]));
    return;
  }
  if (!shown(outcome)) {
    // Another workstation has stored the name meanwhile: the name is typed again.
    fgrWork->setTextMatrix(row, name, QString());
    EditCell.Col = static_cast<std::int16_t>(name);
    // Opens the editor on the emptied name again. The row has no Id yet, so another try goes
    // through the insert and not through an update.
    ViewText(name, 0);
    return;
  }
  // The cells left empty by the user get their starting values here, since the page is not loaded
  // again after an insert.
  if (tab == kTypes) fgrWork->setTextMatrix(row, 3, QStringLiteral("0"));
  if (tab == kModels) fgrWork->setTextMatrix(row, kMCards, QStringLiteral("0"));
  if (tab == kStates) fgrWork->setTextMatrix(row, kSEmail, QStringLiteral("Нет"));
  fgrWork->setTextMatrix(row, 0, QString::number(id));
  // The new row was not part of the load, so its values as read are fetched now; a later save or
  // colour change of this row looks them up by Id.
  rowsAsRead(tab).reread(id);
}

// ---------------------------------------------------------------------------------------
// Saving: the rows edited since the page was loaded, in one operation.

void frmSetupServ::saveTab(int tab) {
  // The rows not edited are left out, so a save does not touch what others may have changed in
  // them.
  const std::vector<int> rows = editedRows(tab);
  auto cell = [this](int r, int c) { return fgrWork->TextMatrix(r, c); };
  auto read = [this, tab](int r) { return rowsAsRead(tab).of(rowId(tab, r)); };
  const char* saver[] = {"LoadFromFormManuf", "LoadFromFormType", "LoadFromFormModelApp", "LoadFromFormAccess",
                         "LoadFromFormSate"};
  Outcome outcome;
  try {
    switch (tab) {
      case kManuf:
      case kAccess: {
        std::vector<service_centre::appref::NameRow> out;
        for (int r : rows) out.push_back({rowId(tab, r), cell(r, 2), read(r)});
        outcome = tab == kManuf ? service_centre::appref::LoadFromFormManuf(out) : service_centre::appref::LoadFromFormAccess(out);
        break;
      }
      case kTypes: {
        std::vector<service_centre::appref::TypeRow> out;
        // The count is sent too: a recount on this page changes just the grid and reaches the
        // database through this save.
        for (int r : rows) out.push_back({rowId(tab, r), cell(r, 2), cell(r, 3), read(r)});
        outcome = service_centre::appref::LoadFromFormType(out);
        break;
      }
      case kModels: {
        // The models listed are those of the manufacturer shown when the page was loaded.
        std::vector<service_centre::appref::ModelRow> out;
        for (int r : rows)
          out.push_back({rowId(tab, r), cell(r, kMName), cell(r, kMTypeId), cell(r, kMCards), cell(r, kMRemark), read(r)});
        outcome = service_centre::appref::LoadFromFormModelApp(shownManuf_, out);
        break;
      }
      default: {
        std::vector<service_centre::appref::StateRow> out;
        for (int r : rows) out.push_back({rowId(tab, r), cell(r, kSName), cell(r, kSEmail), read(r)});
        outcome = service_centre::appref::LoadFromFormSate(out);
        break;
      }
    }
  } catch (const vb::Error& e) {
    // Nothing of the page is written; its edits stay in the grid to be saved again,
    // unless a row was changed on another workstation meanwhile.
    const QString title = QString::fromLatin1(saver[tab]);
    vb::showError(e, tab == kStates ? Name() + u' ' + title : title);
    reloadIfStale(tab, e);
    // Stops the caller's work, for example a deletion that waits for this save. It is thrown in
    // place of e, whose message has already been shown.
    throw SavingRefused{};
  }
  if (!shown(outcome)) return;
  std::vector<std::int32_t> saved;
  // The saved rows now hold new values in the database. Reading them again gives the next save in
  // this window a fresh starting point; with the old values it could take its own changes for
  // someone else's.
  for (int r : rows) saved.push_back(rowId(tab, r));
  rowsAsRead(tab).reread(saved);
}

// ---------------------------------------------------------------------------------------
// Deleting.

void frmSetupServ::mnuDelete_Click() {
  try {
    const int tab = currentTab();
    const int row = fgrWork->Row();
    // A row not stored yet has nothing to delete.
    const std::int32_t id = rowId(tab, row);
    if (id == 0) return;
    InitAdds();
    // Right after a page was opened no row is chosen yet.
    if (EditCell.Row == 0) return;
    const service_centre::appref::Page page = pageOf(tab);
    // Checked before the question, so the user is not asked to confirm a deletion that cannot be
    // made.
    if (const Refusal refusal = service_centre::appref::DeleteRefusal(page, id); refusal.refused()) {
      refusal.show();
      return;
    }
    const QString question = service_centre::appref::DeleteQuestion(page, fgrWork->TextMatrix(row, nameColumn(tab)));
    // The second button, "No", is the default, so pressing Enter by habit deletes nothing.
    if (vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes) return;
    // The manufacturers, models and accessories keep their pending edits: they are saved
    // before the row goes. On the other pages they stay in the grid for the page's save.
    if ((tab == kManuf || tab == kModels || tab == kAccess) && !saveIfDirty(tab)) return;
    if (!shown(service_centre::appref::DeleteReference(page, id))) return;
    // RemoveRow is given no row number and works on the current one, so the row chosen at the
    // start is made current again after the dialogs and the save.
    fgrWork->setRow(row);
    RemoveRow(fgrWork);
    SetControls();
    fgrWork->SetFocus();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuDelete_Click")));
  }
}

// ---------------------------------------------------------------------------------------
// The popup.

void frmSetupServ::preparePopup(int tab, bool rowHasId) {
  const bool models = tab == kModels;
  // A colour belongs to a repair state: the item shows on that page alone.
  mnuDeleteColor->setVisible(tab == kStates);
  mnuManufMove->setVisible(models && rowHasId);
  mnuRecalc->setVisible((models || tab == kTypes) && rowHasId);
  mnuRecalcTotal->setVisible(models && rowHasId);
  // The list of manufacturers is needed for the move submenu alone, so other pages and unstored
  // rows cost no query.
  if (!models || !rowHasId) return;
  // The other manufacturers, named afresh on every right click.
  const service_centre::appref::Query q = service_centre::appref::OtherManufs(shownManuf_);
  dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
  fillManufMove(rs, [this](vb::Menu* item) { mnuManuf_Click(item); });
}

void frmSetupServ::mnuManuf_Click(vb::Menu* item) {
  try {
    // The menu item carries the Id of the target manufacturer in its tag. With no target, or on a
    // row not stored yet, nothing is moved.
    const std::int32_t manuf = vb::Variant(item->Tag()).toLong();
    const int row = fgrWork->Row();
    const std::int32_t id = rowId(kModels, row);
    if (manuf == 0 || id == 0) return;
    // The page's edits are saved first: the row that leaves would take its own along.
    if (!saveIfDirty(kModels)) return;
    if (!shown(service_centre::appref::MoveModel(id, manuf, shownManuf_))) return;
    RemoveMovedRow(fgrWork, row, 1);
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuManuf_Click")));
    // If the model was changed elsewhere in the meantime, the page is loaded again after the
    // message, so the user does not go on with outdated rows.
    reloadIfStale(kModels, e);
  }
}

// ---------------------------------------------------------------------------------------
// Recounts.

void frmSetupServ::recountModels(const std::vector<int>& rows) {
  // Pending edits first: the recount stores the models it counts.
  if (!saveIfDirty(kModels)) return;
  // The two lists run parallel to rows: for rows {2, 5}, counts[1] belongs to ids[1] and goes into
  // row 5. Leaving out an Id here would shift the counts to the wrong models.
  std::vector<std::int32_t> ids, counts;
  for (int r : rows) ids.push_back(rowId(kModels, r));
  if (!shown(service_centre::appref::RecountModelCards(ids, counts))) return;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The recount has already stored this number. Noting it as read keeps the next save of the row
    // from seeing a difference this window made itself.
    rowsAsRead(kModels).written(ids[i], QStringLiteral("TotalCards"), counts[i]);
    fgrWork->setTextMatrix(rows[i], kMCards, QString::number(counts[i]));
    StatUpdateMeter(rows[i]);
  }
}

void frmSetupServ::mnuRecalc_Click() {
  try {
    const int tab = currentTab();
    const int row = fgrWork->Row();
    if (rowId(tab, row) == 0) return;
    if (tab == kModels) {
      recountModels({row});
      return;
    }
    if (tab != kTypes) return;
    // The number of models of each type, stored with the page.
    const clsCartApp app;
    // Recounts every stored type, not just the current row. Unlike the models' recount it writes
    // nothing: the rows are marked as edited and the page as unsaved, and saveTab stores them.
    for (int r = 1; r < fgrWork->Rows(); ++r) {
      const std::int32_t id = rowId(kTypes, r);
      if (id == 0) continue;
      fgrWork->setTextMatrix(r, 3, QString::number(app.CountTypesInCart(id)));
      markEdited(kTypes, r);
    }
    setDirty(kTypes);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuRecalc_Click")));
  }
}

void frmSetupServ::mnuRecalcTotal_Click() {
  try {
    if (vb::MsgBox(QStringLiteral("Подтверждаете пересчет количества карт  у всех аппаратов производителя?"),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) == vb::vbYes &&
        fgrWork->Rows() > 1) {
      StatInitMeter(QStringLiteral("Подсчет количества карт аппаратов"), fgrWork->Rows());
      std::vector<int> rows;
      // Starts below the header and skips rows without an Id, since the recount finds the models
      // by Id.
      for (int r = 1; r < fgrWork->Rows(); ++r)
        if (rowId(kModels, r) != 0) rows.push_back(r);
      recountModels(rows);
    }
    StatClearMeter();
  } catch (const vb::Error& e) {
    // The progress line is cleared before the message box, which would otherwise stand over a
    // half-finished meter until it is closed.
    StatClearMeter();
    vb::showError(e, errorTitle(QStringLiteral("mnuRecalcTotal_Click")));
  }
}
