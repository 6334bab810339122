#pragma once
// The works chart on a printed page: the page's arrays lnDgr, lbDgr, shDgr and lbYear
// (element 0 the invisible pattern) and its area fgrWork as the chart's drawing target
// (staff/WorksChartDrawing.h), for the passport and the works diagram. The chart counts
// in twips, the page in points.
//
// An auto-sized count caption takes a width estimated from its figures; the month slots
// are measured as the page is printed and previewed. A page draws its controls in the order made, later in front, so a
// bar asked to stand behind the others simply keeps its place.
#include <memory>

#include "Page.h"
#include "staff/WorksChartDrawing.h"

namespace reports {

class PageChartCanvas final : public WorksChartCanvas {
 public:
  explicit PageChartCanvas(print::Page& page) : p_(page) {}

  QString hostName() const override;
  ChartRect area() const override;
  ChartRect button() const override { return {}; }
  std::int32_t footerHeight() const override;
  std::int32_t hostHeight() const override;
  std::int32_t captionPatternHeight() const override;
  std::uint32_t barPatternFill() const override;
  std::int32_t textWidth(const QString& text, double fontSize) const override;
  void clear(ChartArray array) override;
  void load(ChartArray array, int index) override;
  bool exists(ChartArray array, int index) const override;
  int upper(ChartArray array) const override;
  std::vector<int> indexes(ChartArray array) const override;
  ChartLine line(int index) const override;
  void setLine(int index, const ChartLine& ends) override;
  void setLineLook(int index, std::uint32_t color, int width) override;
  ChartRect rect(ChartArray array, int index) const override;
  void place(ChartArray array, int index, const ChartRect& r) override;
  void moveTo(ChartArray array, int index, std::int32_t left, std::int32_t top) override;
  QString caption(ChartArray array, int index) const override;
  void setCaption(ChartArray array, int index, const QString& text, const ChartCaptionLook& look) override;
  void setBarFill(int index, std::uint32_t fill) override;
  void setBarBorder(int index, int width, std::uint32_t color) override;
  QString tag(ChartArray array, int index) const override;
  void setTag(ChartArray array, int index, const QString& tag) override;
  void show(ChartArray array, int index, int zorder = 0) override;

 private:
  print::Ctl ctl(ChartArray array, int index) const;

  print::Page& p_;
};

// A chart drawn on the page (the page's own canvas inside).
class PageChart final : public WorksChart {
 public:
  explicit PageChart(print::Page& page) : canvas_(page), drawing_(canvas_) {}
  void Init() override { drawing_.Init(); }
  std::int32_t DrawHistory(const std::vector<vb::Date>& months, const std::vector<std::int32_t>& refills,
                           const std::vector<std::int32_t>& recyclings, const std::vector<std::int32_t>& production,
                           std::int16_t fontSize, bool marker, vb::Date forecast, const QString& realDate) override {
    return drawing_.DrawHistory(months, refills, recyclings, production, fontSize, marker, forecast, realDate);
  }
  void Resize() override { drawing_.Resize(); }

 private:
  PageChartCanvas canvas_;
  WorksChartDrawing drawing_;
};

}  // namespace reports
