// The wage printouts (19 by time norms or percent, 28 by recorded works or service
// repairs): the wage window's grid as it stands, worker rows over their works.
#include <array>

#include "Variant.h"
#include "Worksheet.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"
#include "foundation/report_sources/SourceFinder.h"
#include "foundation/report_sources/WageSource.h"
#include "printing/AccountWindowReading.h"
#include "reports/ListReports.h"
#include "reports/SheetCells.h"
#include "staff/WageCalculation.h"
#include "reports/ReportDocuments.h"

using print::operator""_pt;

namespace {

// The kinds whose quantities the time-norm report totals, by their exact names.
const QString kRefill = QStringLiteral("Заправка");
const QString kRecycling = QStringLiteral("Рециклинг");
const QString kProduction = QStringLiteral("Производство");

// What differs between the two reports, filled in by buildWage and only read by the writers. The
// captions serve the sheet; the printed page has its headings in the template.
struct WageLayout {
  bool service = false;  // 28
  int workerCells = 5;   // lbGroup1..5 (19), lbGroup1..4 (28)
  QStringList sheetCaptions;
};

// The worker row's cells as both reports show them: 19 name, quantity, (empty), sum,
// time; 28 name, quantity, (empty), sum.
std::array<QString, 6> workerCells(const printing::WageRow& row, bool service) {
  // Element 0 stays empty so that an index equals the number of its lbGroup control; element 3 is
  // the blank cell.
  std::array<QString, 6> cells;
  cells[1] = row.name;
  cells[2] = row.quantity;
  cells[4] = row.sum;
  if (!service) cells[5] = row.time;
  return cells;
}

// A work row's six cells as the reports show them: 19 model, specification, quantity,
// price, sum, time (or accrued); 28 model, serial number, work, quantity, price, sum.
std::array<QString, 6> workCells(const printing::WageRow& row, bool service) {
  // Counted from 0, unlike the worker cells: element k goes to printed cell k + 2 and sheet column
  // c + 1 + k, since the first column holds the row number.
  if (service) return {row.model, row.barCode, row.work, row.quantity, row.price, row.sum};
  return {row.model, row.specType, row.quantity, row.price, row.sum, row.time};
}

// Sums quantities for three kinds of work, compared by exact text; a work of another kind is left
// out of the sums, the grand total included.
struct KindTotals {
  double refill = 0, recycling = 0, production = 0;
  void add(const QString& kind, const QString& quantity) {
    double* total = kind == kRefill ? &refill : kind == kRecycling ? &recycling : kind == kProduction ? &production : nullptr;
    // The running sum is rounded at every addition, not once at the end, so fractions do not build
    // up: three quantities of 0.5 leave 0, because 0.5 rounds to the even 0 each time.
    if (total) *total = vb::roundHalfEven(*total + numberOf(quantity));
  }
  double all() const { return refill + recycling + production; }
};

// The page and sheet writers share one signature, so a single sequence of lines serves both.
// Refill 4, recycling 2 and production 1 give 4, 2, 1, 3 and 7.
void writeTotals(print::ReportLayout& L, const KindTotals& t, bool blExcel) {
  auto line = blExcel ? &PrintWageTotalStringExcel : &PrintWageTotalString;
  // Drops nothing, as the sums were already rounded to whole numbers when added.
  auto whole = [](double v) { return static_cast<std::int32_t>(v); };
  line(L, QStringLiteral("ИТОГО: Заправка "), whole(t.refill));
  line(L, QStringLiteral("Рециклинг "), whole(t.recycling));
  line(L, QStringLiteral("Производство "), whole(t.production));
  line(L, QStringLiteral("Рециклинг + Производство "), whole(t.recycling + t.production));
  line(L, QStringLiteral("Рециклинг + Производство + Заправка "), whole(t.all()));
}

// Walks the grid in its own order: a worker row opens a group, and the rows after it are printed
// as his works until the next worker row. The wage figures are the grid's own texts; only the
// totals by kind are summed here.
void printPages(print::ReportLayout& L, const printing::WageSource& src, const WageLayout& w, bool totals) {
  L.iRowIndex = 0;
  L.blFirstRow = true;
  L.sizeCells(7);
  L.iRowNumber = 1;
  bool firstWorker = true;
  KindTotals kinds;
  for (int i = 0; i < src.rowCount(); ++i) {
    const printing::WageRow row = src.row(i);
    if (row.worker) {
      const std::array<QString, 6> cells = workerCells(row, w.service);
      // A page the worker row opens shows him already: the refill writes these.
      for (int k = 1; k <= w.workerCells; ++k) L.stGroupCaption[static_cast<std::size_t>(k)] = cells[static_cast<std::size_t>(k)];
      // The first worker uses the designed group cells, index 0. Later ones use the index
      // NewDataGroupe leaves in iGroupIndex, or -1 if it opened a page, because PrintWageNextPage
      // has then written the captions already.
      int index = 0;
      if (firstWorker) {
        firstWorker = false;
      } else {
        L.cyCurrentTop += 0.1_pt;
        // Must be read before NewDataGroupe, as a changed page count is the only sign that the
        // group moved to a new page.
        const std::int32_t pagesBefore = L.iPageCount;
        L.NewDataGroupe();
        index = L.iPageCount != pagesBefore ? -1 : L.iGroupIndex;
      }
      if (index >= 0)
        for (int k = 1; k <= w.workerCells; ++k)
          (*L.frmPage)(QStringLiteral("lbGroup%1").arg(k), index).setCaption(cells[static_cast<std::size_t>(k)]);
      // Works are numbered from 1 under each worker.
      L.iRowNumber = 1;
      continue;
    }
    // The first work row fills the designed cells; a later one needs a row of its own, which may
    // open a new page.
    if (L.blFirstRow)
      L.blFirstRow = false;
    else {
      L.cyCurrentTop += 0.1_pt;
      L.NewDataControlsHasp(7);
    }
    const std::array<QString, 6> cells = workCells(row, w.service);
    for (std::size_t k = 0; k < cells.size(); ++k) L.stCellText[k + 2] = cells[k];
    L.PrintSizeAbleCaptions(2, 7, 1.8, false, true);
    ++L.iRowIndex;
    ++L.iRowNumber;
    // Only work rows are added. The worker rows carry quantities too, but they skip this line
    // through the continue above.
    if (totals) kinds.add(row.specType, row.quantity);
  }
  // With no quantity of the three kinds, the block of five total lines is left out instead of
  // printing zeros.
  if (totals && kinds.all() > 0) writeTotals(L, kinds, false);
}

// The same walk over the grid, written to a sheet: title in row 1, headings in row 3, data from
// row 4. Column c holds the number of a work and stays blank for a worker.
void writeSheet(print::ReportLayout& L, const printing::WageSource& src, const WageLayout& w, bool totals) {
  xl::Worksheet& ws = reports::sheetOf(L);
  const int c = L.lnExcelColumn;
  ws.range(1, c + 1, 1, c + 5).merge().setHorizontalAlignment(xl::HAlign::Center).setBold(true).setValue(ReportTitle);
  L.lnExcelRow = 3;
  for (int i = 0; i < w.sheetCaptions.size(); ++i)
    ws.cell(3, c + i)
        .setValue(w.sheetCaptions[i])
        .setHorizontalAlignment(xl::HAlign::Center)
        .setBold(true)
        .borderAround(xl::BorderWeight::Thin);
  int number = 1;
  KindTotals kinds;
  for (int i = 0; i < src.rowCount(); ++i) {
    const printing::WageRow row = src.row(i);
    // lnExcelRow names the last row written, so it is raised before use; the total lines carry on
    // from it.
    const int r = ++L.lnExcelRow;
    if (row.worker) {
      // Workers are outline level 1 and their works level 2, which lets the works be folded under
      // the worker.
      ws.setRowOutlineLevel(r, 1);
      ws.cell(r, c + 1).setValue(row.name);
      // The worker's figures stand in the columns of his works: quantity and sum are in c + 4 and
      // c + 6 for service, in c + 3 and c + 5 for the other report, whose c + 6 holds the time.
      if (w.service) {
        reports::putCell(ws, r, c + 4, row.quantity, true);
        reports::putCell(ws, r, c + 6, row.sum, false);
      } else {
        reports::putCell(ws, r, c + 3, row.quantity, true);
        reports::putCell(ws, r, c + 5, row.sum, true);
        reports::putCell(ws, r, c + 6, row.time, false);
      }
      ws.range(r, c + 1, r, c + 6).setBold(true);
      // Runs over the empty cells as well, so the worker row is framed without gaps.
      for (int col = c + 1; col <= c + 6; ++col) ws.cell(r, col).borderAround(xl::BorderWeight::Thin);
      number = 1;
      continue;
    }
    ws.setRowOutlineLevel(r, 2);
    ws.cell(r, c).setValue(number++).borderAround(xl::BorderWeight::Thin);
    const std::array<QString, 6> cells = workCells(row, w.service);
    for (std::size_t k = 0; k < cells.size(); ++k) reports::putCell(ws, r, c + 1 + static_cast<int>(k), cells[k], true);
    if (totals) kinds.add(row.specType, row.quantity);
  }
  if (totals && kinds.all() > 0) writeTotals(L, kinds, true);
  // Comes last, once the rows have their outline levels.
  reports::collapseToLevelOne(ws);
}

// Common path of both reports: finds the wage window's data, settles headings and totals, then
// hands over to the page or the sheet writer. If there is no wage source it ends without output or
// message.
void buildWage(print::ReportLayout& L, bool blExcel, bool service, const char* procedure) {
  printing::withContainerBox(procedure, [&] {
    const printing::WageSource* src = printing::source<printing::WageSource>();
    if (!src) return;
    WageLayout w;
    w.service = service;
    w.workerCells = service ? 4 : 5;
    bool totals = false;
    if (service) {
      w.sheetCaptions = {"№", "Модель", "Серийный №", "Работа", "Кол-во", "Цена", "Сумма"};
    } else {
      // Shared setting 32 decides what the last column means in report 19: 1, also the default, is
      // time and brings the totals by kind; 2 is the accrued sum. Another value keeps the
      // template's heading and prints no totals.
      const QString method = ReadParTotal(32, vb::Variant(QStringLiteral("1"))).trimmed();
      w.sheetCaptions = {"№", "Модель", "Спецификация", "Кол-во", "Цена", "Сумма"};
      if (method == u"1") {
        totals = true;
        w.sheetCaptions << QStringLiteral("Время");
        if (!blExcel) (*L.frmPage)(u"lbReportF", 2).setCaption(QStringLiteral("Время"));
      } else if (method == u"2") {
        if (blExcel) {
          // With setting 2 the sheet is not a copy of the grid but a separate list by client, so
          // the common writer is skipped. The printed page still follows the grid.
          PrintWageExcelSimple(L);
          return;
        }
        (*L.frmPage)(u"lbReportF", 2).setCaption(QStringLiteral("Насчитано"));
      }
    }
    if (blExcel)
      writeSheet(L, *src, w, totals);
    else
      printPages(L, *src, w, totals);
  });
}

}  // namespace

void PrintWage(print::ReportLayout& L, bool blExcel) { buildWage(L, blExcel, false, "PrintWage"); }

void PrintWageService(print::ReportLayout& L, bool blExcel) { buildWage(L, blExcel, true, "PrintWageService"); }

// Refills the worker cells at the top of a new page from the captions printPages stored, so a list
// of works cut by the page end goes on under its worker's name. The designed cells, index 0, are
// the ones written.
void PrintWageNextPage(print::ReportLayout& L) {
  const int cells = L.ReportCode == 28 ? 4 : 5;
  for (int k = 1; k <= cells; ++k)
    (*L.frmPage)(QStringLiteral("lbGroup%1").arg(k), 0).setCaption(L.stGroupCaption[static_cast<std::size_t>(k)]);
}

// Prints one total as a table row: cell 2 takes the place and width of the worker's name, cell 4,
// the quantity column of report 19, shows the number, and the other five cells are hidden.
void PrintWageTotalString(print::ReportLayout& L, const QString& stTotal, std::int32_t lnTotal) {
  L.NewDataControlsHasp(7);
  for (int c : {1, 3, 5, 6, 7}) L.cell(c).setVisible(false);
  const print::Ctl worker = (*L.frmPage)(u"lbGroup1", 0);
  print::Ctl label = L.cell(2);
  label.setWidth(worker.Width());
  label.setLeft(worker.Left());
  label.setCaption(stTotal);
  label.setAlignment(1);
  L.cell(4).setCaption(QString::number(lnTotal));
  // Moves on by the designed row height less 0.85 points: a height of 16 advances the position by
  // 15.15.
  L.cyCurrentTop += (*L.frmPage)(u"lbData1", 0).Height() - 0.85_pt;
  ++L.iRowIndex;
}

// Sheet counterpart of the printed total: the text fills two merged cells and the number stands in
// the column right after them. It raises lnExcelRow itself, so consecutive calls stack downwards.
void PrintWageTotalStringExcel(print::ReportLayout& L, const QString& stTotal, std::int32_t lnTotal) {
  xl::Worksheet& ws = reports::sheetOf(L);
  const int r = ++L.lnExcelRow;
  const int c = L.lnExcelColumn;
  ws.range(r, c, r, c + 1)
      .merge()
      .setHorizontalAlignment(xl::HAlign::Left)
      .setBold(true)
      .setValue(stTotal)
      .borderAround(xl::BorderWeight::Thin);
  ws.cell(r, c + 2)
      .setValue(lnTotal)
      .setHorizontalAlignment(xl::HAlign::Center)
      .setBold(true)
      .borderAround(xl::BorderWeight::Thin);
}

// Writes one line per entry of PercentLinesByClient, with the accrued sum worked out here. Unlike
// writeSheet it does not take the grid's rows; it takes only the period and the worker from the
// wage window.
void PrintWageExcelSimple(print::ReportLayout& L) {
  xl::Worksheet& ws = reports::sheetOf(L);
  const int c = L.lnExcelColumn;
  // The works the wage window paid: its period, worker filter and settings.
  staff::WageRequest request;
  if (const printing::WageSource* src = printing::source<printing::WageSource>()) {
    request.begin = src->periodBegin();
    request.end = src->periodEnd();
    request.worker = src->worker();
  }
  // Must follow the period and worker above and come before the percent is read, since the request
  // it returns is used for both the percent and the lines.
  request = staff::WithSharedSettings(request);
  ws.range(1, c + 1, 1, c + 8).merge().setHorizontalAlignment(xl::HAlign::Center).setBold(true).setValue(ReportTitle);
  const QStringList captions{"№", "Работник", "Клиент", "Модель", "Спецификация", "Кол-во", "Цена", "Сумма",
                             "Насчитано"};
  for (int i = 0; i < captions.size(); ++i)
    ws.cell(2, c + i)
        .setValue(captions[i])
        .setHorizontalAlignment(xl::HAlign::Center)
        .setBold(true)
        .borderAround(xl::BorderWeight::Thin);
  // Headings stand in row 2 here, so the first line goes to row 3.
  L.lnExcelRow = 2;
  const double percent = numberOf(request.percent);
  int number = 1;
  for (const staff::PercentLine& line : staff::PercentLinesByClient(request)) {
    const int r = ++L.lnExcelRow;
    const double count = line.count;
    const double sum = count * line.price;
    ws.cell(r, c).setValue(number++);
    ws.cell(r, c + 1).setValue(line.worker);
    ws.cell(r, c + 2).setValue(line.client);
    ws.cell(r, c + 3).setValue(line.model);
    ws.cell(r, c + 4).setValue(line.specType);
    ws.cell(r, c + 5).setValue(count);
    ws.cell(r, c + 6).setValue(line.price);
    ws.cell(r, c + 7).setValue(sum);
    // Only the accrued sum is rounded, to two decimals with halves going to the even digit: 12.5
    // percent of 1 is 0.125 and gives 0.12.
    ws.cell(r, c + 8).setValue(rounding::halfEven(sum * percent / 100, 2));
    for (int col = c + 1; col <= c + 8; ++col) ws.cell(r, col).borderAround(xl::BorderWeight::Thin);
  }
}

std::vector<printing::ReportDefinition> reports::wageReports() {
  using namespace reports::form;
  using printing::numberedControls;
  // Wages, from the wage window's grid, under its caption; a new page starts with the
  // current worker.
  printing::ReportDefinition wage =
      printing::defineReport(19, "Зарплата", "rptWage", "PrintWage", A, 8, Both, Portrait, "header");
  wage.row.titleOnReport = true;
  // Both reports share this refill, which tells them apart by ReportCode; changing code 28 means
  // changing it there too.
  wage.builder = {&PrintWage, &PrintWageNextPage, {}};
  // Grouped on five levels; a new page goes on under the first.
  wage.row.groupArrays = {"lbGroup2", "lbGroup3", "lbGroup4", "lbGroup5"};
  // Index 0 on a new page already holds the repeated worker, so the next group starts at 1.
  wage.row.groupIndexAfterBreak = 1;
  wage.templates = {{"rptWage",
                     QStringList{"lbReport(2)", "lbReportF(2)"} + numberedControls("lbData", 7) +
                         numberedControls("lbGroup", 5) + printing::engineControls(),
                     {}}};
  printing::ReportDefinition service = printing::defineReport(28, "Зарплата за сервисные работы", "rptWageService",
                                                              "PrintWageService", A, 6, Both, Portrait, "header");
  service.row.titleOnReport = true;
  service.builder = {&PrintWageService, &PrintWageNextPage, {}};
  // Three arrays beside lbGroup1 make the four worker cells of this report; the number has to
  // agree with buildWage and PrintWageNextPage.
  service.row.groupArrays = {"lbGroup2", "lbGroup3", "lbGroup4"};
  service.row.groupIndexAfterBreak = 1;
  // lbReportF(2) is not listed, as buildWage changes that heading only for report 19.
  service.templates = {{"rptWageService",
                        QStringList{"lbReport(2)"} + numberedControls("lbData", 7) + numberedControls("lbGroup", 4) +
                            printing::engineControls(),
                        {}}};
  return {wage, service};
}
