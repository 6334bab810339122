/*
 * Inserts and saves of the cartridge reference tables, with the refusal of repeated names. Inserts
 * go through addPosted and list saves through saveRows, which write first, then test the key and
 * refuse from inside the transaction, so a refusal takes the writes back. LoadFromFormCartr runs
 * its own posting, because it also checks the manufacturer and stamps all of its models. Functions
 * that return an Outcome or a Result leave the messages to the caller, while AddNewCartrBuffer,
 * AddNewTypeSpec and LoadFromFormSpecType show them here. SetDefaultRecom changes only the cells
 * in memory, which LoadFromFormRecom later writes.
 */
#include "cartridge_setup/CartReference.h"

#include <cmath>

#include "Variant.h"
#include "foundation/Bounds.h"
#include "foundation/Operation.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"
#include "foundation/Settings.h"
#include "foundation/UniqueRows.h"
#include "service_centre/AppReference.h"
#include "foundation/WorkValues.h"

namespace cartridge_setup::cartref {

namespace {

// An empty cell where the field takes it as a value.
vb::Variant orValue(const QString& cell, const vb::Variant& empty) {
  // Spaces alone count as empty, but a cell with text is passed on untrimmed, as typed.
  return cell.trimmed().isEmpty() ? empty : vb::Variant(cell);
}
vb::Variant orZero(const QString& cell) { return orValue(cell, vb::Variant(0)); }
// A count a model keeps (its cycles, its minimum stock): 0 for an empty cell, else a whole
// number of 0 or more, never a fraction cut by the field (error 5, nothing written).
vb::Variant count(const QString& cell, const QString& what) {
  if (cell.trimmed().isEmpty()) return vb::Variant(0);
  double value = 0;
  // Text that does not parse becomes NaN, which is no whole number, so requireWhole turns down
  // "abc" and 2.5 by the same path.
  if (!vb::parseNumber(cell, value)) value = std::nan("");
  bounds::requireWhole(value, what);
  // The cast must follow the check: on its own it would silently turn 2.7 into 2.
  return vb::Variant(static_cast<std::int32_t>(value));
}

// stamped: the row carries the web exchange's stamp (SynhAdd), read inside the posting.
// key: what the new row must not repeat (none for a спецификация type).
Result<std::int32_t> addPosted(const UniqueKey* key, const QString& table, FieldValues fields, bool stamped = false) {
  Result<std::int32_t> result;
  // The lambda sets value before this assignment runs, so the new Id reaches the caller only as
  // long as assigning an outcome leaves value alone.
  result = InOneTransaction([&] {
    // fields is this function's own copy, so adding the stamp does not reach the caller's list.
    if (stamped) fields.emplace_back(QStringLiteral("SynhAdd"), vb::Variant(SynhStamp()));
    const std::int32_t id = AddRecord(table, fields);
    // The row is already in the table here, so its own Id goes along to tell it from the others.
    // Refusing undoes the insert.
    if (key && RowRepeated(*key, id)) return refuse(RepeatedRowRefusal(*key));
    result.value = id;
    return true;
  });
  return result;
}
Result<std::int32_t> addPosted(const UniqueKey& key, FieldValues fields, bool stamped = false) {
  return addPosted(&key, key.table, std::move(fields), stamped);
}

// Writes the changed fields of every listed row that has an Id into the table, in one
// posting; `alongside` goes in with a row's changes (a stamp). A row renamed to a name
// the key's table holds in another row refuses the whole saving.
template <class Row, class Fields>
Outcome saveRows(const UniqueKey* key, const QString& table, const std::vector<Row>& rows, Fields fieldsOf,
                 const FieldValues& alongside = {}) {
  return InOneTransaction([&] {
    for (const Row& row : rows)
      if (row.id != 0) WriteChangedFields(table, row.id, row.asRead, fieldsOf(row), alongside);
    // A second pass, after all rows are written, lets names be exchanged in one save. With "A"
    // renamed to "B" and "B" to "A", a check straight after the first write would still find the
    // old "B" in the other row and refuse.
    for (const Row& row : rows)
      if (key && row.id != 0 && RewriteRepeats(*key, row.id, row.asRead, fieldsOf(row)))
        return refuse(RepeatedRowRefusal(*key));
    return true;
  });
}
template <class Row, class Fields>
Outcome saveRows(const UniqueKey& key, const std::vector<Row>& rows, Fields fieldsOf) {
  return saveRows(&key, key.table, rows, fieldsOf);
}

// A key over the Name column alone, so a name is unique in the whole table. The message holds
// Cyrillic and must be read as UTF-8; the table name is plain Latin.
UniqueKey named(const char* table, const char* message) {
  return {QString::fromLatin1(table), {QStringLiteral("Name")}, QString::fromUtf8(message)};
}

}  // namespace

const UniqueKey& ManufName() { return service_centre::appref::NameKey(service_centre::appref::Page::Manuf); }
// The key is built at the first call and lives until the program ends, so callers may keep the
// reference, and addPosted may take its address. The other keys built below work the same way.
const UniqueKey& TypeName() {
  static const UniqueKey key = named("CartType", "Название типа картриджа не может повторяться!");
  return key;
}
// Both columns form the key: two manufacturers may each have a model "12", but one manufacturer
// may not have it twice.
const UniqueKey& ModelName() {
  static const UniqueKey key{QStringLiteral("CartModels"), {QStringLiteral("Manuf"), QStringLiteral("Name")},
                             QStringLiteral("Название картриджа не может повторяться!")};
  return key;
}
const UniqueKey& NormName() {
  static const UniqueKey key = named("CartNorm", "Название нормирования не может повторяться!");
  return key;
}
const UniqueKey& AdviceName() {
  static const UniqueKey key = named("CartCardsAdvice", "Рекомендация не может повторяться!");
  return key;
}
const UniqueKey& QualityName() {
  static const UniqueKey key = named("CartQuality", "Оценка качества не может повторяться!");
  return key;
}

Result<std::int32_t> AddNewManuf(const QString& name) { return addPosted(ManufName(), {{"Name", name}}); }

Result<std::int32_t> AddNewType(const QString& name) { return addPosted(TypeName(), {{"Name", name}}); }

// The cycles cell is converted while the arguments are built, before addPosted opens its
// transaction, so a bad count fails with nothing started.
Result<std::int32_t> AddNewCartr(const QString& name, std::int32_t manufId, std::int32_t typeId, const QString& cycles) {
  return addPosted(ModelName(), {{"Name", name},
                                                 {"Manuf", manufId},
                                                 {"Type", typeId == 0 ? 1 : typeId},
                                                 {"Cycles", count(cycles, QStringLiteral("Циклов"))},
                                                 {"Norm", std::int16_t{0}}},
                   true);
}

// The type is stored as given, with no change of 0 to 1 as in AddNewCartr. ModelList joins on the
// type, so a model stored with a type that matches no CartType row would not be listed.
std::int32_t AddNewCartrBuffer(const QString& name, std::int32_t manufId, std::int32_t typeId) {
  // A pasted list goes in as it stands, a name the manufacturer has already too.
  const Result<std::int32_t> added = addPosted(nullptr, QStringLiteral("CartModels"),
                                               {{"Name", name}, {"Manuf", manufId}, {"Type", typeId}, {"Cycles", 0}, {"Norm", std::int16_t{0}}},
                                               true);
  // The caller gets only an Id, so messages are shown here, once the transaction is over. A result
  // of 0 means that nothing was added.
  for (const Refusal& m : added.messages) tell(m);
  return added.done ? added.value : 0;
}

// CountOf serves here to read one number from the query, and that number is an Id, not a count.
std::int32_t LowestCartType() { return CountOf(QStringLiteral("SELECT TOP 1 CartType.Id From CartType ORDER BY CartType.Id")); }

// No key is passed, so names of these types may repeat. A day limit such as "abc" is stored as 0
// here, whereas LoadFromFormSpecType hands the same text on to the field, where the save fails.
std::int32_t AddNewTypeSpec(std::int32_t classId, const QString& name, const QString& dayLimit) {
  const Result<std::int32_t> added = addPosted(nullptr, QStringLiteral("TovarsSpecType"),
                   {{"ClassId", classId},
                    {"Name", name},
                    {"DayLimit", vb::Variant(dayLimit).isNumeric() ? vb::Variant(dayLimit) : vb::Variant(0)}},
                   true);
  for (const Refusal& m : added.messages) tell(m);
  return added.done ? added.value : 0;
}

// The times go in as typed; an empty one is not replaced by 0 here, nor in LoadFromFormNorma.
Result<std::int32_t> AddNewNorma(const NormRow& row) {
  return addPosted(NormName(),
                   {{"Name", row.name}, {"TimeZap", row.timeZap}, {"TimeRec", row.timeRec}, {"TimeMan", row.timeMan}});
}

Result<std::int32_t> AddNewRecom(const QString& name) { return addPosted(AdviceName(), {{"Name", name}}); }

Result<std::int32_t> AddNewQuality(const QString& name) { return addPosted(QualityName(), {{"Name", name}}); }

Outcome LoadFromFormManuf(const std::vector<NameRow>& rows) {
  return saveRows(ManufName(), rows, [](const NameRow& r) { return FieldValues{{"Name", r.name}}; });
}

Outcome LoadFromFormType(const std::vector<CartTypeRow>& rows) {
  return saveRows(TypeName(), rows, [](const CartTypeRow& r) {
    return FieldValues{{"Name", r.name},
                       {"DayLimit", orZero(r.dayLimit)},
                       {"BarCodeType", orValue(r.barCodeType, QStringLiteral("Произвольная"))}};
  });
}

Outcome LoadFromFormCartr(std::int32_t manufId, const std::vector<ModelRow>& rows) {
  return InOneTransaction([&] {
    // One stamp, read inside the posting, serves all models of the manufacturer.
    const std::int32_t stamp = SynhStamp();
    for (const ModelRow& r : rows) {
      if (r.id == 0) continue;
      FieldValues asRead = r.asRead;
      // Adding the manufacturer to a copy of the values as read makes the stale-row check cover
      // it, so a model moved elsewhere meanwhile no longer matches. Manuf is not among the fields
      // to write, so this save never changes it.
      asRead.emplace_back(QStringLiteral("Manuf"), manufId);
      // count can raise its error halfway through the list; the rows written before it are then
      // undone with the whole posting.
      WriteChangedFields(QStringLiteral("CartModels"), r.id, asRead,
                         {{"Name", r.name},
                          {"Type", orZero(r.type)},
                          {"Cycles", count(r.cycles, QStringLiteral("Циклов"))},
                          {"TotalCards", orZero(r.totalCards)},
                          {"TotaSpec", orZero(r.totaSpec)},
                          {"Norm", orZero(r.norm)},
                          {"MinZap", count(r.minZap, QStringLiteral("Мин.запас"))}});
    }
    // The web exchange sends the manufacturer's whole list again after every save.
    MainDb.Execute(QStringLiteral("UPDATE CartModels SET SynhUpd = ? WHERE CartModels.Manuf = ?"), dao::dbFailOnError,
                   {stamp, manufId});
    // The names are checked after all writes, for the same reason as in saveRows. Only Name is
    // handed over, since this save leaves Manuf as it is.
    for (const ModelRow& r : rows)
      if (r.id != 0 && RewriteRepeats(ModelName(), r.id, r.asRead, {{"Name", r.name}})) return refuse(RepeatedRowRefusal(ModelName()));
    return true;
  });
}

void LoadFromFormSpecType(const std::vector<SpecTypeRow>& rows) {
  // This stamp goes in beside a row's changed fields, so, unlike the models, types that were not
  // edited keep their old one.
  const std::int32_t stamp = SynhStamp();
  const Outcome saved = saveRows(
      nullptr, QStringLiteral("TovarsSpecType"), rows,
      [](const SpecTypeRow& r) {
        // The colour is not part of this save; SetSpecTypeColor writes it separately.
        return FieldValues{{"ClassId", orZero(r.classId)}, {"Name", r.name}, {"DayLimit", orZero(r.dayLimit)}};
      },
      {{"SynhUpd", stamp}});
  for (const Refusal& m : saved.messages) tell(m);
}

Outcome LoadFromFormNorma(const std::vector<NormRow>& rows) {
  return saveRows(NormName(), rows, [](const NormRow& r) {
    return FieldValues{{"Name", r.name}, {"TimeZap", r.timeZap}, {"TimeRec", r.timeRec}, {"TimeMan", r.timeMan}};
  });
}

Outcome LoadFromFormRecom(const std::vector<AdviceRow>& rows) {
  return saveRows(AdviceName(), rows, [](const AdviceRow& r) {
    return FieldValues{{"Name", r.name},
                       {"TovarsSpecType", orZero(r.specType)},
                       {"Default", YesTextToBool(r.isDefault)},
                       {"WriteOff", YesTextToBool(r.writeOff)}};
  });
}

Outcome LoadFromFormQuality(const std::vector<NameRow>& rows) {
  return saveRows(QualityName(), rows, [](const NameRow& r) { return FieldValues{{"Name", r.name}}; });
}

void SetSpecTypeColor(std::int32_t specTypeId, std::int32_t color, const FieldValues& asRead) {
  InOneTransactionTold([&] {
    // The whole row as read is checked first, so a stale or deleted type is refused whether or not
    // the colour itself differs.
    RequireRowStillThere(QStringLiteral("TovarsSpecType"), specTypeId, asRead);
    WriteChangedFields(QStringLiteral("TovarsSpecType"), specTypeId, asRead, {{QStringLiteral("Color"), color}});
    return true;
  });
}

// Works on the column of default cells alone. From "Нет", "Да", "Нет", choosing "Да" in row 2
// gives "Нет", "Нет", "Да", while choosing "Нет" in row 1 gives "Да", "Нет", "Нет". Taking "Да"
// from row 0 has no fallback and leaves the list without a default.
void SetDefaultRecom(std::vector<QString>& defaultCells, std::size_t row, const QString& choice) {
  if (row >= defaultCells.size()) return;
  // Must be read before the cell is overwritten: only a row that really held the default passes it
  // on to the first row.
  const bool wasDefault = defaultCells[row] == QStringLiteral("Да");
  defaultCells[row] = choice;
  if (choice == QStringLiteral("Да")) {
    for (std::size_t r = 0; r < defaultCells.size(); ++r)
      if (r != row) defaultCells[r] = QStringLiteral("Нет");
  } else if (wasDefault && row != 0 && defaultCells.size() > 1) {
    // The centre keeps a default for new works: it falls back to the first row.
    defaultCells[0] = QStringLiteral("Да");
  }
}

}  // namespace cartridge_setup::cartref
