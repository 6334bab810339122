#pragma once
// The items of a section's menu, each one row of its section's table: the caption the
// menu shows, who may use it, and the one thing it does: open a window with the values it
// is handed, ask for a whole report, or run a job of the main window (a journal's load,
// a report chosen by the view shown, a popup). A new item is one row here and its window
// in the form catalogue; the menu, the dispatch and the tests read the rows.
#include <variant>
#include <vector>

#include "foundation/ReportRequest.h"
#include "foundation/ui/JournalRefresh.h"

class frmStartN;

// Who may use a section's items or one item: every status, every status but the
// restricted worker (4), or only an administrator (1).
enum class Allowed { Everyone, NotRestricted, Administrator };
bool IsAllowed(Allowed allowed, int userStatus);

// A window opened by name through the form catalogue.
struct OpenWindow {
  const char16_t* form;
  int modal;  // vb::vbModal or vb::vbModeless
  // The views of the main window it may change, brought up to date when it closes.
  std::vector<MainView> refreshes = {};
  // Sets the hand-over values the window reads as it loads; false when the window is
  // not to be opened after all (the item has shown what there is to show).
  bool (*handOver)() = nullptr;
};

// A report whose request depends on what the main window shows; no request: the view
// shown has no report.
struct ChosenReport {
  std::optional<ReportRequest> (*request)(frmStartN& window);
};

// Anything else the main window does for the item.
struct RunJob {
  void (*run)(frmStartN& window);
};

struct SectionItem {
  const char16_t* caption;
  std::variant<OpenWindow, ReportRequest, ChosenReport, RunJob> action;
  Allowed allowed = Allowed::Everyone;
  // Told to a worker the item refuses; nothing is said when there is none.
  const char16_t* refusal = nullptr;
  // The status is read again from the database before it is checked: a worker raised to
  // administrator elsewhere may use the item at once.
  bool statusReadAgain = false;
};

// The items of each section, in the order of its menu.
std::vector<SectionItem> CartridgeItems();
std::vector<SectionItem> ComponentItems();
std::vector<SectionItem> ServiceItems();
std::vector<SectionItem> SalesItems();
std::vector<SectionItem> TaskItems();

// Runs item `item` (from 1) of the section of group `group` (from 1), unless the worker's
// status refuses the section's items or this one; nothing for an item not in the table.
void RunSectionItem(frmStartN& window, int group, int item);

// The windows that the section items open, each once, in the order of the tables.
std::vector<const char16_t*> SectionItemWindows();
