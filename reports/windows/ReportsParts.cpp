#include "reports/windows/ReportsParts.h"

#include "reports/GoodsReports.h"
#include "reports/JournalPrintouts.h"
#include "reports/ListReports.h"
#include "reports/ReportDocuments.h"
#include "reports/StockAndPriceDocuments.h"

void RegisterReportsParts() {
  // The talons, passports, recommendation sheet and barcode dictionary.
  RegisterReportDocuments();
  // The printouts of the main window's journals.
  RegisterJournalPrintouts();
  // The goods reports of the main window.
  RegisterGoodsReports();
  // The wage, rating, forecast, order-for-payment, act, client-card and works-detail
  // printouts.
  RegisterListReports();
  // The stock documents, the cartridge transfer note, the Spec report and the
  // price lists.
  RegisterStockAndPriceDocuments();
}
