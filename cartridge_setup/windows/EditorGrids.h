#pragma once
// What the cartridge reference windows do alike with their grids: a list laid out by its
// columns and filled from a query, the number a cell holds, widths in whole twips.
#include <QString>
#include <cstdint>
#include <vector>

#include "cartridge_setup/CartReferenceLists.h"
#include "foundation/ui/GridFill.h"

namespace vb {
class FlexGrid;
}

namespace cartgrid {

// A computed width or position in whole twips (halves to even).
int twips(double v);
// The whole number a cell holds (an Id or a code); 0 for an empty cell or another text.
std::int32_t CellNumber(const QString& cell);
// Lays the grid out by the columns and fills it with the query's rows from the main
// database, numbering the rows; onRow sees each row's record (RefreshFGridTotal).
void FillList(vb::FlexGrid* grid, std::vector<GridColSpec> cols, const cartridge_setup::cartref::Query& q,
              const RowObserver& onRow = {});

}  // namespace cartgrid
