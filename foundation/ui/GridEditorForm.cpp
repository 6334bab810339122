#include "foundation/ui/GridEditorForm.h"

#include <QApplication>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Dialogs.h"
#include "JetErrors.h"
#include "Keys.h"
#include "VbError.h"
#include "foundation/Bounds.h"
#include "foundation/Operation.h"
#include "foundation/RowAsRead.h"
#include "foundation/ui/ClosingQuestion.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFigures.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/TabSwitch.h"
#include "foundation/Settings.h"
#include "foundation/ui/WorkForms.h"
#include "foundation/WorkText.h"
#include "foundation/ui/mdApi.h"

namespace {
// The rows the list editor shows near the top of the grid.
constexpr int kListRowsNearTop = 8;
}  // namespace

GridEditorForm::GridEditorForm(const QString& name, const Layout& layout) : Form(name), layout_(layout) {
  QWidget* c = client();
  if (layout.tabs > 0) {
    tbDoc = new vb::SSTab(c, QStringLiteral("tbDoc"), layout.tabs);
    tbDoc->Click = [this](int previous) { tbDoc_Click(previous); };
  }
  // The grid stands over the tab control's page, so every tab shows the same grid.
  fgrWork = new vb::FlexGrid(c, QStringLiteral("fgrWork"));
  fgrWork->setFixedCols(0);
  fgrWork->MouseDown = [this](int b, int s, double x, double y) { fgrWork_MouseDown(b, s, x, y); };
  fgrWork->Click = [this] { fgrWork_Click(); };
  fgrWork->DblClick = [this] { fgrWork_DblClick(); };
  fgrWork->Scroll = [this] { fgrWork_Scroll(); };

  auto* editor = new vb::TextBox(c, QStringLiteral("txtWork"));
  txtWork.add(0, editor);
  if (layout.commentBox) txtWork.add(1, new vb::TextBox(c, QStringLiteral("txtWork"), true));
  txtWork.onEach([this](int i, vb::TextBox* box) {
    box->setVisible(false);
    box->KeyDown = [this, i](int& key, int shift) { txtWork_KeyDown(i, key, shift); };
    box->LostFocus = [this, i] { txtWork_LostFocus(i); };
  });

  cbmWork = layout.list == ListControl::OcxComboBox ? makeOcxComboListEditor(c, QStringLiteral("cbmWork"))
                                                    : makeMyComboListEditor(c, QStringLiteral("cbmWork"));
  cbmWork->control()->setVisible(false);
  cbmWork->Find = [this] { cbmWork_Find(); };
  cbmWork->NoFind = [this] { cbmWork_NoFind(); };
  cbmWork->LostFocus = [this] { cbmWork_LostFocus(); };
  cbmWork->GotFocus = [this] { cbmWork->control()->ZOrder(0); };

  chNew = new vb::CheckBox(c, QStringLiteral("chNew"), QStringLiteral("Добавить"), 1);
  addToggle_ = AddToggle(chNew);
  chNew->Click = [this] { chNew_Click(); };
  cmbDoc.add(kOk, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Ok")));
  cmbDoc.add(kExit, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Выход")));
  cmbDoc.add(kDelete, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Удалить")));
  cmbDoc.onEach([this](int i, vb::CommandButton* b) { b->Click = [this, i] { cmbDoc_Click(i); }; });

  mnuRightClick = addMenu(QStringLiteral("mnuRightClick"), QStringLiteral("mnuRightClick"));
  mnuRightClick->setVisible(false);
  mnuAdd = mnuRightClick->add(QStringLiteral("mnuAdd"), QStringLiteral("Добавить"));
  mnuEdit = mnuRightClick->add(QStringLiteral("mnuEdit"), QStringLiteral("Редактировать"));
  mnuDelete = mnuRightClick->add(QStringLiteral("mnuDelete"), QStringLiteral("Удалить"));
  mnuAdd->Click = [this] { mnuAdd_Click(); };
  mnuEdit->Click = [this] { mnuEdit_Click(); };
  mnuDelete->Click = [this] { mnuDelete_Click(); };

  tmWork = new vb::Timer(this, QStringLiteral("tmWork"), 1, false);
  tmWork->TimerEvent = [this] { tmWork_Timer(); };
}

GridEditorForm::~GridEditorForm() = default;

QString GridEditorForm::errorTitle(const QString& handler) const { return Name() + u' ' + handler; }

// ---------------------------------------------------------------------------------------
// State.

bool GridEditorForm::isDirty(int tab) const {
  auto it = dirty_.find(tab);
  return it != dirty_.end() && it->second;
}

void GridEditorForm::setDirty(int tab) { dirty_[tab] = true; }

void GridEditorForm::InitCheck() { dirty_.clear(); }

void GridEditorForm::storedAsShown(int tab) {
  edited_.erase(tab);
  asStored_.erase(tab);
  dirty_[tab] = false;
}

std::int32_t GridEditorForm::rowId(int tab, int row) const {
  if (row < 1 || row >= fgrWork->Rows()) return 0;
  const vb::Variant cell(fgrWork->TextMatrix(row, idColumn(tab)));
  return cell.isNumeric() && !fgrWork->TextMatrix(row, idColumn(tab)).trimmed().isEmpty() ? cell.toLong() : 0;
}

void GridEditorForm::markEdited(int tab, int row) {
  if (const std::int32_t id = rowId(tab, row)) edited_[tab].insert(id);
}

void GridEditorForm::keepRowAsStored(int tab, int row) {
  const std::int32_t id = rowId(tab, row);
  if (id == 0 || asStored_[tab].count(id)) return;
  QStringList cells;
  for (int c = 0; c < fgrWork->Cols(); ++c) cells << fgrWork->TextMatrix(row, c);
  asStored_[tab][id] = cells;
}

void GridEditorForm::keepRowAsStoredNow(int tab, int row) {
  if (const std::int32_t id = rowId(tab, row)) asStored_[tab].erase(id);
  keepRowAsStored(tab, row);
}

void GridEditorForm::keepTabAsStored(int tab) {
  asStored_.erase(tab);
  for (int r = 1; r < fgrWork->Rows(); ++r) keepRowAsStored(tab, r);
}

bool GridEditorForm::rowAsStored(int tab, int row) const {
  const std::int32_t id = rowId(tab, row);
  auto kept = asStored_.find(tab);
  if (!id || kept == asStored_.end()) return false;
  auto cells = kept->second.find(id);
  if (cells == kept->second.end() || cells->second.size() != static_cast<qsizetype>(fgrWork->Cols())) return false;
  for (int c = 0; c < fgrWork->Cols(); ++c)
    if (fgrWork->TextMatrix(row, c) != cells->second[c]) return false;
  return true;
}

bool GridEditorForm::tabDiffersFromStored(int tab) const {
  for (int r = 1; r < fgrWork->Rows(); ++r)
    if (!rowAsStored(tab, r)) return true;
  return false;
}

bool GridEditorForm::rowsChanged(int tab) const {
  auto it = edited_.find(tab);
  if (it == edited_.end() || it->second.empty()) return false;
  // The grid holds another tab's rows: what was edited on this one is not seen here.
  if (tab != gridTab_) return true;
  std::size_t same = 0;
  for (int r = 1; r < fgrWork->Rows(); ++r) {
    if (!it->second.count(rowId(tab, r))) continue;
    if (!rowAsStored(tab, r)) return true;
    ++same;
  }
  // An edited row no longer in the grid counts as changed.
  return same != it->second.size();
}

std::vector<int> GridEditorForm::editedRows(int tab) const {
  std::vector<int> rows;
  auto it = edited_.find(tab);
  if (it == edited_.end()) return rows;
  for (int r = 1; r < fgrWork->Rows(); ++r)
    if (const std::int32_t id = rowId(tab, r); id && it->second.count(id)) rows.push_back(r);
  return rows;
}

void GridEditorForm::reloadTab(int tab) {
  edited_.erase(tab);
  asStored_.erase(tab);
  gridTab_ = tab;
  loadTab(tab);
}

bool GridEditorForm::saveIfDirty(int tab) {
  if (!isDirty(tab)) return true;
  try {
    saveTab(tab);
  } catch (const SavingRefused&) {
    return false;
  } catch (const vb::Error& e) {
    // The saving is all or nothing: the rows keep their edits, so that they can be
    // saved again, unless a row was changed on another workstation meanwhile.
    vb::showError(e, errorTitle(QStringLiteral("SaveChanges")));
    reloadIfStale(tab, e);
    return false;
  }
  edited_.erase(tab);
  asStored_.erase(tab);
  dirty_[tab] = false;
  return true;
}

bool GridEditorForm::reloadIfStale(int tab, const vb::Error& e) {
  if (!RowChangedElsewhere(e)) return false;
  // The tab shows its rows as stored now: the edit refused is gone, nothing to ask about.
  reloadTab(tab);
  dirty_[tab] = false;
  return true;
}

bool GridEditorForm::SaveChanges() {
  bool saved = true;
  const int tabs = std::max(1, layout_.tabs);
  for (int t = 0; t < tabs; ++t) saved = saveIfDirty(t) && saved;
  return saved;
}

bool GridEditorForm::saveOnTabSwitch(int previousTab) { return saveIfDirty(previousTab); }

// ---------------------------------------------------------------------------------------
// The editors.

void GridEditorForm::InitAdds() {
  for (int i : txtWork.indexes()) {
    txtWork[i]->setVisible(false);
    txtWork[i]->ZOrder(1);
  }
  cbmWork->control()->setVisible(false);
  cbmWork->control()->ZOrder(1);
}

void GridEditorForm::ViewText(int col, int index) {
  const int tab = currentTab();
  noteEditorOpening(tab);
  ColumnWidthLeft(static_cast<std::int16_t>(col), static_cast<std::int16_t>(editorCode(tab)), fgrWork);
  vb::TextBox* box = txtWork[index];
  box->setTag(QString::number(col));
  box->Move(fgrWork->Left() + EditCell.Left, fgrWork->Top() + fgrWork->CellTop(), EditCell.Width, fgrWork->CellHeight());
  box->setVisible(true);
  box->ZOrder(0);
  QString text = fgrWork->TextMatrix(EditCell.Row, col);
  const CellEditor editor = editorFor(tab, col);
  if (text.isEmpty() && !editor.emptyAs.isEmpty()) text = editor.emptyAs;
  box->setText(text);
  // The old value selected whole: what the worker types replaces it, and is never
  // joined to it (10 typed over 0 must not give 100).
  box->setSelStart(0);
  box->setSelLength(static_cast<int>(text.size()));
  box->SetFocus();
  setDirty(tab);
}

bool GridEditorForm::newRowOpen(int tab, int row) const {
  const int idCol = idColumn(tab);
  return chNew->Value() == vb::vbChecked && row >= 1 && row < fgrWork->Rows() && idCol >= 0 && idCol < fgrWork->Cols() &&
         fgrWork->TextMatrix(row, idCol).isEmpty();
}

void GridEditorForm::ViewCombo(int col, const QString& listName, std::int32_t code) {
  const int tab = currentTab();
  try {
    ColumnWidthLeft(static_cast<std::int16_t>(col), static_cast<std::int16_t>(editorCode(tab)), fgrWork);
    // Near the top of the grid, or in a short one, the list shows 8 rows; further down
    // only the rows left below the cell, and 2 more.
    const int row = fgrWork->Row();
    const int visible = FlexVisibleRowsCount(fgrWork);
    const ListSource list = listSource(listName);
    if (list.rows > 0)
      cbmWork->setFlexRows(list.rows);
    else
      cbmWork->setFlexRows(row - fgrWork->TopRow() < 10 || visible < 11 ? kListRowsNearTop
                                                                         : visible + fgrWork->TopRow() - row + 2);
    cbmWork->setDatabase(list.database ? &MainDb : nullptr);
    std::vector<vb::Variant> widths;
    for (double w : list.widths) widths.emplace_back(w);
    cbmWork->SetWidth(widths);
    cbmWork->pstSQL(list.source);
    // Opened by a window's own handler (a page of a card), the list notes here what the
    // tab held: ended on its own row it leaves the tab so.
    noteEditorOpening(tab);
    cbmWork->OpenOverCell(fgrWork, EditCell.Left, EditCell.Width, list.text.value_or(fgrWork->TextMatrix(row, col)),
                          list.text ? list.code : code, newRowOpen(tab, row));
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" ViewCombo ") + listName);
  }
}

void GridEditorForm::openCell(int col) {
  const int tab = currentTab();
  EditCell.Col = static_cast<std::int16_t>(col);
  EditCell.Row = static_cast<std::int16_t>(fgrWork->Row());
  openFromGrid(tab, [&] {
    setDirty(tab);
    const CellEditor editor = editorFor(tab, col);
    switch (editor.kind) {
      case CellEditor::Text:
        txtWork[0]->setAlignment(editor.alignment);
        ViewText(col, 0);
        break;
      case CellEditor::List:
        ViewCombo(col, editor.list, FlexRowCode(fgrWork, fgrWork->Row(), editor.codeColumn));
        break;
      case CellEditor::None:
        break;
    }
  });
}

void GridEditorForm::noteEditorOpening(int tab) {
  if (openingCell_) return;
  editorTab_ = tab;
  dirtyBeforeEditor_ = isDirty(tab);
}

void GridEditorForm::openFromGrid(int tab, const std::function<void()>& open) {
  // Within another opening (a page that opens the pattern's editor) the outer note stands.
  noteEditorOpening(tab);
  const bool outer = std::exchange(openingCell_, true);
  try {
    open();
  } catch (...) {
    openingCell_ = outer;
    throw;
  }
  openingCell_ = outer;
}

void GridEditorForm::editorKeptCell() {
  if (editorTab_ >= 0 && editorTab_ == currentTab() && chNew->Value() != vb::vbChecked)
    dirty_[editorTab_] = dirtyBeforeEditor_;
  editorTab_ = -1;
}

bool GridEditorForm::closeOnCellValue(vb::Control* editor, vb::FlexGrid* grid, bool same) {
  if (!same || chNew->Value() == vb::vbChecked) return false;
  if (commentMode_ && txtWork.exists(1) && editor == txtWork[1])
    ResetComment();
  else if (editor)
    editor->setVisible(false);
  editorKeptCell();
  if (grid) grid->SetFocus();
  return true;
}

void GridEditorForm::monthViewKeyDown(int& KeyCode, vb::Control* view, vb::Date shown, vb::FlexGrid* grid,
                                      const std::function<void(vb::Date)>& take,
                                      const std::function<void()>& escapedAdding) {
  if (KeyCode == vb::vbKeyReturn) {
    KeyCode = 0;
    take(shown);
  } else if (KeyCode == vb::vbKeyEscape) {
    KeyCode = 0;
    if (closeOnCellValue(view, grid, true)) return;
    view->setVisible(false);
    if (escapedAdding) escapedAdding();
  }
}

bool GridEditorForm::sameDay(const QString& cellText, vb::Date day) {
  const std::optional<vb::Date> held = vb::Date::parse(cellText.trimmed());
  return held && held->dateOnly() == day.dateOnly();
}

bool GridEditorForm::sameText(const QString& boxText, const QString& cellText) {
  // The comment box gives its lines back ended by CR LF, whatever the cell held.
  auto lines = [](QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); };
  return lines(boxText) == lines(cellText);
}

GridEditorForm::Ending GridEditorForm::writeText(int tab, int index, bool fromTabSwitch) {
  vb::TextBox* box = txtWork[index];
  QString text = box->Text();
  if (text.isEmpty() && (fromTabSwitch || !writesEmptyText(tab))) return Ending::Refused;
  const int col = vb::Variant(box->Tag()).toInt();
  const int row = EditCell.Row;
  if (chNew->Value() != vb::vbChecked && row >= 1 && row < fgrWork->Rows() && col >= 0 && col < fgrWork->Cols() &&
      text == fgrWork->TextMatrix(row, col)) {
    box->setText(QString());
    box->setVisible(false);
    editorKeptCell();
    return Ending::Kept;
  }
  if (auto refusal = checkText(tab, row, col, text)) {
    vb::MsgBox(refusal->message, refusal->style, vb::appTitle());
    if (fromTabSwitch) {
      // The tab is being left: the refused text goes with its message.
      box->setText(QString());
      box->setVisible(false);
    } else {
      box->setText(refusal->boxText);
      box->SetFocus();
    }
    return Ending::Refused;
  }
  if (row >= 1 && row < fgrWork->Rows()) {
    keepRowAsStored(tab, row);
    fgrWork->setTextMatrix(row, col, text);
    markEdited(tab, row);
  }
  box->setText(QString());
  box->setVisible(false);
  setDirty(tab);
  editorTab_ = -1;
  if (row >= 1 && row < fgrWork->Rows()) textWritten(tab, row, col);
  return Ending::Written;
}

void GridEditorForm::SetWorkTxt(int index) {
  try {
    const int tab = currentTab();
    const int row = EditCell.Row;
    const int col = vb::Variant(txtWork[index]->Tag()).toInt();
    const bool byTab = lastKey_ == vb::vbKeyTab;
    const Ending ending = writeText(tab, index, false);
    if (ending == Ending::Refused) return;
    if (chNew->Value() == vb::vbChecked) {
      txtWork[index]->setAlignment(0);
      continueNewRow(byTab);
    } else {
      // Left by a click elsewhere, the focus stays where the worker clicked (a text box
      // he types a note into next, a button he presses).
      if (!leavingByFocus_) fgrWork->SetFocus();
      if (ending == Ending::Written) afterCommit(tab, row, col);
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" SetWorkTxt(") + QString::number(index) + u')');
  }
}

std::optional<GridEditorForm::CellRefusal> GridEditorForm::repeatedName(int row, int col, const QString& text,
                                                                   const QString& message) const {
  if (FlexValueExists(fgrWork, static_cast<std::int16_t>(col), row, text)) return CellRefusal{message, QString()};
  return std::nullopt;
}

bool GridEditorForm::showOutcome(const Outcome& outcome) {
  for (const Refusal& m : outcome.messages) m.show();
  return outcome.done;
}

void GridEditorForm::retypeNewRowName(int row, int col) {
  fgrWork->setTextMatrix(row, col, QString());
  fgrWork->setRow(row);
  EditCell.Col = static_cast<std::int16_t>(col);
  ViewText(col, 0);
}

std::optional<GridEditorForm::CellRefusal> GridEditorForm::notNumber(QString& text, const QString& message) {
  const std::optional<QString> number = TypedNumber(text);
  text = DotToComma(text);
  if (!number) return CellRefusal{message, QStringLiteral("0")};
  return std::nullopt;
}

std::optional<GridEditorForm::CellRefusal> GridEditorForm::notWholeNumber(QString& text, const QString& message,
                                                                          const QString& fraction, std::int64_t least,
                                                                          std::int64_t most) {
  if (auto refused = notNumber(text, message)) return refused;
  const double value = vb::Variant(text).toDouble();
  if (value != std::floor(value)) return CellRefusal{fraction, QStringLiteral("0")};
  const QString beyond = bounds::wholeRefusal(value, least, most);
  if (!beyond.isEmpty()) return CellRefusal{beyond, QStringLiteral("0")};
  return std::nullopt;
}

void GridEditorForm::listChosen(int tab, int row, int col, std::int32_t, const QString& text) {
  fgrWork->setTextMatrix(row, col, text);
}

// ---------------------------------------------------------------------------------------
// The grid's events.

void GridEditorForm::fgrWork_MouseDown(int Button, int, double X, double) {
  if (Button == vb::vbRightButton) {
    const int tab = currentTab();
    if (fgrWork->Row() == 0 || fgrWork->Rows() < 2 || !hasPopup(tab)) return;
    InitAdds();
    const bool hasId = !fgrWork->TextMatrix(fgrWork->Row(), idColumn(tab)).isEmpty();
    mnuDelete->setEnabled(hasId);
    preparePopup(tab, hasId);
    PopupMenu(mnuRightClick);
    return;
  }
  if (fgrWork->Row() == 0 || fgrWork->Rows() < 2) return;
  FlexColumnAtX(X, static_cast<std::int16_t>(currentTab()), fgrWork);
}

void GridEditorForm::fgrWork_Click() {
  fgrWork->setRowSel(fgrWork->Row());
  EditCell.Row = static_cast<std::int16_t>(fgrWork->Row());
}

void GridEditorForm::fgrWork_DblClick() {
  if (fgrWork->Row() == 0) return;
  openCell(EditCell.Col);
}

void GridEditorForm::fgrWork_Scroll() { InitAdds(); }

void GridEditorForm::MouseWheel(int, int Rotation, int, int) { FlexWheelScroll(fgrWork, Rotation); }

// ---------------------------------------------------------------------------------------
// Keys and focus of the editors.

void GridEditorForm::txtWork_KeyDown(int index, int& KeyCode, int) {
  if (commentMode_ && index == 1) return;
  lastKey_ = KeyCode;
  TextOverCellKey(txtWork[index], KeyCode, [&] { SetWorkTxt(index); });
}

void GridEditorForm::txtWork_LostFocus(int index) {
  if (commentMode_ && index == 1) return;
  // The new row Enter opened waits for the worker only while its editor has the focus, or
  // he is clicking "Добавить" (whose Click decides about the row).
  const bool toAdd = addToggle_.focusOnButton();
  addToggle_.editorLeft();
  if (lastKey_ != vb::vbKeyReturn && lastKey_ != vb::vbKeyEscape && txtWork[index]->Visible()) {
    if (index == 0 && focusGoesToClose()) {
      // Left open with what was typed: «Ok» takes it in as Enter would, «Выход» asks
      // about it first; neither loses it, nor stores it before the worker's word.
    } else if (commitsOnFocusLoss()) {
      leavingByFocus_ = true;
      if (!txtWork[index]->Text().isEmpty()) SetWorkTxt(index);
      leavingByFocus_ = false;
    } else if (toAdd && index == 0 && chNew->Value() == vb::vbChecked) {
      // Left open with what was typed: the click on "Добавить" takes it in.
    } else {
      txtWork[index]->setVisible(false);
    }
  }
  lastKey_ = 0;
}

void GridEditorForm::cbmWork_Find() {
  try {
    const int tab = currentTab();
    const int row = fgrWork->Row();
    if (row < 1) return;
    if (listKeptItsRow()) return;
    keepRowAsStored(tab, row);
    listChosen(tab, row, EditCell.Col, cbmWork->Code(), cbmWork->Text());
    markEdited(tab, row);
    setDirty(tab);
    editorTab_ = -1;
    cbmWork->control()->setVisible(false);
    const int col = EditCell.Col;
    textWritten(tab, row, col);
    if (chNew->Value() == vb::vbChecked)
      continueNewRow();
    else
      afterCommit(tab, row, col);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("cbmWork_FIND")));
  }
}

bool GridEditorForm::listKeptItsRow() {
  // The row the list opened on, where it opened on the cell's own text, is no choice.
  const int row = fgrWork->Row();
  const int col = EditCell.Col;
  QString cellText = row >= 0 && row < fgrWork->Rows() && col >= 0 && col < fgrWork->Cols() ? fgrWork->TextMatrix(row, col)
                                                                                            : QString();
  while (cellText.startsWith(u' ')) cellText.remove(0, 1);
  if (chNew->Value() == vb::vbChecked || cbmWork->Text() != cellText || !cbmWork->closeOnOpenedRow(fgrWork)) {
    // A value chosen: the tab is changed, before a next list opens on it.
    editorTab_ = -1;
    setDirty(currentTab());
    return false;
  }
  editorKeptCell();
  return true;
}

void GridEditorForm::cbmWork_NoFind() {
  // Closed by a key, the list gives the focus back to the grid it edits, not to the
  // control that follows it on the form.
  const bool hadFocus = cbmWork->control()->isAncestorOf(QApplication::focusWidget());
  cbmWork->control()->setVisible(false);
  if (hadFocus) fgrWork->SetFocus();
  editorKeptCell();
}

void GridEditorForm::cbmWork_LostFocus() {
  addToggle_.editorLeft();
  cbmWork->FlexClose();
  cbmWork->control()->setVisible(false);
}

// ---------------------------------------------------------------------------------------
// Adding rows.

void GridEditorForm::mnuAdd_Click() { chNew->setValue(vb::vbChecked); }

void GridEditorForm::chNew_Click() {
  if (addToggle_.reTicking()) return;
  try {
    const int tab = currentTab();
    if (chNew->Value() == vb::vbChecked) {
      addToggle_.forget();
      InitAdds();
      if (!canAdd(tab) || ExistEmptyString(fgrWork, static_cast<std::int16_t>(idColumn(tab)))) return;
      keepNewTicked_ = false;
      if (!mayStartNewRow(tab)) {
        if (!std::exchange(keepNewTicked_, false)) clearNewToggle();
        return;
      }
      startNewRow();
    } else {
      if (!mayStopAdding(tab)) return;
      addToggle_.forget();
      InitAdds();
      fgrWork->setScrollBars(2);
      if (ExistEmptyString(fgrWork, static_cast<std::int16_t>(idColumn(tab)))) fgrWork->setRows(fgrWork->Rows() - 1);
    }
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("chNew_Click")));
  }
}

void GridEditorForm::clearNewToggle() {
  chNew->setValue(vb::vbUnchecked);
}

bool GridEditorForm::mayStopAdding(int tab) {
  const int row = fgrWork->Rows() - 1;
  const bool unsaved = row >= 1 && rowId(tab, row) == 0 && fgrWork->TextMatrix(row, idColumn(tab)).isEmpty();
  if (!unsaved) return true;
  const bool typing = EditCell.Row == row && editorHoldsTyping(tab);
  // Enter stored a row and opened the next one, and the worker clicks "Добавить" asking
  // for a row: the row he has is kept. A name typed and not entered goes in as Enter
  // puts it, and adding goes on. A second click over an untouched row ends adding.
  if (addToggle_.keepsRow(typing)) {
    if (typing) {
      lastKey_ = vb::vbKeyReturn;
      commitOpenEditor();
      // The row it opens next was the click's own: another click ends adding.
      addToggle_.forget();
    } else {
      // The focus went to the button: the row's editor takes it back.
      reopenNewRow(tab, row);
    }
    return false;
  }
  // A new row holding what the worker typed into its cells is stored, or he is asked
  // about it once.
  if (chNew->ClickedByUser() && typedNewRow(tab) == row && !storeTypedNewRow()) {
    addToggle_.keepAdding();
    return false;
  }
  return true;
}

void GridEditorForm::reopenNewRow(int tab, int row) {
  fgrWork->setRow(row);
  EditCell.Row = static_cast<std::int16_t>(row);
  for (int col : newRowCells(tab)) {
    if (col < 0 || col >= fgrWork->Cols() || !fgrWork->TextMatrix(row, col).trimmed().isEmpty()) continue;
    openCell(col);
    return;
  }
}

bool GridEditorForm::focusGoesToClose() const {
  return FocusGoesToAnyOf({cmbDoc.exists(kOk) ? cmbDoc[kOk] : nullptr, cmbDoc.exists(kExit) ? cmbDoc[kExit] : nullptr});
}

void GridEditorForm::startNewRow() {
  const int tab = currentTab();
  const std::vector<int> cells = newRowCells(tab);
  AddEmptyString(fgrWork);
  const int row = fgrWork->Row();
  if (counterColumn(tab) >= 0) fgrWork->setTextMatrix(row, counterColumn(tab), QString::number(row));
  EditCell.Row = static_cast<std::int16_t>(row);
  if (!cells.empty()) openCell(cells.front());
}

void GridEditorForm::continueNewRow(bool byTab) {
  const int tab = currentTab();
  const int row = fgrWork->Row();
  if (!fgrWork->TextMatrix(row, idColumn(tab)).isEmpty()) return;
  // Closing: the row is stored or asked about by storeTypedNewRow, never led on.
  if (closingCommit_) return;
  const std::vector<int> cells = newRowCells(tab);
  auto at = std::find(cells.begin(), cells.end(), static_cast<int>(EditCell.Col));
  if (at != cells.end() && std::next(at) != cells.end()) {
    openCell(*std::next(at));
    return;
  }
  if (!byTab) {
    runInserter();
    return;
  }
  // Tab moves within the row: what is typed next (a good's sale price after its purchase
  // price) goes into this row's next cell, never into a new row's name.
  const int from = EditCell.Col;
  runInserter(false);
  if (row >= fgrWork->Rows() || rowId(tab, row) == 0) return;
  clearNewToggle();
  for (int c = from + 1; c < fgrWork->Cols(); ++c) {
    if (fgrWork->ColWidth(c) <= 0 || editorFor(tab, c).kind == CellEditor::None) continue;
    fgrWork->setRow(row);
    openCell(c);
    return;
  }
}

void GridEditorForm::runInserter(bool thenNextRow) {
  const int tab = currentTab();
  const int row = fgrWork->Row();
  if (!fgrWork->TextMatrix(row, idColumn(tab)).isEmpty()) return;
  insertRow(tab, row);
  // An inserter that refused the row may have taken it out of the grid.
  if (row >= fgrWork->Rows() || fgrWork->TextMatrix(row, idColumn(tab)).isEmpty()) return;
  // The inserter stores what the new row's cells were asked for; the rest of the row
  // goes with the tab's next saving. As it stands now it is stored.
  keepRowAsStored(tab, row);
  markEdited(tab, row);
  if (thenNextRow && chNew->Value() == vb::vbChecked &&
      !ExistEmptyString(fgrWork, static_cast<std::int16_t>(idColumn(tab)))) {
    startNewRow();
    // A row opening on its name's text box waits for the name the worker types next; one
    // opening on a list shows the list open, and a click on "Добавить" there ends adding.
    const std::vector<int> cells = newRowCells(tab);
    addToggle_.nextRowOpened(!cells.empty() && editorFor(tab, cells.front()).kind == CellEditor::Text);
  }
}

bool GridEditorForm::editorHoldsTyping(int tab) const {
  const vb::TextBox* box = txtWork[0];
  if (!box->Visible() || box->Text().isEmpty()) return false;
  bool tagged = false;
  const int col = box->Tag().toInt(&tagged);
  const int row = EditCell.Row;
  const bool inGrid = tagged && row >= 1 && row < fgrWork->Rows() && col >= 0 && col < fgrWork->Cols();
  QString offered = inGrid ? fgrWork->TextMatrix(row, col) : QString();
  if (offered.isEmpty() && tagged) offered = editorFor(tab, col).emptyAs;
  return box->Text() != offered;
}

int GridEditorForm::typedNewRow(int tab) const {
  const int idCol = idColumn(tab);
  if (idCol >= fgrWork->Cols()) return 0;
  for (int r = 1; r < fgrWork->Rows(); ++r) {
    if (!fgrWork->TextMatrix(r, idCol).isEmpty()) continue;
    for (int c : newRowCells(tab))
      if (c >= 0 && c < fgrWork->Cols() && editorFor(tab, c).kind == CellEditor::Text &&
          !fgrWork->TextMatrix(r, c).trimmed().isEmpty())
        return r;
  }
  return 0;
}

bool GridEditorForm::storeTypedNewRow() {
  const int tab = currentTab();
  const int row = typedNewRow(tab);
  if (row == 0) return true;
  InitAdds();
  fgrWork->setRow(row);
  EditCell.Row = static_cast<std::int16_t>(row);
  for (int col : requiredNewRowCells(tab)) {
    if (col < 0 || col >= fgrWork->Cols() || !fgrWork->TextMatrix(row, col).trimmed().isEmpty()) continue;
    // What was typed is not dropped without the worker's word.
    const QString question = QStringLiteral("В новой строке не заполнен столбец «") + fgrWork->TextMatrix(0, col) +
                             QStringLiteral("»: строка не будет сохранена. Продолжить без нее?");
    if (vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) == vb::vbYes)
      return true;
    openCell(col);
    return false;
  }
  runInserter(false);
  // A row the inserter refused stays, with its message shown, and so does the window.
  return row < fgrWork->Rows() && rowId(tab, row) != 0;
}

// ---------------------------------------------------------------------------------------
// Tabs.

void GridEditorForm::dropOrCheckOpenEditor(int tab) {
  vb::TextBox* box = txtWork[0];
  if (!box->Visible()) return;
  // The open text goes through the check of Enter: an accepted one is written, a
  // refused one is dropped with its message.
  lastKey_ = vb::vbKeyReturn;
  if (!box->Text().isEmpty()) writeText(tab, 0, true);
  box->setText(QString());
  box->setVisible(false);
}

void GridEditorForm::tbDoc_Click(int PreviousTab) {
  try {
    if (commentMode_) return;
    // Until the new tab is loaded the grid holds the rows of the tab being left.
    gridTab_ = PreviousTab;
    // A name typed into the open editor without Enter counts as typed: it goes into its
    // cell through Enter's check first, so that a new row holding it is stored or asked
    // about below, never dropped with the editor. What the editor offered (the cell's
    // value, or the "0" of an empty number cell) is no typing.
    if (editorHoldsTyping(PreviousTab)) dropOrCheckOpenEditor(PreviousTab);
    // A new row of the add mode with something typed into its cells is stored, or the
    // worker is asked about it as "Ok" asks: what he entered never goes without his word.
    // No takes the switch back, the row kept with its empty cell open.
    if (chNew->Value() == vb::vbChecked && !storeTypedNewRow()) {
      ShowTabAgain(tbDoc, PreviousTab);
      SetControls();
      return;
    }
    if (chNew->Value() == vb::vbChecked) clearNewToggle();
    dropOrCheckOpenEditor(PreviousTab);
    EditCell.Row = 0;
    InitAdds();
    const int tab = tbDoc ? tbDoc->Tab() : 0;
    // A save refused or failed keeps the worker on the tab he was leaving, with what he
    // typed there: moving on would load the rows again over it.
    if (!saveOnTabSwitch(PreviousTab)) {
      ShowTabAgain(tbDoc, PreviousTab);
      SetControls();
      return;
    }
    if (!mayEnterTab(tab)) {
      if (tbDoc && tab != 0) tbDoc->setTab(0);
      return;
    }
    InitCheck();
    reloadTab(tab);
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("tbDoc_Click")));
  }
}

// ---------------------------------------------------------------------------------------
// Buttons and the popup.

void GridEditorForm::cmbDoc_Click(int Index) {
  try {
    switch (Index) {
      case kOk:
        if (commentMode_) {
          commitComment();
          return;
        }
        // A text typed into the open cell editor goes in as Enter puts it, then what the
        // window holds; a window whose saving failed stays open with its edits.
        if (!storeBeforeClosing()) return;
        Unload();
        return;
      case kExit:
        // The comment left without "Ok" leaves its cell as it was.
        if (commentMode_) {
          if (!closeOnCellValue(txtWork[1], fgrWork, true)) ResetComment();
          return;
        }
        if (!mayClose()) return;
        Unload();
        return;
      case kDelete:
        mnuDelete_Click();
        return;
      default:
        commandClick(Index);
        return;
    }
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("cmbDoc_Click")));
  }
}

void GridEditorForm::mnuEdit_Click() {
  const int col = mainTextColumn(currentTab());
  if (col >= 0) EditCell.Col = static_cast<std::int16_t>(col);
  fgrWork_DblClick();
}

void GridEditorForm::mnuDelete_Click() {
  try {
    InitAdds();
    const int tab = currentTab();
    const int row = fgrWork->Row();
    if (row < 1 || row >= fgrWork->Rows()) return;
    if (deleteNeedsClickedRow() && EditCell.Row == 0) return;
    const std::optional<Deletion> texts = deletion(tab);
    if (!texts) return;
    const std::int32_t id = rowId(tab, row);
    if (id == 0) {
      vb::MsgBox(texts->noIdMessage, vb::vbInformation, vb::appTitle());
      return;
    }
    if (auto inUse = recordInUse(tab, id)) {
      if (!inUse->message.isEmpty()) vb::MsgBox(inUse->message, inUse->style, inUse->title);
      return;
    }
    const QString question = texts->question + QStringLiteral(" \"") + fgrWork->TextMatrix(row, texts->nameColumn) +
                             QStringLiteral("\" ?");
    if (vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes) return;
    if (!saveIfDirty(tab)) return;
    deleteRecord(tab, id);
    fgrWork->setRows(1);
    reloadTab(tab);
    reselect(row, texts->lastColumn);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuDelete_Click")));
  }
}

void GridEditorForm::reselect(int deletedRow, int lastColumn) {
  int row = deletedRow;
  if (row >= fgrWork->Rows()) row = fgrWork->Rows() - 1;
  if (row < 1) return;
  SelectRow(fgrWork, row, static_cast<std::int16_t>(lastColumn), false, false);
}

void GridEditorForm::openAfterPopup(std::function<void()> dialog) {
  if (deferredOpen_) return;
  deferred_ = std::move(dialog);
  tmWork->setEnabled(true);
}

void GridEditorForm::tmWork_Timer() {
  tmWork->setEnabled(false);
  if (deferredOpen_ || !deferred_) return;
  deferredOpen_ = true;
  auto dialog = std::move(deferred_);
  deferred_ = nullptr;
  try {
    dialog();
  } catch (...) {
    deferredOpen_ = false;
    throw;
  }
  deferredOpen_ = false;
}

// ---------------------------------------------------------------------------------------
// The comment mode.

void GridEditorForm::SetCommentSize(vb::TextBox* box) {
  box->Move(0, fgrWork->Top(), fgrWork->Width(), fgrWork->Height());
  box->setTag(QString::number(EditCell.Col));
  box->setVisible(true);
  box->ZOrder(0);
}

void GridEditorForm::SetComment(const QString& text) {
  commentMode_ = true;
  setCaption(Caption() + u'/' + (text.isEmpty() ? QStringLiteral("комментарий") : text));
  chNew->setVisible(false);
  for (int i : cmbDoc.indexes())
    if (i != kOk && i != kExit) cmbDoc[i]->setVisible(false);
  if (tbDoc) tbDoc->setEnabled(false);
  if (txtWork.exists(1)) txtWork[1]->SetFocus();
}

void GridEditorForm::ResetComment() {
  commentMode_ = false;
  const QString caption = Caption();
  const int slash = static_cast<int>(caption.lastIndexOf(u'/'));
  if (slash >= 0) setCaption(caption.left(slash));
  InitAdds();
  if (tbDoc) tbDoc->setEnabled(true);
  chNew->setVisible(true);
  for (int i : cmbDoc.indexes()) cmbDoc[i]->setVisible(true);
  SetControls();
}

// ---------------------------------------------------------------------------------------
// Closing with unsaved edits.

bool GridEditorForm::storeNewRecord() {
  return newRecord() == NewRecord::None || addNewRecord();
}

bool GridEditorForm::storeBeforeClosing() {
  return commitOpenEditorToClose() && storeNewRecord() && storeTypedNewRow() && storeEdits();
}

bool GridEditorForm::HasUnsavedChanges() const {
  if (commentMode_) return true;
  if (newRecord() == NewRecord::Entered) return true;
  // Rows edited back to what they were hold nothing to save.
  for (const auto& [tab, ids] : edited_)
    if (rowsChanged(tab)) return true;
  const int tab = gridTab_;
  if (editorHoldsTyping(tab)) return true;
  // A new row not stored yet, with something typed into the cells the worker types.
  if (typedNewRow(tab) != 0) return true;
  return unsavedBesidesGrid();
}

bool GridEditorForm::commitComment() {
  vb::TextBox* box = txtWork[1];
  const int tab = currentTab();
  const int col = vb::Variant(box->Tag()).toInt();
  const bool inGrid = EditCell.Row >= 1 && EditCell.Row < fgrWork->Rows() && col >= 0 && col < fgrWork->Cols();
  if (closeOnCellValue(box, fgrWork, inGrid && sameText(box->Text(), fgrWork->TextMatrix(EditCell.Row, col))))
    return true;
  editorTab_ = -1;
  if (EditCell.Row >= 1 && EditCell.Row < fgrWork->Rows()) {
    keepRowAsStored(tab, EditCell.Row);
    fgrWork->setTextMatrix(EditCell.Row, col, box->Text());
    markEdited(tab, EditCell.Row);
  }
  setDirty(tab);
  ResetComment();
  return true;
}

bool GridEditorForm::commitOpenEditor() { return CommitOpenEditor(txtWork[0]); }

bool GridEditorForm::commitOpenEditorToClose() {
  const QScopedValueRollback<bool> closing(closingCommit_, true);
  return commitOpenEditor();
}

bool GridEditorForm::mayClose() {
  if (!HasUnsavedChanges()) return true;
  // Closed without storing: what the open editor holds goes with the window.
  return AskToSaveBeforeClosing(txtWork[0], [this] {
    try {
      if (commentMode_ && !commitComment()) return false;
      return storeBeforeClosing();
    } catch (const vb::Error& e) {
      vb::showError(e, errorTitle(QStringLiteral("cmbDoc_Click")));
      return false;
    }
  });
}

void GridEditorForm::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode == vb::vbFormCode) return;
  if (!mayClose()) Cancel = 1;
}

// ---------------------------------------------------------------------------------------
// The window.

void GridEditorForm::Form_Load() {
  try {
    InitAdds();
    InitCheck();
    const int tab = startTab();
    if (tbDoc && tab != tbDoc->Tab())
      tbDoc->setTab(tab);  // its Click loads the tab
    else
      tbDoc_Click(tab);
    if (geometrySetting() != 0) SetSize(this, geometrySetting());
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("Form_Load")));
  }
}

void GridEditorForm::Form_Activate() {
  if (hooksMouseWheel()) HookMouseWheel(this);
  SetControls();
}

void GridEditorForm::Form_Deactivate() {
  if (hooksMouseWheel()) UnhookMouseWheel();
}

void GridEditorForm::Form_Resize() {
  try {
    if (WindowState() == vb::vbMinimized) return;
    RestrictFormSize(this, 0, 0);
    layoutControls();
    columnWidths(currentTab());
    // The widths are laid as shares of the grid's width: its figures are kept whole
    // inside it, room left for its vertical scroll bar.
    FlexKeepFiguresWhole(fgrWork);
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("Form_Resize")));
  }
}

void GridEditorForm::Form_Unload(int&) {
  if (hooksMouseWheel()) UnhookMouseWheel();
  if (geometrySetting() == 0) return;
  SaveSize(this, geometrySetting());
}
