/*
 * Looks up one name by joining a model table to the table its field refers to.
 */
#include "cartridges/ModelNames.h"

#include "Recordset.h"
#include "foundation/Globals.h"

QString ModelReferenceName(const char* modelTable, const char* refTable, const char* field, std::int32_t modelId) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT %2.Name FROM %1 INNER JOIN %2 ON %1.%3 = %2.Id WHERE %1.Id = ?")
          .arg(QLatin1String(modelTable), QLatin1String(refTable), QLatin1String(field)),
      dao::dbOpenSnapshot, 0, {modelId});
  // The inner join gives no row for a missing model or an unmatched reference, so both end as
  // "No".
  const vb::Variant name = rs.Eof() ? vb::Variant() : rs(0).Value();
  return name.isNull() || name.isEmpty() ? QStringLiteral("No") : name.toString();
}
