/*
 * Fills the recommendation sheet (31) from the open card window and registers its template.
 * PrintRecom lays the passport header first, then takes the works grid once and draws on two rows
 * of it that may differ: the work whose cycle and date are shown, and the last work, which gives
 * the advice and the worker.
 */
#include "reports/Recommendation.h"

#include "Page.h"
#include "ReportLayout.h"
#include "foundation/report_sources/CartCardSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/AccountWindowReading.h"
#include "reports/Passport.h"
#include "reports/ReportDocuments.h"

void PrintRecom(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintRecom", [&] {
    PrintPassportHeaderBlank(L, true);
    const printing::CartCardSource* window = printing::source<printing::CartCardSource>();
    if (!window) return;
    const std::vector<printing::CardWorkRow> works = window->fgrWork();
    // An empty grid has to stop here, since front() and back() below need at least one row.
    if (works.empty()) return;
    print::Page& p = *L.frmPage;
    if (works.size() == 1) {
      p(u"lbData1", 0).setCaption(u"OEM");
      p(u"lbData2", 0).setCaption(works.front().FirstDate);
    } else {
      // The row is an index from 0 into works: with three works, 1 gives the second, while -1 or 3
      // falls back to the third.
      const int row = window->fgrWorkRow();
      const printing::CardWorkRow& done =
          row >= 0 && row < static_cast<int>(works.size()) ? works[static_cast<std::size_t>(row)] : works.back();
      p(u"lbData1", 0).setCaption(done.Spec);
      p(u"lbData2", 0).setCaption(done.LastDate);
    }
    p(u"lbData3", 0).setCaption(works.back().Advice);
    p(u"lbData4", 0).setCaption(works.back().Worker);
  });
}

std::vector<printing::ReportDefinition> reports::recommendationReports() {
  using namespace reports::form;
  // The sheet of recommendations for the card's client.
  printing::ReportDefinition d =
      printing::defineReport(31, "Лист рекомендаций", "rptRecom", "PrintRecom", NoTable, 0, TimeOnly, Portrait, "");
  d.builder = {&PrintRecom, {}, {}};
  d.templates = {{"rptRecom",
                  QStringList{"imVK", "shBC(0)", "Line1", "fmFooter", "lbFooterF(0)"} +
                      printing::arrayControls("lbReport", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17}) +
                      printing::numberedControls("lbData", 5) + printing::arrayControls("Line2", {0, 1, 2, 3}),
                  {}}};
  return {d};
}
