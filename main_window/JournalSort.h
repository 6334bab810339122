#pragma once
// How a journal grid sorts by a clicked column: the kind of order depends on the
// section, the journal's view and the column. Kept apart from the window so that the
// choice can be read and checked as the table it is.
#include <cstdint>

enum class JournalSortKind {
  Text,        // the grid's generic order
  Numeric,     // numbers
  Date,        // day, month and year; a cell without a date counts as 0
  BarCode,     // text order, and the direction is kept for the journal's next load
  AdminCost,   // ascending numeric, descending generic
  ModelKeys,   // the price list's model columns 2 to 4 together
  Never,       // the view is never reordered
  Nothing,     // no journal of a section is shown: nothing is sorted
};

// The view is the cartridge journal's kind in section 1, the index of the chosen view
// option in sections 2, 3 and 6 (-1 when none is chosen), and unused in section 7.
JournalSortKind SortKindFor(int activeModule, int view, int col, int userStatus);
