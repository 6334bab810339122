// Two workstations editing the same record through dynasets: neither an Edit nor an
// Update lets a change be written over one the worker has not seen.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "Database.h"
#include "JetErrors.h"
#include "Recordset.h"
#include "TempDatabase.h"
#include "Transaction.h"
#include "testutils.h"

namespace {

using testutils::errorOf;
using vb::Variant;

QStringList batches() {
  return {"CREATE TABLE WHInputT (Id COUNTER, WH LONG)",
          "CREATE TABLE WHInput (Id COUNTER, Id_main LONG, QTY DOUBLE, QTYout DOUBLE, Remark TEXT(50), Hidden LONG)",
          "INSERT INTO WHInputT (WH) VALUES (1)",
          "INSERT INTO WHInput (Id_main, QTY, QTYout, Remark, Hidden) VALUES (1, 10, 0, 'партия', 0)"};
}

TEST(ConcurrentEdit, AnUpdateOverAnUnseenChangeFailsAndWritesNothing) {
  testutils::TempDatabase t(batches());
  dao::Database other = dao::OpenDatabase(t.path());
  const QString sql = "SELECT Id, QTYout, Remark FROM WHInput WHERE Id = 1";

  // Changed by the other workstation between Edit and Update: 3197, and its value stays.
  dao::Recordset mine = t.db().OpenRecordset(sql, dao::dbOpenDynaset);
  mine.Edit();
  mine("QTYout") = mine("QTYout").Value().toDouble() + 1;
  dao::Recordset theirs = other.OpenRecordset(sql, dao::dbOpenDynaset);
  theirs.Edit();
  theirs("QTYout") = 5;
  theirs.Update();
  EXPECT_EQ(errorOf([&] { mine.Update(); }), dao::err::WriteConflict);
  // The edit stays open to be cancelled; saving it again does not get through either.
  EXPECT_EQ(mine.EditMode(), dao::dbEditInProgress);
  EXPECT_EQ(errorOf([&] { mine.Update(); }), dao::err::WriteConflict);
  mine.CancelUpdate();
  EXPECT_EQ(t.rows("SELECT QTYout FROM WHInput"), QStringList{"5"});

  // Edited again, it starts from the stored value and goes through.
  mine.Edit();
  EXPECT_EQ(mine("QTYout").Value(), Variant(5.0));
  mine("QTYout") = mine("QTYout").Value().toDouble() + 1;
  mine.Update();
  EXPECT_EQ(t.rows("SELECT QTYout FROM WHInput"), QStringList{"6"});

  // A change to a field the recordset does not show is not a conflict.
  mine.Edit();
  other.Execute("UPDATE WHInput SET Hidden = 7 WHERE Id = 1");
  mine("Remark") = QStringLiteral("проверена");
  mine.Update();
  EXPECT_EQ(t.rows("SELECT QTYout, Remark, Hidden FROM WHInput"), QStringList{"6|проверена|7"});

  // Changed by an action query of another workstation, inside its transaction.
  mine.Edit();
  {
    dao::Transaction tx(other);
    other.Execute("UPDATE WHInput SET Remark = 'списана' WHERE Id = 1");
    tx.commit();
  }
  mine("QTYout") = 0;
  EXPECT_EQ(errorOf([&] { mine.Update(); }), dao::err::WriteConflict);
  mine.CancelUpdate();
  EXPECT_EQ(t.rows("SELECT QTYout, Remark FROM WHInput"), QStringList{"6|списана"});

  // Changed after the recordset read it and before Edit: the value read is stale, so Edit
  // refuses and shows the stored record; the second Edit starts from it. A change this
  // workstation made by an action query counts the same.
  for (dao::Database* writer : {&other, &t.db()}) {
    dao::Recordset fresh = t.db().OpenRecordset(sql, dao::dbOpenDynaset);
    const double read = fresh("QTYout").Value().toDouble();
    writer->Execute("UPDATE WHInput SET QTYout = QTYout + 10 WHERE Id = 1");
    EXPECT_EQ(errorOf([&] { fresh.Edit(); }), dao::err::WriteConflict);
    EXPECT_EQ(fresh.EditMode(), dao::dbEditNone);
    EXPECT_EQ(fresh("QTYout").Value(), Variant(read + 10));
    fresh.Edit();
    fresh("QTYout") = fresh("QTYout").Value().toDouble() - 10;
    fresh.Update();
    EXPECT_EQ(t.rows("SELECT QTYout FROM WHInput"), QStringList{QString::number(read)});
  }

  // Deleted meanwhile: 3167, and nothing comes back.
  mine.Edit();
  other.Execute("DELETE FROM WHInput WHERE Id = 1");
  mine("QTYout") = 1;
  EXPECT_EQ(errorOf([&] { mine.Update(); }), dao::err::RecordDeleted);
  mine.CancelUpdate();
  EXPECT_EQ(errorOf([&] { mine("QTYout").Value(); }), dao::err::RecordDeleted);
  EXPECT_EQ(t.rows("SELECT Count(*) FROM WHInput"), QStringList{"0"});
}

// Over a join each table's record is checked before anything is written, so a conflict
// in one leaves the other unchanged too.
TEST(ConcurrentEdit, AJoinIsCheckedWholeBeforeAnyWrite) {
  testutils::TempDatabase t(batches());
  dao::Database other = dao::OpenDatabase(t.path());
  dao::Recordset mine = t.db().OpenRecordset(
      "SELECT WHInputT.WH, WHInput.QTYout FROM WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main",
      dao::dbOpenDynaset);
  mine.Edit();
  mine("WH") = 2;
  mine("QTYout") = 3;
  other.Execute("UPDATE WHInput SET QTYout = 9");
  EXPECT_EQ(errorOf([&] { mine.Update(); }), dao::err::WriteConflict);
  mine.CancelUpdate();
  EXPECT_EQ(t.rows("SELECT WHInputT.WH, WHInput.QTYout FROM WHInputT, WHInput"), QStringList{"1|9"});
  mine.Edit();
  mine("WH") = 2;
  mine("QTYout") = 3;
  mine.Update();
  EXPECT_EQ(t.rows("SELECT WHInputT.WH, WHInput.QTYout FROM WHInputT, WHInput"), QStringList{"2|3"});
}

// Two processes each add 1 to the same batch many times, as two workstations taking
// from it would, each round with `round` (which raises when it did not go through).
// Every round that went through counts; none is lost.
void expectNoIncrementLost(int rounds, const std::function<void(dao::Database&)>& round) {
  // The rounds count lost updates; the disk's syncs would only make them slow.
  const testutils::TempOnMemoryDisk memory;
  testutils::TempDatabase t(batches());
  t.db().Close();
  // Each workstation's rounds that went through, met a change, or failed otherwise.
  const auto tallies = testutils::inProcesses(2, [&](int) {
    std::vector<int> tally{0, 0, 0};
    dao::Database db = dao::OpenDatabase(t.path());
    for (int i = 0; i < rounds; ++i) {
      const int e = errorOf([&] { round(db); });
      ++tally[e == 0 ? 0 : e == dao::err::WriteConflict || e == dao::err::RecordDeleted ? 1 : 2];
    }
    return tally;
  });
  ASSERT_EQ(tallies.size(), 2u);
  int done = 0, conflicts = 0;
  for (const std::vector<int>& tally : tallies) {
    ASSERT_EQ(tally.size(), 3u);
    EXPECT_EQ(tally[2], 0);
    EXPECT_EQ(tally[0] + tally[1], rounds);
    done += tally[0];
    conflicts += tally[1];
  }
  EXPECT_GT(conflicts, 0);  // the two did meet
  dao::Database db = dao::OpenDatabase(t.path());
  EXPECT_EQ(testutils::rowsOf(db, "SELECT QTYout FROM WHInput"), QStringList{QString::number(done)});
}

const QString kOneBatch = QStringLiteral("SELECT QTYout FROM WHInput WHERE Id = 1");

// One recordset kept open, the value read after Edit and saved a moment later.
TEST(ConcurrentEdit, TwoProcessesLoseNoIncrementReadAfterEdit) {
  std::optional<dao::Recordset> rs;
  expectNoIncrementLost(400, [&](dao::Database& db) {
    if (!rs) rs = db.OpenRecordset(kOneBatch, dao::dbOpenDynaset);
    rs->Edit();
    (*rs)("QTYout") = (*rs)("QTYout").Value().toDouble() + 1;
    usleep(500);  // a worker between reading and saving: the other one writes meanwhile
    rs->Update();
  });
}

// As a record class changes its row: a new dynaset, the value read, then Edit and Update.
// The value read before Edit may be stale by then: Edit must say so.
TEST(ConcurrentEdit, TwoProcessesLoseNoIncrementReadBeforeEdit) {
  expectNoIncrementLost(1000, [](dao::Database& db) {
    dao::Recordset rs = db.OpenRecordset(kOneBatch, dao::dbOpenDynaset);
    const double n = rs("QTYout").Value().toDouble();
    rs.Edit();
    rs("QTYout") = n + 1;
    rs.Update();
  });
}

}  // namespace
