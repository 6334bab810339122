/*
 * Tests amounts, quantities, percents, whole numbers, line sums, totals and record ids before they
 * are stored. The refusal functions return a text, empty for a good value, and the require
 * functions turn that text into an exception, so a window and a core judge by the same test. Line
 * sums are checked against their factors, and totals are added up from the lines read back from
 * the main database. The row checks query that database as well.
 */
#include "foundation/Bounds.h"

#include <algorithm>
#include <cmath>

#include "Variant.h"
#include "VbError.h"
#include "Recordset.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"

namespace bounds {

namespace {

QString refusal(double value, Sign sign, double bound, const QString& beyond) {
  // This test must come first: each comparison with NaN is false, so NaN would pass the sign and
  // bound tests below and count as good.
  if (!std::isfinite(value)) return QStringLiteral("Значение должно быть числовым!");
  if (sign != Sign::Any && value < 0) return QStringLiteral("Значение должно быть положительным!");
  if (sign == Sign::Positive && value == 0) return QStringLiteral("Значение должно быть больше нуля!");
  // The bound itself is allowed, and the absolute value limits negatives too when the sign is Any.
  if (std::fabs(value) > bound) return beyond;
  return {};
}

void require(const QString& refused, const QString& what) {
  if (!refused.isEmpty()) throw vb::Error(vb::err::InvalidProcedureCall, what + QStringLiteral(": ") + refused);
}

}  // namespace

QString moneyRefusal(double value, Sign sign) {
  return refusal(value, sign, kMaxMoney, QStringLiteral("Сумма не может быть больше 999 999 999 999,99!"));
}

QString quantityRefusal(double value, Sign sign) {
  return refusal(value, sign, kMaxQuantity, QStringLiteral("Количество не может быть больше 999 999 999!"));
}

QString percentRefusal(double value) {
  return refusal(value, Sign::NotNegative, 100.0, QStringLiteral("Процент не может быть больше 100!"));
}

QString wholeRefusal(double value, std::int64_t least, std::int64_t most) {
  if (!std::isfinite(value)) return QStringLiteral("Значение должно быть числовым!");
  // The fraction is tested before the range, so 0.5 for a field from 1 to 10 is refused as not
  // whole, not as out of range.
  if (value != std::floor(value)) return QStringLiteral("Значение должно быть целым числом!");
  if (value < static_cast<double>(least) || value > static_cast<double>(most))
    return QStringLiteral("Значение должно быть от %1 до %2!").arg(least).arg(most);
  return {};
}

bool isMoney(double value) { return std::isfinite(value) && std::fabs(value) <= kMaxMoney; }
bool isQuantity(double value) { return std::isfinite(value) && std::fabs(value) <= kMaxQuantity; }

void requireMoney(double value, const QString& what, Sign sign) { require(moneyRefusal(value, sign), what); }
void requireQuantity(double value, const QString& what, Sign sign) { require(quantityRefusal(value, sign), what); }
void requirePercent(double value, const QString& what) { require(percentRefusal(value), what); }
void requireWhole(double value, const QString& what, std::int64_t least, std::int64_t most) {
  require(wholeRefusal(value, least, most), what);
}

double requireMoneyText(const QString& text, const QString& what) {
  // A blank cell returns before parsing, which would otherwise refuse it as no number.
  if (text.trimmed().isEmpty()) return 0;
  double value = 0;
  if (!vb::parseNumber(text, value)) require(QStringLiteral("Значение должно быть числовым!"), what);
  // The default sign applies here, so "-5" is refused while "0" passes.
  requireMoney(value, what);
  return value;
}

double lineSum(double qty, double price) { return rounding::halfEven(qty * price, 5); }

// With quantity 3 and price 33.33333 the product is 99.99999: a sum of 100 differs by 0.00001 and
// agrees, while 99.99 differs by 0.00999 and does not.
bool lineSumAgrees(double qty, double price, double sum) {
  // Half a kopeck either way: a price kept to 5 decimals times a quantity gives back a sum
  // typed to the kopeck.
  return std::isfinite(sum) && std::fabs(sum - qty * price) < 0.005;
}

QString lineSumRefusal(double qty, double price, const QString& named) {
  // Both factors can be within their own bounds and the product still beyond: 999 999 999 × 2000
  // is about two million million. A product that is no number gets the same refusal.
  if (isMoney(qty * price)) return {};
  return named + QStringLiteral(": сумма строки (цена × количество) не может быть больше 999 999 999 999,99!");
}

void requireLineSum(double qty, double price, const QString& named) {
  const QString refused = lineSumRefusal(qty, price, named);
  if (!refused.isEmpty()) throw vb::Error(vb::err::InvalidProcedureCall, refused);
}

void requireLineSum(double qty, double price, double sum, const QString& named) {
  // The bound is checked first, so the comparison below works on a product that is a finite
  // number.
  requireLineSum(qty, price, named);
  if (!lineSumAgrees(qty, price, sum))
    throw vb::Error(vb::err::InvalidProcedureCall, named + QStringLiteral(": сумма строки ") + vb::Variant(sum).toString() +
                                                       QStringLiteral(" не равна цене × количество ") +
                                                       vb::Variant(lineSum(qty, price)).toString() + QStringLiteral("!"));
}

QString totalRefusal(double total, const QString& line, const QString& of) {
  // A total is kept to the kopeck: the half kopeck past the bound is past it.
  if (isMoney(rounding::halfEven(total, 2))) return {};
  return line + QStringLiteral(": ") + of + QStringLiteral(" не может быть больше 999 999 999 999,99!");
}

double requireTotalOfLines(const QString& sql, const std::vector<vb::Variant>& params, const QString& lineWord,
                           const QString& of, const std::vector<std::int32_t>& written) {
  struct Line {
    QString name;
    double sum;
  };
  // Two groups let the lines already stored be added before those just written. With 600 milliards
  // stored and 500 just written, the bound is passed at a written line, and the message names that
  // one.
  std::vector<Line> kept, wrote;
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  for (; !rs.Eof(); rs.MoveNext()) {
    // The third column is read even when the written list is empty, so the query must return name,
    // sum and Id in this order. With an empty list each line goes to kept.
    const bool ours = std::find(written.begin(), written.end(), longOf(rs(2).Value())) != written.end();
    (ours ? wrote : kept).push_back({textOf(rs(0).Value()).trimmed(), numberOf(rs(1).Value())});
  }
  kept.insert(kept.end(), wrote.begin(), wrote.end());
  double total = 0;
  for (const Line& line : kept) {
    total += line.sum;
    // The test runs after each line, not once at the end, so that the message can name the line. A
    // later negative sum does not undo a refusal.
    const QString refused = totalRefusal(total, lineWord + QStringLiteral(" «") + line.name + QStringLiteral("»"), of);
    if (!refused.isEmpty()) throw vb::Error(vb::err::InvalidProcedureCall, refused);
  }
  // The sum is returned unrounded, and is 0 when the query gives no lines.
  return total;
}

bool rowExists(const QString& table, std::int32_t id) {
  // The table's name becomes part of the SQL text, since a parameter can stand only for a value;
  // the id is bound.
  return CountOf(QStringLiteral("SELECT Count(*) FROM [%1] WHERE Id = ?").arg(table), {id}) > 0;
}

void requireRow(const QString& table, std::int32_t id, const QString& missing) {
  if (!rowExists(table, id)) throw vb::Error(vb::err::InvalidProcedureCall, missing.arg(id));
}

void requireRowOrNone(const QString& table, std::int32_t id, const QString& missing) {
  // Only 0 skips the query; a negative id is looked up like any other.
  if (id != 0) requireRow(table, id, missing);
}

void requireWorker(std::int32_t workerId) {
  requireRowOrNone(QStringLiteral("Workers"), workerId, QStringLiteral("Работник № %1 не найден"));
}

}  // namespace bounds
