#include "Variant.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "NumberText.h"
#include "VbError.h"

namespace vb {

Currency Currency::fromDouble(double v) {
  const double scaled = v * 10000.0;
  // The bound lies just under the 64-bit limit of about 9.223e18, so the cast below stays in
  // range; the finite test stops NaN, which would pass the comparison.
  if (!std::isfinite(scaled) || std::fabs(scaled) > 9.2e18) raise(err::Overflow);
  // A tie goes to the even ten-thousandth: 0.03125 scales to 312.5 and is kept as 312, that is
  // 0.0312.
  return Currency{static_cast<std::int64_t>(roundHalfEven(scaled))};
}

Variant::Variant(long long i) {
  if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
    v_ = static_cast<std::int32_t>(i);
  else
    v_ = static_cast<double>(i);
}

Variant Variant::integer(int i) {
  // Checked before the cast, which would otherwise change the value silently.
  if (i < -32768 || i > 32767) raise(err::Overflow);
  return Variant(static_cast<std::int16_t>(i));
}

VarType Variant::type() const {
  // The index is the position in the alternative list of v_, not the VarType code: Double is index
  // 4 but code 5. A change to the order of that list must be repeated here; Boolean, index 8, is
  // left to the default.
  switch (v_.index()) {
    case 0: return VarType::Empty;
    case 1: return VarType::Null;
    case 2: return VarType::Integer;
    case 3: return VarType::Long;
    case 4: return VarType::Double;
    case 5: return VarType::Currency;
    case 6: return VarType::Date;
    case 7: return VarType::String;
    default: return VarType::Boolean;
  }
}

bool Variant::isNumber() const {
  switch (type()) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Boolean: return true;
    default: return false;
  }
}

bool Variant::isNumeric() const {
  if (isNumber() || isEmpty()) return true;
  // parseNumber must take the whole text, so "12 kg" is not numeric although val would read 12
  // from it.
  if (isString()) {
    double d;
    return parseNumber(stringRef(), d);
  }
  return false;
}

bool Variant::isDateLike() const {
  if (isDate()) return true;
  if (isString()) return Date::parse(stringRef()).has_value();
  return false;
}

double roundHalfEven(double v) { return std::nearbyint(v); }  // default FE_TONEAREST is ties-to-even

// Copies the text into plain ASCII that strtod can read, refusing whatever doesn't fit on the way.
// These early refusals leave out untouched, so callers use it only after true.
bool parseNumber(QStringView text, double& out) {
  QStringView t = text.trimmed();
  if (t.isEmpty()) return false;
  // At most one byte a character: a cell's or a field's number fits on the stack (the
  // grids and the sorts read one a cell).
  char small[64];
  QByteArray large;
  char* buf = small;
  // The terminator needs a byte too: 63 characters still fit in small, 64 go to large.
  if (t.size() >= static_cast<qsizetype>(sizeof small)) {
    large.resize(t.size() + 1);
    buf = large.data();
  }
  qsizetype n = 0;
  bool digits = false, sep = false, exp = false;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c.unicode() >= u'0' && c.unicode() <= u'9') {
      buf[n++] = static_cast<char>(c.unicode());
      digits = true;
    } else if (c.unicode() >= 0x80 && c.isDigit()) {
      // strtod knows only ASCII digits, so a decimal digit of another script is written by its
      // value.
      buf[n++] = static_cast<char>('0' + c.digitValue());
      digits = true;
    } else if ((c == u'+' || c == u'-') && (i == 0 || (exp && (t[i - 1] == u'e' || t[i - 1] == u'E')))) {
      // A sign is taken at the start or right after the exponent letter: "1e-5" passes, "1-5" is
      // refused.
      buf[n++] = static_cast<char>(c.unicode());
    } else if ((c == u',' || c == u'.') && !sep && !exp) {
      // Either separator becomes a dot, but only one is taken: "1,5" gives 1.5, while "1.234,5" is
      // refused, so digits can't be grouped in thousands.
      buf[n++] = '.';
      sep = true;
    } else if ((c == u'e' || c == u'E') && digits && !exp) {
      buf[n++] = 'e';
      exp = true;
    } else {
      return false;
    }
  }
  if (!digits) return false;
  buf[n] = '\0';
  char* end = nullptr;
  out = std::strtod(buf, &end);
  // For "1e" or "1e+" strtod stops before the letter, so end is short of the terminator and the
  // text is refused.
  return end && *end == '\0';
}

// Unlike parseNumber this never refuses: it stops at the first character that doesn't fit. "12
// 34abc" gives 1234, since blanks between digits are skipped, and "1,5" gives 1.
double val(QStringView text) {
  QByteArray buf;
  bool sep = false, any = false;
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) buf.append(static_cast<char>(text[i++].unicode()));
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u' ' || c == u'\t') continue;
    if (c.isDigit() && c.unicode() < 128) { buf.append(static_cast<char>(c.unicode())); any = true; }
    else if (c == u'.' && !sep) { buf.append('.'); sep = true; }
    else break;
  }
  // A sign or a dot without a digit leaves any false and gives 0.
  return any ? std::strtod(buf.constData(), nullptr) : 0.0;
}

namespace {
// A number written as Qt's 'g' with 15 significant digits writes it, when the shortest
// text that reads back as v has no more than 15 of them: then both are the same digits
// (a normal double lies nearer to them than to any other 15-digit text, and never half
// way between two). 0 when it has more: the general writer decides, ties and all. Lists
// write a price or a quantity a row, and this takes a fraction of the general writer's
// time.
int writeShortestAsG15(double v, char* out) {
  // to_chars without a precision gives the shortest text that reads back as v, of the form
  // -d.ddde-XX and at most 17 digits, so digits has room.
  char buf[40];
  const char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
  const char* p = buf;
  const bool negative = *p == '-';
  if (negative) ++p;
  const char* e = std::find(p, end, 'e');
  char digits[20];
  int n = 0;
  for (const char* q = p; q < e; ++q)
    if (*q != '.') digits[n++] = *q;
  // 0.1 + 0.2 needs 17 digits, 0.30000000000000004, and is left to the general writer, which
  // rounds it to 0.3.
  if (n > 15) return 0;
  int exponent = 0;
  // from_chars takes a minus but no plus, so a plus is stepped over first.
  std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
  char* o = out;
  if (negative) *o++ = '-';
  // The limits at which 'g' with 15 digits turns to the exponent form: 0.0001 is written out,
  // 0.00001 becomes 1e-05.
  if (exponent < -4 || exponent >= 15) {
    // d.ddde+XX, the exponent of two digits at least.
    *o++ = digits[0];
    if (n > 1) {
      *o++ = '.';
      o = std::copy(digits + 1, digits + n, o);
    }
    *o++ = 'e';
    *o++ = exponent < 0 ? '-' : '+';
    const int a = std::abs(exponent);
    if (a < 10) *o++ = '0';
    o = std::to_chars(o, o + 4, a).ptr;
  } else if (exponent >= 0) {
    // The point goes after exponent + 1 digits: 1234.5 has digits 12345 and exponent 3, so 1234
    // comes before it and 5 after.
    for (int i = 0; i <= exponent; ++i) *o++ = i < n ? digits[i] : '0';
    if (n > exponent + 1) {
      *o++ = '.';
      o = std::copy(digits + exponent + 1, digits + n, o);
    }
  } else {
    *o++ = '0';
    *o++ = '.';
    // 0.00123 has digits 123 and exponent -3: two zeros follow "0.", then the digits.
    o = std::fill_n(o, -exponent - 1, '0');
    o = std::copy(digits, digits + n, o);
  }
  return static_cast<int>(o - out);
}
}  // namespace

int writeNumberText(double v, char* out, char decimalSeparator) {
  if (v == 0) {
    *out = '0';
    return 1;
  }
  // Whole values are printed as integers; the bound also keeps the cast in range and turns away
  // infinities and NaN.
  if (std::fabs(v) < 1e15 && v == std::trunc(v))
    return static_cast<int>(std::to_chars(out, out + kNumberTextMax, static_cast<long long>(v)).ptr - out);
  // Infinities, NaN and subnormals give 0, which tells the caller that nothing usable was written.
  const int n = std::isnormal(v) ? writeShortestAsG15(v, out) : 0;
  for (int i = 0; i < n; ++i) {
    if (out[i] == '.') out[i] = decimalSeparator;
    else if (out[i] == 'e') out[i] = 'E';
  }
  return n;
}

QString formatNumber(double v, QChar decimalSeparator) {
  char ascii[kNumberTextMax];
  // The fast writer puts the separator in a single char, so only an ASCII one may go there.
  if (decimalSeparator.unicode() < 0x80)
    if (const int n = writeNumberText(v, ascii, static_cast<char>(decimalSeparator.unicode())); n > 0)
      return QString::fromLatin1(ascii, n);
  return generalNumberText(v, decimalSeparator);
}

QString generalNumberText(double v, QChar decimalSeparator) {
  if (v == 0) return QStringLiteral("0");
  if (std::fabs(v) < 1e15 && v == std::trunc(v)) return QString::number(static_cast<long long>(v));
  QString s = QString::number(v, 'g', 15);
  // Trimming is kept to texts without an exponent, where a last zero may belong to the exponent:
  // "1.5e+20" would shrink to "1.5e+2".
  if (!s.contains(u'e')) {
    if (s.contains(u'.')) {
      while (s.endsWith(u'0')) s.chop(1);
      if (s.endsWith(u'.')) s.chop(1);
    }
  } else {
    s.replace(QStringLiteral("e+"), QStringLiteral("E+")).replace(QStringLiteral("e-"), QStringLiteral("E-"));
  }
  // Replaced last, since the trimming above looks for the dot.
  s.replace(u'.', decimalSeparator);
  return s;
}

namespace {
// A Currency as CStr gives it: the whole part, then the decimals without trailing
// zeros. Written from the fixed-point value itself, so it is exact and quick (lists
// print a price per row).
QString currencyText(Currency c) {
  const bool negative = c.scaled < 0;
  // Negated as unsigned, because the lowest 64-bit value has no positive counterpart in the signed
  // type.
  const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(c.scaled)
                                        : static_cast<unsigned long long>(c.scaled);
  unsigned long long whole = a / 10000;
  unsigned frac = static_cast<unsigned>(a % 10000);
  char16_t buf[32];
  char16_t* end = buf + 32;
  char16_t* p = end;
  // Digits are written from the end of buf backwards. digits keeps the zeros after the comma:
  // 10050 has frac 50, cut to 5 with digits 3, which gives "1,005".
  if (frac != 0) {
    int digits = 4;
    while (frac % 10 == 0) {
      frac /= 10;
      --digits;
    }
    for (int i = 0; i < digits; ++i) {
      *--p = static_cast<char16_t>(u'0' + frac % 10);
      frac /= 10;
    }
    *--p = u',';
  }
  // Runs at least once, so an amount below one still gets its zero: 5000 gives "0,5".
  do {
    *--p = static_cast<char16_t>(u'0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (negative) *--p = u'-';
  return QString::fromUtf16(p, end - p);
}
}  // namespace

QString Variant::toString() const {
  switch (type()) {
    case VarType::Empty: return {};
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::Integer: return QString::number(std::get<std::int16_t>(v_));
    case VarType::Long: return QString::number(std::get<std::int32_t>(v_));
    case VarType::Double: return formatNumber(std::get<double>(v_));
    case VarType::Currency: return currencyText(std::get<Currency>(v_));
    case VarType::Date: return std::get<vb::Date>(v_).toDisplayText();
    case VarType::String: return std::get<QString>(v_);
    case VarType::Boolean: return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
  }
  return {};
}

double Variant::toDouble() const {
  switch (type()) {
    case VarType::Empty: return 0.0;
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::Integer: return std::get<std::int16_t>(v_);
    case VarType::Long: return std::get<std::int32_t>(v_);
    case VarType::Double: return std::get<double>(v_);
    case VarType::Currency: return std::get<Currency>(v_).toDouble();
    case VarType::Date: return std::get<vb::Date>(v_).serial();
    case VarType::Boolean: return std::get<bool>(v_) ? -1.0 : 0.0;
    case VarType::String: {
      double d;
      // No text passes both readers: a date needs a colon or two separators, which parseNumber
      // refuses. "07.03.2026" fails there at the second dot and then gives the serial 46088.
      if (parseNumber(stringRef(), d)) return d;
      if (auto dt = vb::Date::parse(stringRef())) return dt->serial();
      raise(err::TypeMismatch);
    }
  }
  return 0.0;
}

std::int32_t Variant::toLong() const {
  if (type() == VarType::Long) return std::get<std::int32_t>(v_);
  const double r = roundHalfEven(toDouble());
  // Tested after rounding: 2147483647.4 still fits, 2147483647.5 goes to the even 2147483648 and
  // overflows.
  if (r < -2147483648.0 || r > 2147483647.0) raise(err::Overflow);
  return static_cast<std::int32_t>(r);
}

std::int16_t Variant::toInt() const {
  if (type() == VarType::Integer) return std::get<std::int16_t>(v_);
  const double r = roundHalfEven(toDouble());
  if (r < -32768.0 || r > 32767.0) raise(err::Overflow);
  return static_cast<std::int16_t>(r);
}

bool Variant::toBool() const {
  switch (type()) {
    case VarType::Boolean: return std::get<bool>(v_);
    case VarType::String: {
      const QString& s = stringRef();
      if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || s == QStringLiteral("Истина")) return true;
      if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || s == QStringLiteral("Ложь")) return false;
      double d;
      if (parseNumber(s, d)) return d != 0.0;
      raise(err::TypeMismatch);
    }
    default: return toDouble() != 0.0;
  }
}

namespace {
// A number taken as a date, as CDate takes it: out of the dates kept, an overflow.
vb::Date dateOfSerial(double serial) {
  const vb::Date d(serial);
  // Date accepts any double, so the range has to be tested here.
  if (!d.inRange()) raise(err::Overflow);
  return d;
}
}  // namespace

vb::Date Variant::toDate() const {
  switch (type()) {
    case VarType::Date: return std::get<vb::Date>(v_);
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::String: {
      if (auto d = vb::Date::parse(stringRef())) return *d;
      double n;
      if (!parseNumber(stringRef(), n)) raise(err::TypeMismatch);
      return dateOfSerial(n);
    }
    // Empty becomes day zero, 1899-12-30, and True, being -1, the day before it.
    default: return dateOfSerial(toDouble());
  }
}

Currency Variant::toCurrency() const {
  // Returned as it is: a large amount could lose its last decimals on the way through a double.
  if (type() == VarType::Currency) return std::get<Currency>(v_);
  return Currency::fromDouble(toDouble());
}

}  // namespace vb
