#pragma once
// The number of a repair's talon, given when its first talon is printed: this year's
// next (RepairNumbers.h), whatever year the apparatus was received in, and kept from then
// on.
#include <cstdint>

#include "foundation/Operation.h"

// In one posting: the repair's number read, this year's next written when it has none
// (read and written under one write lock, so two workstations never take one number),
// and the journal "Печать талона № <number>" of the card; value is the talon's number
// once committed. done false for a repair that is not the card's.
Result<std::int32_t> NumberRepairTalon(std::int32_t cardId, std::int32_t repairId);
