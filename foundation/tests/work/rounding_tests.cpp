/*
 * Pins down several rounding rules that differ mainly in how they treat ties, so one cannot stand
 * in for another. RoundVal takes a Variant and rounds ties upwards, halfEven rounds them to the
 * even digit, and the ledger functions convert between a Double and whole hundred-thousandths. The
 * tables concentrate on values whose binary form lies just beside a decimal tie.
 */
#include <gtest/gtest.h>

#include "foundation/Rounding.h"
#include "foundation/WorkValues.h"
#include "VbError.h"

using vb::Variant;

// Negative digits round to the left of the point: 1250 at -2 gives 1300. Four decimals are the
// most that survive, so 1.23456 at 6 digits gives 1.2346. True counts as -1 and Empty as 0.
TEST(RoundVal, HalfUpThroughFixedPoint) {
  struct Case {
    Variant value;
    int digits;
    double expected;
  } cases[] = {
      {Variant(2.345), 2, 2.35},   // the nearest Double lies below 2.345
      {Variant(-2.345), 2, -2.34}, // ties go towards plus infinity
      {Variant(0.125), 2, 0.13},
      {Variant(1.005), 2, 1.01},
      {Variant(2.5), 0, 3.0},
      {Variant(-2.5), 0, -2.0},
      {Variant(1234.5678), 3, 1234.568},
      {Variant(7.0), 2, 7.0},
      {Variant(1.23456), 6, 1.2346},
      {Variant(1234.0), -2, 1200.0},
      {Variant(1250.0), -2, 1300.0},
      {Variant(QStringLiteral("2,345")), 2, 2.35},
      {Variant(true), 0, -1.0},
      {vb::Empty, 2, 0.0},
  };
  for (const auto& c : cases) {
    const Variant r = RoundVal(c.value, static_cast<std::int16_t>(c.digits));
    EXPECT_EQ(r.type(), vb::VarType::Double) << c.value.toString().toStdString();
    EXPECT_DOUBLE_EQ(r.toDouble(), c.expected) << c.value.toString().toStdString() << " / " << c.digits;
  }
}

// The type tells this zero from a rounded one, which is a Double. A date is refused too, although
// it can be converted to a number.
TEST(RoundVal, NotANumberGivesIntegerZero) {
  for (const Variant& v : {Variant(QStringLiteral("abc")), vb::Null, Variant(vb::Date::fromParts(2026, 3, 7))}) {
    const Variant r = RoundVal(v, 2);
    EXPECT_EQ(r.type(), vb::VarType::Integer);
    EXPECT_EQ(r.toLong(), 0);
  }
}

// A tie goes to the even neighbour: 2.665 gives 2.66 but 2.675 gives 2.68, and at -1 digits 25
// gives 20 while 35 gives 40.
TEST(Rounding, HalfEvenOnPrintedDigits) {
  struct Case {
    double value;
    int digits;
    double expected;
  } cases[] = {
      {2.675, 2, 2.68},  // a tie as printed, although the Double lies below it
      {2.665, 2, 2.66},
      {2.5, 0, 2.0},
      {3.5, 0, 4.0},
      {-2.5, 0, -2.0},
      {-3.5, 0, -4.0},
      {0.5, 0, 0.0},
      {0.6, 0, 1.0},
      {1.2349, 2, 1.23},
      {12.0, 2, 12.0},
      {0.0001, 2, 0.0},
      {1e-20, 2, 0.0},
      {25.0, -1, 20.0},
      {35.0, -1, 40.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(rounding::halfEven(c.value, c.digits), c.expected) << c.value << " / " << c.digits;
}

// The unit is 0.00001, so 1.000005 is 100000.5 units and rounds up to 100001.
TEST(Rounding, LedgerQuantitiesInHundredThousandths) {
  struct Case {
    double value;
    std::int64_t expected;
  } cases[] = {
      {0.1 + 0.2, 30000},        // 0.30000000000000004 as printed
      {1.000005, 100001},        // a tie, half up
      {1.0000049, 100000},       //
      {0.000004, 0},             //
      {2.675, 267500},           //
      {-4.5, -450000},           //
      {1e-20, 0},                //
      {123456789.12345, 12345678912345},
      {1.0 / 3.0, 33333},        //
      {2.0 / 3.0, 66667},        //
  };
  for (const auto& c : cases) EXPECT_EQ(rounding::hundredThousandths(c.value), c.expected) << c.value;
  // Every stored quantity reads back as the units it was stored from, small or large.
  for (std::int64_t u : {1LL, 7LL, 99999LL, 100000LL, 123456LL, 4999999999LL, 31415926535897LL, 99999999999999LL, -250001LL})
    EXPECT_EQ(rounding::hundredThousandths(rounding::fromHundredThousandths(u)), u) << u;
  // A quantity too large for 64-bit units is an error, not a wrapped number.
  EXPECT_THROW(rounding::hundredThousandths(1e300), vb::Error);
}

// Sums below 5, negative ones included, give 0, and 5 itself gives 10. Later ties go to the even
// ten: 15 and 25 both give 20, and 1245 gives 1240, while 1245.01 is past the tie and gives 1250.
TEST(Rounding, BelarusianTens) {
  struct Case {
    double sum, expected;
  } cases[] = {
      {-3, 0},   {0, 0},    {4.99, 0}, {5, 10},   {9.99, 10},     {10, 10}, {14.9, 10},
      {15, 20},  {25, 20},  {35, 40},  {45, 40},  {55, 60},       {1234.56, 1230},
      {1235, 1240}, {1245, 1240}, {1245.01, 1250},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(rounding::belarusTens(c.sum), c.expected) << c.sum;
}
