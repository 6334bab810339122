#include "main_window/ReadAhead.h"

#include "Recordset.h"
#include "foundation/Globals.h"
#include "main_window/Dashboards.h"
#include "service_centre/clsCartApp.h"

namespace {
void readThrough(const QString& sql) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot);
  if (!rs.Eof()) rs.MoveLast();
}
}  // namespace

void ReadAheadMainWindow() {
  // The side dashboards read before the window shows, the largest reads of the loading,
  // in the order it reads them; read raw, so that a failure shows no box (the loading
  // itself reports it).
  readThrough(clsCartApp::OpenRepairsByTypeSql());
  readThrough(BorgsSql());
}
