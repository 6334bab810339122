// The loaders of the service-centre section's journals.
#include "FlexGrid.h"
#include "Recordset.h"
#include "cartridges/BarCodes.h"
#include "foundation/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/GridRedraw.h"
#include "foundation/GridColors.h"
#include "main_window/ServiceJournals.h"
#include "main_window/frmStartN.h"

namespace {
// The row number of every repair takes the colour of its state: ready and issued, issued
// unrepaired, ready and waiting, or the given default.
template <class Default>
void paintRepairStates(vb::FlexGrid* grid, int readyCol, Default defaultColour) {
  grid->setRedraw(false);
  for (int r = 1; r < grid->Rows(); ++r) {
    const QString ready = grid->TextMatrix(r, readyCol);
    const vb::Variant flag = ready.isEmpty() ? vb::Variant(false) : vb::Variant(ready);
    const std::int32_t colour = AppReturnStateColor(flag, grid->TextMatrix(r, 8), defaultColour(r));
    grid->setRow(r);
    grid->setCol(1);
    grid->setCellBackColor(static_cast<std::uint32_t>(colour));
  }
  grid->setRedraw(true);
}
}  // namespace

void frmStartN::LoadToFormService() {
  JournalWidthSetting = 57;
  const JournalFilters f = journalFilters();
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
          card = TestBarCodeApp(f.barCode);
          CurrentAppCard = card;
        }
        dao::Recordset rs = MainDb.OpenRecordset(ServiceJournalSql(f, card), dao::dbOpenSnapshot);
        fillJournal(grid, rs, ServiceJournalColumns(grid->Width()), ServiceJournalFill());
        paintRepairStates(grid, 11, [grid](int r) {
          grid->setRow(r);
          grid->setCol(2);
          return static_cast<std::int32_t>(grid->CellBackColor());
        });
        ColumnWidthRead(grid, JournalWidthSetting);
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
        fillJournal(grid, rs, ServiceAccessoriesColumns(grid->Width()));
        paintRepairStates(grid, 10, [](int) { return static_cast<std::int32_t>(0xFFFFFF); });
        ColumnWidthRead(grid, JournalWidthSetting);
      },
      [] { return QStringLiteral("frmStartN LoadToFormServiceAccessories"); });
}
