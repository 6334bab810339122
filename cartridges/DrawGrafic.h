#pragma once
// The works chart's data: the works issued month by month, counted by specification
// class into the chart arrays (foundation/WorksChart.h) with their statistics, and an
// optional bucket for the forecast work, then drawn by the window's chart.
#include <QString>
#include <cstdint>

#include "VbDate.h"
#include "foundation/WorksChart.h"

// Charts the works of the card CurrentCartCard, or with no card those issued from the
// first to the last day of the period (both whole days). forecastClass 0: no forecast;
// 1 to 3 put a forecast work of that class at the date in forecastText, which is
// cleared when the forecast takes a bucket between two months. An error is shown
// titled "DrawGrafic"; what was gathered stays and nothing is drawn.
void DrawGrafic(WorksChart& chart, vb::Date from, vb::Date to, QString& forecastText, const QString& forecastLabel,
                std::int16_t forecastClass);

// The works of a card (bound: the card) or of a period (bound: its first midnight and
// the midnight after its last day) with their issue moments and classes.
QString WorksChartSql(bool forPeriod);
// A month's part of a period (bound: its first moment and the one after its last) counted
// in one row: its first issue moment, its works, and those of classes 1, 2 and 3.
QString WorksChartMonthSql();

// One bucket's count of one class (index 0 to 2) into WorkStats.
void WorkIntervalAdd(std::int16_t classIndex, std::int32_t count, vb::Date month);

// Recounts the works of every editing period of the years 1999 to 2004, making the
// periods that may still be made.
void RecountPeriodWorks();
