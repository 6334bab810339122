#pragma once
// What the barcode work mode makes the open cartridge card window do between two scans.
// The card window's side implements it over the window's own public operations; the
// mode finds the loaded window through the finder that the program hands it at start.
#include <functional>
#include <memory>

class BarCodeCard {
 public:
  // The card's tabs and the grid columns the mode steers to.
  enum Tab : int { kProperties = 0, kWorks = 1, kGoods = 2, kQuality = 3, kEternal = 5 };
  enum Col : int {
    kWorkWorker = 4,    // works: "Работник"
    kWorkSpec = 7,      // works: "Спецификация"
    kWorkIssue = 8,     // works: "Дата выдачи"
    kWeightEmpty = 3,   // quality: "Вес вх"
    kWeightFull = 4,    // quality: "Вес вых"
    kFundClient = 5     // exchange fund: "Клиент"
  };

  virtual ~BarCodeCard() = default;
  virtual void selectTab(int tab) = 0;
  // The grid shows its last row at the top (when it has rows) and makes it the row the
  // editors work on: the newest work is the one being received, worked on or issued.
  virtual void lastRowOnTop() = 0;
  // The grid's last row becomes its current row and the edited cell's row.
  virtual void lastRowCurrent() = 0;
  // Ticks "Добавить": a new work starts and its worker is scanned next.
  virtual void startNewWork() = 0;
  // Opens the text editor over that column of the current row for a scan (left-aligned,
  // empty) or for a typed value (with the cell's text).
  virtual void scanInto(int col, bool fromGrid, bool alignLeft) = 0;
  // The grid's double-click action on that column of the current row.
  virtual void doubleClick(int col) = 0;
  virtual void focusGrid() = 0;
};

// The loaded card window, or nullptr when none is open.
using BarCodeCardFinder = std::function<std::unique_ptr<BarCodeCard>()>;
void setBarCodeCardFinder(BarCodeCardFinder finder);
