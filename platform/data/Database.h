#pragma once
// DAO's Database over an SQLite file. A Database is a handle: copies share one open
// connection, and Close closes it for every copy (and every recordset opened on it).
//
// The main database lives in a shared folder that several workstations open at once,
// so the file keeps SQLite's rollback journal (never WAL, which needs shared memory
// that network folders do not give) and every statement waits up to the busy timeout
// for another workstation's write to finish. Postings that change several rows run
// inside one dao::Transaction.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

#include "DaoConstants.h"
#include "Variant.h"
#include "VbError.h"

struct sqlite3;

namespace dao {

class Recordset;
class DatabaseImpl;
struct TableInfo;

// Values for the `?` of an SQL text, in order. Every value that comes from outside
// (typed, scanned, read from a file or a server) reaches SQL this way.
using Params = std::vector<vb::Variant>;

class Database {
 public:
  Database();  // not open
  ~Database();
  Database(const Database&);
  Database& operator=(const Database&);
  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;

  bool isOpen() const;
  // The file's path.
  QString Name() const;
  bool Updatable() const;
  bool exclusive() const;
  // For a cache of what this connection alone writes (a database opened exclusively):
  // a stamp of the file's committed contents, which changes with every transaction
  // that commits a change, schema changes included. None where it cannot vouch for
  // that: not exclusive, closed, or inside a transaction.
  std::optional<std::uint64_t> contentsStamp() const;
  // Closes the connection, its recordsets and releases the file.
  void Close();

  // Runs an action query (or a schema statement). Without dbFailOnError a row that
  // fails (a duplicate in a unique index, a value out of a field's range) is skipped
  // and the rest are done, as Jet's temporary queries do; with it the whole statement
  // fails and changes nothing. Raises 3065 for a SELECT.
  void Execute(const QString& sql, int options = 0, const Params& params = {});
  // Rows changed by the last Execute.
  long long RecordsAffected() const;
  // Rows this connection has added, changed or deleted since it was opened (edits of
  // recordsets and action queries alike): a count that moves whenever it writes.
  long long TotalChanges() const;
  // The counter (Id) that the row last added through Execute was given (Jet's
  // SELECT @@IDENTITY); 0 before any.
  long long LastIdentity() const;

  // A table name alone opens the whole table. Types: dbOpenSnapshot (4) reads, lazily;
  // dbOpenDynaset (2) and dbOpenTable (1) can also be edited.
  Recordset OpenRecordset(const QString& sql, int type = dbOpenDynaset, int options = 0, const Params& params = {});

  // How long a statement waits for another workstation's lock before it gives up with
  // 3218 (a minute unless set).
  void setBusyTimeout(int milliseconds);

  // What the translator makes of a Jet text (for the benchmark, the jetsql tool and
  // the schema helpers).
  QByteArray translatedSql(const QString& sql) const;
  // A table's columns and key, or nullptr when there is no such table.
  const TableInfo* tableInfo(const QString& name) const;
  // The SQLite connection (benchmarks, schema helpers); nullptr when closed.
  sqlite3* handle() const;

  // Internal.
  explicit Database(std::shared_ptr<DatabaseImpl> impl);
  const std::shared_ptr<DatabaseImpl>& impl() const { return impl_; }

 private:
  std::shared_ptr<DatabaseImpl> impl_;
};

// DBEngine.OpenDatabase. Errors: 3024 (no such file), 3045 (exclusive open while
// another holds the file), 3356 (the file is held exclusively by another), 3343
// (not a database, or damaged).
Database OpenDatabase(const QString& path, bool exclusive = false, bool readOnly = false);
// DBEngine.CreateDatabase: a new empty database, left open (exclusively when asked,
// as for the workstation's settings file). 3204 when the file exists.
Database CreateDatabase(const QString& path, bool exclusive = false);
// DBEngine.CompactDatabase: copies the database, compacted, into a new file.
// 3356 while anyone else has the source open; 3204 when the destination exists.
void CompactDatabase(const QString& source, const QString& destination);
// Compacts into a scratch file beside the database and puts it in the database's
// place in one rename, holding the file exclusively throughout. The scratch file is
// "<path>.compact" unless the caller names one (in the same folder).
void CompactInPlace(const QString& path, const QString& scratch = {});

// Called every few tens of milliseconds while a statement keeps running (SQLite's
// progress handler), once it has run for a tenth of a second, so that the program can
// repaint its windows during a long query. It must not use any database: the statement
// is still running. None by default.
void setLongQueryPump(void (*pump)());

// While set, a statement that runs outside a write transaction asks it every few thousand
// steps; when it answers true, the statement is given up and the call that stepped it
// raises vb::Stopped (a long report stopped by the worker while its query still runs).
// The same rule as for the pump: it must not use any database. None by default.
void setStatementStop(std::function<bool()> stop);

// While set, called every few thousand steps of a running statement (from its first
// step, also while it only sorts before its first row): a long job tells there that it is
// still reading. The same rule as for the pump: it must not use any database, and it
// must not raise. Returns the one set before. None by default.
std::function<void()> setStatementWatch(std::function<void()> watch);

// The rows the program's recordsets have read since it started: a long job tells how far
// its reading has got by the difference.
long long rowsRead();

// Called every few tens of milliseconds while a statement waits for another
// workstation's lock, once it has waited for a third of a second, with how long it has
// waited: the program says that it waits and repaints its windows. The same rule as for
// the pump: it must not use any database. None by default.
void setLockWaitHook(void (*waiting)(int waitedMs));

}  // namespace dao
