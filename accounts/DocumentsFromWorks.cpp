#include "accounts/DocumentsFromWorks.h"

#include "Dialogs.h"
#include "Transaction.h"
#include "foundation/HeldMessages.h"
#include "accounts/AccPos.h"
#include "accounts/BilledWorks.h"
#include "accounts/clsAccount.h"
#include "foundation/Bounds.h"
#include "clients/clsClient.h"

namespace {

// The work bound to the act line AccPos.Act.
void bindWork(clsAccount& account, BilledWork kind, std::int32_t workId) {
  if (kind == BilledWork::Cartridge)
    account.AddCartToPos(workId);
  else
    account.AddServToPos(workId);
}

// The work as AccPos, for the client in AccPos.Client.
void fillPosition(const WorkToBill& work) {
  if (work.kind == BilledWork::Cartridge)
    AccPosAddCart(work.cardId, work.workId, work.discount);
  else
    AccPosAddApp(work.cardId, work.workId);
}

// What a posting checks before it writes: the client and the organisation exist, and
// each work exists, is of its card and is billed nowhere yet (asked inside the posting,
// so that another workstation billing it at the same moment is seen). The refusal of a
// work billed already; errors raise.
Refusal checkBilling(std::int32_t clientId, std::int32_t organisationId, const std::vector<WorkToBill>& works) {
  bounds::requireRow(QStringLiteral("Clients"), clientId, QStringLiteral("Клиент № %1 не найден"));
  if (organisationId != 0)
    bounds::requireRow(QStringLiteral("AccountOrg"), organisationId, QStringLiteral("Организация № %1 не найдена"));
  for (const WorkToBill& work : works) bounds::requirePercent(work.discount, QStringLiteral("Скидка"));
  return RefuseBilledWorks(works);
}

// The client's discount percent for a cartridge work.
double clientDiscount(std::int32_t clientId) {
  bounds::requireRow(QStringLiteral("Clients"), clientId, QStringLiteral("Клиент № %1 не найден"));
  clsClient owner;
  owner.setInit(clientId);
  return owner.Discount();
}

}  // namespace

std::int32_t BillWorks(std::int32_t clientId, const QString& remark, std::int32_t organisationId,
                       const std::vector<WorkToBill>& works) {
  // A record class that fails shows its box and goes on: what it reported is held until
  // the posting has ended, and takes the posting back.
  HeldMessages held;
  dao::Transaction t(MainDb);
  if (const Refusal refused = checkBilling(clientId, organisationId, works); refused.refused()) {
    vb::MsgBox(refused.text, refused.style, refused.title);
    return 0;
  }
  AccPos.Client = clientId;
  clsAccount account;
  bool first = true;
  for (const WorkToBill& work : works) {
    fillPosition(work);
    if (first) account.AddT(clientId, remark, organisationId);
    account.AddPos();
    if (first) account.AddTAct(organisationId);
    account.AddPosAct();
    bindWork(account, work.kind, work.workId);
    first = false;
  }
  if (!first) account.UpdateSums();
  if (held.failureReported()) return 0;
  t.commit();
  return first ? 0 : AccPos.ActT;
}

Outcome BillWorkInNewAccount(BilledWork kind, std::int32_t clientId, std::int32_t cardId, std::int32_t workId,
                             std::int32_t organisationId) {
  return InOneTransaction([&] {
    const WorkToBill work{kind, cardId, workId, kind == BilledWork::Cartridge ? clientDiscount(clientId) : 0};
    return BillWorks(clientId,
                     kind == BilledWork::Cartridge ? QStringLiteral("Автосоздание из карты картриджа ")
                                                   : QStringLiteral("Автосоздание из карты аппарата "),
                     organisationId, {work}) != 0;
  });
}

Outcome AddWorkToNewestAccount(BilledWork kind, std::int32_t clientId, std::int32_t cardId, std::int32_t workId) {
  return InOneTransaction([&] {
    const double discount = kind == BilledWork::Cartridge ? clientDiscount(clientId) : 0;
    if (const Refusal refused = checkBilling(clientId, 0, {{kind, cardId, workId, discount}}); refused.refused()) {
      refused.show();
      return false;
    }
    clsClient owner;
    owner.setInit(clientId);
    const std::int32_t last = owner.AccountLast(clientId);
    if (last < 1) {
      // Without an account of the client the work would go into no account, or into
      // the document of whichever account was billed last.
      vb::MsgBox(QStringLiteral("У клиента нет счетов!"), vb::vbExclamation, vb::appTitle());
      return false;
    }
    AccPos.Client = clientId;
    clsAccount account;
    if (kind == BilledWork::Cartridge)
      AccPosAddCart(cardId, workId, discount);
    else
      AccPosAddApp(cardId, workId);
    AccPos.AccountT = last;
    AccPos.ActT = 0;
    // The cartridge side finds the document first, the service centre writes the line
    // first; either way both end in the account and its act.
    if (kind == BilledWork::Cartridge) {
      account.AddTAct(0);
      account.AddPos();
    } else {
      account.AddPos();
      account.AddTAct(0);
    }
    account.AddPosAct();
    bindWork(account, kind, workId);
    account.UpdateSums();
    return true;
  });
}
