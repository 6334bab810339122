/*
 * Copies the records of a finished write-off into the document's grid, choosing the columns by the
 * request's type. The request's LogRow is the cursor: it names the row to fill and moves on as
 * records are written, so the caller gets it back changed. Issue and transfer keep an empty row
 * ready below the last record, and the closing step removes it.
 */
#include "warehouse/windows/WriteOffLog.h"

#include "FlexGrid.h"
#include "Variant.h"
#include "foundation/ui/GridUtils.h"
#include "warehouse/clsTovar.h"

namespace {

QString text(double v) { return vb::Variant(v).toString(); }
QString text(std::int32_t v) { return QString::number(v); }

// A row counts as taken once column 0 holds a number. Header rows and rows outside the grid do
// not.
bool holdsId(const vb::FlexGrid* grid, int row) {
  return row >= grid->FixedRows() && row < grid->Rows() && vb::Variant(grid->TextMatrix(row, 0)).isNumeric();
}

// Where each document shows the values of a log row; -1: not shown.
struct Columns {
  int id, target, row, group, text1, item, name, text2, qty, price, sum, batch;
};
constexpr Columns kTransfer{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1};
constexpr Columns kCard{0, -1, 1, -1, -1, -1, -1, -1, 7, 8, 10, 11};
constexpr Columns kIssue{0, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1};

}  // namespace

void WriteOffLog(vb::FlexGrid* grid, WriteOffRequest& request) {
  if (!grid) return;
  clsTovar item;
  item.setInit(request.Id_Tovar);
  const QString group = text(item.GroupeCode());
  const QString name = item.Name();
  const Columns& c = request.Type == 4 ? kTransfer : request.Type == 2 ? kCard : kIssue;
  for (const WriteOffRecord& w : request.Written) {
    // A card's first record ignores LogRow and fills the grid's last row, so the card must have
    // that row ready.
    const bool firstOfCard = request.Type == 2 && w.batchCount == 1;
    if (!firstOfCard && holdsId(grid, request.LogRow)) {
      AddEmptyString(grid);
      request.LogRow = grid->Rows() - 1;
    }
    if (firstOfCard) {
      request.LogRow = grid->Rows() - 1;
    } else if (request.Type == 2) {
      // A later row of the same goods line repeats what the line shows.
      for (int col = 2; col <= 6; ++col) grid->setTextMatrix(request.LogRow, col, grid->TextMatrix(request.LogRow - 1, col));
    }
    auto set = [&](int col, const QString& value) {
      // A column of -1 is one the document does not show, and the value is dropped.
      if (col >= 0) grid->setTextMatrix(request.LogRow, col, value);
    };
    set(c.id, text(w.outputId));
    set(c.target, text(w.targetBatchId));
    set(c.row, text(request.LogRow));
    set(c.group, group);
    set(c.text1, request.Text1);
    set(c.item, text(request.Id_Tovar));
    set(c.name, name);
    set(c.text2, request.Text2);
    set(c.qty, text(w.qty));
    set(c.price, text(w.price));
    set(c.sum, text(w.sum));
    set(c.batch, text(w.batchId));
    // Example for an issue with rows 0 to 3, row 3 being typed and two batches used: the first
    // record fills row 3 and row 4 is appended, the second fills row 4 and row 5 is appended, and
    // row 5 is removed at the end. A card leaves LogRow on the row just filled, so its next record
    // finds an id there and opens a new row.
    if (request.Type != 2) {
      ++request.LogRow;
      if (request.LogRow == grid->Rows()) AddEmptyString(grid);
    }
  }
  const int last = grid->Rows() - 1;
  if (last >= grid->FixedRows() && !holdsId(grid, last)) {
    // RemoveRow is given no row number, so the row to go is made the current one first.
    grid->setRow(last);
    RemoveRow(grid);
  }
}
