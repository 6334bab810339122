#include "accounts/DocumentsFromWorks.h"

#include "Dialogs.h"
#include "accounts/AccPos.h"
#include "accounts/BilledWorks.h"
#include "accounts/clsAccount.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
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

Refusal noOrganisation(const QString& text) { return Refusal{text, vb::vbExclamation, vb::appTitle()}; }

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
  std::int32_t act = 0;
  // What the record classes report goes on to the posting this one is part of, or to the
  // worker when it stands alone.
  const bool posted = InOneTransactionTold([&] {
    clsAccount account;
    // A workstation without an organisation of its own makes no account: it would be
    // numbered in no organisation's series.
    const std::int32_t organ = organisationId != 0 ? organisationId : account.OrganCode();
    if (organ == 0) return refuse(noOrganisation(QStringLiteral("Выберите организацию выставителя счета!")));
    if (const Refusal refused = checkBilling(clientId, organ, works); refused.refused()) return refuse(refused);
    AccPos.Client = clientId;
    bool first = true;
    for (const WorkToBill& work : works) {
      fillPosition(work);
      // An account or document refused (today's period told) takes no line.
      if (first && account.AddT(clientId, remark, organ) == 0) return false;
      account.AddPos();
      if (first) {
        account.AddTAct(organ);
        if (AccPos.ActT == 0) return false;
      }
      account.AddPosAct();
      bindWork(account, work.kind, work.workId);
      first = false;
    }
    if (!first) account.UpdateSums();
    act = first ? 0 : AccPos.ActT;
    return true;
  });
  return posted ? act : 0;
}

Billed BillWorkInNewAccount(BilledWork kind, std::int32_t clientId, std::int32_t cardId, std::int32_t workId,
                            std::int32_t organisationId) {
  BilledIds ids;
  Billed billed{InOneTransaction([&] {
    const WorkToBill work{kind, cardId, workId, kind == BilledWork::Cartridge ? clientDiscount(clientId) : 0};
    ids.document = BillWorks(clientId,
                             kind == BilledWork::Cartridge ? QStringLiteral("Автосоздание из карты картриджа ")
                                                           : QStringLiteral("Автосоздание из карты аппарата "),
                             organisationId, {work});
    // The account class leaves the account and the line it wrote in its position.
    ids.account = AccPos.AccountT;
    ids.line = AccPos.Act;
    return ids.document != 0;
  })};
  if (billed.done) billed.value = ids;
  return billed;
}

Billed AddWorkToNewestAccount(BilledWork kind, std::int32_t clientId, std::int32_t cardId, std::int32_t workId) {
  BilledIds ids;
  Billed billed{InOneTransaction([&] {
    const double discount = kind == BilledWork::Cartridge ? clientDiscount(clientId) : 0;
    if (const Refusal refused = checkBilling(clientId, 0, {{kind, cardId, workId, discount}}); refused.refused())
      return refuse(refused);
    clsClient owner;
    owner.setInit(clientId);
    const std::int32_t last = owner.AccountLast(clientId);
    // Without an account of the client the work would go into no account, or into
    // the document of whichever account was billed last.
    if (last < 1) return refuse(Refusal{QStringLiteral("У клиента нет счетов!"), vb::vbExclamation, vb::appTitle()});
    // An account made before its workstation had an organisation takes no work until it
    // is given one (in the account window, where it takes that organisation's number).
    const vb::Variant organ =
        firstValue(QStringLiteral("SELECT AccountT.Id_organ FROM AccountT WHERE AccountT.Id = ?"), {last}, vb::Variant(0));
    if (!bounds::rowExists(QStringLiteral("AccountOrg"), longOf(organ)))
      return refuse(
          noOrganisation(QStringLiteral("В последнем счете клиента не выбрана организация выставителя счета!")));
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
    // A document refused (today's period told) takes no line.
    if (AccPos.ActT == 0) return false;
    account.AddPosAct();
    bindWork(account, kind, workId);
    account.UpdateSums();
    ids = {last, AccPos.ActT, AccPos.Act};
    return true;
  })};
  if (billed.done) billed.value = ids;
  return billed;
}
