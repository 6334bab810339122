#pragma once
// The goods reports of the main window: receipts (6), issues (7, as a write-off act in
// the Belarusian layout), transfers (13), materials spent on cartridges (8) and on
// apparatus repairs (35), the warehouse state (9), the open batches (33) and the goods
// order (10), each on its page template or as an Excel sheet.
//
// Every report but the order runs one query whose record holds, by position: 0 the
// group key, 1 the group's name, 2 to 5 the texts of cells 2 to 5, 6 the quantity,
// 7 the price, 8 the sum. The shared row loop PrintGRNTotalPart prints a group row with
// its quantity and sum per group and the grand total at the end.
//
// Rules the reports keep:
// - A period runs from the start of its first day to the last second of its last day,
//   as in the journals; every filter is a bound parameter, a code of 0 adds none.
// - The printed price of a line is its sum ÷ its quantity to 2 decimals (the warehouse
//   state prints its number of batches there instead), "0" for no quantity.
// - A Null or non-numeric quantity or sum counts 0 and prints "0"; the Excel sheet
//   takes it as its text (Null leaves the cell empty), and the export goes on.
// - In the Belarusian layout the group sums and the grand total are whole units; the
//   lines keep their decimals.
// - The signature under the last line, and the act's footer, go to a new page when
//   they do not fit above the page's footer.
// Errors of a builder show its box and leave it; what was printed stays.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "Database.h"
#include "ReportLayout.h"
#include "foundation/report_sources/GoodsReportSource.h"
#include "printing/ReportDefinition.h"

namespace dao {
class Recordset;
}

namespace reports {

// The filters of the main window, or none (an empty period) without it.
printing::GoodsFilters goodsFilters();

// A report's query: the SQL and the values bound to its "?" in order.
struct GoodsQuery {
  QString sql;
  dao::Params params;
  // Appends the condition (ending in "?") with the code bound, unless the code is 0.
  GoodsQuery& filter(const char* condition, std::int32_t code);
  // The period's two ends bound to "Between ? And ?".
  GoodsQuery& period(const printing::GoodsFilters& f);
  dao::Recordset open() const;
};

// What column C + 8 of a line holds in the sheet, beside the printed cells.
enum class ExtraColumn { None, PriceSale, Remark, ClientName };

// Prints every record of rs on the page or the sheet, closes rs and returns the grand
// total (5 decimals).
double PrintGRNTotalPart(print::ReportLayout& L, dao::Recordset& rs, bool excel, ExtraColumn extra);
// The signature "Отчет составил" with the current worker under the last line.
void PrintGRNGoodsFooter(print::ReportLayout& L);
// The write-off act's header: kind 1 for materials spent on cartridges, any other for
// the repair of apparatus.
void PrintGRNOutToCartridgeBHeader(print::ReportLayout& L, int kind, const printing::GoodsFilters& f);
// Runs the row loop, then the act's footer under the last line.
void PrintGRNOutToCartridgeFooterB(print::ReportLayout& L, dao::Recordset& rs, bool excel, ExtraColumn extra);
// The own organisation's name and address into the two labels; both hidden without it.
void SetOrganNameAdress(print::Ctl name, print::Ctl address);

// The sheet's head of a goods report: the title on row 1 (C + 1 to C + 6), the
// warehouse line on row 3 (C + 1 to C + 4), the captions on row 5; the cursor stays on
// row 5.
void GoodsExcelHeader(print::ReportLayout& L, const QString& title, const QString& warehouseLine,
                      const QStringList& captions);
// "Склад: " and the warehouse, or "" without one.
QString warehouseLine(const printing::GoodsFilters& f);
// A day as the titles print it (dd.mm.yyyy), and the period "<first> по <last>".
QString dayText(const vb::Date& d);
QString periodText(const printing::GoodsFilters& f);
// Runs a builder's body; an error shows its box (number, blank, description) under
// that title.
void guarded(const QString& title, const std::function<void()>& body);

// The column captions the headers rename: lbReportF(22), (21) and (2).
void renameCaptions(print::Page& page, const QString& goods, const QString& number, const QString& date);
// A continuation page of the write-off act: the act's header gives its place to the
// column captions and the lines start under them.
void actContinuation(print::ReportLayout& L);

// The refills of the continuation pages.
void refillInput(print::ReportLayout& L);
void refillOutput(print::ReportLayout& L);
void refillCartridges(print::ReportLayout& L);
void refillApparatus(print::ReportLayout& L);
void refillStock(print::ReportLayout& L);
void refillOrder(print::ReportLayout& L);
void refillBatches(print::ReportLayout& L);

}  // namespace reports

// The builders, each void(print::ReportLayout&, bool blExcel).
void PrintGRNInput(print::ReportLayout& L, bool blExcel);
void PrintGRNInputCaption(print::ReportLayout& L);
void PrintGRNOutput(print::ReportLayout& L, bool blExcel);
void PrintGRNOutputB(print::ReportLayout& L, bool blExcel);
void PrintGRNInBill(print::ReportLayout& L, bool blExcel);
void PrintGRNInBillHeader(print::ReportLayout& L);
void PrintGRNOutToCartridge(print::ReportLayout& L, bool blExcel);
void PrintGRNOutToCartridgeB(print::ReportLayout& L, bool blExcel);
void PrintGRNOutToApp(print::ReportLayout& L, bool blExcel);
void PrintGRNOutToAppB(print::ReportLayout& L, bool blExcel);
void PrintGRNWH(print::ReportLayout& L, bool blExcel);
void PrintGRNWHParty(print::ReportLayout& L, bool blExcel);
void PrintGRNOrder(print::ReportLayout& L, bool blExcel);
// The flat export of materials spent on cartridges with the goods' 1C codes, by client
// group and client (works without a client, or of a client without a group, left
// out), into the writer's sheet from its row 2.
class clsExcel;
void PrintGRNOutToCartridge_tavik(clsExcel& excel);

namespace reports {
// The goods reports' two sheets with what their builders address on them: the report,
// and the Belarusian layout's act.
printing::ReportTemplate goodsSheet();
printing::ReportTemplate goodsActSheet();
// A goods report on its sheet: its row (the table from A, both footers, portrait), its
// subtotals' group arrays, and the sheet with what the builders address on it.
printing::ReportDefinition goodsReport(int code, const char* document, const char* builder, int excelWidth,
                                       const char* refill);
// The Belarusian act of a goods report (its builder), on the report's own sheet elsewhere.
void asGoodsAct(printing::ReportDefinition& d, const char* builder, printing::ReportBuilder belarusBuilder);
}  // namespace reports
