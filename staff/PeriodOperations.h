#pragma once
// The editing periods as the administrator keeps them (table Periods, one row a month):
// months added, closed and reopened, re-dated while no work was done in them, deleted,
// and their works recounted. Documents may be written only on dates of an open month
// (TestPeriod).
//
// Rules every operation keeps, whoever calls it:
// - a month has one row: a year and month that another row holds is refused with
//   "Период уже существует!", looked up inside the operation's own transaction, so two
//   workstations adding the same month make one row;
// - a month in which works were done is not deleted (its works counted afresh), and one
//   whose recorded works are above 0 keeps its year and month (error 5 for a caller that
//   tries);
// - a row is saved only while it still holds what the window loaded: a row another
//   workstation changed meanwhile raises 3197 and nothing of the save stays;
// - a month given a new year or month takes one of the window's lists (months 1 to 12,
//   years 2000 to 2050); anything else, and an id that points nowhere (a row another
//   workstation deleted meanwhile), raises error 5 and nothing is written.
//
// Every write is one operation (InOneTransaction), the event journal written inside it;
// a refusal comes back in the outcome for the window to show once it has ended.
#include <QString>
#include <cstdint>
#include <vector>

#include "foundation/Operation.h"

namespace staff {

// "Период уже существует!"
QString RepeatedPeriod();
// "Запрещено удалять период в котором были произведены работы!"
QString PeriodWithWorks();

// The window's list: Id, Year, Month, Closed (twice: its code and its text), Works, the
// latest month first.
QString PeriodsListSql();

// Whether a row other than `except` holds the month.
bool PeriodExists(std::int16_t month, std::int16_t year, std::int32_t except = 0);

// A month as the window saves it, with the values it held when the list was loaded.
struct PeriodRow {
  std::int32_t id = 0;
  std::int16_t year = 0, month = 0;
  bool closed = false;
  std::int16_t loadedYear = 0, loadedMonth = 0;
  bool loadedClosed = false;
};

struct AddedPeriod {
  std::int32_t id = 0;
  // The works of the month, stored with it.
  std::int32_t works = 0;
};
// A new open month with its works counted; refused when the month has a row already.
Result<AddedPeriod> AddPeriod(std::int16_t month, std::int16_t year);

// Writes year, month and state of each row (Works is never written here); rows without
// an Id are passed over. Refused, with nothing written, when a row would repeat another
// row's month.
Outcome SavePeriods(const std::vector<PeriodRow>& rows);

// Deletes the month; refused while works were done in it (counted afresh as well as by
// the last recount).
Outcome DeletePeriod(std::int32_t id);

struct Month {
  std::int16_t month = 0, year = 0;
};
// Counts the works of each month and stores each count in the month's row; a month
// without a row counts 0 and nothing is stored for it. The counts come back in the order
// of the months given.
Result<std::vector<std::int32_t>> RecountPeriods(const std::vector<Month>& months);

}  // namespace staff
