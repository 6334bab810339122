/*
 * Checks the functions that turn dates into query literals, find the bounds of periods and count
 * working days. Values come in as dates or as texts that are converted first; one that cannot be
 * converted produces an error box instead of an exception. The current time is replaced by a fake
 * clock where a result depends on it.
 */
#include <gtest/gtest.h>

#include "Clock.h"
#include "Dialogs.h"
#include "foundation/WorkDates.h"

using vb::Date;
using vb::Variant;

// Month comes before day: 7 March is 03/07, also when it arrives as the text 07.03.2026. DateConv
// drops the time of day, while DateConvTime writes it even at midnight.
TEST(DateLiterals, JetOrderWhateverTheLocale) {
  EXPECT_EQ(DateConv(Date::fromParts(2026, 3, 7)), QStringLiteral("#03/07/2026#"));
  EXPECT_EQ(DateConv(Date::fromParts(2026, 12, 31, 23, 59, 59)), QStringLiteral("#12/31/2026#"));
  EXPECT_EQ(DateConv(Variant(QStringLiteral("07.03.2026"))), QStringLiteral("#03/07/2026#"));
  EXPECT_EQ(DateConvTime(Date::fromParts(2026, 3, 7, 14, 5, 9)), QStringLiteral("#03/07/2026 14:05:09#"));
  EXPECT_EQ(DateConvTime(Date::fromParts(2026, 3, 7)), QStringLiteral("#03/07/2026 00:00:00#"));
}

TEST(DateLiterals, BadDateShowsTheBoxWithTheValue) {
  vb::ScriptedDialogs dialogs;
  EXPECT_EQ(DateConv(Variant(QStringLiteral("завтра"))), QString());
  // Null becomes empty text in the title, which therefore ends in a blank.
  EXPECT_EQ(DateConvTime(vb::Null), QString());
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("DateConv завтра"));
  EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("13 Несоответствие типа"));
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbCritical);
  EXPECT_EQ(dialogs.messages()[1].title, QStringLiteral("DateConvTime "));
}

TEST(DateRanges, BoundsOfDaysMonthsAndYears) {
  // The result is one day less one second after the given moment, not the end of its calendar day:
  // 28 February 10:00 gives 1 March 09:59:59. Only a date at midnight yields 23:59:59 of the same
  // day.
  EXPECT_EQ(DateLastTimeDay(Date::fromParts(2026, 12, 31)), Date::fromParts(2026, 12, 31, 23, 59, 59));
  EXPECT_EQ(DateLastTimeDay(Date::fromParts(2026, 2, 28, 10, 0, 0)), Date::fromParts(2026, 3, 1, 9, 59, 59));
  // Only the day moves to the first; the time of day, here 08:30, is kept.
  EXPECT_EQ(FirstDayMonth(Date::fromParts(2026, 3, 31, 8, 30, 0)), Date::fromParts(2026, 3, 1, 8, 30, 0));
  EXPECT_EQ(FirstDayYear(Date::fromParts(2026, 3, 31)), Date::fromParts(2026, 1, 1));
  EXPECT_EQ(FirstDayYear(Date::fromParts(2024, 12, 31, 12, 0, 0)), Date::fromParts(2024, 1, 1, 12, 0, 0));

  vb::ScriptedDialogs dialogs;
  FirstDayYear(Variant(QStringLiteral("x")));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("FirstDayMonth x"));
}

TEST(DateRanges, DateTimeNowTakesTheCurrentTimeOfDay) {
  // The replaced clock lasts until the end of the test and makes the expected 14:05:03 exact.
  vb::FakeClock clock(Date::fromParts(2026, 3, 7, 14, 5, 3));
  vb::ScopedClock use(clock);
  EXPECT_EQ(DateTimeNow(Date::fromParts(2026, 1, 5)), Date::fromParts(2026, 1, 5, 14, 5, 3));
  // A day that already has a time keeps it.
  EXPECT_EQ(DateTimeNow(Date::fromParts(2026, 1, 5, 9, 0, 0)), Date::fromParts(2026, 1, 5, 9, 0, 0));
  clock.set(Date::fromParts(2026, 3, 7));  // exactly midnight
  EXPECT_EQ(DateTimeNow(Date::fromParts(2026, 1, 5)), Date::fromParts(2026, 1, 5));
}

// Both ends count, weekends do not, and a reversed range gives 0. March 2026 has 31 days, nine of
// them Saturdays or Sundays, which leaves 22.
TEST(DateRanges, WorkDaysCount) {
  struct Case {
    Date from, to;
    int expected;
  } cases[] = {
      {Date::fromParts(2026, 3, 7), Date::fromParts(2026, 3, 8), 0},   // Saturday to Sunday
      {Date::fromParts(2026, 3, 9), Date::fromParts(2026, 3, 13), 5},  // Monday to Friday
      {Date::fromParts(2026, 3, 9), Date::fromParts(2026, 3, 9), 1},
      {Date::fromParts(2026, 3, 13), Date::fromParts(2026, 3, 9), 0},
      {Date::fromParts(2026, 3, 1), Date::fromParts(2026, 3, 31), 22},
      {Date::fromParts(2026, 3, 6, 18, 0, 0), Date::fromParts(2026, 3, 9, 8, 0, 0), 2},  // times do not count
  };
  for (const auto& c : cases)
    EXPECT_EQ(WorkDaysCount(c.from, c.to), c.expected) << c.from.toDisplayText().toStdString();
}
