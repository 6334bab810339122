#include "warehouse/windows/WriteOffLog.h"

#include "FlexGrid.h"
#include "Variant.h"
#include "foundation/GridUtils.h"
#include "warehouse/clsTovar.h"

namespace {

QString text(double v) { return vb::Variant(v).toString(); }
QString text(std::int32_t v) { return QString::number(v); }

bool holdsId(const vb::FlexGrid* grid, int row) {
  return row >= grid->FixedRows() && row < grid->Rows() && vb::Variant(grid->TextMatrix(row, 0)).isNumeric();
}

}  // namespace

void WriteOffLog(vb::FlexGrid* grid, WriteOffRequest& request) {
  if (!grid) return;
  clsTovar item;
  item.setInit(request.Id_Tovar);
  const QString group = text(item.GroupeCode());
  const QString name = item.Name();
  for (const WriteOffRecord& w : request.Written) {
    const bool firstOfCard = request.Type == 2 && w.batchCount == 1;
    if (!firstOfCard && holdsId(grid, request.LogRow)) {
      AddEmptyString(grid);
      request.LogRow = grid->Rows() - 1;
    }
    const int r = request.LogRow;
    auto set = [&](int col, const QString& value) { grid->setTextMatrix(request.LogRow, col, value); };
    switch (request.Type) {
      case 4:
        set(0, text(w.outputId));
        set(1, text(w.targetBatchId));
        set(2, text(r));
        set(3, group);
        set(4, request.Text1);
        set(5, text(request.Id_Tovar));
        set(6, name);
        set(7, request.Text2);
        set(8, text(w.qty));
        set(9, text(w.price));
        set(10, text(w.sum));
        break;
      case 2:
        if (firstOfCard) {
          request.LogRow = grid->Rows() - 1;
        } else {
          // A later row of the same goods line repeats what the line shows.
          for (int col = 2; col <= 6; ++col) grid->setTextMatrix(request.LogRow, col, grid->TextMatrix(request.LogRow - 1, col));
        }
        set(0, text(w.outputId));
        set(1, text(request.LogRow));
        set(7, text(w.qty));
        set(8, text(w.price));
        set(10, text(w.sum));
        set(11, text(w.batchId));
        break;
      default:
        set(0, text(w.outputId));
        set(1, text(r));
        set(2, group);
        set(3, request.Text1);
        set(4, text(request.Id_Tovar));
        set(5, name);
        set(6, request.Text2);
        set(7, text(w.qty));
        set(8, text(w.price));
        set(9, text(w.sum));
        break;
    }
    if (request.Type != 2) {
      ++request.LogRow;
      if (request.LogRow == grid->Rows()) AddEmptyString(grid);
    }
  }
  const int last = grid->Rows() - 1;
  if (last >= grid->FixedRows() && !holdsId(grid, last)) {
    grid->setRow(last);
    RemoveRow(grid);
  }
}
