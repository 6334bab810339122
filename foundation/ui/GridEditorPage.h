#pragma once
// One page of a window of many pages over one grid (the apparatus card, the task card,
// the cartridge card, the account): what the page's rows are, which cell opens which
// editor, what a chosen or typed value does, how a row is added, deleted and written
// back. The window, a PagedGridEditorForm (foundation/ui/PagedGridEditorForm.h), is the
// frame: it owns one page per tab of tbDoc and hands each hook of the pattern to the
// page of the tab, the same way for every window; the page switch, the editors, the
// buttons and the layout stay the frame's.
//
// A page is a class of its own file, derived from the window's page base (which adds
// what that window's pages share) and made by a factory of that base.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/ui/PagedGridEditorForm.h"

class GridEditorPage {
 public:
  using CellEditor = PagedGridEditorForm::CellEditor;
  using CellRefusal = PagedGridEditorForm::CellRefusal;
  using ListSource = PagedGridEditorForm::ListSource;
  using SavingRefused = PagedGridEditorForm::SavingRefused;

  explicit GridEditorPage(PagedGridEditorForm& form) : form_(form) {}
  // A page bound to its tab acts on that tab even when another page calls it (the account
  // window's pages hand rows to each other).
  GridEditorPage(PagedGridEditorForm& form, int ownTab) : form_(form), ownTab_(ownTab) {}
  virtual ~GridEditorPage() = default;
  GridEditorPage(const GridEditorPage&) = delete;
  GridEditorPage& operator=(const GridEditorPage&) = delete;

  // ---- loading and saving ----
  // Fills the grid (and the page's own controls) for the window's record.
  virtual void load() = 0;
  // Writes the rows edited since loading (editedRows()) through one core operation. A
  // failure raises vb::Error; a refusal shows its message and throws SavingRefused.
  // Either way the page keeps its edits and its flag.
  virtual void save() {}
  // The page's column widths from the grid's width (after loading and on resize).
  virtual void columnWidths() {}
  // Edits the page holds outside the grid, kept from a closing.
  virtual bool unsaved() const { return false; }
  // The window's record is new, not stored yet, and this page makes it: its "Добавить"
  // (mayStartNewRow) stores it, as "Ok" and Yes to the closing question then do
  // (GridEditorForm::newRecord).
  using NewRecord = PagedGridEditorForm::NewRecord;
  virtual NewRecord newRecord() const { return NewRecord::None; }

  // ---- editing ----
  // The editor a double click on the cell opens.
  virtual CellEditor editor(int /*row*/, int /*col*/) const { return CellEditor::none(); }
  // The lists the page's cells choose from, by the name editor() gave.
  virtual ListSource list(const QString& /*name*/) const { return {}; }
  // The column "Редактировать" opens (-1: the one pointed at last).
  virtual int editColumn() const { return -1; }
  // A double click on a data row; true when the page handled it itself (a picker, the
  // month view, a refusal), false to open editor().
  virtual bool dblClick(int /*row*/, int /*col*/) { return false; }
  // Enter's check of a typed text; a refusal keeps the editor open after its message.
  virtual std::optional<CellRefusal> checkText(int /*row*/, int /*col*/, QString& /*text*/) { return std::nullopt; }
  // A list choice for the cell; by default its text goes in.
  virtual void listChosen(int row, int col, std::int32_t code, const QString& text);
  // After an accepted text or list choice went into the cell.
  virtual void textWritten(int /*row*/, int /*col*/) {}
  // Once the editor has closed: what the edit leads to next.
  virtual void afterCommit(int /*row*/, int /*col*/) {}

  // ---- adding and deleting ----
  // "Добавить": whether the page adds rows at all, its precondition (showing its own
  // refusal), the cells a new row visits in order and the inserter that stores it.
  virtual bool canAdd() const { return false; }
  virtual bool mayStartNewRow() { return true; }
  virtual std::vector<int> newRowCells() const { return {}; }
  virtual void insertRow(int /*row*/) {}
  // "Удалить" on the row: the page's checks, its question, the core's deletion and the
  // row out of the grid.
  virtual void deleteRow(int /*row*/) {}
  // The popup's items for the current row.
  virtual void preparePopup(bool /*rowHasId*/) {}

 protected:
  // The parts of the frame the pages use, on the page's own tab or else the tab the grid
  // holds.
  vb::FlexGrid* grid() const { return form_.fgrWork; }
  int tab() const { return ownTab_ >= 0 ? ownTab_ : form_.currentTab(); }
  void setDirty() const { form_.setDirty(tab()); }
  void markEdited(int row) const { form_.markEdited(tab(), row); }
  std::vector<int> editedRows() const { return form_.editedRows(tab()); }
  std::int32_t rowId(int row) const { return form_.rowId(tab(), row); }
  void keepNewTicked() const { form_.keepNewTicked(); }
  bool saveIfDirty(int which) const { return form_.saveIfDirty(which); }
  void reload(int which) const { form_.reloadTab(which); }
  // The title of a handler's error box: the window's name, a blank, the handler.
  QString errorTitle(const QString& handler) const { return form_.errorTitle(handler); }
  // The text editor txtWork(0) over the cell, with the alignment (0 left, 2 centre).
  void openText(int row, int col, int alignment) const;
  // A saving refused after its message: nothing written, the edits stay.
  [[noreturn]] static void refuseSaving() { throw SavingRefused{}; }

 private:
  PagedGridEditorForm& form_;
  int ownTab_ = -1;
};
