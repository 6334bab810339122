/*
 * Turns a period into SQL date texts, adds code filters to an SQL text, rounds column widths, and
 * hands a layout with an open recordset to the grid filler.
 */
#include "main_window/JournalLoading.h"

#include <algorithm>
#include <cmath>

#include "FlexGrid.h"
#include "Recordset.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/WorkDates.h"

PeriodBounds PeriodBounds::of(vb::Date begin, vb::Date end) {
  // The end's time of day is dropped: 31 January 15:00 gives an end of 31 January 23:59:59 and a
  // day after of 1 February.
  return PeriodBounds{DateConv(begin), DateConvTime(DateLastTimeDay(end.dateOnly())),
                      DateConv(end.dateOnly().addDays(1))};
}

void addCodeFilter(QString& sql, const char16_t* piece, std::int32_t code) {
  // Only 0 switches the filter off; a code of -1 is still appended, as "-1".
  if (code != 0) sql += QString::fromUtf16(piece) + QString::number(code);
}

std::int32_t twips(double width) { return static_cast<std::int32_t>(std::nearbyint(width)); }

std::int32_t widthUnit(std::int32_t gridWidth, int parts) { return twips(static_cast<double>(gridWidth) / parts); }

std::int32_t widthUnit(const vb::FlexGrid* grid, int parts) { return widthUnit(grid->Width(), parts); }

void fillJournal(vb::FlexGrid* grid, dao::Recordset& rs, const std::vector<GridColSpec>& columns, const FillPairs& p,
                 std::int16_t layout, const RowObserver& onRow, bool append) {
  GridCols = columns;
  // Taken before the fill changes the row count; at least 1, so the heading row 0 is skipped.
  const int firstRow = append ? std::max(1, grid->Rows()) : 1;
  RefreshFGridTotal(grid, rs, layout, 0, append, true, vb::Variant(), p.colourSource, p.colourTarget, p.docColumn,
                    p.docIcon, p.flagField, p.flagIcon, p.colourSource2, p.colourTarget2, onRow);
  // A date that carries its time (a work billed or issued today) is shown whole.
  FlexFitDateColumns(grid, firstRow);
}
