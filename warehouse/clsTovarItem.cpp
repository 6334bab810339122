// The members of clsTovar that work on the loaded item.
#include "Recordset.h"
#include "foundation/Globals.h"
#include "warehouse/clsTovar.h"

void clsTovar::setInit(std::int32_t itemId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Tovars.Id From Tovars WHERE Tovars.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {itemId});
  if (!rs.Eof()) init_ = rs(0).Value().toLong();
}

void clsTovar::setPriceOut(double price) {
  if (init_ == 0) return;
  MainDb.Execute(QStringLiteral("UPDATE Tovars SET Tovars.PriceSale = ? WHERE Tovars.Id = ?"), dao::dbFailOnError,
                 {price, init_});
}
