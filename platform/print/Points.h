#pragma once
// Lengths on a printed page: points (1/72 inch) as fixed point with four decimals, as
// the print container keeps its row cursor (a Currency). Every position and size of a
// page goes through this type, so that a layout adds up to the same ten-thousandth of a
// point on every run and two layouts compare exactly.
#include <QString>
#include <compare>
#include <cstdint>

#include "Variant.h"

namespace print {

class Pt {
 public:
  constexpr Pt() = default;
  // Whole points.
  constexpr Pt(int points) : v_(static_cast<std::int64_t>(points) * kScale) {}  // NOLINT: points read as points
  static constexpr Pt fromScaled(std::int64_t tenThousandths) {
    Pt p;
    p.v_ = tenThousandths;
    return p;
  }
  // The nearest ten-thousandth, ties to even (Currency's conversion); error 6 beyond
  // Currency's range or for a value that is no number.
  static Pt fromDouble(double points) { return fromScaled(vb::Currency::fromDouble(points).scaled); }
  static Pt fromTwips(double twips) { return fromDouble(twips / 20.0); }
  // "12.5" reads as 12.5 points; nullopt-like zero with ok false for anything else.
  static Pt parse(QStringView text, bool* ok);

  constexpr std::int64_t scaled() const { return v_; }
  double toDouble() const { return static_cast<double>(v_) / kScale; }
  double toTwips() const { return toDouble() * 20.0; }
  // The shortest decimal text: "15", "12.5", "0.85".
  QString toString() const;

  constexpr Pt operator+(Pt o) const { return fromScaled(v_ + o.v_); }
  constexpr Pt operator-(Pt o) const { return fromScaled(v_ - o.v_); }
  constexpr Pt operator-() const { return fromScaled(-v_); }
  constexpr Pt& operator+=(Pt o) {
    v_ += o.v_;
    return *this;
  }
  constexpr Pt& operator-=(Pt o) {
    v_ -= o.v_;
    return *this;
  }
  // Times a whole number: a row height times its lines.
  constexpr Pt operator*(std::int64_t n) const { return fromScaled(v_ * n); }
  friend constexpr auto operator<=>(Pt, Pt) = default;

  static constexpr std::int64_t kScale = 10000;

 private:
  std::int64_t v_ = 0;
};

// Tenths and hundredths written as literals: 0.85_pt.
constexpr Pt operator""_pt(long double v) {
  return Pt::fromScaled(static_cast<std::int64_t>(v * Pt::kScale + (v < 0 ? -0.5L : 0.5L)));
}
constexpr Pt operator""_pt(unsigned long long v) { return Pt(static_cast<int>(v)); }

}  // namespace print
