// Bringing a view of the main window up to date after a window opened from it stored or
// deleted rows (foundation/ui/JournalRefresh.h): the journal is loaded again as "Журнал"
// loads it, and the worker finds himself on the row he was on.
#include "FlexGrid.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/JournalRefresh.h"
#include "main_window/frmStartN.h"

void frmStartN::refreshView(MainView view, std::int32_t rowId) {
  if (MainFormLoading || !isLoaded()) return;
  if (view == MainView::Dashboards) {
    LoadToFormLimits();
    LoadToFormMoving();
    LoadToFormServiceState();
    LoadToFormBorgs();
    return;
  }
  const int index = static_cast<int>(view);
  if (!fgrWork.exists(index)) return;
  vb::FlexGrid* grid = fgrWork[index];
  // A journal out of sight is loaded when its section is opened.
  if (!grid->isVisibleTo(this)) return;
  const int row = grid->Row();
  const int top = grid->TopRow();
  std::int32_t current = rowId;
  if (current == 0 && row >= 1 && row < grid->Rows()) current = static_cast<std::int32_t>(vb::val(grid->TextMatrix(row, 0)));
  RunSectionItem(*this, index + 1, 1);
  if (grid->Rows() < 2) return;
  // The row the window was opened on (or the one the worker had) stays the current one,
  // with the rows above it as they were where they still are.
  const std::int32_t found = current != 0 ? FlexFindRowById(current, grid, 0) : 0;
  if (found < 1) return;
  if (top >= 1 && top <= found && top < grid->Rows()) grid->setTopRow(top);
  SelectRow(grid, found, static_cast<std::int16_t>(grid->Cols() - 1), false, top < 1 || top > found);
}
