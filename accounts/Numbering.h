#pragma once
// Numbers of the centre's documents: plain decimal numbers kept as text, one series per
// own organisation and calendar year. A new document takes its number in the year of
// today, not of its date; an account that goes over to another organisation keeps its
// date and so takes the new number in the series of its own year (its documents in
// theirs), where it is counted from then on. A series continues from the highest number
// of the year, read as foundation/SeriesNumber.h reads every number of a series and
// counted in whole numbers; numbers edited by hand into something else do not count, and
// the organisation's prefix is never part of a number (it is shown and printed beside
// it: a number typed with it is kept without it).
//
// Several workstations share one database: a number is read and its row written in one
// write transaction (BEGIN IMMEDIATE), so two workstations making documents of one
// organisation at the same moment wait for each other and never take the same number.
#include <QString>
#include <cstdint>
#include <functional>

#include "foundation/SeriesNumber.h"

enum class NumberSeries {
  Accounts,          // AccountT, by its own organisation
  AccountDocuments,  // AccountActT: acts, waybills and cash memos together, by the
                     // organisation of the account that owns them
  HandOverActs,      // VcartT: exchange-fund and issue acts together, by their organisation
};

// The next number of the series for the organisation in the current year: "1" for the
// year's first. A series whose highest number is kHighestSeriesNumber has no next one:
// error 5, nothing taken. Read alone it reserves nothing; a row that takes it is written through
// InsertNumbered.
QString NextNumber(NumberSeries series, std::int32_t organisationId);
// The same in the series of that calendar year.
QString NextNumber(NumberSeries series, std::int32_t organisationId, int year);

// Reads the next number of the series and has `insert` write the row that takes it, in
// one write transaction (a savepoint of the caller's when one is open). `insert` gets
// the number and returns the new row's id, which is returned. An error takes the row
// back and goes to the caller. Accounts and their documents are numbered only in the
// series of an organisation that is there: organisation 0, or one no row has (read
// inside the transaction), raises error 5 and writes nothing.
std::int32_t InsertNumbered(NumberSeries series, std::int32_t organisationId,
                            const std::function<std::int32_t(const QString& number)>& insert);

// The prefix the organisation's numbers are shown and printed with ("" for none).
QString SeriesPrefix(NumberSeries series, std::int32_t organisationId);
// A number a worker typed for a row of the organisation's series, as the series keeps it
// (TypedSeriesNumber with the organisation's prefix): "04", " 3" and "АБ 3" give "3";
// one that does not read as a number raises error 5 naming the limit.
QString TypedNumber(NumberSeries series, std::int32_t organisationId, const QString& typed);
// Whether the two numbers are one number of the organisation's series (SameSeriesNumber).
bool SameNumber(NumberSeries series, std::int32_t organisationId, const QString& a, const QString& b);
// The number a row is written with when the worker's box holds `typed` and the row was
// read with `asRead`: the one read, exactly as stored, while `typed` is the same number;
// else `typed` read as TypedNumber reads it (error 5 naming the limit).
QString NumberToWrite(NumberSeries series, std::int32_t organisationId, const QString& typed, const QString& asRead);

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
// The row of the series that holds the number in the organisation's year (`own` left
// out) as the message names it ("Счет № 3 от 01.12.2026"); empty when none does.
QString NumberHolder(NumberSeries series, std::int32_t organisationId, int year, const QString& number, std::int32_t own);
