// The card's counts: what refers to a reference row (behind the reference editor's
// refusals), the card's works, and the works of a day.
#include "cartridges/clsCart.h"
#include "VbError.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

std::int32_t clsCart::CountManufInCart(std::int32_t manufId) const {
  return CountOf(QStringLiteral("SELECT Count(CartModels.Id) AS CountOfId FROM CartModels WHERE CartModels.Manuf = ?"),
                 {manufId});
}

std::int32_t clsCart::CountTypesInCart(std::int32_t typeId) const {
  return CountOf(QStringLiteral("SELECT Count(CartModels.Id) AS CountOfId FROM CartModels WHERE CartModels.Type = ?"),
                 {typeId});
}

std::int32_t clsCart::CountModelsInCards(std::int32_t modelId) const {
  return CountOf(QStringLiteral("SELECT Count(CartCards.ID) AS CountOfId FROM CartCards WHERE CartCards.Model = ?"),
                 {modelId});
}

// In TovarsSpec, Id_main is the model's id, whereas in CartCardsTable the column of the same name
// holds the card's id.
std::int32_t clsCart::CountSpec(std::int32_t modelId) const {
  return CountOf(QStringLiteral("SELECT Count(TovarsSpec.Id) AS CountOfId FROM TovarsSpec WHERE TovarsSpec.Id_main = ?"),
                 {modelId});
}

// Counts works, not спецификации: a type whose спецификации were never applied to a work gives 0,
// and one applied to five works gives 5.
std::int32_t clsCart::CountTypesSpecInCart(std::int32_t specTypeId) const {
  return CountOf(QStringLiteral("SELECT Count(CartCardsTable.Id) AS CountOfId FROM CartCardsTable INNER JOIN TovarsSpec "
                                "ON CartCardsTable.Spec = TovarsSpec.Id WHERE TovarsSpec.Id_type = ?"),
                 {specTypeId});
}

// Id_main of WHOutput is matched with a work's id only together with Type = 2. Without the type
// test, rows of another type that carry the same number would be counted as well.
std::int32_t clsCart::CountPositsInSpecInCart(std::int32_t workId) const {
  return CountOf(QStringLiteral("SELECT Count(WHOutput.Id) AS CountOfId FROM WHOutput WHERE WHOutput.Type = 2 AND WHOutput.Id_main = ?"),
                 {workId});
}

// Differs from WorksWithSpecifications only for a negative Spec, which is counted here and not
// there. A Null in Spec satisfies neither comparison, so such a work is left out of both.
std::int32_t clsCart::CountWork() {
  return CountOf(QStringLiteral("SELECT Count(CartCardsTable.Id) AS CountOfId FROM CartCardsTable "
                                "WHERE CartCardsTable.Id_main = ? AND CartCardsTable.Spec <> 0"),
                 {init_});
}

std::int32_t clsCart::WorksWithSpecifications() {
  return CountOf(QStringLiteral("SELECT Count(CartCardsTable.Id) AS CountOfId FROM CartCardsTable "
                                "WHERE CartCardsTable.Id_main = ? AND CartCardsTable.Spec > 0"),
                 {init_});
}

// Adds the counts carried on the card row to the works recorded in the table. Without a held row
// the two card fields are empty and add nothing.
std::int16_t clsCart::TotalWork() {
  const vb::Variant before = cardField("CountDo");
  const vb::Variant remanufactured = cardField("CountRemDo");
  const std::int32_t total = longOf(before) + longOf(remanufactured) + CountWork();
  // The sum is made in 32 bits and tested before it is narrowed, as the cast would otherwise
  // silently give a wrong number. 32760 + 5 + 2 = 32767 still passes; one more work raises
  // Overflow.
  if (total > 32767) vb::raise(vb::err::Overflow);
  return static_cast<std::int16_t>(total);
}

std::int32_t clsCart::CountCards() const {
  return CountOf(QStringLiteral("SELECT Count(CartCards.ID) AS CountOfId FROM CartCards"));
}

// Counts goods rows over all works of the loaded card, so a work with three goods written off adds
// 3, whatever their quantities. The join through CartCardsTable is what leads from a goods row to
// its card.
std::int32_t clsCart::CountDebitTransactions() {
  return CountOf(QStringLiteral("SELECT Count(WHOutput.Id) AS CountOfId FROM WHOutput INNER JOIN CartCardsTable ON "
                                "WHOutput.Id_main = CartCardsTable.Id WHERE +WHOutput.Type = 2 AND "
                                "CartCardsTable.Id_main = ?"),
                 {init_});
}

namespace {

// A whole day: from its midnight up to, not including, the next one (so its last
// second, 23:59:59, is in and the next day's midnight is out).
dao::Params wholeDay(vb::Date day) {
  // Any time in the given moment is dropped, so 14:30 and 00:00 of one day give the same two
  // bounds. They come out lower first, the order in which the date marks stand in the queries.
  const vb::Date from = day.dateOnly();
  return {vb::Variant(from), vb::Variant(from.addDays(1))};
}

}  // namespace

std::int32_t clsCart::WorkOnDate(vb::Date day) {
  return orErrorBox(
      [&]() -> std::int32_t {
        dao::Params params = wholeDay(day);
        // Parameters are bound by position and the card's mark stands before the two dates, so the
        // id has to go in front. Appended at the end, it would be compared with a date.
        params.insert(params.begin(), vb::Variant(init_));
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT CartCardsTable.Id FROM CartCardsTable WHERE CartCardsTable.Id_main = ? AND "
                           "CartCardsTable.FirstDate >= ? AND CartCardsTable.FirstDate < ? ORDER BY CartCardsTable.Id"),
            dao::dbOpenSnapshot, 0, params);
        // When the card has several works received that day, the order by Id makes the result the
        // lowest id.
        if (rs.Eof()) return 0;
        const vb::Variant id = rs(0).Value();
        return id.isNull() ? 0 : id.toLong();
      },
      [] { return QStringLiteral("clsCart:WorkOnDate "); }, std::int32_t{0});
}

// Covers the works of all cards, not just the loaded one, so no card needs to be open. A work
// without a reception date falls in no day.
std::int32_t clsCart::TotalUnitsOnDate(vb::Date day) {
  return CountOf(QStringLiteral("SELECT Count(CartCardsTable.Id) AS CountOfId FROM CartCardsTable "
                                "WHERE CartCardsTable.FirstDate >= ? AND CartCardsTable.FirstDate < ?"),
                 wholeDay(day));
}

// The day is still that of reception: a work received on the 3rd and given its спецификация on the
// 5th counts for the 3rd.
std::int32_t clsCart::TotalUnitsOnDateWork(vb::Date day) {
  return CountOf(QStringLiteral("SELECT Count(CartCardsTable.Id) AS CountOfId FROM CartCardsTable "
                                "WHERE CartCardsTable.FirstDate >= ? AND CartCardsTable.FirstDate < ? AND "
                                "CartCardsTable.Spec > 0"),
                 wholeDay(day));
}

// Goes by LastDate, the day of issue, so a work received on the 3rd and issued on the 7th counts
// for the 7th. A work issued without a спецификация is not counted.
std::int32_t clsCart::TotalUnitsOnDateLastDate(vb::Date day) {
  return CountOf(QStringLiteral("SELECT Count(CartCardsTable.Id) AS CountOfId FROM CartCardsTable "
                                "WHERE CartCardsTable.LastDate >= ? AND CartCardsTable.LastDate < ? AND "
                                "CartCardsTable.Spec > 0"),
                 wholeDay(day));
}
