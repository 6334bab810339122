#pragma once
// The task card's route page as the route sheet reads it.
#include <QString>
#include <vector>

namespace printing {

// The task card ("Задание") as the route sheet reads it: the task's number and date, and
// the points of its route page in the card's order.
struct RoutePointRow {
  QString client, address, time, remark;
};

class TaskRouteSource {
 public:
  virtual ~TaskRouteSource() = default;
  // txId: the task's number; txDateTask: its date and time as the card shows them.
  virtual QString txId() const = 0;
  virtual QString txDateTask() const = 0;
  // The route points; none unless the card stands on its route page.
  virtual std::vector<RoutePointRow> routePoints() const = 0;
};

}  // namespace printing
