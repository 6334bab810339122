#pragma once
// The popup menu of the card window's grid: which of its row commands a right click
// offers on the properties, works and goods tabs, and the five options of the window that
// live in this workstation's local settings.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace cartridges::cardpopup {

// The card window's tabs.
enum Tab : int { kProperties = 0, kWorks = 1, kGoods = 2, kQuality = 3, kWeb = 4, kFund = 5 };

// The right-clicked row as the menu needs it: the grid's texts of the current row.
struct Row {
  int tab = kProperties;
  int clickedRow = 0;  // 0: the header
  int gridRows = 0;    // header included
  QString id;          // column 0
  // works tab: columns 5, 6, 8, 10
  QString advice, specId, issueDate, defect;
  // goods tab: columns 4 and 11
  std::int32_t itemId = 0;
  std::int32_t batchId = 0;
};

// What the menu shows.
struct Items {
  bool analogs = false, history = false, add = false, viewSpec = false, deleteRow = false, deleteRowEnabled = false,
       deleteSpec = false, dateDelete = false, deleteDefect = false, deleteAdvice = false, wh = false;
  QString whCaption;
  std::int32_t historyParty = 0;  // the batch whose history "История партии" shows
};

// The menu for the row; nothing on the header, on a grid without rows, and on the
// quality, web-views and exchange-fund tabs. viewSpec is the state the tab left it in.
// The goods tab reads the item's category, its stock in the worker's warehouse and, for
// an administrator, the first batch of the line's transfer chain.
std::optional<Items> itemsFor(const Row& row, std::int16_t userStatus, bool viewSpec);

// One option of the window: its caption, local setting, questions and journal lines (empty
// for none).
struct Option {
  QString caption;
  std::int16_t setting;
  QString askOn, askOff, journalOn, journalOff;
};
const std::vector<Option>& options();
// Whether the option is on (its setting "1").
bool isOn(const Option& option);
// Stores the option on or off and, for a stored card, writes its journal line.
void store(const Option& option, bool on, std::int32_t cardId);

// The report of the passport button by shared setting 28, of the talon button by shared
// setting 38; 0 for a setting the button knows no report for.
std::int16_t passportReport(const QString& setting28);
std::int16_t talonReport(const QString& setting38);

}  // namespace cartridges::cardpopup
