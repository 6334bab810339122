/*
 * Rounds the amount without its sign to two decimals, then cuts the text from whole hundredths, so
 * that a rounding carry reaches the thousands: 999.995 becomes 100000 hundredths and prints as "1
 * 000,00".
 */
#include "printing/AmountText.h"

#include <cmath>
#include <cstdlib>

#include "foundation/Rounding.h"

QString AmountText(double value) {
  const double rounded = rounding::halfUpFixed(vb::Currency::fromDouble(std::fabs(value)), 2);
  const long long cents = std::llround(rounded * 100.0);
  const long long whole = cents / 100;
  // "# ###": the last three digits under "###" (none for a zero), the rest under "#".
  const QString thousands = whole >= 1000 ? QString::number(whole / 1000) : QString();
  const QString units = whole >= 1000 ? QStringLiteral("%1").arg(whole % 1000, 3, 10, QLatin1Char('0'))
                        : whole > 0   ? QString::number(whole)
                                      : QString();
  // The sign depends on the rounded value: -0.004 leaves no hundredths and prints " ,00" without a
  // minus.
  return QStringLiteral("%1%2 %3,%4")
      .arg(value < 0 && cents > 0 ? QStringLiteral("-") : QString(), thousands, units)
      .arg(cents % 100, 2, 10, QLatin1Char('0'));
}
