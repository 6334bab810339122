#pragma once
// The task card as the route sheet reads it while it is built (foundation/report_sources/TaskRouteSource.h).
// The program hands the print container TaskRouteReportSource::find at start.
#include <QPointer>

#include "foundation/report_sources/TaskRouteSource.h"

class frmTask;

class TaskRouteReportSource final : public printing::TaskRouteSource {
 public:
  // The loaded task card's source; nullptr when it is not loaded.
  static printing::TaskRouteSource* find();

  QString txId() const override;
  QString txDateTask() const override;
  // The card's one grid holds the stages while that page is shown: the points are read
  // only from the route page.
  std::vector<printing::RoutePointRow> routePoints() const override;

 private:
  QPointer<frmTask> window_;
};
