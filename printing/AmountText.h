#pragma once
// Amounts as the printed documents show them: the pattern "# ###.00", the thousands
// set apart by a blank, a decimal comma and always two decimals, rounded half away from
// zero. Under a thousand the pattern's blank stays in front (" 123,40"), and from a
// million on the leading digits stay together ("1234 567,80"), as the pattern prints.
#include <QString>

QString AmountText(double value);
