#include "service_centre/RepairNumbers.h"

#include "Clock.h"
#include "Recordset.h"
#include "foundation/Globals.h"

std::int32_t NextAppRepairNumber() {
  const int year = vb::Today().toQDate().year();
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Max(AppRepair.Number) AS M FROM AppRepair WHERE AppRepair.DateFirst >= ? AND "
                     "AppRepair.DateFirst < ?"),
      dao::dbOpenSnapshot, 0,
      {vb::Variant(vb::Date::fromParts(year, 1, 1)), vb::Variant(vb::Date::fromParts(year + 1, 1, 1))});
  const vb::Variant highest = rs.Eof() ? vb::Variant() : rs(0).Value();
  return (highest.isNull() || highest.isEmpty() ? 0 : highest.toLong()) + 1;
}
