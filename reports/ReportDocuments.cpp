/*
 * Collects the report definitions from their builders into one list and enters them in the
 * printing catalogue, along with their template folder and an Excel job called by name.
 */
#include "reports/ReportDocuments.h"

#include "foundation/Registry.h"
#include "foundation/clsExcel.h"
#include "printing/PageTemplates.h"
#include "reports/GoodsReports.h"

namespace reports {

std::vector<printing::ReportDefinition> definitions() {
  std::vector<printing::ReportDefinition> all;
  // A builder left out of this list still compiles, but its forms are not registered here. Moving
  // the definitions out is sound because forms() returns a fresh vector, which lives until the
  // inner loop ends.
  for (auto forms : {passportReports, recommendationReports, worksDiagramReports, repairTalonReports,
                     talonCartReports, talonCartA4Reports, talonTapeReports, barCodeDictionaryReports,
                     routeSheetReports, cartridgeJournalReports, salesJournalReports, goodsMovementReports,
                     goodsSpentReports, goodsStockReports, wageReports, ratingReports, orderForPayReports, actReports,
                     worksDetailReports, stockNoteReports, specReports, priceListReports})
    for (printing::ReportDefinition& d : forms()) all.push_back(std::move(d));
  return all;
}

}  // namespace reports

void RegisterReportDocuments() {
  printing::catalogue().addFolder(reports::kTemplateFolder);
  for (const printing::ReportDefinition& d : reports::definitions()) printing::addReport(d);
  // The preview's second Excel button of the cartridge materials.
  Jobs::registerJob(QStringLiteral("PrintGRNOutToCartridge_tavik"), [](const JobArgs&) {
    // Each run has its own clsExcel, destroyed when the job returns; the job's arguments are
    // ignored.
    clsExcel excel;
    PrintGRNOutToCartridge_tavik(excel);
    return vb::Variant();
  });
}
