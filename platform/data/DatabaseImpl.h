#pragma once
// The open connection behind dao::Database handles: the SQLite connection, its file
// lock, and the caches that keep repeated queries cheap (table descriptions, Jet
// translations per text, prepared statements per translated text). Internal.
#include <sqlite3.h>

#include <QHash>
#include <QString>
#include <chrono>
#include <memory>
#include <set>
#include <vector>

#include "Database.h"
#include "FileLock.h"
#include "JetSqlTranslator.h"
#include "JetErrors.h"
#include "SchemaInfo.h"

namespace dao {

class RecordsetImpl;

class DatabaseImpl final : public SchemaProvider {
 public:
  DatabaseImpl() = default;
  ~DatabaseImpl() override;

  sqlite3* db = nullptr;
  QString path;
  bool readOnly = false;
  bool exclusive = false;
  FileLock lock;
  long long recordsAffected = 0;
  int transactionDepth = 0;
  std::set<RecordsetImpl*> recordsets;
  // How long a statement waits for another workstation's lock, and since when the
  // statement now waiting has waited.
  int lockWaitMs = 0;
  std::chrono::steady_clock::time_point waitingSince;

  // The snapshots of this connection still being read read the rest of their rows and
  // let their statements go; whether there was one. A connection that holds the file's
  // read lock that way cannot wait for another's write lock (SQLite would deadlock, so it
  // refuses at once): a write that met a lock so does this and tries again, waiting.
  bool finishReading();
  // Runs the write; when it met another connection's lock while a snapshot of this one
  // was still being read, finishes the reading and runs it once more.
  template <class Write>
  void writeWaitingForLock(Write&& write) {
    try {
      write();
    } catch (const vb::Error& e) {
      if (e.number() != err::RecordLocked || !finishReading()) throw;
      write();
    }
  }

  // 3420 when closed.
  void ensureOpen() const;
  void close();

  // Drops the caches that depend on the schema when it changed (here or elsewhere).
  void checkSchema();

  // Outside a transaction, makes the schema check and a query's first rows one read of
  // the file: each statement would otherwise take and drop the file's shared lock (and
  // look for a hot journal, and read the header again) on its own. Begins a deferred
  // transaction when the connection has none; commit() ends it, leaving a statement
  // still being read holding its read until it is done; anything else rolls it back.
  class OneRead {
   public:
    explicit OneRead(DatabaseImpl& impl);
    ~OneRead();
    OneRead(const OneRead&) = delete;
    OneRead& operator=(const OneRead&) = delete;
    void commit();

   private:
    DatabaseImpl& impl_;
    bool open_ = false;
  };
  const TableInfo* table(const QString& name) const override;

  std::shared_ptr<const jet::Translation> translation(const QString& sql, bool keys, bool failOnError);

  // A prepared statement for the text, from the cache when one is idle.
  sqlite3_stmt* acquire(const QByteArray& sql);
  // Back to the cache (reset, bindings cleared).
  void release(sqlite3_stmt* stmt);

  // Binds the values to ?1..?n; 3061 when fewer values than parameters.
  void bind(sqlite3_stmt* stmt, const Params& params, int count);
  static void bindValue(sqlite3_stmt* stmt, int index, const vb::Variant& v);

  // Runs a statement that returns no rows; raises the Jet error on failure.
  void exec(const char* sql);
  // The same for one statement run again and again (a transaction's begin and end),
  // prepared once and kept.
  void execKept(const QByteArray& sql);
  // Steps to the end; raises on failure and resets the statement either way.
  void run(sqlite3_stmt* stmt);

  [[noreturn]] void raise(int rc) const;

 private:
  struct Cached {
    std::vector<sqlite3_stmt*> idle;
  };
  QHash<QByteArray, Cached> statements_;
  QHash<sqlite3_stmt*, QByteArray> busy_;  // each with the text it is cached under
  mutable QHash<QString, std::shared_ptr<TableInfo>> tables_;
  // By the options (keys, failOnError) and then the text: the text itself is the key,
  // with no copy made of it for a look-up.
  QHash<QString, std::shared_ptr<const jet::Translation>> translations_[4];
  int schemaVersion_ = -1;
  sqlite3_stmt* versionStmt_ = nullptr;

  void clearCaches();
  void finalizeAll();
};

// Tells the program's lock-wait hook, when it is set and the wait is long enough to
// tell about, that a job has waited that long for another's lock.
void tellLockWait(int waitedMs);

}  // namespace dao
