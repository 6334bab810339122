#pragma once
// The task journal of the tasks section, fgrWork(4): the staff tasks of the period, or
// the one row of a task just saved, with overdue tasks in dark red.
#include <QString>
#include <cstdint>
#include <vector>

#include "VbDate.h"
#include "main_window/JournalLoading.h"

// taskId 0: the journal of the period and filters; 1 or more: that one task, whatever
// the period and the filters.
QString TaskJournalSql(const JournalFilters& filters, std::int32_t taskId = 0);
std::vector<GridColSpec> TaskJournalColumns(std::int32_t gridWidth);

// Formats a data row as the journal shows it: overdue and not executed in dark red, the
// executed flag as "Да"/"Нет", the content on one line, the status colour on the row
// number.
void FormatTaskRow(vb::FlexGrid* grid, int row, vb::Date today);
// The same for each row as the journal filler writes it, from the row's record.
RowObserver TaskRowFormatter(vb::FlexGrid* grid, vb::Date today);
