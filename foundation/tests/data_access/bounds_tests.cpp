// The bounds of money, quantities and percents, and a row that must exist.
#include <cmath>
#include <limits>

#include "foundation/Bounds.h"
#include "main_db_fixture.h"
#include "testutils.h"

namespace {

// Both values are refused as not a number, the infinities under each sign rule too, so a size or
// sign message never stands for a value that is no finite number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const char* const kNotNumber = "Значение должно быть числовым!";
const char* const kNegative = "Значение должно быть положительным!";
const char* const kZero = "Значение должно быть больше нуля!";
const char* const kMoney = "Сумма не может быть больше 999 999 999 999,99!";
const char* const kQuantity = "Количество не может быть больше 999 999 999!";
const char* const kPercent = "Процент не может быть больше 100!";

// The rows fix the order of the checks: first whether the value is a number, then its sign, then
// its size. So -1e308 is too large under Sign::Any but negative under Sign::NotNegative. The
// limits themselves are taken: 999 999 999 passes as a quantity, and 1 000 000 000 is refused as
// one though it still passes as money.
TEST(Bounds, EachValueIsRefusedWithItsReason) {
  using bounds::Sign;
  struct Case {
    double value;
    Sign sign;
    const char* money;     // "" when taken
    const char* quantity;
  } cases[] = {
      {kNaN, Sign::Any, kNotNumber, kNotNumber},
      {kInf, Sign::Any, kNotNumber, kNotNumber},
      {-kInf, Sign::Any, kNotNumber, kNotNumber},
      {1e308, Sign::Any, kMoney, kQuantity},
      {-1e308, Sign::Any, kMoney, kQuantity},
      {-1e308, Sign::NotNegative, kNegative, kNegative},
      {999'999'999'999.99, Sign::NotNegative, "", kQuantity},
      {1'000'000'000'000.0, Sign::NotNegative, kMoney, kQuantity},
      {999'999'999.0, Sign::Positive, "", ""},
      {1'000'000'000.0, Sign::Positive, "", kQuantity},
      {99'999'999'999.0, Sign::Positive, "", kQuantity},
      {0, Sign::NotNegative, "", ""},
      {0, Sign::Positive, kZero, kZero},
      {-0.01, Sign::Any, "", ""},
      {-0.01, Sign::NotNegative, kNegative, kNegative},
  };
  // The trace names the value of a failing row, and the EXPECT checks let the remaining rows run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(bounds::moneyRefusal(c.value, c.sign), QString::fromUtf8(c.money));
    EXPECT_EQ(bounds::quantityRefusal(c.value, c.sign), QString::fromUtf8(c.quantity));
  }
  // The yes/no forms take no sign, so a negative amount passes as long as its magnitude is within
  // the limit; -1e10 is beyond that of a quantity.
  EXPECT_FALSE(bounds::isMoney(kNaN));
  EXPECT_TRUE(bounds::isMoney(-999'999'999'999.99));
  EXPECT_FALSE(bounds::isQuantity(-1e10));

  // A percent has no sign argument: 0 and 100 are both taken, and anything below 0 gets the same
  // refusal as a negative sum.
  EXPECT_EQ(bounds::percentRefusal(100), QString());
  EXPECT_EQ(bounds::percentRefusal(0), QString());
  EXPECT_EQ(bounds::percentRefusal(100.01), QString::fromUtf8(kPercent));
  EXPECT_EQ(bounds::percentRefusal(-5), QString::fromUtf8(kNegative));
  EXPECT_EQ(bounds::percentRefusal(kNaN), QString::fromUtf8(kNotNumber));

  try {
    bounds::requireMoney(1e308, QStringLiteral("Цена"));
    // Without this line a call that raised nothing would let the test pass unnoticed.
    ADD_FAILURE() << "taken";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 5);
    EXPECT_EQ(e.description(), QStringLiteral("Цена: ") + QString::fromUtf8(kMoney));
  }
  // errorOf gives 0 when the call raises no error.
  EXPECT_EQ(testutils::errorOf([] { bounds::requireQuantity(3, QStringLiteral("Количество")); }), 0);
}

// The fixture's rows have the Ids 1 to 3, so 99999999 is surely absent. requireRow returns quietly
// for a row that is there; otherwise it raises error 5 with the Id put in place of %1.
TEST_F(MainDbTest, ARowThatMustExist) {
  EXPECT_TRUE(bounds::rowExists(QStringLiteral("Items"), 2));
  EXPECT_FALSE(bounds::rowExists(QStringLiteral("Items"), 99999999));
  bounds::requireRow(QStringLiteral("Items"), 1, QStringLiteral("Товар № %1 не найден"));
  try {
    bounds::requireRow(QStringLiteral("Items"), 99999999, QStringLiteral("Товар № %1 не найден"));
    ADD_FAILURE() << "found";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 5);
    EXPECT_EQ(e.description(), QStringLiteral("Товар № 99999999 не найден"));
  }
}

}  // namespace
