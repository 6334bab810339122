#include "TempDatabase.h"

#include "Recordset.h"

namespace testutils {

TempDatabase::TempDatabase(const QStringList& statements) {
  path_ = dir_.filePath(QStringLiteral("test.db"));
  db_ = dao::CreateDatabase(path_);
  run(statements);
}

TempDatabase::~TempDatabase() { db_.Close(); }

void TempDatabase::run(const QStringList& statements) {
  for (const QString& sql : statements) db_.Execute(sql, dao::dbFailOnError);
}

QStringList rowsOf(dao::Database& db, const QString& sql, const dao::Params& params) {
  dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  QStringList out;
  for (; !rs.Eof(); rs.MoveNext()) {
    QStringList cells;
    for (int i = 0; i < rs.FieldCount(); ++i) {
      const vb::Variant v = rs.Fields(i).Value();
      cells << (v.isNull() ? QStringLiteral("Null") : v.toString());
    }
    out << cells.join(u'|');
  }
  return out;
}

QStringList TempDatabase::rows(const QString& sql, const dao::Params& params) { return rowsOf(db_, sql, params); }

}  // namespace testutils
