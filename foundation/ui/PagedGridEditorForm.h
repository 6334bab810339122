#pragma once
// A window of many pages over one grid (the apparatus card, the task card, the cartridge
// card, the account): a GridEditorForm whose tabs of tbDoc are pages, one GridEditorPage
// a tab (foundation/ui/GridEditorPage.h). The frame owns the pages and hands each hook of
// the pattern to the page of its tab, once, here:
//
//   loadTab      page.load(), then the tab's column widths
//   saveTab      page.save()                  columnWidths   page.columnWidths()
//   editorFor    page.editor(row, col)        listSource     page.list(name) of the tab shown
//   checkText    page.checkText(…)            listChosen     page.listChosen(…)
//   textWritten  page.textWritten(…)          afterCommit    page.afterCommit(…)
//   canAdd, mayStartNewRow, newRowCells, insertRow           the page's of the same name
//   mainTextColumn  page.editColumn()         preparePopup   page.preparePopup(rowHasId)
//   unsavedBesidesGrid  a page's unsaved()    mnuDelete_Click  page.deleteRow(row)
//   (a window's own "Удалить" or closing question: deleteRow(tab, row), unsaved(tab))
//   newRecord    the first page's newRecord() that is not None
//   addNewRecord "Добавить" of that page's tab: mayStartNewRow(tab), the window's checks with it
//   a double click on a data row               page.dblClick(row, col), else the cell's editor
//
// A window says only what is its own: it adds its pages in tab order in its constructor,
// and overrides a hook where the window itself has a word before or after its page (a
// read-only card that opens no editor, an account that must have its client before a row
// is added); such an override calls the hook of this class for the page's part.
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/ui/GridEditorForm.h"

class GridEditorPage;

class PagedGridEditorForm : public GridEditorForm {
  Q_OBJECT
 public:
  PagedGridEditorForm(const QString& name, const Layout& layout);
  ~PagedGridEditorForm() override;

  // ---- what the pages use of the pattern ----
  using GridEditorForm::CellEditor;
  using GridEditorForm::CellRefusal;
  using GridEditorForm::ListSource;
  using GridEditorForm::NewRecord;
  using GridEditorForm::SavingRefused;
  using GridEditorForm::errorTitle;
  using GridEditorForm::keepNewTicked;
  using GridEditorForm::markEdited;
  using GridEditorForm::reloadTab;
  using GridEditorForm::rowId;
  using GridEditorForm::saveIfDirty;

  // A double click on a data row: the window's own check (beforeDblClick), then the
  // page's dblClick, and where the page leaves it the cell's editor as the pattern opens it.
  void fgrWork_DblClick();
  // "Удалить" on the grid's current row: the page's deleteRow.
  void mnuDelete_Click() override;

 protected:
  // The pages, added in tab order: the page of a tab, and how many there are. A number
  // that is no tab gives the page of tab 0.
  void addPage(std::unique_ptr<GridEditorPage> page);
  GridEditorPage& tabPage(int tab) const;
  int pageCount() const { return static_cast<int>(pages_.size()); }

  // The page of the tab deletes the row ("Удалить" of a window with its own handler), and
  // whether it holds edits outside the grid.
  void deleteRow(int tab, int row);
  bool unsaved(int tab) const;

  // What the window checks before a double click on a data row reaches the page; false
  // opens nothing.
  virtual bool beforeDblClick(int /*tab*/, int /*row*/) { return true; }

  CellEditor editorFor(int tab, int col) const override;
  ListSource listSource(const QString& listName) const override;
  std::optional<CellRefusal> checkText(int tab, int row, int col, QString& text) override;
  void listChosen(int tab, int row, int col, std::int32_t code, const QString& text) override;
  void textWritten(int tab, int row, int col) override;
  void afterCommit(int tab, int row, int col) override;
  int mainTextColumn(int tab) const override;
  bool canAdd(int tab) const override;
  bool mayStartNewRow(int tab) override;
  std::vector<int> newRowCells(int tab) const override;
  void insertRow(int tab, int row) override;
  void loadTab(int tab) override;
  void saveTab(int tab) override;
  void columnWidths(int tab) override;
  void preparePopup(int tab, bool rowHasId) override;
  bool unsavedBesidesGrid() const override;
  NewRecord newRecord() const override;
  bool addNewRecord() override;

 private:
  // The tab of the page that holds the window's new record; -1 for none.
  int newRecordTab() const;

  std::vector<std::unique_ptr<GridEditorPage>> pages_;
};
