#include "service_centre/RepairNumbers.h"

#include "Clock.h"
#include "Recordset.h"
#include "foundation/Globals.h"

std::int16_t RepairNumberYear() { return static_cast<std::int16_t>(vb::Today().toQDate().year()); }

std::int32_t NextAppRepairNumber() {
  const int year = RepairNumberYear();
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Max(AppRepair.Number) AS M FROM AppRepair WHERE AppRepair.NumberYear = ?"),
      dao::dbOpenSnapshot, 0, {vb::Variant(static_cast<std::int16_t>(year))});
  const vb::Variant highest = rs.Eof() ? vb::Variant() : rs(0).Value();
  return (highest.isNull() || highest.isEmpty() ? 0 : highest.toLong()) + 1;
}
