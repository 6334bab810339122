#pragma once
// A grid on a plain widget, filled with texts under its header row.
#include <QString>
#include <vector>

#include "FlexGrid.h"

// Rows of texts after the header row, every row of the same width; no fixed columns.
inline void fillRows(vb::FlexGrid* g, const std::vector<std::vector<QString>>& rows) {
  g->setFixedCols(0);
  g->setCols(static_cast<int>(rows.front().size()));
  g->setRows(static_cast<int>(rows.size()) + 1);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) g->setTextMatrix(r + 1, c, rows[r][c]);
}
