// The editing periods' operations on the upgraded main database: adding, saving,
// deleting and recounting months, each all or nothing, the month counted from its first
// midnight to the next, and two workstations making the same month.
#include <gtest/gtest.h>

#include "CarelessCallers.h"
#include "FailingWrites.h"
#include "MainDatabase.h"
#include "JetErrors.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/clsPeriod.h"
#include "staff/PeriodOperations.h"

namespace {

using namespace staff;

// Keeps only the message texts, in their order, so that a test compares the whole list at once and
// an extra or missing message fails it just as a wrong one does.
QStringList texts(const Outcome& o) {
  QStringList out;
  for (const Refusal& m : o.messages) out << m.text;
  return out;
}

// A card with works in January 2026 at its edges (a work without a specification does
// not count), and in the months around it.
class PeriodOperationsTest : public testsupport::MainDatabaseTest {
 protected:
  // January gets four works, of which the one with Spec 0 must stay uncounted. The works at
  // 23:59:59 on 31 December and at midnight on 1 February sit just outside the month, so a bound
  // that is off by one second or one day changes a count. No period row is made here; each test
  // adds its own.
  void SetUp() override {
    run({"INSERT INTO CartCards (ID, Model) VALUES (1, 1)",
         "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 1, #12/31/2025 23:59:59#)",
         "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 1, #01/01/2026 00:00:00#)",
         "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 2, #01/15/2026 10:30:00#)",
         "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 3, #01/31/2026 23:59:59#)",
         "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 0, #01/20/2026 12:00:00#)",
         "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 1, #02/01/2026 00:00:00#)"});
  }
  // Ordered by ID, so a row keeps its place when its month is changed. Closed reads as -1 or 0
  // here.
  static QStringList periodRows() { return rows("SELECT [Year], [Month], Closed, Works FROM Periods ORDER BY ID"); }
  // Gives 0 when the month has no row.
  static std::int32_t idOf(int month, int year) {
    const QStringList r = rows("SELECT ID FROM Periods WHERE [Month] = ? AND [Year] = ?", {month, year});
    return r.isEmpty() ? 0 : r.first().toInt();
  }
  // Year, month and state go in twice: once as the values to save and once as the values the
  // window loaded. A test then changes the first set only, and the difference between the two is
  // the edit that SavePeriods sees.
  static PeriodRow asLoaded(std::int32_t id, std::int16_t year, std::int16_t month, bool closed) {
    return {id, year, month, closed, year, month, closed};
  }
};

// January's three are the works at midnight on the 1st, on the 15th and in the last second of the
// 31st. The start of the month is included and the next month's midnight is not, so 1 February
// 00:00 counts for February alone.
TEST_F(PeriodOperationsTest, AMonthCountsItsWorksFromItsFirstMidnightToTheNext) {
  EXPECT_EQ(clsPeriod::CountWorks(1, 2026), 3);
  EXPECT_EQ(clsPeriod::CountWorks(12, 2025), 1);
  EXPECT_EQ(clsPeriod::CountWorks(2, 2026), 1);
  EXPECT_EQ(clsPeriod::CountWorks(3, 2026), 0);
}

TEST_F(PeriodOperationsTest, AMonthIsAddedOpenWithItsWorksAndOnlyOnce) {
  const Result<AddedPeriod> added = AddPeriod(1, 2026);
  ASSERT_TRUE(added.done);
  EXPECT_EQ(added.value.works, 3);
  EXPECT_EQ(added.value.id, idOf(1, 2026));
  EXPECT_EQ(periodRows(), QStringList{"2026|1|0|3"});
  // The journal entry carries the new row's id as its DocId, and the month in its text has no
  // leading zero.
  EXPECT_EQ(rows("SELECT DocId, DocType, TextG FROM Jrn"), QStringList{QString::number(added.value.id) + "|0|Добавление периода 1.2026"});

  // Taken after the first add, so the comparison below shows that the refused second add wrote
  // nothing at all, not even a journal entry.
  const QStringList before = testsupport::wholeMainDatabase();
  const Result<AddedPeriod> again = AddPeriod(1, 2026);
  EXPECT_FALSE(again.done);
  EXPECT_EQ(texts(again), QStringList{"Период уже существует!"});
  EXPECT_EQ(again.messages.front().style, vb::vbExclamation);
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

TEST_F(PeriodOperationsTest, SavingClosesAndRedatesMonthsAndJournalsEachChange) {
  ASSERT_TRUE(AddPeriod(3, 2026).done);
  ASSERT_TRUE(AddPeriod(4, 2026).done);
  const std::int32_t march = idOf(3, 2026), april = idOf(4, 2026);
  PeriodRow closing = asLoaded(march, 2026, 3, false);
  closing.closed = true;
  PeriodRow redated = asLoaded(april, 2026, 4, false);
  redated.month = 5;
  ASSERT_TRUE(SavePeriods({closing, redated}).done);
  // The row that was April now reads month 5 under the same ID; re-dating changes the row in
  // place.
  EXPECT_EQ(periodRows(), (QStringList{"2026|3|-1|0", "2026|5|0|0"}));
  // The asterisk is Jet's wildcard. The filter leaves out the two entries made by AddPeriod, so
  // what remains is one entry for each row the save changed.
  EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE TextG NOT LIKE 'Добавление*' ORDER BY Id"),
            (QStringList{"Закрытие периода 3.2026", "Изменение периода 4.2026 на 5.2026"}));

  // A year and month another row holds: refused, nothing of the save stays.
  PeriodRow reopened = asLoaded(march, 2026, 3, true);
  reopened.closed = false;
  // The loaded month is 5 and not 4, because the save above has already moved this row to May.
  // With 4 the row would look changed elsewhere, and the test would meet a conflict instead of the
  // duplicate month.
  PeriodRow clash = asLoaded(april, 2026, 5, false);
  clash.month = 3;
  const QStringList before = testsupport::wholeMainDatabase();
  // Reopening March is valid by itself and comes first in the list, yet it must not stay once the
  // second row is refused.
  const Outcome refused = SavePeriods({reopened, clash});
  EXPECT_EQ(texts(refused), QStringList{"Период уже существует!"});
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

// Another workstation closed the month since the window loaded it: the save that would
// reopen it raises 3197, and the other row saved with it does not stay either.
TEST_F(PeriodOperationsTest, ARowChangedElsewhereSinceLoadingIsNotOverwritten) {
  ASSERT_TRUE(AddPeriod(3, 2026).done);
  ASSERT_TRUE(AddPeriod(4, 2026).done);
  const std::int32_t march = idOf(3, 2026), april = idOf(4, 2026);
  {
    // A second connection to the same database stands for the other workstation. The block closes
    // it before the save is tried.
    dao::Database other = dao::OpenDatabase(MainDb.Name());
    other.Execute(QStringLiteral("UPDATE Periods SET Closed = -1 WHERE ID = ?"), 0, {march});
  }
  PeriodRow closeApril = asLoaded(april, 2026, 4, false);
  closeApril.closed = true;
  // Loaded as open, while the stored row is closed by now: this stale copy is what the save must
  // notice, although the user changed only the month.
  PeriodRow redateMarch = asLoaded(march, 2026, 3, false);
  redateMarch.month = 6;
  // Taken after the other workstation's update, so that update belongs to the state which must
  // survive.
  const QStringList before = testsupport::wholeMainDatabase();
  EXPECT_EQ(testutils::errorOf([&] { SavePeriods({closeApril, redateMarch}); }), dao::err::WriteConflict);
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

TEST_F(PeriodOperationsTest, AMonthWithWorksKeepsItsYearAndMonthAndStays) {
  ASSERT_TRUE(AddPeriod(1, 2026).done);
  ASSERT_TRUE(AddPeriod(3, 2026).done);
  const std::int32_t january = idOf(1, 2026), march = idOf(3, 2026);
  PeriodRow redated = asLoaded(january, 2026, 1, false);
  redated.year = 2027;
  // Re-dating a month with works raises an error, while deleting one below comes back as an
  // Outcome with a message for the user.
  EXPECT_EQ(testutils::errorOf([&] { SavePeriods({redated}); }), vb::err::InvalidProcedureCall);
  const Outcome refused = DeletePeriod(january);
  EXPECT_EQ(texts(refused), QStringList{"Запрещено удалять период в котором были произведены работы!"});
  // Its state still changes.
  PeriodRow closed = asLoaded(january, 2026, 1, false);
  closed.closed = true;
  EXPECT_TRUE(SavePeriods({closed}).done);

  // A month whose works came after its last recount is not deleted either.
  run({"INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 4, #03/02/2026 09:00:00#)"});
  // March was added with Works = 0 and nothing has recounted it, so the refusal has to come from
  // counting the works afresh and not from the stored number.
  EXPECT_EQ(texts(DeletePeriod(march)), QStringList{"Запрещено удалять период в котором были произведены работы!"});
  // Removes the only work dated in March; those of January and 1 February stay.
  run({"DELETE FROM CartCardsTable WHERE FirstDate >= #03/01/2026#"});
  ASSERT_TRUE(DeletePeriod(march).done);
  EXPECT_EQ(periodRows(), QStringList{"2026|1|-1|3"});
  EXPECT_EQ(rows("SELECT DocId, TextG FROM Jrn WHERE TextG LIKE 'Удаление*'"),
            QStringList{QString::number(march) + "|Удаление периода 3.2026"});
}

TEST_F(PeriodOperationsTest, RecountingStoresTheCountsOfTheMonthsThatHaveARow) {
  ASSERT_TRUE(AddPeriod(1, 2026).done);
  ASSERT_TRUE(AddPeriod(2, 2026).done);
  run({"UPDATE Periods SET Works = 99",
       "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (1, 1, #02/10/2026 11:00:00#)"});
  // February now has two works, at midnight on the 1st and on the 10th. December 2025 has one work
  // but no row, so its answer is 0 and not 1. The wrong 99 stored beforehand proves that the
  // counts are really written.
  const Result<std::vector<std::int32_t>> counted = RecountPeriods({{1, 2026}, {2, 2026}, {12, 2025}});
  ASSERT_TRUE(counted.done);
  EXPECT_EQ(counted.value, (std::vector<std::int32_t>{3, 2, 0}));  // a month without a row shows 0
  EXPECT_EQ(periodRows(), (QStringList{"2026|1|0|3", "2026|2|0|2"}));
}

TEST_F(PeriodOperationsTest, EachOperationLeavesAllOrNothing) {
  ASSERT_TRUE(AddPeriod(1, 2026).done);
  ASSERT_TRUE(AddPeriod(3, 2026).done);
  const std::int32_t january = idOf(1, 2026), march = idOf(3, 2026);
  PeriodRow closeJanuary = asLoaded(january, 2026, 1, false);
  closeJanuary.closed = true;
  PeriodRow redateMarch = asLoaded(march, 2026, 3, false);
  redateMarch.month = 4;
  const QStringList tables{"Periods", "Jrn"};
  // A result above 0 shows that the operation did write to the listed tables, so there was
  // something to fail. Each operation also ends up carried out once, and the later ones build on
  // that.
  EXPECT_GT(testsupport::failEachWriteInTurn([] { AddPeriod(5, 2026); }, tables), 0);
  EXPECT_GT(testsupport::failEachWriteInTurn([&] { SavePeriods({closeJanuary, redateMarch}); }, tables), 0);
  // Month 4 is the March row, re-dated by the save just above, so these calls depend on their
  // order.
  EXPECT_GT(testsupport::failEachWriteInTurn([] { RecountPeriods({{1, 2026}, {4, 2026}}); }, tables), 0);
  EXPECT_GT(testsupport::failEachWriteInTurn([&] { DeletePeriod(march); }, tables), 0);
  // January was closed and recounted, May was added, and the row that went from March to April was
  // deleted by its unchanged id.
  EXPECT_EQ(periodRows(), (QStringList{"2026|1|-1|3", "2026|5|0|0"}));
}

TEST_F(PeriodOperationsTest, CarelessCallsAreRefusedWithErrorFive) {
  ASSERT_TRUE(AddPeriod(3, 2026).done);
  const std::int32_t march = idOf(3, 2026);
  PeriodRow thirteenth = asLoaded(march, 2026, 3, false);
  thirteenth.month = 13;
  // Only one period exists in this test, so an id 100 higher belongs to no row.
  PeriodRow gone = asLoaded(march + 100, 2026, 3, false);
  testsupport::expectEachRefused({
      {"month 13", [] { AddPeriod(13, 2026); }},
      {"month 0", [] { AddPeriod(0, 2026); }},
      {"a year before the lists", [] { AddPeriod(1, 1999); }},
      {"a year after them", [] { AddPeriod(1, 2051); }},
      {"re-dated to month 13", [&] { SavePeriods({thirteenth}); }},
      {"a month that is gone", [&] { SavePeriods({gone}); }},
      {"deleting a month that is gone", [&] { DeletePeriod(march + 100); }},
      {"recounting month 0", [] { RecountPeriods({{0, 2026}}); }},
  });
}

// Two workstations make the same months at the same moment: the document test's month
// on demand, and the administrator's months one after another. Each month gets one row.
TEST_F(PeriodOperationsTest, TwoWorkstationsMakingOneMonthLeaveOneRow) {
  // With today at 10 March 2026, the two months requested through SetPeriod are the current one
  // and the one just past.
  testsupport::FixedClock clock(vb::Date::fromParts(2026, 3, 10, 9));
  const QString path = MainDb.Name();
  // Closed before the processes start; each opens its own connection, as separate workstations
  // would.
  MainDb.Close();
  const auto tallies = testutils::inProcesses(2, [&](int) {
    MainDb = dao::OpenDatabase(path);
    std::vector<int> tally{0, 0};
    for (int month : {2, 3}) {
      clsPeriod period;
      // SetPeriod succeeds whether it finds the month or makes it, so this tally does not tell who
      // made the row.
      if (period.SetPeriod(static_cast<std::int16_t>(month), 2026)) ++tally[0];
    }
    // AddPeriod is done only for the process that made the row. However the twelve months are
    // divided between the two, their tallies must add up to 12.
    for (int month = 1; month <= 12; ++month)
      if (AddPeriod(static_cast<std::int16_t>(month), 2025).done) ++tally[1];
    return tally;
  });
  MainDb = dao::OpenDatabase(path);
  ASSERT_EQ(tallies.size(), 2u);
  int added = 0;
  for (const std::vector<int>& t : tallies) {
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], 2);  // both find the month, made by one of them
    added += t[1];
  }
  EXPECT_EQ(added, 12);
  // Two months of 2026 and twelve of 2025. The grouped count below must give 14 as well: with one
  // month doubled and another absent the plain count would still be 14, but the grouped one 13.
  EXPECT_EQ(rows("SELECT Count(*) FROM Periods"), QStringList{"14"});
  EXPECT_EQ(rows("SELECT Count(*) FROM (SELECT [Year], [Month] FROM Periods GROUP BY [Year], [Month])"), QStringList{"14"});
}

}  // namespace
