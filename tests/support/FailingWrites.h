#pragma once
// Makes the n-th write to a database fail, as a full disk or a lost network share would:
// every row that an INSERT, UPDATE or DELETE touches in one of the database's tables
// counts, and the n-th raises an error. A posting is tested by failing each of its
// writes in turn and checking that nothing of it stays.
//
//   const int writes = testsupport::failEachWriteInTurn([] { DeleteReceipt(1); },
//                                                       {"WHInput", "WHInputT", "Jrn"});
#include <QStringList>
#include <functional>

#include "Database.h"

struct sqlite3_context;
struct sqlite3_value;

namespace testsupport {

class FailingWrite {
 public:
  FailingWrite(const dao::Database& db, int n);
  ~FailingWrite();
  FailingWrite(const FailingWrite&) = delete;
  FailingWrite& operator=(const FailingWrite&) = delete;

  // Whether the n-th write came and failed.
  bool happened() const { return seen_ >= n_; }
  // The writes seen so far.
  int seen() const { return seen_; }

 private:
  static void count(sqlite3_context* ctx, int, sqlite3_value**);

  dao::Database db_;
  int n_;
  int seen_ = 0;
  QStringList triggers_;
};

// Runs the posting on MainDb with its first, second, … write failing, until it makes
// fewer writes than the one set to fail and so gets through for real: after each failure
// (an error, or a refusal a record class made of it) the tables must hold what they held
// before; a gtest failure names the write that left something behind. Returns the number
// of writes the posting made.
int failEachWriteInTurn(const std::function<void()>& posting, const QStringList& tables);

// Runs the posting as another workstation would, in a child process with a connection of
// its own to the main database, killed at its first, second, … write until it gets
// through (`limit` tries at most). After each kill the parent, with MainDb open again on
// the file, runs afterKill(k); after the run that got through, afterFinish(). The posting
// returns whether it did its work (a child that says no fails the test). Returns whether
// a run got through; MainDb is open on the file again afterwards.
bool killAtEachWrite(const std::function<bool()>& posting, const std::function<void(int k)>& afterKill,
                     const std::function<void()>& afterFinish, int limit = 100);

}  // namespace testsupport
