// The loaders of the sales section's journals. They keep the grid's designed widths.
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Recordset.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridRedraw.h"
#include "foundation/StatusLine.h"
#include "main_window/SalesJournals.h"
#include "main_window/frmStartN.h"

namespace {
// One query filled into the sales grid and `pass` over its data rows; an error box titled
// with a blank and the loader's name.
template <class Pass>
void loadSalesJournal(frmStartN& w, const char* loader, const JournalQuery& q, const std::vector<GridColSpec>& columns,
                      Pass&& pass) {
  vb::FlexGrid* grid = w.fgrWork[3];
  withGridRedraw(
      grid,
      [&] {
        // The query runs inside the guarded body, so a failure in the SQL is reported under the
        // loader's name just as a failure in the fill is.
        dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
        fillJournal(grid, rs, columns);
        // Row 0 is the header, so a count of 1 means the query gave nothing, and the pass is
        // skipped. A pass can therefore rely on row 1 being there.
        if (grid->Rows() > 1) pass(grid);
      },
      [&] { return QStringLiteral(" ") + QLatin1String(loader); });
}
void noPass(vb::FlexGrid*) {}
}  // namespace

// The pass ignores the grid it is handed and calls SetLights on the window, so the lights are set
// after the rows are in place, and only when there is at least one.
void frmStartN::LoadToFormAccount(std::int32_t accountId) {
  const std::int32_t width = fgrWork[3]->Width();
  loadSalesJournal(*this, "LoadToFormAccount", {AccountJournalSql(journalFilters(), accountId), {}},
                   AccountJournalColumns(width), [this](vb::FlexGrid*) { SetLights(); });
}

void frmStartN::LoadToFormAccountBorg(std::int32_t accountId) {
  loadSalesJournal(*this, "LoadToFormAccountBorg", {DebtJournalSql(journalFilters(), accountId), {}},
                   DebtJournalColumns(fgrWork[3]->Width()), PaintDebts);
}

void frmStartN::LoadToFormPayMent() {
  // PaymentJournalSql returns a whole JournalQuery, text and parameters together. Loaders whose
  // builder gives bare SQL wrap it in braces with an empty parameter list.
  loadSalesJournal(*this, "LoadToFormPayMent", PaymentJournalSql(journalFilters()), PaymentJournalColumns(fgrWork[3]->Width()),
                   noPass);
}

void frmStartN::LoadToFormAct(std::int32_t docId, bool missingOnly) {
  loadSalesJournal(*this, "LoadToFormAct", DocumentJournalSql(journalFilters(), docId, missingOnly),
                   DocumentJournalColumns(fgrWork[3]->Width()), PaintMissingDocuments);
}

void frmStartN::LoadToFormVcart(std::int32_t actId) {
  loadSalesJournal(*this, "LoadToFormVcart", {HandOverJournalSql(journalFilters(), actId), {}},
                   HandOverJournalColumns(fgrWork[3]->Width()), noPass);
}

void frmStartN::LoadToFormPriceGoods() {
  loadSalesJournal(*this, "LoadToFormPriceGoods", {GoodsPriceSql(journalFilters()), {}}, GoodsPriceColumns(fgrWork[3]->Width()),
                   MarkGoodsSoldBelowCost);
  // Called after the loader has returned, so the status line is cleared once the fill and the
  // marking pass are over.
  StatClearStatus();
}

// Does not go through loadSalesJournal, because the columns depend on two further queries: the
// list of types and the exchange-fund check.
void frmStartN::LoadToFormPriceCart() {
  vb::FlexGrid* grid = fgrWork[3];
  withGridRedraw(
      grid,
      [&] {
        dao::Recordset prices = MainDb.OpenRecordset(CartPriceSql(journalFilters()), dao::dbOpenSnapshot);
        std::vector<std::pair<std::int32_t, QString>> types;
        {
          // The inner block ends this recordset's life as soon as the types are copied out, before
          // the exchange-fund query runs.
          dao::Recordset rs = MainDb.OpenRecordset(CartPriceTypesSql(), dao::dbOpenSnapshot);
          for (; !rs.Eof(); rs.MoveNext()) types.emplace_back(rs(0).Value().toLong(), rs(1).Value().toString());
        }
        if (types.empty()) {
          vb::MsgBox(QStringLiteral("Введите в систему типы спецификаций для работы с картриджами!"), vb::vbExclamation,
                     vb::appTitle());
          // Leaves only the guarded body. GridCols and the rows already in the grid stay as they
          // were.
          return;
        }
        const bool exchangeFund = ReturnValueFromRecordset(CartPriceExchangeFundSql(), QString()).toDouble() > 0;
        // Set before the refresh, which is not handed the columns. Price editing depends on the
        // header row: openPriceCell and SetWorkTxt read a type's id from the header cell just left
        // of the price column.
        GridCols = CartPriceColumns(grid->Width(), types, exchangeFund);
        RefreshFGridPriceCart(grid, prices);
      },
      [] { return QStringLiteral(" LoadToFormPriceCart"); });
}
