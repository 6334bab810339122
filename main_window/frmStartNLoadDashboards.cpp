// The loaders of the side dashboards and of the sales section's profit view.
#include <QCoreApplication>
#include <QHeaderView>
#include <QTableView>
#include <map>
#include <optional>

#include "Clock.h"
#include "FlexGrid.h"
#include "Recordset.h"
#include "Twips.h"
#include "accounts/WorkCounters.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFigures.h"
#include "foundation/ui/GridRedraw.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/StatusLine.h"
#include "foundation/WorkValues.h"
#include "main_window/Dashboards.h"
#include "main_window/frmStartN.h"
#include "service_centre/clsCartApp.h"
#include "warehouse/clsTovar.h"

namespace {

// Fills the small side grids. Each loader runs a query through fillDashboard, which lays the rows
// out within the grid's width, then goes over the rows from 1 (row 0 is the heading) to write
// counts or colour them, and lastly calls FitDashboardColumns, when the final texts are in.
// Figures are gathered for all rows at once and looked up by the id in column 0, so that column
// must hold the key the figures are grouped by.
constexpr std::uint32_t kRedText = 255;
// Colours are numbers with red in the low byte: 204 is a darker red than 255, and 0xFF0000 is
// blue.
constexpr std::uint32_t kDarkRedText = 204;

// An empty cell counts as 0, so a row without a limit is reckoned as having a limit of 0.
double cellNumber(vb::FlexGrid* grid, int row, int col) {
  const QString text = grid->TextMatrix(row, col);
  return text.isEmpty() ? 0 : vb::Variant(text).toDouble();
}
bool cellIsNumber(vb::FlexGrid* grid, int row, int col) { return vb::Variant(grid->TextMatrix(row, col)).isNumeric(); }

// An id missing from the map has no works to count and gives 0; the map is not changed by the
// lookup.
std::int32_t countOf(const std::map<std::int32_t, std::int32_t>& counts, std::int32_t id) {
  const auto it = counts.find(id);
  return it == counts.end() ? 0 : it->second;
}

dao::Recordset open(const QString& sql) { return MainDb.OpenRecordset(sql, dao::dbOpenSnapshot); }


// A dashboard's columns share the room inside its border exactly, without the filler
// column that lets a journal scroll on past its last column: a horizontal scroll bar
// would take one of the few rows a dashboard shows and push its merged title out of
// sight.
void fillDashboard(vb::FlexGrid* grid, dao::Recordset& rs, const std::vector<GridColSpec>& columns) {
  fillJournal(grid, rs, columns);
  // The last column is the filler; it goes to 0 before the widths are added up, so it takes no
  // part in the sum.
  grid->setColWidth(grid->Cols() - 1, 0);
  // Each column shows in whole pixels; the pixel or two that the roundings add up to
  // come off the widest column.
  int excess = -vb::pxFromTwips(grid->ClientWidth());
  int widest = 0;
  for (int c = 0; c < grid->Cols(); ++c) {
    // Added up in pixels, not twips, because each column is rounded on its own and only the
    // rounded widths show the overrun.
    excess += vb::pxFromTwips(grid->ColWidth(c));
    if (grid->ColWidth(c) > grid->ColWidth(widest)) widest = c;
  }
  // With 300 px inside the border and columns adding up to 302, the widest gives up 2 px. A sum
  // below the room is left as it is.
  if (excess > 0) grid->setColWidth(widest, grid->ColWidth(widest) - vb::twipsFromPx(excess));
}

// Widens a shown column to its heading, the room off the widest other column.
void fitColumnToHeading(vb::FlexGrid* g, int col) {
  // A column of width 0 is hidden and must stay so.
  if (g->Rows() < 1 || g->ColWidth(col) <= 0) return;
  // The heading's own width in the header's font, plus 10 px of room around it.
  const int need =
      vb::twipsFromPx(g->view()->horizontalHeader()->fontMetrics().horizontalAdvance(g->TextMatrix(0, col).trimmed()) + 10);
  const int lack = need - g->ColWidth(col);
  if (lack <= 0) return;
  int donor = -1;
  for (int c = 0; c < g->Cols(); ++c)
    if (c != col && (donor < 0 || g->ColWidth(c) > g->ColWidth(donor))) donor = c;
  g->setColWidth(col, need);
  // The donor gives way only if it stays at least as wide as the heading needs. For a need of 900
  // and a width of 600 the lack is 300: a donor of 1500 goes down to 1200, but one of 1100 would
  // be left with 800, so it keeps its width and the columns together grow by 300.
  if (donor >= 0 && g->ColWidth(donor) - lack >= need) g->setColWidth(donor, g->ColWidth(donor) - lack);
}

}  // namespace

// Centred columns are first fitted to their text, and the heading is checked after that, since the
// fit may have left the column narrower than its heading. The two passes over the whole grid come
// last because they work on the widths this loop settles.
void FitDashboardColumns(vb::FlexGrid* g) {
  for (int c = 0; c < g->Cols(); ++c) {
    const int align = g->ColAlignment(c);
    if (align >= vb::flexAlignCenterTop && align <= vb::flexAlignCenterBottom) FlexFitColumnToText(g, c);
    fitColumnToHeading(g, c);
  }
  FlexKeepFiguresWhole(g);
  FlexKeepColumnsInside(g);
}

void frmStartN::LoadToFormLimits() {
  vb::FlexGrid* grid = fgrLimits;
  // The step under way, named in the error message.
  QString step = QStringLiteral("Заполнение содержимого журнала списаний");
  try {
    const vb::Date today = vb::Now().dateOnly();
    dao::Recordset types = open(LimitsCartTypesSql());
    fillDashboard(grid, types, LimitsColumns(grid->ClientWidth()));
    // Every type's counts come from one pass over the works, read once for both parts.
    std::optional<DayWorkCounts> read;
    // The works are read at the first call and kept for the later ones; with no row in either part
    // they are not read at all.
    auto counts = [&]() -> const DayWorkCounts& {
      if (!read) read = WorkCountsOnDate(today);
      return *read;
    };
    withoutRedraw(grid, [&] {
      if (grid->Rows() > 1) {
        step = QStringLiteral("Загрузка ограничений по типам картриджам");
        StatInitMeter(step, 3);
        for (int r = 1; r < grid->Rows(); ++r) {
          const std::int32_t type = vb::Variant(grid->TextMatrix(r, 0)).toLong();
          grid->setTextMatrix(r, 3, QString::number(countOf(counts().doneByCartType, type)));
          grid->setTextMatrix(r, 4, QString::number(countOf(counts().owedByCartType, type)));
          // Reads back columns 3 and 4, so both must be written first. A limit of 10 with 6 done
          // and 5 owed leaves -1, and the row turns red.
          const double rest = cellNumber(grid, r, 2) - cellNumber(grid, r, 3) - cellNumber(grid, r, 4);
          grid->setTextMatrix(r, 5, vb::Variant(rest).toString());
          // Over the day's limit for the type.
          if (rest < 0) SetRowForeColor(grid, r, kRedText);
          StatUpdateMeter(r);
        }
      }
      StatClearMeter();
      step = QStringLiteral("Ограничения по типу спецификаций");
      dao::Recordset specTypes = open(LimitsSpecTypesSql());
      grid->setMergeCells(1);
      // The title goes under the last cartridge type: with a heading and 3 types there are 4 rows,
      // so the title is row 4 and the specification types start at row 5.
      const int title = grid->Rows();
      grid->setRows(title + 1);
      // Cells merge only where neighbours hold the same text, so the title is repeated in every
      // column from 1 on.
      for (int c = 1; c < grid->Cols(); ++c) grid->setTextMatrix(title, c, QStringLiteral("Типы спецификаций"));
      grid->setRow(title);
      grid->setCol(1);
      // The Cell properties act on the current cell, chosen by the row and column just set; the
      // merged title shows the format of its first cell.
      grid->setCellFontBold(true);
      grid->setCellAlignment(4);
      grid->setCellForeColor(0xFFFFFF);
      grid->setCellBackColor(0x9C5542);
      grid->setMergeRow(title, true);
      if (!specTypes.Eof()) {
        step = QStringLiteral("Загрузка ограничений по типам спецификаций");
        StatInitMeter(step, 3);
        for (int i = 0; !specTypes.Eof(); ++i, specTypes.MoveNext()) {
          const std::int32_t id = specTypes(0).Value().toLong();
          const vb::Variant limit = specTypes(2).Value();
          const std::int32_t done = countOf(counts().doneBySpecType, id);
          const std::int32_t owed = countOf(counts().owedBySpecType, id);
          const int r = grid->Rows();
          grid->setRows(r + 1);
          grid->setTextMatrix(r, 0, QString::number(id));
          grid->setTextMatrix(r, 1, specTypes(1).Value().isNull() ? QString() : specTypes(1).Value().toString());
          grid->setTextMatrix(r, 2, limit.isNull() ? QString() : limit.toString());
          grid->setTextMatrix(r, 3, QString::number(done));
          grid->setTextMatrix(r, 4, QString::number(owed));
          // A missing limit was written as an empty cell and counts as 0 here: 2 done and 1 owed
          // give -3.
          const double rest = cellNumber(grid, r, 2) - done - owed;
          grid->setTextMatrix(r, 5, vb::Variant(rest).toString());
          // The row and column come before RowSel and ColSel, because setting them collapses the
          // selection to one cell.
          grid->setRow(r);
          grid->setCol(0);
          grid->setRowSel(r);
          grid->setColSel(grid->Cols() - 1);
          // With fill style 1 the back colour goes to the whole selected row; 0 is put back so
          // that later cell settings touch a single cell again.
          grid->setFillStyle(1);
          grid->setCellBackColor(LimitsSpecTypeBackColor(i));
          grid->setFillStyle(0);
          StatUpdateMeter(i + 1);
        }
      }
      // Only the title joins its cells: a row that held the title of an earlier load
      // (fewer types then) would join two equal counts into one.
      for (int r = 1; r < grid->Rows(); ++r) grid->setMergeRow(r, r == title);
    });
    StatClearMeter();
    FitDashboardColumns(grid);
  } catch (const vb::Error& e) {
    // The error may have come in the middle of the fill, with redraw off; the grid would stay
    // frozen without this.
    grid->setRedraw(true);
    StatClearMeter();
    // The step is added on a line of its own, so the box tells which part of the load failed.
    vb::showError(vb::Error(e.number(), e.description() + QStringLiteral("\r\n") + step), QStringLiteral("LoadToFormLimits"));
  }
}

// Does the postponed load once. The flag is cleared before the loaders run, so a call made during
// them returns at once; while the form is not loaded the flag stays set for a later call.
void frmStartN::fillPendingIndicators() {
  if (!indicatorsPending_ || !isLoaded()) return;
  indicatorsPending_ = false;
  LoadToFormLimits();
  LoadToFormMoving();
}

void frmStartN::LoadToFormMoving() {
  vb::FlexGrid* grid = fgrWH;
  withGridRedraw(
      grid, [&] {
        dao::Recordset rs = open(MovingSql());
        fillDashboard(grid, rs, MovingColumns(grid->ClientWidth()));
        // Leaves only the lambda: the columns are still fitted below when there is just a heading.
        if (grid->Rows() < 2) return;
        const vb::Date first = dtBegin->Value().toDate();
        const vb::Date last = dtEnd->Value().toDate();
        StatInitMeter(QStringLiteral("Загрузка движения по складам"), grid->Rows() - 1);
        // Every warehouse's figures come from one query of each kind.
        const auto figures = clsTovar().WHFiguresBetweenDate(first, last);
        withoutRedraw(grid, [&] {
          for (int r = 1; r < grid->Rows(); ++r) {
            const auto it = figures.find(vb::Variant(grid->TextMatrix(r, 0)).toLong());
            // A warehouse without an entry in the figures shows zeros instead of keeping empty
            // cells.
            const clsTovar::WarehouseFigures wh = it == figures.end() ? clsTovar::WarehouseFigures{} : it->second;
            grid->setTextMatrix(r, 2, vb::formatNumber(wh.credit));
            grid->setTextMatrix(r, 3, vb::formatNumber(wh.debit));
            grid->setTextMatrix(r, 4, vb::formatNumber(wh.rest));
            StatUpdateMeter(r);
          }
        });
        StatClearMeter();
      },
      [] { return QStringLiteral("LoadToFormMoving"); });
  FitDashboardColumns(grid);
}

void frmStartN::LoadToFormServiceState() {
  vb::FlexGrid* grid = fgrService;
  withGridRedraw(
      grid, [&] {
        dao::Recordset rs = open(ServiceStateSql());
        fillDashboard(grid, rs, ServiceStateColumns(grid->ClientWidth()));
        if (grid->Rows() < 2) return;
        StatInitMeter(QStringLiteral("Загрузка состояния техники"), grid->Rows() - 1);
        // Every type's counts come from one pass over the open repairs.
        const auto counts = clsCartApp().OpenRepairsByType();
        withoutRedraw(grid, [&] {
          for (int r = 1; r < grid->Rows(); ++r) {
            // A row whose column 0 is not a number has no type to look up; its cells stay as the
            // query filled them, but the meter still moves on.
            if (cellIsNumber(grid, r, 0)) {
              const auto it = counts.find(vb::Variant(grid->TextMatrix(r, 0)).toLong());
              const clsCartApp::OpenRepairCounts n = it == counts.end() ? clsCartApp::OpenRepairCounts{} : it->second;
              grid->setTextMatrix(r, 2, QString::number(n.inRepair));
              grid->setTextMatrix(r, 3, QString::number(n.forIssue));
            }
            StatUpdateMeter(r);
          }
        });
        StatClearMeter();
      },
      [] { return QStringLiteral("frmStartN LoadToFormServiceState"); });
  FitDashboardColumns(grid);
}

void frmStartN::LoadToFormBorgs() {
  vb::FlexGrid* grid = fgrBorg;
  withGridRedraw(
      grid, [&] {
        dao::Recordset rs = open(BorgsSql());
        fillDashboard(grid, rs, BorgsColumns(fgrService->ClientWidth()));
        if (grid->Rows() < 2) return;
        StatInitMeter(QStringLiteral("Анализ долгов клиентов"), grid->Rows() - 1);
        withoutRedraw(grid, [&] {
          for (int r = 1; r < grid->Rows(); ++r) {
            if (cellIsNumber(grid, r, 4)) {
              const double debt = cellNumber(grid, r, 4);
              // SetRowFontColor takes no row number and colours the current row, so the row is
              // chosen first. A debt of exactly 0 keeps the usual colour.
              grid->setRow(r);
              // Owed by the client in dark red, overpaid in blue.
              if (debt > 0) SetRowFontColor(grid, kDarkRedText, false);
              else if (debt < 0) SetRowFontColor(grid, 0xFF0000, false);
            }
            StatUpdateMeter(r);
          }
        });
        StatClearMeter();
      },
      [] { return QStringLiteral(" LoadToFormBorgs"); });
  FitDashboardColumns(grid);
}

// The moment of loading goes into the query, so the list can differ from one load to the next.
// Every row found is coloured dark red; with only a heading the loop does not run, so no check of
// the row count is needed.
void frmStartN::LoadToFormTaskBorgs() {
  vb::FlexGrid* grid = fgrTask;
  withGridRedraw(
      grid, [&] {
        dao::Recordset rs = open(TaskBorgsSql(vb::Now()));
        fillDashboard(grid, rs, TaskBorgsColumns(grid->ClientWidth()));
        withoutRedraw(grid, [&] {
          for (int r = 1; r < grid->Rows(); ++r) {
            grid->setRow(r);
            SetRowFontColor(grid, kDarkRedText, false);
          }
        });
      },
      [] { return QStringLiteral(" LoadToFormTaskBorgs"); });
  FitDashboardColumns(grid);
}

