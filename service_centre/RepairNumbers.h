#pragma once
// Talon numbers of apparatus repairs: they start at 1 every calendar year.
#include <cstdint>

// The next talon number of this year: the highest number given this year (AppRepair's
// NumberYear, whatever year the repair was received in), plus one; 1 for the year's
// first. Numbers past kHighestSeriesNumber (foundation/SeriesNumber.h) do not count; past
// it there is no next number, error 5. The caller stores the year with the number (RepairNumberYear). Read at the moment the repair is stored, in the
// write transaction that stores it, so that two workstations receiving apparatus at once
// do not give one number twice. Errors go to the caller.
std::int32_t NextAppRepairNumber();
// The year a number given now belongs to.
std::int16_t RepairNumberYear();
