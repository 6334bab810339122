#pragma once
// Small value helpers that every window uses: defaults for Null and empty database
// values, minimum and maximum, the two rounding rules of prices, and the "Да"/"Нет"
// texts that grids show for Yes/No fields.
#include <QString>
#include <cstdint>

#include "Variant.h"

// The default when the value is Null, else the value unchanged ("" stays "").
vb::Variant NZ(const vb::Variant& value, const vb::Variant& defaultValue);
// The default when the value is Null or the empty text (or was never set); a number,
// 0 included, is never empty.
vb::Variant NZES(const vb::Variant& value, const vb::Variant& defaultValue);

// b when a > b, else a. Null on either side leaves a; a number against a text that is
// not a number raises error 13 to the caller.
vb::Variant MinOf(const vb::Variant& a, const vb::Variant& b);
// b when a < b, else a.
vb::Variant MaxOf(const vb::Variant& a, const vb::Variant& b);
// The greatest of three, as a fixed-point amount; on an error the box titled "Max3"
// asks for the administrator and 0 results.
vb::Currency Max3(const vb::Variant& a, const vb::Variant& b, const vb::Variant& c);
// The value when it is numeric and above 0, else 0.
double PositiveOrZero(const vb::Variant& value);
// a when a >= 0, else b.
vb::Variant NonNegativeOr(double a, double b);

// Half up to `digits` decimals through the four-decimal fixed point (2.345 → 2.35,
// -2.345 → -2.34) as a Double; a value that is not numeric gives the Integer 0.
vb::Variant RoundVal(const vb::Variant& value, std::int16_t digits);
// Prices of the Belarusian layout in whole tens, while shared setting 39 is "1";
// otherwise the sum unchanged.
double RoundBelarus(double sum);

// 1 when the text is exactly "Да" (no trimming), else 0: what editors write into
// Yes/No fields.
std::int16_t IsYesText(const QString& text);
bool YesTextToBool(const QString& text);
// "Да" or "Нет" for a grid cell: "Нет" for "Нет"; "Да" for "Да", 1, -1, True, "True",
// "1" and "-1"; anything else gives `other` unchanged.
QString YesNo(const vb::Variant& value, const QString& other);
