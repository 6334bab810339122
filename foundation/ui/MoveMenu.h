#pragma once
// Moving a row of a reference editor's list to another owner (a model to another
// manufacturer, a goods item to another group) from the popup: the submenu of the
// owners it can move to, and the row leaving the list once it has moved.
#include <QString>
#include <functional>
#include <vector>

namespace dao {
class Recordset;
}
namespace vb {
class FlexGrid;
class Menu;
}  // namespace vb

// Fills the submenu afresh: one item per record (its field 1 the caption, its field 0
// the tag), the items made as needed under `parent` with `itemName` and those left over
// from a longer list hidden; with no record, the one item `none` with tag 0. A click on
// an item calls moveTo with it.
void FillMoveMenu(vb::Menu* parent, std::vector<vb::Menu*>& items, const QString& itemName, dao::Recordset& rs,
                  const QString& none, const std::function<void(vb::Menu*)>& moveTo);
// The row leaves the list: the rows below move up and are numbered again in the counter
// column, and the current column and its selection go to 0.
void RemoveMovedRow(vb::FlexGrid* grid, int row, int counterCol);
