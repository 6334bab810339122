#include "foundation/ui/PagedGridEditorForm.h"

#include "Dialogs.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridEditorPage.h"
#include "foundation/ui/GridFigures.h"

PagedGridEditorForm::PagedGridEditorForm(const QString& name, const Layout& layout) : GridEditorForm(name, layout) {
  fgrWork->DblClick = [this] { fgrWork_DblClick(); };
}

PagedGridEditorForm::~PagedGridEditorForm() = default;

void PagedGridEditorForm::addPage(std::unique_ptr<GridEditorPage> page) { pages_.push_back(std::move(page)); }

GridEditorPage& PagedGridEditorForm::tabPage(int tab) const {
  return *pages_[tab >= 0 && tab < pageCount() ? static_cast<std::size_t>(tab) : 0];
}

// ---------------------------------------------------------------------------------------
// The pattern's hooks, each to the page of its tab.

void PagedGridEditorForm::loadTab(int tab) {
  tabPage(tab).load();
  columnWidths(tab);
}

void PagedGridEditorForm::saveTab(int tab) { tabPage(tab).save(); }

void PagedGridEditorForm::columnWidths(int tab) {
  tabPage(tab).columnWidths();
  // A page lays its widths as shares of the grid's width: its figures are kept whole
  // inside the grid, room left for the vertical scroll bar.
  FlexKeepFiguresWhole(fgrWork);
}

GridEditorForm::CellEditor PagedGridEditorForm::editorFor(int tab, int col) const {
  return tabPage(tab).editor(fgrWork->Row(), col);
}

GridEditorForm::ListSource PagedGridEditorForm::listSource(const QString& listName) const {
  return tabPage(currentTab()).list(listName);
}

std::optional<GridEditorForm::CellRefusal> PagedGridEditorForm::checkText(int tab, int row, int col, QString& text) {
  return tabPage(tab).checkText(row, col, text);
}

void PagedGridEditorForm::listChosen(int tab, int row, int col, std::int32_t code, const QString& text) {
  tabPage(tab).listChosen(row, col, code, text);
}

void PagedGridEditorForm::textWritten(int tab, int row, int col) { tabPage(tab).textWritten(row, col); }

void PagedGridEditorForm::afterCommit(int tab, int row, int col) { tabPage(tab).afterCommit(row, col); }

int PagedGridEditorForm::mainTextColumn(int tab) const { return tabPage(tab).editColumn(); }

bool PagedGridEditorForm::canAdd(int tab) const { return tabPage(tab).canAdd(); }

bool PagedGridEditorForm::mayStartNewRow(int tab) { return tabPage(tab).mayStartNewRow(); }

std::vector<int> PagedGridEditorForm::newRowCells(int tab) const { return tabPage(tab).newRowCells(); }

void PagedGridEditorForm::insertRow(int tab, int row) { tabPage(tab).insertRow(row); }

void PagedGridEditorForm::preparePopup(int tab, bool rowHasId) { tabPage(tab).preparePopup(rowHasId); }

void PagedGridEditorForm::deleteRow(int tab, int row) { tabPage(tab).deleteRow(row); }

bool PagedGridEditorForm::unsaved(int tab) const { return tabPage(tab).unsaved(); }

bool PagedGridEditorForm::unsavedBesidesGrid() const {
  for (const auto& page : pages_)
    if (page->unsaved()) return true;
  return false;
}

int PagedGridEditorForm::newRecordTab() const {
  for (int t = 0; t < pageCount(); ++t)
    if (pages_[static_cast<std::size_t>(t)]->newRecord() != NewRecord::None) return t;
  return -1;
}

GridEditorForm::NewRecord PagedGridEditorForm::newRecord() const {
  const int tab = newRecordTab();
  return tab < 0 ? NewRecord::None : tabPage(tab).newRecord();
}

bool PagedGridEditorForm::addNewRecord() {
  const int tab = newRecordTab();
  // The page's "Добавить" stores its new record after the window's and the page's checks
  // and questions; a page whose "Добавить" would lead on into a new row's cells has
  // stored the record before it says so, and no row is begun here.
  if (tab >= 0) mayStartNewRow(tab);
  return newRecord() == NewRecord::None;
}

// ---------------------------------------------------------------------------------------
// The grid's double click and "Удалить".

void PagedGridEditorForm::fgrWork_DblClick() {
  try {
    const int tab = currentTab();
    const int row = fgrWork->Row();
    if (row < 1 || row >= fgrWork->Rows() || !beforeDblClick(tab, row)) return;
    // A page marks its tab as the editor opens: an editor ending on the cell's own value
    // gives the mark back as it was.
    noteEditorOpening(tab);
    if (tabPage(tab).dblClick(row, EditCell.Col)) return;
    GridEditorForm::fgrWork_DblClick();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("fgrWork_DblClick")));
  }
}

void PagedGridEditorForm::mnuDelete_Click() {
  try {
    deleteRow(currentTab(), fgrWork->Row());
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuDelete_Click")));
  }
}
