/*
 * Recounts the delivered or issued quantity of one document line from the rows that reference it
 * and overwrites the line's QTYout, so a repeated call replaces the figure instead of adding to
 * it.
 */
#include "warehouse/DeliveredQuantities.h"

#include "Recordset.h"
#include "foundation/Globals.h"
#include "foundation/WorkValues.h"
#include "foundation/DataAccess.h"

namespace {

double numberAt(const QString& sql, std::int32_t id) { return numberOf(firstValue(sql, {id})); }

}  // namespace

double UpdateActVid(std::int32_t actLineId) {
  // Rounded to 5 places so that binary fractions don't pile up: 0.1 + 0.2 is kept as 0.3.
  const double goods =
      RoundVal(vb::Variant(numberAt(QStringLiteral("SELECT Sum(WHOutput.QTY) From WHOutput WHERE WHOutput.Id_act = ?"),
                                      actLineId)),
               5)
          .toDouble();
  // Works and repairs count one unit per row: goods 2.5, one work and one repair give 4.5.
  const double works =
      numberAt(QStringLiteral("SELECT Count(CartCardsTable.Id) From CartCardsTable WHERE CartCardsTable.Id_actT = ?"),
                 actLineId);
  const double repairs =
      numberAt(QStringLiteral("SELECT Count(AppRepair.Id) From AppRepair WHERE AppRepair.Id_actT = ?"), actLineId);
  const double delivered = goods + works + repairs;
  MainDb.Execute(QStringLiteral("UPDATE AccountAct SET AccountAct.QTYout = ? WHERE AccountAct.Id = ?"), 0,
                 {delivered, actLineId});
  return delivered;
}

double UpdateSrvVid(std::int32_t repairGoodsLineId) {
  // Issues that carry an act line are left out here; UpdateActVid counts those by Id_act.
  const double issued =
      RoundVal(vb::Variant(numberAt(QStringLiteral("SELECT Sum(WHOutput.QTY) From WHOutput WHERE WHOutput.Id_srv = ? "
                                                     "AND WHOutput.Id_act = 0"),
                                      repairGoodsLineId)),
               5)
          .toDouble();
  MainDb.Execute(QStringLiteral("UPDATE AppRepaireTovars SET AppRepaireTovars.QTYout = ? WHERE AppRepaireTovars.Id = ?"),
                 0, {issued, repairGoodsLineId});
  return issued;
}
