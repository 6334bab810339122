#pragma once
// Billing one cartridge work or one apparatus repair: the act of completed work for it in
// a new account of the client, or its position added to the client's newest account.
// Each is one operation: the account with its line, its act, the act's line and the work
// bound to it are written together or not at all. The result names the account, its act
// and the act line that took the work.
#include <QString>
#include <cstdint>
#include <vector>

#include "foundation/Operation.h"

enum class BilledWork { Cartridge, Apparatus };

// One work to bill: a cartridge work of a card, or a repair of an apparatus card; a
// cartridge work's price is lowered by the discount percent.
struct WorkToBill {
  BilledWork kind = BilledWork::Cartridge;
  std::int32_t cardId = 0;
  std::int32_t workId = 0;
  double discount = 0;
};

// The works, in order, as the positions of a new account of the client (with the
// remark; organisation 0: the workstation's own, refused when it has none) and of the
// account's act: works of
// one kind, model and price share a line; each work is bound to its act line and the
// totals are made once at the end. One write transaction, or a part of the caller's
// when one is open, so that what the caller writes beside it (the hand-over act's link
// to the act) goes with it. Returns the id of the account's act. Errors go to the caller
// with nothing of it written; a record class that failed on the way and showed its box
// (held till the posting has ended) leaves nothing written either, and 0 is returned.
// What the record classes reported is told on (tell): held by the caller's posting, or
// shown when there is none.
std::int32_t BillWorks(std::int32_t clientId, const QString& remark, std::int32_t organisationId,
                       const std::vector<WorkToBill>& works);

// What a billing made or wrote into: the account, its act (a document of AccountActT)
// and the act's line that took the work.
struct BilledIds {
  std::int32_t account = 0;
  std::int32_t document = 0;
  std::int32_t line = 0;
};
using Billed = Result<BilledIds>;

// A new account of the organisation for the client (0: the workstation's own
// organisation), with the work as its line and in its act.
Billed BillWorkInNewAccount(BilledWork kind, std::int32_t clientId, std::int32_t cardId, std::int32_t workId,
                             std::int32_t organisationId);
// The work into the client's newest account and its act; refused when the client has no
// account, or when that account has no organisation (it is given one in the account
// window first).
Billed AddWorkToNewestAccount(BilledWork kind, std::int32_t clientId, std::int32_t cardId, std::int32_t workId);
