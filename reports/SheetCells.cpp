/*
 * Writes bordered cells, as numbers where the text reads as one, and sets the outline of grouped
 * worksheets; sheetOf comes first, turning the layout into the sheet that the other two functions
 * work on.
 */
#include "reports/SheetCells.h"

#include "VbError.h"
#include "Worksheet.h"
#include "printing/DocumentAmounts.h"

namespace reports {

xl::Worksheet& sheetOf(print::ReportLayout& L) {
  if (!L.exSheetReport) vb::raise(vb::err::ObjectRequired);
  return *L.exSheetReport;
}

void putCell(xl::Worksheet& ws, int row, int col, const QString& text, bool asNumber) {
  xl::Range r = ws.cell(row, col);
  const std::optional<double> n = asNumber ? printing::numberInText(text) : std::nullopt;
  if (n)
    r.setValue(*n);
  else
    r.setValue(text);
  r.borderAround(xl::BorderWeight::Thin);
}

void collapseToLevelOne(xl::Worksheet& ws) {
  ws.setOutline({false, true, true});
  ws.showRowLevels(1);
}

}  // namespace reports
