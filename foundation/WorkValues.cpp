/*
 * Supplies defaults, comparisons, rounding and yes/no conversions for Variant values. MinOf, MaxOf
 * and Max3 all decide through greater, which rests on compareValues, so they share one rule for
 * Null, texts and numbers. Conversion errors leave most helpers as exceptions, while Max3 and
 * RoundBelarus handle theirs here and give 0.
 */
#include "foundation/WorkValues.h"

#include <optional>

#include "Dialogs.h"
#include "VbError.h"
#include "foundation/ErrorBox.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"

using vb::Variant;

namespace {

// A number for comparison: numbers, dates, Booleans and Empty as they are, a text only
// when it reads as a number.
double comparable(const Variant& v) {
  if (v.isString()) {
    double d;
    // Such a text raises a type mismatch rather than counting as 0.
    if (!vb::parseNumber(v.stringRef(), d)) vb::raise(vb::err::TypeMismatch);
    return d;
  }
  return v.toDouble();
}

// The order of two values as an If sees it: nullopt when either is Null (the test is
// then false); two texts (or a text and an unset value) compare as texts, anything else
// as numbers.
std::optional<int> compareValues(const Variant& a, const Variant& b) {
  if (a.isNull() || b.isNull()) return std::nullopt;
  const bool textA = a.isString() || a.isEmpty();
  const bool textB = b.isString() || b.isEmpty();
  // Two unset values go on to the numeric comparison; at least one real text is needed here. "10"
  // against "9" compares as text and is the smaller, while the number 10 against "9" is the
  // greater.
  if (textA && textB && (a.isString() || b.isString())) {
    const int c = a.toString().compare(b.toString());
    return (c > 0) - (c < 0);
  }
  const double x = comparable(a), y = comparable(b);
  return (x > y) - (x < y);
}

bool greater(const Variant& a, const Variant& b) {
  const auto c = compareValues(a, b);
  // No order counts as not greater, so a Null makes MinOf and MaxOf keep their first argument.
  return c && *c > 0;
}

}  // namespace

Variant NZ(const Variant& value, const Variant& defaultValue) {
  return value.isNull() ? defaultValue : value;
}

Variant NZES(const Variant& value, const Variant& defaultValue) {
  if (value.isNull() || value.isEmpty()) return defaultValue;
  if (value.isString() && value.stringRef().isEmpty()) return defaultValue;
  return value;
}

Variant MinOf(const Variant& a, const Variant& b) { return greater(a, b) ? b : a; }

// The arguments are swapped rather than the result, so equal values also give a, as in MinOf.
Variant MaxOf(const Variant& a, const Variant& b) { return greater(b, a) ? b : a; }

vb::Currency Max3(const Variant& a, const Variant& b, const Variant& c) {
  try {
    // The winner of a and b meets c: for 3, 7 and 5, b beats a and then c, giving 7. The
    // conversion to Currency stays inside the try, so its errors reach the box too.
    if (greater(a, b)) return (greater(a, c) ? a : c).toCurrency();
    return (greater(b, c) ? b : c).toCurrency();
  } catch (const vb::Error& e) {
    vb::MsgBox(QString::number(e.number()) + QStringLiteral("  ") + e.description() +
                   QStringLiteral("\r\nВызовите системного администратора"),
               vb::vbCritical, QStringLiteral("Max3"));
    return vb::Currency{};
  }
}

double PositiveOrZero(const Variant& value) {
  if (!value.isNumeric()) return 0.0;
  const double d = value.toDouble();
  return d > 0 ? d : 0.0;
}

// b is returned without a check of its own: -1 and -5 give -5.
Variant NonNegativeOr(double a, double b) { return Variant(a >= 0 ? a : b); }

Variant RoundVal(const Variant& value, std::int16_t digits) {
  if (!value.isNumeric()) return Variant::integer(0);
  return Variant(rounding::halfUpFixed(value.toCurrency(), digits));
}

double RoundBelarus(double sum) {
  return orErrorBox(
      [&] {
        if (ReadParTotal(39, Variant(1)) != QStringLiteral("1")) return sum;
        // Rounding happens only under the setting's exact text "1". On an error the fallback is 0,
        // not the unrounded sum.
        return rounding::belarusTens(sum);
      },
      [&] { return QStringLiteral("Work:RoundBelarus ") + Variant(sum).toString(); }, 0.0);
}

std::int16_t IsYesText(const QString& text) { return text == QStringLiteral("Да") ? 1 : 0; }

bool YesTextToBool(const QString& text) { return text == QStringLiteral("Да"); }

QString YesNo(const Variant& value, const QString& other) {
  const QString yes = QStringLiteral("Да"), no = QStringLiteral("Нет");
  if (value.isString()) {
    const QString& s = value.stringRef();
    // Texts match exactly, with case and blanks counting. "Нет" comes only from this text: False
    // and the number 0 give `other`, so the caller decides how they show.
    if (s == no) return no;
    if (s == yes || s == QStringLiteral("True") || s == QStringLiteral("1") || s == QStringLiteral("-1")) return yes;
    return other;
  }
  if (value.isBool()) return value.toBool() ? yes : other;
  if (value.isNumber()) {
    const double d = value.toDouble();
    return (d == 1.0 || d == -1.0) ? yes : other;
  }
  return other;
}
