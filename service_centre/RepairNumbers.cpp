#include "service_centre/RepairNumbers.h"

#include "Clock.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/SeriesNumber.h"

std::int16_t RepairNumberYear() { return static_cast<std::int16_t>(vb::Today().toQDate().year()); }

std::int32_t NextAppRepairNumber() {
  const int year = RepairNumberYear();
  // A number typed past the limit of a series (before typed numbers were read so) is
  // passed over: counted, it would run the next number over the whole numbers' range.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Max(AppRepair.Number) AS M FROM AppRepair WHERE AppRepair.NumberYear = ? AND "
                     "AppRepair.Number <= ?"),
      dao::dbOpenSnapshot, 0,
      {vb::Variant(static_cast<std::int16_t>(year)), vb::Variant(static_cast<std::int32_t>(kHighestSeriesNumber))});
  const vb::Variant highest = rs.Eof() ? vb::Variant() : rs(0).Value();
  const std::int64_t next = (highest.isNull() || highest.isEmpty() ? 0 : highest.toLong()) + std::int64_t{1};
  if (next > kHighestSeriesNumber)
    throw vb::Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("Номера талонов %1 года исчерпаны: последний номер 999 999 999").arg(year));
  return static_cast<std::int32_t>(next);
}
