/*
 * Runs each deletion in InOneTransaction, where returning false or a refusal gives up the whole
 * operation. Goods issues go through clsDebit, while accounts and acts are deleted by SQL and
 * journalled here, after the period test has passed.
 */
#include "accounts/DocumentDeletion.h"

#include "Dialogs.h"
#include "accounts/clsAccount.h"
#include "accounts/clsDebit.h"
#include "foundation/Bounds.h"
#include "foundation/Journal.h"
#include "foundation/TestPeriod.h"

namespace {

// The period test asks nothing and writes outside the deletion: its message is held
// like the deletion's own.
std::optional<Outcome> refusedByPeriod(const vb::Date& date) {
  // Must exist before TestPeriod runs, so that its message is caught and can be handed back in the
  // outcome.
  HeldMessages held;
  if (TestPeriod(date, -1)) return std::nullopt;
  return Outcome{false, held.take()};
}

}  // namespace

Outcome DeleteIssueLine(std::int32_t lineId, std::int32_t kind, double quantity, std::int32_t issueId) {
  // Zero is allowed; a negative quantity is stopped before the transaction begins.
  bounds::requireQuantity(quantity, QStringLiteral("Количество"), bounds::Sign::NotNegative);
  return InOneTransaction([&] {
    clsDebit debit;
    if (!debit.DeleteOnePosition(lineId, kind, quantity)) return false;
    // Loaded after the line is deleted, so that the count below concerns what is left of the
    // issue.
    debit.setInit(issueId);
    // Emptied, the issue goes too; if it cannot, the line stays with it.
    return debit.Init() == 0 || debit.CountPos() != 0 || debit.DeleteDocSh();
  });
}

Outcome DeleteIssue(std::int32_t issueId) {
  return InOneTransaction([&] {
    clsDebit debit;
    debit.setInit(issueId);
    return debit.DeleteDoc(true);
  });
}

Outcome DeleteAccount(std::int32_t accountId, const vb::Date& date) {
  if (auto refused = refusedByPeriod(date)) return *refused;
  return InOneTransaction([&] {
    // Asked inside the transaction, next to the delete it guards.
    if (AccountHasDocumentsOrPayments(accountId))
      return refuse(Refusal{QStringLiteral("Удаление невозможно: по счету есть документы или проплаты!"), vb::vbExclamation,
                            vb::appTitle()});
    MainDb.Execute(QStringLiteral("DELETE * FROM AccountT WHERE ID = ?"), dao::dbFailOnError, {accountId});
    // Written in the same transaction, so the entry and the deletion stand or fall together.
    WriteJRN(accountId, 5, QStringLiteral("Удаление"));
    return true;
  });
}

Outcome DeleteAct(std::int32_t actId, std::int16_t actType, const vb::Date& date) {
  if (auto refused = refusedByPeriod(date)) return *refused;
  return InOneTransaction([&] {
    MainDb.Execute(QStringLiteral("DELETE * FROM VcartT WHERE ID = ?"), dao::dbFailOnError, {actId});
    // The act's type serves only as the journal's code; the row is found by its id alone.
    WriteJRN(actId, actType, QStringLiteral("Удаление"));
    return true;
  });
}
