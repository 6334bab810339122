// The online copy of an open database and the check of a copied file.
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <optional>

#include "Backup.h"
#include "DatabaseImpl.h"
#include "JetErrors.h"
#include "SqlFunctions.h"

namespace dao {

namespace {

// Steps of about 4 MB: short enough that another workstation's commit waits only a few
// milliseconds for the step to let the read lock go, long enough that the copy does not
// crawl.
constexpr int kStepBytes = 4 * 1024 * 1024;
// Restarts after which the rest goes in one step, before more commits make it endless.
constexpr int kRestartsBeforeOneStep = 3;

void removeCopy(const QString& path) {
  QFile::remove(path);
  QFile::remove(path + QStringLiteral("-journal"));
}

// The destination connection and the backup object, let go in order whatever happens.
struct BackupJob {
  sqlite3* dst = nullptr;
  sqlite3_backup* backup = nullptr;
  ~BackupJob() {
    if (backup) sqlite3_backup_finish(backup);
    if (dst) sqlite3_close_v2(dst);
  }
};

int pageSize(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  int size = 4096;
  if (sqlite3_prepare_v2(db, "PRAGMA main.page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    size = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  return size > 0 ? size : 4096;
}

}  // namespace

BackupReport BackupDatabase(const Database& source, const QString& destination,
                            const std::function<void(int percentDone)>& betweenSteps) {
  DatabaseImpl* impl = source.impl().get();
  if (!impl || !impl->db) err::raise(err::ObjectInvalid);
  if (!sqlite3_get_autocommit(impl->db)) err::raise(err::InvalidOperation);
  if (QFileInfo::exists(destination)) err::raise(err::DatabaseExists);
  if (!QFileInfo(destination).absoluteDir().exists()) err::raise(err::InvalidPath, destination);

  BackupReport report;
  try {
    BackupJob job;
    int rc = sqlite3_open_v2(QFile::encodeName(destination).constData(), &job.dst,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) err::raiseFromSqlite(job.dst, rc);
    sqlite3_extended_result_codes(job.dst, 1);
    job.backup = sqlite3_backup_init(job.dst, "main", impl->db, "main");
    if (!job.backup) err::raiseFromSqlite(job.dst, sqlite3_errcode(job.dst));

    const int pagesPerStep = std::max(1, kStepBytes / pageSize(impl->db));
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> waitingSince;
    int copiedBefore = 0;
    for (;;) {
      rc = sqlite3_backup_step(job.backup, report.lastInOneStep ? -1 : pagesPerStep);
      if (rc == SQLITE_DONE) break;
      const int primary = rc & 0xff;
      if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        // Another workstation is committing: wait for it as a statement would.
        const Clock::time_point now = Clock::now();
        if (!waitingSince) waitingSince = now;
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(now - *waitingSince).count();
        if (waited >= impl->lockWaitMs) err::raise(err::RecordLocked);
        tellLockWait(static_cast<int>(waited));
        sqlite3_sleep(waited < 100 ? 2 : 20);
        continue;
      }
      if (rc != SQLITE_OK) err::raiseFromSqlite(job.dst, rc);
      waitingSince.reset();
      const int total = sqlite3_backup_pagecount(job.backup);
      const int copied = total - sqlite3_backup_remaining(job.backup);
      // A step that ends no further on than the one before began again from the first
      // page: another connection committed in between.
      if (copiedBefore > 0 && copied <= copiedBefore && ++report.restarts >= kRestartsBeforeOneStep)
        report.lastInOneStep = true;
      copiedBefore = copied;
      if (betweenSteps) betweenSteps(total > 0 ? static_cast<int>(100LL * copied / total) : 0);
    }
    rc = sqlite3_backup_finish(job.backup);
    job.backup = nullptr;
    if (rc != SQLITE_OK) err::raiseFromSqlite(job.dst, rc);
    rc = sqlite3_close(job.dst);
    job.dst = nullptr;
    if (rc != SQLITE_OK) err::raise(err::DiskOrNetworkError, destination);
  } catch (...) {
    removeCopy(destination);
    throw;
  }
  return report;
}

QString DatabaseFileProblem(const QString& path) {
  if (!QFileInfo::exists(path)) err::raise(err::FileNotFound, path);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  QString problem;
  // The indexes on names sort by the program's own collation.
  if (rc == SQLITE_OK) rc = registerJetFunctions(db);
  if (rc == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(st);
      if (rc == SQLITE_ROW) {
        problem = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(st);
  }
  if (rc != SQLITE_OK && problem.isEmpty()) problem = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_close_v2(db);
  if (problem == QLatin1String("ok")) return {};
  // SQLite names the database first ("*** in database main ***"): there is only one.
  problem.remove(QStringLiteral("*** in database main ***"));
  problem = problem.simplified();
  return problem.isEmpty() ? QStringLiteral("database disk image is malformed") : problem;
}

void CheckDatabaseFile(const QString& path) {
  const QString problem = DatabaseFileProblem(path);
  if (!problem.isEmpty()) err::raise(err::UnrecognizedFormat, path + QStringLiteral(": ") + problem);
}

}  // namespace dao
