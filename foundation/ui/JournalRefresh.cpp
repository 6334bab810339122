/*
 * Ties the unloading of a window to a later refresh of a main window view. A watch remembers the
 * database's change count; if the count differs when the window unloads, the view and row id join
 * a queue, which a zero-delay timer empties through the one registered refresher. The queue and
 * the refresher are function-local statics, so every window shares them.
 */
#include "foundation/ui/JournalRefresh.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <utility>
#include <vector>

#include "Form.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"

namespace {

MainViewRefresher& refresher() {
  static MainViewRefresher r;
  return r;
}

// The views waiting for the event loop, each once.
std::vector<std::pair<MainView, std::int32_t>>& waiting() {
  static std::vector<std::pair<MainView, std::int32_t>> w;
  return w;
}

void request(MainView view, std::int32_t rowId) {
  auto& w = waiting();
  for (const auto& [v, id] : w)
    if (v == view && id == rowId) return;
  // Only the request that finds the queue empty starts a timer; later ones ride on it. Rows 7 and
  // 8 of one journal queued in the same turn make one timer and two refreshes.
  const bool first = w.empty();
  w.emplace_back(view, rowId);
  if (first) QTimer::singleShot(0, [] { runWaitingRefreshes(); });
}

void watch(vb::Form* window, MainView view, std::int32_t rowId, long long writtenBefore) {
  // Shared, because the lambda copies the pointer before connect returns the handle it will need
  // to disconnect itself.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(window, &vb::Form::unloaded, [connection, view, rowId, writtenBefore] {
    QObject::disconnect(*connection);
    if (MainDb.TotalChanges() != writtenBefore) request(view, rowId);
  });
}

}  // namespace

void setMainViewRefresher(MainViewRefresher r) { refresher() = std::move(r); }

void refreshOnClose(vb::Form* window, MainView view, std::int32_t rowId) {
  if (window) watch(window, view, rowId, MainDb.TotalChanges());
}

vb::Form* ShowFormRefreshing(const QString& formName, int modal, std::initializer_list<MainView> views,
                             std::int32_t rowId) {
  return ShowFormRefreshing(formName, modal, std::vector<MainView>(views), rowId);
}

vb::Form* ShowFormRefreshing(const QString& formName, int modal, const std::vector<MainView>& views,
                             std::int32_t rowId) {
  if (!vb::Forms::find(formName) && !vb::Forms::isRegistered(formName)) return ShowForm(formName, modal);
  const long long writtenBefore = MainDb.TotalChanges();
  vb::Form* f = vb::Forms::get(formName);
  if (!f) return nullptr;
  // Attached before Show, since a modal Show may return only after the unload. Dashboards take row
  // 0, so requests from different rows merge into one.
  for (MainView view : views) watch(f, view, view == MainView::Dashboards ? 0 : rowId, writtenBefore);
  f->Show(modal);
  return f;
}

void runWaitingRefreshes() {
  // The queue is emptied first: a request made by a refresher then starts a fresh queue and timer
  // instead of changing the vector being walked.
  auto requests = std::exchange(waiting(), {});
  for (const auto& [view, rowId] : requests) {
    // The main window may have gone meanwhile: its refresher goes with it.
    if (!refresher()) return;
    try {
      refresher()(view, rowId);
    } catch (const vb::Error&) {
      // The view stays as it was; "Журнал" loads it again.
    }
  }
}
