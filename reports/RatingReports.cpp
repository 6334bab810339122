// The works rating (15) and the forecast list (16): the window's grid, a numbered row
// each, under the window's caption. Their sheets have neither title nor captions.
#include <array>

#include "Worksheet.h"
#include "foundation/Globals.h"
#include "foundation/report_sources/ForecastSource.h"
#include "foundation/report_sources/RatingSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "reports/ListReports.h"
#include "reports/SheetCells.h"
#include "reports/ReportDocuments.h"

using print::operator""_pt;

namespace {

// Cells 2 to 5 of each row, in the order of the rows.
template <class Source, class Cells>
void printRows(print::ReportLayout& L, bool blExcel, const Source* src, Cells cellsOf) {
  L.iRowIndex = 0;
  L.iRowNumber = 1;
  L.blFirstRow = true;
  L.sizeCells(5);
  if (!src) return;
  for (int i = 0; i < src->rowCount(); ++i) {
    const std::array<QString, 4> cells = cellsOf(src->row(i));
    if (blExcel) {
      xl::Worksheet& ws = reports::sheetOf(L);
      const int r = ++L.lnExcelRow;
      const int c = L.lnExcelColumn;
      ws.cell(r, c).setValue(static_cast<int>(L.iRowNumber)).borderAround(xl::BorderWeight::Thin);
      // Only the third cell is taken as a number: a count or a date elsewhere stays text.
      for (int k = 0; k < 4; ++k) reports::putCell(ws, r, c + 1 + k, cells[static_cast<std::size_t>(k)], k == 1);
    } else {
      if (L.blFirstRow)
        L.blFirstRow = false;
      else {
        L.cyCurrentTop += 0.1_pt;
        L.NewDataControlsHasp(5);
      }
      for (int k = 0; k < 4; ++k) L.stCellText[static_cast<std::size_t>(k + 2)] = cells[static_cast<std::size_t>(k)];
      L.PrintSizeAbleCaptions(2, 5, 1.8, false, true);
      ++L.iRowIndex;
    }
    ++L.iRowNumber;
  }
}

}  // namespace

void PrintRaiting(print::ReportLayout& L, bool blExcel) {
  const bool apparatus = RatingKind == 2;
  printRows(L, blExcel, printing::source<printing::RatingSource>(), [apparatus](const printing::RatingRow& r) {
    return apparatus ? std::array<QString, 4>{r.manufacturer, r.type, r.model, r.count}
                     : std::array<QString, 4>{r.manufacturer, r.model, r.count, r.specification};
  });
}

void PrintPrognoz(print::ReportLayout& L, bool blExcel) {
  printRows(L, blExcel, printing::source<printing::ForecastSource>(), [](const printing::ForecastRow& r) {
    return std::array<QString, 4>{r.barCode, r.model, r.client, r.forecastDate};
  });
}

void PrintTitleNextPage(print::ReportLayout& L) { (*L.frmPage)(u"lbReport", 2).setCaption(ReportTitle); }

std::vector<printing::ReportDefinition> reports::ratingReports() {
  using namespace reports::form;
  const QStringList titled =
      QStringList{"lbReport(2)"} + printing::numberedControls("lbData", 5) + printing::engineControls();
  // The works rating under its window's caption: by worker, or the apparatus rating on
  // a sheet of its own.
  printing::ReportDefinition rating =
      printing::defineReport(15, "Рейтинг", "rptRaiting", "PrintRaiting", A, 5, Both, Portrait, "header");
  rating.row.titleOnReport = true;
  rating.row.templateVariant = [](const printing::ReportRequest& r) {
    return r.ratingKind == 2 ? QStringLiteral("rptRaitingApp") : QStringLiteral("rptRaiting");
  };
  rating.builder = {&PrintRaiting, &PrintTitleNextPage, {}};
  rating.templates = {{"rptRaiting", titled, {}}, {"rptRaitingApp", titled, {}}};
  // The forecast list under its window's caption.
  printing::ReportDefinition forecast =
      printing::defineReport(16, "Прогноз", "rptPrognoz", "PrintPrognoz", A, 5, Both, Portrait, "header");
  forecast.row.titleOnReport = true;
  forecast.builder = {&PrintPrognoz, &PrintTitleNextPage, {}};
  forecast.templates = {{"rptPrognoz", titled, {}}};
  return {rating, forecast};
}
