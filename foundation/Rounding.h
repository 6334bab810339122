#pragma once
// The centre's rounding rules, by name. Every sum, price and quantity that the program
// rounds goes through one of these, so that a rule is decided in one place only.
#include <cstdint>

#include "Variant.h"

namespace rounding {

// Half up (ties towards plus infinity) to `digits` decimals, worked out on the
// four-decimal fixed-point value, so that 2.345 gives 2.35 although the nearest Double
// lies just below 2.345. Negative digits round to tens, hundreds and so on.
double halfUpFixed(vb::Currency value, int digits);

// To the nearest with ties to the even digit, on the value as the program prints it
// (15 significant digits), so that 2.675 counts as a tie. Negative digits round to tens,
// hundreds and so on. This is how prices with discounts and document totals are rounded.
double halfEven(double value, int digits);

// Prices of the Belarusian layout in whole tens: below 5 nothing is charged, up to 10
// one ten, otherwise the nearest ten with ties to the even ten (15 gives 20, 25 gives 20).
double belarusTens(double sum);

// A quantity of the stock ledger in whole hundred-thousandths (its five decimals), half
// up as RoundVal rounds, on the value as the program prints it (15 significant digits):
// 0.30000000000000004 is 30000 and 1.000005 is 100001. The ledger adds, subtracts and
// compares these whole numbers, so that a batch taken in several parts closes exactly.
// Raises 6 (overflow) beyond ±92 233 720 368 547 and 13 for a value that is no number.
std::int64_t hundredThousandths(double value);
// The Double nearest to so many hundred-thousandths: what the ledger stores.
double fromHundredThousandths(std::int64_t units);

}  // namespace rounding
