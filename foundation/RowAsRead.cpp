/*
 * Compares a table row as an editor once read it with the row as stored now, and writes back only
 * the differing fields. Values travel as FieldValues, lists of field name and value. The reading
 * functions fill such a list, the editor hands it back as asRead, and WriteChangedFields picks the
 * differences, reopens the row by Id, checks it and only then edits it. SameFieldValue decides
 * both questions: what the worker changed and whether the stored row moved on.
 */
#include "foundation/RowAsRead.h"

#include "JetErrors.h"
#include "Recordset.h"
#include "foundation/Globals.h"
#include "foundation/Operation.h"

namespace {

bool absent(const vb::Variant& v) { return v.isNull() || v.isEmpty() || (v.isString() && v.stringRef().isEmpty()); }

// Takes the first entry whose name matches, ignoring case. The pointer leads into fields, so it is
// good only while that list lives unchanged.
const vb::Variant* valueOf(const FieldValues& fields, const QString& field) {
  for (const auto& [name, value] : fields)
    if (name.compare(field, Qt::CaseInsensitive) == 0) return &value;
  return nullptr;
}

dao::Recordset openRow(const QString& table, std::int32_t id, dao::RecordsetType type) {
  return MainDb.OpenRecordset(QStringLiteral("SELECT [%1].* FROM [%1] WHERE [%1].Id = ?").arg(table), type,
                              type == dao::dbOpenDynaset ? static_cast<int>(dao::dbSeeChanges) : 0, {vb::Variant(id)});
}

// The opened row still holds what was read: else 3167 for a row gone, 3197 for one
// another workstation changed.
void requireAsRead(dao::Recordset& rs, const FieldValues& asRead) {
  if (rs.Eof()) dao::err::raise(dao::err::RecordDeleted);
  for (const auto& [field, read] : asRead)
    if (!SameFieldValue(rs(field).Value(), read)) dao::err::raise(dao::err::WriteConflict);
}

}  // namespace

bool SameFieldValue(const vb::Variant& a, const vb::Variant& b) {
  if (absent(a) && absent(b)) return true;
  // A flag on either side turns both into yes or no, so Null beside False is the same.
  if (a.isBool() || b.isBool()) {
    const auto flag = [](const vb::Variant& v) { return absent(v) ? false : v.isNumber() && v.toBool(); };
    return flag(a) == flag(b);
  }
  // With Null counting as 0, clearing a field that was read as 0 is no change and does not get
  // written.
  if ((a.isNumber() || absent(a)) && (b.isNumber() || absent(b))) return numberOf(a) == numberOf(b);
  if (a.isString() || b.isString()) return textOf(a) == textOf(b);
  return a == b;
}

bool RowChangedElsewhere(const vb::Error& e) {
  return e.number() == dao::err::WriteConflict || e.number() == dao::err::RecordDeleted;
}

vb::Variant FieldAsRead(const FieldValues& asRead, const QString& field) {
  const vb::Variant* read = valueOf(asRead, field);
  return read ? *read : vb::Variant();
}

vb::Variant DateShownToTheMinute(const vb::Variant& cell, const vb::Variant& asRead) {
  if (!cell.isDate() || !asRead.isDate()) return cell;
  const vb::Date read = asRead.toDate();
  // Read 10:15:42 and shown 10:15, the cell hands back 10:15:00 and the value with its 42 seconds
  // is kept; a cell of 10:16 is taken as it stands.
  const vb::Date shown = vb::Date::fromParts(read.year(), read.month(), read.day(), read.hour(), read.minute());
  return cell.toDate() == shown ? asRead : cell;
}

FieldValues StoredFields(const QString& table, std::int32_t id, const QStringList& fields) {
  dao::Recordset rs = openRow(table, id, dao::dbOpenSnapshot);
  FieldValues stored;
  if (rs.Eof()) return stored;
  for (const QString& f : fields) stored.emplace_back(f, rs(f).Value());
  return stored;
}

FieldValues StoredAgain(const QString& table, std::int32_t id, const FieldValues& asRead) {
  QStringList fields;
  for (const auto& [field, value] : asRead) fields << field;
  return StoredFields(table, id, fields);
}

bool WriteChangedFields(const QString& table, std::int32_t id, const FieldValues& asRead, const FieldValues& now,
                        const FieldValues& alongside) {
  FieldValues changes;
  for (const auto& [field, value] : now) {
    const vb::Variant* read = valueOf(asRead, field);
    // A field missing from asRead counts as changed, and its stored value is then overwritten
    // without a comparison.
    if (!read || !SameFieldValue(value, *read)) changes.emplace_back(field, value);
  }
  if (changes.empty()) return false;
  dao::Recordset rs = openRow(table, id, dao::dbOpenDynaset);
  // Checks every field of asRead, so a conflict in a field the worker left alone also stops the
  // saving, before Edit begins.
  requireAsRead(rs, asRead);
  // Through the record, so that a value goes into its field as every editor's does (a
  // text that is no number refused by a number field).
  rs.Edit();
  for (const auto& [field, value] : changes) rs(field) = value;
  // Comes after the changes, so a field named in both lists ends with the value from alongside.
  for (const auto& [field, value] : alongside) rs(field) = value;
  rs.Update();
  return true;
}

bool WriteFieldAsRead(const QString& table, std::int32_t id, const QString& field, const vb::Variant& asRead,
                      const vb::Variant& now) {
  bool wrote = false;
  InOneTransaction([&] {
    // The result leaves through the captured wrote; the lambda returns true even when nothing
    // differed.
    wrote = WriteChangedFields(table, id, {{field, asRead}}, {{field, now}});
    return true;
  });
  return wrote;
}

void RequireRowStillThere(const QString& table, std::int32_t id, const FieldValues& asRead) {
  if (asRead.empty()) return;
  // Tests existence alone: a row that is there with other values passes.
  if (openRow(table, id, dao::dbOpenSnapshot).Eof()) dao::err::raise(dao::err::RecordDeleted);
}

void RequireRowAsRead(const QString& table, std::int32_t id, const FieldValues& asRead) {
  // Without this return a row that was never read and does not exist would raise 3167 here.
  if (asRead.empty()) return;
  dao::Recordset rs = openRow(table, id, dao::dbOpenDynaset);
  requireAsRead(rs, asRead);
}
