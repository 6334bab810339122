#pragma once
// What the main window reads when it first loads, read ahead while the worker's password
// is being checked: the file's pages come into the connection's cache (the first start of
// the day reads them over the network), and nothing is shown. The main window then reads
// them again from the cache; only the counts of the open works, the largest of the reads,
// are kept and handed to its first load rather than counted twice.
#include <optional>

#include "Clock.h"
#include "accounts/WorkCounters.h"

void ReadAheadMainWindow();

// The counts of the works the reading ahead found for that day, handed over once: a
// second call, another day, or a reading ahead more than a minute old gives nothing.
std::optional<DayWorkCounts> TakeReadAheadWorkCounts(vb::Date day);
