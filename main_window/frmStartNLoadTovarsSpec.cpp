// The loaders of the TovarsSpec and exchange-fund journals in the cartridge grid, and
// of the components section's view of goods spent on cartridge works.
#include "FlexGrid.h"
#include "Recordset.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/ui/GridRedraw.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridColors.h"
#include "foundation/StatusLine.h"
#include "foundation/WorkValues.h"
#include "main_window/SpecJournals.h"
#include "main_window/frmStartN.h"
#include "warehouse/clsTovar.h"

namespace {
// A cell read as a number, an empty one as 0.
double cellNumber(vb::FlexGrid* grid, int row, int col) {
  const QString text = grid->TextMatrix(row, col);
  return text.isEmpty() ? 0 : vb::Variant(text).toDouble();
}

// A pass over the data rows that queries the database per row: redraw off, the
// progress on the status line. The loader's guard switches the redraw back on when a
// row fails.
template <class Body>
void meteredRows(vb::FlexGrid* grid, const QString& caption, Body&& body) {
  grid->setRedraw(false);
  StatInitMeter(caption, grid->Rows() - 1);
  for (int r = 1; r < grid->Rows(); ++r) {
    body(r);
    StatUpdateMeter(r);
  }
  grid->setRedraw(true);
  StatClearMeter();
}
}  // namespace

void frmStartN::LoadToFormGRNSpec() {
  JournalWidthSetting = 54;
  vb::FlexGrid* grid = fgrWork[0];
  withGridRedraw(
      grid, [&] {
        grid->setRows(1);
        grid->setRows(2);
        const JournalFilters f = journalFilters();
        dao::Recordset rs = MainDb.OpenRecordset(SpecJournalSql(f), dao::dbOpenSnapshot);
        fillJournal(grid, rs, SpecJournalColumns(UserStatus, grid->Width()), SpecJournalFill());
        if (grid->Rows() > 1) {
          // Every listed price is worked out in one pass; with Belarusian rounding the
          // prices that changed are stored, so that showing the journal keeps the price
          // of every TovarsSpec row listed up to date.
          std::vector<std::int32_t> ids;
          for (int r = 1; r < grid->Rows(); ++r) ids.push_back(vb::Variant(grid->TextMatrix(r, 0)).toLong());
          const std::vector<double> prices = clsTovar().SpecPrices(ids, f.belarus);
          meteredRows(grid, QStringLiteral("Подсчет сумм спецификаций"),
                      [&](int r) { grid->setTextMatrix(r, 12, vb::Variant(prices[r - 1]).toString()); });
        }
        ColumnWidthRead(grid, JournalWidthSetting);
      },
      [] { return QStringLiteral("LoadToFormGRNSpec"); });
}

void frmStartN::LoadToFormGRNExhangeFond(bool ready, bool notReady, bool atClient, bool) {
  JournalWidthSetting = 54;
  vb::FlexGrid* grid = fgrWork[0];
  withGridRedraw(
      grid, [&] {
        grid->setRows(1);
        const ExchangeFundState state = ready      ? ExchangeFundState::Ready
                                        : notReady ? ExchangeFundState::NotReady
                                        : atClient ? ExchangeFundState::AtClient
                                                   : ExchangeFundState::All;
        dao::Recordset rs = MainDb.OpenRecordset(ExchangeFundCardsSql(state, journalFilters()), dao::dbOpenSnapshot);
        fillJournal(grid, rs, ExchangeFundColumns(grid->Width()), ExchangeFundFill());
      },
      [] { return QStringLiteral("LoadToFormGRNExhangeFond"); });
}

void frmStartN::LoadToFormGRNExhangeFond_MinZap() {
  JournalWidthSetting = 54;
  vb::FlexGrid* grid = fgrWork[0];
  withGridRedraw(
      grid, [&] {
        grid->setRows(1);
        // The ready and not-ready counts of every model come with the rows.
        dao::Recordset rs = MainDb.OpenRecordset(ExchangeFundMinimumStockSql(journalFilters()), dao::dbOpenSnapshot);
        fillJournal(grid, rs, ExchangeFundMinimumColumns(grid->Width()));
        forEachDataRow(
            grid,
            [&](int r) {
              const double toProduce = ExchangeFundToProduce(cellNumber(grid, r, 7), cellNumber(grid, r, 8));
              grid->setTextMatrix(r, 9, vb::Variant(toProduce).toString());
              // Even every cartridge not ready would not make up the minimum.
              if (toProduce > cellNumber(grid, r, 10)) {
                grid->setRow(r);
                grid->setCol(10);
                grid->setCellForeColor(204);
                grid->setCellFontBold(true);
              }
            },
            [] { return QStringLiteral("LoadToFormGRNExhangeFond_MinZap"); });
      },
      [] { return QStringLiteral("LoadToFormGRNExhangeFond_MinZap"); });
}

void frmStartN::LoadToFormSpec() {
  JournalWidthSetting = 60;
  vb::FlexGrid* grid = fgrWork[1];
  withGridRedraw(
      grid, [&] {
        dao::Recordset rs = MainDb.OpenRecordset(CartridgeGoodsSql(journalFilters()), dao::dbOpenSnapshot);
        fillJournal(grid, rs, CartridgeGoodsColumns(UserStatus, fgrWork[0]->Width()));
        SetIdColorNew(grid, 17, 0, 0, 0, 0);
        ColumnWidthRead(grid, JournalWidthSetting);
      },
      [] { return QStringLiteral("LoadToFormSpec"); });
}
