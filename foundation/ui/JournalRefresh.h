#pragma once
// A window opened from the main window may store or delete rows that one of the main
// window's views shows (a journal, the side dashboards). When it closes, that view is
// brought up to date, so that the worker sees what he stored without pressing
// "Журнал". Whoever opens the window says which view it may change (ShowFormRefreshing,
// or refreshOnClose for a window already loaded, which may also name its own); the main
// window says how it brings each view up to date (setMainViewRefresher). A view is
// refreshed only when the main database was written while the window was open, by the
// window or by anything it opened, and only once the window's unloading is over (the
// next turn of the event loop), so that the handler that closed it has returned.
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace vb {
class Form;
}

// The main window's views, the journals by their grid's index.
enum class MainView : int {
  CartridgeJournal = 0,
  GoodsJournal = 1,
  ServiceJournal = 2,
  SalesJournal = 3,
  TaskJournal = 4,
  // The side dashboards: the warehouses' state, the limits, the service state, the debts.
  Dashboards = 5,
};

// When `window` unloads, `view` is brought up to date if the main database was written
// since this call. `rowId` names the journal row the window was opened on (0: none),
// which the main window keeps current after the refresh. A window may be given several
// views.
void refreshOnClose(vb::Form* window, MainView view, std::int32_t rowId = 0);
// Shows the form by name as ShowForm does (nullptr and the "not built" message for one
// the program does not have), with refreshOnClose counted from before its loading, so
// that what it writes as it loads or activates counts too.
vb::Form* ShowFormRefreshing(const QString& formName, int modal, std::initializer_list<MainView> views,
                             std::int32_t rowId = 0);
vb::Form* ShowFormRefreshing(const QString& formName, int modal, const std::vector<MainView>& views,
                             std::int32_t rowId = 0);

// The main window's way of bringing a view up to date, given the row id the window was
// opened on (0: none). An empty function (no main window) refreshes nothing.
using MainViewRefresher = std::function<void(MainView view, std::int32_t rowId)>;
void setMainViewRefresher(MainViewRefresher refresher);
// Runs the refreshes that closed windows left waiting, at once (tests; the event loop
// runs them by itself).
void runWaitingRefreshes();
