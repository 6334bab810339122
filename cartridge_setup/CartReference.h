#pragma once
// The cartridge reference tables (manufacturers CartManuf, cartridge types CartType,
// models CartModels, спецификация types TovarsSpecType, time norms CartNorm,
// recommendations CartCardsAdvice, print-quality marks CartQuality): what a new row
// gets and what a save of the reference editor's list writes.
//
// A list row carries the record's Id (0 for a row not stored yet), its cells' texts as
// the editor shows them, and its fields as the list read them (asRead). Cell texts go
// into the fields as they stand; where a field takes an empty cell as 0 (or as a fixed
// text) that is said. A text that is not a number in a numeric field fails the whole
// save with the data layer's error. A save writes only the fields whose cells differ
// from the row as read, and refuses a row another workstation changed (3197) or deleted
// (3167) since, nothing of it written (foundation/RowAsRead.h).
//
// Every insert and every save is one posting: it writes all of it or nothing. Errors
// go to the caller.
//
// No two manufacturers, cartridge types, norms, recommendations or quality marks share a
// name, nor two models of one manufacturer (foundation/UniqueRows.h): an insert or a
// save that would repeat one is refused with the key's message, nothing of it written.
// A list pasted from the clipboard is taken as it stands.
#include <QString>
#include <cstdint>
#include <vector>

#include "foundation/DataAccess.h"
#include "foundation/Operation.h"
#include "foundation/UniqueRows.h"

namespace cartridge_setup::cartref {

// A manufacturer or a print-quality mark: a name alone.
struct NameRow {
  std::int32_t id = 0;
  QString name;
  FieldValues asRead = {};
};
struct CartTypeRow {
  std::int32_t id = 0;
  QString name, dayLimit, barCodeType;
  FieldValues asRead = {};
};
// A model as the models list of one manufacturer shows it; type and norm are the
// hidden code cells.
struct ModelRow {
  std::int32_t id = 0;
  QString name, type, cycles, totalCards, totaSpec, norm, minZap;
  FieldValues asRead = {};
};
struct SpecTypeRow {
  std::int32_t id = 0;
  QString classId, name, dayLimit;
  FieldValues asRead = {};
};
// The three times are typed with a decimal comma; TimeZap keeps the number, TimeRec and
// TimeMan the typed text.
struct NormRow {
  std::int32_t id = 0;
  QString name, timeZap, timeRec, timeMan;
  FieldValues asRead = {};
};
// isDefault and writeOff read "Да" or "Нет".
struct AdviceRow {
  std::int32_t id = 0;
  QString name, specType, isDefault, writeOff;
  FieldValues asRead = {};
};

// The names that do not repeat, with their messages.
const UniqueKey& ManufName();    // "Название производителя не может повторяться!", the apparatus' too
const UniqueKey& TypeName();     // "Название типа картриджа не может повторяться!"
const UniqueKey& ModelName();    // "Название картриджа не может повторяться!", within the manufacturer
const UniqueKey& NormName();     // "Название нормирования не может повторяться!"
const UniqueKey& AdviceName();   // "Рекомендация не может повторяться!"
const UniqueKey& QualityName();  // "Оценка качества не может повторяться!"

// New rows; each gives the new record's Id. A model or a спецификация type added now is
// stamped for the web exchange.
Result<std::int32_t> AddNewManuf(const QString& name);
// The day limit and the barcode kind reach the row with the next save of the types.
Result<std::int32_t> AddNewType(const QString& name);
// A model typed by hand: type 0 gives type 1, an empty cycles cell 0; no norm.
Result<std::int32_t> AddNewCartr(const QString& name, std::int32_t manufId, std::int32_t typeId, const QString& cycles);
// A model of the clipboard import, of the type LowestCartType gives; no cycles, no norm.
std::int32_t AddNewCartrBuffer(const QString& name, std::int32_t manufId, std::int32_t typeId);
// The lowest CartType.Id, 0 when there is no cartridge type.
std::int32_t LowestCartType();
// A day limit that is not a number gives 0.
std::int32_t AddNewTypeSpec(std::int32_t classId, const QString& name, const QString& dayLimit);
Result<std::int32_t> AddNewNorma(const NormRow& row);
// The default and written-off flags keep their defaults until the next save.
Result<std::int32_t> AddNewRecom(const QString& name);
Result<std::int32_t> AddNewQuality(const QString& name);

// Saves: of every listed row that has an Id, the fields changed since the list read
// it; rows the list does not show are left alone.
Outcome LoadFromFormManuf(const std::vector<NameRow>& rows);
// An empty day limit is saved as 0, an empty barcode kind as "Произвольная".
Outcome LoadFromFormType(const std::vector<CartTypeRow>& rows);
// The models of the manufacturer shown (a listed model that another workstation has
// moved away meanwhile counts as changed there: 3197): every numeric cell empty as 0.
// Every model of the manufacturer is stamped as changed, also those not passed.
Outcome LoadFromFormCartr(std::int32_t manufId, const std::vector<ModelRow>& rows);
// Class and day limit empty as 0; every type written stamped as changed.
void LoadFromFormSpecType(const std::vector<SpecTypeRow>& rows);
Outcome LoadFromFormNorma(const std::vector<NormRow>& rows);
// The спецификация type empty as 0; the flags true for "Да".
Outcome LoadFromFormRecom(const std::vector<AdviceRow>& rows);
Outcome LoadFromFormQuality(const std::vector<NameRow>& rows);

// The colour of a спецификация type's works in the grids, written at once. The type as the
// window read it (asRead): one another workstation changed since refuses the colour as a
// stale edit (3197), nothing written; one deleted meanwhile, 3167.
void SetSpecTypeColor(std::int32_t specTypeId, std::int32_t color, const FieldValues& asRead = {});

// The one default recommendation of the list: setting a row's default cell ("Да" or
// "Нет") keeps at most one "Да". Choosing "Да" clears every other row; taking "Да" from
// a row other than the first moves it to the first row. The cells reach the table with
// the next save.
void SetDefaultRecom(std::vector<QString>& defaultCells, std::size_t row, const QString& choice);

}  // namespace cartridge_setup::cartref
