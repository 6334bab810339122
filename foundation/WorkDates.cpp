/*
 * Turns dates into SQL literals and computes period bounds and working-day counts. The helpers
 * that take a Variant do their work inside orErrorBox, each giving it a title and a fallback, an
 * empty text or a default Date. WorkDaysCount and ReadsPeriodThrough take plain dates and open no
 * error box.
 */
#include "foundation/WorkDates.h"

#include <cmath>

#include "Clock.h"
#include "VbError.h"
#include "foundation/ErrorBox.h"

using vb::Date;
using vb::Variant;

namespace {

// The value as a title shows it after the procedure's name (Null shows nothing).
QString titleText(const Variant& v) {
  // A value that cannot be converted shows nothing either, so composing a title raises no
  // vb::Error of its own.
  try {
    return v.isNull() ? QString() : v.toString();
  } catch (const vb::Error&) {
    return QString();
  }
}

QString twoDigits(int n) { return QString::number(n).rightJustified(2, u'0'); }

QString literalDatePart(const Date& d) {
  return twoDigits(d.month()) + u'/' + twoDigits(d.day()) + u'/' + QString::number(d.year()).rightJustified(4, u'0');
}

}  // namespace

QString DateConv(const Variant& date) {
  return orErrorBox([&] { return u'#' + literalDatePart(date.toDate()) + u'#'; },
                    [&] { return QStringLiteral("DateConv ") + titleText(date); }, QString());
}

QString DateConvTime(const Variant& date) {
  return orErrorBox(
      [&] {
        const Date d = date.toDate();
        return u'#' + literalDatePart(d) + u' ' + twoDigits(d.hour()) + u':' + twoDigits(d.minute()) + u':' +
               twoDigits(d.second()) + u'#';
      },
      [&] { return QStringLiteral("DateConvTime ") + titleText(date); }, QString());
}

Date DateLastTimeDay(const Variant& date) {
  // 5 March 00:00 becomes 6 March 00:00 and then 5 March 23:59:59. A time in the value shifts the
  // result: 5 March 10:00 gives 6 March 09:59:59.
  return orErrorBox([&] { return date.toDate().addDays(1).addSeconds(-1); },
                    [] { return QStringLiteral(" DateLastTimeDay"); }, Date());
}

Date FirstDayMonth(const Variant& date) {
  return orErrorBox(
      [&] {
        const Date d = date.toDate();
        return d.addDays(1 - d.day());
      },
      [&] { return QStringLiteral("FirstDayMonth ") + titleText(date); }, Date());
}

Date FirstDayYear(const Variant& date) {
  return orErrorBox(
      [&] {
        const Date d = date.toDate();
        // The month goes first, then the day: 31 May moves back four months to 31 January, then 30
        // days to 1 January.
        const Date january = d.addMonths(1 - d.month());
        return january.addDays(1 - january.day());
      },
      [&] { return QStringLiteral("FirstDayMonth ") + titleText(date); }, Date());
}

Date DateTimeNow(const Variant& day) {
  return orErrorBox(
      [&] {
        const QString now = Variant(vb::Now()).toString();
        const qsizetype blank = now.indexOf(u' ');
        // mid(blank) keeps the blank itself, which separates the day from the time. If the joined
        // text does not parse, the day alone is converted.
        const QString text = day.toString() + (blank < 0 ? QString() : now.mid(blank));
        if (auto d = Date::parse(text)) return *d;
        return day.toDate();
      },
      [] { return QStringLiteral(" DateTimeNow"); }, Date());
}

std::int16_t WorkDaysCount(Date from, Date to) {
  const long long first = static_cast<long long>(std::floor(from.dateOnly().serial()));
  const long long last = static_cast<long long>(std::floor(to.dateOnly().serial()));
  if (last < first) return 0;
  const long long days = last - first + 1;
  // A full week holds five working days wherever it starts, so only the rest is walked. Friday to
  // the Monday ten days later is 11 days: 5 for the week, then Friday, Saturday, Sunday and Monday
  // add 2, giving 7.
  long long count = days / 7 * 5;
  int weekday = from.weekday();  // 1 Sunday … 7 Saturday
  for (long long i = 0; i < days % 7; ++i) {
    if (weekday != 1 && weekday != 7) ++count;
    weekday = weekday % 7 + 1;
  }
  // The result is 16 bits wide; a larger count raises Overflow to the caller instead of wrapping.
  if (count > 32767) vb::raise(vb::err::Overflow);
  return static_cast<std::int16_t>(count);
}

// Measured on a centre of five busy years (bench_journals --crossover): reading through
// costs about what the index does at a year and a half, less beyond.
bool ReadsPeriodThrough(Date begin, Date end) {
  constexpr double kThroughDays = 548;  // 18 months
  return end.dateOnly().serial() - begin.dateOnly().serial() + 1 >= kThroughDays;
}
