/*
 * Binds a client's oldest unbilled rows of one model to an act line. BindUnbilledToActLine wraps
 * an error box around one transaction, in which bindOldest counts the rows, then refuses or
 * updates them one by one. Table and field names come from UnbilledRows, while ids travel as
 * parameters, client before model.
 */
#include "cartridges/ActLineBinding.h"

#include "Clock.h"
#include "Recordset.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Operation.h"

std::int32_t CountUnbilled(const UnbilledRows& rows, std::int32_t clientId, std::int32_t modelId) {
  return CountOf(QStringLiteral("SELECT Count(%1.%2) AS CountOfId ").arg(rows.table, rows.key) + rows.fromWhere,
                 {clientId, modelId});
}

namespace {

bool bindOldest(const UnbilledRows& rows, std::int16_t& quantity, std::int32_t clientId, std::int32_t modelId,
                std::int32_t actLineId, const std::function<void(std::int32_t)>& refused) {
  // Counted inside the posting, so that no other workstation bills the same rows
  // between the count and the binding.
  const std::int32_t available = CountUnbilled(rows, clientId, modelId);
  if (quantity < 1 || quantity > available) {
    refused(available);
    return false;
  }
  const QString row = rows.table + u'.';
  // The key settles the order of rows with equal reception. A snapshot keeps the list fixed while
  // the loop updates the same table.
  dao::Recordset oldest = MainDb.OpenRecordset(QStringLiteral("SELECT %1%2, %1%3 ").arg(row, rows.key, rows.issue) +
                                                   rows.fromWhere +
                                                   QStringLiteral(" ORDER BY %1%2, %1%3").arg(row, rows.reception, rows.key),
                                               dao::dbOpenSnapshot, 0, {clientId, modelId});
  const QString bind = QStringLiteral("UPDATE %1 SET %2Id_actT = ? WHERE %2%3 = ?").arg(rows.table, row, rows.key);
  const QString issue = QStringLiteral("UPDATE %1 SET %2%3 = ? WHERE %2%4 = ?").arg(rows.table, row, rows.issue, rows.key);
  const QString issued =
      QStringLiteral("UPDATE %1 SET %2%3 = ? WHERE %2%4 = ?").arg(rows.table, row, rows.issuedFlag, rows.key);
  // With quantity 2 and 5 rows available, the two oldest are bound and quantity ends at 0.
  for (; quantity != 0 && !oldest.Eof(); oldest.MoveNext()) {
    const vb::Variant id = oldest(0).Value();
    MainDb.Execute(bind, dao::dbFailOnError, {actLineId, id});
    // A row billed by the act counts as issued with it.
    if (oldest(1).Value().isNull()) MainDb.Execute(issue, dao::dbFailOnError, {vb::Variant(vb::Today()), id});
    // With an empty issuedFlag the statement built above names no field, so it must not be run.
    if (!rows.issuedFlag.isEmpty()) MainDb.Execute(issued, dao::dbFailOnError, {vb::Variant(true), id});
    --quantity;
  }
  return true;
}

}  // namespace

bool BindUnbilledToActLine(const UnbilledRows& rows, std::int16_t& quantity, std::int32_t clientId, std::int32_t modelId,
                           std::int32_t actLineId, const std::function<void(std::int32_t)>& refused,
                           const QString& errorTitle) {
  // bindOldest counts the caller's variable down, so the starting value is kept here.
  const std::int16_t asked = quantity;
  return orErrorBox(
      [&] {
        try {
          const bool done =
              InOneTransactionTold([&] { return bindOldest(rows, quantity, clientId, modelId, actLineId, refused); });
          if (!done) quantity = asked;
          return done;
        } catch (...) {
          // If 3 were asked for and an update failed with 1 left, the caller gets 3 back before
          // the error goes on to orErrorBox.
          quantity = asked;
          throw;
        }
      },
      [&] { return errorTitle; }, false);
}
