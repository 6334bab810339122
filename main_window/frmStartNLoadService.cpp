// The loaders of the service-centre section's journals.
#include "FlexGrid.h"
#include "Recordset.h"
#include "cartridges/BarCodes.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridRedraw.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridUtils.h"
#include "main_window/ServiceJournals.h"
#include "main_window/frmStartN.h"

namespace {
constexpr int kIssuedCol = 8;  // "Дата выдачи"

// The row number of every repair takes the colour of its state: ready and issued, issued
// unrepaired, ready and waiting, or the default. Worked out as each row is written, from
// the flag in readyCol and the issue date as their cells show them.
template <class Default>
RowObserver repairStatePainter(vb::FlexGrid* grid, int readyCol, Default defaultColour) {
  return [=](int row, dao::Recordset& rs) {
    // The counter column takes no field: a column's field is one to its left.
    const std::optional<bool> ready = shownField(rs, readyCol - 1).readsTrue();
    const std::optional<bool> issued = shownField(rs, kIssuedCol - 1).readsAsDate();
    std::int32_t colour;
    if (ready && issued) {
      colour = AppStateColor(*ready, *issued, defaultColour(row));
    } else {
      const QString text = grid->TextMatrix(row, readyCol);
      colour = AppReturnStateColor(text.isEmpty() ? vb::Variant(false) : vb::Variant(text), grid->TextMatrix(row, kIssuedCol),
                                   defaultColour(row));
    }
    grid->setCellBackColorAt(row, 1, static_cast<std::uint32_t>(colour));
  };
}

// Where the pass over the rows left the grid's current cell, as the journal's other
// code finds it.
void lastRowNumberCurrent(vb::FlexGrid* grid) {
  if (grid->Rows() < 2) return;
  grid->setRow(grid->Rows() - 1);
  grid->setCol(1);
}
}  // namespace

void frmStartN::LoadToFormService() {
  JournalWidthSetting = 57;
  // The repairs' SQL reads one setting of this workstation (the date the period is of).
  const JournalFilters f = journalFilters(JournalSettings::LocalOnly);
  switch (f.serviceOption) {
    case kServiceStockIssues: return LoadToFormServiceTovarsWH();
    case kServiceGoods: return LoadToFormServiceTovars();
    case kServiceAccessories: return LoadToFormServiceAccessories();
    default: break;
  }
  vb::FlexGrid* grid = fgrWork[2];
  withGridRedraw(
      grid, [&] {
        std::int32_t card = 0;
        if (!f.barCode.trimmed().isEmpty()) {
          card = TestBarCodeAppTyped(f.barCode);
          CurrentAppCard = card;
        }
        dao::Recordset rs = MainDb.OpenRecordset(ServiceJournalSql(f, card), dao::dbOpenSnapshot);
        // The default is the row's own colour (no colour pair paints column 2).
        fillJournal(grid, rs, ServiceJournalColumns(grid->Width()), ServiceJournalFill(), 0,
                    repairStatePainter(grid, 11, [](int r) { return static_cast<std::int32_t>(zebraColor(r)); }));
        // The current cell and the stored widths go to the view in one layout.
        grid->setRedraw(false);
        lastRowNumberCurrent(grid);
        ColumnWidthRead(grid, JournalWidthSetting);
        grid->setRedraw(true);
      },
      [] { return QStringLiteral("frmStartN LoadToFormService"); });
}

void frmStartN::LoadToFormServiceTovars() {
  JournalWidthSetting = 59;
  vb::FlexGrid* grid = fgrWork[2];
  withGridRedraw(
      grid, [&] {
        dao::Recordset rs = MainDb.OpenRecordset(ServiceGoodsSql(journalFilters()), dao::dbOpenSnapshot);
        fillJournal(grid, rs, ServiceGoodsColumns(grid->Width()));
        ColumnWidthRead(grid, JournalWidthSetting);
      },
      [] { return QStringLiteral("frmStartN LoadToFormServiceTovars"); });
}

void frmStartN::LoadToFormServiceTovarsWH() {
  // Its widths are never stored apart: the width setting stays that of the repairs.
  vb::FlexGrid* grid = fgrWork[2];
  withGridRedraw(
      grid, [&] {
        dao::Recordset rs = MainDb.OpenRecordset(ServiceStockIssuesSql(journalFilters()), dao::dbOpenSnapshot);
        fillJournal(grid, rs, ServiceStockIssuesColumns(fgrWork[0]->Width()));
      },
      [] { return QStringLiteral("frmStartN LoadToFormServiceTovarsWH"); });
}

void frmStartN::LoadToFormServiceAccessories() {
  JournalWidthSetting = 58;
  vb::FlexGrid* grid = fgrWork[2];
  withGridRedraw(
      grid, [&] {
        dao::Recordset rs = MainDb.OpenRecordset(ServiceAccessoriesSql(journalFilters()), dao::dbOpenSnapshot);
        fillJournal(grid, rs, ServiceAccessoriesColumns(grid->Width()), {}, 0,
                    repairStatePainter(grid, 10, [](int) { return static_cast<std::int32_t>(0xFFFFFF); }));
        lastRowNumberCurrent(grid);
        ColumnWidthRead(grid, JournalWidthSetting);
      },
      [] { return QStringLiteral("frmStartN LoadToFormServiceAccessories"); });
}
