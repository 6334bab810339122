#pragma once
// The shortest road from a window to the main database: one value, a count, one value
// written, one record deleted, a recordset emptied, a list for a combo box. Every
// helper works on MainDb and opens no transaction. A value that comes from outside goes
// into the SQL text as "?" and into `params`, never into the text itself.
#include <QString>
#include <cstdint>

#include "Database.h"
#include "Recordset.h"
#include "Variant.h"

namespace vb {
class ComboBox;
}

// The first field of the first record (Null gives 0); the default when the query finds
// nothing; Empty after an error.
vb::Variant ReturnValueFromRecordset(const QString& sql, const QString& defaultValue,
                                     const dao::Params& params = {});
// The text as a Like pattern that matches only itself: Jet's *, ?, # and [ each go in
// brackets ("A*B" finds "A*B", not "AxB").
QString LikeLiteral(const QString& text);
// The first field of the first record as a whole number (a count, a sum of ids): 0 when
// the query finds nothing or the field is Null. Errors go to the caller.
std::int32_t QueryCount(const QString& sql, const dao::Params& params = {});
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
// Fills a plain combo box: text from field 1, item data from field 0; with addAll not 0
// the row AllWorkersText (item data 0) comes first. Selects the last item whose field 0
// equals selectId, else the first item.
void LoadCombo(vb::ComboBox* combo, const QString& sql, std::int16_t addAll, std::int32_t selectId,
               const dao::Params& params = {});
// ";" followed by the first two fields of every record joined by ";" (the value list of
// a combo box over a grid cell, after the caller's fixed items); "" for no records.
// Closes the recordset.
QString BuildComboList(dao::Recordset& rs);
