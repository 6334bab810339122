// Editing periods: which dates documents may be written on, and what the user is told.
#include <gtest/gtest.h>

#include "Clock.h"
#include "Dialogs.h"
#include "TempDatabase.h"
#include "foundation/Globals.h"
#include "foundation/TestPeriod.h"
#include "foundation/clsPeriod.h"

namespace {

// Starts with a space because the date comes before it, as in "На 10.01.2026".
const QString kClosed = QStringLiteral(" период редактирования документов закрыт!");
// The double space and the line break belong to the expected text, since prompts are compared
// whole.
const QString kOutOfRange =
    QStringLiteral(" выходит за  допустимые пределы для редактирования!\r\nРазрешено редактировать дату в текущем "
                   "месяце или в периоде, открытом администратором для редактирования!");

// Runs on a temporary database that holds only the Periods table, with the dialogs recorded and
// the clock under the test's control.
class PeriodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainDb = db.db();
    vb::setAppTitle(QStringLiteral("Karvo"));
  }
  // Empties the global handle before the temporary database behind it is destroyed along with the
  // fixture.
  void TearDown() override { MainDb = dao::Database(); }

  QStringList periods() { return db.rows(QStringLiteral("SELECT [Year], [Month], Closed FROM Periods ORDER BY ID")); }

  testutils::TempDatabase db{{QStringLiteral(
      "CREATE TABLE Periods (ID COUNTER, [Year] SHORT, [Month] SHORT, Closed BIT, Works LONG)")}};
  vb::ScriptedDialogs dialogs;
  // The scoped clock below is built from this one, so this has to be declared first.
  vb::FakeClock clock{vb::Date::fromParts(2026, 1, 15, 10, 30)};
  vb::ScopedClock useClock{clock};
};

TEST_F(PeriodTest, MonthsComeIntoBeingOnlyWhileCurrentOrJustPast) {
  struct Case {
    int today[3];
    int date[3];
    bool editable;
    const char* rowsAfter;  // "" when nothing is made
  } cases[] = {
      {{2026, 1, 15}, {2026, 1, 3}, true, "2026|1|False"},     // the current month
      {{2026, 3, 2}, {2026, 2, 28}, true, "2026|2|False"},     // the month before
      {{2026, 1, 15}, {2025, 12, 31}, false, ""},              // December, seen in January
      {{2026, 3, 2}, {2026, 4, 1}, false, ""},                 // next month
      {{2026, 3, 2}, {2026, 1, 20}, false, ""},                // two months back
  };
  // December 2025 seen from January 2026 is also the month before, but it is neither editable nor
  // made: the allowance for the month just past does not reach over the new year.
  for (const Case& c : cases) {
    // A month made by an earlier case would otherwise be found by a later one and hide whether
    // that one makes its own.
    db.run({QStringLiteral("DELETE FROM Periods")});
    clock.set(vb::Date::fromParts(c.today[0], c.today[1], c.today[2], 9));
    const vb::Date date = vb::Date::fromParts(c.date[0], c.date[1], c.date[2], 17, 45);
    EXPECT_EQ(TestPeriod(date, 0), c.editable) << c.date[1];
    const QStringList rows = periods();
    EXPECT_EQ(rows.join(u';'), QString::fromUtf8(c.rowsAfter)) << c.date[1];
  }
  EXPECT_TRUE(dialogs.messages().empty());
}

// The table fixes the three modes: 0 says nothing, 1 speaks only of a date out of range, and -1
// speaks of a closed month too. The date is refused in every case, whatever the mode.
TEST_F(PeriodTest, ClosedAndOutOfRangeMonthsAreToldAsTheWarningModeSays) {
  db.run({QStringLiteral("INSERT INTO Periods ([Year], [Month], Closed, Works) VALUES (2026, 1, True, 0)"),
          // A month the administrator opened long ago stays editable.
          QStringLiteral("INSERT INTO Periods ([Year], [Month], Closed, Works) VALUES (2024, 6, False, 0)")});
  const vb::Date closedDay = vb::Date::fromParts(2026, 1, 10);
  const vb::Date outside = vb::Date::fromParts(2025, 12, 31);

  // Even in the mode that reports the most, an open month of 2024 passes silently, because its row
  // alone decides and its age does not matter.
  EXPECT_TRUE(TestPeriod(vb::Date::fromParts(2024, 6, 1), -1));
  EXPECT_TRUE(dialogs.messages().empty());

  struct Case {
    vb::Date date;
    std::int16_t warn;
    QString message;  // "" when none
  } cases[] = {
      {closedDay, 0, {}},
      {closedDay, 1, {}},
      {closedDay, -1, QStringLiteral("На 10.01.2026") + kClosed},
      {outside, 0, {}},
      {outside, 1, QStringLiteral("Дата 31.12.2025") + kOutOfRange},
      {outside, -1, QStringLiteral("Дата 31.12.2025") + kOutOfRange},
  };
  // The recorded messages are cleared for each case, so exactly one box, or none, must come from
  // this call.
  for (const Case& c : cases) {
    dialogs.clear();
    EXPECT_FALSE(TestPeriod(c.date, c.warn));
    const auto shown = dialogs.messages();
    if (c.message.isEmpty()) {
      EXPECT_TRUE(shown.empty()) << c.warn;
      continue;
    }
    ASSERT_EQ(shown.size(), 1u) << c.warn;
    EXPECT_EQ(shown[0].prompt, c.message);
    EXPECT_EQ(shown[0].title, QStringLiteral("Karvo"));
    EXPECT_EQ(shown[0].style, vb::vbInformation);
  }
}

// Without its table the lookup fails. TestPeriod must not let the error out: it shows a critical
// box titled with its own name instead of the application's, and answers that the date may not be
// edited.
TEST_F(PeriodTest, AFailureIsShownAndRefuses) {
  db.run({QStringLiteral("DROP TABLE Periods")});
  EXPECT_FALSE(TestPeriod(vb::Date::fromParts(2026, 1, 10), -1));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("TestPeriod"));
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbCritical);
}

TEST_F(PeriodTest, PeriodRecordClosesReopensAndCountsWorks) {
  db.run({QStringLiteral("CREATE TABLE CartCardsTable (Id COUNTER, Spec LONG, FirstDate DATETIME)"),
          QStringLiteral("INSERT INTO CartCardsTable (Spec, FirstDate) VALUES (5, #01/02/2026 10:00:00#)"),
          QStringLiteral("INSERT INTO CartCardsTable (Spec, FirstDate) VALUES (7, #01/31/2026 23:00:00#)"),
          // Without a TovarsSpec row a work does not count; nor does another month's.
          QStringLiteral("INSERT INTO CartCardsTable (Spec, FirstDate) VALUES (0, #01/05/2026#)"),
          QStringLiteral("INSERT INTO CartCardsTable (Spec, FirstDate) VALUES (3, #02/01/2026#)")});
  clsPeriod p;
  // Init only looks the month up: Exist stays false and no row appears until SetPeriod.
  p.Init(1, 2026);
  EXPECT_FALSE(p.Exist());
  EXPECT_EQ(p.TotalWorks(), 0);
  ASSERT_TRUE(p.SetPeriod(1, 2026));
  EXPECT_TRUE(p.Exist());
  EXPECT_GT(p.Id(), 0);
  EXPECT_FALSE(p.ClosePeriod());
  // Closing also leaves the work count in the row: the works with Spec 5 and 7 give 2.
  p.setClosePeriod(true);
  EXPECT_EQ(p.TotalWorks(), 2);
  EXPECT_EQ(db.rows(QStringLiteral("SELECT Closed, Works FROM Periods")), QStringList{"True|2"});

  // A second object reads the closed state and the id back from the database, not from the first
  // object.
  clsPeriod again;
  ASSERT_TRUE(again.SetPeriod(1, 2026));  // found, not made twice
  EXPECT_TRUE(again.ClosePeriod());
  EXPECT_EQ(again.Id(), p.Id());
  // Deletes the row although it is closed and has two works; the refusal for months with works
  // belongs to DeletePeriod, not to this method.
  again.DeletePer();
  EXPECT_TRUE(periods().isEmpty());
}

}  // namespace
