/*
 * Converts between the texts of the account grid and the amounts, VAT and words that the documents
 * print, with unreadable input giving no number instead of an error.
 */
#include "printing/DocumentAmounts.h"

#include <cmath>

#include "Variant.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "printing/AmountInWords.h"
#include "printing/AmountText.h"

namespace printing {

std::optional<double> numberInText(const QString& text) {
  double v = 0;
  // Infinite and undefined values are refused too, so that they cannot spoil a total.
  if (text.trimmed().isEmpty() || !vb::parseNumber(text, v) || !std::isfinite(v)) return std::nullopt;
  return v;
}

QString NumberText(double value) { return vb::formatNumber(value); }

QString AmountCell(const QString& gridText) {
  if (gridText.trimmed().isEmpty()) return AmountText(0) + QLatin1Char(' ');
  const std::optional<double> v = printing::numberInText(gridText);
  return (v ? AmountText(*v) : gridText) + QLatin1Char(' ');
}

double VatOfTotal(double total, const QString& rateText) {
  const std::optional<double> rate = printing::numberInText(rateText);
  // At -100 per cent the divisor below would be zero, and under that negative.
  if (!rate || *rate <= -100) return 0;
  // A total of 1200 at 20 per cent gives 1200 * (1 - 1 / 1.2) = 200.
  const double vat = total * (1 - 1 / (1 + *rate / 100));
  if (!std::isfinite(vat)) return 0;
  return rounding::halfUpFixed(vb::Currency::fromDouble(vat), 2);
}

QString SumInWords(double amount, const QString& currencyWord) {
  if (DocLanguage == 0) return ЧислоПрописью(amount, currencyWord, QStringLiteral("коп"));
  // The Ukrainian words take no currency word, so the argument has no effect in this branch.
  return ЧислоПрописьюУкрУкр(amount, QStringLiteral("коп"));
}

QString CountInWords(double count) {
  if (DocLanguage == 0) return ЧислоПрописью(count, QString(), QString());
  return ЧислоПрописьюУ(count, QString(), QString());
}

QString HryvniaInWords(double amount) {
  return DocLanguage == 0 ? ЧислоПрописьюУкр(amount, QStringLiteral("коп"))
                          : ЧислоПрописьюУкрУкр(amount, QStringLiteral("коп"));
}

}  // namespace printing
