#include "accounts/DocumentsFromWorks.h"

#include "Dialogs.h"
#include "accounts/AccPos.h"
#include "accounts/clsAccount.h"
#include "clients/clsClient.h"

namespace {

void bindWork(clsAccount& account, BilledWork kind, std::int32_t workId) {
  if (kind == BilledWork::Cartridge)
    account.AddCartToPos(workId);
  else
    account.AddServToPos(workId);
}

}  // namespace

Outcome BillWorkInNewAccount(BilledWork kind, std::int32_t clientId, std::int32_t cardId, std::int32_t workId,
                             std::int32_t organisationId) {
  return InOneTransaction([&] {
    AccPos.Client = clientId;
    clsAccount account;
    if (kind == BilledWork::Cartridge) {
      clsClient owner;
      owner.setInit(clientId);
      AccPosAddCart(cardId, workId, owner.Discount());
      account.AddT(clientId, QStringLiteral("Автосоздание из карты картриджа "), organisationId);
    } else {
      AccPosAddApp(cardId, workId);
      account.AddT(clientId, QStringLiteral("Автосоздание из карты аппарата "), organisationId);
    }
    account.AddPos();
    account.AddTAct(organisationId);
    account.AddPosAct();
    bindWork(account, kind, workId);
    account.UpdateSums();
    return true;
  });
}

Outcome AddWorkToNewestAccount(BilledWork kind, std::int32_t clientId, std::int32_t cardId, std::int32_t workId) {
  return InOneTransaction([&] {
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
      AccPosAddCart(cardId, workId, owner.Discount());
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
