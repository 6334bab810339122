/*
 * Deletes stock-issue documents or single lines of them, and counts their lines. setInit must find
 * the document first: its id is kept in init_, which the whole-document deletions and the count
 * work on, while DeleteOnePosition goes by the row id it is given. Stock changes are left to
 * warehouse::ledger; only the unbinding of cartridge and repair works is written here, in a
 * transaction.
 */
#include "accounts/clsDebit.h"

#include "Recordset.h"
#include "foundation/Operation.h"
#include "warehouse/DeliveredQuantities.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/WorkValues.h"
#include "warehouse/StockLedger.h"

void clsDebit::setInit(std::int32_t docId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT WHOutputT.Id From WHOutputT WHERE WHOutputT.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {docId});
  if (!rs.Eof()) init_ = rs(0).Value().toLong();
}

bool clsDebit::DeleteOnePosition(std::int32_t rowId, std::int32_t kind, double qty) {
  return orErrorBox(
      [&] {
        if (kind == -1 || kind == -2) {
          // The work is unbound and its line recounted together.
          InOneTransactionTold([&] {
            const QString table = kind == -1 ? QStringLiteral("CartCardsTable") : QStringLiteral("AppRepair");
            dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Id_actT FROM ") + table +
                                                         QStringLiteral(" WHERE Id = ?"),
                                                     dao::dbOpenSnapshot, 0, {rowId});
            // The line's id is read before the UPDATE below sets Id_actT to 0: with 40 stored, 40
            // is still known for the recount. A missing row, a Null or a 0 all give 0, and no line
            // is recounted.
            const std::int32_t actLine = rs.Eof() ? 0 : NZ(rs(0).Value(), vb::Variant(0)).toLong();
            rs.Close();
            if (kind == -1)
              MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET Id_actT = 0, LastDate = Null WHERE Id = ?"), 0,
                             {rowId});
            else
              MainDb.Execute(QStringLiteral("UPDATE AppRepair SET Id_actT = 0 WHERE Id = ?"), 0, {rowId});
            if (actLine != 0) UpdateActVid(actLine);
            return true;
          });
          // False comes back even when the unbinding succeeded, so a caller can't take it as a
          // failure for these two kinds.
          return false;
        }
        const Outcome outcome = warehouse::ledger::returnQuantity(rowId, qty, false);
        if (outcome.refusal().refused()) outcome.refusal().show();
        return outcome.done;
      },
      [] { return QStringLiteral("clsDebit:clsInBill_DeleteOnePosition"); }, false);
}

bool clsDebit::DeleteDoc(bool) {
  if (init_ == 0) return false;
  const Outcome outcome = warehouse::ledger::deleteIssue(init_);
  if (outcome.refusal().refused()) outcome.refusal().show();
  return outcome.done;
}

bool clsDebit::DeleteDocSh() {
  if (init_ == 0) return false;
  try {
    // Unlike DeleteDoc, a vb::Error here becomes a silent False, the same answer as for a document
    // not deleted.
    return warehouse::ledger::deleteEmptyIssue(init_);
  } catch (const vb::Error&) {
    return false;
  }
}

// Only rows of type 1 count, so WHOutput rows of another type under the same Id_main don't add to
// the result.
std::int32_t clsDebit::CountPos() {
  return orErrorBox(
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT Count(WHOutput.Id) From WHOutput WHERE WHOutput.Type = 1 AND WHOutput.Id_main = ?"),
            dao::dbOpenSnapshot, 0, {init_});
        return rs.Eof() ? 0 : NZ(rs(0).Value(), vb::Variant(0)).toLong();
      },
      [] { return QStringLiteral(" clsDebit:CountPos"); }, 0);
}
