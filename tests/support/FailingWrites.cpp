/*
 * Breaks a posting at each of its writes in turn, by an error inside the connection or by killing
 * the process that writes. FailingWrite does the first with temporary triggers that call a
 * counting function registered for its own connection; failEachWriteInTurn makes a new one for
 * each round. killAtEachWrite does the second in forked children, and closes MainDb around each
 * fork.
 */
#include "FailingWrites.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "TempDatabase.h"
#include "WriteHook.h"
#include "foundation/Globals.h"
#include "testutils.h"

namespace testsupport {

namespace {

void exec(sqlite3* db, const QString& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
    // The message is copied first because SQLite allocated it and it must be released with
    // sqlite3_free before the throw.
    const std::string text = error ? error : "";
    sqlite3_free(error);
    throw std::runtime_error("FailingWrite: " + text + " in " + sql.toStdString());
  }
}

}  // namespace

void FailingWrite::count(sqlite3_context* ctx, int, sqlite3_value**) {
  auto* self = static_cast<FailingWrite*>(sqlite3_user_data(ctx));
  // Only the n-th call raises an error; later ones are still counted, so seen() can go past n.
  if (++self->seen_ == self->n_)
    sqlite3_result_error(ctx, "the write failed", -1);
  else
    sqlite3_result_null(ctx);
}

// SQLite keeps the pointer to this object for the function's calls, so the object must stay where
// it is until the destructor has run.
FailingWrite::FailingWrite(const dao::Database& db, int n) : db_(db), n_(n) {
  sqlite3* h = db_.handle();
  if (sqlite3_create_function_v2(h, "karvo_failing_write", 0, SQLITE_UTF8, this, &FailingWrite::count, nullptr, nullptr,
                                 nullptr) != SQLITE_OK)
    throw std::runtime_error("FailingWrite: cannot register its function");
  QStringList tables;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "SELECT name FROM main.sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", -1, &st,
                     nullptr);
  while (sqlite3_step(st) == SQLITE_ROW)
    tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  int i = 0;
  for (const QString& table : tables) {
    for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
      const QString name = QStringLiteral("karvo_failing_write_%1").arg(++i);
      // A temporary trigger belongs to this connection and leaves the file's schema alone. It
      // fires once for each row, before the row is written. Two tables give six triggers, numbered
      // 1 to 6.
      exec(h, QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE %2 ON main.\"%3\" BEGIN SELECT karvo_failing_write(); END")
                  .arg(name, QString::fromLatin1(event), QString(table).replace(u'"', QStringLiteral("\"\""))));
      triggers_ << name;
    }
  }
}

FailingWrite::~FailingWrite() {
  sqlite3* h = db_.handle();
  // The triggers go before the function they call; one left behind would make later writes on this
  // connection fail.
  for (const QString& name : triggers_) sqlite3_exec(h, ("DROP TRIGGER IF EXISTS temp." + name.toStdString()).c_str(), nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(h, "karvo_failing_write", 0, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

int failEachWriteInTurn(const std::function<void()>& posting, const QStringList& tables) {
  auto everything = [&] {
    QStringList out;
    for (const QString& t : tables) {
      out << t + u':';
      out += testutils::rowsOf(MainDb, QStringLiteral("SELECT * FROM [%1]").arg(t));
    }
    return out;
  };
  // A posting of three writes fails at n = 1, 2 and 3, gets through at n = 4 and returns 3; the
  // work of that last run stays in the tables.
  for (int n = 1; n < 1000; ++n) {
    const QStringList before = everything();
    {
      // Whether the failure comes out as an error or as a refusal the record class
      // reported, nothing of the posting may stay.
      FailingWrite fail(MainDb, n);
      testutils::errorOf(posting);
      if (!fail.happened()) return fail.seen();
    }
    EXPECT_EQ(everything(), before) << "write " << n << " failed and left something behind";
  }
  ADD_FAILURE() << "the posting never got through";
  return 0;
}

bool killAtEachWrite(const std::function<bool()>& posting, const std::function<void(int k)>& afterKill,
                     const std::function<void()>& afterFinish, int limit) {
  const QString path = MainDb.Name();
  // An SQLite connection must not be carried across a fork, so parent and child each open their
  // own.
  MainDb.Close();
  bool finished = false;
  for (int k = 1; k < limit && !finished; ++k) {
    const pid_t pid = fork();
    if (pid == 0) {
      MainDb = dao::OpenDatabase(path);
      dao::setWriteHook([k](int n) {
        // SIGKILL cannot be caught: no destructor or rollback runs, and the file is left as a
        // crash would leave it.
        if (n == k) raise(SIGKILL);
      });
      bool done = false;
      try {
        done = posting();
      } catch (...) {
      }
      // The child must end here, even after an exception, or it would go on running the parent's
      // tests. _exit also skips the exit handlers and buffers copied from the parent.
      _exit(done ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    MainDb = dao::OpenDatabase(path);
    // A child that was not killed never reached write k, so a larger k would change nothing and
    // the loop ends.
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), SIGKILL);
      afterKill(k);
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the posting failed at try " << k;
      finished = true;
      afterFinish();
    }
    MainDb.Close();
  }
  MainDb = dao::OpenDatabase(path);
  return finished;
}

}  // namespace testsupport
