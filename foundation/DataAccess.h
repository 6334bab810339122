#pragma once
// The shortest road from a window to the main database: one value, a count, one value
// written, one record deleted, a recordset emptied, a list for a combo box. Every
// helper works on MainDb and opens no transaction. A value that comes from outside goes
// into the SQL text as "?" and into `params`, never into the text itself.
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Database.h"
#include "Recordset.h"
#include "Variant.h"

// The text of a field's value; "" for Null and Empty.
inline QString textOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }
// A field's value as a number: 0 for Null, Empty or a value that does not read as one
// (a date included), so that a stray text in a number field never raises 13.
inline double numberOf(const vb::Variant& v) { return v.isNull() || !v.isNumeric() ? 0.0 : v.toDouble(); }
// A field's value as a whole number (an id, a count), rounded as CLng rounds; 0 where
// numberOf gives 0. A value past the Long range still raises 6.
inline std::int32_t longOf(const vb::Variant& v) { return v.isNull() || !v.isNumeric() ? 0 : v.toLong(); }
// A text typed in a box or a cell, read the same way: 0 for a blank text or one that is
// not a number.
inline double numberOf(const QString& text) { return numberOf(vb::Variant(text)); }
inline std::int32_t longOf(const QString& text) { return longOf(vb::Variant(text)); }
// A text field's value from a box or a cell: Null for an empty text.
inline vb::Variant textOrNull(const QString& text) { return text.isEmpty() ? vb::Variant::null() : vb::Variant(text); }
// A date that may be missing, as the value of a date field: Null for none.
inline vb::Variant dateOrNull(const std::optional<vb::Date>& d) { return d ? vb::Variant(*d) : vb::Variant::null(); }
// A date typed in a box or a cell: Null for a blank text or one that is not a date.
inline vb::Variant dateOrNull(const QString& text) {
  return text.trimmed().isEmpty() ? vb::Variant::null() : dateOrNull(vb::Date::parse(text.trimmed()));
}
// The first field of the query's first record; orElse when it finds no record or the
// field is Null. Errors go to the caller.
vb::Variant firstValue(const QString& sql, const dao::Params& params = {}, const vb::Variant& orElse = vb::Variant::null());
// The first field of the first record (Null gives 0); the default when the query finds
// nothing; Empty after an error.
vb::Variant ReturnValueFromRecordset(const QString& sql, const QString& defaultValue,
                                     const dao::Params& params = {});
// The first field of the query's first record as a whole number: what a "SELECT
// Count(…)" query counts; 0 when it finds no record or Null. Errors go to the caller.
std::int32_t CountOf(const QString& sql, const dao::Params& params = {});
// Fields by name with the values to write into them.
using FieldValues = std::vector<std::pair<QString, vb::Variant>>;
// Adds a record to the table holding those fields (the others keep their defaults), as
// an editor's insert does, and gives the new record's Id. Errors go to the caller.
std::int32_t AddRecord(const QString& table, const FieldValues& fields);
// Writes the fields into the first record of the query (an editable one); false, with
// nothing written, when it finds none. Errors go to the caller.
bool EditRecord(const QString& sql, const dao::Params& params, const FieldValues& fields);
// Edit for a record class that keeps its record open and writes values that do not
// depend on what it read (a count, a name typed): a change made since it read the record
// (by another workstation, or by an action query of this one) is read first, as Edit's
// 3197 shows the stored record, and the edit starts from it; a record deleted meanwhile
// still raises 3167, and Update keeps its own check.
void EditAsStored(dao::Recordset& rs);
// The number of records of the query; the default when it finds none.
std::int32_t ReturnValueRecordsCount(const QString& sql, std::int16_t defaultValue,
                                     const dao::Params& params = {});
// Writes the value into the first field of the first record; nothing when there is none.
void SetValueToRecordset(const QString& sql, const vb::Variant& value, const dao::Params& params = {});
// Deletes every record of an open recordset.
void ClearRecordset(dao::Recordset& rs);
// Deletes the first record of the table whose field equals the value (a value that
// reads as a number is compared as a number); true when one was deleted.
bool DeleteRecord(const vb::Variant& table, const vb::Variant& field, const vb::Variant& value);
// ";" followed by the first two fields of every record joined by ";" (the value list of
// a combo box over a grid cell, after the caller's fixed items); "" for no records.
// Closes the recordset.
QString BuildComboList(dao::Recordset& rs);
