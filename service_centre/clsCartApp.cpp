#include "service_centre/clsCartApp.h"

#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

std::int32_t clsCartApp::TotalUnitsOnDate(vb::Date day) {
  // The whole day: a reception stamped with its time of day still counts.
  const vb::Date from = day.dateOnly();
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Count(AppRepair.Id) AS CountOfId FROM AppRepair "
                     "WHERE AppRepair.DateFirst >= ? AND AppRepair.DateFirst < ?"),
      dao::dbOpenSnapshot, 0, {from, from.addDays(1)});
  if (rs.Eof()) return 0;
  const vb::Variant n = rs(0).Value();
  return n.isNull() ? 0 : n.toLong();
}

void clsCartApp::DeleteEmptyLinksToActs() {
  doOrErrorBox(
      [] {
        MainDb.Execute(QStringLiteral("UPDATE AppRepair LEFT JOIN AccountAct ON AppRepair.Id_actT = AccountAct.Id "
                                      "SET AppRepair.Id_actT = 0 "
                                      "WHERE (((AppRepair.Id_actT)>0) AND ((AccountAct.Id) Is Null))"),
                       dao::dbSeeChanges);
      },
      [] { return QStringLiteral("clsCartApp:DeleteEmptyLinksToActs"); });
}
