/*
 * Fills the cartridge windows' grids from parameterised queries and turns cell text and computed
 * widths into whole numbers.
 */
#include "cartridge_setup/windows/EditorGrids.h"

#include "Recordset.h"
#include "foundation/Globals.h"
#include "foundation/ui/mdApi.h"

namespace cartgrid {

int twips(double v) { return static_cast<int>(vb::roundHalfEven(v)); }

std::int32_t CellNumber(const QString& cell) {
  const vb::Variant v(cell);
  return !cell.trimmed().isEmpty() && v.isNumeric() ? v.toLong() : 0;
}

void FillList(vb::FlexGrid* grid, std::vector<GridColSpec> cols, const cartridge_setup::cartref::Query& q,
              const RowObserver& onRow) {
  // The columns travel through the global GridCols, so they must be set before RefreshFGridTotal,
  // which takes no column argument.
  GridCols = std::move(cols);
  dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
  RefreshFGridTotal(grid, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, onRow);
}

}  // namespace cartgrid
