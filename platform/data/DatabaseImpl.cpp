/*
 * Runs SQL over one SQLite connection and keeps what is costly to make again: table descriptions,
 * translations and prepared statements. A Jet text goes through translation(), which hands this
 * object to the translator as its source of table descriptions; the resulting SQL goes through
 * acquire(), bind() and run(), and release() puts the statement back for the next use.
 * checkSchema() has to come before a look-up in the first two caches, or a schema change made at
 * another workstation goes unseen.
 */
#include "DatabaseImpl.h"

#include <cmath>

#include "JetErrors.h"
#include "RecordsetImpl.h"
#include "RussianText.h"
#include "TableText.h"

namespace dao {

DatabaseImpl::~DatabaseImpl() { close(); }

void DatabaseImpl::ensureOpen() const {
  if (!db) err::raise(err::ObjectInvalid);
}

void DatabaseImpl::raise(int rc) const { err::raiseFromSqlite(db, rc); }

// The order matters: recordsets let go first, an open transaction is undone, the statements are
// finalized, and only then is the connection closed, since sqlite3_close_v2 with a statement left
// would keep the file open in the background. The file lock goes after that, so that nobody gets
// the file exclusively while this connection still has it.
void DatabaseImpl::close() {
  if (!db) return;
  // Recordsets of a closed database are closed with it, as in DAO.
  const auto open = recordsets;
  // The loop runs over a copy, so a recordset may take itself out of the set while it is detached.
  for (RecordsetImpl* rs : open) rs->detach();
  recordsets.clear();
  if (transactionDepth > 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  transactionDepth = 0;
  finalizeAll();
  sqlite3_close_v2(db);
  db = nullptr;
  lock.unlock();
  clearCaches();
}

void DatabaseImpl::finalizeAll() {
  for (auto& c : statements_)
    for (sqlite3_stmt* s : c.idle) sqlite3_finalize(s);
  statements_.clear();
  for (auto it = busy_.cbegin(); it != busy_.cend(); ++it) sqlite3_finalize(it.key());
  busy_.clear();
  if (versionStmt_) sqlite3_finalize(versionStmt_);
  versionStmt_ = nullptr;
}

// Frees the descriptions that table() gave out as bare pointers, so none may be kept across a
// schema check. Translations are shared and outlive this for whoever holds one. Prepared
// statements stay, as SQLite prepares them again by itself when the schema has changed.
void DatabaseImpl::clearCaches() {
  tables_.clear();
  for (auto& byText : translations_) byText.clear();
}

void DatabaseImpl::checkSchema() {
  ensureOpen();
  if (!versionStmt_ && sqlite3_prepare_v3(db, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT, &versionStmt_, nullptr) != SQLITE_OK)
    raise(sqlite3_errcode(db));
  const int rc = sqlite3_step(versionStmt_);
  const int version = rc == SQLITE_ROW ? sqlite3_column_int(versionStmt_, 0) : -1;
  // The reset comes before any raise, since a statement left in mid-step would go on holding the
  // file's shared lock.
  sqlite3_reset(versionStmt_);
  if (rc != SQLITE_ROW) raise(rc);
  if (version != schemaVersion_) {
    clearCaches();
    schemaVersion_ = version;
  }
}

DatabaseImpl::OneRead::OneRead(DatabaseImpl& impl) : impl_(impl) {
  impl.ensureOpen();
  // An open transaction, or an exclusive open, holds the lock already.
  if (impl.exclusive || !sqlite3_get_autocommit(impl.db)) return;
  impl.execKept(QByteArrayLiteral("BEGIN"));
  open_ = true;
}

DatabaseImpl::OneRead::~OneRead() {
  // SQLite may have rolled back already (an interrupted or failed statement).
  if (open_ && impl_.db && !sqlite3_get_autocommit(impl_.db)) sqlite3_exec(impl_.db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void DatabaseImpl::OneRead::commit() {
  if (!open_) return;
  // A COMMIT runs with a read still pending (it refuses only pending writes); the read
  // keeps the file's shared lock until its statement is reset, so it goes on seeing
  // one state of the file.
  impl_.execKept(QByteArrayLiteral("COMMIT"));
  // Reached only when the COMMIT succeeded; after a failure open_ stays true and the destructor
  // rolls back.
  open_ = false;
}

const TableInfo* DatabaseImpl::table(const QString& name) const {
  const QString key = vb::text::folded(name);
  if (auto it = tables_.constFind(key); it != tables_.constEnd()) return it->get();
  std::shared_ptr<TableInfo> info;
  QString createText;
  sqlite3_stmt* st = nullptr;
  const QByteArray utf8 = name.toUtf8();
  // The stored name (Jet matches names without regard to case, Cyrillic included).
  if (sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_schema WHERE type IN ('table','view')", -1, &st, nullptr) == SQLITE_OK) {
    // The names are compared here rather than in the SQL, because SQLite's own case folding covers
    // ASCII letters only.
    while (sqlite3_step(st) == SQLITE_ROW) {
      const QString stored = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
      if (!vb::text::equal(stored, name)) continue;
      info = std::make_shared<TableInfo>();
      info->name = stored;
      createText = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
      info->autoIncrement = createText.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
      break;
    }
  }
  sqlite3_finalize(st);
  if (info) {
    st = nullptr;
    const QByteArray stored = info->name.toUtf8();
    if (sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, stored.constData(), static_cast<int>(stored.size()), SQLITE_TRANSIENT);
      int pkCount = 0, pkColumn = -1;
      while (sqlite3_step(st) == SQLITE_ROW) {
        ColumnInfo c;
        c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        c.declared = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        c.type = typeFromDeclaration(c.declared);
        c.notNull = sqlite3_column_int(st, 2) != 0;
        if (sqlite3_column_type(st, 3) != SQLITE_NULL)
          c.defaultSql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        // pk is the column's place in the key counted from 1, and 0 outside it: a key over two
        // columns gives pkCount 2 and so no rowidColumn.
        c.primaryKey = sqlite3_column_int(st, 4) != 0;
        if (c.primaryKey) {
          ++pkCount;
          pkColumn = static_cast<int>(info->columns.size());
        }
        info->columns.push_back(std::move(c));
      }
      schema::TableText text;
      if (text.parse(createText)) {
        for (ColumnInfo& c : info->columns) {
          const int item = text.columnItem(c.name);
          c.allowZeroLength = item < 0 || !schema::refusesZeroLength(text.items[static_cast<size_t>(item)]);
        }
      }
      // A single INTEGER primary key is the rowid: the table's counter.
      if (pkCount == 1 && info->columns[pkColumn].declared.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
        info->rowidColumn = pkColumn;
    }
    sqlite3_finalize(st);
  }
  // A name that was not found is stored as well, as a null entry, so asking again costs no query
  // until the caches are cleared.
  tables_.insert(key, info);
  return info.get();
}

std::shared_ptr<const jet::Translation> DatabaseImpl::translation(const QString& sql, bool keys, bool failOnError) {
  auto& byText = translations_[(keys ? 1 : 0) | (failOnError ? 2 : 0)];
  if (auto it = byText.constFind(sql); it != byText.constEnd()) return *it;
  jet::TranslateOptions options;
  options.keys = keys;
  options.failOnError = failOnError;
  auto t = std::make_shared<const jet::Translation>(jet::translate(sql, *this, options));
  // The whole map is dropped once it holds more than 2000 texts; callers keep their translations
  // through the shared pointer.
  if (byText.size() > 2000) byText.clear();
  byText.insert(sql, t);
  return t;
}

sqlite3_stmt* DatabaseImpl::acquire(const QByteArray& sql) {
  ensureOpen();
  auto it = statements_.find(sql);
  // Only an idle statement is reused. While the same text is still being stepped elsewhere, a
  // second caller gets a statement of its own, so the two cannot reset each other's rows.
  if (it != statements_.end() && !it->idle.empty()) {
    sqlite3_stmt* s = it->idle.back();
    it->idle.pop_back();
    busy_.insert(s, sql);
    return s;
  }
  sqlite3_stmt* s = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql.constData(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(s);
    raise(rc);
  }
  // SQLite prepares an empty text, or one with only a comment, without an error and gives no
  // statement.
  if (!s) err::raise(err::InvalidSqlStatement);
  busy_.insert(s, sql);
  return s;
}

void DatabaseImpl::release(sqlite3_stmt* s) {
  if (!s) return;
  const auto b = busy_.constFind(s);
  const QByteArray sql = b != busy_.cend() ? b.value() : QByteArray(sqlite3_sql(s));
  if (b != busy_.cend()) busy_.erase(b);
  if (!db) {
    sqlite3_finalize(s);
    return;
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  // Bounds the cache by the number of texts, at the price of preparing the idle ones again;
  // statements in busy_ are not touched.
  if (statements_.size() > 200) {
    for (auto& c : statements_)
      for (sqlite3_stmt* x : c.idle) sqlite3_finalize(x);
    statements_.clear();
  }
  Cached& c = statements_[sql];
  if (c.idle.size() >= 4) {
    sqlite3_finalize(s);
    return;
  }
  c.idle.push_back(s);
}

void DatabaseImpl::bindValue(sqlite3_stmt* st, int i, const vb::Variant& v) {
  switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: sqlite3_bind_null(st, i); break;
    case vb::VarType::Integer:
    case vb::VarType::Long: sqlite3_bind_int64(st, i, v.toLong()); break;
    // True is -1 in VB and Jet, not SQLite's 1.
    case vb::VarType::Boolean: sqlite3_bind_int(st, i, v.toBool() ? -1 : 0); break;
    case vb::VarType::Double:
    case vb::VarType::Currency: {
      // A value that is no number has no stored form: SQLite would keep NaN as Null and
      // an infinity as itself, and a sum would hold either unnoticed.
      const double d = v.toDouble();
      if (!std::isfinite(d)) err::raise(err::NumericOverflow);
      sqlite3_bind_double(st, i, d);
      break;
    }
    case vb::VarType::Date: {
      // A date beyond the years 100 to 9999 has no stored form.
      if (!v.toDate().inRange()) err::raise(err::TypeMismatchInCriteria);
      const QByteArray t = v.toDate().toStorageText().toUtf8();
      sqlite3_bind_text(st, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
      break;
    }
    case vb::VarType::String: {
      const QByteArray t = v.stringRef().toUtf8();
      sqlite3_bind_text(st, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
      break;
    }
  }
}

void DatabaseImpl::bind(sqlite3_stmt* st, const Params& params, int count) {
  // Values beyond count are ignored. With count 3 and one value given, the error names 2, the
  // number missing.
  if (static_cast<int>(params.size()) < count)
    err::raise(err::TooFewParameters, QString::number(count - static_cast<int>(params.size())));
  for (int i = 0; i < count; ++i) bindValue(st, i + 1, params[static_cast<size_t>(i)]);
}

bool DatabaseImpl::finishReading() {
  bool any = false;
  // Goes through every recordset without stopping at the first, since one read left open is enough
  // to keep the shared lock.
  for (RecordsetImpl* rs : recordsets)
    if (rs->readToEnd()) any = true;
  return any;
}

void DatabaseImpl::exec(const char* sql) {
  ensureOpen();
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) raise(rc);
}

void DatabaseImpl::execKept(const QByteArray& sql) {
  sqlite3_stmt* st = acquire(sql);
  try {
    run(st);
  } catch (...) {
    release(st);
    throw;
  }
  release(st);
}

void DatabaseImpl::run(sqlite3_stmt* st) {
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    // The reset returns the failed step's error again and ends the statement's read; rc is used
    // where it returns none. raise() still finds the message, as the reset keeps it on the
    // connection.
    const int code = sqlite3_reset(st);
    raise(code ? code : rc);
  }
  sqlite3_reset(st);
}

}  // namespace dao
