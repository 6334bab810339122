/*
 * Lays out the works diagram on a single page: the period goes into the heading, DrawGrafic draws
 * the chart, and the statistics table and legend are filled last. The table is read from the
 * shared WorkStats after the drawing, so that order should be kept. The drawing also depends on
 * the shared CurrentCartCard, which PrintDgrm sets to 0 for its duration and then restores. There
 * is no Excel form of this report.
 */
#include "reports/WorksDiagram.h"

#include "Page.h"
#include "ReportLayout.h"
#include "cartridges/DrawGrafic.h"
#include "foundation/Globals.h"
#include "foundation/WorksChart.h"
#include "foundation/report_sources/MainWindowSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/AccountWindowReading.h"
#include "reports/PageChart.h"
#include "reports/ReportDocuments.h"

namespace {

// A count below 1 has no month worth naming, so the label stays blank. Otherwise the month is
// padded to two digits: March 2024 gives "03 2024".
QString monthText(std::int32_t count, vb::Date month) {
  if (count < 1) return {};
  return QStringLiteral("%1 %2").arg(month.month(), 2, 10, QLatin1Char('0')).arg(month.year());
}

// Reads the whole style, changes two fields and writes it back, so the label keeps its other
// settings.
void setBack(print::Ctl label, std::uint32_t color) {
  print::Style s = label.style();
  s.backStyle = 1;
  s.backColor = color;
  label.setStyle(s);
}

}  // namespace

// The label indexes run largest count, its month, smallest count, its month, average, total. The
// index is checked by at(), so an i outside WorkStats throws instead of reading past it.
void PrintAnalizString(print::Page& page, const QString& lbWork, std::int16_t i) {
  const WorkClassStats& s = WorkStats.at(static_cast<std::size_t>(i));
  page(lbWork, 0).setCaption(QString::number(s.MaxQty));
  page(lbWork, 1).setCaption(monthText(s.MaxQty, s.MaxMonth));
  page(lbWork, 2).setCaption(QString::number(s.MinQty));
  page(lbWork, 3).setCaption(monthText(s.MinQty, s.MinMonth));
  page(lbWork, 4).setCaption(QString::number(s.AvgQty));
  page(lbWork, 5).setCaption(QString::number(s.SumQty));
}

void PrintDgrm(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintDgrm", [&] {
    print::Page& p = *L.frmPage;
    const printing::MainWindowSource* main = printing::source<printing::MainWindowSource>();
    const vb::Date begin = main ? main->dtBegin() : vb::Date();
    const vb::Date end = main ? main->dtEnd() : vb::Date();
    p(u"lbReport", 3).setCaption(begin.dateOnly().toDisplayText());
    p(u"lbReport", 0).setCaption(end.dateOnly().toDisplayText());
    // The period's works, not a card's: the card is given back afterwards, so that an
    // open card window still prints and charts its own.
    const std::int32_t card = CurrentCartCard;
    CurrentCartCard = 0;
    // Both ways out put the card back; the catch then rethrows, so the error still reaches
    // withContainerBox.
    try {
      reports::PageChart chart(p);
      QString noForecast;
      DrawGrafic(chart, begin, end, noForecast, QString(), 0);
    } catch (...) {
      CurrentCartCard = card;
      throw;
    }
    CurrentCartCard = card;
    PrintAnalizString(p, QStringLiteral("lbZapr"), 0);
    PrintAnalizString(p, QStringLiteral("lbRec"), 1);
    PrintAnalizString(p, QStringLiteral("lbMan"), 2);
    // The first legend label takes its color from the chart shape on the page and so follows the
    // template; the other two colors are fixed here.
    setBack(p(u"lbType", 0), p(u"shDgr", 0).style().fillColor);
    setBack(p(u"lbType", 1), 0xE0E0E0);
    setBack(p(u"lbType", 2), 0xFF00);
    std::int32_t averages = 0, totals = 0;
    // The first total adds up the class averages and is not worked out anew from the totals:
    // averages of 4, 2 and 1 show 7.
    for (const WorkClassStats& s : WorkStats) {
      averages += s.AvgQty;
      totals += s.SumQty;
    }
    p(u"lbTotal", 0).setCaption(QString::number(averages));
    p(u"lbTotal", 1).setCaption(QString::number(totals));
  });
}

std::vector<printing::ReportDefinition> reports::worksDiagramReports() {
  using namespace reports::form;
  using printing::arrayControls;
  // The diagram of the works by month, landscape.
  printing::ReportDefinition d =
      printing::defineReport(11, "Диаграмма работ", "rptDgrm", "PrintDgrm", NoTable, 0, TimeOnly, Landscape, "");
  // Only the page builder is given. The report has no table and names no caption routine, so there
  // is nothing to repeat on a new page.
  d.builder = {&PrintDgrm, {}, {}};
  d.templates = {{"rptDgrm",
                  worksChartControls() + arrayControls("lbReport", {0, 1, 2, 3}) +
                      arrayControls("lbTytle", {0, 1, 2, 3, 4, 5}) + arrayControls("lbZapr", {0, 1, 2, 3, 4, 5}) +
                      arrayControls("lbRec", {0, 1, 2, 3, 4, 5}) + arrayControls("lbMan", {0, 1, 2, 3, 4, 5}) +
                      arrayControls("lbType", {0, 1, 2}) + arrayControls("lbTotal", {0, 1}),
                  {}}};
  return {d};
}
