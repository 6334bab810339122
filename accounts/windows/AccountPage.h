#pragma once
// One page of the account window (frmAccount), a GridEditorPage
// (foundation/ui/GridEditorPage.h) bound to its tab: what the rows of fgrWork are on it,
// which cell opens which editor, what a choice leads to, how a row is added, deleted and
// written back, and the page's own controls. The window, its frame, hands it the
// pattern's hooks for its tab and keeps the header, the sums, the buttons, the tab switch
// and the editors, the same way for every page.
//
// The positions of the account and the lines of a document are rows of one shape (work,
// group, item, quantity, price): PositionRowsPage edits them for both pages. The pages
// themselves are AccountPositionsPage, AccountDocumentsPage and AccountPaymentsPage,
// each in its own files.
#include <QString>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "accounts/AccountCard.h"
#include "accounts/windows/frmAccount.h"
#include "foundation/report_sources/AccountSource.h"
#include "foundation/ui/GridEditorPage.h"

namespace vb {
class FlexGrid;
}

// A number of a grid's cell; 0 outside the data rows and for an empty cell or a text.
double numberIn(const vb::FlexGrid* grid, int row, int col);
// The column's total over the data rows, half up to the cent, leaving one row out (0: none).
double columnTotal(const vb::FlexGrid* grid, int col, int skippedRow = 0);
// The grid's figures in those columns and its dates shown whole: a column too narrow for
// its widest widens, the room off the widest other column. Once the rows are in, and
// again whenever the columns are laid out anew.
void fitFigures(vb::FlexGrid* grid, std::initializer_list<int> cols);

class AccountPage : public GridEditorPage {
 public:
  AccountPage(frmAccount& card, int tab) : GridEditorPage(card, tab), card_(card) {}

  // Every page adds rows, after the window's own checks in mayStartNewRow.
  bool canAdd() const override { return true; }
  // Shows or hides the page's own controls; the window has laid out its own before.
  virtual void showControls(bool /*shown*/) {}
  // Lays out the page's own controls in the room the window gives them: from left and top,
  // that wide, down to bottom.
  virtual void layout(int /*left*/, int /*top*/, int /*width*/, int /*bottom*/) {}
  // The page's print options as the workstation left them, when the window opens.
  virtual void loadPrintOptions() {}
  // Whether the page shows a stored row ("Удалить", "Печать" and the document button).
  virtual bool showsStoredRow() const;

  // ---- editing ----
  // A page's editor() may open an editor of its own (the month view) and return none.
  // A choice of the list editor the page takes itself (a step of a two-step list); false
  // lets the window write it.
  virtual bool listFound() { return false; }
  // A day chosen in the month view for the cell edited last.
  virtual void dateClicked(vb::Date /*day*/) {}

  // ---- adding and deleting ----
  // mayStartNewRow runs after the window's own checks (client, organisation, period, the
  // account stored); a failing insertRow raises vb::Error and the window takes the row away.
  // The totals the page shows, again from its rows.
  virtual void sumUp() {}
  // The popup's items for the current row (the window has hidden the document items).
  void preparePopup(bool rowHasId) override;
  // "Создать документ" / "Выдача со склада".
  virtual void documentCommand() {}
  // "Выбрать все позиции для документа" on the page.
  virtual void selectAllForDocument() {}
  // The stored row of that id made current (the window opened on it).
  virtual void showRow(std::int32_t /*id*/) {}
  // "Выдача с ручным выбором" for the page's current row.
  virtual void handPickedIssue() {}

  // ---- printing ----
  // "Печать" on a page of documents: its current document.
  virtual void printDocument() {}
  // What the printed forms read of the page: the document chosen in its list (all "" when
  // none is) and its print options.
  virtual printing::AccountDocument chosenDocument() const { return {}; }
  struct PrintOptions {
    QString powerOfAttorney;      // the client's, for a waybill
    bool dateLeftOut = false;     // "Не печатать дату в документе"
    bool buyerPrinted = false;    // "Печатать покупателя в товарном чеке"
    bool materialsShown = false;  // "Показывать списанные материалы"
  };
  virtual PrintOptions printOptions() const { return {}; }

 protected:
  frmAccount& card() const { return card_; }
  bool inBelarus() const { return card_.country() == frmAccount::kBelarus; }
  bool inUkraine() const { return card_.country() == frmAccount::kUkraine; }
  double cell(int row, int col) const { return numberIn(grid(), row, col); }
  // The width the page's columns share: the grid's inside its border and scroll bar.
  int gridWidth() const;
  // The account's date lies in an open period (warn: the closed period's message).
  bool periodOpen(bool warn) const;
  static bool confirmDeletion();
  // The client's discount the header shows, as a percent (0 when none or not a number).
  double discountPercent() const;
  // A column's width in whole twips.
  static int w(double v) { return static_cast<int>(std::lround(v)); }

 private:
  frmAccount& card_;
};

// The rows of a position: the account's positions and the lines of a document.
class PositionRowsPage : public AccountPage {
 public:
  using AccountPage::AccountPage;

  CellEditor editor(int row, int col) const override;
  ListSource list(const QString& name) const override;
  std::optional<CellRefusal> checkText(int row, int col, QString& text) override;
  void listChosen(int row, int col, std::int32_t code, const QString& text) override;
  bool listFound() override;
  void textWritten(int row, int col) override;
  std::vector<int> newRowCells() const override;
  void preparePopup(bool rowHasId) override;

  // The row's sum from its price and quantity, and the page's totals after it.
  void SetSumRow(int row);
  // Whether a row still has something to take into a document (to deliver).
  bool PositionsExistToVid() const;
  // "Выбрать все позиции для документа": what is left of every row to take.
  void mnuActSelect_Click();
  void selectAllForDocument() override { mnuActSelect_Click(); }

 protected:
  accounts::accountcard::Position positionOf(int row) const;
  void positionsColumns();
  // The quantities, prices and sums of the rows shown whole (fitFigures).
  void fitPositionFigures() const;
  // The unsaved row's empty numbers as 0 before it is stored.
  void zeroNumbers(int row) const;
  // What the worker's warehouse holds of the row's item.
  double available(int row) const;

 private:
  void priceCartridgeWork(int row);
  // The model list follows the manufacturer's on the item column; the item cell's editor
  // starts the two steps again.
  mutable bool modelStep_ = false;
  std::int32_t manufacturer_ = 0;
};
