/*
 * Builds a throwaway database through the data layer and turns query rows and SQLite's query plans
 * into lines of text that a test can compare.
 */
#include "TempDatabase.h"

#include <sqlite3.h>

#include "Recordset.h"

namespace testutils {

TempDatabase::TempDatabase(const QStringList& statements) {
  path_ = dir_.filePath(QStringLiteral("test.db"));
  db_ = dao::CreateDatabase(path_);
  run(statements);
}

// Closed here because dir_ removes the folder, with the file in it, once this body is done.
TempDatabase::~TempDatabase() { db_.Close(); }

void TempDatabase::run(const QStringList& statements) {
  for (const QString& sql : statements) db_.Execute(sql, dao::dbFailOnError);
}

QStringList queryPlan(const dao::Database& db, const QString& sql) {
  // SQLite is asked directly, past the data layer, so the Jet text has to be translated first.
  const QByteArray explain = "EXPLAIN QUERY PLAN " + db.translatedSql(sql);
  sqlite3_stmt* st = nullptr;
  QStringList plan;
  // A query that cannot be prepared yields one line with SQLite's message, so a failed comparison
  // shows the reason.
  if (sqlite3_prepare_v2(db.handle(), explain.constData(), -1, &st, nullptr) != SQLITE_OK) {
    plan << QStringLiteral("cannot prepare: ") + QString::fromUtf8(sqlite3_errmsg(db.handle()));
    return plan;
  }
  while (sqlite3_step(st) == SQLITE_ROW) plan << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
  sqlite3_finalize(st);
  return plan;
}

QStringList rowsOf(dao::Database& db, const QString& sql, const dao::Params& params) {
  dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  QStringList out;
  for (; !rs.Eof(); rs.MoveNext()) {
    QStringList cells;
    for (int i = 0; i < rs.FieldCount(); ++i) {
      const vb::Variant v = rs.Fields(i).Value();
      // A row holding 5 and Null becomes "5|Null".
      cells << (v.isNull() ? QStringLiteral("Null") : v.toString());
    }
    out << cells.join(u'|');
  }
  return out;
}

QStringList TempDatabase::rows(const QString& sql, const dao::Params& params) { return rowsOf(db_, sql, params); }

}  // namespace testutils
