#include "main_window/ShellParts.h"

#include "Clock.h"
#include "Form.h"
#include "cartridges/ForecastAccuracy.h"
#include "foundation/Registry.h"
#include "foundation/report_sources/SourceFinder.h"
#include "main_window/FlowChartForm.h"
#include "main_window/GoodsReportWindowSource.h"
#include "main_window/JournalReportSource.h"
#include "main_window/MainWindowReportSource.h"
#include "main_window/PriceListReportSource.h"
#include "main_window/frmAbout.h"
#include "main_window/frmAdds.h"
#include "main_window/frmPack.h"
#include "main_window/frmStartN.h"

namespace {

frmStartN* loadedMainWindow() {
  return dynamic_cast<frmStartN*>(vb::Forms::find(QString::fromLatin1(frmStartN::FormName)));
}

}  // namespace

void LoginAfterClearing() {
  frmStartN* main = loadedMainWindow();
  if (!main) return;
  if (!ShowForm(QStringLiteral("frmPassword"), vb::vbModal)) return;
  // The menus and the section for the worker now logged in, the journal read again.
  main->SetUserInfor();
  main->refreshView(MainView::Dashboards, 0);
}

void RegisterShellParts() {
  vb::Forms::registerForm<frmStartN>();
  vb::Forms::registerForm<frmAdds>();
  vb::Forms::registerForm<frmPack>();
  // The forecasts' accuracy over the main window's period, for its client filter.
  Jobs::registerJob(QStringLiteral("PrognozToExcel"), [](const JobArgs&) {
    if (auto* main = loadedMainWindow()) {
      const vb::Variant from = main->dtBegin->Value(), to = main->dtEnd->Value();
      ForecastAccuracyRequest r{from.isDate() ? from.toDate() : vb::Today(), to.isDate() ? to.toDate() : vb::Today(), 0,
                                QString()};
      if (const std::int32_t client = main->cbmGoods[0]->Code(); client != 0) {
        r.client = client;
        r.clientName = main->cbmGoods[0]->Text();
      }
      PrognozToExcel(r);
    }
    return vb::Variant();
  });
  // What the cartridge card asks of the main window when it closes, and the barcode
  // work mode's return to the cartridge journal when a cartridge is done.
  Jobs::registerJob(QStringLiteral("frmStartN.LoadToFormLimits"), [](const JobArgs&) {
    if (auto* main = loadedMainWindow()) main->LoadToFormLimits();
    return vb::Variant();
  });
  Jobs::registerJob(QStringLiteral("frmStartN.vmMain_MenuItemClick"), [](const JobArgs& args) {
    if (auto* main = loadedMainWindow()) main->vmMain_MenuItemClick(args.at(0).toInt(), args.at(1).toInt());
    return vb::Variant();
  });
  Jobs::registerJob(QStringLiteral("frmStartN.loginAfterClearing"), [](const JobArgs&) {
    LoginAfterClearing();
    return vb::Variant();
  });
  Jobs::registerJob(QStringLiteral("frmPack.LoadToForm"), [](const JobArgs&) {
    if (auto* pack = dynamic_cast<frmPack*>(vb::Forms::find(QString::fromLatin1(frmPack::FormName)))) pack->LoadToForm();
    return vb::Variant();
  });
  // The options change the hours of the timed web exchange.
  Jobs::registerJob(QStringLiteral("SetWWWtimer"), [](const JobArgs&) {
    if (auto* main = loadedMainWindow()) main->timers.SetWWWtimer();
    return vb::Variant();
  });

  // The talons' period, the journals the journal printouts copy, the goods reports'
  // filters and the price grid the price lists read.
  printing::setSource<printing::MainWindowSource>(&MainWindowReportSource::find);
  printing::setSource<printing::JournalSource>(&JournalReportSource::find);
  printing::setSource<printing::GoodsReportSource>(&GoodsReportWindowSource::find);
  printing::setSource<printing::PriceListSource>(&PriceListReportSource::find);

  // The help windows of the menus: the contacts and the flow charts.
  vb::Forms::registerForm<frmAbout>();
  vb::Forms::registerForm<frmFlowChartStart>();
  vb::Forms::registerForm<frmFlowChartDC>();
  vb::Forms::registerForm<frmFlowChart>();
  vb::Forms::registerForm<frmFlowChartEmail>();
}
