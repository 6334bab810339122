#pragma once
// What belongs to one client, as the client card lists it: the client's cartridge cards,
// the views of them on the centre's web site, the client's apparatus cards, and the
// client's works month by month for the works chart. Each query takes the client's id
// as its one parameter.
#include <QString>
#include <cstdint>
#include <vector>

#include "VbDate.h"
#include "foundation/WorksChart.h"
#include "Variant.h"

// Fields: CartCards.ID, BarCode, Init, the manufacturer's and the model's names, the
// number of works on the card (CC), Remark; newest card first.
QString ClientCartridgesSql();
// Fields: the viewed cartridge card's Id, the time of the view, the viewer's address;
// views of cartridge cards only (tWWW.TypeDoc 9), newest first.
QString ClientWebViewsSql();
// Fields: AppCards.Id, Serial, Init, the manufacturer's, type's and model's names,
// Remark; newest card first.
QString ClientApparatusSql();

// The repair of an apparatus card whose talon the card prints: its latest one
// (AppRepair.Id); 0 when the card has had none.
std::int32_t LatestRepairOf(std::int32_t appCardId);

// One month of the works chart: the date of its first work, and the works of
// specification class 1 (refills), 2 (recoveries) and 3 (exchanges) in it.
struct WorkMonth {
  vb::Date date;
  std::int32_t qty = 0;   // class 1
  std::int32_t qtyR = 0;  // class 2
  std::int32_t qtyE = 0;  // class 3
};
// A work as the chart reads it: the day its cartridge was accepted and the class of its
// specification's type.
struct ChartWork {
  vb::Variant firstDate;
  vb::Variant classId;
};
// The months of the works, taken in their order: a work of another year or month than
// the last counted one opens the next month, dated by its own day; a work without a
// valid date is skipped; a work of another class opens its month but counts in no
// series. Months without works have none.
std::vector<WorkMonth> MonthBuckets(const std::vector<ChartWork>& works);
// The months of the client's works done by a specification, in the order of the days
// their cartridges were accepted.
std::vector<WorkMonth> ClientWorkMonths(std::int32_t clientId);
// Charts the client's works on the card's chart, as the cartridge card's chart draws a
// card's: the months go into the chart arrays (ChartMonths, ChartQty, ChartQtyR,
// ChartQtyE, cut to their number) and are drawn with font size 7 and no forecast; with
// no month the chart is only cleared. Errors go to the caller.
void DrawClientWorks(WorksChart& chart, std::int32_t clientId);
