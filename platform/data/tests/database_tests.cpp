// Opening, sharing and guarding database files; transactions; compaction.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include <QFile>

#include "Backup.h"
#include "Database.h"
#include "JetErrors.h"
#include "Recordset.h"
#include "TempDatabase.h"
#include "Transaction.h"
#include "WriteHook.h"
#include "testutils.h"

namespace {

using testutils::errorOf;

// Opens the file in a child process, as a second copy of the program would, and
// returns the Jet error number it met (0 when it opened).
int openInAnotherProcess(const QString& path, bool exclusive) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const int number = errorOf([&] { dao::OpenDatabase(path, exclusive); });
    (void)!write(fds[1], &number, sizeof number);
    _exit(0);
  }
  close(fds[1]);
  int number = -1;
  (void)!read(fds[0], &number, sizeof number);
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return number;
}

TEST(Database, ExclusiveOpenKeepsEveryoneElseOut) {
  testutils::TempDatabase t({"CREATE TABLE tPar (Id COUNTER, [Number] SHORT, [Value] TEXT(200))"});
  t.db().Close();
  {
    dao::Database settings = dao::OpenDatabase(t.path(), true);
    // A second copy of the program started from the same folder.
    EXPECT_EQ(openInAnotherProcess(t.path(), true), dao::err::FileInUse);
    EXPECT_EQ(openInAnotherProcess(t.path(), false), dao::err::ExclusivelyOpenedByOther);
    EXPECT_EQ(errorOf([&] { dao::OpenDatabase(t.path(), true); }), dao::err::FileInUse);
    settings.Execute("INSERT INTO tPar ([Number], [Value]) VALUES (1, 'x')");
  }
  // Open shared by one, it cannot be taken exclusively by another.
  dao::Database shared = dao::OpenDatabase(t.path());
  EXPECT_EQ(openInAnotherProcess(t.path(), false), 0);
  EXPECT_EQ(openInAnotherProcess(t.path(), true), dao::err::FileInUse);
  shared.Close();
  EXPECT_EQ(openInAnotherProcess(t.path(), true), 0);
}

// The side file that tells who has the database open lives while someone has it open:
// the last to close removes it, and one a killed run left behind neither keeps anyone
// out nor stays (a failed open leaves none: OpenErrors).
TEST(Database, TheLockFileGoesWithItsLastHolder) {
  testutils::TempDatabase t({"CREATE TABLE x (Id COUNTER)"});
  t.db().Close();
  const QString side = t.path() + QStringLiteral(".lock");
  EXPECT_FALSE(QFile::exists(side));
  {
    dao::Database a = dao::OpenDatabase(t.path());
    dao::Database b = dao::OpenDatabase(t.path());
    EXPECT_TRUE(QFile::exists(side));
    a.Close();
    EXPECT_TRUE(QFile::exists(side)) << "another still has the file";
    EXPECT_EQ(openInAnotherProcess(t.path(), true), dao::err::FileInUse);
  }
  EXPECT_FALSE(QFile::exists(side));

  // As a killed run leaves it: there, and read-only for whoever comes next.
  QFile stale(side);
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  stale.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  {
    dao::Database settings = dao::OpenDatabase(t.path(), true);
    EXPECT_EQ(openInAnotherProcess(t.path(), false), dao::err::ExclusivelyOpenedByOther);
  }
  EXPECT_FALSE(QFile::exists(side));
  EXPECT_EQ(openInAnotherProcess(t.path(), true), 0);
  EXPECT_FALSE(QFile::exists(side));
}

TEST(Database, OpenErrors) {
  testutils::TempDatabase t;
  const QString junk = t.folder() + QStringLiteral("/junk.yex");
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(4096, 'x'));
  f.close();
  EXPECT_EQ(errorOf([&] { dao::OpenDatabase(junk); }), dao::err::UnrecognizedFormat);
  EXPECT_FALSE(QFile::exists(junk + QStringLiteral(".lock"))) << "a failed open leaves no lock file";
  EXPECT_EQ(errorOf([&] { dao::OpenDatabase(t.folder() + QStringLiteral("/missing.yex")); }), dao::err::FileNotFound);
  EXPECT_EQ(errorOf([&] { dao::OpenDatabase(QString()); }), dao::err::FileNotFound);
  EXPECT_EQ(errorOf([&] { dao::CreateDatabase(t.path()); }), dao::err::DatabaseExists);

  dao::Database ro = dao::OpenDatabase(t.path(), false, true);
  EXPECT_EQ(errorOf([&] { ro.Execute("CREATE TABLE x (Id COUNTER)"); }), dao::err::ReadOnly);
}

TEST(Database, KeepsARollbackJournal) {
  testutils::TempDatabase t({"CREATE TABLE x (Id COUNTER)"});
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(t.db().handle(), "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "delete");
  sqlite3_finalize(st);
}

TEST(Database, TransactionRollsBackUnlessCommitted) {
  testutils::TempDatabase t({"CREATE TABLE Jrn (Id COUNTER, TextG TEXT(255))"});
  dao::Database& db = t.db();
  {
    dao::Transaction tx(db);
    db.Execute("INSERT INTO Jrn (TextG) VALUES ('one')");
    dao::Recordset rs = db.OpenRecordset("Jrn", dao::dbOpenDynaset);
    rs.AddNew();
    rs("TextG") = QStringLiteral("two");
    rs.Update();
  }
  EXPECT_EQ(t.rows("SELECT Count(*) FROM Jrn"), QStringList{"0"});
  {
    dao::Transaction tx(db);
    db.Execute("INSERT INTO Jrn (TextG) VALUES ('kept')");
    {
      dao::Transaction inner(db);
      db.Execute("INSERT INTO Jrn (TextG) VALUES ('undone')");
    }
    tx.commit();
  }
  EXPECT_EQ(t.rows("SELECT TextG FROM Jrn"), QStringList{"kept"});
}

TEST(Database, AQueryOpenedAgainSeesTheTableAsAnotherWorkstationLeftIt) {
  // The layer keeps what it learnt of a query's columns from one opening to the next;
  // a table changed by another connection in between must show as it is now.
  testutils::TempDatabase t({"CREATE TABLE Goods (Id COUNTER, Name TEXT(50))"});
  dao::Database& db = t.db();
  db.Execute("INSERT INTO Goods (Name) VALUES ('тонер')");
  const QString sql = QStringLiteral("SELECT * FROM Goods");
  for (int i = 0; i < 2; ++i) {
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    ASSERT_EQ(rs.FieldCount(), 2);
    EXPECT_EQ(rs(1).Type(), dao::dbText);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(t.path().toUtf8().constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "ALTER TABLE Goods ADD COLUMN Price DOUBLE", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
  ASSERT_EQ(rs.FieldCount(), 3);
  EXPECT_EQ(rs(2).Name(), QStringLiteral("Price"));
  EXPECT_EQ(rs(2).Type(), dao::dbDouble);
  EXPECT_TRUE(rs(2).Value().isNull());
}

TEST(Database, AFailedOpeningLeavesNoTransactionAndNoLockBehind) {
  testutils::TempDatabase t({"CREATE TABLE x (Id COUNTER, v LONG)"});
  dao::Database& db = t.db();
  for (int i = 0; i < 60; ++i) db.Execute("INSERT INTO x (v) VALUES (1)");
  sqlite3* h = db.handle();
  dao::Database other = dao::OpenDatabase(t.path());
  other.setBusyTimeout(50);
  db.setBusyTimeout(50);
  auto open = [&](const char* sql, const dao::Params& params = {}, int type = dao::dbOpenSnapshot) {
    return [&db, sql, params, type] { db.OpenRecordset(QString::fromUtf8(sql), type, 0, params); };
  };
  // Stopped by the long-query pump: SQLite's interruption of the statement.
  static sqlite3* interrupted = nullptr;
  interrupted = h;
  auto interruptedQuery = [&] {
    dao::setLongQueryPump([] { sqlite3_interrupt(interrupted); });
    const int number = errorOf(open("SELECT Count(*) FROM x AS a, x AS b, x AS c, x AS d, x AS e"));
    dao::setLongQueryPump(nullptr);
    if (number) throw vb::Error(number, QString());
  };
  // Another workstation writing its posting to the file holds every reader off.
  auto whileAnotherWrites = [&] {
    sqlite3* writer = nullptr;
    sqlite3_open(t.path().toUtf8().constData(), &writer);
    sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    const int number = errorOf(open("SELECT v FROM x"));
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    if (number) throw vb::Error(number, QString());
  };
  const struct {
    const char* what;
    std::function<void()> open;
    int error;
  } cases[] = {
      {"a query that does not parse", open("SELECT v FROM x WHERE"), 3075},
      {"an unknown table", open("SELECT v FROM Missing"), dao::err::TableNotFound},
      {"an action query", open("DELETE FROM x"), dao::err::InvalidOperation},
      {"a parameter without a value", open("SELECT v FROM x WHERE v = ?"), dao::err::TooFewParameters},
      {"a date out of range", open("SELECT v FROM x WHERE ? > 0", {vb::Variant(vb::Date(1e9))}),
       dao::err::TypeMismatchInCriteria},
      {"an error on the first row", open("SELECT Id \\ (Id - 1) FROM x ORDER BY Id"), 11},
      // A dynaset reads every row before it opens.
      {"an error on a later row", open("SELECT Id \\ (Id - 3) FROM x ORDER BY Id", {}, dao::dbOpenDynaset), 11},
      {"the long query stopped", interruptedQuery, 3000},
      {"another workstation's lock", whileAnotherWrites, dao::err::RecordLocked},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(errorOf(c.open), c.error) << c.what;
    EXPECT_NE(sqlite3_get_autocommit(h), 0) << c.what;
    // Neither this connection nor another is kept from writing.
    other.Execute("UPDATE x SET v = v + 1 WHERE Id = 1");
    dao::Transaction tx(db);
    db.Execute("UPDATE x SET v = v + 1 WHERE Id = 2");
    tx.commit();
  }
  const int n = static_cast<int>(std::size(cases));
  EXPECT_EQ(testutils::rowsOf(other, "SELECT v FROM x WHERE Id <= 2 ORDER BY Id"),
            (QStringList{QString::number(1 + n), QString::number(1 + n)}));
}

TEST(Database, ASnapshotReadBitByBitSeesOneStateWithoutHoldingTheConnection) {
  testutils::TempDatabase t({"CREATE TABLE x (Id COUNTER, v LONG)", "CREATE TABLE Jrn (Id COUNTER, TextG TEXT(255))",
                             "INSERT INTO x (v) VALUES (1)", "INSERT INTO x (v) VALUES (2)", "INSERT INTO x (v) VALUES (3)"});
  dao::Database& db = t.db();
  dao::Database other = dao::OpenDatabase(t.path());
  other.setBusyTimeout(50);
  dao::Recordset rs = db.OpenRecordset("SELECT v FROM x ORDER BY Id", dao::dbOpenSnapshot);
  // While it is read, another workstation's write waits for it and then gives up...
  EXPECT_EQ(errorOf([&] { other.Execute("INSERT INTO x (v) VALUES (4)"); }), dao::err::RecordLocked);
  // ... while this connection can post and read as usual.
  EXPECT_NE(sqlite3_get_autocommit(db.handle()), 0);
  {
    dao::Transaction tx(db);
    db.Execute("INSERT INTO Jrn (TextG) VALUES ('read')");
    tx.commit();
  }
  EXPECT_EQ(t.rows("SELECT Count(*) FROM Jrn"), QStringList{"1"});
  QStringList seen;
  for (; !rs.Eof(); rs.MoveNext()) seen << rs(0).Value().toString();
  EXPECT_EQ(seen, (QStringList{"1", "2", "3"}));
  other.Execute("INSERT INTO x (v) VALUES (4)");
  EXPECT_EQ(t.rows("SELECT Count(*) FROM x"), QStringList{"4"});
}

TEST(Database, AReadWaitsForAnotherWorkstationsPostingAndSeesIt) {
  testutils::TempDatabase t({"CREATE TABLE x (Id COUNTER, v LONG)"});
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(t.path().toUtf8().constData(), &writer), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE; INSERT INTO x (v) VALUES (7)", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread done([writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
  });
  EXPECT_EQ(t.rows("SELECT v FROM x"), QStringList{"7"});
  done.join();
  sqlite3_close(writer);
}

TEST(Database, TheWriteHookCountsEveryWriteAndCanFailOne) {
  testutils::TempDatabase t({"CREATE TABLE Jrn (Id COUNTER, TextG TEXT(255))", "INSERT INTO Jrn (TextG) VALUES ('old')"});
  dao::Database& db = t.db();
  std::vector<int> seen;
  auto posting = [&] {
    dao::Transaction tx(db);
    db.Execute("INSERT INTO Jrn (TextG) VALUES ('one')");                 // 1
    dao::Recordset rs = db.OpenRecordset("SELECT * FROM Jrn", dao::dbOpenDynaset);
    rs.AddNew();
    rs("TextG") = QStringLiteral("two");
    rs.Update();                                                          // 2
    rs.MoveFirst();
    rs.Delete();                                                          // 3
    tx.commit();
  };
  {
    dao::ScopedWriteHook hook([&](int n) { seen.push_back(n); });
    posting();
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  const QStringList after = t.rows("SELECT TextG FROM Jrn ORDER BY Id");
  for (int k = 1; k <= 3; ++k) {
    dao::ScopedWriteHook hook([k](int n) {
      if (n == k) throw vb::Error(3026, QStringLiteral("Недостаточно места на диске."));
    });
    EXPECT_EQ(errorOf(posting), 3026) << k;
    EXPECT_EQ(t.rows("SELECT TextG FROM Jrn ORDER BY Id"), after) << k;
  }
}

TEST(Database, AWriterWaitsThenReportsTheLock) {
  testutils::TempDatabase t({"CREATE TABLE x (Id COUNTER, v LONG)"});
  dao::Database other = dao::OpenDatabase(t.path());
  other.setBusyTimeout(50);
  dao::Transaction tx(t.db());
  t.db().Execute("INSERT INTO x (v) VALUES (1)");
  EXPECT_EQ(errorOf([&] { other.Execute("INSERT INTO x (v) VALUES (2)"); }), dao::err::RecordLocked);
  EXPECT_EQ(errorOf([&] { dao::Transaction second(other); }), dao::err::RecordLocked);
  tx.commit();
  other.Execute("INSERT INTO x (v) VALUES (2)");
  EXPECT_EQ(t.rows("SELECT Count(*) FROM x"), QStringList{"2"});
}

// Held for a moment by another workstation, the lock is waited for: past a third of a
// second the program is told how long it has waited (here, the other workstation lets go
// meanwhile), and the statement goes through. Held beyond the bound, it gives up with 3218.
TEST(Database, AWriterWaitsForAHeldLockTellingTheProgramAndGivesUpOnlyAtTheBound) {
  testutils::TempDatabase t({"CREATE TABLE x (Id COUNTER, v LONG)"});
  static dao::Database other;
  static std::unique_ptr<dao::Transaction> held;
  static std::vector<int> told;
  other = dao::OpenDatabase(t.path());
  told.clear();
  dao::setLockWaitHook([](int waited) {
    told.push_back(waited);
    if (waited >= 800 && held) {
      held->commit();
      held.reset();
    }
  });
  held = std::make_unique<dao::Transaction>(other);
  other.Execute("INSERT INTO x (v) VALUES (1)");
  const auto start = std::chrono::steady_clock::now();
  t.db().Execute("INSERT INTO x (v) VALUES (2)");
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(t.rows("SELECT v FROM x ORDER BY Id"), (QStringList{"1", "2"}));
  ASSERT_FALSE(told.empty());
  EXPECT_GE(told.front(), 300);
  // It waited for the other workstation (which let go past 0.8 s) and went on once it
  // had, long before the bound of a minute: a wait to the bound ends in 3218, and half
  // of it is over thirty times what it takes even on a busy machine.
  EXPECT_GE(waited, std::chrono::milliseconds(800));
  EXPECT_LT(waited, std::chrono::seconds(30));

  told.clear();
  held = std::make_unique<dao::Transaction>(other);
  other.Execute("INSERT INTO x (v) VALUES (3)");
  t.db().setBusyTimeout(500);
  const auto again = std::chrono::steady_clock::now();
  EXPECT_EQ(errorOf([&] { dao::Transaction mine(t.db()); }), dao::err::RecordLocked);
  EXPECT_GE(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(500));
  EXPECT_FALSE(told.empty());
  held.reset();
  dao::setLockWaitHook(nullptr);
  other.Close();
}

// A workstation still reading a snapshot (its statement open) begins a posting while
// another workstation holds the write lock: it waits for the lock like any other
// statement, instead of failing at once.
TEST(Database, APostingBegunWhileASnapshotIsStillReadWaitsForTheLock) {
  QStringList rows{"CREATE TABLE x (Id COUNTER, v LONG)"};
  for (int i = 0; i < 300; ++i) rows << QStringLiteral("INSERT INTO x (v) VALUES (%1)").arg(i);
  const testutils::TempOnMemoryDisk memory;
  testutils::TempDatabase t(rows);
  static dao::Database other;
  static std::unique_ptr<dao::Transaction> held;
  other = dao::OpenDatabase(t.path());
  dao::setLockWaitHook([](int waited) {
    if (waited >= 400 && held) held.reset();
  });
  dao::Recordset reading = t.db().OpenRecordset("SELECT v FROM x ORDER BY Id", dao::dbOpenSnapshot);
  reading.MoveNext();
  held = std::make_unique<dao::Transaction>(other);
  other.Execute("INSERT INTO x (v) VALUES (-1)");
  EXPECT_EQ(errorOf([&] {
              dao::Transaction posting(t.db());
              t.db().Execute("INSERT INTO x (v) VALUES (-2)");
              posting.commit();
            }),
            0);
  // The snapshot reads on where it was.
  EXPECT_EQ(reading("v").Value(), vb::Variant(1));
  int more = 0;
  for (; !reading.Eof(); reading.MoveNext()) ++more;
  EXPECT_EQ(more, 299);
  dao::setLockWaitHook(nullptr);
  held.reset();
  other.Close();
}

TEST(Database, CloseClosesItsRecordsets) {
  testutils::TempDatabase t({"CREATE TABLE x (Id COUNTER)", "INSERT INTO x (Id) VALUES (1)", "INSERT INTO x (Id) VALUES (2)"});
  dao::Recordset rs = t.db().OpenRecordset("SELECT Id FROM x", dao::dbOpenSnapshot);
  t.db().Close();
  EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), dao::err::ObjectInvalid);
  EXPECT_EQ(errorOf([&] { t.db().Execute("DELETE FROM x"); }), dao::err::ObjectInvalid);
}

TEST(Database, CompactionNeedsTheFileToItself) {
  testutils::TempDatabase t({"CREATE TABLE Clients (Id COUNTER, Name TEXT(50))", "INSERT INTO Clients (Name) VALUES ('Иванов')",
                             "CREATE INDEX Name ON Clients (Name)"});
  const QString scratch = t.folder() + QStringLiteral("/ServerRep.yex");
  EXPECT_EQ(errorOf([&] { dao::CompactDatabase(t.path(), scratch); }), dao::err::ExclusivelyOpenedByOther);
  t.db().Close();
  dao::CompactDatabase(t.path(), scratch);
  EXPECT_EQ(errorOf([&] { dao::CompactDatabase(t.path(), scratch); }), dao::err::DatabaseExists);
  dao::Database copy = dao::OpenDatabase(scratch);
  EXPECT_EQ(copy.OpenRecordset("SELECT Name FROM Clients WHERE Name = 'иванов'", dao::dbOpenSnapshot)(0).Value(),
            vb::Variant("Иванов"));
  copy.Close();

  dao::CompactInPlace(t.path());
  dao::Database again = dao::OpenDatabase(t.path());
  EXPECT_EQ(again.OpenRecordset("SELECT Count(*) FROM Clients", dao::dbOpenSnapshot)(0).Value(), vb::Variant(1));
}

}  // namespace

TEST(Database, ALongQueryLetsTheProgramRepaintAndAShortOneDoesNot) {
  testutils::TempDatabase t;
  static int pumps = 0;
  pumps = 0;
  dao::setLongQueryPump([] { ++pumps; });
  sqlite3* h = t.db().handle();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  ASSERT_EQ(sqlite3_exec(h, "SELECT 1", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(pumps, 0);
  // Counting to some millions runs for well over a tenth of a second.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(sqlite3_exec(h,
                         "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 6000000) "
                         "SELECT count(*) FROM c",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(200)) {
    EXPECT_GE(pumps, 1);
  }
  dao::setLongQueryPump(nullptr);
}

namespace {

// A database of a dozen megabytes, so that its copy takes several steps: a ledger of
// pages and a total that every commit keeps equal to the number of ledger rows.
void fillForBackup(dao::Database& db) {
  ASSERT_EQ(sqlite3_exec(db.handle(),
                         "CREATE TABLE Ledger (k INTEGER PRIMARY KEY, pad BLOB);"
                         "CREATE TABLE Total (n INTEGER); INSERT INTO Total VALUES (0);"
                         "CREATE TABLE Pad (pad BLOB);"
                         "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 12000)"
                         " INSERT INTO Pad SELECT randomblob(1000) FROM r;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
}

long long scalar(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  long long v = -1;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    v = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return v;
}

}  // namespace

TEST(Database, BackupCopiesTheOpenDatabaseAndRefusesWhatItCannotCopyWhole) {
  testutils::TempDatabase t({"CREATE TABLE Clients (Id COUNTER, Name TEXT(50))", "INSERT INTO Clients (Name) VALUES ('Иванов')"});
  const QString copy = t.folder() + QStringLiteral("/copy.yex");
  // Open and written by the program meanwhile: the copy needs nothing of the file to itself.
  dao::Database other = dao::OpenDatabase(t.path());
  dao::BackupDatabase(t.db(), copy);
  dao::CheckDatabaseFile(copy);
  {
    dao::Database c = dao::OpenDatabase(copy, false, true);
    EXPECT_EQ(testutils::rowsOf(c, "SELECT Name FROM Clients"), QStringList{"Иванов"});
  }
  EXPECT_EQ(errorOf([&] { dao::BackupDatabase(t.db(), copy); }), dao::err::DatabaseExists);

  // Inside a transaction the copy would hold rows nobody has committed.
  const QString second = t.folder() + QStringLiteral("/second.yex");
  {
    dao::Transaction tr(t.db());
    t.db().Execute("INSERT INTO Clients (Name) VALUES ('Петров')");
    EXPECT_EQ(errorOf([&] { dao::BackupDatabase(t.db(), second); }), dao::err::InvalidOperation);
  }
  EXPECT_FALSE(QFile::exists(second));

  // A file that is not a whole database does not pass the check.
  QFile bad(t.folder() + QStringLiteral("/bad.yex"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write(QByteArray(8192, 'x'));
  bad.close();
  EXPECT_EQ(errorOf([&] { dao::CheckDatabaseFile(bad.fileName()); }), dao::err::UnrecognizedFormat);
}

TEST(Database, BackupWhileAnotherProcessCommitsHoldsOneCommittedState) {
  testutils::TempDatabase t;
  fillForBackup(t.db());
  const QByteArray path = QFile::encodeName(t.path());
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Another workstation: a thousand commits, each adding a ledger row and its total.
    close(ready[0]);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) _exit(2);
    sqlite3_busy_timeout(db, 60000);
    // Not waiting for the disk at each commit: the copy meets the commits, not the disk.
    if (sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(5);
    for (int i = 0; i < 1000; ++i) {
      if (sqlite3_exec(db,
                       "BEGIN IMMEDIATE; INSERT INTO Ledger (pad) VALUES (randomblob(200));"
                       " UPDATE Total SET n = n + 1; COMMIT;",
                       nullptr, nullptr, nullptr) != SQLITE_OK)
        _exit(3);
      if (i == 0 && write(ready[1], "r", 1) != 1) _exit(4);
    }
    sqlite3_close(db);
    _exit(0);
  }
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);

  const QString copy = t.folder() + QStringLiteral("/copy.yex");
  int calls = 0;
  const dao::BackupReport report = dao::BackupDatabase(t.db(), copy, [&](int) { ++calls; });
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_GT(calls, 1) << "the copy went in steps, the windows repainted between them";
  if (report.restarts >= 3) {
    EXPECT_TRUE(report.lastInOneStep);
  }

  dao::CheckDatabaseFile(copy);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  const long long rows = scalar(db, "SELECT count(*) FROM Ledger");
  EXPECT_EQ(rows, scalar(db, "SELECT n FROM Total"));
  EXPECT_EQ(scalar(db, "SELECT count(*) FROM Pad"), 12000);
  sqlite3_close(db);
}
