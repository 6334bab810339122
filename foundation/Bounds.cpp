#include "foundation/Bounds.h"

#include <cmath>

#include "Variant.h"
#include "VbError.h"
#include "foundation/DataAccess.h"

namespace bounds {

namespace {

QString refusal(double value, Sign sign, double bound, const QString& beyond) {
  if (!std::isfinite(value)) return QStringLiteral("Значение должно быть числовым!");
  if (sign != Sign::Any && value < 0) return QStringLiteral("Значение должно быть положительным!");
  if (sign == Sign::Positive && value == 0) return QStringLiteral("Значение должно быть больше нуля!");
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
  if (text.trimmed().isEmpty()) return 0;
  double value = 0;
  if (!vb::parseNumber(text, value)) require(QStringLiteral("Значение должно быть числовым!"), what);
  requireMoney(value, what);
  return value;
}

bool rowExists(const QString& table, std::int32_t id) {
  return CountOf(QStringLiteral("SELECT Count(*) FROM [%1] WHERE Id = ?").arg(table), {id}) > 0;
}

void requireRow(const QString& table, std::int32_t id, const QString& missing) {
  if (!rowExists(table, id)) throw vb::Error(vb::err::InvalidProcedureCall, missing.arg(id));
}

void requireRowOrNone(const QString& table, std::int32_t id, const QString& missing) {
  if (id != 0) requireRow(table, id, missing);
}

void requireWorker(std::int32_t workerId) {
  requireRowOrNone(QStringLiteral("Workers"), workerId, QStringLiteral("Работник № %1 не найден"));
}

}  // namespace bounds
