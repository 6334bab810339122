/*
 * Reads and edits the table definitions SQLite keeps in sqlite_schema, and stores kind, name and
 * value entries per table in a side table, MSysJetCatalogue. Queries go through Statement, which
 * prepares in its constructor, raises when prepare or step fails, and finalizes in its destructor.
 * The first catalogueSet creates the side table. Nothing here opens a transaction, so a caller
 * that wants several changes undone together must open one.
 */
#include "SchemaStore.h"

#include "JetErrors.h"
#include "JetTypes.h"
#include "RussianText.h"

namespace dao::schema {

// The MSys prefix also covers MSysJetCatalogue, which keeps it out of storedTables.
bool isSystemTable(QStringView name) {
  return name.startsWith(u"sqlite_", Qt::CaseInsensitive) || name.startsWith(u"MSys", Qt::CaseInsensitive);
}

Statement::Statement(sqlite3* db, const char* sql) : db_(db) {
  if (!db) err::raise(err::ObjectInvalid);
  const int rc = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr);
  if (rc != SQLITE_OK) {
    // A constructor that raises never gets its destructor run, so the handle is released here;
    // finalizing null does nothing.
    sqlite3_finalize(st_);
    st_ = nullptr;
    err::raiseFromSqlite(db, rc);
  }
}

Statement::~Statement() { sqlite3_finalize(st_); }

Statement& Statement::bind(int index, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  // Parameter indexes start at 1, column indexes at 0. SQLITE_TRANSIENT makes SQLite copy the
  // bytes, because utf8 is gone when bind returns.
  sqlite3_bind_text(st_, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
  return *this;
}

bool Statement::step() {
  const int rc = sqlite3_step(st_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // sqlite3_reset returns the failed step's error code and ends the run before the error is
  // raised.
  err::raiseFromSqlite(db_, sqlite3_reset(st_));
}

QString Statement::text(int column) const {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, column)));
}

int Statement::integer(int column) const { return sqlite3_column_int(st_, column); }

bool Statement::isNull(int column) const { return sqlite3_column_type(st_, column) == SQLITE_NULL; }

void exec(sqlite3* db, const QString& sql) {
  if (!db) err::raise(err::ObjectInvalid);
  const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) err::raiseFromSqlite(db, rc);
}

StoredTable storedTable(sqlite3* db, QStringView name) {
  {
    Statement exact(db, "SELECT name, sql FROM sqlite_schema WHERE type = 'table' AND name = ?1");
    exact.bind(1, name.toString());
    if (exact.step()) return {exact.text(0), exact.text(1)};
  }
  // Jet's names ignore letter case, Cyrillic included; SQLite's only Latin case.
  for (StoredTable& t : storedTables(db))
    if (vb::text::equal(t.name, name)) return t;
  // No match gives a StoredTable with an empty name. The exact query can return a system table;
  // the fallback cannot, as storedTables skips them.
  return {};
}

std::vector<StoredTable> storedTables(sqlite3* db) {
  std::vector<StoredTable> out;
  Statement st(db, "SELECT name, sql FROM sqlite_schema WHERE type = 'table' ORDER BY rowid");
  while (st.step()) {
    const QString name = st.text(0);
    if (!isSystemTable(name)) out.push_back({name, st.text(1)});
  }
  return out;
}

namespace {
int schemaVersion(sqlite3* db) {
  Statement st(db, "PRAGMA schema_version");
  return st.step() ? st.integer(0) : 0;
}

// writable_schema is switched off again whatever happens.
struct WritableSchema {
  sqlite3* db;
  explicit WritableSchema(sqlite3* d) : db(d) { exec(db, QStringLiteral("PRAGMA writable_schema = ON")); }
  // Plain sqlite3_exec, because exec can raise and an exception leaving a destructor ends the
  // program.
  ~WritableSchema() { sqlite3_exec(db, "PRAGMA writable_schema = OFF", nullptr, nullptr, nullptr); }
};
}  // namespace

void rewriteTable(sqlite3* db, const QString& table, const QString& sql) {
  // SQLite's own way for changes that leave the stored rows valid: edit the schema
  // text and move the schema version on, so that every connection (every workstation)
  // reads the schema again.
  const int version = schemaVersion(db);
  {
    WritableSchema writable(db);
    Statement st(db, "UPDATE sqlite_schema SET sql = ?1 WHERE type = 'table' AND name = ?2");
    st.bind(1, sql).bind(2, table);
    st.step();
    exec(db, QStringLiteral("PRAGMA schema_version = %1").arg(version + 1));
  }
  // A text SQLite cannot read back fails here, and the caller's transaction undoes it.
  Statement check(db, (QStringLiteral("SELECT * FROM ") + quoteName(table) + QStringLiteral(" LIMIT 0")).toUtf8().constData());
  check.step();
}

bool hasRows(sqlite3* db, const QString& table) {
  Statement st(db, (QStringLiteral("SELECT 1 FROM ") + quoteName(table) + QStringLiteral(" LIMIT 1")).toUtf8().constData());
  return st.step();
}

namespace {
bool catalogueExists(sqlite3* db) {
  Statement st(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'MSysJetCatalogue'");
  return st.step();
}
}  // namespace

std::vector<CatalogueRow> catalogue(sqlite3* db, const QString& table) {
  std::vector<CatalogueRow> out;
  // Preparing a SELECT on a missing table would raise, so a database without the catalogue reads
  // as having no entries.
  if (!catalogueExists(db)) return out;
  Statement st(db, "SELECT Kind, Name, Value FROM MSysJetCatalogue WHERE TableName = ?1");
  st.bind(1, table);
  while (st.step()) out.push_back({st.text(0), st.text(1), st.text(2)});
  return out;
}

void catalogueSet(sqlite3* db, const QString& kind, const QString& table, const QString& name, const QString& value) {
  exec(db, QStringLiteral(
               "CREATE TABLE IF NOT EXISTS MSysJetCatalogue (Kind TEXT NOT NULL, TableName TEXT NOT NULL, "
               "Name TEXT NOT NULL, Value TEXT, PRIMARY KEY (Kind, TableName, Name)) WITHOUT ROWID"));
  // The primary key makes this an upsert: setting the same kind, table and name to 5 and then 7
  // leaves one row holding 7.
  Statement st(db, "INSERT OR REPLACE INTO MSysJetCatalogue (Kind, TableName, Name, Value) VALUES (?1, ?2, ?3, ?4)");
  st.bind(1, kind).bind(2, table).bind(3, name).bind(4, value);
  st.step();
}

void catalogueRemove(sqlite3* db, const QString& kind, const QString& table, const QString& name) {
  if (!catalogueExists(db)) return;
  Statement st(db, "DELETE FROM MSysJetCatalogue WHERE Kind = ?1 AND TableName = ?2 AND Name = ?3");
  st.bind(1, kind).bind(2, table).bind(3, name);
  st.step();
}

void catalogueForget(sqlite3* db, const QString& table) {
  if (!catalogueExists(db)) return;
  // NOCASE folds only Latin letters: ORDERS also removes the rows of Orders, whatever their kind,
  // while catalogue and catalogueRemove compare exactly.
  Statement st(db, "DELETE FROM MSysJetCatalogue WHERE TableName = ?1 COLLATE NOCASE");
  st.bind(1, table);
  st.step();
}

}  // namespace dao::schema
