/*
 * Fills and serves the main window's grid fgrWork[1] with the goods journals: receipts, issues,
 * stock, goods used on cartridges, goods to order, transfers and open batches. The chosen option
 * of w.opType is the view, and the handlers read it afresh each time, so loading, opening,
 * deleting, the menu and the report must use the same numbers 0 to 7. The handlers also take ids
 * from fixed grid columns, which ties them to the column layouts of the queries. Most loaders
 * share one routine; the order list and the cartridge goods fill their rows in their own way.
 */
#include "main_window/ComponentSection.h"

#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "foundation/ErrorBox.h"
#include "foundation/ReportRequest.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/JournalRefresh.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/clsUser.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"
#include "main_window/frmStartN.h"
#include "warehouse/clsParty.h"
#include "main_window/RowMenuItems.h"
#include "FlexGrid.h"
#include "accounts/DocumentDeletion.h"
#include "foundation/HeldMessages.h"
#include "foundation/WorkValues.h"
#include "main_window/JournalRow.h"
#include "staff/TaskDeletion.h"
#include "warehouse/StockDeletion.h"
#include <QApplication>
#include <utility>
#include "foundation/ui/ClearCombo.h"
#include "main_window/FilterStrip.h"
#include <map>
#include "accounts/WorkCounters.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridRedraw.h"
#include "foundation/WorkDates.h"
#include "main_window/GoodsJournals.h"
#include "main_window/SpecJournals.h"
#include "warehouse/clsTovar.h"
#include <iterator>
#include "cartridges/BarCodes.h"
#include "cartridges/clsModel.h"
#include "foundation/WorkText.h"

namespace {

using journal_row::cell;
using journal_row::openRowWindow;
using journal_row::chosen;
using journal_row::numeric;
using journal_row::value;

using journal_row::confirmed;
using journal_row::removeCurrentRow;


// Answers true after telling the user of the refusal, so a caller only has to return on it.
bool refusedForNonAdministrator() {
  if (UserStatus == 1) return false;
  vb::MsgBox(QStringLiteral("У Вас нет прав для входа в этот режим!"), vb::vbInformation, vb::appTitle());
  return true;
}

}  // namespace

namespace {
// One query filled into the components grid, a pass over its rows with redraw off, the
// stored widths; an error box titled with the loader's name.
template <class Pass>
void loadGoodsJournal(frmStartN& w, std::int16_t view, const QString& title, const QString& sql,
                      const std::vector<GridColSpec>& columns, Pass&& pass) {
  // The caller has already built the query and the columns when this starts, so the guard and its
  // error box cover the reading, the filling, the pass and the widths. The stored widths come
  // last, over those the columns were laid out with.
  w.JournalWidthSetting = GoodsJournalWidthSetting(view);
  vb::FlexGrid* grid = w.fgrWork[1];
  withGridRedraw(
      grid,
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot);
        fillJournal(grid, rs, columns);
        grid->setRedraw(false);
        pass(grid);
        grid->setRedraw(true);
        ColumnWidthRead(grid, w.JournalWidthSetting);
      },
      [&] { return title; });
}
// Serves a journal whose rows need no colouring after the fill.
void noPass(vb::FlexGrid*) {}
}  // namespace

namespace {
// The components' view: the number cell of a row takes the colour of its work's TovarsSpec
// type (column 17), as SetIdColorNew paints it, the zebra's light colour where there is
// none; a colour that is not stored as a whole number is read from the cell.
constexpr int kSpecTypeColourColumn = 17;
void paintSpecTypeColour(vb::FlexGrid* grid, int row, dao::Recordset& record) {
  // Grid column 17 is field 16 of the record, since column 1 of the grid is the row counter. An
  // empty colour and a stored 0 both give the zebra's light colour.
  const ShownField colour = shownField(record, kSpecTypeColourColumn - 1);  // the counter takes no field
  if (colour.kind == ShownField::Empty) grid->setCellBackColorAt(row, 1, kZebraOdd);
  else if (colour.kind == ShownField::Whole)
    grid->setCellBackColorAt(
        row, 1, colour.whole != 0 ? static_cast<std::uint32_t>(static_cast<double>(colour.whole)) : kZebraOdd);
  else SetIdColorOneRowNew(grid, kSpecTypeColourColumn, row, 0, 0);
}
}  // namespace

namespace {

using journal_row::cell;
using journal_row::chosen;
using journal_row::numeric;
using journal_row::number;

}  // namespace

// Asks which cartridges the report is to cover. The answer is set to 3 first, so 3 is what the
// report gets when no card has Eternal set, or when nothing run from the menu changes it.
std::int32_t ComponentSection::exchangeFundChoice() {
  exchangeFundChosen = 3;
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Count(CartCards.ID) AS [Count] From CartCards WHERE (((CartCards.Eternal)<>0))"),
      dao::dbOpenSnapshot);
  if (!rs.Eof() && rs(0).Value().toLong() > 0) w.PopupMenu(w.item(QStringLiteral("mnuReportCart")));
  return exchangeFundChosen;
}

// Deletes the current row's line from the database and then from the grid. Only receipts (0),
// issues (1) and transfers (5) have lines to delete, and the rights are checked before the user is
// asked to confirm.
void ComponentSection::mnuDelete_Click() {
  vb::FlexGrid* g = w.fgrWork[1];
  try {
    if (g->Row() < 1 || g->Row() >= g->Rows()) return;
    const int view = chosen(w.opType);
    if (view != 0 && view != 1 && view != 5) return;
    // Receipts and transfers are deleted by administrators only.
    if (view != 1 && refusedForNonAdministrator()) return;
    if (!confirmed(QStringLiteral("Подтверждаете удаление позиции?"))) return;
    const std::int32_t line = value(g, 0).toLong();
    const std::int32_t document = value(g, 2).toLong();
    // Column 0 is the line and column 2 its document in all three views, but the second argument
    // sits in column 15 for an issue and in column 16 for a transfer. A change to either journal's
    // columns has to be followed here.
    const Outcome outcome = view == 0   ? DeleteReceiptLine(line, document)
                            : view == 1 ? DeleteIssueLine(line, value(g, 15).toLong(), value(g, 9).toDouble(), document)
                                        : DeleteTransferLine(line, value(g, 16).toLong(), value(g, 9).toDouble(), document);
    ShowMessages(outcome.messages);
    // The row goes only when the deletion was done; a refusal leaves the grid as it was, with the
    // reason in the messages.
    if (outcome.done) removeCurrentRow(g);
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" mnuDelete_Click"));
  }
}

// Deletes the whole document of the current row, under the same views and rights as a single line.
// The document's number is read before the deletion and then serves to find its rows in the grid.
void ComponentSection::mnuDeleteAll_Click() {
  vb::FlexGrid* g = w.fgrWork[1];
  try {
    if (g->Row() < 1 || g->Row() >= g->Rows()) return;
    const int view = chosen(w.opType);
    if (view != 0 && view != 1 && view != 5) return;
    if (view != 1 && refusedForNonAdministrator()) return;
    if (!confirmed(QStringLiteral("Подтверждаете удаление всего документа?"))) return;
    const std::int32_t document = value(g, 2).toLong();
    const Outcome outcome = view == 0 ? DeleteReceipt(document) : view == 1 ? DeleteIssue(document) : DeleteTransfer(document);
    ShowMessages(outcome.messages);
    if (!outcome.done) return;
    // Every row of the document leaves the grid, wherever the sort has put it.
    for (int r = 1; r < g->Rows();) {
      // The row number moves on only past rows that stay. If rows 2 and 3 belong to the document,
      // removing row 2 brings the other one up to 2, where it is tested next.
      if (NZES(vb::Variant(g->TextMatrix(r, 2)), vb::Variant(0)).toLong() != document) {
        ++r;
        continue;
      }
      // The grid cannot remove its last non-fixed row with RemoveItem, so that row goes by cutting
      // the grid down to its fixed rows.
      if (g->Rows() - g->FixedRows() == 1) {
        g->setRows(g->FixedRows());
        break;
      }
      g->RemoveItem(r);
    }
    g->setRowSel(0);
    g->setColSel(0);
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" mnuDeleteAll_Click"));
  }
}

// The index is not needed, because the loaders ask w.opType for the chosen option. The old rows
// are cleared first, so they are not left standing under the new view's columns.
void ComponentSection::opType_Click(int) {
  w.emptyJournalGrid(1);
  StatClearStatus();
  w.RefreshGRN();
  w.loadChosenView();
}

// Flips the menu's check mark and stores it as text in parameter 73, from which rowMenu reads it
// back when the menu is next shown. The journal is not loaded again here.
void ComponentSection::mnuFilterVK_Click() {
  vb::Menu* m = w.item(QStringLiteral("mnuFilterVK"));
  if (!m) return;
  m->setChecked(!m->Checked());
  SetPar(73, m->Checked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void ComponentSection::LoadToFormParty() {
  // Receipts are coloured after the fill, from columns 9 and 10 of the finished rows.
  loadGoodsJournal(w, kGoodsReceipts, QStringLiteral("LoadToFormParty"), ReceiptsJournalSql(w.journalFilters()),
                   ReceiptsJournalColumns(w.fgrWork[1]->Width()), [](vb::FlexGrid* g) { SetSupplyColors(g, 9, 10); });
}

void ComponentSection::LoadToFormDebit() {
  loadGoodsJournal(w, kGoodsIssues, QStringLiteral("LoadToFormDebit"), IssuesJournalSql(w.journalFilters()),
                   IssuesJournalColumns(w.fgrWork[1]->Width()), noPass);
}

// Shares its query and columns with LoadToFormWHpresence. The flag, false here and true there,
// goes to both the query and the painting and has to be the same in the two calls.
void ComponentSection::LoadToFormWH() {
  loadGoodsJournal(w, kGoodsStock, QStringLiteral("LoadToFormWH"), StockJournalSql(w.journalFilters(), false),
                   StockJournalColumns(w.fgrWork[1]->Width()), [](vb::FlexGrid* g) { PaintStockRows(g, false); });
}

// Lists the goods to order with their use per day. It does not go through loadGoodsJournal,
// because the header is drawn before the query and the rows are filled with a figure worked out
// for each item.
void ComponentSection::LoadToFormWHOrder() {
  w.JournalWidthSetting = GoodsJournalWidthSetting(kGoodsOrder);
  vb::FlexGrid* grid = w.fgrWork[1];
  withGridRedraw(
      grid,
      [&] {
        // The header first, so that an empty list still shows its columns.
        GridCols = ReorderColumns(grid->Width());
        RefreshFGridTotalCaption(grid, 0);
        grid->setRows(1);
        SetTitleCenter(grid);
        dao::Recordset rs = MainDb.OpenRecordset(ReorderSql(w.journalFilters()), dao::dbOpenSnapshot);
        // The use per day is reckoned over the working days of the last month; the month's
        // takings of every item are read in one go.
        const vb::Date today = vb::Today();
        // One value of today bounds both the working days and the takings, so the two cover the
        // same month. A month with no working days counts as 1, which keeps the division below
        // possible.
        std::int16_t workingDays = WorkDaysCount(today.addMonths(-1), today);
        if (workingDays == 0) workingDays = 1;
        const std::map<std::int32_t, std::int32_t> takings = GoodsTakings(today.addMonths(-1), today);
        FillReorderRows(grid, rs, [&](std::int32_t goods) {
          const auto taken = takings.find(goods);
          // The conversion to double comes before the division and keeps the fraction: 44 taken
          // over 22 working days is 2 a day, and 11 is 0.5, not 0. An item missing from the map
          // was not taken and uses 0.
          return taken == takings.end() ? 0.0 : static_cast<double>(taken->second) / workingDays;
        });
        ColumnWidthRead(grid, w.JournalWidthSetting);
      },
      [] { return QStringLiteral("LoadToFormWHOrder"); });
}

void ComponentSection::LoadToFormInBill() {
  loadGoodsJournal(w, kGoodsTransfers, QStringLiteral("LoadToFormInBill"), TransfersSql(w.journalFilters()),
                   TransfersColumns(w.fgrWork[1]->Width()), PaintTransfers);
}

void ComponentSection::LoadToFormWHParty() {
  loadGoodsJournal(w, kGoodsBatches, QStringLiteral("LoadToFormWHParty"), OpenBatchesSql(w.journalFilters()),
                   OpenBatchesColumns(w.fgrWork[1]->Width()), PaintOpenBatches);
}

void ComponentSection::LoadToFormWHpresence() {
  loadGoodsJournal(w, kGoodsInStock, QStringLiteral("LoadToFormWHpresence"), StockJournalSql(w.journalFilters(), true),
                   StockJournalColumns(w.fgrWork[1]->Width()), [](vb::FlexGrid* g) { PaintStockRows(g, true); });
}

// Fills the cartridge goods itself instead of through loadGoodsJournal, because the colour is
// painted while each row's record is still at hand. That spares a second pass over the finished
// grid.
void ComponentSection::LoadToFormSpec() {
  w.JournalWidthSetting = 60;
  vb::FlexGrid* grid = w.fgrWork[1];
  withGridRedraw(
      grid, [&] {
        dao::Recordset rs = MainDb.OpenRecordset(CartridgeGoodsSql(w.journalFilters()), dao::dbOpenSnapshot);
        // The colour of the work's TovarsSpec type goes on the row's number as the row is
        // written, read as stored.
        fillJournal(grid, rs, CartridgeGoodsColumns(UserStatus, w.fgrWork[0]->Width()), {}, 0,
                    [grid](int row, dao::Recordset& record) { paintSpecTypeColour(grid, row, record); });
        // The current cell where painting every row one by one left it.
        if (grid->Rows() > 1) {
          // With only the header in the grid there is no data row to make current, hence the test.
          grid->setRow(grid->Rows() - 1);
          grid->setCol(1);
        }
        ColumnWidthRead(grid, w.JournalWidthSetting);
      },
      [] { return QStringLiteral("LoadToFormSpec"); });
}

// Opens what the row stands for in the chosen view. Receipts, issues and transfers open their
// document from column 2, and a row without one opens nothing; the globals are set before the
// window is opened.
void ComponentSection::openGoodsRow(vb::FlexGrid* g, std::int32_t rowId) {
  constexpr int index = 1;
  const bool hasDocument = !cell(g, 2).isEmpty();
  switch (chosen(w.opType)) {
    case 0:
      if (!hasDocument) return;
      CurrentWHInput = number(g, 2);
      openRowWindow("frmWHInput", vb::vbModeless, index, rowId);
      OpenedFromJournal = true;
      return;
    case 1:
      if (!hasDocument) return;
      CurrentWHOutput = number(g, 2);
      openRowWindow("frmWHOutput", vb::vbModeless, index, rowId);
      OpenedFromJournal = true;
      return;
    case 2:
    case 4:
    case 7:
      // The stock and order views list goods, not documents, so the goods window opens on the item
      // of column 0, with columns 2 and 3 handed over as parameters 7 and 8.
      OpenTab = 2;
      OpenRowId = number(g, 0);
      SetPar(7, cell(g, 2));
      SetPar(8, cell(g, 3));
      openRowWindow("frmSetupGoods", vb::vbModeless, index, rowId);
      return;
    case 3: {
      const QString code = cell(g, 4).trimmed();
      if (code.isEmpty()) return;
      // The card is looked up by the barcode in column 4. A result of 0 or less opens no window
      // and tells the user that the cartridge is not in the database.
      CurrentCartCard = TestBarCode(cell(g, 4), 1);
      if (CurrentCartCard > 0) {
        openRowWindow("frmCart", vb::vbModeless, index, rowId);
      } else {
        vb::MsgBox(QStringLiteral("Картридж со штрих-кодом ") + cell(g, 4) + QStringLiteral(" отсутсвует в базе!"),
                   vb::vbExclamation, vb::appTitle());
      }
      return;
    }
    case 5:
      if (!hasDocument) return;
      CurrentWHInBill = number(g, 2);
      openRowWindow("frmWHInBill", vb::vbModeless, index, rowId);
      OpenedFromJournal = true;
      return;
    case 6:
      // The history of a batch is for administrators only; for other users opening such a row does
      // nothing.
      if (!hasDocument || UserStatus != 1) return;
      HistoryParty = number(g, 2);
      openRowWindow("frmHistory", vb::vbModal, index, rowId);
      return;
  }
}

// Sets up the shared right-button menu for the row. HistoryParty is filled along the way, so the
// batch is known before the menu with its history item pops up.
void ComponentSection::rowMenu(vb::FlexGrid* g) {
  const bool admin = UserStatus == 1;
  row_menu::item(w, "mnuView")->setVisible(true);
  clsParty party;
  const int view = chosen(w.opType);
  if (view == 3) {
    // A line that took goods is traced to its batch in two steps: PartyFromOut gives the batch of
    // the line, PartyParent that batch's parent.
    HistoryParty = party.PartyParent(party.PartyFromOut(value(g, 0).toLong()));
    row_menu::checkDateFilters(w, 69);
    vb::Menu* vk = row_menu::item(w, "mnuFilterVK");
    vk->setVisible(true);
    vk->setChecked(vb::Variant(ReadPar(73, vb::Variant(false))).toBool());
    row_menu::dateFilters(w, true);
  } else {
    row_menu::dateFilters(w, false);
  }
  switch (view) {
    case 0:
    case 5: {
      // Receipts and transfers differ only in their columns: the quantity taken is in 10 or 15,
      // the warehouse in 16 or 17. A receipt with 2 already taken offers no deletion, even to an
      // administrator of its warehouse.
      const double taken = value(g, view == 0 ? 10 : 15).toDouble();
      if (admin) {
        // A receipt's column 0 is used as the batch itself, while a transfer line has to be traced
        // back to one.
        HistoryParty = view == 0 ? value(g, 0).toLong() : party.PartyParent(party.PartyFromOut(value(g, 0).toLong()));
        row_menu::item(w, "mnuHistory")->setVisible(true);
      }
      // Only an administrator of the document's own warehouse deletes, and only what
      // nothing has been taken from.
      row_menu::deleteItems(w, taken <= 0 && admin && value(g, view == 0 ? 16 : 17).toLong() == UserWH);
      break;
    }
    case 1:
      // Any user of the issue's own warehouse may delete it; unlike receipts and transfers, this
      // does not take an administrator.
      row_menu::deleteItems(w, value(g, 16).toLong() == UserWH);
      if (admin) {
        HistoryParty = party.PartyParent(party.PartyFromOut(value(g, 0).toLong()));
        row_menu::item(w, "mnuHistory")->setVisible(true);
      }
      break;
    case 6:
      if (admin) {
        HistoryParty = party.PartyParent(value(g, 2).toLong());
        row_menu::item(w, "mnuHistory")->setVisible(true);
      }
      row_menu::deleteItems(w, false);
      // Hides the item switched on at the top, so it must stay after that line.
      row_menu::item(w, "mnuView")->setVisible(false);
      break;
    default:
      row_menu::deleteItems(w, false);
      // History is offered in view 3 alone here, as it is the only view in this branch for which
      // HistoryParty was set above.
      if (admin && view == 3) row_menu::item(w, "mnuHistory")->setVisible(true);
      break;
  }
  w.PopupMenu(row_menu::item(w, "mnuRight"));
}

// Runs the loader of the chosen option under the status line. A value outside 0 to 7 loads nothing
// and leaves the grid alone.
void ComponentSection::loadJournal() {
  w.journalStatus([this] {
    switch (chosen(w.opType)) {
      case 0: return LoadToFormParty();
      case 1: return LoadToFormDebit();
      case 2: return LoadToFormWH();
      case 3: return LoadToFormSpec();
      case 4: return LoadToFormWHOrder();
      case 5: return LoadToFormInBill();
      case 6: return LoadToFormWHParty();
      case 7: return LoadToFormWHpresence();
    }
  });
}

// Returns the report for the chosen view and leaves the asking to the caller. Each path gives a
// request, so the optional is not empty here.
std::optional<ReportRequest> ComponentSection::report() {
  switch (chosen(w.opType)) {
    case 0: return ReportRequest(6);
    case 1: return ReportRequest(7);
    case 2: return ReportRequest(9).withParams(0);
    // Uses the same report as the full stock of view 2; the parameter, 0 there and 1 here, tells
    // the two apart.
    case 7: return ReportRequest(9).withParams(1);
    // The choice is made while the request is being built, so the menu may pop up before the
    // caller gets it.
    case 3: return ReportRequest(8).withParams(exchangeFundChoice());
    case 4: return ReportRequest(10);
    case 5: return ReportRequest(13);
    case 6: return ReportRequest(33);
  }
  // No view chosen keeps the report asked for last.
  return ReportRequest(ReportCode);
}
