// The loaders of the TovarsSpec and exchange-fund journals in the cartridge grid, and
// of the components section's view of goods spent on cartridge works.
#include "FlexGrid.h"
#include "Recordset.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/ui/GridRedraw.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridUtils.h"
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

// The components' view: the number cell of a row takes the colour of its work's TovarsSpec
// type (column 17), as SetIdColorNew paints it, the zebra's light colour where there is
// none; a colour that is not stored as a whole number is read from the cell.
constexpr int kSpecTypeColourColumn = 17;
void paintSpecTypeColour(vb::FlexGrid* grid, int row, dao::Recordset& record) {
  const ShownField colour = shownField(record, kSpecTypeColourColumn - 1);  // the counter takes no field
  if (colour.kind == ShownField::Empty) grid->setCellBackColorAt(row, 1, kZebraOdd);
  else if (colour.kind == ShownField::Whole)
    grid->setCellBackColorAt(
        row, 1, colour.whole != 0 ? static_cast<std::uint32_t>(static_cast<double>(colour.whole)) : kZebraOdd);
  else SetIdColorOneRowNew(grid, kSpecTypeColourColumn, row, 0, 0);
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
        // The colour of the work's TovarsSpec type goes on the row's number as the row is
        // written, read as stored.
        fillJournal(grid, rs, CartridgeGoodsColumns(UserStatus, fgrWork[0]->Width()), {}, 0,
                    [grid](int row, dao::Recordset& record) { paintSpecTypeColour(grid, row, record); });
        // The current cell where painting every row one by one left it.
        if (grid->Rows() > 1) {
          grid->setRow(grid->Rows() - 1);
          grid->setCol(1);
        }
        ColumnWidthRead(grid, JournalWidthSetting);
      },
      [] { return QStringLiteral("LoadToFormSpec"); });
}
