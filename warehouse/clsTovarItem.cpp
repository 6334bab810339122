// The members of clsTovar that work on the loaded item.
#include "Recordset.h"
#include "foundation/Globals.h"
#include "warehouse/clsTovar.h"

void clsTovar::setInit(std::int32_t itemId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Tovars.* From Tovars WHERE Tovars.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {itemId});
  if (rs.Eof()) return;
  init_ = rs(QStringLiteral("Id")).Value().toLong();
  if (rs.fieldIndex(QStringLiteral("Id_main")) >= 0) {
    const vb::Variant group = rs(QStringLiteral("Id_main")).Value();
    group_ = group.isNull() || group.isEmpty() ? 0 : group.toLong();
  }
}

QString clsTovar::GroupeName() const {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT TovarsGroupe.Name From TovarsGroupe WHERE TovarsGroupe.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {group_});
  if (rs.Eof()) return QStringLiteral("No");
  const vb::Variant name = rs(0).Value();
  return name.isNull() ? QStringLiteral("No") : name.toString();
}

void clsTovar::setPriceOut(double price) {
  if (init_ == 0) return;
  MainDb.Execute(QStringLiteral("UPDATE Tovars SET Tovars.PriceSale = ? WHERE Tovars.Id = ?"), dao::dbFailOnError,
                 {price, init_});
}
