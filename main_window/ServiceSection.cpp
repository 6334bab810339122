#include "main_window/ServiceSection.h"

#include "Dialogs.h"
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
#include "foundation/ReportRequest.h"
#include "warehouse/clsParty.h"
#include "main_window/RowMenuItems.h"
#include <QApplication>
#include <utility>
#include "Clock.h"
#include "clients/clsClient.h"
#include "foundation/ui/ClearCombo.h"
#include "foundation/ErrorBox.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/WorkValues.h"
#include "main_window/FilterStrip.h"
#include "FlexGrid.h"
#include "Recordset.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/ui/GridRedraw.h"
#include "foundation/ui/GridColors.h"
#include "main_window/ServiceJournals.h"
#include <iterator>
#include "cartridges/clsModel.h"
#include "foundation/WorkText.h"
#include "warehouse/clsTovar.h"
#include "main_window/JournalRow.h"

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

namespace {

using journal_row::cell;
using journal_row::openRowWindow;
using journal_row::chosen;
using journal_row::numeric;
using journal_row::number;

}  // namespace

void ServiceSection::barCodeService(const QString& text) {
  // A card found by the Latin reading of the keys; a new one takes the text as typed.
  CurrentAppCard = TestBarCodeAppTyped(text);
  if (vb::Form* open = vb::Forms::find(QStringLiteral("frmAppCard"))) open->Unload();
  if (CurrentAppCard != 0) {
    LoadToFormService();
  } else {
    vb::FlexGrid* grid = w.fgrWork[2];
    grid->setRows(1);
    grid->setColSel(0);
    grid->setCol(0);
    ScannedBarCode = text;
  }
  ShowForm(QStringLiteral("frmAppCard"), vb::vbModeless);
}

void ServiceSection::opTypeSr_Click(int) {
  w.emptyJournalGrid(2);
  StatClearStatus();
  w.RefreshGRN();
  w.loadChosenView();
}

void ServiceSection::LoadToFormService() {
  w.JournalWidthSetting = 57;
  // The repairs' SQL reads one setting of this workstation (the date the period is of).
  const JournalFilters f = w.journalFilters(frmStartN::JournalSettings::LocalOnly);
  switch (f.serviceOption) {
    case kServiceStockIssues: return LoadToFormServiceTovarsWH();
    case kServiceGoods: return LoadToFormServiceTovars();
    case kServiceAccessories: return LoadToFormServiceAccessories();
    default: break;
  }
  vb::FlexGrid* grid = w.fgrWork[2];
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
        ColumnWidthRead(grid, w.JournalWidthSetting);
        grid->setRedraw(true);
      },
      [] { return QStringLiteral("frmStartN LoadToFormService"); });
}

void ServiceSection::LoadToFormServiceTovars() {
  w.JournalWidthSetting = 59;
  vb::FlexGrid* grid = w.fgrWork[2];
  withGridRedraw(
      grid, [&] {
        dao::Recordset rs = MainDb.OpenRecordset(ServiceGoodsSql(w.journalFilters()), dao::dbOpenSnapshot);
        fillJournal(grid, rs, ServiceGoodsColumns(grid->Width()));
        ColumnWidthRead(grid, w.JournalWidthSetting);
      },
      [] { return QStringLiteral("frmStartN LoadToFormServiceTovars"); });
}

void ServiceSection::LoadToFormServiceTovarsWH() {
  // Its widths are never stored apart: the width setting stays that of the repairs.
  vb::FlexGrid* grid = w.fgrWork[2];
  withGridRedraw(
      grid, [&] {
        dao::Recordset rs = MainDb.OpenRecordset(ServiceStockIssuesSql(w.journalFilters()), dao::dbOpenSnapshot);
        fillJournal(grid, rs, ServiceStockIssuesColumns(w.fgrWork[0]->Width()));
      },
      [] { return QStringLiteral("frmStartN LoadToFormServiceTovarsWH"); });
}

void ServiceSection::LoadToFormServiceAccessories() {
  w.JournalWidthSetting = 58;
  vb::FlexGrid* grid = w.fgrWork[2];
  withGridRedraw(
      grid, [&] {
        dao::Recordset rs = MainDb.OpenRecordset(ServiceAccessoriesSql(w.journalFilters()), dao::dbOpenSnapshot);
        fillJournal(grid, rs, ServiceAccessoriesColumns(grid->Width()), {}, 0,
                    repairStatePainter(grid, 10, [](int) { return static_cast<std::int32_t>(0xFFFFFF); }));
        lastRowNumberCurrent(grid);
        ColumnWidthRead(grid, w.JournalWidthSetting);
      },
      [] { return QStringLiteral("frmStartN LoadToFormServiceAccessories"); });
}

void ServiceSection::openServiceRow(vb::FlexGrid* g, std::int32_t rowId) {
  if (cell(g, 0).isEmpty()) return;
  OpenTab = w.opTypeSr[5]->Value() ? 2 : (w.opTypeSr[4]->Value() || w.opTypeSr[7]->Value()) ? 3 : 0;
  CurrentAppCard = number(g, 0);
  openRowWindow("frmAppCard", vb::vbModeless, 2, rowId);
  OpenedFromJournal = true;
}

void ServiceSection::rowMenu(vb::FlexGrid* g) {
  row_menu::plainItems(w);
  const int view = chosen(w.opTypeSr);
  if (UserStatus == 1 && view == 7) {
    HistoryParty = clsParty().PartyParent(value(g, 14).toLong());
    row_menu::item(w, "mnuHistory")->setVisible(true);
  }
  // The row's documents are those of a repair.
  if (view == 0 || view == 1 || view == 2 || view == 3 || view == 6) {
    w.documents.documentItems(g, 13, g, 14);
    row_menu::item(w, "mnuFilterClient")->setVisible(true);
  }
  w.PopupMenu(row_menu::item(w, "mnuRight"));
}

void ServiceSection::loadJournal() {
  w.journalStatus([this] { LoadToFormService(); });
}
