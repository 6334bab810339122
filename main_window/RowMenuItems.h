#pragma once
// The items of the journal grids' right-button menu that the sections share: a section's
// row menu shows, checks and enables them as its row asks. An item that a press does not
// set keeps the state the previous press left.
class frmStartN;
namespace vb {
class FlexGrid;
class Menu;
}  // namespace vb

namespace row_menu {

vb::Menu* item(frmStartN& w, const char* name);
// The deletion of a row and of its whole document.
void deleteItems(frmStartN& w, bool visible);
// The filters by the date of receipt or of issue.
void dateFilters(frmStartN& w, bool visible);
// Checks the date filter that shared setting `setting` holds ("1": by issue).
void checkDateFilters(frmStartN& w, int setting);
// The items of a row that is no record, where the service grid's menu starts too.
void plainItems(frmStartN& w);
// The menu of a row that is no record.
void noRecord(frmStartN& w);

}  // namespace row_menu
