/*
 * Creates charts through one replaceable maker; while none is set, callers get a chart that draws
 * nothing.
 */
#include "foundation/WorksChartHost.h"

namespace {
WorksChartMaker& maker() {
  static WorksChartMaker m;
  return m;
}
}  // namespace

void setWorksChartMaker(WorksChartMaker m) { maker() = std::move(m); }

std::unique_ptr<WorksChart> NewWorksChart(const WorksChartHost& host) {
  if (maker()) return maker()(host);
  return std::make_unique<NoWorksChart>();
}
