#pragma once
// The monthly works chart: the month buckets of works by specification class that the
// chart routines gather (the card's, the forecast's, the period's, the client card's),
// their per-class statistics, and the drawing of them on a host window. Whichever
// routine ran last is what the arrays hold; the printed works diagram reads them after.
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "VbDate.h"

// Statistics of one specification class over the buckets of the last chart.
struct WorkClassStats {
  std::int32_t MinQty = 0;
  vb::Date MinMonth;
  std::int32_t MaxQty = 0;
  vb::Date MaxMonth;
  std::int32_t AvgQty = 0;
  std::int32_t SumQty = 0;
};

// One slot per month bucket and one extra last slot (a forecast, or zeros and a zero
// date): the month's first issue moment (or the forecast date), and the works of class 1
// (refills), 2 (recyclings) and 3 (production) in it.
extern std::vector<vb::Date> ChartMonths;
extern std::vector<std::int32_t> ChartQty;
extern std::vector<std::int32_t> ChartQtyR;
extern std::vector<std::int32_t> ChartQtyE;
// Class 1 at index 0, class 2 at 1, class 3 at 2.
extern std::array<WorkClassStats, 3> WorkStats;

// The chart drawn on one host window (clsDGR). Every drawing starts afresh: Init clears
// what an earlier one left and lays out the axes; DrawHistory draws the bars of the
// months against their dates; Resize lays a drawn chart out again for the host's size.
class WorksChart {
 public:
  virtual ~WorksChart() = default;
  virtual void Init() = 0;
  // marker: mark the forecast month (forecast) and join it to the month the forecast
  // work really came in (realDate, a text that may be no date). Always 0.
  virtual std::int32_t DrawHistory(const std::vector<vb::Date>& months, const std::vector<std::int32_t>& refills,
                                   const std::vector<std::int32_t>& recyclings,
                                   const std::vector<std::int32_t>& production, std::int16_t fontSize, bool marker,
                                   vb::Date forecast, const QString& realDate) = 0;
  virtual void Resize() = 0;
};

// A chart that draws nothing: for gathering the buckets alone.
class NoWorksChart final : public WorksChart {
 public:
  void Init() override {}
  std::int32_t DrawHistory(const std::vector<vb::Date>&, const std::vector<std::int32_t>&,
                           const std::vector<std::int32_t>&, const std::vector<std::int32_t>&, std::int16_t, bool,
                           vb::Date, const QString&) override {
    return 0;
  }
  void Resize() override {}
};
