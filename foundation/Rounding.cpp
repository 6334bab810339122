#include "foundation/Rounding.h"

#include <cmath>

#include "VbError.h"

namespace rounding {

namespace {

constexpr int MaxDigits = 18;

__int128 pow10(int n) {
  __int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

__int128 floorDiv(__int128 a, __int128 b) {
  __int128 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// q × 10^-digits as the nearest Double.
double scaleBack(__int128 q, int digits) {
  if (digits >= 0) return static_cast<double>(q) / static_cast<double>(pow10(digits));
  return static_cast<double>(q * pow10(-digits));
}

}  // namespace

double halfUpFixed(vb::Currency value, int digits) {
  if (digits > MaxDigits) return value.toDouble();
  if (digits < -MaxDigits) return 0.0;
  // value = scaled / 10^4; result = floor(value × 10^digits + 1/2) / 10^digits.
  const __int128 num = static_cast<__int128>(value.scaled) * pow10(digits > 0 ? digits : 0);
  const __int128 den = 10000 * pow10(digits < 0 ? -digits : 0);
  return scaleBack(floorDiv(2 * num + den, 2 * den), digits);
}

double halfEven(double value, int digits) {
  if (!std::isfinite(value) || value == 0.0) return value;
  // The value as 15 significant digits: mantissa × 10^(exponent - 14).
  const QString text = QString::number(std::fabs(value), 'e', 14);
  const qsizetype e = text.indexOf(u'e');
  QString mantissaText = text.left(e);
  mantissaText.remove(u'.');
  const long long mantissa = mantissaText.toLongLong();
  const int exponent = text.mid(e + 1).toInt();
  if (digits > MaxDigits || digits < -MaxDigits) return digits > 0 ? value : 0.0;

  const int shift = exponent - 14 + digits;  // the kept part is mantissa × 10^shift
  if (shift >= 0) return value;              // no digit to drop
  __int128 q = 0;
  if (-shift <= 16) {
    const __int128 div = pow10(-shift);
    q = mantissa / div;
    const __int128 twiceRest = 2 * (mantissa % div);
    if (twiceRest > div || (twiceRest == div && (q % 2) != 0)) ++q;
  }
  const double r = scaleBack(q, digits);
  return value < 0 ? -r : r;
}

std::int64_t hundredThousandths(double value) {
  if (!std::isfinite(value)) vb::raise(vb::err::TypeMismatch);
  if (value == 0.0) return 0;
  // Most quantities are a whole number of hundred-thousandths already: the Double
  // nearest to it, whose 15 printed digits are that number (it has no more than 15).
  if (const double scaled = std::nearbyint(value * 100000.0); std::fabs(scaled) < 1e15 && scaled / 100000.0 == value)
    return static_cast<std::int64_t>(scaled);
  // The value as 15 significant digits: mantissa × 10^(exponent - 14), signed.
  const QString text = QString::number(value, 'e', 14);
  const qsizetype e = text.indexOf(u'e');
  QString mantissaText = text.left(e);
  mantissaText.remove(u'.');
  const __int128 mantissa = mantissaText.toLongLong();
  const int shift = text.mid(e + 1).toInt() - 14 + 5;  // units = mantissa × 10^shift
  __int128 units = 0;
  if (shift >= 0) {
    if (shift > 18) vb::raise(vb::err::Overflow);
    units = mantissa * pow10(shift);
  } else if (-shift <= 17) {
    // floor(mantissa / div + 1/2)
    const __int128 div = pow10(-shift);
    units = floorDiv(2 * mantissa + div, 2 * div);
  }
  constexpr __int128 limit = static_cast<__int128>(9223372036854775807LL);
  if (units > limit || units < -limit) vb::raise(vb::err::Overflow);
  return static_cast<std::int64_t>(units);
}

double fromHundredThousandths(std::int64_t units) { return static_cast<double>(units) / 100000.0; }

double belarusTens(double sum) {
  if (sum < 5) return 0.0;
  if (sum < 10) return 10.0;
  return halfEven(sum, -1);
}

}  // namespace rounding
