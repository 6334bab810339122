#include "cartridges/clsCart.h"

#include "Recordset.h"
#include "foundation/Globals.h"

void clsCart::ClearLinksEmptyDocs() {
  MainDb.Execute(QStringLiteral("UPDATE CartCardsTable LEFT JOIN AccountAct ON CartCardsTable.Id_actT = AccountAct.Id "
                                "SET CartCardsTable.Id_actT = 0 "
                                "WHERE (((CartCardsTable.Id_actT)>0) AND ((AccountAct.Id) Is Null))"),
                 dao::dbSeeChanges);
}

std::int32_t clsCart::TotalUnitsOnDateLastDate(vb::Date day) {
  const vb::Date from = day.dateOnly();
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Count(CartCardsTable.Id) AS CountOfId FROM CartCardsTable "
                     "WHERE CartCardsTable.LastDate >= ? AND CartCardsTable.LastDate < ? AND CartCardsTable.Spec > 0"),
      dao::dbOpenSnapshot, 0, {from, from.addDays(1)});
  if (rs.Eof()) return 0;
  const vb::Variant n = rs(0).Value();
  return n.isNull() ? 0 : n.toLong();
}
