#pragma once
// What an issue from a warehouse is refused with, in the words every issue uses: the
// account's documents and the apparatus card's parts alike.
#include <QString>
#include <cstdint>

namespace warehouse::ledger {

// The warehouse holds none of the lines chosen: the warehouse named, so that a worker who
// issues from another's warehouse sees which.
QString noneOfChosenInStock(std::int32_t wh);

}  // namespace warehouse::ledger
