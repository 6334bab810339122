// The model's own row and what counts it: its maker and type, its cycles, its cards,
// specifications and works.
#include "Clock.h"
#include "JetErrors.h"
#include "Recordset.h"
#include "cartridges/ModelNames.h"
#include "VbError.h"
#include "cartridges/clsModel.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"

namespace {

// Narrows a field value to 16 bits, with Null and Empty as 0. The range is tested on the 32-bit
// value before the cast, so 32768 raises Overflow instead of turning into -32768.
std::int16_t shortOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return 0;
  const std::int32_t n = v.toLong();
  if (n < -32768 || n > 32767) vb::raise(vb::err::Overflow);
  return static_cast<std::int16_t>(n);
}

// The calendar quarter of a day, counted from year 0.
int quarterOf(vb::Date d) {
  const QDate q = d.toQDate();
  // Quarters of neighbouring years follow on without a gap, so two results can be subtracted:
  // December 2023 gives 2023 * 4 + 3 = 8095 and January 2024 gives 2024 * 4 + 0 = 8096.
  return q.year() * 4 + (q.month() - 1) / 3;
}

}  // namespace

void clsModel::DeleteModel() {
  if (!holdsRow_) dao::err::raise(dao::err::NoCurrentRecord);
  MainDb.Execute(QStringLiteral("DELETE FROM CartModels WHERE CartModels.Id = ?"), dao::dbFailOnError, {init_});
  // Reached only when the delete raised no error. From here Field gives Empty and a second
  // DeleteModel raises NoCurrentRecord, while init_ keeps the old id.
  holdsRow_ = false;
}

std::int32_t clsModel::TotalCards(std::int32_t modelId) {
  // This changes the object itself: later calls work on the model loaded here. TotalActiveSpec,
  // LastWork and Status use their id for the one query and leave the loaded model alone.
  if (modelId != 0) setInit(modelId);
  const std::int32_t cards =
      CountOf(QStringLiteral("SELECT Count(CartCards.ID) AS CountOfId FROM CartCards WHERE CartCards.Model = ?"), {init_});
  MainDb.Execute(QStringLiteral("UPDATE CartModels SET CartModels.TotalCards = ? WHERE CartModels.Id = ?"),
                 dao::dbFailOnError, {cards, init_});
  return cards;
}

QString clsModel::referenceName(const char* table, const char* field) {
  // The flag is tested here because init_ may still hold the id of an earlier model after a failed
  // load.
  return holdsRow_ ? ModelReferenceName("CartModels", table, field, init_) : QString();
}

QString clsModel::ManufName() { return referenceName("CartManuf", "Manuf"); }

QString clsModel::TypeName() { return referenceName("CartType", "Type"); }

std::int16_t clsModel::CountCycles() { return shortOf(Field(QStringLiteral("Cycles"))); }

std::int16_t clsModel::Cycles() { return shortOf(Field(QStringLiteral("Cycles"))); }

std::int32_t clsModel::Manuf() {
  const vb::Variant m = Field(QStringLiteral("Manuf"));
  return m.isNull() || m.isEmpty() ? 0 : m.toLong();
}

std::int32_t clsModel::TotalActiveSpec(std::int32_t modelId) {
  return CountOf(QStringLiteral("SELECT Count(TovarsSpec.Id) AS CountOfId FROM TovarsSpec WHERE TovarsSpec.Id_main = ? "
                                "AND TovarsSpec.Id_status = 1"),
                 {modelId == 0 ? init_ : modelId});
}

QString clsModel::LastWork(std::int32_t modelId) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Max(CartCardsTable.LastDate) AS LastOfDate FROM CartCardsTable INNER JOIN CartCards ON "
                     "CartCardsTable.Id_main = CartCards.ID WHERE CartCards.Model = ?"),
      dao::dbOpenSnapshot, 0, {modelId == 0 ? init_ : modelId});
  // Max without a GROUP BY gives one row even when no work matches, and its value is then Null;
  // the Null test below, not Eof, is what catches a model without works.
  const vb::Variant last = rs.Eof() ? vb::Variant() : rs(0).Value();
  return last.isNull() || last.isEmpty() ? QString() : last.toString();
}

std::int16_t clsModel::Status(std::int32_t modelId) {
  const std::int32_t model = modelId == 0 ? init_ : modelId;
  // Specifications of any status count here, so a single inactive one is enough to go on to the
  // dates of the works.
  if (TotalSpec(model) == 0) return 4;
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Max(CartCardsTable.FirstDate) AS LastOfDate FROM CartCardsTable INNER JOIN CartCards ON "
                     "CartCardsTable.Id_main = CartCards.ID WHERE CartCards.Model = ?"),
      dao::dbOpenSnapshot, 0, {model});
  const vb::Variant newest = rs.Eof() ? vb::Variant() : rs(0).Value();
  // The model has specifications but no work with a reception date on any of its cards.
  if (newest.isNull() || newest.isEmpty()) return 3;
  return quarterOf(newest.toDate()) - quarterOf(vb::Today()) > 0 ? 4 : 2;
}
