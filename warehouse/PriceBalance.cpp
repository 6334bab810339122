/*
 * Takes a quantity off one batch and records it as a Type 8 row, both inside one transaction, so
 * that the batch's QTYout and its write-off rows move together.
 */
#include "warehouse/PriceBalance.h"

#include "Transaction.h"
#include "foundation/Bounds.h"
#include "foundation/Globals.h"
#include "warehouse/LedgerRows.h"

namespace warehouse::ledger {

void writeOffPriceBalance(std::int32_t batchId, double qty, std::int32_t ownerId) {
  bounds::requireQuantity(qty, QStringLiteral("Количество"));
  const rows::Units q = rows::units(vb::Variant(qty));
  // Opened before the batch is read, so the rest is tested and updated within the same
  // transaction.
  dao::Transaction posting(MainDb);
  const rows::Batch b = rows::batch(batchId);
  // The balance is written into a batch, which must be there.
  if (ownerId != batchId) rows::batch(ownerId);
  // Compared in whole units: with 10 received and 4 out, 600000 passes and 600001 is refused.
  if (q <= 0 || q > b.qty - b.out)
    rows::badInput(QStringLiteral("Партия № %1: списание при балансе цен %2 при остатке %3")
                       .arg(batchId)
                       .arg(rows::text(q), rows::text(b.qty - b.out)));
  rows::storeTaken(b, b.out + q);
  rows::insert(QStringLiteral("WHOutput"), {{"Id_main", vb::Variant(ownerId)},
                                            {"Id_Input", vb::Variant(batchId)},
                                            {"Type", vb::Variant(std::int16_t{8})},
                                            {"QTY", vb::Variant(rows::toDouble(q))}});
  posting.commit();
}

}  // namespace warehouse::ledger
