/*
 * Runs the task journal in grid fgrWork[4]: fills it, refreshes a single row, opens a task's
 * window and deletes a task. The actions read the task from the grid's current row, relying on the
 * layout of TaskJournalColumns: column 0 holds the task's Id, 10 the creator's Id and 11 the
 * creator's name. Moving those columns breaks deletion and opening.
 */
#include "main_window/TaskSection.h"

#include "Dialogs.h"
#include "FlexGrid.h"
#include "accounts/DocumentDeletion.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/HeldMessages.h"
#include "foundation/WorkValues.h"
#include "main_window/JournalRow.h"
#include "main_window/frmStartN.h"
#include "foundation/ReportRequest.h"
#include "main_window/RowMenuItems.h"
#include "staff/TaskDeletion.h"
#include "warehouse/StockDeletion.h"
#include "Clock.h"
#include "Recordset.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/ui/GridRedraw.h"
#include "main_window/TaskJournal.h"
#include <iterator>
#include "cartridges/BarCodes.h"
#include "cartridges/clsModel.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/JournalRefresh.h"
#include "foundation/Settings.h"
#include "foundation/WorkText.h"
#include "warehouse/clsTovar.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"

namespace {

using journal_row::cell;
using journal_row::openRowWindow;
using journal_row::chosen;
using journal_row::numeric;
using journal_row::value;

using journal_row::confirmed;
using journal_row::removeCurrentRow;


}  // namespace

namespace {

using journal_row::cell;
using journal_row::chosen;
using journal_row::numeric;
using journal_row::number;

}  // namespace

void TaskSection::mnuDeleteTask_Click() {
  vb::FlexGrid* g = w.fgrWork[4];
  try {
    // Row 0 is the heading. The numeric checks come first because both cells are converted to
    // numbers below; a row that fails them is passed over silently.
    if (g->Row() < 1 || g->Row() >= g->Rows() || !numeric(g, 0) || !numeric(g, 10)) return;
    // Only the task's creator deletes it.
    if (value(g, 10).toLong() != NZES(vb::Variant(CurrentWorkerId()), vb::Variant(0)).toLong()) {
      vb::MsgBox(QStringLiteral("Удалить задание № ") + cell(g, 0) + QStringLiteral(" может только ") + cell(g, 11) + u'!',
                 vb::vbExclamation, vb::appTitle());
      return;
    }
    if (!confirmed(QStringLiteral("Подтверждаете удаления задания?"))) return;
    const Outcome outcome = DeleteTask(value(g, 0).toLong());
    // Messages are shown whether or not the deletion went through, but the row leaves the grid
    // only when it did.
    ShowMessages(outcome.messages);
    if (outcome.done) removeCurrentRow(g);
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" mnuDeleteTask_Click"));
  }
}

// An id of 1 or more refreshes that one task, even outside the period and filters; 0 reloads the
// whole journal.
void TaskSection::LoadToFormTask(std::int32_t& taskId) {
  // Set before the load because ColumnWidthRead uses it at the end to fetch the widths.
  w.JournalWidthSetting = 90;
  vb::FlexGrid* grid = w.fgrWork[4];
  withGridRedraw(
      grid, [&] {
        const std::int32_t id = taskId;
        dao::Recordset rs = MainDb.OpenRecordset(TaskJournalSql(w.journalFilters(frmStartN::JournalSettings::None), id), dao::dbOpenSnapshot);
        const vb::Date today = vb::Now();
        if (id >= 1) {
          // The row keeps the layout of the last full load: it is put in place of the
          // task's row, or at the end when the journal did not list it.
          RefreshFGridOneRecord(grid, rs, 1);
          grid->setRedraw(false);
          // The row is looked up again by Id, since it may have been replaced in place or added at
          // the end.
          if (const std::int32_t row = FlexFindRowById(id, grid, 0); row > 0) FormatTaskRow(grid, row, today);
        } else {
          // Each row formatted as it is written; the current cell ends where the
          // formatting of the last row leaves it.
          int col = -1;
          fillJournal(grid, rs, TaskJournalColumns(grid->Width()), {}, 0,
                      [&, format = TaskRowFormatter(grid, today)](int row, dao::Recordset& record) {
                        format(row, record);
                        col = grid->Col();
                      });
          grid->setRedraw(false);
          if (grid->Rows() > 1) {
            grid->setRow(grid->Rows() - 1);
            if (col >= 0) grid->setCol(col);
          }
        }
        // The stored widths go to the view with the rows, in one layout.
        ColumnWidthRead(grid, w.JournalWidthSetting);
        grid->setRedraw(true);
      },
      [] { return QStringLiteral("LoadToFormTask"); });
}

void TaskSection::openTaskRow(vb::FlexGrid* g, std::int32_t rowId) {
  if (cell(g, 0).isEmpty()) return;
  CurrentTask = number(g, 0);
  openRowWindow("frmTask", vb::vbModeless, 4, rowId);
  // The window is modeless, so this runs while it is open, not after it closes.
  OpenedFromJournal = true;
}

void TaskSection::rowMenu(vb::FlexGrid*) {
  w.PopupMenu(row_menu::item(w, "mnuRightTask"));
}

void TaskSection::loadJournal() {
  w.journalStatus([this] {
    // LoadToFormTask takes a non-const reference, so the 0 for the full journal needs a variable.
    std::int32_t all = 0;
    LoadToFormTask(all);
  });
}
