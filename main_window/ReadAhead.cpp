#include "main_window/ReadAhead.h"

#include "Clock.h"
#include "Recordset.h"
#include "accounts/WorkCounters.h"
#include "foundation/Globals.h"
#include "main_window/Dashboards.h"
#include "service_centre/clsCartApp.h"
#include "warehouse/clsTovar.h"

namespace {
void readThrough(const QString& sql) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot);
  if (!rs.Eof()) rs.MoveLast();
}
}  // namespace

void ReadAheadMainWindow() {
  // The side dashboards, the largest reads of the loading, in the order it reads them.
  const vb::Date today = vb::Now().dateOnly();
  WorkCountsOnDate(today);
  clsTovar().WHFiguresBetweenDate(today, today);
  clsCartApp().OpenRepairsByType();
  readThrough(BorgsSql());
}
