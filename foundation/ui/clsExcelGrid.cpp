#include "foundation/clsExcel.h"

// The one member of clsExcel that reads a grid: it is built with the windows, so that
// the class links no window where it writes only rows and records.
#include <vector>

#include "CellText.h"
#include "FlexGrid.h"

namespace {

// A grid's text as it goes into a cell.
vb::Variant gridCellValue(const QString& text) {
  if (text.isEmpty()) return 0.0;
  if (auto n = xl::numberFromText(text)) return *n;
  if (auto d = xl::dateFromText(text)) return *d;
  return text;
}

}  // namespace

void clsExcel::PrintFromFlexGrid(vb::FlexGrid& grid, std::int16_t skip, std::int16_t lastColumn,
                                 std::int16_t headerRows) {
  row_ += skip;
  const int last = lastColumn == 0 ? grid.Cols() - 1 : lastColumn;
  std::vector<int> shown;
  for (int c = 0; c <= last; ++c)
    if (grid.ColWidth(c) > 0) shown.push_back(c);
  const int columns = int(shown.size());
  if (headerRows == 1) {
    markTableStart(row_);
    for (int k = 0; k < columns; ++k) sheet_.setValue(row_, k + 1, grid.TextMatrix(0, shown[k]));
    for (int k = 0; k < columns; ++k) ExcelHeaderStyle(sheet_.cell(row_, k + 1));
  }
  for (int r = headerRows; r < grid.Rows(); ++r) {
    row_ += 1;
    markTableStart(row_);
    for (int k = 0; k < columns; ++k) {
      sheet_.setValue(row_, k + 1, gridCellValue(grid.TextMatrix(r, shown[k])));
      sheet_.cell(row_, k + 1).borderAround(xl::BorderWeight::Hairline);
    }
  }
  if (columns > 0) sheet_.range(1, 1, row_, columns).autoFitColumns();
}
