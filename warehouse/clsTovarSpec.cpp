/*
 * Holds nothing but the id of one TovarsSpec row and asks the database again at each call, so a
 * type changed elsewhere shows at once. setInit must have found a row first; until then the
 * getters give 0 and setTypeSpec writes nothing.
 */
#include "warehouse/clsTovarSpec.h"

#include "Recordset.h"
#include "foundation/Globals.h"

namespace {
// Gives 0 for no row, a null or an empty value alike, so callers cannot tell a missing row from a
// stored 0.
std::int32_t firstNumber(const QString& sql, std::int32_t id) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {id});
  if (rs.Eof() || rs(0).Value().isNull() || rs(0).Value().isEmpty()) return 0;
  return rs(0).Value().toLong();
}
}  // namespace

void clsTovarSpec::setInit(std::int32_t specId) {
  if (firstNumber(QStringLiteral("SELECT Count(*) From TovarsSpec WHERE TovarsSpec.Id = ?"), specId) > 0) init_ = specId;
}

std::int32_t clsTovarSpec::TypeSpec() const {
  if (init_ == 0) return 0;
  return firstNumber(QStringLiteral("SELECT TovarsSpec.Id_type From TovarsSpec WHERE TovarsSpec.Id = ?"), init_);
}

void clsTovarSpec::setTypeSpec(std::int32_t typeId) {
  if (init_ == 0) return;
  MainDb.Execute(QStringLiteral("UPDATE TovarsSpec SET Id_type = ? WHERE TovarsSpec.Id = ?"), dao::dbFailOnError,
                 {vb::Variant(typeId), vb::Variant(init_)});
}

std::int32_t clsTovarSpec::TypeSpecColor() const {
  if (init_ == 0) return 0;
  return firstNumber(QStringLiteral("SELECT TovarsSpecType.Color From TovarsSpecType WHERE (((TovarsSpecType.Id)=?))"), TypeSpec());
}
