/*
 * Deletes transfers and their lines by passing ids to the stock ledger and turning the outcome
 * into a message and a true or false. The only state is the bill id in init_, 0 until setInit
 * finds a row; the whole-document members work on it, so setInit has to come first, while
 * DeleteOnePosition goes by the row id it is given.
 */
#include "warehouse/clsInBill.h"

#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/WorkValues.h"
#include "warehouse/StockLedger.h"

void clsInBill::setInit(std::int32_t billId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT WHInBills.Id From WHInBills WHERE WHInBills.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {billId});
  if (!rs.Eof()) init_ = rs(0).Value().toLong();
}

bool clsInBill::DeleteOnePosition(std::int32_t outputId, std::int32_t, double) {
  const Outcome outcome = warehouse::ledger::deleteTransferLine(outputId);
  if (outcome.refusal().refused()) outcome.refusal().show();
  return outcome.done;
}

bool clsInBill::DeleteDoc(bool withMessage) {
  return orErrorBox(
      [&] {
        if (init_ == 0) return false;
        const Outcome outcome = warehouse::ledger::deleteTransfer(init_);
        if (withMessage && outcome.refusal().refused()) outcome.refusal().show();
        return outcome.done;
      },
      [] { return QStringLiteral("clsInBill:DeleteDoc "); }, false);
}

bool clsInBill::DeleteDocSh() {
  if (init_ == 0) return false;
  try {
    return warehouse::ledger::deleteEmptyTransfer(init_);
  } catch (const vb::Error&) {
    // A database error gives false without a box, unlike in DeleteDoc, so false can mean that
    // nothing is loaded, that lines are left or that the delete failed.
    return false;
  }
}

std::int32_t clsInBill::CountPos() {
  return orErrorBox(
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT Count(WHOutput.Id) AS [Count] From WHOutput WHERE (((WHOutput.Type)=4) AND "
                           "((WHOutput.Id_main)=?))"),
            dao::dbOpenSnapshot, 0, {init_});
        return rs.Eof() ? 0 : NZ(rs(0).Value(), vb::Variant(0)).toLong();
      },
      [] { return QStringLiteral(" clsInBill:CountPos"); }, 0);
}
