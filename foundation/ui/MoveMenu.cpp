/*
 * Reuses a growing set of menu items for a list of varying length, and takes a moved row out of a
 * grid.
 */
#include "foundation/ui/MoveMenu.h"

#include "FlexGrid.h"
#include "Menu.h"
#include "Recordset.h"
#include "foundation/ui/GridUtils.h"

void FillMoveMenu(vb::Menu* parent, std::vector<vb::Menu*>& items, const QString& itemName, dao::Recordset& rs,
                  const QString& none, const std::function<void(vb::Menu*)>& moveTo) {
  // Counts the items in use; those from n on are left from a longer list.
  std::size_t n = 0;
  auto next = [&](const QString& caption, const QString& tag) {
    if (n == items.size()) {
      vb::Menu* item = parent->add(itemName, caption);
      item->setIndex(static_cast<int>(n));
      // The handler is set only when the item is made, so a later fill's moveTo reaches only items
      // added then.
      item->Click = [moveTo, item] { moveTo(item); };
      items.push_back(item);
    }
    vb::Menu* item = items[n++];
    item->setCaption(caption);
    item->setTag(tag);
    item->setVisible(true);
  };
  for (; !rs.Eof(); rs.MoveNext()) next(rs(1).Value().toString(), rs(0).Value().toString());
  if (n == 0) next(none, QStringLiteral("0"));
  for (std::size_t i = n; i < items.size(); ++i) items[i]->setVisible(false);
}

void RemoveMovedRow(vb::FlexGrid* grid, int row, int counterCol) {
  // RemoveRow is given no row number, so the row is made current first.
  grid->setRow(row);
  RemoveRow(grid);
  for (int r = 1; r < grid->Rows(); ++r) grid->setTextMatrix(r, counterCol, QString::number(r));
  grid->setCol(0);
  grid->setColSel(0);
}
