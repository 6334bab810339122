#pragma once
// The module of small global helpers that every window, class and module calls.
#include <cstdint>

#include "foundation/WorkDates.h"
#include "foundation/WorkText.h"
#include "foundation/WorkValues.h"

// Appends a card id to the batch list PackCartIds. Batch mode resets the list to one
// element holding 0, which the first id then takes.
void AddCartToArrey(std::int32_t id);
