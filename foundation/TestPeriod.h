#pragma once
// Whether documents of a date may be created, changed or deleted: only in an open
// editing period (a month of the table Periods).
#include <cstdint>

#include "VbDate.h"

// True when documents of that date may be edited. warn -1: tell the user about a closed
// month and about a month outside the editable range; any other non-zero value: only
// about the range; 0: say nothing.
bool TestPeriod(vb::Date date, std::int16_t warn);
