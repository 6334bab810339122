#pragma once
// VB's Variant: Empty, Null, Integer (16-bit), Long (32-bit), Double, Currency
// (fixed point, four decimals), Date, String and Boolean. Null, Empty and "" are
// three different values; the conversions follow VB's (CStr, CLng, CDbl, CDate …).
#include <QString>
#include <compare>
#include <cstdint>
#include <variant>

#include "VbDate.h"

namespace vb {

// VarType codes.
enum class VarType : int {
  Empty = 0,
  Null = 1,
  Integer = 2,
  Long = 3,
  Double = 5,
  Currency = 6,
  Date = 7,
  String = 8,
  Boolean = 11,
};

// Fixed point with four decimals, stored as ten-thousandths.
struct Currency {
  std::int64_t scaled = 0;
  static Currency fromDouble(double v);  // ties at the fifth decimal to even
  double toDouble() const { return static_cast<double>(scaled) / 10000.0; }
  friend bool operator==(Currency, Currency) = default;
};

struct NullValue {
  friend bool operator==(NullValue, NullValue) { return true; }
};

class Variant {
 public:
  Variant() = default;  // Empty
  Variant(NullValue) : v_(NullValue{}) {}
  Variant(std::int16_t i) : v_(i) {}
  Variant(int i) : v_(static_cast<std::int32_t>(i)) {}  // Long
  Variant(long long i);                                  // Long, or Double past 32 bits
  Variant(double d) : v_(d) {}
  Variant(Currency c) : v_(c) {}
  Variant(vb::Date d) : v_(d) {}
  Variant(bool b) : v_(b) {}
  Variant(const QString& s) : v_(s) {}
  Variant(QString&& s) : v_(std::move(s)) {}
  Variant(const char* utf8) : v_(QString::fromUtf8(utf8)) {}
  Variant(const char16_t* s) : v_(QString::fromUtf16(s)) {}

  static Variant null() { return Variant(NullValue{}); }
  static Variant integer(int i);  // 16-bit Integer; overflow raises error 6

  VarType type() const;
  bool isEmpty() const { return std::holds_alternative<std::monostate>(v_); }
  bool isNull() const { return std::holds_alternative<NullValue>(v_); }
  bool isString() const { return std::holds_alternative<QString>(v_); }
  bool isDate() const { return std::holds_alternative<vb::Date>(v_); }
  bool isBool() const { return std::holds_alternative<bool>(v_); }
  // Integer, Long, Double, Currency, Boolean (not Date, not String).
  bool isNumber() const;

  // VB's IsNumeric: numbers, Booleans, Empty, and texts that read as a number.
  bool isNumeric() const;
  // VB's IsDate: dates, and texts that read as a date.
  bool isDateLike() const;

  // Conversions; Null raises error 94, an unconvertible value error 13, a value out of
  // range error 6. Empty converts to 0, "" and False.
  QString toString() const;            // CStr; Russian separators: "2,5", "07.03.2026"
  double toDouble() const;             // CDbl
  std::int32_t toLong() const;         // CLng (ties to even)
  std::int16_t toInt() const;          // CInt (ties to even)
  bool toBool() const;                 // CBool
  vb::Date toDate() const;             // CDate
  Currency toCurrency() const;         // CCur

  // Direct access without conversion (undefined when the kind differs).
  const QString& stringRef() const { return std::get<QString>(v_); }

  // Same kind and same value (Null equals Null here): for tests and caches, not VB's "=".
  friend bool operator==(const Variant& a, const Variant& b) { return a.v_ == b.v_; }

 private:
  std::variant<std::monostate, NullValue, std::int16_t, std::int32_t, double, Currency, vb::Date, QString, bool> v_;
};

inline const Variant Null = Variant::null();
inline const Variant Empty{};

// Parses a number the way the program reads typed and stored texts: blanks around it,
// an optional sign, a comma or a dot as decimal separator, an optional exponent.
bool parseNumber(QStringView text, double& out);
// VB's Val: the leading number of a text, "." the only separator, blanks skipped; 0 when none.
double val(QStringView text);
// Banker's rounding to a whole number (VB's CLng/CInt and Round).
double roundHalfEven(double v);
// A Double as VB prints it: up to 15 significant digits, no exponent for ordinary sizes.
QString formatNumber(double v, QChar decimalSeparator = QLatin1Char(','));

}  // namespace vb
