/*
 * Ties the journal printouts' names to the functions that draw them and describes the template
 * controls they work with. Registration fills two shared tables: the template catalogue gets the
 * folder and three load steps, and the builder table gets a drawing function for each name, in
 * most cases with one that refills a new page. The list of template uses is built afresh on each
 * call and touches neither table. The two halves meet only through names written as text, so
 * renaming a builder or template means changing it in both.
 */
#include "TemplateCatalogue.h"
#include "VbError.h"
#include "printing/PageTemplates.h"
#include "printing/ReportBuilders.h"
#include "printing/ReportContainer.h"
#include "reports/JournalPrintouts.h"
#include "reports/ReportDocuments.h"

namespace {

// A template's load with its error box: the page is made whatever the step managed.
print::TemplateCatalogue::LoadStep loadWithBox(void (*step)(print::Page&)) {
  // The function pointer is captured by value, so the step stays usable after loadWithBox has
  // returned.
  return [step](print::Page& page) {
    try {
      step(page);
    } catch (const vb::Error& e) {
      // Only vb::Error ends in the box; another kind of exception passes on to whoever runs the
      // load. For a page whose template name is rptExchFond the title reads "rptExchFond
      // Form_Load".
      printing::showContainerError(e, page.templateName() + QStringLiteral(" Form_Load"));
    }
  };
}

// A refill function receives only the layout, while the caption functions also want the Excel
// flag. Taking the caption as a template argument gives each one a plain function of the right
// shape, with the flag fixed to the page form.
template <void (*Header)(print::ReportLayout&, bool)>
void refillWith(print::ReportLayout& L) {
  Header(L, false);
}

}  // namespace

// Some captions serve several printouts: PrintGRNCartCaption is used by two builders and
// PrintGRNMarketCaption by three, so a change to either shows on the new pages of all of them.
void RegisterJournalPrintouts() {
  print::TemplateCatalogue& catalogue = printing::catalogue();
  catalogue.addFolder(reports::kTemplateFolder);
  // Load steps are keyed by template name, unlike the builders below, which are keyed by builder
  // name.
  catalogue.setLoadStep(QStringLiteral("rptGRNCartB"), loadWithBox(rptGRNCartBLoad));
  catalogue.setLoadStep(QStringLiteral("rptExchFond"), loadWithBox(rptExchFondLoad));
  catalogue.setLoadStep(QStringLiteral("rptExchFondProd"), loadWithBox(rptExchFondProdLoad));
  // The cartridge and service journals: each new page repeats the filter block.
  printing::registerBuilder(QStringLiteral("PrintGRNCart"), {&PrintGRNCart, &refillWith<PrintGRNCartCaption>, {}});
  printing::registerBuilder(QStringLiteral("PrintGRNCartB"), {&PrintGRNCartB, &refillWith<PrintGRNCartCaptionB>, {}});
  printing::registerBuilder(QStringLiteral("PrintGRNSpec"), {&PrintGRNSpec, &refillWith<PrintGRNCartCaption>, {}});
  printing::registerBuilder(QStringLiteral("PrintGRNService"),
                            {&PrintGRNService, &refillWith<PrintGRNServiceCaption>, {}});
  // The exchange fund: a new page titles itself in its load.
  printing::registerBuilder(QStringLiteral("PrintExchFond"), {&PrintExchFond, {}, {}});
  printing::registerBuilder(QStringLiteral("PrintExchFondProd"), {&PrintExchFondProd, {}, {}});
  // The sales, profit and task journals.
  printing::registerBuilder(QStringLiteral("PrintGRNMarket"), {&PrintGRNMarket, &refillWith<PrintGRNMarketCaption>, {}});
  printing::registerBuilder(QStringLiteral("PrintGRNMarketPay"),
                            {&PrintGRNMarketPay, &refillWith<PrintGRNMarketCaption>, {}});
  printing::registerBuilder(QStringLiteral("PrintProfit"), {&PrintProfit, &refillWith<PrintGRNMarketCaption>, {}});
  printing::registerBuilder(QStringLiteral("PrintGRNTask"), {&PrintGRNTask, &refillWith<PrintGRNTaskCaption>, {}});
}

// Each builder registered above has one entry here, so adding a printout means adding to both
// functions.
std::vector<printing::TemplateUse> journalTemplateUses() {
  // Column numbers start at 1 and the index in brackets stays 0, the designed row: data(2) gives
  // lbData1(0) and lbData2(0).
  auto data = [](int n) {
    QStringList l;
    for (int c = 1; c <= n; ++c) l << QStringLiteral("lbData%1(0)").arg(c);
    return l;
  };
  // The indexes are listed one by one because the sets have gaps: {0, 3} gives lbReport(0) and
  // lbReport(3).
  auto reportLabels = [](std::initializer_list<int> indexes) {
    QStringList l;
    for (int i : indexes) l << QStringLiteral("lbReport(%1)").arg(i);
    return l;
  };
  const QStringList engine{"fmHeader", "fmFooter", "lbFooterF(0)", "lbFooterF(1)"};
  // Two builders, PrintGRNCart and PrintGRNSpec, draw on rptGRNCart, so this one list has to suit
  // both.
  const QStringList cart = engine + data(7) + reportLabels({0, 3, 4, 5, 6, 7, 8, 10, 12}) +
                           QStringList{"lbReportF(0)", "lbReportF(1)", "lbReportF(2)", "lbReportF(21)",
                                       "lbReportF(23)", "frReceive", "lbReceive(0)", "lnReceive"};
  const QStringList act = engine + data(7) + reportLabels({0, 1, 2, 3, 4, 6, 8, 9, 10}) +
                          QStringList{"lbReportF(0)", "frSign"};
  const QStringList serv = engine + data(9) + reportLabels({0, 3, 4, 6, 8, 10, 11, 12}) +
                           QStringList{"lbReportF(0)", "lbReportF(2)", "lbReportF(21)", "lbReportF(22)"};
  // No data columns are included here, because the four templates that use this list differ in
  // their number: 6, 7, 12 and 6.
  const QStringList sales = engine + reportLabels({0, 1, 2, 3, 4});
  return {
      {QStringLiteral("PrintGRNCart"), QStringLiteral("rptGRNCart"), cart},
      {QStringLiteral("PrintGRNSpec"), QStringLiteral("rptGRNCart"), cart},
      {QStringLiteral("PrintGRNCartB"), QStringLiteral("rptGRNCartB"), act},
      {QStringLiteral("PrintGRNService"), QStringLiteral("rptGRNServ"), serv},
      {QStringLiteral("PrintExchFond"), QStringLiteral("rptExchFond"), engine + data(6) + reportLabels({2})},
      {QStringLiteral("PrintExchFondProd"), QStringLiteral("rptExchFondProd"), engine + data(6) + reportLabels({2})},
      {QStringLiteral("PrintGRNMarket"), QStringLiteral("rptGRNMarket"),
       sales + data(6) + QStringList{"lbReportF(23)"}},
      {QStringLiteral("PrintGRNMarketPay"), QStringLiteral("rptGRNMarketPay"), sales + data(7)},
      {QStringLiteral("PrintProfit"), QStringLiteral("rptGRNProfit"), sales + data(12)},
      {QStringLiteral("PrintGRNTask"), QStringLiteral("rptGRNTask"), sales + data(6)},
  };
}
