// The model's спецификации: how many it has, and copies from a template model.
#include "Recordset.h"
#include "foundation/Operation.h"
#include "cartridges/clsModel.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"
#include "warehouse/clsTovar.h"

void clsModel::setManuf(std::int32_t manufId, std::int32_t asRead) {
  // The value read goes before the new one here, the reverse of this method's own parameters; both
  // are plain integers, so the compiler would not notice a swap.
  WriteFieldAsRead(QStringLiteral("CartModels"), init_, QStringLiteral("Manuf"), asRead, manufId);
}

std::int32_t clsModel::TotalSpec(std::int32_t modelId) {
  return CountOf(QStringLiteral("SELECT Count(TovarsSpec.Id) AS CountOfId FROM TovarsSpec WHERE TovarsSpec.Id_main = ?"),
                 {modelId == 0 ? init_ : modelId});
}

// Copies the headers one by one and lets clsTovar copy the lines of each, all inside one
// transaction.
int clsModel::CopyActiveSpecs(std::int32_t templateModelId, const QString& remark) {
  if (init_ == 0) return 0;
  int copies = 0;
  const bool posted = InOneTransactionTold([&] {
    // The snapshot fixes the list of templates before the first copy is added, so rows added in
    // the loop do not join it, even if the template is the loaded model.
    dao::Recordset templates = MainDb.OpenRecordset(
        QStringLiteral("SELECT TovarsSpec.Id, TovarsSpec.Id_type FROM TovarsSpec WHERE TovarsSpec.Id_main = ? AND "
                       "TovarsSpec.Id_status = 1 ORDER BY TovarsSpec.Id"),
        dao::dbOpenSnapshot, 0, {templateModelId});
    clsTovar lines;
    for (; !templates.Eof(); templates.MoveNext()) {
      // The new row's id is needed at once, as the lines are attached to it. Status 2 keeps the
      // copy out of the price and active-count queries, which ask for status 1.
      const std::int32_t copy = AddRecord(QStringLiteral("TovarsSpec"), {{"Id_main", init_},
                                                                        {"Id_type", templates(1).Value()},
                                                                        {"Id_status", 2},
                                                                        {"Version", std::int16_t{1}},
                                                                        {"Remark", remark.left(255)}});
      // The lines receive the full remark; only the header's is cut to 255 characters.
      lines.SpecCopy(templates(0).Value().toLong(), copy, remark);
      ++copies;
    }
    return true;
  });
  // The counter has already moved when a posting is not completed, so it is reported only for a
  // posted one.
  return posted ? copies : 0;
}

bool clsModel::SpecCopy(std::int32_t templateModelId, const QString& remark) {
  return orErrorBox(
      [&] {
        // The count is dropped, so a copy of nothing still gives true.
        CopyActiveSpecs(templateModelId, remark);
        return true;
      },
      [] { return QStringLiteral(" SpecCopy"); }, false);
}
