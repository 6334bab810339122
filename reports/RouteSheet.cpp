/*
 * Prints a staff task's route points, either onto report pages or into a worksheet. PrintRoute
 * finds the open task through the source finder, puts its number and date into the global
 * ReportTitle and then writes one numbered row per point. PrintRouteNextPage only copies that
 * global into the page's header, so the title must be set before a page is titled.
 * routeSheetReports ties both functions to report 56 and the controls of its template.
 */
#include "reports/RouteSheet.h"

#include "ReportLayout.h"
#include "Worksheet.h"
#include "foundation/Globals.h"
#include "foundation/report_sources/SourceFinder.h"
#include "foundation/report_sources/TaskRouteSource.h"
#include "printing/AccountWindowReading.h"
#include "reports/ReportDocuments.h"

using print::operator""_pt;

namespace {

// The task's date as dd.mm.yyyy; a text that does not read as a date stays as it is.
QString dayText(const QString& text) {
  // Blanks are trimmed for the parsing alone; a text that does not parse comes back with them.
  const std::optional<vb::Date> date = vb::Date::parse(text.trimmed());
  return date ? date->toQDate().toString(QStringLiteral("dd.MM.yyyy")) : text;
}

}  // namespace

void PrintRouteNextPage(print::ReportLayout& L) { (*L.frmPage)(u"lbHeader", 0).setCaption(ReportTitle); }

void PrintRoute(print::ReportLayout& L, bool blExcel) {
  printing::withContainerBox("PrintRoute", [&] {
    const printing::TaskRouteSource* task = printing::source<printing::TaskRouteSource>();
    if (!task) return;
    ReportTitle = QStringLiteral("Маршрутный лист № ") + task->txId() + QStringLiteral(" от ") +
                  dayText(task->txDateTask());
    // Sheet columns count from 1, so an unset start column becomes 1: the number goes into column
    // 1, the four fields into 2 to 5.
    const int c = L.lnExcelColumn > 0 ? L.lnExcelColumn : 1;
    if (blExcel) {
      xl::Worksheet& ws = *L.exSheetReport;
      ws.range(2, c + 1, 2, c + 4).merge().setBold().setHorizontalAlignment(xl::HAlign::Center);
      ws.setValue(2, c + 1, ReportTitle);
      // The title is in row 2 and the loop steps the row before it writes, so the first point
      // lands in row 4.
      L.lnExcelRow = 3;
    } else {
      PrintRouteNextPage(L);
    }
    L.iRowIndex = 0;
    L.blFirstRow = true;
    L.sizeCells(5);
    L.iRowNumber = 1;
    for (const printing::RoutePointRow& point : task->routePoints()) {
      if (blExcel) {
        xl::Worksheet& ws = *L.exSheetReport;
        ++L.lnExcelRow;
        ws.setValue(L.lnExcelRow, c, static_cast<int>(L.iRowNumber));
        const QString cells[] = {point.client, point.address, point.time, point.remark};
        // The text format comes before the value, so that a time or an address made of digits
        // stays as typed.
        for (int i = 0; i < 4; ++i) ws.cell(L.lnExcelRow, c + 1 + i).setNumberFormat(QStringLiteral("@")).setValue(cells[i]);
        for (int i = 0; i < 5; ++i) ws.cell(L.lnExcelRow, c + i).borderAround();
      } else {
        // The first point fills the row of controls the page already has; a new row is asked for
        // only from the second point on.
        if (L.blFirstRow) {
          L.blFirstRow = false;
        } else {
          L.cyCurrentTop += 0.1_pt;
          L.NewDataControlsHasp(5);
        }
        L.stCellText[2] = point.client;
        L.stCellText[3] = point.address;
        L.stCellText[4] = point.time;
        L.stCellText[5] = point.remark;
        L.PrintSizeAbleCaptions(2, 5, 1.8, true, true);
        ++L.iRowIndex;
      }
      ++L.iRowNumber;
    }
  });
}

std::vector<printing::ReportDefinition> reports::routeSheetReports() {
  using namespace reports::form;
  // The route sheet of a staff task, its title on every page.
  printing::ReportDefinition d =
      printing::defineReport(56, "Маршрутный лист", "rptRoute", "PrintRoute", A, 5, Both, Portrait, "header");
  d.builder = {&PrintRoute, &PrintRouteNextPage, {}};
  d.templates = {{"rptRoute",
                  QStringList{"lbHeader(0)"} + printing::numberedControls("lbData", 5) +
                      QStringList{"fmFooter", "lbFooterF(0)", "lbFooterF(1)"},
                  {}}};
  return {d};
}
