#pragma once
// The discount scales (table Discount): steps of a payment threshold and a percent, one
// common scale (Client 0) and, for any client, an own scale. Every change is stored the
// moment it is made.
#include <QString>
#include <cstdint>
#include <optional>

#include "foundation/DataAccess.h"

// The steps of the scale, by threshold: Id, Sum, Percent.
QString DiscountScaleSql();
// A new step of the client's scale (0: the common one) with the values the worker gave;
// its Id. Raises 5, nothing written, for a threshold that is no sum of money or a percent
// outside 0 to 100, as SetDiscountStep.
std::int32_t AddDiscountStep(std::int32_t client, double sum, double percent);
// A value typed into a step ("2.5" and "2,5" alike): the number, or the refusal the
// worker is shown ("Значение должно быть цифровым!", "Значение должно быть положительным!",
// and a threshold beyond the bound of money or a percent above 100).
struct StepValue {
  std::optional<double> value;
  QString refusal;
};
StepValue ReadStepValue(const QString& typed, bool percent);
// Writes of the step the values that differ from the step as read (asRead: Sum and
// Percent), so that another workstation's change of the other value stays; a step changed
// meanwhile is refused, 3197 (3167 for one deleted), nothing written. Raises 5, nothing
// written, for a threshold that is no sum of money or a percent outside 0 to 100: a
// discount above 100 % would pay the client.
void SetDiscountStep(std::int32_t id, const FieldValues& asRead, double sum, double percent);
void DeleteDiscountStep(std::int32_t id);
