// Every posting of the ledger is all or nothing: a failure at any write, another
// workstation at the same stock, a workstation that dies in the middle; four posting at
// once wait for each other and are never refused for a lock.
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

#include "Transaction.h"
#include "WriteHook.h"
#include "ledger_fixture.h"

using ::testing::IsEmpty;

namespace {

class PostingTest : public LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    for (int day = 1; day <= 3; ++day) batches.push_back(batch(receipt(wh, day), toner, 2, 10 + day));
  }
  WriteOffRequest transferOf(double qty) {
    WriteOffRequest r = request(4, bill(wh, other), toner, qty);
    r.TargetWH = other;
    return r;
  }

  // Runs the posting with its k-th write failing, for k = 1, 2 … until it goes through;
  // every failed run must leave the database as it was. The number of writes it took.
  int failEveryWrite(const char* what, const std::function<void()>& posting) {
    const QStringList before = snapshot();
    for (int k = 1; k < 200; ++k) {
      int writes = 0;
      {
        dao::ScopedWriteHook hook([&](int n) {
          writes = n;
          if (n == k) throw vb::Error(3026, QStringLiteral("Недостаточно места на диске."));
        });
        const int error = testutils::errorOf(posting);
        if (error == 0) {
          EXPECT_LT(writes, k) << what;
          EXPECT_THAT(breaches(), IsEmpty()) << what;
          return k - 1;
        }
        EXPECT_EQ(error, 3026) << what << " at write " << k;
      }
      EXPECT_EQ(snapshot(), before) << what << " at write " << k;
    }
    ADD_FAILURE() << what << " never went through";
    return 0;
  }

  std::vector<std::int32_t> batches;
};

TEST_F(PostingTest, AFailureAtAnyWriteLeavesNothingOfThePosting) {
  const std::int32_t doc = issue(wh);
  WriteOffRequest issued = request(1, doc, toner, 3);
  EXPECT_GE(failEveryWrite("FIFO write-off", [&] { warehouse::ledger::writeOffFifo(issued, warehouse::ledger::Scope::Warehouse, wh); }), 4);
  ASSERT_EQ(issued.Written.size(), 2u);

  WriteOffRequest moved = transferOf(2);
  const WriteOffRequest asFilled = moved;
  failEveryWrite("transfer", [&] {
    // A failed posting leaves the caller's request as it was: no receipt that is not there.
    EXPECT_EQ(moved.Id_InputT, asFilled.Id_InputT);
    EXPECT_TRUE(moved.Written.empty());
    warehouse::ledger::writeOffFifo(moved, warehouse::ledger::Scope::Warehouse, wh);
  });
  ASSERT_NE(moved.Id_InputT, 0);

  const std::int32_t row = issued.Written[0].outputId;
  failEveryWrite("partial return", [&] { warehouse::ledger::returnQuantity(row, 1, false); });
  failEveryWrite("negative return", [&] { warehouse::ledger::returnQuantity(row, -0.5, false); });
  failEveryWrite("re-pricing", [&] { warehouse::ledger::reprice(batches[1], 20); });
  failEveryWrite("transfer line", [&] { warehouse::ledger::deleteTransferLine(moved.Written[0].outputId); });
  run(QStringLiteral("UPDATE WHInput SET QTYout = 0.5 WHERE Id = ?"), {batches[2]});  // a figure that drifted
  failEveryWrite("recount", [&] { warehouse::ledger::recountBatch(batches[2]); });
  failEveryWrite("issue document", [&] { warehouse::ledger::deleteIssue(doc); });
  const std::int32_t bill = moved.Id_main;
  failEveryWrite("transfer bill", [&] { warehouse::ledger::deleteTransfer(bill); });
  const std::int32_t fresh = receipt(other, 5);
  batch(fresh, toner, 1, 1);
  batch(fresh, toner, 2, 1);
  failEveryWrite("receipt", [&] { warehouse::ledger::deleteReceipt(fresh); });
}

TEST_F(PostingTest, StockTakenByAnotherWorkstationBeforeThePostingIsMissedByIt) {
  dao::Database elsewhere = dao::OpenDatabase(path);
  // The window saw 6 in stock ...
  EXPECT_EQ(warehouse::ledger::stock(toner, wh), 6);
  // ... and another workstation took 3 meanwhile.
  {
    dao::Database mine = MainDb;
    MainDb = elsewhere;
    WriteOffRequest theirs = request(1, issue(wh), toner, 3);
    EXPECT_TRUE(warehouse::ledger::writeOffFifo(theirs, warehouse::ledger::Scope::Warehouse, wh));
    MainDb = mine;
  }
  WriteOffRequest ours = request(1, issue(wh), toner, 6);
  const QStringList withDoc = snapshot();
  const warehouse::ledger::WriteOffOutcome o = warehouse::ledger::writeOffFifo(ours, warehouse::ledger::Scope::Warehouse, wh);
  EXPECT_FALSE(o.done);
  EXPECT_EQ(o.stock, 3);
  EXPECT_EQ(snapshot(), withDoc);
  EXPECT_THAT(breaches(), IsEmpty());
}

TEST_F(PostingTest, NoOtherWorkstationWritesWhileAPostingIsOpen) {
  dao::Database elsewhere = dao::OpenDatabase(path);
  elsewhere.setBusyTimeout(50);
  int theirError = 0;
  WriteOffRequest ours = request(1, issue(wh), toner, 6);
  {
    // At our first write the other workstation tries to take the same stock.
    dao::ScopedWriteHook hook([&](int n) {
      if (n != 1) return;
      dao::Database mine = MainDb;
      MainDb = elsewhere;
      WriteOffRequest theirs = request(1, 1, toner, 1);
      theirError = testutils::errorOf([&] { warehouse::ledger::writeOffFifo(theirs, warehouse::ledger::Scope::Warehouse, wh); });
      MainDb = mine;
    });
    EXPECT_TRUE(warehouse::ledger::writeOffFifo(ours, warehouse::ledger::Scope::Warehouse, wh));
  }
  EXPECT_EQ(theirError, 3218);
  EXPECT_EQ(warehouse::ledger::stock(toner, wh), 0);
  EXPECT_THAT(breaches(), IsEmpty());

  // While the other workstation holds the lock, our posting waits, then says so.
  MainDb.setBusyTimeout(50);
  const std::int32_t more = batch(receipt(wh, 9), toner, 1, 1);
  WriteOffRequest blocked = request(1, issue(wh), toner, 1);
  const QStringList before = snapshot();
  dao::Transaction theirs(elsewhere);
  elsewhere.Execute(QStringLiteral("UPDATE WHInput SET Price = 2 WHERE Id = ?"), dao::dbFailOnError, {more});
  EXPECT_EQ(testutils::errorOf([&] { warehouse::ledger::writeOffFifo(blocked, warehouse::ledger::Scope::Warehouse, wh); }), 3218);
  theirs.rollback();
  EXPECT_EQ(snapshot(), before);
}

// A workstation that dies in the middle of a posting: the next one to open the file
// finds all of it or none of it.
TEST_F(PostingTest, AWorkstationKilledMidPostingLeavesAllOrNothing) {
  WriteOffRequest r = transferOf(5);  // three batches: eleven writes
  const QStringList before = snapshot();
  MainDb.Close();
  bool finished = false;
  for (int k = 1; k < 100 && !finished; ++k) {
    const pid_t pid = fork();
    if (pid == 0) {
      // The child is the other workstation: a connection of its own, killed at its k-th write.
      MainDb = dao::OpenDatabase(path);
      dao::setWriteHook([k](int n) {
        if (n == k) raise(SIGKILL);
      });
      _exit(testutils::errorOf([&] { warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh); }));
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    MainDb = dao::OpenDatabase(path);
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), SIGKILL);
      EXPECT_EQ(snapshot(), before) << "killed at write " << k;
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
      finished = true;
      EXPECT_GT(k, 5);
      EXPECT_EQ(warehouse::ledger::stock(toner, other), 5);
      EXPECT_EQ(warehouse::ledger::stock(toner, wh), 1);
    }
    EXPECT_THAT(breaches(), IsEmpty()) << k;
    MainDb.Close();
  }
  EXPECT_TRUE(finished);
  MainDb = dao::OpenDatabase(path);
}

// Four workstations posting at full rate: each write-off and its return waits for the
// others' locks, and none is refused for one. A few seconds in CI; a minute or more on
// demand: KARVO_POSTING_SECONDS=60 ctest -R FourWorkstations
TEST_F(PostingTest, FourWorkstationsPostingAtOnceAreNeverRefusedForALock) {
  const char* env = std::getenv("KARVO_POSTING_SECONDS");
  const int seconds = env && *env ? std::atoi(env) : 3;
  batch(receipt(wh, 4), toner, 100000, 1);
  std::vector<std::int32_t> issues;
  for (int p = 0; p < 4; ++p) issues.push_back(issue(wh));
  MainDb.Close();
  // Each workstation's postings, those refused for a lock, and those that failed otherwise.
  const auto tallies = testutils::inProcesses(4, [&](int p) {
    std::vector<int> tally{0, 0, 0};
    MainDb = dao::OpenDatabase(path);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      const int e = testutils::errorOf([&] {
        WriteOffRequest r = request(1, issues[static_cast<size_t>(p)], toner, 1);
        if (!warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh)) throw vb::Error(9999, QStringLiteral("refused"));
        warehouse::ledger::stock(toner, wh);
        if (!warehouse::ledger::deleteWriteOff(r.Written.front().outputId)) throw vb::Error(9999, QStringLiteral("refused"));
      });
      ++tally[e == 0 ? 0 : e == 3218 ? 1 : 2];
    }
    return tally;
  });
  ASSERT_EQ(tallies.size(), 4u);
  int posted = 0;
  for (size_t p = 0; p < tallies.size(); ++p) {
    ASSERT_EQ(tallies[p].size(), 3u) << "workstation " << p;
    EXPECT_EQ(tallies[p][1], 0) << "workstation " << p;
    EXPECT_EQ(tallies[p][2], 0) << "workstation " << p;
    EXPECT_GT(tallies[p][0], 0) << "workstation " << p;
    posted += tallies[p][0];
  }
  RecordProperty("posted", posted);
  MainDb = dao::OpenDatabase(path);
  EXPECT_EQ(warehouse::ledger::stock(toner, wh), 100006);
  EXPECT_THAT(breaches(), IsEmpty());
}

}  // namespace
