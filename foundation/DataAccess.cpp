/*
 * Reads and writes single values and records through recordsets on the main database. The
 * functions fall into two groups by what a database error does. firstValue, CountOf, AddRecord,
 * EditRecord and EditAsStored let it reach the caller, so a posting can be abandoned; the others
 * show an error box and return a fallback or simply end. A caller that must know of a failure
 * needs the first group.
 */
#include "foundation/DataAccess.h"

#include <cmath>

#include "JetErrors.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

using vb::Variant;

Variant ReturnValueFromRecordset(const QString& sql, const QString& defaultValue, const dao::Params& params) {
  return orErrorBox(
      [&]() -> Variant {
        dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenDynaset, 0, params);
        if (rs.Eof()) return Variant(defaultValue);
        const Variant v = rs(0);
        // A Null in a found row gives 0, not the default, which stands only for no row at all.
        return v.isNull() ? Variant(std::int16_t{0}) : v;
      },
      [] { return QStringLiteral("Work:ReturnValueFromRecordset "); }, Variant());
}

// Unlike ReturnValueFromRecordset, a Null field and a missing row both give orElse.
Variant firstValue(const QString& sql, const dao::Params& params, const Variant& orElse) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  if (rs.Eof()) return orElse;
  const Variant v = rs(0).Value();
  return v.isNull() ? orElse : v;
}

// Takes the number from the first field of the first row, so the query has to do the counting
// itself, as with Count(*).
std::int32_t CountOf(const QString& sql, const dao::Params& params) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  if (rs.Eof()) return 0;
  const Variant n = rs(0).Value();
  return n.isNull() || n.isEmpty() ? 0 : n.toLong();
}

std::int32_t AddRecord(const QString& table, const FieldValues& fields) {
  // The condition on Id 0 is there to open the table's fields for AddNew without reading its
  // records.
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT %1.* FROM %1 WHERE %1.Id = 0").arg(table), dao::dbOpenDynaset,
                                           dao::dbSeeChanges);
  rs.AddNew();
  for (const auto& [name, value] : fields) rs(name) = value;
  rs.Update();
  // After Update the new record is not the current one; without this move the Id read below would
  // not be the new record's.
  rs.SetBookmark(rs.LastModified());
  return rs(QStringLiteral("Id")).Value().toLong();
}

// Changes the first record the query finds and no other; false means there was none and nothing
// was written.
bool EditRecord(const QString& sql, const dao::Params& params, const FieldValues& fields) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenDynaset, dao::dbSeeChanges, params);
  if (rs.Eof()) return false;
  rs.Edit();
  for (const auto& [name, value] : fields) rs(name) = value;
  rs.Update();
  return true;
}

void EditAsStored(dao::Recordset& rs) {
  try {
    rs.Edit();
  } catch (const vb::Error& e) {
    if (e.number() != dao::err::WriteConflict) throw;
    // The second Edit is tried once, after a write conflict. Another conflict, like any other
    // error, goes to the caller.
    rs.Edit();
  }
}

std::int32_t ReturnValueRecordsCount(const QString& sql, std::int16_t defaultValue, const dao::Params& params) {
  std::int32_t count = 0;
  try {
    dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenDynaset, 0, params);
    if (rs.Eof()) return defaultValue;
    // Walks the rows, so any query can be counted, at the cost of reading through them. An error
    // midway returns the count reached so far, not the default.
    for (; !rs.Eof(); rs.MoveNext()) ++count;
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("Work:ReturnValueRecordsCount "));
  }
  return count;
}

void SetValueToRecordset(const QString& sql, const Variant& value, const dao::Params& params) {
  doOrErrorBox(
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenDynaset, 0, params);
        // With no row found the value is dropped without a message; no record is added.
        if (rs.Eof()) return;
        rs.Edit();
        rs(0) = value;
        rs.Update();
      },
      [] { return QStringLiteral("Work:SetValueToRecordset "); });
}

void ClearRecordset(dao::Recordset& rs) {
  doOrErrorBox(
      [&] {
        // An empty recordset has both ends true, and MoveFirst on it would raise an error.
        if (rs.Eof() && rs.Bof()) return;
        rs.MoveFirst();
        while (!rs.Eof()) {
          rs.Delete();
          // A deleted record stays current until the move, so the loop must step on before the
          // next Delete.
          rs.MoveNext();
        }
      },
      [] { return QStringLiteral("ClearRecordset"); });
}

namespace {

// The value as the comparison needs it: a text that reads as a number is bound as a
// number (a whole one as a whole number, so that a text field still compares it as
// "15"), anything else as it is.
Variant boundValue(const Variant& value) {
  if (!value.isString() || !value.isNumeric()) return value;
  const double d = value.toDouble();
  // The limit is that of a Long: "15" is bound as the whole number 15, while "2.5" and
  // "3000000000" go on as Doubles.
  if (d == std::trunc(d) && std::fabs(d) <= 2147483647.0) return Variant(static_cast<long long>(d));
  return Variant(d);
}

}  // namespace

// Deletes the first matching record only, even when several match. An empty table or field name, a
// Null value, no match and a failure all give false.
bool DeleteRecord(const Variant& table, const Variant& field, const Variant& value) {
  return orErrorBox(
      [&] {
        const QString t = table.toString(), f = field.toString();
        if (t.isEmpty() || f.isEmpty() || value.isNull()) return false;
        // The value is bound, so a quote or an operator in it can only fail to match.
        const QString sql = QStringLiteral("SELECT [") + t + QStringLiteral("].*") + QStringLiteral("FROM [") + t +
                            QStringLiteral("]") + QStringLiteral("WHERE [") + t + QStringLiteral("].[") + f +
                            QStringLiteral("]=? WITH OWNERACCESS OPTION");
        dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenDynaset, dao::dbSeeChanges, {boundValue(value)});
        if (rs.Eof()) return false;
        rs.Delete();
        return true;
      },
      [&] { return QStringLiteral("Удалене записи ") + (table.isNull() ? QString() : table.toString()); }, false);
}

// Rows (1, HP) and (2, Canon) become ";1;HP;2;Canon": the last separator is cut and one is put in
// front. Reading starts at the recordset's current row, and no rows give an empty text.
QString BuildComboList(dao::Recordset& rs) {
  const QString list = orErrorBox(
      [&] {
        QString s;
        // A Null field adds nothing, as "&" joins it.
        auto text = [](const Variant& v) { return v.isNull() ? QString() : v.toString(); };
        for (; !rs.Eof(); rs.MoveNext()) s += text(rs(0)) + u';' + text(rs(1)) + u';';
        if (s.isEmpty()) return QString();
        s.chop(1);
        return u';' + s;
      },
      [] { return QStringLiteral("mdWork: BuildComboList"); }, QString());
  // Closed after a failure as well, so the caller cannot read from the recordset again.
  rs.Close();
  return list;
}
