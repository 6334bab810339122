#pragma once
// What a window lends the works chart to draw with: its four control arrays, whose
// element 0 is the invisible pattern every drawn element is made like (lines lnDgr,
// labels lbDgr for month and count captions, shapes shDgr for the bars, labels lbYear),
// and the controls the axes are laid against. The chart itself (clsDGR) belongs to the
// staff subsystem; a window gets one through NewWorksChart, which the program wires.
#include <functional>
#include <memory>

#include "ControlArray.h"
#include "Label.h"
#include "Shape.h"
#include "foundation/WorksChart.h"

namespace vb {
class Control;
class Form;
}  // namespace vb

struct WorksChartHost {
  vb::Form* form = nullptr;  // its name chooses the layout ("frmCart", "frmClient", …)
  vb::ControlArray<vb::Line>* lnDgr = nullptr;
  vb::ControlArray<vb::Label>* lbDgr = nullptr;
  vb::ControlArray<vb::Shape>* shDgr = nullptr;
  vb::ControlArray<vb::Label>* lbYear = nullptr;
  vb::Control* fgrWork = nullptr;  // marks the chart's area
  vb::Control* cmbDoc1 = nullptr;  // the card and forecast windows: the chart ends above it
  vb::Control* fmFooter = nullptr; // the works diagram page: the chart ends above it
};

// Puts the invisible pattern (element 0) of each of the four arrays on the window's
// client area, as every window that hosts the chart designs them.
void AddWorksChartPatterns(QWidget* client, vb::ControlArray<vb::Line>& lnDgr, vb::ControlArray<vb::Label>& lbDgr,
                           vb::ControlArray<vb::Shape>& shDgr, vb::ControlArray<vb::Label>& lbYear);

using WorksChartMaker = std::function<std::unique_ptr<WorksChart>(const WorksChartHost&)>;
void setWorksChartMaker(WorksChartMaker maker);
// The chart for the window; one that draws nothing while the program has none.
std::unique_ptr<WorksChart> NewWorksChart(const WorksChartHost& host);
