#include "Database.h"

#include <QDir>
#include <algorithm>
#include <iterator>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <utility>
#include <cstdio>

#include "DatabaseImpl.h"
#include "JetErrors.h"
#include "Recordset.h"
#include "RecordsetImpl.h"
#include "SqlFunctions.h"
#include "QueryHook.h"
#include "WriteHook.h"

namespace dao {

namespace {

// A worker's press must not fail because another workstation holds the file for a
// moment: a posting that meets another's write lock waits for it up to a minute (a
// long posting there, a slow network), showing that it waits, and only then gives up
// with 3218. Longer, and the worker would take the program for hung.
constexpr int kDefaultLockWaitMs = 60000;
// A wait shorter than this is not worth telling about.
constexpr int kToldAfterMs = 300;
void (*g_lockWaiting)(int) = nullptr;

// The long-query pump: SQLite calls progress() every few thousand steps of a statement.
// Calls close together belong to one query (or to a run of queries, as a per-row pass
// makes); a pause starts the count afresh.
constexpr int kProgressSteps = 4000;
void (*g_pump)() = nullptr;
using Clock = std::chrono::steady_clock;
Clock::time_point g_lastCall, g_runSince, g_lastPump;

std::function<bool()> g_statementStop;
std::function<void()> g_statementWatch;

int progress(void* db) {
  // A statement of a write transaction (a posting) is never given up: SQLite would roll
  // the whole transaction back with it. A read's own transaction goes with the read.
  if (g_statementStop && sqlite3_txn_state(static_cast<sqlite3*>(db), nullptr) != SQLITE_TXN_WRITE && g_statementStop()) {
    err::noteStatementStopped();
    return 1;
  }
  if (g_statementWatch) g_statementWatch();
  if (!g_pump) return 0;
  const Clock::time_point now = Clock::now();
  if (now - g_lastCall > std::chrono::milliseconds(20)) g_runSince = now;
  g_lastCall = now;
  if (now - g_runSince >= std::chrono::milliseconds(100) && now - g_lastPump >= std::chrono::milliseconds(40)) {
    g_pump();
    g_lastPump = g_lastCall = Clock::now();
  }
  return 0;
}

// SQLite's busy handler: the statement met another connection's lock. Short sleeps at
// first (most locks are held for a few milliseconds), then 50 ms at a time until the
// bound; the program is told meanwhile, so that it can say so and repaint.
int waitForLock(void* arg, int count) {
  auto* impl = static_cast<DatabaseImpl*>(arg);
  const Clock::time_point now = Clock::now();
  if (count == 0) impl->waitingSince = now;
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - impl->waitingSince).count();
  if (waited >= impl->lockWaitMs) return 0;
  static constexpr int kSleeps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50};
  const int sleep = count < static_cast<int>(std::size(kSleeps)) ? kSleeps[count] : 50;
  if (g_lockWaiting && waited >= kToldAfterMs) g_lockWaiting(static_cast<int>(waited));
  sqlite3_sleep(static_cast<int>(std::min<long long>(sleep, impl->lockWaitMs - waited)));
  return 1;
}

bool isBareTableName(const QString& sql) {
  const QString t = sql.trimmed();
  if (t.isEmpty()) return false;
  if (t.startsWith(u'[') && t.endsWith(u']') && t.count(u'[') == 1) return true;
  for (QChar c : t)
    if (!c.isLetterOrNumber() && c != u'_') return false;
  return true;
}

// Opens the SQLite connection and sets it up as the layer needs it.
std::shared_ptr<DatabaseImpl> connect(const QString& path, bool exclusive, bool readOnly, bool create) {
  auto impl = std::make_shared<DatabaseImpl>();
  impl->path = path;
  impl->exclusive = exclusive;
  impl->readOnly = readOnly;
  // Who else has the file: an exclusive holder keeps every other opener out, and an
  // exclusive open needs nobody else to have it.
  const FileLock::Result locked = impl->lock.lock(path, exclusive);
  if (locked == FileLock::Result::Busy) err::raise(exclusive ? err::FileInUse : err::ExclusivelyOpenedByOther, path);

  const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | (create ? SQLITE_OPEN_CREATE : 0) |
                    SQLITE_OPEN_NOMUTEX;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
  impl->db = db;
  if (rc != SQLITE_OK) {
    if (db) sqlite3_extended_result_codes(db, 1);
    try {
      err::raiseFromSqlite(db, rc);
    } catch (...) {
      impl->close();
      throw;
    }
  }
  try {
    sqlite3_extended_result_codes(db, 1);
    // A double-quoted word is always a name: a misspelt field must not turn into text.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    if (registerJetFunctions(db) != SQLITE_OK) impl->raise(sqlite3_errcode(db));
    impl->lockWaitMs = kDefaultLockWaitMs;
    sqlite3_busy_handler(db, &waitForLock, impl.get());
    sqlite3_progress_handler(db, kProgressSteps, &progress, db);
    // A journal reads tens of thousands of rows over several tables; SQLite's 2 MB
    // default cache would read the same pages from the (network) file again and again.
    impl->exec("PRAGMA cache_size = -32768");
    impl->exec("PRAGMA foreign_keys = ON");
    if (exclusive) impl->exec("PRAGMA locking_mode = EXCLUSIVE");
    // The first read tells a database from any other file.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      const int primary = rc & 0xff;
      if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        err::raise(exclusive ? err::FileInUse : err::ExclusivelyOpenedByOther, path);
      if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) err::raise(err::UnrecognizedFormat, path);
      impl->raise(rc);
    }
    if (!readOnly) {
      // Several workstations share the file over the network: rollback journal only.
      rc = sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) impl->raise(rc);
      if (exclusive) {
        // Take the lock now and hold it until Close.
        rc = sqlite3_exec(db, "BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
          if ((rc & 0xff) == SQLITE_BUSY) err::raise(err::FileInUse, path);
          impl->raise(rc);
        }
      }
    }
  } catch (...) {
    impl->close();
    throw;
  }
  return impl;
}

}  // namespace

Database::Database() = default;
Database::~Database() = default;
Database::Database(const Database&) = default;
Database& Database::operator=(const Database&) = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::Database(std::shared_ptr<DatabaseImpl> impl) : impl_(std::move(impl)) {}

bool Database::isOpen() const { return impl_ && impl_->db; }

QString Database::Name() const { return impl_ ? impl_->path : QString(); }

bool Database::Updatable() const {
  if (!isOpen()) err::raise(err::ObjectInvalid);
  return !impl_->readOnly;
}

bool Database::exclusive() const { return impl_ && impl_->exclusive; }

std::optional<std::uint64_t> Database::contentsStamp() const {
  if (!impl_ || !impl_->exclusive || !impl_->db || !sqlite3_get_autocommit(impl_->db)) return std::nullopt;
  unsigned version = 0;
  if (sqlite3_file_control(impl_->db, "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK) return std::nullopt;
  return version;
}

void Database::Close() {
  if (impl_) impl_->close();
}

sqlite3* Database::handle() const { return impl_ ? impl_->db : nullptr; }

void Database::setBusyTimeout(int milliseconds) {
  if (!isOpen()) err::raise(err::ObjectInvalid);
  impl_->lockWaitMs = milliseconds;
}

void Database::Execute(const QString& sql, int options, const Params& params) {
  if (!impl_) err::raise(err::ObjectInvalid);
  impl_->checkSchema();
  const auto tr = impl_->translation(sql, false, (options & dbFailOnError) != 0);
  if (tr->kind == jet::Translation::Kind::Select) err::raise(err::CannotExecuteSelect);
  if (impl_->readOnly) err::raise(err::ReadOnly);
  queryRun(*this, sql, params, true);
  beforeWrite();
  sqlite3_stmt* st = impl_->acquire(tr->sql);
  try {
    impl_->bind(st, params, tr->paramCount);
    impl_->writeWaitingForLock([&] { impl_->run(st); });
  } catch (...) {
    impl_->release(st);
    throw;
  }
  impl_->recordsAffected = tr->kind == jet::Translation::Kind::Action ? sqlite3_changes64(impl_->db) : 0;
  impl_->release(st);
}

long long Database::RecordsAffected() const { return impl_ ? impl_->recordsAffected : 0; }

long long Database::TotalChanges() const { return impl_ && impl_->db ? sqlite3_total_changes64(impl_->db) : 0; }
long long Database::LastIdentity() const { return impl_ && impl_->db ? sqlite3_last_insert_rowid(impl_->db) : 0; }

Recordset Database::OpenRecordset(const QString& sql, int type, int options, const Params& params) {
  if (!impl_) err::raise(err::ObjectInvalid);
  DatabaseImpl::OneRead read(*impl_);
  impl_->checkSchema();
  const QString text = isBareTableName(sql) ? QStringLiteral("SELECT * FROM ") + sql.trimmed() : sql;
  const bool editable = (type == dbOpenDynaset || type == dbOpenTable) && !(options & dbReadOnly) && !impl_->readOnly;
  const auto tr = impl_->translation(text, editable, false);
  if (tr->kind != jet::Translation::Kind::Select) err::raise(err::InvalidOperation);
  queryRun(*this, sql, params, false);
  sqlite3_stmt* st = impl_->acquire(tr->sql);
  try {
    impl_->bind(st, params, tr->paramCount);
  } catch (...) {
    impl_->release(st);
    throw;
  }
  const bool updatable = editable && tr->columnsKnown && !tr->keys.empty();
  Recordset rs(std::make_unique<RecordsetImpl>(impl_, tr, st, type, updatable));
  read.commit();
  return rs;
}

QByteArray Database::translatedSql(const QString& sql) const {
  if (!impl_) err::raise(err::ObjectInvalid);
  impl_->checkSchema();
  return impl_->translation(sql, false, false)->sql;
}

const TableInfo* Database::tableInfo(const QString& name) const {
  if (!impl_) err::raise(err::ObjectInvalid);
  impl_->checkSchema();
  return impl_->table(name);
}

Database OpenDatabase(const QString& path, bool exclusive, bool readOnly) {
  if (path.trimmed().isEmpty()) err::raise(err::FileNotFound, path);
  const QFileInfo fi(path);
  if (!fi.exists()) err::raise(err::FileNotFound, path);
  if (fi.isDir()) err::raise(err::InvalidPath, path);
  return Database(connect(path, exclusive, readOnly, false));
}

Database CreateDatabase(const QString& path, bool exclusive) {
  if (path.trimmed().isEmpty()) err::raise(err::InvalidPath, path);
  if (QFileInfo::exists(path)) err::raise(err::DatabaseExists);
  if (!QFileInfo(path).absoluteDir().exists()) err::raise(err::InvalidPath, path);
  return Database(connect(path, exclusive, false, true));
}

namespace {
// Holds the file exclusively for the whole job: compaction needs every other user to
// have closed it.
std::shared_ptr<DatabaseImpl> openForCompaction(const QString& path) {
  if (!QFileInfo::exists(path)) err::raise(err::FileNotFound, path);
  try {
    return connect(path, true, false, false);
  } catch (const vb::Error& e) {
    if (e.number() == err::FileInUse) err::raise(err::ExclusivelyOpenedByOther, path);
    throw;
  }
}

void vacuumInto(DatabaseImpl& impl, const QString& target) {
  const QByteArray name = QFile::encodeName(target);
  sqlite3_stmt* st = impl.acquire("VACUUM INTO ?1");
  sqlite3_bind_text(st, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  try {
    impl.run(st);
  } catch (...) {
    impl.release(st);
    impl.close();
    QFile::remove(target);
    throw;
  }
  impl.release(st);
}
}  // namespace

void CompactDatabase(const QString& source, const QString& destination) {
  if (QFileInfo::exists(destination)) err::raise(err::DatabaseExists);
  std::shared_ptr<DatabaseImpl> impl = openForCompaction(source);
  vacuumInto(*impl, destination);
  impl->close();
}

void CompactInPlace(const QString& path, const QString& scratchPath) {
  std::shared_ptr<DatabaseImpl> impl = openForCompaction(path);
  const QString scratch = scratchPath.isEmpty() ? path + QStringLiteral(".compact") : scratchPath;
  QFile::remove(scratch);
  vacuumInto(*impl, scratch);
  // The compacted copy takes the file's place while the lock is still held.
  const bool moved = std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(path).constData()) == 0;
  impl->close();
  if (!moved) {
    QFile::remove(scratch);
    err::raise(err::DiskOrNetworkError);
  }
}

void setLongQueryPump(void (*pump)()) { g_pump = pump; }

void setStatementStop(std::function<bool()> stop) { g_statementStop = std::move(stop); }

std::function<void()> setStatementWatch(std::function<void()> watch) {
  return std::exchange(g_statementWatch, std::move(watch));
}

void setLockWaitHook(void (*waiting)(int waitedMs)) { g_lockWaiting = waiting; }

void tellLockWait(int waitedMs) {
  if (g_lockWaiting && waitedMs >= kToldAfterMs) g_lockWaiting(waitedMs);
}

}  // namespace dao
