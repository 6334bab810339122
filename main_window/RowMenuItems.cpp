/*
 * Sets the visibility and check marks of the main window's menu items, found by name at each call,
 * so a caller prepares the items first and pops the menu up last.
 */
#include "main_window/RowMenuItems.h"

#include "Variant.h"
#include "foundation/Settings.h"
#include "main_window/frmStartN.h"

namespace row_menu {

vb::Menu* item(frmStartN& w, const char* name) { return w.item(QString::fromLatin1(name)); }

void deleteItems(frmStartN& w, bool visible) {
  item(w, "mnuDelete")->setVisible(visible);
  item(w, "mnuDeleteAll")->setVisible(visible);
}

void dateFilters(frmStartN& w, bool visible) {
  item(w, "mnuFilterInp")->setVisible(visible);
  item(w, "mnuFilterOut")->setVisible(visible);
}

void checkDateFilters(frmStartN& w, int setting) {
  // Anything other than "1", the default 0 included, checks the receipt filter, so one of the two
  // is checked.
  const bool byIssue = ReadPar(static_cast<std::int16_t>(setting), vb::Variant(0)) == QLatin1String("1");
  item(w, "mnuFilterOut")->setChecked(byIssue);
  item(w, "mnuFilterInp")->setChecked(!byIssue);
}

void plainItems(frmStartN& w) {
  item(w, "mnuView")->setVisible(false);
  deleteItems(w, false);
  dateFilters(w, false);
  item(w, "mnuWidthDefault")->setVisible(true);
}

void noRecord(frmStartN& w) {
  plainItems(w);
  w.PopupMenu(item(w, "mnuRight"));
}

}  // namespace row_menu
