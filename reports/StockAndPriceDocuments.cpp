/*
 * Registers seven print builders under their report names, each with the routine that refills a
 * continuation page, and separately lists the template controls those builders address. Both
 * functions use the same report names, so a renamed builder, or one that addresses a new control,
 * has to be changed in both. Neither function prints anything itself.
 */
#include "reports/StockAndPriceDocuments.h"

#include "printing/ReportBuilders.h"
#include "reports/PriceLists.h"
#include "reports/ReportDocuments.h"
#include "reports/SpecReport.h"
#include "reports/StockNotes.h"

void RegisterStockAndPriceDocuments() {
  print::TemplateCatalogue& catalogue = printing::catalogue();
  // A folder already in the catalogue is left as it is, so a second call does not add it twice.
  if (!catalogue.folders().contains(reports::kTemplateFolder)) catalogue.addFolder(reports::kTemplateFolder);
  // The stock documents and the cartridge transfer note repeat their header on every page.
  printing::registerBuilder(QStringLiteral("PrintInput"),
                            {&PrintInput, [](print::ReportLayout& L) { PrintInputHeader(L, false); }, {}});
  // The header routines of the four notes take an Excel flag, while a refill gets just the layout.
  // The lambda therefore fixes the flag at false, the page form.
  printing::registerBuilder(QStringLiteral("PrintOutput"),
                            {&PrintOutput, [](print::ReportLayout& L) { PrintOutputHeader(L, false); }, {}});
  printing::registerBuilder(QStringLiteral("PrintInBill"),
                            {&PrintInBill, [](print::ReportLayout& L) { PrintInBillHeader(L, false); }, {}});
  printing::registerBuilder(QStringLiteral("PrintCartBill"),
                            {&PrintCartBill, [](print::ReportLayout& L) { PrintCartBillHeader(L, false); }, {}});
  // The specification report and the price lists.
  printing::registerBuilder(QStringLiteral("PrintSpec"), {&PrintSpec, &PrintSpecHeader, {}});
  printing::registerBuilder(QStringLiteral("PrintPrice"), {&PrintPrice, &PrintPriceNextPage, {}});
  printing::registerBuilder(QStringLiteral("PrintPriceCartr"), {&PrintPriceCartr, &PrintPriceCartrNextPage, {}});
}

std::vector<printing::TemplateUse> stockAndPriceTemplateUses() {
  QStringList rows;
  // Gives lbData1(0) to lbData7(0), the designed row. Further rows are created at run time, so
  // index 0 is what the template must have.
  for (int c = 1; c <= 7; ++c) rows << QStringLiteral("lbData%1(0)").arg(c);
  const QStringList engine{"fmFooter", "lbFooterF(0)", "lbFooterF(1)"};
  const QStringList note = rows + engine + QStringList{"lbReport(0)", "lbReport(2)", "lbReport(3)", "lbReport(4)",
                                                      "lbReport(5)", "lbReport(6)", "lbReport(7)"};
  QStringList priceRows;
  for (int c = 1; c <= 8; ++c) priceRows << QStringLiteral("lbData%1(0)").arg(c);
  // PrintPrice spells out its five columns, since rows would also demand lbData6(0) and
  // lbData7(0). PrintInBill leaves out note because the transfer writes just lbReport 2 and 6 of
  // that block, plus the signature controls.
  return {
      {QStringLiteral("PrintInput"), QStringLiteral("rptWHInput"), note},
      {QStringLiteral("PrintOutput"), QStringLiteral("rptWHOutput"), note},
      {QStringLiteral("PrintInBill"), QStringLiteral("rptWHInBill"),
       rows + engine + QStringList{"lbReport(2)", "lbReport(6)", "fmHeader", "frSign", "lDat(0)", "lDat(11)", "lDat(12)"}},
      {QStringLiteral("PrintCartBill"), QStringLiteral("rptCartBill"),
       rows + engine + QStringList{"lbReport(0)", "lbReport(3)", "lbReport(5)", "lbReport(6)", "lbReport(8)"}},
      {QStringLiteral("PrintSpec"), QStringLiteral("rptSpec"),
       rows + engine + QStringList{"lbReport(0)", "lbReport(1)", "lbReport(2)", "lbReport(3)", "lbGroup1(0)",
                                   "lbGroupS1(0)"}},
      {QStringLiteral("PrintPrice"), QStringLiteral("rptPrice"),
       QStringList{"lbData1(0)", "lbData2(0)", "lbData3(0)", "lbData4(0)", "lbData5(0)"} + engine +
           QStringList{"lbOrgan", "lbAdress", "lbPhone", "lbReport(0)", "lbReportF(2)", "lbReportF(21)",
                       "lbReportF(22)", "lbReportF(23)", "lbGroup1(0)"}},
      {QStringLiteral("PrintPriceCartr"), QStringLiteral("rptPriceW"),
       priceRows + engine + QStringList{"lbHeader", "txHeader", "lbReport(3)", "lbReport(4)", "lbGroup1(0)"}},
  };
}
