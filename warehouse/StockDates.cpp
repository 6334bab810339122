// The ledger's rule on dates: goods are written off no earlier than they came.
#include "Recordset.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "warehouse/StockLedger.h"

namespace warehouse::ledger {

namespace {

// The table holding the dated header of a write-off's owner; empty for a type that has none
// (a cartridge work is dated by its card's own rules).
QString ownerTable(std::int16_t type) {
  switch (type) {
    case 1:
      return QStringLiteral("WHOutputT");
    case 4:
      return QStringLiteral("WHInBills");
    default:
      return {};
  }
}

QString dayText(const vb::Variant& date) { return vb::Variant(date.toDate().dateOnly()).toString(); }

}  // namespace

Refusal writeOffBeforeReceipt(std::int16_t type, std::int32_t owner, std::optional<vb::Date> date) {
  const QString table = ownerTable(type);
  if (table.isEmpty()) return {};
  if (!date) {
    const vb::Variant stored =
        firstValue(QStringLiteral("SELECT %1.[Date] FROM %1 WHERE %1.Id = ?").arg(table), {vb::Variant(owner)});
    if (!stored.isDate()) return {};
    date = stored.toDate();
  }
  // Received on a later day than the write-off: at or after the next midnight.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT WHInput.Id, WHInputT.[Date] FROM (WHOutput INNER JOIN WHInput ON WHOutput.Id_Input = WHInput.Id) "
                     "INNER JOIN WHInputT ON WHInput.Id_main = WHInputT.Id WHERE WHOutput.Type = ? AND WHOutput.Id_main = ? "
                     "AND WHInputT.[Date] >= ? ORDER BY WHInputT.[Date] DESC, WHInput.Id DESC"),
      dao::dbOpenSnapshot, 0, {vb::Variant(type), vb::Variant(owner), vb::Variant(date->dateOnly().addDays(1))});
  if (rs.Eof()) return {};
  return {QStringLiteral("Партия № %1 пришла %2: списание от %3 раньше прихода невозможно!")
              .arg(longOf(rs(0).Value()))
              .arg(dayText(rs(1).Value()), vb::Variant(date->dateOnly()).toString()),
          vb::vbExclamation, vb::appTitle()};
}

Refusal receiptAfterWriteOffs(std::int32_t receipt, vb::Date date) {
  // The earliest write-off dated before the receipt's day, of either dated kind.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT WHInput.Id, WHOutputT.[Date] AS Day FROM (WHInput INNER JOIN WHOutput ON WHOutput.Id_Input = "
                     "WHInput.Id) INNER JOIN WHOutputT ON WHOutput.Id_main = WHOutputT.Id WHERE WHInput.Id_main = ? AND "
                     "WHOutput.Type = 1 AND WHOutputT.[Date] < ? "
                     "UNION ALL SELECT WHInput.Id, WHInBills.[Date] AS Day FROM (WHInput INNER JOIN WHOutput ON "
                     "WHOutput.Id_Input = WHInput.Id) INNER JOIN WHInBills ON WHOutput.Id_main = WHInBills.Id WHERE "
                     "WHInput.Id_main = ? AND WHOutput.Type = 4 AND WHInBills.[Date] < ? ORDER BY 2, 1"),
      dao::dbOpenSnapshot, 0,
      {vb::Variant(receipt), vb::Variant(date.dateOnly()), vb::Variant(receipt), vb::Variant(date.dateOnly())});
  if (rs.Eof()) return {};
  return {QStringLiteral("С партии № %1 списано %2: приход от %3 позже списания невозможен!")
              .arg(longOf(rs(0).Value()))
              .arg(dayText(rs(1).Value()), vb::Variant(date.dateOnly()).toString()),
          vb::vbExclamation, vb::appTitle()};
}

}  // namespace warehouse::ledger
