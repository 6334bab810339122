#pragma once
// Billing one cartridge work or one apparatus repair: the act of completed work for it in
// a new account of the client, or its position added to the client's newest account.
// Each is one operation: the account with its line, its act, the act's line and the work
// bound to it are written together or not at all. AccPos then holds the account
// (AccountT) and the act line (Act) that took the work.
#include <cstdint>

#include "foundation/Operation.h"

enum class BilledWork { Cartridge, Apparatus };

// A new account of the organisation for the client (0: the workstation's own
// organisation), with the work as its line and in its act.
Outcome BillWorkInNewAccount(BilledWork kind, std::int32_t clientId, std::int32_t cardId, std::int32_t workId,
                             std::int32_t organisationId);
// The work into the client's newest account and its act; refused when the client has no
// account.
Outcome AddWorkToNewestAccount(BilledWork kind, std::int32_t clientId, std::int32_t cardId, std::int32_t workId);
