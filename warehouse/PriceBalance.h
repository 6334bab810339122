#pragma once
// The price-balance write-off of the Belarusian layout: a warehouse keeps one purchase
// price per item of a group marked PriceOneWH, so the rests it holds at other prices are
// written off (write-off rows of Type 8, whose owner is the batch itself).
#include <cstdint>

namespace warehouse::ledger {

// Writes qty off the batch as a price balance (Type 8, owner ownerId, no selling price),
// in one posting; the closing rule follows. Raises 5 for a missing batch or a qty that is
// not above 0 or beyond the batch's rest.
void writeOffPriceBalance(std::int32_t batchId, double qty, std::int32_t ownerId);

}  // namespace warehouse::ledger
