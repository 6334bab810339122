#pragma once
// The centre's rounding rules, by name. Every sum, price and quantity that the program
// rounds goes through one of these, so that a rule is decided in one place only.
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

}  // namespace rounding
