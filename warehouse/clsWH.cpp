/*
 * Reads a warehouse's id and name together in setInit and answers from memory afterwards, so a
 * later rename shows only after another setInit. A null name becomes an empty string.
 */
#include "warehouse/clsWH.h"

#include "Recordset.h"
#include "foundation/Globals.h"

void clsWH::setInit(std::int32_t whId) {
  dao::Recordset rs =
      MainDb.OpenRecordset(QStringLiteral("SELECT WH.Id, WH.Name From WH WHERE WH.Id = ?"), dao::dbOpenSnapshot, 0, {whId});
  if (rs.Eof()) return;
  init_ = rs(0).Value().toLong();
  const vb::Variant name = rs(1).Value();
  name_ = name.isNull() ? QString() : name.toString();
}

QString clsWH::Name() const { return init_ == 0 ? QString() : name_; }
