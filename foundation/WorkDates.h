#pragma once
// Dates as every SQL text of the program carries them, and the period and working-day
// helpers of the journals and reports.
#include <QString>
#include <cstdint>

#include "Variant.h"
#include "VbDate.h"

// The Jet date literal "#mm/dd/yyyy#", whatever the regional settings say.
QString DateConv(const vb::Variant& date);
// The Jet date-time literal "#mm/dd/yyyy hh:nn:ss#" (hours 00 to 23).
QString DateConvTime(const vb::Variant& date);
// The date plus one day less one second: 23:59:59 of the day for a date without time,
// the upper bound of every date range in SQL.
vb::Date DateLastTimeDay(const vb::Variant& date);
// The first day of the date's month, and 1 January of its year; the time of day stays.
vb::Date FirstDayMonth(const vb::Variant& date);
vb::Date FirstDayYear(const vb::Variant& date);
// The given day with the current time of day. A day that already carries a time, or a
// call at exactly midnight, gives the day unchanged.
vb::Date DateTimeNow(const vb::Variant& day);
// The days from `from` to `to`, both included, that are neither Saturday nor Sunday;
// 0 when `to` lies before `from`.
std::int16_t WorkDaysCount(vb::Date from, vb::Date to);
// Over a long period the works of a journal or a report are cheaper read through in the
// table's order than found one by one through a date's index: its statements then write
// "+" before the period's term, which keeps SQLite off that index. A month stays on the
// index.
bool ReadsPeriodThrough(vb::Date begin, vb::Date end);
