// The loaders of the components section's journals.
#include <map>

#include "Clock.h"
#include "FlexGrid.h"
#include "Recordset.h"
#include "accounts/WorkCounters.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridRedraw.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/WorkDates.h"
#include "main_window/GoodsJournals.h"
#include "main_window/frmStartN.h"

namespace {
// One query filled into the components grid, a pass over its rows with redraw off, the
// stored widths; an error box titled with the loader's name.
template <class Pass>
void loadGoodsJournal(frmStartN& w, std::int16_t view, const QString& title, const QString& sql,
                      const std::vector<GridColSpec>& columns, Pass&& pass) {
  // Kept in the form as well as used below, so the setting always belongs to the view now in the
  // grid.
  w.JournalWidthSetting = GoodsJournalWidthSetting(view);
  vb::FlexGrid* grid = w.fgrWork[1];
  withGridRedraw(
      grid,
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot);
        fillJournal(grid, rs, columns);
        // Switched off after the fill, so that the row by row painting of the pass does not show
        // as flicker.
        grid->setRedraw(false);
        pass(grid);
        grid->setRedraw(true);
        // Comes last: the fill lays the columns out by their specifications, and the stored widths
        // then replace those.
        ColumnWidthRead(grid, w.JournalWidthSetting);
      },
      [&] { return title; });
}
// For views whose rows need no work after the fill; the helper calls its pass every time.
void noPass(vb::FlexGrid*) {}
}  // namespace

void frmStartN::LoadToFormParty() {
  loadGoodsJournal(*this, kGoodsReceipts, QStringLiteral("LoadToFormParty"), ReceiptsJournalSql(journalFilters()),
                   ReceiptsJournalColumns(fgrWork[1]->Width()), [](vb::FlexGrid* g) { SetSupplyColors(g, 9, 10); });
}

void frmStartN::LoadToFormDebit() {
  loadGoodsJournal(*this, kGoodsIssues, QStringLiteral("LoadToFormDebit"), IssuesJournalSql(journalFilters()),
                   IssuesJournalColumns(fgrWork[1]->Width()), noPass);
}

// Shares its query and columns with LoadToFormWHpresence; only the flag differs. The query and
// PaintStockRows must be given the same flag, or the rows would be painted by the rule of the
// other view.
void frmStartN::LoadToFormWH() {
  loadGoodsJournal(*this, kGoodsStock, QStringLiteral("LoadToFormWH"), StockJournalSql(journalFilters(), false),
                   StockJournalColumns(fgrWork[1]->Width()), [](vb::FlexGrid* g) { PaintStockRows(g, false); });
}

void frmStartN::LoadToFormWHpresence() {
  loadGoodsJournal(*this, kGoodsInStock, QStringLiteral("LoadToFormWHpresence"), StockJournalSql(journalFilters(), true),
                   StockJournalColumns(fgrWork[1]->Width()), [](vb::FlexGrid* g) { PaintStockRows(g, true); });
}

void frmStartN::LoadToFormWHParty() {
  loadGoodsJournal(*this, kGoodsBatches, QStringLiteral("LoadToFormWHParty"), OpenBatchesSql(journalFilters()),
                   OpenBatchesColumns(fgrWork[1]->Width()), PaintOpenBatches);
}

void frmStartN::LoadToFormInBill() {
  loadGoodsJournal(*this, kGoodsTransfers, QStringLiteral("LoadToFormInBill"), TransfersSql(journalFilters()),
                   TransfersColumns(fgrWork[1]->Width()), PaintTransfers);
}

// Does not use loadGoodsJournal, because its rows are not a plain copy of the query:
// FillReorderRows asks for each item's daily use while it fills them. It therefore sets up the
// heading, the width setting and the stored widths itself, in the same order.
void frmStartN::LoadToFormWHOrder() {
  JournalWidthSetting = GoodsJournalWidthSetting(kGoodsOrder);
  vb::FlexGrid* grid = fgrWork[1];
  withGridRedraw(
      grid,
      [&] {
        // The header first, so that an empty list still shows its columns.
        GridCols = ReorderColumns(grid->Width());
        // Builds the heading from GridCols, so those must be set first.
        RefreshFGridTotalCaption(grid, 0);
        // Drops the rows of the view shown before; only the heading is left.
        grid->setRows(1);
        SetTitleCenter(grid);
        dao::Recordset rs = MainDb.OpenRecordset(ReorderSql(journalFilters()), dao::dbOpenSnapshot);
        // The use per day is reckoned over the working days of the last month; the month's
        // takings of every item are read in one go.
        const vb::Date today = vb::Today();
        std::int16_t workingDays = WorkDaysCount(today.addMonths(-1), today);
        // A period without working days would make the division below a division by zero.
        if (workingDays == 0) workingDays = 1;
        const std::map<std::int32_t, std::int32_t> takings = GoodsTakings(today.addMonths(-1), today);
        FillReorderRows(grid, rs, [&](std::int32_t goods) {
          const auto taken = takings.find(goods);
          // An item not taken in the month has a use of 0. Otherwise 33 pieces over 22 working
          // days give 1.5 a day; the cast keeps the fraction that whole numbers would lose.
          return taken == takings.end() ? 0.0 : static_cast<double>(taken->second) / workingDays;
        });
        ColumnWidthRead(grid, JournalWidthSetting);
      },
      [] { return QStringLiteral("LoadToFormWHOrder"); });
}
