#pragma once
// clsDGR: the works chart (staff/WorksChartDrawing.h) drawn on a host window out of the
// host's own control arrays (lines lnDgr, labels lbDgr for month and count captions,
// bars shDgr, year captions lbYear; element 0 of each is the pattern), laid against the
// window's works grid and button row.
#include <QString>
#include <cstdint>
#include <vector>

#include "VbDate.h"
#include "foundation/ui/WorksChartHost.h"
#include "staff/WorksChartDrawing.h"

// The window's arrays as the chart's drawing target (twips, the window's scale).
class WindowChartCanvas final : public WorksChartCanvas {
 public:
  explicit WindowChartCanvas(const WorksChartHost& host) : h_(host) {}

  QString hostName() const override;
  ChartRect area() const override;
  ChartRect button() const override;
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
  vb::Control* control(ChartArray array, int index) const;
  vb::Label* label(ChartArray array, int index) const;

  WorksChartHost h_;
};

class clsDGR final : public WorksChart {
 public:
  explicit clsDGR(const WorksChartHost& host) : canvas_(host), drawing_(canvas_) {}

  // Removes the elements of an earlier drawing and lays out the axes.
  void Init() override { drawing_.Init(); }
  std::int32_t DrawHistory(const std::vector<vb::Date>& dtW, const std::vector<std::int32_t>& inQTY,
                           const std::vector<std::int32_t>& inQTYR, const std::vector<std::int32_t>& inQTYE,
                           std::int16_t fontSize, bool blPrognoz, vb::Date dtPrognoz, const QString& stProgReal) override {
    return drawing_.DrawHistory(dtW, inQTY, inQTYR, inQTYE, fontSize, blPrognoz, dtPrognoz, stProgReal);
  }
  // Lays a drawn chart out again after the host changed its size.
  void Resize() override { drawing_.Resize(); }
  // Lays out the ticks, month and year captions and bars for slots of that width.
  void RedrawElements(std::int32_t step, std::int32_t slotCount) { drawing_.RedrawElements(step, slotCount); }

 private:
  WindowChartCanvas canvas_;
  WorksChartDrawing drawing_;
};
