#pragma once
// One page of the apparatus card (frmAppCard). The card is one window over one grid,
// fgrWork, refilled whenever the page changes; each page says what its rows are, which
// editor each cell opens, what a committed value does, how "Добавить" adds a row, how
// the current row is deleted and how the page's edits are written back. The window does
// the rest the same way for every page: the page switch, the editors, the read-only view
// of an account, the memo mode, the buttons and the layout.
//
// A page is a class of its own file (frmAppCardProperties.cpp, frmAppCardRepairs.cpp …)
// made by its factory below; a page's own controls (a second grid, a chooser) are made
// in its constructor on card.client() and shown or hidden by showControls.
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "service_centre/windows/frmAppCard.h"

class AppCardPage {
 public:
  using CellEditor = frmAppCard::CellEditor;
  using CellRefusal = frmAppCard::CellRefusal;

  explicit AppCardPage(frmAppCard& card) : card_(card) {}
  virtual ~AppCardPage() = default;
  AppCardPage(const AppCardPage&) = delete;
  AppCardPage& operator=(const AppCardPage&) = delete;

  // Fills fgrWork (and the page's own controls) for CurrentAppCard.
  virtual void load() = 0;
  // Writes the rows edited since loading (card().editedRows(page)) through one core
  // operation. A failure raises vb::Error; a refusal shows its message and throws
  // frmAppCard::SavingRefused. Either way the page keeps its edits and its flag.
  virtual void save() {}
  // The page's column widths from fgrWork's width (after loading and on resize).
  virtual void columnWidths() {}
  // Shows or hides the page's own controls; the window has laid out its own before.
  virtual void showControls(bool /*shown*/) {}

  // ---- editing ----
  // The editor a double click on the cell opens.
  virtual CellEditor editor(int /*row*/, int /*col*/) const { return CellEditor::none(); }
  // A double click on a data row outside the read-only view; true when the page opened
  // an editor of its own (the month view, the memo, a picker), false to open editor().
  virtual bool dblClick(int /*row*/, int /*col*/) { return false; }
  // Enter's check of a typed text; a refusal keeps the editor open after its message
  // (and drops the text when the page is being left).
  virtual std::optional<CellRefusal> checkText(int /*row*/, int /*col*/, QString& /*text*/) { return std::nullopt; }
  // A list choice for the cell; by default its text goes in.
  virtual void listChosen(int row, int col, std::int32_t code, const QString& text);
  // A typed name the list does not hold.
  virtual void notInList(int /*row*/, int /*col*/, const QString& /*text*/) {}
  // After an accepted text, list choice or memo went into the cell (its journal line).
  virtual void textWritten(int /*row*/, int /*col*/) {}
  // Once the editor has closed: what the edit leads to next.
  virtual void afterCommit(int /*row*/, int /*col*/) {}
  // A day chosen in the month view for the cell (already allowed by the closed period).
  virtual void dateClicked(int /*row*/, int /*col*/, vb::Date /*day*/) {}

  // ---- adding and deleting ----
  // "Добавить": whether the page adds rows at all, and the adding itself. A page that
  // writes its row at once does it in mayStartNewRow and returns false (the box is then
  // cleared); one that leads the worker through the new row's cells returns true and
  // names them in newRowCells, its insertRow storing the row after the last one.
  virtual bool canAdd() const { return false; }
  virtual bool mayStartNewRow() { return false; }
  virtual std::vector<int> newRowCells() const { return {}; }
  virtual void insertRow(int /*row*/) {}
  // "Удалить", the popup's "Удалить" and the Delete key on the row: the page's checks,
  // its question, the core's deletion and the row out of the grid.
  virtual void deleteRow(int /*row*/) {}
  // The popup's items for the current row.
  virtual void preparePopup(bool /*rowHasId*/) {}

  // Edits the page holds outside fgrWork (a second grid), kept from a closing.
  virtual bool unsaved() const { return false; }
  // "Удалить" while fgrWH was clicked last (pages 3 and 5).
  virtual void deleteSecondRow() {}
  // The window activated (every page is told, also one not shown).
  virtual void activated() {}
  // A button of cmbDoc the page serves: "Талон" and the journal (the web page's file,
  // with the card's documents), "Выдать со склада" (the parts page). A page that owns a
  // button also shows it in showControls, whichever page is shown.
  virtual void command(int /*index*/) {}

 protected:
  frmAppCard& card() const { return card_; }

 private:
  frmAppCard& card_;
};

// The pages, one file each.
std::unique_ptr<AppCardPage> makePropertiesPage(frmAppCard& card);   // 0 "Свойства"
std::unique_ptr<AppCardPage> makeRepairsPage(frmAppCard& card);      // 1 "Ремонты"
std::unique_ptr<AppCardPage> makeAccessoriesPage(frmAppCard& card);  // 2 "Аксессуары"
std::unique_ptr<AppCardPage> makeGoodsPage(frmAppCard& card);        // 3 "Детали/Работы"
std::unique_ptr<AppCardPage> makeCountersPage(frmAppCard& card);     // 4 "Показания счетчика"
std::unique_ptr<AppCardPage> makeStatesPage(frmAppCard& card);       // 5 "Состояние ремонта"
std::unique_ptr<AppCardPage> makeWebPage(frmAppCard& card);          // 6 "Интернет"
