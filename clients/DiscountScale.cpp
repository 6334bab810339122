/*
 * Reads, checks and stores the steps of a discount scale. Typed text goes through ReadStepValue,
 * which answers with a number or a refusal text, while AddDiscountStep and SetDiscountStep check
 * their numbers again and raise an error before writing.
 */
#include "clients/DiscountScale.h"

#include <cmath>

#include "Recordset.h"
#include "Variant.h"
#include "foundation/Bounds.h"
#include "foundation/Globals.h"
#include "foundation/Operation.h"
#include "foundation/RowAsRead.h"
#include "foundation/WorkText.h"

QString DiscountScaleSql() {
  return QStringLiteral("SELECT Discount.Id, Discount.Sum, Discount.Percent From Discount WHERE  Discount.Client = ? "
                        "ORDER BY Discount.Sum");
}

std::int32_t AddDiscountStep(std::int32_t client, double sum, double percent) {
  bounds::requireMoney(sum, QStringLiteral("Сумма проплат"));
  bounds::requirePercent(percent, QStringLiteral("Скидка"));
  // The condition Id=0 is there to open the table for adding without loading its steps.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Discount.Id, Discount.Sum, Discount.Percent,Discount.Client From Discount WHERE Discount.Id=0"),
      dao::dbOpenDynaset, dao::dbSeeChanges);
  rs.AddNew();
  rs(QStringLiteral("Sum")) = sum;
  rs(QStringLiteral("Percent")) = percent;
  rs(QStringLiteral("Client")) = client;
  rs.Update();
  // After Update the new row is not the current one; the bookmark moves to it so that its Id can
  // be read.
  rs.SetBookmark(rs.LastModified());
  return rs(QStringLiteral("Id")).Value().toLong();
}

StepValue ReadStepValue(const QString& typed, bool percent) {
  const vb::Variant text(DotToComma(typed));
  if (!text.isNumeric() || !std::isfinite(text.toDouble())) return {std::nullopt, QStringLiteral("Значение должно быть цифровым!")};
  const double value = text.toDouble();
  // Zero passes. With percent set, "-3" is refused here and "120" by the bound below, though 120
  // may be a valid sum.
  if (value < 0) return {std::nullopt, QStringLiteral("Значение должно быть положительным!")};
  const QString beyond = percent ? bounds::percentRefusal(value) : bounds::moneyRefusal(value);
  if (!beyond.isEmpty()) return {std::nullopt, beyond};
  return {value, QString()};
}

void SetDiscountStep(std::int32_t id, const FieldValues& asRead, double sum, double percent) {
  bounds::requireMoney(sum, QStringLiteral("Сумма проплат"));
  bounds::requirePercent(percent, QStringLiteral("Скидка"));
  InOneTransactionTold([&] {
    // Both values are handed over with asRead, which decides what is written.
    WriteChangedFields(QStringLiteral("Discount"), id, asRead, {{QStringLiteral("Sum"), sum}, {QStringLiteral("Percent"), percent}});
    return true;
  });
}

void DeleteDiscountStep(std::int32_t id) {
  MainDb.Execute(QStringLiteral("DELETE Discount.* From Discount WHERE Discount.Id = ?"), dao::dbSeeChanges, {id});
}
