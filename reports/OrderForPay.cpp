// The basis for an invoice (20): the period's works with a recommendation, client by
// client, counted per date, model and recommendation, with the minutes the recommended
// refills and recyclings take by the models' norms.
#include "Database.h"
#include "Recordset.h"
#include "Worksheet.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/WorkText.h"
#include "foundation/report_sources/MainWindowSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/AccountWindowReading.h"
#include "reports/ListReports.h"
#include "reports/ReportQuery.h"
#include "reports/SheetCells.h"
#include "reports/ReportDocuments.h"

using print::operator""_pt;

namespace {

// A client row already laid out: where its totals go when its last work is written.
struct ClientRow {
  print::Page* page = nullptr;
  int index = 0;
  int excelRow = 0;
};

QString dayText(const vb::Date& d) { return vb::Variant(d.dateOnly()).toString(); }

}  // namespace

void PrintOrderForPayNextPage(print::ReportLayout& L) {
  (*L.frmPage)(u"lbGroup1", 0).setCaption(L.stGroupName);
  (*L.frmPage)(u"lbReport", 0).setCaption(L.stGroupCaption[0]);
}

void PrintOrderForPay(print::ReportLayout& L, bool blExcel) {
  const printing::MainWindowSource* main = printing::source<printing::MainWindowSource>();
  const vb::Date begin = main ? main->dtBegin() : vb::Date();
  const vb::Date end = main ? main->dtEnd() : vb::Date();
  const std::int32_t client = main ? main->cbmGoods() : 0;
  const QString period = QStringLiteral("промежуток с ") + dayText(begin) + QStringLiteral(" по  ") + dayText(end);
  xl::Worksheet* ws = blExcel ? &reports::sheetOf(L) : nullptr;
  const int c = L.lnExcelColumn;
  L.stGroupCaption[0] = period;
  if (blExcel) {
    ws->range(1, c + 1, 1, c + 3).merge().setHorizontalAlignment(xl::HAlign::Center).setBold(true).setValue(
        QStringLiteral("Основание для формирования счета"));
    ws->range(3, c + 1, 3, c + 3).merge().setHorizontalAlignment(xl::HAlign::Center).setBold(true).setValue(period);
    const QStringList captions{"№", "Дата", "Картридж", "Рекомендация", "Кол-во", "Время"};
    for (int i = 0; i < captions.size(); ++i)
      ws->cell(5, c + i)
          .setValue(captions[i])
          .setHorizontalAlignment(xl::HAlign::Center)
          .setBold(true)
          .borderAround(xl::BorderWeight::Thin);
    L.lnExcelRow = 5;
  } else {
    (*L.frmPage)(u"lbReport", 0).setCaption(period);
  }
  // Over a long period the rows come in pieces, in the statement's order: the first page
  // need not wait for the whole period to be sorted.
  reports::PieceRows pieces(reports::orderForPayPieces(begin, end, client));
  dao::Recordset& rs = pieces.rows();

  L.iRowIndex = 0;
  L.blFirstRow = true;
  L.sizeCells(6);
  L.iRowNumber = 1;
  L.stGroupName.clear();
  bool firstClient = true;
  QString parts[3];  // the client's name, contact person and fax of the row before
  ClientRow current;
  std::int32_t count = 0, minutes = 0, refill = 0, recycling = 0;
  auto closeClient = [&] {
    if (firstClient) return;
    if (blExcel) {
      ws->cell(current.excelRow, c + 4).setValue(count);
      ws->cell(current.excelRow, c + 5).setValue(MinutesToText(minutes));
    } else {
      (*current.page)(u"lbGroup2", current.index).setCaption(QString::number(count));
      (*current.page)(u"lbGroup3", current.index).setCaption(MinutesToText(minutes));
    }
  };
  for (; !pieces.Eof(); pieces.MoveNext()) {
    // Five years are a million rows: the rows laid out are let go as the report goes on.
    rs.releasePassedRecords();
    // The client's line is made again only when one of its parts changes (the same parts
    // make the same line): five years are a million rows of some ten thousand clients.
    QString name = textOf(rs(0).Value()), person = textOf(rs(5).Value()), fax = textOf(rs(7).Value());
    bool newClient = firstClient;
    if (firstClient || name != parts[0] || person != parts[1] || fax != parts[2]) {
      const QString text = name + QStringLiteral(" отв: ") + person + QStringLiteral(" факс: ") + fax;
      newClient = newClient || text != L.stGroupName;
      parts[0] = std::move(name);
      parts[1] = std::move(person);
      parts[2] = std::move(fax);
      if (newClient) L.stGroupName = text;
    }
    if (newClient) {
      const QString& text = L.stGroupName;
      closeClient();
      if (blExcel) {
        const int r = ++L.lnExcelRow;
        ws->setRowOutlineLevel(r, 1);
        ws->range(r, c + 1, r, c + 2).merge().setHorizontalAlignment(xl::HAlign::Left).setValue(text);
        ws->range(r, c + 1, r, c + 5).setBold(true);
        for (int col = c + 1; col <= c + 5; ++col) ws->cell(r, col).borderAround(xl::BorderWeight::Thin);
        current.excelRow = r;
      } else {
        int index = 0;
        if (!firstClient) {
          L.cyCurrentTop += 0.1_pt;
          const std::int32_t pages = L.iPageCount;
          L.NewDataGroupe();
          if (L.iPageCount == pages) index = L.iGroupIndex;
        }
        (*L.frmPage)(u"lbGroup1", index).setCaption(text);
        current.page = L.frmPage;
        current.index = index;
      }
      firstClient = false;
      count = minutes = 0;
      L.iRowNumber = 1;
    }
    const QString advice = textOf(rs(3).Value());
    const std::int32_t works = longOf(rs(4).Value());
    const double perCartridge = advice == u"Заправка"    ? numberOf(rs(8).Value())
                                : advice == u"Рециклинг" ? numberOf(rs(9).Value())
                                                          : 0;
    const auto rowMinutes = static_cast<std::int32_t>(vb::roundHalfEven(perCartridge * works));
    count += works;
    minutes += rowMinutes;
    if (advice == u"Заправка") refill += rowMinutes;
    if (advice == u"Рециклинг") recycling += rowMinutes;
    const QString cells[5] = {textOf(rs(1).Value()), textOf(rs(2).Value()), advice, QString::number(works),
                              MinutesToText(rowMinutes)};
    if (blExcel) {
      const int r = ++L.lnExcelRow;
      ws->setRowOutlineLevel(r, 2);
      ws->cell(r, c).setValue(static_cast<int>(L.iRowNumber)).borderAround(xl::BorderWeight::Thin);
      for (int k = 0; k < 5; ++k) reports::putCell(*ws, r, c + 1 + k, cells[k], true);
    } else {
      if (L.blFirstRow)
        L.blFirstRow = false;
      else {
        L.cyCurrentTop += 0.1_pt;
        L.NewDataControlsHasp(6);
      }
      for (int k = 0; k < 5; ++k) L.stCellText[static_cast<std::size_t>(k + 2)] = cells[k];
      L.PrintSizeAbleCaptions(2, 6, 1.8, false, true);
      ++L.iRowIndex;
    }
    ++L.iRowNumber;
  }
  closeClient();
  if (blExcel) {
    reports::collapseToLevelOne(*ws);
    return;
  }
  if (refill + recycling <= 0) return;
  // The summary of the whole report, on paper only.
  L.cyCurrentTop += 0.1_pt;
  const std::int32_t pages = L.iPageCount;
  L.NewDataGroupe();
  // On a page of its own it takes the page's designed row, not a row never made.
  const int index = L.iPageCount == pages ? L.iGroupIndex : 0;
  print::Page& page = *L.frmPage;
  page(u"lbGroup2", index).setVisible(false);
  page(u"lbGroup3", index).setVisible(false);
  print::Ctl line = page(u"lbGroup1", index);
  line.setWidth(line.Width() + page(u"lbGroup2", index).Width() + page(u"lbGroup3", index).Width());
  line.setFontBold(true);
  line.setCaption(QStringLiteral("ИТОГО: ЗАПРАВКА  - ") + MinutesToText(refill) + QStringLiteral("   РЕЦИКЛИНГ  - ") +
                  MinutesToText(recycling) + QStringLiteral("   ВСЕГО  - ") + MinutesToText(refill + recycling));
}

std::vector<printing::ReportDefinition> reports::orderForPayReports() {
  using namespace reports::form;
  // The basis for an invoice over the main window's period.
  printing::ReportDefinition d = printing::defineReport(20, "Основание для выставления счета", "rptOrder",
                                                        "PrintOrderForPay", A, 6, Both, Portrait, "header");
  d.builder = {&PrintOrderForPay, &PrintOrderForPayNextPage, {}};
  // Client, date and model; a new page goes on under the client.
  d.row.groupArrays = {"lbGroup2", "lbGroup3"};
  d.row.groupIndexAfterBreak = 1;
  d.templates = {{"rptOrder",
                  QStringList{"lbReport(0)"} + printing::numberedControls("lbData", 6) +
                      printing::numberedControls("lbGroup", 3) + printing::engineControls(),
                  {}}};
  return {d};
}
