/*
 * Reads the clock once and stores the finished text in the global UnitsSummary, so both counts
 * belong to the same day as the date above them.
 */
#include "main_window/UnitsSummary.h"

#include "Clock.h"
#include "cartridges/clsCart.h"
#include "foundation/Globals.h"
#include "service_centre/clsCartApp.h"

void BuildUnitsSummary() {
  const vb::Date now = vb::Now();
  UnitsSummary = now.toDisplayText() + QStringLiteral("\r\nКартриджей: ") +
                 QString::number(clsCart().TotalUnitsOnDateLastDate(now.dateOnly())) +
                 QStringLiteral("\r\nАппаратов: ") + QString::number(clsCartApp().TotalUnitsOnDate(now.dateOnly()));
}
