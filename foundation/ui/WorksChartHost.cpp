/*
 * Gives a window its chart through a replaceable maker and lays out the hidden patterns that the
 * chart's elements are made from.
 */
#include "foundation/ui/WorksChartHost.h"

namespace {
WorksChartMaker& maker() {
  static WorksChartMaker m;
  return m;
}
}  // namespace

void setWorksChartMaker(WorksChartMaker m) { maker() = std::move(m); }

// The caller owns the result. With no maker set it gets a NoWorksChart, so it need not test for a
// missing chart; a maker's own result is passed on unchanged.
std::unique_ptr<WorksChart> NewWorksChart(const WorksChartHost& host) {
  if (maker()) return maker()(host);
  return std::make_unique<NoWorksChart>();
}

void AddWorksChartPatterns(QWidget* client, vb::ControlArray<vb::Line>& lnDgr, vb::ControlArray<vb::Label>& lbDgr,
                           vb::ControlArray<vb::Shape>& shDgr, vb::ControlArray<vb::Label>& lbYear) {
  // Each pattern goes in at index 0 and is hidden at once, so it does not show on the window
  // itself.
  lnDgr.add(0, new vb::Line(client, QStringLiteral("lnDgr")))->setVisible(false);
  auto* caption = new vb::Label(client, QStringLiteral("lbDgr"), QStringLiteral("L"));
  caption->Move(0, 0, 300, 200);
  lbDgr.add(0, caption)->setVisible(false);
  auto* bar = new vb::Shape(client, QStringLiteral("shDgr"));
  bar->Move(0, 0, 195, 255);
  bar->setBackStyle(1);
  bar->setFillStyle(0);
  bar->setFillColor(0xE1FFFF);
  shDgr.add(0, bar)->setVisible(false);
  auto* year = new vb::Label(client, QStringLiteral("lbYear"), QStringLiteral("2002"));
  year->Move(0, 0, 500, 250);
  lbYear.add(0, year)->setVisible(false);
}
