// The detail of the cartridge works (58): every goods item written off to the works of
// the main window's period and every work booked on them, a work's first line numbered
// and carrying its date, barcode, model and specification type.
#include "Database.h"
#include "Recordset.h"
#include "Worksheet.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/report_sources/MainWindowSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/AccountWindowReading.h"
#include "printing/DocumentAmounts.h"
#include "printing/InvoiceRows.h"
#include "reports/ListReports.h"
#include "reports/ReportQuery.h"
#include "reports/SheetCells.h"
#include "reports/ReportDocuments.h"

using print::operator""_pt;

namespace {

// Drops the time of day before the text is made, so the heading names whole days.
QString detailDay(const vb::Date& d) { return vb::Variant(d.dateOnly()).toString(); }

// The period's statements, over a long period its first month apart: the first page is
// laid out as soon as the first month is read.
std::vector<reports::ReportQuery> detailPieces(const printing::MainWindowSource* main) {
  // With no main window the statements are still built, from default dates and a goods key of 0.
  // The caption prints the text of that same selection as the counterparty.
  return reports::worksDetailPieces(main ? main->dtBegin() : vb::Date(), main ? main->dtEnd() : vb::Date(),
                                    main ? main->cbmGoods() : 0);
}

}  // namespace

// Serves both outputs. On paper it fills the three heading labels and returns, and the page refill
// calls it again with blExcel false; for Excel it writes the title in row 1, the counterparty in
// row 3 and the column captions.
void PrintCartDebitDetalCaption(print::ReportLayout& L, bool blExcel) {
  printing::withContainerBox("PrintCartDebitDetalCaption", [&] {
    const printing::MainWindowSource* main = printing::source<printing::MainWindowSource>();
    const QString begin = main ? detailDay(main->dtBegin()) : QString();
    const QString end = main ? detailDay(main->dtEnd()) : QString();
    const QString client = main ? main->cbmGoodsText() : QString();
    if (!blExcel) {
      print::Page& page = *L.frmPage;
      page(u"lbHeader", 0).setCaption(begin);
      page(u"lbHeader", 1).setCaption(end);
      page(u"lbHeader", 2).setCaption(client);
      return;
    }
    xl::Worksheet& ws = reports::sheetOf(L);
    const int c = L.lnExcelColumn;
    ws.range(1, c + 1, 1, c + 9).merge().setHorizontalAlignment(xl::HAlign::Center).setBold(true).setValue(
        QStringLiteral("Детализация работ, выполненных над картриджами с ") + begin + QStringLiteral(" по ") + end);
    ws.range(3, c + 1, 3, c + 9).merge().setHorizontalAlignment(xl::HAlign::Left).setValue(
        QStringLiteral("Контрагент: ") + client);
    // Must be set before the detail rows are written: the loop in PrintCartDebitDetal raises
    // lnExcelRow before each row and so carries on below the captions.
    L.lnExcelRow = 5;
    printing::ExcelColumnCaptions(L,
                                  {"№", "Дата", "Штрих-код", "Картридж", "Тип спецификации", "Деталь/Работа", "Ед.изм",
                                   "Кол-во", "Цена", "Сумма"},
                                  printing::kInvoiceCaptionFill, true);
  });
}

void PrintCartDebitDetal(print::ReportLayout& L, bool blExcel) {
  printing::withContainerBox("PrintCartDebitDetal", [&] {
    // The loop tests and moves pieces, while the fields are read through rs. That is a reference
    // obtained from pieces, so pieces has to stay alive for the whole loop.
    reports::PieceRows pieces(detailPieces(printing::source<printing::MainWindowSource>()));
    dao::Recordset& rs = pieces.rows();
    PrintCartDebitDetalCaption(L, blExcel);
    L.iRowIndex = 0;
    L.blFirstRow = true;
    L.sizeCells(10);
    int number = 0;
    double total = 0;
    bool any = false;
    vb::Variant previous;
    for (; !pieces.Eof(); pieces.MoveNext()) {
      // The rows laid out are let go as the report goes on.
      rs.releasePassedRecords();
      const vb::Variant work = rs(0).Value();
      QString cells[11];
      // A work is recognised by the key in field 0 changing from the row before, so its lines must
      // arrive together: keys 7, 7, 9 are numbered 1, blank, 2, but 7, 9, 7 would number work 7
      // twice. The any flag makes the first row open a work even if its key reads the same as the
      // empty previous.
      if (!any || work.toString() != previous.toString()) {
        cells[1] = QString::number(++number);
        for (int k = 2; k <= 5; ++k) cells[k] = textOf(rs(k - 1).Value());
      }
      previous = work;
      any = true;
      cells[6] = textOf(rs(5).Value());
      cells[7] = textOf(rs(6).Value());
      cells[8] = textOf(rs(7).Value());
      cells[9] = textOf(rs(8).Value());
      // Quantity times price, so 3 at 12.5 gives 37.5. The unrounded product goes into the total;
      // only the cell holds formatted text.
      const double sum = numberOf(rs(7).Value()) * numberOf(rs(8).Value());
      cells[10] = vb::formatNumber(sum);
      total += sum;
      if (blExcel) {
        xl::Worksheet& ws = reports::sheetOf(L);
        // The row is raised before writing, and the continue below skips the page layout, so
        // iRowIndex and the page controls stay untouched in an export.
        const int r = ++L.lnExcelRow;
        for (int k = 1; k <= 10; ++k) reports::putCell(ws, r, L.lnExcelColumn + k - 1, cells[k], k >= 8);
        continue;
      }
      // The first row uses the controls already on the page; each later row needs a new set of ten
      // before its text is laid out.
      if (L.blFirstRow)
        L.blFirstRow = false;
      else {
        L.cyCurrentTop += 0.1_pt;
        L.NewDataControlsHasp(10);
      }
      for (int k = 1; k <= 10; ++k) L.stCellText[static_cast<std::size_t>(k)] = cells[k];
      L.PrintSizeAbleCaptions(1, 10, 1.8, false, false);
      ++L.iRowIndex;
    }
    // An empty period leaves the total at 0 and so gets no total line.
    if (blExcel || total <= 0) return;
    // The total of the period, on paper only.
    L.cyCurrentTop += 0.1_pt;
    L.NewDataControlsHasp(10);
    // The total line is an ordinary set of ten cells with the first eight hidden, which leaves the
    // label under the price and the amount under the sum.
    for (int k = 1; k <= 8; ++k) L.cell(k).setVisible(false);
    L.cell(9).setCaption(QStringLiteral("ИТОГО"));
    L.cell(10).setCaption(vb::formatNumber(rounding::halfEven(total, 2)));
    L.cyCurrentTop += L.cell(10).Height() - 0.85_pt;
    ++L.iRowIndex;
  });
}

std::vector<printing::ReportDefinition> reports::worksDetailReports() {
  using namespace reports::form;
  // The detail of the cartridge works, landscape; a new page repeats the captions.
  printing::ReportDefinition d =
      printing::defineReport(58, "Детализация работ по картриджам", "rptCartDebitDetal", "PrintCartDebitDetal", A, 10,
                             Both, Landscape, "PrintCartDebitDetalCaption");
  // The refill lambda fixes blExcel at false, since captions are repeated only on printed pages.
  // The ten lbData controls below match the ten cells PrintCartDebitDetal fills.
  d.builder = {&PrintCartDebitDetal, [](print::ReportLayout& L) { PrintCartDebitDetalCaption(L, false); }, {}};
  d.templates = {{"rptCartDebitDetal",
                  QStringList{"lbHeader(0)", "lbHeader(1)", "lbHeader(2)"} + printing::numberedControls("lbData", 10) +
                      printing::engineControls(),
                  {}}};
  return {d};
}
