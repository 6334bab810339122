/*
 * Hands the route sheet the id, the date and the route points straight from the controls of the
 * loaded task card. The finder re-aims one static source at the card; once the card is gone the
 * texts are empty and the points are none.
 */
#include "staff/windows/TaskRouteReportSource.h"

#include "FlexGrid.h"
#include "TextBox.h"
#include "staff/windows/TaskPage.h"
#include "staff/windows/frmTask.h"

printing::TaskRouteSource* TaskRouteReportSource::find() {
  auto* window = dynamic_cast<frmTask*>(vb::Forms::find(QString::fromLatin1(frmTask::FormName)));
  if (!window) return nullptr;
  static TaskRouteReportSource source;
  source.window_ = window;
  return &source;
}

QString TaskRouteReportSource::txId() const { return window_ && window_->txId ? window_->txId->Text() : QString(); }

QString TaskRouteReportSource::txDateTask() const {
  return window_ && window_->txDateTask ? window_->txDateTask->Text() : QString();
}

std::vector<printing::RoutePointRow> TaskRouteReportSource::routePoints() const {
  std::vector<printing::RoutePointRow> points;
  if (!window_ || window_->currentTab() != frmTask::kRoutes || !window_->fgrWork) return points;
  const vb::FlexGrid& g = *window_->fgrWork;
  // Row 0 holds the captions, so a grid with nothing else gives an empty list.
  for (int row = 1; row < g.Rows(); ++row)
    points.push_back({g.TextMatrix(row, kRtClient), g.TextMatrix(row, kRtAddress), g.TextMatrix(row, kRtTime),
                      g.TextMatrix(row, kRtRemark)});
  return points;
}
