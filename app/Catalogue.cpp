// The windows and jobs of the program that the main window reaches by name. A subsystem
// that adds a window registers it here (vb::Forms::registerForm<frmX>()), a job with
// Jobs::registerJob; whatever is not listed answers "not part of this version".
#include "app/Catalogue.h"

#include "Clock.h"
#include "accounts/windows/frmAccount.h"
#include "accounts/windows/AccountReportSource.h"
#include "Form.h"
#include "accounts/windows/HandOverActForm.h"
#include "accounts/windows/WorkPickerForm.h"
#include "clients/clsClient.h"
#include "cartridges/ForecastAccuracy.h"
#include "cartridges/clsCart.h"
#include "cartridges/windows/CardBarCodeSteps.h"
#include "cartridges/windows/CartCardReportSource.h"
#include "cartridges/windows/frmCart.h"
#include "cartridges/windows/frmCartBill.h"
#include "cartridges/windows/frmCartModelProp.h"
#include "cartridge_setup/windows/frmCartSpec.h"
#include "cartridge_setup/windows/frmSetupCart.h"
#include "clients/windows/frmClient.h"
#include "clients/windows/frmDiscount.h"
#include "clients/windows/frmOrgan.h"
#include "clients/windows/frmSetupMarket.h"
#include "exchange/ArchiveCopies.h"
#include "exchange/CurrencyChange.h"
#include "exchange/DatabaseClearing.h"
#include "exchange/DataRepair.h"
#include "exchange/Import1C.h"
#include "exchange/Karvo20Import.h"
#include "exchange/windows/frmKarvo20.h"
#include "exchange/SiteClearing.h"
#include "exchange/WebExchange.h"
#include "exchange/Mail.h"
#include "exchange/VersionCheck.h"
#include "foundation/Globals.h"
#include "foundation/ui/GoodsSearchBox.h"
#include "foundation/Registry.h"
#include "foundation/ui/Startup.h"
#include "foundation/ui/WorksChartHost.h"
#include "foundation/ui/frmJrn.h"
#include "foundation/ui/frmLoad.h"
#include "foundation/ui/frmPassword.h"
#include "main_window/frmAdds.h"
#include "main_window/frmPack.h"
#include "main_window/frmStartN.h"
#include "printing/AccountDocumentBuilders.h"
#include "printing/RegionalDocuments.h"
#include "reports/ReportDocuments.h"
#include "reports/JournalPrintouts.h"
#include "main_window/MainWindowReportSource.h"
#include "main_window/JournalReportSource.h"
#include "main_window/GoodsReportWindowSource.h"
#include "reports/GoodsReports.h"
#include "reports/ListReports.h"
#include "staff/windows/WageReportSource.h"
#include "staff/windows/RatingReportSource.h"
#include "clients/windows/ClientCartridgesReportSource.h"
#include "printing/windows/frmCont.h"
#include "service_centre/windows/frmAppCard.h"
#include "service_centre/windows/frmSetupServ.h"
#include "staff/clsTask.h"
#include "staff/windows/clsDGR.h"
#include "staff/windows/frmTaskBorgs.h"
#include "staff/windows/frmPeriods.h"
#include "staff/windows/frmPrognoz.h"
#include "staff/windows/frmRating.h"
#include "staff/windows/frmWorkers.h"
// The wages.
#include "staff/windows/frmWage.h"
#include "staff/windows/frmSetupTask.h"
#include "staff/windows/frmTask.h"
#include "staff/windows/TaskRouteReportSource.h"
#include "warehouse/BatchChoice.h"
#include "warehouse/clsTovar.h"
#include "warehouse/windows/frmAnalogs.h"
#include "warehouse/windows/frmGoodSpecIn.h"
#include "warehouse/windows/frmHistory.h"
#include "warehouse/windows/SeekTovar.h"
#include "warehouse/windows/frmParty.h"
#include "warehouse/windows/frmWHInBill.h"
#include "warehouse/windows/frmWHInput.h"
#include "warehouse/windows/frmWHOutput.h"
#include "warehouse/windows/frmSetupGoods.h"
// The stock documents, transfer note, specification report and price lists.
#include "cartridge_setup/windows/SpecEditorReportSource.h"
#include "cartridges/windows/CartBillReportSource.h"
#include "main_window/PriceListReportSource.h"
#include "reports/StockAndPriceDocuments.h"
#include "warehouse/windows/StockNoteReportSource.h"
// The help windows of the main window's menus.
#include "main_window/FlowChartForm.h"
#include "main_window/frmAbout.h"

namespace {

// A procedure without arguments or result as a job.
Job procedure(void (*run)()) {
  return [run](const JobArgs&) {
    run();
    return vb::Variant();
  };
}

}  // namespace

void RegisterProgramParts() {
  ConnectLoginFollowUps();
  ConnectSchemaConversions();
  // A client's usual refill step averages the steps of his cards.
  setCardStepSource([](std::int32_t card) { return clsCart().PrognozAvgStepBetweenWorks(card); });

  vb::Forms::registerForm<frmStartN>();
  vb::Forms::registerForm<frmAdds>();
  vb::Forms::registerForm<frmPack>();

  // Goods and warehouse.
  vb::Forms::registerForm<frmHistory>();
  vb::Forms::registerForm<frmAnalogs>();
  vb::Forms::registerForm<frmGoodSpecIn>();
  vb::Forms::registerForm<frmWHInput>();
  vb::Forms::registerForm<frmWHOutput>();
  vb::Forms::registerForm<frmWHInBill>();
  vb::Forms::registerForm<frmParty>();
  vb::Forms::registerForm<frmAccount>();
  RegisterExcelBlankJobs();
  vb::Forms::registerForm<frmPartyCart>();
  vb::Forms::registerForm<frmPartyApp>();
  // A спецификация whose batches are chosen by hand asks the batch choice window for each
  // goods line, listing the line's analogs too; nothing is written until all are chosen.
  setBatchChooser(&frmParty::ChooseForSpec);
  // The goods search that the card, the account and the apparatus card place.
  setGoodsSearchMaker([](QWidget* container, const QString& name) -> GoodsSearchBox* {
    return new SeekTovar(container, name);
  });
  vb::Forms::registerForm<frmSetupGoods>();

  // The start, the login and the database connection.
  vb::Forms::registerForm<frmPassword>();
  vb::Forms::registerForm<frmLoad>();
  vb::Forms::registerForm<frmTaskBorgs>();
  // The works chart the card, client and forecast windows draw on themselves.
  setWorksChartMaker([](const WorksChartHost& host) { return std::make_unique<clsDGR>(host); });
  // The forecasts' accuracy over the main window's period, for its client filter.
  Jobs::registerJob(QStringLiteral("PrognozToExcel"), [](const JobArgs&) {
    if (auto* main = dynamic_cast<frmStartN*>(vb::Forms::find(QString::fromLatin1(frmStartN::FormName)))) {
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
  Jobs::registerJob(QStringLiteral("Main"), procedure(&Main));
  Jobs::registerJob(QStringLiteral("CompactRepareDatabase"), procedure(&CompactRepareDatabase));
  Jobs::registerJob(QStringLiteral("CloseMainDatabase"), procedure(&CloseMainDatabase));
  Jobs::registerJob(QStringLiteral("UnloadAll"), procedure(&UnloadAll));
  Jobs::registerJob(QStringLiteral("DetermConnection"),
                    [](const JobArgs&) { return vb::Variant(DetermConnection()); });
  Jobs::registerJob(QStringLiteral("PathToServerBase"),
                    [](const JobArgs&) { return vb::Variant(PathToServerBase()); });
  Jobs::registerJob(QStringLiteral("IsExistTaskDebt"),
                    [](const JobArgs&) { return vb::Variant(clsTask().IsExistTaskDebt()); });

  // The event journal of one document, opened from the windows that keep one.
  vb::Forms::registerForm<frmJrn>();

  // Cartridge reference data, specifications and price lists.
  vb::Forms::registerForm<frmSetupCart>();
  vb::Forms::registerForm<frmCartSpec>();
  vb::Forms::registerForm<frmVcart>();
  vb::Forms::registerForm<frmVcartShip>();
  vb::Forms::registerForm<frmCartModelProp>();

  // Cartridges: the transfer of cartridges between workers.
  vb::Forms::registerForm<frmCartBill>();
  // The model properties dialog shows its changes in the reference editor's models tab.
  Jobs::registerJob(QStringLiteral("frmSetupCart.LoadToFormCartr"), [](const JobArgs& args) {
    if (auto* editor = dynamic_cast<frmSetupCart*>(vb::Forms::find(QString::fromLatin1(frmSetupCart::FormName))))
      editor->LoadToFormCartr(args.empty() ? 0 : args[0].toLong());
    return vb::Variant();
  });

  // Cartridges: the card window, and what it asks of the main window and the batch
  // window when it closes.
  vb::Forms::registerForm<frmCart>();
  Jobs::registerJob(QStringLiteral("frmStartN.LoadToFormLimits"), [](const JobArgs&) {
    if (auto* main = dynamic_cast<frmStartN*>(vb::Forms::find(QString::fromLatin1(frmStartN::FormName)))) main->LoadToFormLimits();
    return vb::Variant();
  });
  // The barcode work mode steers the open card and, when a cartridge is done, shows the
  // cartridge journal again.
  setBarCodeCardFinder(&LoadedCardForBarCodeMode);
  Jobs::registerJob(QStringLiteral("frmStartN.vmMain_MenuItemClick"), [](const JobArgs& args) {
    if (auto* main = dynamic_cast<frmStartN*>(vb::Forms::find(QString::fromLatin1(frmStartN::FormName))))
      main->vmMain_MenuItemClick(args.at(0).toInt(), args.at(1).toInt());
    return vb::Variant();
  });
  Jobs::registerJob(QStringLiteral("frmPack.LoadToForm"), [](const JobArgs&) {
    if (auto* pack = dynamic_cast<frmPack*>(vb::Forms::find(QString::fromLatin1(frmPack::FormName)))) pack->LoadToForm();
    return vb::Variant();
  });

  // The print container: the reports whose builders are in the program, their preview
  // and printing, and the talons printed without a preview.
  frmCont::Register();
  // The invoices and acts read the account window while they are built.
  printing::setSource<printing::AccountSource>(&AccountReportSource::find);
  printing::RegisterAccountDocumentBuilders();
  // The Belarusian and Ukrainian invoices, the acts with requisites and the cash memo.
  RegisterRegionalDocuments();
  // The talons, passports, recommendation sheet and barcode dictionary, and the main
  // window's period they read.
  RegisterReportDocuments();
  printing::setSource<printing::MainWindowSource>(&MainWindowReportSource::find);
  // The printouts of the main window's journals, and the journals they read.
  RegisterJournalPrintouts();
  printing::setSource<printing::JournalSource>(&JournalReportSource::find);
  // The passports and the recommendation sheet read the cartridge card's works.
  printing::setSource<printing::CartCardSource>(&CartCardReportSource::find);
  // The goods reports of the main window and the filters they read.
  RegisterGoodsReports();
  printing::setSource<printing::GoodsReportSource>(&GoodsReportWindowSource::find);
  // The wage, rating, forecast, order-for-payment, act, client-card and works-detail
  // printouts, and the windows whose grids they print.
  RegisterListReports();
  printing::setSource<printing::WageSource>(&WageReportSource::find);
  printing::setSource<printing::RatingSource>(&RatingReportSource::find);
  printing::setSource<printing::ForecastSource>(&ForecastReportSource::find);
  printing::setSource<printing::ClientCartridgesSource>(&ClientCartridgesReportSource::find);
  // The stock documents, the cartridge transfer note, the specification report and the
  // price lists, and the windows they read.
  RegisterStockAndPriceDocuments();
  printing::setSource<printing::ReceiptNoteSource>(&stocknotes::findReceipt);
  printing::setSource<printing::IssueNoteSource>(&stocknotes::findIssue);
  printing::setSource<printing::TransferNoteSource>(&stocknotes::findTransfer);
  printing::setSource<printing::CartBillSource>(&CartBillReportSource::find);
  printing::setSource<printing::SpecReportSource>(&SpecEditorReportSource::find);
  printing::setSource<printing::PriceListSource>(&PriceListReportSource::find);

  // The apparatus service centre: its reference data and the apparatus card.
  vb::Forms::registerForm<frmSetupServ>();
  vb::Forms::registerForm<frmAppCard>();

  // Staff: the editing periods, and the workers with their tariff grades.
  vb::Forms::registerForm<frmPeriods>();
  vb::Forms::registerForm<frmWorkers>();
  // The wages of the period, from the main window's "Подсчет зарплаты".
  vb::Forms::registerForm<frmWage>();

  // Staff: the works rating (cartridges or apparatus, as RatingKind says) and the
  // forecasts with their accuracy, over the main window's period and filters.
  vb::Forms::registerForm<frmRating>();
  vb::Forms::registerForm<frmPrognoz>();

  // Staff: the task card with its stages and route points, and the task dictionaries.
  vb::Forms::registerForm<frmTask>();
  vb::Forms::registerForm<frmSetupTask>();
  // The route sheet reads the task card's route page.
  printing::setSource<printing::TaskRouteSource>(&TaskRouteReportSource::find);

  // Clients, own organisations and sales settings.
  vb::Forms::registerForm<frmOrgan>();
  vb::Forms::registerForm<frmSetupMarket>();
  vb::Forms::registerForm<frmDiscount>();
  vb::Forms::registerForm<frmClient>();

  // The help windows of the main window's menus: the contacts and the flow charts.
  vb::Forms::registerForm<frmAbout>();
  vb::Forms::registerForm<frmFlowChartStart>();
  vb::Forms::registerForm<frmFlowChartDC>();
  vb::Forms::registerForm<frmFlowChart>();
  vb::Forms::registerForm<frmFlowChartEmail>();
  // The options change the hours of the timed web exchange.
  Jobs::registerJob(QStringLiteral("SetWWWtimer"), [](const JobArgs&) {
    if (auto* main = dynamic_cast<frmStartN*>(vb::Forms::find(QString::fromLatin1(frmStartN::FormName)))) main->SetWWWtimer();
    return vb::Variant();
  });
  Jobs::registerJob(QStringLiteral("ExportClientsListToExcel"), [](const JobArgs&) {
    clsClient().ExportClientsListToExcel();
    return vb::Variant();
  });

  // The clients from 1C's catalogue file, and the clearing of the site's database (its
  // menu asks first: the argument).
  Jobs::registerJob(QStringLiteral("Comutator"), procedure(&Comutator));
  Jobs::registerJob(QStringLiteral("WWWClearSite"), [](const JobArgs& a) {
    WWWClearSite(a.empty() || a.at(0).toBool());
    return vb::Variant();
  });

  // The web exchange: the main window's menu (asking first) and its timer (silent) run it
  // by name, the one argument being the silent flag.
  Jobs::registerJob(QStringLiteral("SynhroWithInetServer"), [](const JobArgs& args) {
    SynhroWithInetServer(!args.empty() && args[0].toBool());
    return vb::Variant();
  });

  // Data repairs the menus offer again after the upgrade has run them once.
  Jobs::registerJob(QStringLiteral("FillCardTableClients"), procedure(&FillCardTableClients));
  Jobs::registerJob(QStringLiteral("SetWorkDate"), procedure(&SetWorkDate));
  // Archive copies, the clearing of the database, the repairs the menus start and the
  // change of the currency.
  // The timer's copy takes no argument and is silent while a posting is open; one the
  // worker asked for (true) tells why it was not made.
  Jobs::registerJob(QStringLiteral("ArhiveCreate"), [](const JobArgs& a) {
    return vb::Variant(!a.empty() && a.at(0).toBool() ? ArhiveCreateAsked(QString()) : ArhiveCreate());
  });
  Jobs::registerJob(QStringLiteral("PathToReservCopy"), [](const JobArgs&) { return vb::Variant(PathToReservCopy()); });
  Jobs::registerJob(QStringLiteral("ClearDatabase"), [](const JobArgs& a) {
    return vb::Variant(ClearDatabase(static_cast<std::int16_t>(a.at(0).toInt()), a.at(1).toBool()));
  });
  Jobs::registerJob(QStringLiteral("TestOutSpis"), procedure(&TestOutSpis));
  Jobs::registerJob(QStringLiteral("RecalcNextWorkDates"), [](const JobArgs& a) {
    RecalcNextWorkDates(a.at(0).toBool(), a.at(1).toLong());
    return vb::Variant();
  });
  Jobs::registerJob(QStringLiteral("ValutaChange"), procedure(&ValutaChange));
  // The costing of one TovarsSpec row: (its id, whether prices go in whole tens).
  Jobs::registerJob(QStringLiteral("clsTovar.SpecPrice"), [](const JobArgs& a) {
    return vb::Variant(clsTovar().SpecPrice(a.at(0).toLong(), a.at(1).toBool()));
  });

  // The e-mail notice of a repair's new state (the apparatus card journals it once sent)
  // and the check for a newer program version (the main window's menu, whose True asks
  // to be told when the check cannot be done, and its timer, silent).
  Jobs::registerJob(QStringLiteral("SendMailFromAppCart"), &SendMailFromAppCartJob);
  Jobs::registerJob(QStringLiteral("WWWVersion"),
                    [](const JobArgs& a) { return vb::Variant(WWWVersion(!a.empty() && a[0].toBool())); });
  // The import from the previous version (the menu "Загрузить данные Karvo 2.0") and the
  // window that maps its cartridge models onto ours.
  Jobs::registerJob(QStringLiteral("LoadKarvo20"), procedure(&LoadKarvo20));
  vb::Forms::registerForm<frmKarvo20>();
}
