// Batch arithmetic of the ledger: recounting what was taken, the closing rule, a new
// quantity or price, re-pricing down the chain of transfers, and the readers.
#include <QDate>
#include <set>
#include <tuple>
#include <vector>

#include "Recordset.h"
#include "Transaction.h"
#include "foundation/Bounds.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/TestPeriod.h"
#include "foundation/clsPeriod.h"
#include "warehouse/LedgerRows.h"
#include "warehouse/StockLedger.h"
#include "foundation/DataAccess.h"

namespace warehouse::ledger {

using rows::Units;

// Puts the stored taken quantity in line with what takenByRows finds and returns the figure that
// was stored. Comparing as Units keeps the test for a difference exact, which doubles would not.
double recountBatch(std::int32_t batchId) {
  dao::Transaction posting(MainDb);
  rows::Batch b = rows::batch(batchId);
  const Units byRows = rows::takenByRows(batchId);
  Units out = b.out;
  if (byRows != b.out) {
    // The correction record keeps the row total before it is capped. With a quantity of 10, 8
    // stored as taken and 12 found by the rows, it gets QTYold 8 and QTYnew 12, while the batch
    // itself is stored with 10 taken.
    rows::insert(QStringLiteral("WHInputCorrect"), {{"Party", vb::Variant(batchId)},
                                                   {"QTYold", vb::Variant(rows::toDouble(b.out))},
                                                   {"QTYnew", vb::Variant(rows::toDouble(byRows))}});
    // More taken than received cannot be: the batch is then all taken.
    out = std::min(byRows, b.qty);
  }
  // Runs even when nothing differed, so a recount also applies the closing rule to the batch
  // again.
  rows::storeTaken(b, out);
  posting.commit();
  return rows::toDouble(out);
}

// Stores the taken quantity unchanged, just to have the closing rule applied to the batch as it
// stands now. An id with no batch is passed over quietly, so callers need not check first.
void closeOrOpen(std::int32_t batchId) {
  dao::Transaction posting(MainDb);
  const std::optional<rows::Batch> b = rows::findBatch(batchId);
  if (!b) return;
  rows::storeTaken(*b, b->out);
  posting.commit();
}

namespace {
// A transfer row (Type 4) names the batch it made in Id_InputNew, so one such row is enough to
// tell.
bool madeByTransfer(std::int32_t batchId) {
  return rows::firstValue(QStringLiteral("SELECT Count(*) FROM WHOutput WHERE WHOutput.Id_InputNew = ? AND WHOutput.Type = 4"),
                          {vb::Variant(batchId)}, vb::Variant(0))
             .toLong() > 0;
}
}  // namespace

// Changes the received quantity of a batch that came by a receipt. The new quantity may equal what
// was already taken, which leaves nothing in the batch, but may not go below it.
Outcome setBatchQuantity(std::int32_t batchId, double qty) {
  bounds::requireQuantity(qty, QStringLiteral("Количество партии"), bounds::Sign::NotNegative);
  const Units q = rows::units(vb::Variant(qty));
  if (q < 0) rows::badInput(QStringLiteral("Количество партии не может быть меньше нуля: ") + rows::text(q));
  dao::Transaction posting(MainDb);
  rows::Batch b = rows::batch(batchId);
  // An unchanged quantity succeeds before the checks below, so even a transfer's batch accepts its
  // own quantity again.
  if (q == b.qty) return {true, {}};
  if (q < b.out)
    return Outcome::refused(Refusal{QStringLiteral("Количество партии не может быть меньше уже расходованного количества!"),
                           vb::vbExclamation, {}});
  // A batch made by a transfer holds what its transfer line took: the two change together.
  if (madeByTransfer(batchId))
    return Outcome::refused(Refusal{QStringLiteral("Партия № %1 получена перемещением: ее количество меняется вместе со строкой "
                                          "перемещения.")
                               .arg(batchId),
                           vb::vbExclamation, {}});
  MainDb.Execute(QStringLiteral("UPDATE WHInput SET WHInput.QTY = ? WHERE WHInput.Id = ?"), dao::dbFailOnError,
                 {vb::Variant(rows::toDouble(q)), vb::Variant(batchId)});
  // storeTaken works from the batch it is handed, so the new quantity has to be in it first;
  // otherwise the closing rule would be applied to the old quantity.
  b.qty = q;
  rows::storeTaken(b, b.out);
  posting.commit();
  return {true, {}};
}

// Writes the price of this batch alone. Its Sum, the documents already written off from it and the
// batches transfers made of it keep their figures; reprice is the call that carries a price
// through to those.
void setBatchPrice(std::int32_t batchId, double price) {
  bounds::requireMoney(price, QStringLiteral("Цена партии"));
  dao::Transaction posting(MainDb);
  // Called for its handling of an id that has no batch, not for its result: an UPDATE that matches
  // no row is no error in SQL and would pass unnoticed.
  rows::batch(batchId);
  MainDb.Execute(QStringLiteral("UPDATE WHInput SET WHInput.Price = ? WHERE WHInput.Id = ?"), dao::dbFailOnError,
                 {vb::Variant(price), vb::Variant(batchId)});
  posting.commit();
}

namespace {

// Subtracts the change from one owner's sum.
void lowerSum(const QString& table, const QString& field, std::int32_t id, double change) {
  const QString where = QStringLiteral(" WHERE %1.Id = ?").arg(table);
  // A negative change raises the sum. The read and the write are separate statements, so the
  // caller's transaction must enclose both.
  const double before =
      numberOf(rows::firstValue(QStringLiteral("SELECT %1.%2 FROM %1").arg(table, field) + where, {vb::Variant(id)}, vb::Variant(0.0)));
  MainDb.Execute(QStringLiteral("UPDATE %1 SET %1.%2 = ?").arg(table, field) + where, dao::dbFailOnError,
                 {vb::Variant(before - change), vb::Variant(id)});
}

// Re-prices one batch, corrects the stored sums of whatever was written off from it, and calls
// itself for each batch a transfer made of it. gaveAt is the price the write-offs were reckoned
// at, for when the stored price is no longer that one. The caller holds the transaction and has
// already checked the periods.
void repriceOne(std::int32_t batchId, double newPrice, std::set<std::int32_t>& done,
                std::optional<double> gaveAt = std::nullopt) {
  // A chain of transfers that came round to a batch already re-priced ends there.
  if (!done.insert(batchId).second) return;
  const std::optional<rows::Batch> b = rows::findBatch(batchId);
  if (!b) return;
  MainDb.Execute(QStringLiteral("UPDATE WHInput SET WHInput.Price = ? WHERE WHInput.Id = ?"), dao::dbFailOnError,
                 {vb::Variant(newPrice), vb::Variant(batchId)});
  // The batch's sum is its quantity at its price: a batch a transfer made, whose line
  // nobody types, follows the price; a receipt's line keeps the sum its window stored with
  // the price when the two agree.
  const double qty = rows::toDouble(b->qty);
  if (!bounds::lineSumAgrees(qty, newPrice, numberOf(rows::firstValue(QStringLiteral("SELECT WHInput.Sum FROM WHInput WHERE WHInput.Id = ?"),
                                                                    {vb::Variant(batchId)}, vb::Variant(0.0)))))
    MainDb.Execute(QStringLiteral("UPDATE WHInput SET WHInput.Sum = ? WHERE WHInput.Id = ?"), dao::dbFailOnError,
                   {vb::Variant(bounds::lineSum(qty, newPrice)), vb::Variant(batchId)});
  // Old price minus new, so a dearer batch gives a negative change. From 10 to 12 it is -2, and a
  // row of 3 then lowers its document's sum by -6, that is, raises it by 6.
  const double change = gaveAt.value_or(b->price) - newPrice;
  struct Given {
    std::int16_t type;
    // An id whose table depends on type: WHOutputT for 1, CartCardsTable for 2, WHInBills for 4.
    std::int32_t owner;
    double qty;
    std::int32_t target;
    std::int32_t row;
  };
  // The rows are read out in full and the recordset closed before anything is updated, since the
  // loop below writes to related tables and opens further recordsets through the recursion.
  std::vector<Given> given;
  {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT WHOutput.Type, WHOutput.Id_main, WHOutput.QTY, WHOutput.Id_InputNew, WHOutput.Id FROM WHOutput "
                       "WHERE WHOutput.Id_Input = ? ORDER BY WHOutput.Id"),
        dao::dbOpenSnapshot, 0, {vb::Variant(batchId)});
    for (; !rs.Eof(); rs.MoveNext())
      given.push_back({static_cast<std::int16_t>(numberOf(rs(0).Value())), static_cast<std::int32_t>(numberOf(rs(1).Value())),
                       rows::toDouble(rows::units(rs(2).Value())), static_cast<std::int32_t>(numberOf(rs(3).Value())),
                       static_cast<std::int32_t>(numberOf(rs(4).Value()))});
  }
  for (const Given& g : given) {
    switch (g.type) {
      case 2: {
        // The goods cost of the card the work belongs to.
        const std::int32_t card =
            rows::firstValue(QStringLiteral("SELECT CartCardsTable.Id_main FROM CartCardsTable WHERE CartCardsTable.Id = ?"),
                             {vb::Variant(g.owner)}, vb::Variant(0))
                .toLong();
        // A work whose row is gone or names no card has no total to correct.
        if (card != 0) {
          const double before = numberOf(rows::firstValue(QStringLiteral("SELECT CartCards.TotalSum FROM CartCards WHERE CartCards.ID = ?"),
                                                         {vb::Variant(card)}, vb::Variant(0.0)));
          MainDb.Execute(QStringLiteral("UPDATE CartCards SET CartCards.TotalSum = ? WHERE CartCards.ID = ?"), dao::dbFailOnError,
                         {vb::Variant(before - g.qty * change), vb::Variant(card)});
          // A dearer batch keeps the card's goods within the greatest sum.
          ownerTotal(2, card, {g.row});
        }
        break;
      }
      case 1:
        lowerSum(QStringLiteral("WHOutputT"), QStringLiteral("Sum"), g.owner, rounding::halfEven(g.qty * change, 5));
        // The returned total is not used: lowerSum has already stored the sum, and this call
        // checks it with the re-priced row named as the cause.
        ownerTotal(1, g.owner, {g.row});
        break;
      case 4: {
        lowerSum(QStringLiteral("WHInBills"), QStringLiteral("Sum"), g.owner, rounding::halfEven(g.qty * change, 5));
        ownerTotal(4, g.owner, {g.row});
        // The receipt the bill made at the target holds the bill's sum.
        const std::int32_t made =
            rows::firstValue(QStringLiteral("SELECT WHInBills.Id_inpT FROM WHInBills WHERE WHInBills.Id = ?"), {vb::Variant(g.owner)},
                             vb::Variant(0))
                .toLong();
        if (made > 0) lowerSum(QStringLiteral("WHInputT"), QStringLiteral("Sum"), made, rounding::halfEven(g.qty * change, 5));
        // gaveAt is left out here, so the change for the target's own write-offs is reckoned from
        // the target's stored price, which may differ from the source's.
        repriceOne(g.target, newPrice, done);
        break;
      }
      default:
        break;
    }
  }
}

// Whether documents of the month of that date may still change, read only.
bool monthOpen(const vb::Variant& date) {
  // No date means no month to be closed, so a write-off without one never blocks a new price.
  return !date.isDate() || PeriodOpenAsStored(date.toDate());
}

// The date of the write-off a batch gave (an issue's, a cartridge work's, a transfer's);
// Null for a price balance, whose sum nobody keeps.
vb::Variant writeOffDate(std::int16_t type, std::int32_t owner) {
  const QString sql = type == 1   ? QStringLiteral("SELECT WHOutputT.[Date] FROM WHOutputT WHERE WHOutputT.Id = ?")
                      : type == 2 ? QStringLiteral("SELECT CartCardsTable.FirstDate FROM CartCardsTable WHERE CartCardsTable.Id = ?")
                      : type == 4 ? QStringLiteral("SELECT WHInBills.[Date] FROM WHInBills WHERE WHInBills.Id = ?")
                                  : QString();
  if (sql.isEmpty()) return vb::Variant::null();
  return rows::firstValue(sql, {vb::Variant(owner)}, vb::Variant::null());
}

// Walks the same chain as repriceOne without writing, and returns the first write-off found in a
// closed month. If batch 7 was transferred into batch 12 and 12 was issued in a closed month, the
// price of 7 is refused although its own transfer is in an open one. seen ends a chain that comes
// round.
Refusal closedWriteOff(std::int32_t batchId, std::set<std::int32_t>& seen) {
  if (!seen.insert(batchId).second) return {};
  std::vector<std::tuple<std::int16_t, std::int32_t, std::int32_t>> given;
  {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT WHOutput.Type, WHOutput.Id_main, WHOutput.Id_InputNew FROM WHOutput WHERE WHOutput.Id_Input = ? "
                       "ORDER BY WHOutput.Id"),
        dao::dbOpenSnapshot, 0, {vb::Variant(batchId)});
    for (; !rs.Eof(); rs.MoveNext())
      given.emplace_back(static_cast<std::int16_t>(numberOf(rs(0).Value())), static_cast<std::int32_t>(numberOf(rs(1).Value())),
                         static_cast<std::int32_t>(numberOf(rs(2).Value())));
  }
  for (const auto& [type, owner, target] : given) {
    const vb::Variant date = writeOffDate(type, owner);
    if (!monthOpen(date))
      return Refusal{QStringLiteral("Цена партии не изменена: она изменила бы списание от ") +
                         vb::Variant(date.toDate().dateOnly()).toString() +
                         QStringLiteral(", период которого закрыт для редактирования!"),
                     vb::vbExclamation, {}};
    // Just a transfer passes the price on to another batch, so the other types need no further
    // search.
    if (type == 4 && target != 0)
      if (Refusal r = closedWriteOff(target, seen); r.refused()) return r;
  }
  return {};
}

}  // namespace

// Writes nothing, so a caller can ask whether a price may change before starting to change it.
Refusal repriceRefusal(std::int32_t batchId) {
  std::set<std::int32_t> seen;
  return closedWriteOff(batchId, seen);
}

// Pass gaveAt when the new price is already stored, as saveReceipt does. With 10 overwritten by
// 12, the stored price would give a change of 0 and the documents would keep their old sums;
// gaveAt 10 gives the right -2. The closed months of the whole chain are checked before the first
// write.
Outcome reprice(std::int32_t batchId, double newPrice, std::optional<double> gaveAt) {
  bounds::requireMoney(newPrice, QStringLiteral("Цена партии"));
  dao::Transaction posting(MainDb);
  const rows::Batch b = rows::batch(batchId);
  // A new price that moves no sum of what the batch gave changes no closed month.
  if (gaveAt.value_or(b.price) != newPrice)
    if (const Refusal r = repriceRefusal(batchId); r.refused()) return Outcome::refused(r);
  std::set<std::int32_t> done;
  repriceOne(batchId, newPrice, done, gaveAt);
  posting.commit();
  return {true, {}};
}

// A batch that does not exist has a rest of 0, the same answer as one that is used up.
double batchRest(std::int32_t batchId) {
  const std::optional<rows::Batch> b = rows::findBatch(batchId);
  return b ? rows::toDouble(b->qty - b->out) : 0.0;
}

// Returns 0 when the row does not exist.
std::int32_t batchOfRow(std::int32_t rowId) {
  const std::optional<rows::Row> r = rows::findRow(rowId);
  return r ? r->batch : 0;
}

// Goes back through the transfers to the batch the goods first came in. If 7 was transferred into
// 12 and 12 into 15, then 15 leads to 12, 12 to 7, and no row made 7, so 7 is returned. Should the
// chain come round, the walk stops at the first batch met twice.
std::int32_t firstBatch(std::int32_t batchId) {
  std::set<std::int32_t> seen;
  std::int32_t b = batchId;
  while (seen.insert(b).second) {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT WHOutput.Id_Input FROM WHOutput WHERE WHOutput.Id_InputNew = ? ORDER BY WHOutput.Id"),
        dao::dbOpenSnapshot, 0, {vb::Variant(b)});
    if (rs.Eof()) return b;
    b = static_cast<std::int32_t>(numberOf(rs(0).Value()));
  }
  return b;
}

}  // namespace warehouse::ledger
