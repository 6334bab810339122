#include "main_window/ReadAhead.h"

#include "Recordset.h"
#include "foundation/Globals.h"
#include "main_window/Dashboards.h"
#include "service_centre/clsCartApp.h"
#include "warehouse/clsTovar.h"

namespace {
void readThrough(const QString& sql) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot);
  if (!rs.Eof()) rs.MoveLast();
}

struct KeptCounts {
  vb::Date day;
  vb::Date readAt;
  DayWorkCounts counts;
};
std::optional<KeptCounts> g_kept;
}  // namespace

void ReadAheadMainWindow() {
  // The side dashboards, the largest reads of the loading, in the order it reads them.
  const vb::Date now = vb::Now();
  const vb::Date today = now.dateOnly();
  g_kept.reset();
  g_kept = KeptCounts{today, now, WorkCountsOnDate(today)};
  clsTovar().WHFiguresBetweenDate(today, today);
  clsCartApp().OpenRepairsByType();
  readThrough(BorgsSql());
}

std::optional<DayWorkCounts> TakeReadAheadWorkCounts(vb::Date day) {
  std::optional<KeptCounts> kept = std::move(g_kept);
  g_kept.reset();
  if (!kept || kept->day != day.dateOnly() || vb::Now() < kept->readAt ||
      kept->readAt.addSeconds(60) < vb::Now()) return std::nullopt;
  return std::move(kept->counts);
}
