/*
 * Decides whether a text may become a number or a date in a cell: vb does the parsing, and results
 * a cell would not keep are refused.
 */
#include "CellText.h"

#include "Variant.h"

namespace xl {

namespace {
constexpr int kExactDigits = 15;
}  // namespace

std::optional<double> numberFromText(QStringView text) {
  double d = 0.0;
  if (!vb::parseNumber(text, d)) return std::nullopt;
  QStringView t = text.trimmed();
  if (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-')) t = t.mid(1);
  if (t.size() > 1 && t[0] == u'0' && t[1].isDigit()) return std::nullopt;  // a code
  int digits = 0;  // significant digits of the mantissa
  for (QChar c : t) {
    if (c == u'e' || c == u'E') break;
    // Zeros count only after the first other digit: "0.0012" has 2 significant digits, "100" has
    // 3.
    if (c.isDigit() && (digits > 0 || c != u'0')) ++digits;
  }
  if (digits > kExactDigits) return std::nullopt;
  return d;
}

std::optional<vb::Date> dateFromText(QStringView text) {
  auto d = vb::Date::parse(text);
  if (!d || d->serial() < kFirstExcelDate) return std::nullopt;
  return d;
}

}  // namespace xl
