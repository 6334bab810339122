// What belongs to the shown client: its cartridge cards (tab 1), their views on the web
// site (tab 3) and its apparatus cards (tab 4), the cards and printouts opened from
// them, and the works chart.
#include "CheckBox.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Recordset.h"
#include "VbError.h"
#include "clients/ClientCardLists.h"
#include "clients/windows/frmClient.h"
#include "foundation/ReportRequest.h"
#include "foundation/ui/WorksChartHost.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/Journal.h"
#include "foundation/Registry.h"
#include "foundation/ui/myComboBox.h"

namespace {

void fillList(vb::FlexGrid* grid, const QString& sql) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {CurrentClient});
  RefreshFGridTotal(grid, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
}

}  // namespace

void frmClient::LoadToFormWorks() {
  try {
    columnWidths(kCartridges);
    fillList(fgrWork, ClientCartridgesSql());
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("LoadToFormWorks")));
  }
}

// The web views and the apparatus have no handler of their own: their errors go to the
// tab switch's.
void frmClient::LoadToFormWWW() {
  columnWidths(kWebViews);
  fillList(fgrWork, ClientWebViewsSql());
}

void frmClient::LoadToFormApparatus() {
  columnWidths(kApparatus);
  fillList(fgrWork, ClientApparatusSql());
}

void frmClient::OpenRowCard() {
  try {
    const int tab = currentTab();
    const std::int32_t id = currentRowId();
    if (id == 0) return;
    if (tab == kCartridges || tab == kWebViews) {
      if (!FormAvailable(QStringLiteral("frmCart"))) return;
      CurrentCartCard = id;
      // The cartridge card takes the client card's place.
      Unload();
      ShowForm(QStringLiteral("frmCart"), vb::vbModal);
    } else if (tab == kApparatus) {
      if (!FormAvailable(QStringLiteral("frmAppCard"))) return;
      CurrentAppCard = id;
      ShowForm(QStringLiteral("frmAppCard"), vb::vbModal);
      OpenedFromJournal = false;
    }
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("fgrWork_DblClick")));
  }
}

bool frmClient::showReport(const ReportRequest& request, bool hideCard) {
  bool shown = false;
  RequestReport(request, [&] {
    shown = true;
    if (hideCard) Hide();
  });
  return shown;
}

void frmClient::mnuPassport_Click() {
  try {
    const std::int32_t id = currentRowId();
    if (id == 0 || currentTab() != kCartridges) return;
    CurrentCartCard = id;
    showReport(1, true);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QString()));
  }
}

void frmClient::mnuTalon_Click() {
  try {
    const std::int32_t id = currentRowId();
    if (id == 0) return;
    if (currentTab() == kCartridges) {
      showReport(ReportRequest(34).withParams(0, id).titled(loadedName_), true);
    } else if (currentTab() == kApparatus) {
      // The talon of the apparatus card's latest repair.
      const std::int32_t repair = LatestRepairOf(id);
      if (repair == 0) {
        vb::MsgBox(QStringLiteral("У этого аппарата еще не было ремонтов!"), vb::vbInformation, vb::appTitle());
        return;
      }
      showReport(ReportRequest(17).withParams(repair), true);
    }
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuTalon_Click")));
  }
}

void frmClient::PrintCartridges() {
  if (fgrWork->Rows() < 2) return;
  // The printing is journalled only when the container is there to make it.
  RequestReport(ReportRequest(46).titled(QStringLiteral("Картриджи ") + cbmGoods->Text()),
                [this] { journal(QStringLiteral("Печать отчета о картриджах клиента")); });
}

void frmClient::buildChart(QWidget* c) { AddWorksChartPatterns(c, lnDgr, lbDgr, shDgr, lbYear); }

bool frmClient::chartShown() const { return chDgrm && chDgrm->Value() == vb::vbChecked; }

void frmClient::chDgrm_Click() {
  try {
    InitAdds();
    SetControls();
    if (chartShown()) return DrawHistory();
    if (chart_) chart_->Init();
    // The tab shows the client again, as the chart may have been drawn for another.
    reloadTab(currentTab());
    InitCheck();
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("chDgrm_Click")));
  }
}

void frmClient::DrawHistory() {
  try {
    // The chart is made on first use and goes with the card.
    if (!chart_) chart_ = NewWorksChart({this, &lnDgr, &lbDgr, &shDgr, &lbYear, fgrWork, cmbDoc[kOk], nullptr});
    DrawClientWorks(*chart_, CurrentClient);
  } catch (const vb::Error& e) {
    vb::MsgBox(QString::number(e.number()) + QStringLiteral("  ") + e.description() +
                   QStringLiteral("\r\nВызовите системного администратора"),
               vb::vbCritical, QStringLiteral("DrawGrafic"));
  }
}
