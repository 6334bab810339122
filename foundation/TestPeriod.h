#pragma once
// Whether documents of a date may be created, changed or deleted: only in an open
// editing period (a month of the table Periods). The one home of the rule: a window asks
// TestPeriod before it lets the worker edit, and every posting that writes a dated
// record passes DatesInOpenPeriods, whichever window called it.
#include <cstdint>
#include <optional>

#include "VbDate.h"
#include "foundation/Refusal.h"

// The worker's message when documents of that date may not be edited: "На <date> период
// редактирования документов закрыт!" for a closed month, "Дата <date> выходит за
// допустимые пределы для редактирования!…" for a month without a period; empty while the
// month is open. Shows nothing (the current month, and the one before it in the same
// year, get their period when they have none yet).
Refusal PeriodRefusal(vb::Date date);

// The same answer as PeriodRefusal, read only: a month kept in Periods as it is kept, one
// not kept yet open only while it may still come into being (the current month or the
// one just passed). Nothing is made for the month asked about.
bool PeriodOpenAsStored(vb::Date date);

// True when documents of that date may be edited. warn -1: tell the user about a closed
// month and about a month outside the editable range; any other non-zero value: only
// about the range; 0: say nothing.
bool TestPeriod(vb::Date date, std::int16_t warn);

// Inside a posting that writes a dated record: the date the record had as stored (none
// for a new or an undated one) and the date it gets (none: it keeps or loses its date)
// both lie in open periods. Otherwise the first one's PeriodRefusal is told (held while
// the posting is open) and false comes back, for the body to return: nothing of it stays.
// A record of a closed month is neither changed nor moved out of it, and none is moved in.
bool DatesInOpenPeriods(std::optional<vb::Date> had, std::optional<vb::Date> gets);
