/*
 * Finds a column's position by scanning in table order; the first match wins.
 */
#include "SchemaInfo.h"

#include "RussianText.h"

namespace dao {

int TableInfo::columnIndex(QStringView column) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (vb::text::equal(columns[i].name, column)) return static_cast<int>(i);
  return -1;
}

}  // namespace dao
