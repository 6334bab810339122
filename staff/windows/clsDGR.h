#pragma once
// clsDGR: the bar chart of works per calendar month drawn on a host window out of the
// host's own control arrays (lines lnDgr, labels lbDgr, bars shDgr, year captions
// lbYear; element 0 of each is the pattern). Each month gets three bars in its slot:
// recyclings on the left, refills in the middle, production on the right. The last
// twelve months are shown, or every month from the first one charted when that is
// longer ago. Every drawing starts from scratch; the numbers of the last drawing stay
// for Resize.
#include <QString>
#include <cstdint>
#include <vector>

#include "VbDate.h"
#include "foundation/ui/WorksChartHost.h"

class clsDGR final : public WorksChart {
 public:
  explicit clsDGR(const WorksChartHost& host) : h_(host) {}

  // Removes the elements of an earlier drawing and lays out the axes.
  void Init() override;
  std::int32_t DrawHistory(const std::vector<vb::Date>& dtW, const std::vector<std::int32_t>& inQTY,
                           const std::vector<std::int32_t>& inQTYR, const std::vector<std::int32_t>& inQTYE,
                           std::int16_t fontSize, bool blPrognoz, vb::Date dtPrognoz, const QString& stProgReal) override;
  // Lays a drawn chart out again after the host changed its size.
  void Resize() override;
  // Lays out the ticks, month and year captions and bars for slots of that width.
  void RedrawElements(std::int32_t step, std::int32_t slotCount);

 private:
  QString hostName() const;
  void layAxes(bool again);
  void init();
  void drawHistory(const std::vector<vb::Date>& dtW, const std::vector<std::int32_t>& inQTY,
                   const std::vector<std::int32_t>& inQTYR, const std::vector<std::int32_t>& inQTYE,
                   std::int16_t fontSize, bool blPrognoz, vb::Date dtPrognoz, const QString& stProgReal);
  void PrintYear(std::int32_t left, std::int32_t width, const QString& year);
  void SetPronozX1(vb::Shape* bar);
  void SetPronozX2(vb::Shape* bar, vb::Date slotDate, vb::Date real);
  std::int32_t axisHeight() const;

  WorksChartHost h_;
  std::int16_t maxQty_ = 0;
  std::int32_t unitStep_ = 0;
  std::int32_t originX_ = 0, originY_ = 0;
  std::int32_t slotWidth_ = 0;
  std::int16_t monthSpan_ = 0;
  int lastLineBeforeTicks_ = 0;
  int lastMonthCaption_ = 0;
  std::int32_t yearEdge_ = 0;
  bool drawn_ = false;
  std::int32_t connX1_ = 0, connY1_ = 0, connX2_ = 0, connY2_ = 0;
  std::int32_t captionUnit_ = 100;
  std::int32_t tickHeight_ = 100;
};
