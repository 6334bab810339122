/*
 * Turns decimal text into scaled lengths and back in integer arithmetic alone, so within parse's
 * range the text toString writes reads back as the same value.
 */
#include "Points.h"

#include <cstdlib>

namespace print {

Pt Pt::parse(QStringView text, bool* ok) {
  // Digits, at most four decimals after a point, an optional minus: no exponent, no
  // locale, so that a template reads the same everywhere.
  *ok = false;
  qsizetype i = 0;
  const bool negative = i < text.size() && text[i] == u'-';
  if (negative) ++i;
  std::int64_t whole = 0;
  std::int64_t frac = 0;
  int digits = 0;
  int fracDigits = 0;
  for (; i < text.size() && text[i].isDigit(); ++i, ++digits) {
    whole = whole * 10 + text[i].digitValue();
    // Checked after each digit, so neither this sum nor the later product with kScale can overflow
    // 64 bits.
    if (whole > 900000000000LL) return {};
  }
  if (i < text.size() && text[i] == u'.') {
    for (++i; i < text.size() && text[i].isDigit(); ++i, ++fracDigits) {
      // A fifth decimal is refused, not rounded, even when it is a zero.
      if (fracDigits >= 4) return {};
      frac = frac * 10 + text[i].digitValue();
    }
  }
  // "5." and ".5" pass; "-", "." and trailing characters fail.
  if (i != text.size() || digits + fracDigits == 0) return {};
  // For "12.5", frac grows from 5 to 5000 and v becomes 125000.
  for (int d = fracDigits; d < 4; ++d) frac *= 10;
  *ok = true;
  const std::int64_t v = whole * kScale + frac;
  return fromScaled(negative ? -v : v);
}

QString Pt::toString() const {
  const std::int64_t a = std::llabs(v_);
  QString s = QString::number(a / kScale);
  if (std::int64_t frac = a % kScale; frac != 0) {
    // The padding keeps leading zeros: 500 becomes "0500", then ".05".
    QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
    while (f.endsWith(QLatin1Char('0'))) f.chop(1);
    s += QLatin1Char('.') + f;
  }
  // The sign comes from v_, since the whole part of -0.5 is 0.
  return v_ < 0 ? QLatin1Char('-') + s : s;
}

}  // namespace print
