#pragma once
// Numbers of the centre's documents: plain decimal numbers kept as text, one series per
// own organisation and calendar year. A new document takes its number in the year of
// today, not of its date; an account that goes over to another organisation keeps its
// date and so takes the new number in the series of its own year (its documents in
// theirs), where it is counted from then on. A series continues from the highest number
// of the year, read as foundation/SeriesNumber.h reads every number of a series and
// counted in whole numbers; numbers edited by hand into something else do not count, and
// the organisation's prefix is never part of a number (it is shown and printed beside
// it, a blank between: a number typed so is kept without it). A stored number is read
// as it stands, so that a prefix of digits («1») never eats the digits of the numbers
// («15» stays number 15).
//
// A number no row of its series holds is the only one a row is written with: a new row's
// next number, a number typed over and a number kept into another series are each checked
// inside the posting that writes them. A typed number far past the series' next (the
// series would go on from it, the numbers between never given, and after the last one no
// next at all) is taken only once the worker agreed: the window asks what
// FarNumberQuestion tells, the posting refuses it unasked.
//
// Several workstations share one database: a number is read and its row written in one
// write transaction (BEGIN IMMEDIATE), so two workstations making documents of one
// organisation at the same moment wait for each other and never take the same number.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "foundation/SeriesNumber.h"

enum class NumberSeries {
  Accounts,          // AccountT, by its own organisation
  AccountDocuments,  // AccountActT: acts, waybills and cash memos together, by the
                     // organisation of the account that owns them
  HandOverActs,      // VcartT: exchange-fund and issue acts together, by their organisation
};

// The next number of the series for the organisation in the current year: "1" for the
// year's first. A series whose highest number is kHighestSeriesNumber has no next one:
// error 5 naming the row that holds it, nothing taken. Read alone it reserves nothing; a row that takes it is written through
// InsertNumbered.
QString NextNumber(NumberSeries series, std::int32_t organisationId);
// The same in the series of that calendar year.
QString NextNumber(NumberSeries series, std::int32_t organisationId, int year);

// Reads the next number of the series and has `insert` write the row that takes it, in
// one write transaction (a savepoint of the caller's when one is open). `insert` gets
// the number and returns the new row's id, which is returned. The number must be free in
// the series the row went into (its organisation and the year of its date, read as
// written): one held there is error 5 naming its holder. A row dated in a closed month or
// a month without a period is refused with the period's message (DatesInOpenPeriods,
// told), nothing written, and 0 returned. An error takes the row back and
// goes to the caller. Accounts and their documents are numbered only in the
// series of an organisation that is there: organisation 0, or one no row has (read
// inside the transaction), raises error 5 and writes nothing.
std::int32_t InsertNumbered(NumberSeries series, std::int32_t organisationId,
                            const std::function<std::int32_t(const QString& number)>& insert);

// The prefix the organisation's numbers are shown and printed with ("" for none).
QString SeriesPrefix(NumberSeries series, std::int32_t organisationId);
// A number a worker typed for a row of the organisation's series, as the series keeps it
// (TypedSeriesNumber with the organisation's prefix): "03", " 3" and "АБ 3" give "3";
// one that does not read as a number raises error 5 naming the limit.
QString TypedNumber(NumberSeries series, std::int32_t organisationId, const QString& typed);
// Whether a number typed (or worked out) and a stored one are one number of the
// organisation's series (SameSeriesNumber: the typed one read with the prefix, the stored
// one as it stands).
bool SameNumber(NumberSeries series, std::int32_t organisationId, const QString& typed, const QString& stored);

// How far past the series' next a typed number goes before the worker is asked.
constexpr std::int64_t kNumbersPastNextAsked = 100;
// The question a worker answers before a row typed over to `typed` (read with `asRead`)
// takes it in the organisation's series of `year`: when it is a number more than
// kNumbersPastNextAsked past the series' next, which the series would then go on from
// (after kHighestSeriesNumber, from none). None for a number the same as read, no
// number, or one near enough.
std::optional<QString> FarNumberQuestion(NumberSeries series, std::int32_t organisationId, int year, const QString& typed,
                                         const QString& asRead);
// The number a row of the series of `year` is written with when the worker's box holds
// `typed` and the row was read with `asRead`: the one read, exactly as stored, while
// `typed` is the same number; else `typed` read as TypedNumber reads it (error 5 naming
// the limit). A number FarNumberQuestion would ask about is error 5 unless `farAgreed`
// (the worker answered «Да»); year 0 (a row with no date, in no series yet) asks nothing.
QString NumberToWrite(NumberSeries series, std::int32_t organisationId, int year, const QString& typed,
                      const QString& asRead, bool farAgreed);

// A number a worker gives a row by hand (typed over, or kept while the row goes into
// another organisation's or year's series) must not be one its series holds already in
// that organisation and year: another row of the series holding it (the row `own`
// itself left out) raises error 5, naming that row ("Номер 3 уже занят: Счет № 3 от
// 01.12.2026"), so that the caller's transaction writes nothing. An empty number holds
// nothing. Numbers are compared by value: "04" and "4" are one number. Read inside the
// caller's write transaction: two workstations giving one
// number at once wait for each other, and the second is refused.
void RequireNumberFree(NumberSeries series, std::int32_t organisationId, int year, const QString& number,
                       std::int32_t own);
// A seam for tests of two workstations giving one number at once: called whenever
// RequireNumberFree has found the number free, before the caller's posting is committed,
// so that a test can hold one workstation there while the other gives the same number.
// None by default (the program's case); an empty function removes it.
void setNumberFoundFreeHook(std::function<void()> hook);
// The row of the series that holds the number (as stored, read as it stands) in the
// organisation's year (`own` left out) as the message names it ("Счет № 3 от 01.12.2026"); empty when none does.
QString NumberHolder(NumberSeries series, std::int32_t organisationId, int year, const QString& number, std::int32_t own);
