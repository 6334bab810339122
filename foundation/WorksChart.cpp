/*
 * Defines the shared chart data: arrays start empty, statistics at zero.
 */
#include "foundation/WorksChart.h"

std::vector<vb::Date> ChartMonths;
std::vector<std::int32_t> ChartQty;
std::vector<std::int32_t> ChartQtyR;
std::vector<std::int32_t> ChartQtyE;
std::array<WorkClassStats, 3> WorkStats;
