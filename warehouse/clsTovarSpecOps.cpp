// The small operations on спецификации that the спецификация editor and the cartridge
// model call: counting the works that use one, deleting one or a line, copying lines.
#include "Recordset.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "warehouse/clsTovar.h"

std::int32_t clsTovar::CountLinksToSpec(std::int32_t specId) {
  return CountOf(QStringLiteral(" SELECT Count(CartCardsTable.Id) AS Count From CartCardsTable  WHERE CartCardsTable.Spec = ?"),
                 {specId});
}

bool clsTovar::DeleteSpec(std::int32_t specId) {
  MainDb.Execute(QStringLiteral("DELETE TovarsSpec.* FROM TovarsSpec WHERE TovarsSpec.Id = ?"), dao::dbFailOnError, {specId});
  return MainDb.RecordsAffected() > 0;
}

bool clsTovar::DeleteSpecContent(std::int32_t lineId) {
  MainDb.Execute(QStringLiteral("DELETE TovarSpecContent.* FROM TovarSpecContent WHERE TovarSpecContent.Id = ?"),
                 dao::dbFailOnError, {lineId});
  return MainDb.RecordsAffected() > 0;
}

bool clsTovar::SpecCopy(std::int32_t sourceSpecId, std::int32_t targetSpecId, const QString& remark) {
  dao::Recordset source = MainDb.OpenRecordset(
      QStringLiteral(" SELECT TovarSpecContent.Id_tovar, TovarSpecContent.QTY, TovarSpecContent.Remark From TovarSpecContent "
                     "WHERE TovarSpecContent.Id_main = ? ORDER BY TovarSpecContent.Id"),
      dao::dbOpenSnapshot, 0, {sourceSpecId});
  bool any = false;
  for (; !source.Eof(); source.MoveNext()) {
    const vb::Variant own = source(2).Value();
    // A copied line is written off like the template's own: it comes active.
    AddRecord(QStringLiteral("TovarSpecContent"),
              {{"Id_main", targetSpecId},
               {"Id_tovar", source(0).Value()},
               {"QTY", source(1).Value()},
               {"Active", std::int16_t{1}},
               {"Remark", ((own.isNull() ? QString() : own.toString()) + remark).left(255)}});
    any = true;
  }
  return any;
}
