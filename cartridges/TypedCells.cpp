/*
 * Turns the text of a grid cell into a value ready to be stored, or raises an error instead of
 * returning. Blank text is settled before any parsing, so it can't be refused. What is left is
 * parsed, then checked against the range or table it must fit.
 */
#include "cartridges/TypedCells.h"

#include <cmath>
#include <optional>

#include "VbDate.h"
#include "VbError.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"

namespace cartridges::typedcells {

void refuseTyped(const QString& what, const QString& text, const QString& refusal) {
  throw vb::Error(vb::err::InvalidProcedureCall, what + QStringLiteral(" «") + text + QStringLiteral("»: ") + refusal);
}

double typedWeight(const QString& text, const QString& what) {
  if (text.trimmed().isEmpty()) return 0;
  double value = 0;
  if (!vb::parseNumber(text, value)) refuseTyped(what, text, QStringLiteral("Значение должно быть числовым!"));
  if (const QString refused = bounds::quantityRefusal(value, bounds::Sign::NotNegative); !refused.isEmpty())
    refuseTyped(what, text, refused);
  return value;
}

vb::Variant typedDate(const QString& text, const QString& what) {
  if (text.trimmed().isEmpty()) return vb::Variant::null();
  const std::optional<vb::Date> day = vb::Date::parse(text.trimmed());
  // The parse result is tested first, because inRange may be asked only of a date that exists.
  if (!day || !day->inRange()) refuseTyped(what, text, QStringLiteral("Значение должно быть датой!"));
  return vb::Variant(*day);
}

std::int32_t typedId(const QString& text, std::int32_t stored, const QString& table, const QString& missing) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return 0;
  double value = 0;
  // The bound comes before the cast, which is undefined for a double outside 32 bits. 12.5 fails
  // against its whole part 12, and 2147483647 itself is refused too.
  if (!vb::parseNumber(t, value) || !std::isfinite(value) || value != std::trunc(value) ||
      std::fabs(value) >= 2147483647.0)
    throw vb::Error(vb::err::InvalidProcedureCall, missing.arg(t));
  const auto id = static_cast<std::int32_t>(value);
  if (id != stored) bounds::requireRowOrNone(table, id, missing);
  return id;
}

std::int32_t storedOfWork(const QString& field, std::int32_t workId, std::int32_t cardId) {
  // A column name can't be a bound parameter, so field is pasted into the statement and must be a
  // column name fixed in code.
  return longOf(firstValue(QStringLiteral("SELECT [%1] FROM CartCardsTable WHERE Id = ? AND Id_main = ?").arg(field),
                           {workId, cardId}, vb::Variant(0)));
}

}  // namespace cartridges::typedcells
