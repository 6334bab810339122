#pragma once
// Globals of the main window that other windows read or set.
#include <QString>
#include <cstdint>

#include "foundation/Globals.h"

// -1 while the compaction unloads the main window: no exit question then.
extern std::int16_t SkipExitQuestion;
// Batch mode: 1 work, 2 reception.
extern std::int16_t PackRegime;
// A one-shot request for an ascending sort of the cartridge price list by its model
// columns (set by the price list's printout, consumed by the sort).
extern std::int16_t SortAscendingOnce;
