#pragma once
// The works chart of the client card: the works done on the client's cartridges, month
// by month of their reception, counted by the class of their specification, and drawn by
// the same chart as the cartridge card's. Only works with a specification count; a work
// whose reception date is missing or no date is left out; a month without works gets no
// bucket; a work of a class other than refill (1), recycling (2) or production (3) opens
// its month's bucket without counting in any series.
#include <cstdint>
#include <vector>

#include "Variant.h"
#include "VbDate.h"
#include "foundation/WorksChart.h"

// One work as the chart reads it: its reception moment and its specification's class.
struct ChartWork {
  vb::Variant firstDate;
  std::int32_t classId = 0;
};

// The month buckets of works given in the order of their reception: each bucket dated
// with the first counted work of its month, and its refills, recyclings and production.
struct WorkBuckets {
  std::vector<vb::Date> months;
  std::vector<std::int32_t> refills;
  std::vector<std::int32_t> recyclings;
  std::vector<std::int32_t> production;
};
WorkBuckets BucketsByReception(const std::vector<ChartWork>& works);

// The client's works with a specification, by reception: FirstDate and the class of
// the specification's type; one parameter, the client.
QString ClientWorksChartSql();

// Charts the client's works on `chart` (the client card's), leaving the buckets in the
// chart arrays (ChartMonths, ChartQty, ChartQtyR, ChartQtyE). Without a bucket the chart
// is only cleared. Errors go to the caller.
void DrawClientWorks(WorksChart& chart, std::int32_t clientId);
