#include "warehouse/DeliveredQuantities.h"

#include "Recordset.h"
#include "foundation/Globals.h"
#include "foundation/WorkValues.h"

namespace {

double firstValue(const QString& sql, std::int32_t id) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {id});
  if (rs.Eof()) return 0;
  const vb::Variant v = rs(0).Value();
  return v.isNull() ? 0.0 : v.toDouble();
}

}  // namespace

double UpdateActVid(std::int32_t actLineId) {
  const double goods =
      RoundVal(vb::Variant(firstValue(QStringLiteral("SELECT Sum(WHOutput.QTY) From WHOutput WHERE WHOutput.Id_act = ?"),
                                      actLineId)),
               5)
          .toDouble();
  const double works =
      firstValue(QStringLiteral("SELECT Count(CartCardsTable.Id) From CartCardsTable WHERE CartCardsTable.Id_actT = ?"),
                 actLineId);
  const double repairs =
      firstValue(QStringLiteral("SELECT Count(AppRepair.Id) From AppRepair WHERE AppRepair.Id_actT = ?"), actLineId);
  const double delivered = goods + works + repairs;
  MainDb.Execute(QStringLiteral("UPDATE AccountAct SET AccountAct.QTYout = ? WHERE AccountAct.Id = ?"), 0,
                 {delivered, actLineId});
  return delivered;
}

double UpdateSrvVid(std::int32_t repairGoodsLineId) {
  const double issued =
      RoundVal(vb::Variant(firstValue(QStringLiteral("SELECT Sum(WHOutput.QTY) From WHOutput WHERE WHOutput.Id_srv = ? "
                                                     "AND WHOutput.Id_act = 0"),
                                      repairGoodsLineId)),
               5)
          .toDouble();
  MainDb.Execute(QStringLiteral("UPDATE AppRepaireTovars SET AppRepaireTovars.QTYout = ? WHERE AppRepaireTovars.Id = ?"),
                 0, {issued, repairGoodsLineId});
  return issued;
}
