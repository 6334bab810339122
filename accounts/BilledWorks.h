#pragma once
// A cartridge work or an apparatus repair is billed once: bound to one line of an
// account's document (its Id_actT names an AccountAct line that exists). Every posting
// that binds works asks here, inside its own transaction and before it writes, so that
// neither a second workstation nor a second press bills the same work again.
#include <cstdint>
#include <vector>

#include "accounts/DocumentsFromWorks.h"
#include "foundation/Refusal.h"

// The refusal naming the works of the list that a document line bills already, by what
// the worker knows them by (a cartridge's barcode, an apparatus's serial number):
// "Картридж уже включен в документ: …" (a work twice in the list is named too); not
// refused when there is none. Raises 5 for a
// work that does not exist, or is not of its card (a card of 0 is not checked).
Refusal RefuseBilledWorks(const std::vector<WorkToBill>& works);
