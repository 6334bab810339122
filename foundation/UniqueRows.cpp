/*
 * Looks for another row with the same key values in two passes: SQL narrows the candidates by the
 * non-empty key fields, then SameFieldValue compares each candidate field by field. RewriteRepeats
 * starts that search only when a key field has changed. The key values are read back from MainDb,
 * so the row has to be written before either is called.
 */
#include "foundation/UniqueRows.h"

#include <vector>

#include "Recordset.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"

std::int32_t RepeatingRow(const UniqueKey& key, std::int32_t id) {
  QStringList columns;
  for (const QString& field : key.fields) columns << QStringLiteral("[%1].[%2]").arg(key.table, field);
  dao::Recordset row = MainDb.OpenRecordset(
      QStringLiteral("SELECT %1 FROM [%2] WHERE [%2].Id = ?").arg(columns.join(QStringLiteral(", ")), key.table),
      dao::dbOpenSnapshot, 0, {vb::Variant(id)});
  if (row.Eof()) return 0;
  std::vector<vb::Variant> values;
  QString where = QStringLiteral(" WHERE [%1].Id <> ?").arg(key.table);
  dao::Params params{vb::Variant(id)};
  for (int f = 0; f < key.fields.size(); ++f) {
    // Kept for empty fields too, so that values[f] stays matched to key.fields[f] in the
    // comparison below.
    values.push_back(row(f).Value());
    // A value narrows the search; Null or an empty text is compared below, row by row.
    if (textOf(values.back()).isEmpty()) continue;
    where += QStringLiteral(" AND %1 = ?").arg(columns[f]);
    // Pushed only together with its placeholder, after the Id that fills the first one: a
    // two-field key with one empty field binds two parameters, not three.
    params.push_back(values.back());
  }
  row.Close();
  dao::Recordset others = MainDb.OpenRecordset(
      QStringLiteral("SELECT [%1].Id, %2 FROM [%1]").arg(key.table, columns.join(QStringLiteral(", "))) + where,
      dao::dbOpenSnapshot, 0, params);
  // The database may compare texts without regard to case: the key compares them as typed.
  for (; !others.Eof(); others.MoveNext()) {
    bool same = true;
    // Column 0 is the Id, so key field f sits in column f + 1.
    for (int f = 0; f < key.fields.size() && same; ++f) same = SameFieldValue(others(f + 1).Value(), values[static_cast<std::size_t>(f)]);
    if (same) return longOf(others(0).Value());
  }
  return 0;
}

bool RewriteRepeats(const UniqueKey& key, std::int32_t id, const FieldValues& asRead, const FieldValues& now) {
  bool changed = false;
  for (const auto& [field, value] : now)
    if (key.fields.contains(field, Qt::CaseInsensitive) && !SameFieldValue(FieldAsRead(asRead, field), value)) changed = true;
  return changed && RowRepeated(key, id);
}

Refusal RepeatedRowRefusal(const UniqueKey& key) { return {key.message, vb::vbInformation, vb::appTitle()}; }
