/*
 * Lists a client's unbilled cartridge works or repairs of one model and binds a picked one to a
 * document line. The list functions build only the SQL and its parameters, in the order of the
 * placeholders; nothing is queried by them. Both binders share bind, which checks the work, writes
 * the line's id into Id_actT and fills a missing issue date, all in one transaction.
 */
#include "accounts/WorkPickers.h"

#include "Clock.h"
#include "foundation/Operation.h"
#include "accounts/BilledWorks.h"
#include "foundation/Bounds.h"
#include "foundation/Globals.h"

// Unbound means an Id_actT of 0 or Null, so both forms are tested. The inner joins leave out a
// work whose Spec leads to no specification or type.
PickerList UnboundCartWorks(std::int32_t clientId, std::int32_t modelId) {
  return {QStringLiteral(
              "SELECT CartCardsTable.Id, CartCards.BarCode, CartCardsTable.FirstDate, CartCardsTable.LastDate, "
              "TovarsSpecType.Name, 0 AS Cost, TovarsSpecType.Color FROM ((CartCardsTable INNER JOIN CartCards ON "
              "CartCardsTable.Id_main = CartCards.Id) INNER JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) INNER JOIN "
              "TovarsSpecType ON TovarsSpec.Id_type = TovarsSpecType.Id WHERE (CartCardsTable.Id_actT = 0 OR "
              "CartCardsTable.Id_actT Is Null) AND CartCards.Client = ? AND CartCards.Model = ? ORDER BY "
              "CartCardsTable.FirstDate, CartCardsTable.Id"),
          {vb::Variant(clientId), vb::Variant(modelId)}};
}

PickerList UnboundRepairs(std::int32_t clientId, std::int32_t modelId) {
  return {QStringLiteral("SELECT AppRepair.Id, AppCards.Serial, AppRepair.DateFirst, AppRepair.DateLast, AppRepair.Remark "
                         "FROM AppRepair INNER JOIN AppCards ON AppRepair.Cart = AppCards.ID WHERE (AppRepair.Id_actT = 0 "
                         "OR AppRepair.Id_actT Is Null) AND AppCards.Client = ? AND AppCards.Model = ? ORDER BY "
                         "AppRepair.DateFirst, AppRepair.Id"),
          {vb::Variant(clientId), vb::Variant(modelId)}};
}

namespace {

// The table and date column names are spliced into the SQL as text, so they must stay literals
// given by the two callers; the ids go in as parameters.
Refusal bind(BilledWork kind, const char* table, const char* issued, std::int32_t id, std::int32_t actLineId) {
  const QString t = QString::fromLatin1(table), d = QString::fromLatin1(issued);
  // What refuses the binding is the posting's first message; the picker shows it.
  return InOneTransaction([&] {
           bounds::requireRow(QStringLiteral("AccountAct"), actLineId, QStringLiteral("Строка документа № %1 не найдена"));
           // This must come before the update below, which overwrites Id_actT without a condition
           // of its own and would move a work already billed by another line to this one.
           if (Refusal refused = RefuseBilledWorks({{kind, 0, id, 0}}); refused.refused()) return refuse(refused);
           MainDb.Execute(QStringLiteral("UPDATE %1 SET %1.Id_actT = ? WHERE %1.Id = ?").arg(t), dao::dbFailOnError,
                          {vb::Variant(actLineId), vb::Variant(id)});
           // The Is Null test keeps an issue date already stored: for such a work this update
           // touches no row.
           MainDb.Execute(QStringLiteral("UPDATE %1 SET %1.%2 = ? WHERE %1.Id = ? AND %1.%2 Is Null").arg(t, d),
                          dao::dbFailOnError, {vb::Variant(vb::Today()), vb::Variant(id)});
           // A repair with its issue date is issued (Out), as the repairs page keeps it.
           if (kind == BilledWork::Apparatus)
             MainDb.Execute(QStringLiteral("UPDATE AppRepair SET AppRepair.Out = ? WHERE AppRepair.Id = ?"),
                            dao::dbFailOnError, {vb::Variant(true), vb::Variant(id)});
           return true;
         })
      .refusal();
}

}  // namespace

Refusal BindCartWork(std::int32_t workId, std::int32_t actLineId) {
  return bind(BilledWork::Cartridge, "CartCardsTable", "LastDate", workId, actLineId);
}

Refusal BindRepair(std::int32_t repairId, std::int32_t actLineId) {
  return bind(BilledWork::Apparatus, "AppRepair", "DateLast", repairId, actLineId);
}
