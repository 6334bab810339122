/*
 * Fills and serves the main window's grid fgrWork[0] with cartridge works, TovarsSpec rows or
 * exchange fund cards. The view options and their lists put a number in JournalKind, and loading,
 * opening a row, its menu and printing then branch on that number, so they have to agree on it. A
 * load picks the width setting, reads the filters, runs the query and paints, all but the first
 * inside withGridRedraw. Windows get their subject through shared globals and parameters such as
 * CurrentCartCard, set before the window opens. A scan takes the same path: it finds the card,
 * loads the journal and opens its last row.
 */
#include "main_window/CartridgeSection.h"

#include "Dialogs.h"
#include "JetErrors.h"
#include "Keys.h"
#include "Runtime.h"
#include "VbError.h"
#include "accounts/clsAccount.h"
#include "cartridges/BarCodes.h"
#include "cartridges/clsRegBarCode.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/JournalRefresh.h"
#include "foundation/KeyboardLayout.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"
#include "main_window/frmStartN.h"
#include "main_window/RowMenuItems.h"
#include "Clock.h"
#include "Recordset.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "foundation/ErrorBox.h"
#include "foundation/HeldMessages.h"
#include "foundation/ReportRequest.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/clsUser.h"
#include <QApplication>
#include <utility>
#include "foundation/ui/ClearCombo.h"
#include "foundation/WorkValues.h"
#include "main_window/FilterStrip.h"
#include "foundation/ui/GridRedraw.h"
#include "foundation/ui/GridColors.h"
#include "main_window/CartridgeJournal.h"
#include "main_window/SpecJournals.h"
#include "FlexGrid.h"
#include "warehouse/clsTovar.h"
#include <iterator>
#include "cartridges/clsModel.h"
#include "foundation/WorkText.h"
#include "main_window/JournalRow.h"

namespace {
// A cell read as a number, an empty one as 0.
double exchangeCell(vb::FlexGrid* grid, int row, int col) {
  const QString text = grid->TextMatrix(row, col);
  return text.isEmpty() ? 0 : vb::Variant(text).toDouble();
}

// A pass over the data rows that queries the database per row: redraw off, the
// progress on the status line. The loader's guard switches the redraw back on when a
// row fails.
template <class Body>
void meteredRows(vb::FlexGrid* grid, const QString& caption, Body&& body) {
  // The meter's maximum is the number of data rows, so that the last row brings it to the end:
  // with 41 rows, header included, it runs from 1 to 40.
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

namespace {

using journal_row::cell;
using journal_row::openRowWindow;
using journal_row::chosen;
using journal_row::numeric;
using journal_row::number;

}  // namespace

// Handles one scan in three steps, the first match ending it: a worker's code, a known card, then
// a code for a new card. CurrentCartCard tells the last two apart, 0 meaning that no card was
// found.
void CartridgeSection::barCodeCartridges(const QString& text) {
  // Only regime 3 takes workers' codes, and RegBarCode may be null, hence both tests before the
  // call. The password form is modal, so SetUserInfor runs after it has closed.
  if (WorkRegime == 3 && RegBarCode && RegBarCode->BarCodeCodeDefine(text, 0, QStringLiteral("Workers"))) {
    w.txtBarCode->setText(QString());
    ScannedWorker = RegBarCode->BarCodeCode();
    ShowForm(QStringLiteral("frmPassword"), vb::vbModal);
    w.SetUserInfor();
    return;
  }
  CurrentCartCard = cartridges::cardOfScan(text);
  vb::FlexGrid* grid = w.fgrWork[0];
  if (CurrentCartCard != 0) {
    // A known card leaves no code waiting for a new one, and the selected text lets the next scan
    // replace this one.
    ScannedBarCode.clear();
    w.txtBarCode->setSelStart(0);
    w.txtBarCode->setSelLength(text.size());
    LoadToFormGournal();
    if (WorkRegime == 3 && RegBarCode) RegBarCode->SetRegime();
    if (grid->Rows() > 1) {
      // The works of one card come in the order they were taken in, so the last row is its latest
      // work. The row is selected before the double-click handler is called, as that handler is
      // told only the grid's index. A grid with nothing but its header opens no window.
      SelectRow(grid, grid->Rows() - 1, static_cast<std::int16_t>(grid->Cols() - 1), true, true);
      w.grids.fgrWork_DblClick(0);
    }
    return;
  }
  // The code is kept in ScannedBarCode and CurrentCartCard stays 0 before frmCart is shown, which
  // is how this path differs from opening an existing card. The grid is cut to its header, so no
  // row of an earlier card remains beside the new one.
  ScannedBarCode = BarCodeForNewCard(text);
  grid->setRows(1);
  grid->setColSel(0);
  grid->setCol(0);
  CurrentCartCard = 0;
  ShowFormRefreshing(QStringLiteral("frmCart"), vb::vbModeless, {MainView::CartridgeJournal, MainView::Dashboards});
  if (WorkRegime == 3 && RegBarCode) RegBarCode->StepInput1();
}

// Issues the work of the current row as of today. Column 3 holds the work's id and column 17 its
// issue date, so a grid without a column 17, a header row or an empty or non-numeric id ends the
// handler before anything is stored.
void CartridgeSection::mnuCartIssue_Click() {
  try {
    vb::FlexGrid* g = w.fgrWork[0];
    if (g->Row() < 1 || g->Row() >= g->Rows() || g->Cols() <= 17) return;
    const vb::Variant workId(g->TextMatrix(g->Row(), 3));
    if (!workId.isNumeric() || g->TextMatrix(g->Row(), 3).trimmed().isEmpty()) return;
    const Outcome out = clsCart::IssueWork(workId.toLong(), vb::Today());
    // Messages are shown whether or not the issue went through; the date is written into the grid
    // only when it did, which saves reading the journal again.
    ShowMessages(out.messages);
    if (out.done) g->setTextMatrix(g->Row(), 17, vb::Today().toDisplayText());
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" Установка даты выдачи"));
    // A work deleted meanwhile leaves the journal, which is read again.
    if (e.number() == dao::err::RecordDeleted) loadJournal();
  }
}

// Switches the group of views: the grid is emptied, the one list belonging to the option is
// enabled, JournalKind is set and the chosen view is loaded. Option 0 has no list of its own and
// is the one that shows chEK.
void CartridgeSection::opTypeS_Click(int index) {
  try {
    w.emptyJournalGrid(0);
    w.chEK->setVisible(false);
    auto enableOnly = [this](int list) {
      // Passing -1 matches no list and so disables them all.
      for (int i : w.cbTypeS.indexes()) w.cbTypeS[i]->setEnabled(i == list);
    };
    switch (index) {
      case 0:
        enableOnly(-1);
        JournalKind = 1;
        w.chEK->setVisible(true);
        break;
      case 1:
        enableOnly(2);
        // The list's own choice normally replaces this number in cbTypeS_Click. That handler
        // catches its errors itself, so if the choice cannot be read the number set here stands
        // and the load below still has a view of this group.
        JournalKind = 17;
        cbTypeS_Click(2);
        break;
      case 3:
        enableOnly(1);
        JournalKind = 13;
        cbTypeS_Click(1);
        break;
      case 4:
        enableOnly(0);
        JournalKind = 5;
        cbTypeS_Click(0);
        break;
      default: break;
    }
    StatClearStatus();
    w.RefreshGRN();
    w.loadChosenView();
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("opTypeS_Click ") + QString::number(index));
  }
}

// Turns the chosen line of a list into JournalKind. It does not call loadChosenView; opTypeS_Click
// does so itself after calling this.
void CartridgeSection::cbTypeS_Click(int index) {
  try {
    JournalKind = CartridgeViewOfList(index, w.cbTypeS[index]->ListIndex());
    // The written-off cards are chosen afresh: the batch list starts empty.
    if (JournalKind == kWrittenOffView) PackCartIds.assign(1, 0);
    w.RefreshGRN();
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" cbTypeS_Click(") + QString::number(index) + u')');
  }
}

// Loads the view JournalKind names. The TovarsSpec and exchange fund views go to their own
// loaders; whatever is left, the batch views 12 and 18 included, is read here as works. The number
// is copied once, so the widths, query, columns and colours of one load belong to the same view.
void CartridgeSection::LoadToFormGournal() {
  const std::int16_t kind = JournalKind;
  switch (kind) {
    case kJournalSpecs: return LoadToFormGRNSpec();
    case kJournalFundReady: return LoadToFormGRNExhangeFond(true, false, false, false);
    case kJournalFundAll: return LoadToFormGRNExhangeFond(false, false, false, true);
    case kJournalFundNotReady: return LoadToFormGRNExhangeFond(false, true, false, false);
    case kJournalFundAtClient: return LoadToFormGRNExhangeFond(false, false, true, false);
    case kJournalFundMinimum: return LoadToFormGRNExhangeFond_MinZap();
    default: break;
  }
  w.JournalWidthSetting = CartridgeJournalWidthSetting(kind);
  vb::FlexGrid* grid = w.fgrWork[0];
  withGridRedraw(
      grid, [&] {
        // The shared settings (the cost sums, Belarusian prices) count only in the
        // administrator's views of works.
        const bool works = kind != kJournalTransfers && kind != kJournalWebViews && kind != kJournalDefects &&
                           kind != kJournalUndone;
        // An administrator in view 17 gets all settings, while in view 5 the same administrator
        // gets the local ones only, as does any other user in any view.
        const JournalFilters f =
            w.journalFilters(UserStatus == 1 && works ? frmStartN::JournalSettings::All : frmStartN::JournalSettings::LocalOnly);
        grid->setRows(2);
        std::int32_t card = 0;
        // A barcode narrows the journal to one card, which also becomes the current card. A result
        // below 1 does not narrow the query, so the works of every card are listed.
        if (!f.barCode.trimmed().isEmpty()) {
          card = TestBarCode(f.barCode, 1);
          CurrentCartCard = card;
        }
        const std::vector<GridColSpec> columns = CartridgeJournalColumns(kind, UserStatus, grid->Width());
        // The single card of a barcode gives no pieces and is read below as one snapshot. The
        // query is moved into the reader, so q must not be used after that.
        if (std::optional<PieceQuery> q = CartridgeJournalPieces(kind, f, card)) {
          // The works of a period, or of every card: read in pieces, so that the other
          // workstations' saves never wait long on this reading.
          JournalPieces pieces(MainDb, std::move(*q));
          // A reading that ends as Replaced leaves the lambda here, so it neither colours the rows
          // nor applies stored widths to a grid it no longer fills.
          if (w.fillInPieces(grid, pieces, columns, CartridgeJournalFill(kind)) == frmStartN::PiecesEnd::Replaced) return;
        } else {
          dao::Recordset rs = MainDb.OpenRecordset(CartridgeJournalRowsSql(kind, f, card), dao::dbOpenSnapshot);
          fillJournal(grid, rs, columns, CartridgeJournalFill(kind));
        }
        if (kind == kJournalUndone) {
          SetAdviceColor(grid, 14);
        } else if (works && UserStatus == 1 && f.belarus && f.costSums) {
          // Belarusian prices go in whole tens: the administrator sees each work's cost
          // rounded so, worked out row by row.
          SetIdColorNew(grid, 15, 18, 3, 0, 0);
        }
        // A restricted worker always sees the designed widths.
        if (UserStatus != 4) ColumnWidthRead(grid, w.JournalWidthSetting);
      },
      [] { return QStringLiteral("frmStartN LoadToFormGournal"); });
}

// Lists the TovarsSpec rows, then puts a worked-out price in column 12 of each. The query comes
// first because the ids to be priced are taken from column 0 of the filled grid.
void CartridgeSection::LoadToFormGRNSpec() {
  w.JournalWidthSetting = 54;
  vb::FlexGrid* grid = w.fgrWork[0];
  withGridRedraw(
      grid, [&] {
        // Going down to the header drops the old rows with their contents; going back to 2 gives
        // one blank row.
        grid->setRows(1);
        grid->setRows(2);
        const JournalFilters f = w.journalFilters();
        dao::Recordset rs = MainDb.OpenRecordset(SpecJournalSql(f), dao::dbOpenSnapshot);
        fillJournal(grid, rs, SpecJournalColumns(UserStatus, grid->Width()), SpecJournalFill());
        if (grid->Rows() > 1) {
          // Every listed price is worked out in one pass; with Belarusian rounding the
          // prices that changed are stored, so that showing the journal keeps the price
          // of every TovarsSpec row listed up to date.
          std::vector<std::int32_t> ids;
          for (int r = 1; r < grid->Rows(); ++r) ids.push_back(vb::Variant(grid->TextMatrix(r, 0)).toLong());
          // Prices are matched to rows by position: row 1 takes prices[0], row 2 prices[1].
          // Nothing may sort the grid or remove rows between collecting the ids and writing the
          // prices.
          const std::vector<double> prices = clsTovar().SpecPrices(ids, f.belarus);
          meteredRows(grid, QStringLiteral("Подсчет сумм спецификаций"),
                      [&](int r) { grid->setTextMatrix(r, 12, vb::Variant(prices[r - 1]).toString()); });
        }
        ColumnWidthRead(grid, w.JournalWidthSetting);
      },
      [] { return QStringLiteral("LoadToFormGRNSpec"); });
}

// Lists the fund's cards in one state. The flags are tested in the order ready, notReady,
// atClient, and the fourth needs no name because All is what remains when the first three are
// false.
void CartridgeSection::LoadToFormGRNExhangeFond(bool ready, bool notReady, bool atClient, bool) {
  w.JournalWidthSetting = 54;
  vb::FlexGrid* grid = w.fgrWork[0];
  withGridRedraw(
      grid, [&] {
        grid->setRows(1);
        const ExchangeFundState state = ready      ? ExchangeFundState::Ready
                                        : notReady ? ExchangeFundState::NotReady
                                        : atClient ? ExchangeFundState::AtClient
                                                   : ExchangeFundState::All;
        dao::Recordset rs = MainDb.OpenRecordset(ExchangeFundCardsSql(state, w.journalFilters()), dao::dbOpenSnapshot);
        fillJournal(grid, rs, ExchangeFundColumns(grid->Width()), ExchangeFundFill());
      },
      [] { return QStringLiteral("LoadToFormGRNExhangeFond"); });
}

// Lists the models of the fund with the quantity to produce, which is worked out from columns 7
// and 8 once the rows are in the grid and written to column 9.
void CartridgeSection::LoadToFormGRNExhangeFond_MinZap() {
  w.JournalWidthSetting = 54;
  vb::FlexGrid* grid = w.fgrWork[0];
  withGridRedraw(
      grid, [&] {
        grid->setRows(1);
        // The ready and not-ready counts of every model come with the rows.
        dao::Recordset rs = MainDb.OpenRecordset(ExchangeFundMinimumStockSql(w.journalFilters()), dao::dbOpenSnapshot);
        fillJournal(grid, rs, ExchangeFundMinimumColumns(grid->Width()));
        forEachDataRow(
            grid,
            [&](int r) {
              const double toProduce = ExchangeFundToProduce(exchangeCell(grid, r, 7), exchangeCell(grid, r, 8));
              grid->setTextMatrix(r, 9, vb::Variant(toProduce).toString());
              // Even every cartridge not ready would not make up the minimum.
              if (toProduce > exchangeCell(grid, r, 10)) {
                // The cell colour and font setters act on the current cell, so row and column are
                // set first. With 5 to produce and 3 in column 10 the cell is marked; with 5 and 5
                // it is not.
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

// Opens the window that suits the view for a row whose column 0 is numeric. What the window is to
// show travels in globals and parameters, since openRowWindow is given only the window's name, its
// mode, the grid's index and the row id.
void CartridgeSection::openCartridgeRow(vb::FlexGrid* g, std::int32_t rowId) {
  constexpr int index = 0;
  if (!numeric(g, 0)) return;
  if (JournalKind == 10) {
    SetPar(9, cell(g, 6));
    SetPar(10, cell(g, 7));
    if (UserStatus != 4) openRowWindow("frmCartSpec", vb::vbModeless, index, rowId);
  } else if (JournalKind == 8) {
    // A transfer row is opened by the bill number in column 16, not by column 0, so a row without
    // one opens nothing.
    if (!numeric(g, 16)) return;
    CurrentCartBill = number(g, 16);
    openRowWindow("frmCartBill", vb::vbModal, index, rowId);
  } else if (JournalKind == 16) {
    SetPar(19, cell(g, 0));
    SetPar(20, cell(g, 2));
    OpenTab = 2;
    OpenRowId = number(g, 5);
    openRowWindow("frmSetupCart", vb::vbModal, index, rowId);
  } else {
    // One cartridge card at a time from the cartridge journal.
    for (vb::Form* f : vb::Forms::loaded())
      if (f->Name() == QLatin1String("frmCart")) f->Unload();
    CurrentCartCard = number(g, 0);
    openRowWindow("frmCart", vb::vbModeless, index, rowId);
    OpenedFromJournal = true;
  }
}

// Sets up the shared right-button menu for the row and pops it up. The common items are set first
// and the view's exceptions after them, so the order of the blocks matters.
void CartridgeSection::rowMenu(vb::FlexGrid* g) {
  row_menu::item(w, "mnuView")->setVisible(true);
  row_menu::deleteItems(w, false);
  row_menu::dateFilters(w, true);
  row_menu::checkDateFilters(w, 40);
  const bool filtered = w.ColumnFilterOn != 0;
  // Only one of the two items is shown: a filter in force can be removed, and one can be set only
  // when none is.
  row_menu::item(w, "mnuFilterColumnDelete")->setVisible(filtered);
  row_menu::item(w, "mnuFilterColumn")->setVisible(!filtered);
  if (JournalKind == 1 || JournalKind == 6) {
    row_menu::item(w, "mnuFilterClient")->setVisible(true);
    w.documents.documentItems(g, 5, g, 9);
  }
  if (JournalKind == 6) row_menu::item(w, "mnuCartIssue")->setVisible(true);
  // This has to follow the general settings above, because it hides the column filter and the date
  // filters they have just switched on.
  if (JournalKind == 16) {
    for (const char* name : {"mnuWidthSet", "mnuWidthDefault", "mnuFilterColumn"}) row_menu::item(w, name)->setVisible(false);
    row_menu::dateFilters(w, false);
  } else {
    row_menu::item(w, "mnuWidthSet")->setVisible(true);
    row_menu::item(w, "mnuWidthDefault")->setVisible(true);
  }
  w.PopupMenu(row_menu::item(w, "mnuRight"));
}

void CartridgeSection::loadJournal() {
  w.journalStatus([this] { LoadToFormGournal(); });
  // In regime 3 the barcode field takes the focus back after a load, its text selected so that the
  // next scan overwrites it. This is left out while the main window is still loading.
  if (WorkRegime == 3 && !MainFormLoading) {
    w.txtBarCode->setSelStart(0);
    w.txtBarCode->setSelLength(w.txtBarCode->Text().size());
    w.txtBarCode->SetFocus();
  }
}

// Picks the report by view; the four lists of fund cards share report 23. The early returns keep
// those views from reaching the question about the batch.
void CartridgeSection::printJournal() {
  switch (JournalKind) {
    case 10: RequestReport(ReportRequest(12)); return;
    case 11: case 13: case 14: case 15: RequestReport(ReportRequest(23)); return;
    case 16: RequestReport(ReportRequest(40)); return;
    default: break;
  }
  RequestReport(ReportRequest(5));
  // A batch printed, its journal may start afresh.
  if ((JournalKind == 12 || JournalKind == 18) &&
      vb::MsgBox(QStringLiteral("Очистить журнал пакета?"), vb::vbYesNo | vb::vbQuestion, vb::appTitle()) ==
          vb::vbYes) {
    // The grid and the batch's ids are emptied together, the list going back to a single 0 just as
    // cbTypeS_Click leaves it.
    w.emptyJournalGrid(0);
    PackCartIds.assign(1, 0);
  }
}
