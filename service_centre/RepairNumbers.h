#pragma once
// Talon numbers of apparatus repairs: they start at 1 every calendar year.
#include <cstdint>

// The next talon number of this year: the highest number of the repairs received this
// year, plus one; 1 for the year's first. Read at the moment the repair is stored, in the
// write transaction that stores it, so that two workstations receiving apparatus at once
// do not give one number twice. Errors go to the caller.
std::int32_t NextAppRepairNumber();
