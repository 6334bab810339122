#pragma once
// Cells of the list printouts' worksheets: a grid's text written as a number when it
// reads as one (blanks around it allowed), else as the text; bordered.
#include <QString>

#include "ReportLayout.h"

namespace xl {
class Worksheet;
}

namespace reports {

// The sheet of an Excel build; error 91 when the container gave none.
xl::Worksheet& sheetOf(print::ReportLayout& L);
// A bordered cell: a number when `asNumber` and the text reads as one, else the text.
void putCell(xl::Worksheet& ws, int row, int col, const QString& text, bool asNumber);
// The outline of the grouped sheets: summary rows above their details, summary columns to
// the right, automatic styles, the details collapsed.
void collapseToLevelOne(xl::Worksheet& ws);

}  // namespace reports
