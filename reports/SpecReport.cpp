/*
 * Prints the contents of cartridge specifications, grouped by specification, with prices, sums and
 * subtotals when UserStatus is 1. ReportParam picks the rows: a model's id gives its
 * specifications in any status, 0 gives those with status 1 of all models. PrintSpec resets the
 * layout's counters, writes the header and hands over to specLines, which walks one recordset and
 * starts a group whenever the specification's id changes. The queries' order is therefore part of
 * the grouping. Title and cost method travel in the layout's stGroupName and stCostMethod, which
 * the page header reads again on further pages.
 */
#include "reports/SpecReport.h"

#include <map>

#include "Page.h"
#include "Recordset.h"
#include "VbError.h"
#include "Worksheet.h"
#include "foundation/Globals.h"
#include "foundation/WorkValues.h"
#include "foundation/report_sources/SourceFinder.h"
#include "foundation/report_sources/SpecReportSource.h"
#include "printing/AccountWindowReading.h"
#include "printing/DocumentAmounts.h"
#include "printing/InvoiceRows.h"
#include "reports/ReportPieces.h"
#include "warehouse/clsTovar.h"
#include "reports/ReportDocuments.h"

namespace {

// The fields of both queries, by position: 0 the specification, 1 the model, 2 the group,
// 3 the item, 4 the unit, 5 the quantity, 6 the status, 7 the item's id, 8 the type,
// 9 the version, 10 the group's category (all active: 11 the manufacturer).
const QString kSelect = QStringLiteral(
    "SELECT TovarsSpec.Id, CartModels.Name, TovarsGroupe.Name, Tovars.Name, TovarsUnit.Name, TovarSpecContent.QTY, "
    "TovarSpecStatus.Name, Tovars.Id, TovarsSpecType.Name, TovarsSpec.Version, TovarsGroupe.Category");
// The inner joins drop a specification without lines, so it gets no title either; the left join
// keeps one without a status.
const QString kJoins = QStringLiteral(
    "((((((TovarsSpec INNER JOIN TovarsSpecType ON TovarsSpec.Id_type = TovarsSpecType.Id) "
    "INNER JOIN TovarSpecContent ON TovarsSpec.Id = TovarSpecContent.Id_main) "
    "INNER JOIN Tovars ON TovarSpecContent.Id_tovar = Tovars.Id) "
    "INNER JOIN TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id) "
    "INNER JOIN TovarsUnit ON Tovars.Id_unit = TovarsUnit.Id) "
    "INNER JOIN CartModels ON TovarsSpec.Id_main = CartModels.Id) "
    "LEFT JOIN TovarSpecStatus ON TovarsSpec.Id_status = TovarSpecStatus.Id");

// The lines of a specification in the order they were entered, so that two printouts
// of it read alike.
dao::Recordset openLines(std::int32_t model) {
  // TovarsSpec.Id stands in the order before the line's id so that two specifications of the same
  // type do not mix: specLines would otherwise open a group at each change between them.
  if (model != 0)
    return MainDb.OpenRecordset(kSelect + QStringLiteral(" FROM ") + kJoins +
                                    QStringLiteral(" WHERE TovarsSpec.Id_main = ? ORDER BY TovarsSpecType.Name, "
                                                   "TovarsSpec.Id, TovarSpecContent.Id"),
                                dao::dbOpenSnapshot, 0, {vb::Variant(model)});
  // Only this query has field 11, the manufacturer, so groupTitle may read it only when all active
  // specifications are printed.
  return MainDb.OpenRecordset(
      kSelect + QStringLiteral(", CartManuf.Name FROM (") + kJoins +
          QStringLiteral(") INNER JOIN CartManuf ON CartModels.Manuf = CartManuf.Id WHERE TovarsSpec.Id_status = 1 "
                         "ORDER BY CartManuf.Name, CartModels.Name, TovarsSpecType.Name, TovarsSpec.Id, "
                         "TovarSpecContent.Id"),
      dao::dbOpenSnapshot, 0, {});
}

QString field(dao::Recordset& rs, int i) { return textOf(rs(i).Value()); }
// A missing value counts as 0, so a line without a quantity prints 0 and adds nothing to the
// subtotal.
double number(dao::Recordset& rs, int i) {
  const vb::Variant v = rs(i).Value();
  return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble();
}

// Over all models the title names manufacturer and model before type and version; for one model it
// gives type, version and, in brackets, the status.
QString groupTitle(dao::Recordset& rs, bool allActive) {
  if (allActive)
    return field(rs, 11) + u' ' + field(rs, 1) + QStringLiteral(": ") + field(rs, 8) + QStringLiteral(" - ") +
           field(rs, 9);
  return field(rs, 8) + QStringLiteral(" - ") + field(rs, 9) + u'(' + field(rs, 6) + u')';
}

// The unit prices of a run, looked up once an item.
class Prices {
 public:
  explicit Prices(QString method) : method_(std::move(method)) {}
  // The category decides the price: "Товар" takes the cost by the run's method, with FIFO for
  // anything but LIFO and AVG, "Работа" takes the output price, and another category gives 0.
  // Results are kept by item id alone, which holds because the method is fixed for the object's
  // life and the category comes from the item's own group.
  double of(std::int32_t item, const QString& category) {
    const auto found = known_.find(item);
    if (found != known_.end()) return found->second;
    double price = 0;
    clsTovar goods;
    goods.setInit(item);
    // A price is read only if the object reports the id just set; otherwise it stays 0.
    if (goods.Init() == item) {
      if (category == u"Товар")
        price = method_ == u"LIFO" ? goods.PriceInputLIFO() : method_ == u"AVG" ? goods.PriceInputAvg() : goods.PriceInputFIFO(0);
      else if (category == u"Работа")
        price = goods.PriceOut();
    }
    // A price of 0 is kept too, so such an item is not looked up again.
    known_.emplace(item, price);
    return price;
  }

 private:
  QString method_;
  std::map<std::int32_t, double> known_;
};

xl::Worksheet& specSheet(print::ReportLayout& L) {
  if (!L.exSheetReport) vb::raise(vb::err::ObjectRequired);
  return *L.exSheetReport;
}

// `count` is the number of columns, 7 with prices and 5 without. For one model the cost method
// goes into the row under lnExcelRow, from the second column on: with c = 1 and a count of 5,
// columns 2 to 5. That row is written without moving the cursor, so specLines has to step over it.
void sheetHeader(print::ReportLayout& L, std::int32_t model, int count) {
  xl::Worksheet& ws = specSheet(L);
  const int c = L.lnExcelColumn;
  if (model == 0) {
    printing::ExcelTitle(L, QStringLiteral("Содержание активных спецификаций картриджей"), count - 1);
    return;
  }
  const printing::SpecReportSource* editor = printing::source<printing::SpecReportSource>();
  printing::ExcelTitle(L, editor ? editor->cbmCart() : QString(), count - 1);
  ws.range(L.lnExcelRow + 1, c + 1, L.lnExcelRow + 1, c + count - 1)
      .merge()
      .setHorizontalAlignment(xl::HAlign::Left)
      .setValue(QStringLiteral("Метод подсчета: ") + L.stCostMethod);
}

// A specification's title row of the sheet; the cursor stays on it.
void sheetGroup(print::ReportLayout& L, const QString& title) {
  ++L.lnExcelRow;
  // Six columns are merged; the seventh is left free for the subtotal that writeSubtotal puts into
  // this row.
  specSheet(L)
      .range(L.lnExcelRow, L.lnExcelColumn, L.lnExcelRow, L.lnExcelColumn + 5)
      .merge()
      .setHorizontalAlignment(xl::HAlign::Left)
      .setBold(true)
      .setValue(title);
}

// The subtotal is known only after the group's last line but belongs in the title row above it, so
// that row is remembered here.
struct Group {
  double total = 0;
  int sheetRow = 0;  // the title row of the sheet
};

// Must run before the group is reset and before NewDataGroupe, since the page's label is picked by
// the current iGroupIndex. Only the subtotal is rounded for Belarus, not the sums of the lines.
void writeSubtotal(print::ReportLayout& L, const Group& g, bool blExcel) {
  const double total = L.blBelarus ? RoundBelarus(g.total) : g.total;
  if (blExcel) {
    specSheet(L).cell(g.sheetRow, L.lnExcelColumn + 6).setValue(total).setBold(true);
    return;
  }
  (*L.frmPage)(u"lbGroupS1", L.iGroupIndex).setCaption(printing::NumberText(total));
}

void specLines(print::ReportLayout& L, bool blExcel, std::int32_t model, bool admin) {
  const int count = admin ? 7 : 5;
  dao::Recordset rs = openLines(model);
  if (rs.Eof()) {
    // Only the header: no empty row under the captions.
    if (!blExcel)
      for (int c = 1; c <= 7; ++c) L.cell(c, 0).setVisible(false);
    return;
  }
  Prices prices(model == 0 ? QStringLiteral("FIFO") : L.stCostMethod);
  Group group;
  // Taken from the first row, whose title is written below, so that the loop does not open the
  // first group a second time.
  std::int32_t current = static_cast<std::int32_t>(number(rs, 0));
  L.stGroupName = groupTitle(rs, model == 0);
  if (blExcel) {
    // One model has the cost method's row under the title, hence 3 rows on instead of 1.
    L.lnExcelRow += model == 0 ? 1 : 3;
    QStringList captions{QStringLiteral("№"), QStringLiteral("Группа"), QStringLiteral("Комплектующая"),
                         QStringLiteral("Ед.изм"), QStringLiteral("Кол-во")};
    if (admin) captions << QStringLiteral("Цена") << QStringLiteral("Сумма");
    printing::ExcelColumnCaptions(L, captions, printing::kInvoiceCaptionFill, true);
    sheetGroup(L, L.stGroupName);
    group.sheetRow = L.lnExcelRow;
  } else {
    L.iGroupIndex = 0;
    (*L.frmPage)(u"lbGroup1", 0).setCaption(L.stGroupName);
  }
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::int32_t spec = static_cast<std::int32_t>(number(rs, 0));
    // The old group is closed with its subtotal before anything of the new one is set; the row
    // numbers then start again from 1.
    if (spec != current) {
      if (admin) writeSubtotal(L, group, blExcel);
      group = Group{};
      current = spec;
      L.iRowNumber = 1;
      L.stGroupName = groupTitle(rs, model == 0);
      if (blExcel) {
        sheetGroup(L, L.stGroupName);
        group.sheetRow = L.lnExcelRow;
      } else {
        const print::Page* before = L.frmPage;
        L.NewDataGroupe();
        // A group that opens a page stands on its designed line, the first row right under it.
        if (L.frmPage != before) L.cyCurrentTop = (*L.frmPage)(u"lbData1", 0).Top();
        (*L.frmPage)(u"lbGroup1", L.iGroupIndex).setCaption(L.stGroupName);
      }
    }
    const double qty = number(rs, 5);
    L.stCellText[2] = field(rs, 2);
    L.stCellText[3] = field(rs, 3);
    L.stCellText[4] = field(rs, 4);
    L.stCellText[5] = printing::NumberText(qty);
    // The page prints columns 2 to 7 for every user, so price and sum are cleared here and stay
    // blank without admin status.
    L.stCellText[6].clear();
    L.stCellText[7].clear();
    if (admin) {
      const double price = prices.of(static_cast<std::int32_t>(number(rs, 7)), field(rs, 10));
      L.stCellText[6] = printing::NumberText(price);
      L.stCellText[7] = printing::NumberText(price * qty);
      // The unrounded product is added, not the printed text: a quantity of 3 at 2.5 adds 7.5.
      group.total += price * qty;
    }
    if (blExcel) {
      std::vector<printing::ExcelCell> cells;
      // `count` keeps price and sum out of the sheet without admin status: the loop then ends at
      // column 5.
      for (int c = 2; c <= count; ++c) {
        const QString& t = L.stCellText[static_cast<std::size_t>(c)];
        cells.push_back({t, printing::numberInText(t), {}});
      }
      printing::ExcelTableRow(L, L.iRowNumber, cells);
    } else {
      if (L.blFirstRow)
        L.blFirstRow = false;
      else
        L.NewDataControlsHasp(7);
      L.PrintSizeAbleCaptions(2, 7, 1.8, false, true);
      ++L.iRowIndex;
    }
    ++L.iRowNumber;
  }
  // No change of id follows the last group, so its subtotal is written here.
  if (admin) writeSubtotal(L, group, blExcel);
}

}  // namespace

// Also called for each further page, where stGroupName repeats the title of the specification
// being printed. On the first page that name is still empty, and specLines fills the label once it
// has read a row.
void PrintSpecHeader(print::ReportLayout& L) {
  print::Page& p = *L.frmPage;
  if (ReportParam == 0) {
    p(u"lbReport", 2).setCaption(QStringLiteral("Содержание активных спецификаций картриджей"));
    for (int i : {0, 1, 3}) p(u"lbReport", i).setVisible(false);
  } else {
    const printing::SpecReportSource* editor = printing::source<printing::SpecReportSource>();
    p(u"lbReport", 0).setCaption(editor ? editor->cbmCart() : QString());
    p(u"lbReport", 1).setCaption(L.stCostMethod);
  }
  p(u"lbGroup1", 0).setCaption(L.stGroupName);
}

void PrintSpec(print::ReportLayout& L, bool blExcel) {
  printing::withContainerBox("PrintSpec", [&] {
    const std::int32_t model = ReportParam;
    const bool admin = UserStatus == 1;
    // Settled before the header, which prints the method. Without a source for the chosen model
    // FIFO stays.
    L.stCostMethod = QStringLiteral("FIFO");
    if (model != 0)
      if (const printing::SpecReportSource* editor = printing::source<printing::SpecReportSource>())
        L.stCostMethod = editor->costMethod();
    L.stGroupName.clear();
    L.iRowIndex = 0;
    L.blFirstRow = true;
    L.sizeCells(7);
    L.iRowNumber = 1;
    if (blExcel)
      sheetHeader(L, model, admin ? 7 : 5);
    else
      PrintSpecHeader(L);
    specLines(L, blExcel, model, admin);
  });
}

std::vector<printing::ReportDefinition> reports::specReports() {
  using namespace reports::form;
  // The contents of the cartridges' specifications.
  printing::ReportDefinition d = printing::defineReport(4, "Содержание спецификаций картриджей", "rptSpec", "PrintSpec",
                                                        A, 7, Both, Portrait, "header");
  d.builder = {&PrintSpec, &PrintSpecHeader, {}};
  d.row.groupArrays = {"lbGroupS1"};  // a type's subtotal
  d.templates = {{"rptSpec",
                  printing::numberedControls("lbData", 7) + printing::engineControls() +
                      printing::arrayControls("lbReport", {0, 1, 2, 3}) + QStringList{"lbGroup1(0)", "lbGroupS1(0)"},
                  {}}};
  return {d};
}
