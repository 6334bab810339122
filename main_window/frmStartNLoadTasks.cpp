// The task journal's loader: the whole journal of the period, or the one row of a task
// that its card has just saved.
#include "Clock.h"
#include "FlexGrid.h"
#include "Recordset.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridRedraw.h"
#include "foundation/ui/GridUtils.h"
#include "main_window/TaskJournal.h"
#include "main_window/frmStartN.h"

void frmStartN::LoadToFormTask(std::int32_t& taskId) {
  JournalWidthSetting = 90;
  vb::FlexGrid* grid = fgrWork[4];
  withGridRedraw(
      grid, [&] {
        const std::int32_t id = taskId;
        dao::Recordset rs = MainDb.OpenRecordset(TaskJournalSql(journalFilters(JournalSettings::None), id), dao::dbOpenSnapshot);
        const vb::Date today = vb::Now();
        if (id >= 1) {
          // The row keeps the layout of the last full load: it is put in place of the
          // task's row, or at the end when the journal did not list it.
          RefreshFGridOneRecord(grid, rs, 1);
          grid->setRedraw(false);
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
        ColumnWidthRead(grid, JournalWidthSetting);
        grid->setRedraw(true);
      },
      [] { return QStringLiteral("LoadToFormTask"); });
}
