#include "service_centre/AppCardPostings.h"

#include "Variant.h"
#include "foundation/DataAccess.h"
#include "foundation/Journal.h"

void JournalOnCard(std::int32_t cardId, const QString& text) {
  if (cardId > 0) AppendJournalRow(cardId, 10, text);
}

void RequireRepairOfCard(std::int32_t repairId, std::int32_t cardId) {
  if (CountOf(QStringLiteral("SELECT Count(*) FROM AppRepair WHERE AppRepair.Id = ? AND AppRepair.Cart = ?"),
              {repairId, cardId}) == 0)
    throw vb::Error(vb::err::InvalidProcedureCall, QStringLiteral("Ремонт № %1 не найден").arg(repairId));
}

std::int32_t RepairForNewRow(std::int32_t cardId, std::int32_t repairId) {
  // A repair asked for by its id is that repair or none: a row charged to another one
  // (the newest, say) would bill the client for what was not done on it.
  if (repairId != 0) {
    RequireRepairOfCard(repairId, cardId);
    return repairId;
  }
  return CountOf(QStringLiteral("SELECT Max(AppRepair.Id) FROM AppRepair WHERE AppRepair.Cart = ?"), {cardId});
}
