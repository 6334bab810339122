// The reports on the present stock, whatever the period: the warehouse state (9), the
// open batches (33) and the goods order (10).
#include <map>

#include "Clock.h"
#include "Recordset.h"
#include "Worksheet.h"
#include "accounts/WorkCounters.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/WorkDates.h"
#include "foundation/WorkValues.h"
#include "printing/InvoiceRows.h"
#include "reports/GoodsReports.h"
#include "reports/ReportDocuments.h"

using namespace reports;

namespace {

// Bracketed so that it can stand as one side of a further join. The RIGHT JOIN keeps goods without
// a unit. Each query adds its own join to the batches, and that join decides whether goods without
// a batch stay.
const QString kGoodsWithUnits = QStringLiteral(
    "(TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = "
    "Tovars.Id_unit)");

// Per goods item and warehouse: the rest, the number of batches and the rest's value;
// "Склад наличие" leaves the closed batches out.
GoodsQuery stockState(const printing::GoodsFilters& f, bool openOnly) {
  // Fields 0 to 8 follow the shared row loop, with the goods group as the key and the number of
  // batches at position 7, where other reports have the price. Two batches of one item in one
  // warehouse, 10 in and 4 out at 3 and 5 in and 0 out at 4, give the rest 11, 2 batches and the
  // value 18 + 20 = 38. Goods without a batch drop out through the inner join.
  GoodsQuery q;
  q.sql = QStringLiteral(
              "SELECT TovarsGroupe.Id AS Idm, TovarsGroupe.Name AS GroupeN, Tovars.MinZap, '' AS Inver, Tovars.Name AS "
              "GoodN, TovarsUnit.Name AS UnitN, Sum(([WHInput]![QTY]-[WHInput]![QTYout])) AS QTY, Count(WHInput.Id) AS "
              "Prts, Sum(([WHInput].[QTY]-[WHInput].[QTYout])*[WHInput]![Price]) AS SS, Tovars.Id, WHInputT.WH, "
              "Tovars.PriceSale FROM ") +
          kGoodsWithUnits +
          QStringLiteral(
              " INNER JOIN (WHInput INNER JOIN WHInputT ON WHInput.Id_main = WHInputT.Id) ON Tovars.Id = WHInput.Id_Tovar "
              "WHERE TovarsGroupe.Category = 'Товар'");
  // A Null in Closed counts as open; comparing with 0 alone would lose those batches. The brackets
  // keep the Or from loosening the conditions joined by AND around it.
  if (openOnly) q.sql += QStringLiteral(" AND (WHInput.Closed Is Null Or WHInput.Closed = 0)");
  q.filter(" AND TovarsGroupe.Id = ?", f.group).filter(" AND Tovars.Id = ?", f.goods).filter(" AND WHInputT.WH = ?", f.wh);
  // The warehouse is part of the grouping, so an item held in two warehouses takes two lines.
  q.sql += QStringLiteral(
      " GROUP BY TovarsGroupe.Id, TovarsGroupe.Name, Tovars.MinZap, Tovars.TimeDeliv, Tovars.Name, TovarsUnit.Name, "
      "Tovars.Id, WHInputT.WH, Tovars.PriceSale ORDER BY TovarsGroupe.Name, Tovars.Name, WHInputT.WH");
  return q;
}

// Every batch with something left. Its sum is the rest's value at the batch's price, so
// that the printed price is the batch's.
GoodsQuery openBatches(const printing::GoodsFilters& f) {
  // The left joins do not bring in goods without batches: their rest is Null and fails the > 0
  // test. A batch whose warehouse is unknown does stay, unless a warehouse is chosen. With 4
  // pieces left at 2.50 the sum is 10, and 10 ÷ 4 prints 2.50 again.
  GoodsQuery q;
  q.sql = QStringLiteral(
              "SELECT TovarsGroupe.Id AS Idm, TovarsGroupe.Name AS GroupeN, WHInput.Id AS Party, WHInputT.Date, "
              "Tovars.Name AS GoodN, TovarsUnit.Name AS UnitN, (WHInput.QTY-WHInput.QTYout) AS Rest, WHInput.Price, "
              "(WHInput.QTY-WHInput.QTYout)*WHInput.Price AS SS, Tovars.Id AS GoodId, WHInput.Remark FROM ((") +
          kGoodsWithUnits +
          QStringLiteral(
              " LEFT JOIN WHInput ON Tovars.Id = WHInput.Id_Tovar) LEFT JOIN WHInputT ON WHInput.Id_main = WHInputT.Id) "
              "LEFT JOIN WH ON WHInputT.WH = WH.Id WHERE (WHInput.QTY-WHInput.QTYout) > 0 AND TovarsGroupe.Category = "
              "'Товар'");
  q.filter(" AND TovarsGroupe.Id = ?", f.group).filter(" AND Tovars.Id = ?", f.goods).filter(" AND WH.Id = ?", f.wh);
  q.sql += QStringLiteral(" ORDER BY TovarsGroupe.Name, Tovars.Name, WHInput.Id");
  return q;
}

// Goods with a minimum stock, per warehouse (goods without any batch too, with no
// warehouse); no category condition.
GoodsQuery orderCandidates(const printing::GoodsFilters& f) {
  // OrderRows reads QTY, MinZap, TimeDeliv, GoodId and LastPrice by name but cells 2 to 5 by
  // position, so both the aliases and the order of the first six fields matter.
  GoodsQuery q;
  q.sql = QStringLiteral(
              "SELECT TovarsGroupe.Id AS Idm, TovarsGroupe.Name AS GroupeN, Tovars.Id, WH.Name AS WHN, Tovars.Name AS "
              "GoodN, TovarsUnit.Name AS UnitN, Sum(([WHInput]![QTY]-[WHInput]![QTYout])) AS QTY, Tovars.LastPrice, "
              "Tovars.Id AS GoodId, Tovars.TimeDeliv, WH.Id AS WHId, Tovars.MinZap FROM ") +
          kGoodsWithUnits +
          QStringLiteral(
              " LEFT JOIN ((WHInput LEFT JOIN WHInputT ON WHInput.Id_main = WHInputT.Id) LEFT JOIN WH ON WHInputT.WH = "
              "WH.Id) ON Tovars.Id = WHInput.Id_Tovar GROUP BY TovarsGroupe.Id, TovarsGroupe.Name, Tovars.MinZap, "
              "Tovars.TimeDeliv, Tovars.Name, TovarsUnit.Name, Tovars.LastPrice, Tovars.Id, WH.Name, WH.Id HAVING "
              "Tovars.MinZap > 0");
  // These conditions continue the HAVING, not a WHERE, so a field filtered here must also stand in
  // the GROUP BY. Choosing a warehouse drops the goods without any batch, as their WH.Id is Null.
  q.filter(" AND TovarsGroupe.Id = ?", f.group).filter(" AND Tovars.Id = ?", f.goods).filter(" AND WH.Id = ?", f.wh);
  q.sql += QStringLiteral(" ORDER BY TovarsGroupe.Name, Tovars.Name, WH.Name");
  return q;
}

// Today's date after the title, on the same line: the date narrowed to three fifths and
// moved right by half of that, the title up to it.
void titleUpToToday(print::Page& p, const printing::GoodsFilters& f, bool belarus, const QString& withWarehouse,
                    const QString& otherwise) {
  // With the date at 300 and 100 wide, its width becomes 60 and its left edge 330; a title
  // starting at 50 is then 280 wide and ends where the date begins.
  print::Ctl date = p(u"lbReport", 3);
  date.setCaption(dayText(vb::Today()));
  const print::Pt width = print::Pt::fromDouble(date.Width().toDouble() * 3 / 5);
  date.setWidth(width);
  date.setLeft(date.Left() + print::Pt::fromDouble(width.toDouble() / 2));
  print::Ctl title = p(u"lbReport", 2);
  // The Belarusian layout takes the second title even when a warehouse is chosen, and label 4 is
  // then left as the template has it.
  if (f.wh != 0 && !belarus) {
    p(u"lbReport", 4).setCaption(warehouseLine(f));
    title.setCaption(withWarehouse);
    title.setFontSize(print::Pt(18));
  } else {
    title.setCaption(otherwise);
    title.setFontSize(print::Pt(14));
  }
  // Must follow the move of the date, since the title's width is measured up to the date's new
  // left edge.
  title.setWidth(date.Left() - title.Left());
  p(u"lbReport", 1).setVisible(false);
  p(u"lbReport", 0).setVisible(false);
}

// The price caption becomes the number of batches because stockState puts that count at position
// 7. The third column stays blank in the lines, as the query gives an empty text for it.
void stockCaptions(print::Page& p) {
  renameCaptions(p, QStringLiteral("Комплектующая"), QStringLiteral("Мин.зап"), QStringLiteral("Инвентар."));
  p(u"lbReportF", 0).setCaption(QStringLiteral("Партий"));
}

void orderCaptions(print::Page& p) {
  renameCaptions(p, QStringLiteral("Комплектующая"), QStringLiteral("Код"), QStringLiteral("Склад"));
}

// A continuation page of 9 and 10: today's date, the title and the group's name.
void stockContinuation(print::ReportLayout& L, const QString& title) {
  print::Page& p = *L.frmPage;
  p(u"lbReport", 0).setCaption(dayText(vb::Today()));
  p(u"lbReport", 2).setCaption(title);
  p(u"lbReport", 1).setVisible(false);
  p(u"lbReport", 3).setVisible(false);
  p(u"lbGroup1", 0).setCaption(L.stGroupName);
}

void batchesHeader(print::Page& p, const printing::GoodsFilters& f) {
  p(u"lbReport", 0).setCaption(dayText(f.begin));
  p(u"lbReport", 2).setCaption(QStringLiteral("Партии комплектующих на "));
  if (f.wh != 0) p(u"lbReport", 4).setCaption(warehouseLine(f));
  p(u"lbReport", 3).setVisible(false);
  p(u"lbReport", 1).setVisible(false);
}

QString totalText(double v) { return vb::Variant(numberOf(RoundVal(vb::Variant(v), 5))).toString(); }

// The goods order's own row loop: only the goods that need ordering are printed.
class OrderRows {
 public:
  OrderRows(print::ReportLayout& L, bool excel) : L_(L), excel_(excel) {}

  // Walks the candidates once, works out the quantity to order for each and prints those above
  // zero. Group rows are opened when such a line turns up, and their sums are filled in when the
  // group ends. An empty recordset still gets a grand total, of 0.
  void run(dao::Recordset& rs) {
    L_.iRowIndex = 0;
    L_.iGroupIndex = 0;
    L_.blFirstRow = true;
    L_.sizeCells(8);
    L_.iRowNumber = 1;
    if (!rs.Eof()) {
      const vb::Date today = vb::Today();
      std::int16_t workDays = WorkDaysCount(today.addMonths(-1), today);
      // The daily usage below divides by this number, so a month without working days counts as
      // one day.
      if (workDays == 0) workDays = 1;
      // The month's takings of every item at once, as the reorder journal reads them.
      const std::map<std::int32_t, std::int32_t> takings = GoodsTakings(today.addMonths(-1), today);
      // The first group row is printed before it is known whether its group has anything to order.
      // It takes the first record's name for now, and relabelFirstGroup corrects it at the first
      // line printed. If nothing needs ordering, this row stays, with zero sums.
      groupRow(::textOf(rs(1).Value()), true);
      bool firstGroup = true;
      vb::Variant key(0);
      for (; !rs.Eof(); rs.MoveNext()) {
        rs.releasePassedRecords();
        const double rest = numberOf(rs("QTY").Value());
        const double minimum = numberOf(rs("MinZap").Value());
        const double days = numberOf(rs("TimeDeliv").Value());
        double usage = 0;
        // Usage per working day matters only for goods with a delivery time: 44 pieces taken over
        // 22 working days give 2 a day. Goods without takings in the month, or without a delivery
        // time, go on with a usage of 0.
        if (days > 0) {
          const auto taken = takings.find(longOf(rs("GoodId").Value()));
          usage = taken == takings.end() ? 0.0 : static_cast<double>(taken->second) / workDays;
        }
        // Whole pieces, a half up as the reorder journal shows them; a shortfall that
        // rounds to nothing is no line of the order.
        const double order = numberOf(RoundVal(vb::Variant(ReorderQuantity(minimum, rest, days, usage)), 0));
        // Stands before the change of group on purpose: a group in which nothing needs ordering
        // gets no row of its own, because its key is never taken up.
        if (order <= 0) continue;
        if (::textOf(rs(0).Value()) != ::textOf(key)) {
          // Before the first group this writes zeros into the row already printed, and the group's
          // real close overwrites them later. For later groups it must come before groupRow, which
          // moves the sum labels and the Excel row to the new group.
          closeGroup();
          key = rs(0).Value();
          if (firstGroup) {
            relabelFirstGroup(::textOf(rs(1).Value()));
            firstGroup = false;
          } else {
            // Line numbers on the page start again in each group, while excelNumber_ runs on
            // through the whole sheet.
            L_.iRowNumber = 1;
            groupRow(::textOf(rs(1).Value()), false);
          }
        }
        line(rs, order);
      }
      // Closes the last group, which no change of key follows. The grand total grows only in
      // closeGroup, so without this call the last group would be missing from it.
      closeGroup();
    }
    rs.Close();
    grandTotal();
  }

 private:
  void groupRow(const QString& name, bool first) {
    // Kept in the layout because stockContinuation repeats the name on a continuation page.
    L_.stGroupName = name;
    if (excel_) {
      xl::Worksheet& ws = *L_.exSheetReport;
      // The row is remembered because its sums are not known until closeGroup. The name is merged
      // over five columns, C to C + 4, which leaves C + 5 free for the quantity and C + 7 for the
      // sum.
      excelGroup_ = ++L_.lnExcelRow;
      ws.range(excelGroup_, L_.lnExcelColumn, excelGroup_, L_.lnExcelColumn + 4)
          .merge()
          .setHorizontalAlignment(xl::HAlign::Left)
          .setBold(true)
          .setValue(name);
      return;
    }
    if (!first) L_.NewDataGroupe();
    // The first group uses the template's own labels at index 0; later ones use those at the index
    // current after NewDataGroupe, so both the index and the page are read after that call.
    const std::int16_t i = first ? std::int16_t(0) : L_.iGroupIndex;
    print::Page& p = *L_.frmPage;
    p(u"lbGroup1", i).setCaption(name);
    s1_ = p(u"lbGroupS1", i);
    s2_ = p(u"lbGroupS2", i);
  }

  // Changes the name alone; the labels or the Excel row kept for the sums remain those of the
  // first group row.
  void relabelFirstGroup(const QString& name) {
    L_.stGroupName = name;
    if (excel_)
      L_.exSheetReport->cell(excelGroup_, L_.lnExcelColumn).setValue(name);
    else
      (*L_.frmPage)(u"lbGroup1", 0).setCaption(name);
  }

  // Writes the sums back into the group's heading row, above its lines, then adds the sum to the
  // grand total and clears both counters for the next group. The sheet gets numbers, the page gets
  // text.
  void closeGroup() {
    const QString qty = totalText(qty_), sum = totalText(sum_);
    if (excel_) {
      xl::Worksheet& ws = *L_.exSheetReport;
      ws.cell(excelGroup_, L_.lnExcelColumn + 5).setValue(numberOf(RoundVal(vb::Variant(qty_), 5))).setBold(true);
      ws.cell(excelGroup_, L_.lnExcelColumn + 7).setValue(numberOf(RoundVal(vb::Variant(sum_), 5))).setBold(true);
    } else {
      s2_.setCaption(qty);
      s1_.setCaption(sum);
    }
    total_ += sum_;
    qty_ = sum_ = 0;
  }

  void line(dao::Recordset& rs, double order) {
    const double price = numberOf(rs("LastPrice").Value());
    // The order is already rounded to whole pieces, so the sum is that of the printed quantity: 3
    // pieces at 12.50 give 37.50.
    const double sum = order * price;
    qty_ += order;
    sum_ += sum;
    if (excel_) {
      std::vector<printing::ExcelCell> cells;
      // Cells 2 to 5 go to the sheet as text, while the quantity, price and sum after them go as
      // numbers. The order of the pushes is the order of the columns.
      for (int c = 2; c <= 5; ++c) cells.push_back({::textOf(rs(c).Value()), std::nullopt, QString()});
      cells.push_back({QString(), order, QString()});
      cells.push_back({QString(), price, QString()});
      cells.push_back({QString(), sum, QString()});
      printing::ExcelTableRow(L_, excelNumber_++, cells);
      return;
    }
    // The page template already has the controls for one line, so a new set is requested from the
    // second line on.
    if (L_.blFirstRow)
      L_.blFirstRow = false;
    else
      L_.NewDataControlsHasp(8);
    for (int c = 2; c <= 5; ++c) L_.stCellText[static_cast<std::size_t>(c)] = ::textOf(rs(c).Value());
    L_.stCellText[6] = vb::Variant(order).toString();
    L_.stCellText[7] = vb::Variant(price).toString();
    L_.stCellText[8] = vb::Variant(sum).toString();
    L_.PrintSizeAbleCaptions(1, 8, 1.8, false, true);
    // The index goes on through all groups, as it counts the lines' controls, while the number
    // beside it is the printed one that run resets.
    ++L_.iRowIndex;
    ++L_.iRowNumber;
  }

  void grandTotal() {
    const QString text = totalText(total_);
    if (excel_) {
      const int c = L_.lnExcelColumn;
      // Row 3 is the warehouse line's row, which takes C + 1 to C + 4, so the total fits to the
      // right of it.
      L_.exSheetReport->range(3, c + 5, 3, c + 7).merge().setHorizontalAlignment(xl::HAlign::Left).setValue(
          QStringLiteral("Сумма: ") + text);
      return;
    }
    print::Page& p = *L_.frmPage;
    // A new label is loaded past the highest index so that no group's sum is overwritten; it takes
    // its left edge from label 0 to stay in the sum column.
    print::Ctl t = p.Load(u"lbGroupS1", p.UBound(u"lbGroupS1") + 1);
    t.setLeft(p(u"lbGroupS1", 0).Left());
    t.setTop(L_.cyCurrentTop);
    t.setVisible(true);
    t.ZOrder();
    t.setCaption(text);
  }

  print::ReportLayout& L_;
  bool excel_;
  double qty_ = 0, sum_ = 0, total_ = 0;
  int excelGroup_ = 0, excelNumber_ = 1;
  // Empty until groupRow fills them, so on the page closeGroup may run only after a groupRow. For
  // a sheet they stay empty and unused.
  print::Ctl s1_{nullptr, 0}, s2_{nullptr, 0};
};

}  // namespace

void PrintGRNWH(print::ReportLayout& L, bool blExcel) {
  guarded(QStringLiteral("frmCont PrintGRNWH"), [&] {
    const printing::GoodsFilters f = goodsFilters();
    if (blExcel) {
      GoodsExcelHeader(L, QStringLiteral("Состояние склада на ") + dayText(vb::Today()), warehouseLine(f),
                       {"№", "Мин.зап", "Инвентаризация", "Комплектующая", "Ед.изм", "Кол-во", "Партий", "Сумма",
                        "Цена вых"});
    } else {
      print::Page& p = *L.frmPage;
      titleUpToToday(p, f, L.blBelarus, QStringLiteral("Отчет по наличию материалов  на "),
                     QStringLiteral("Отчет по наличию материалов у ") + f.whText + QStringLiteral(" на "));
      stockCaptions(p);
    }
    // A ReportParam of 1 leaves out the closed batches here; in the cartridge reports the same
    // variable chooses the exchange fund.
    dao::Recordset rs = stockState(f, ReportParam == 1).open();
    // The selling price goes into the ninth column, so the ninth caption above and this argument
    // belong together.
    PrintGRNTotalPart(L, rs, blExcel, ExtraColumn::PriceSale);
    if (!blExcel) PrintGRNGoodsFooter(L);
  });
}

void PrintGRNWHParty(print::ReportLayout& L, bool blExcel) {
  guarded(QStringLiteral("frmCont PrintGRNWHParty"), [&] {
    const printing::GoodsFilters f = goodsFilters();
    if (blExcel)
      GoodsExcelHeader(L, QStringLiteral("Партии комплектующих на ") + dayText(f.begin), warehouseLine(f),
                       {"№", "Номер", "Дата", "Комплектующая", "Ед.изм", "Кол-во", "Цена", "Сумма"});
    else
      batchesHeader(*L.frmPage, f);
    dao::Recordset rs = openBatches(f).open();
    PrintGRNTotalPart(L, rs, blExcel, ExtraColumn::None);
    // The signature is placed under the last line, so it follows the row loop, and it is for the
    // page alone.
    if (!blExcel) PrintGRNGoodsFooter(L);
  });
}

void PrintGRNOrder(print::ReportLayout& L, bool blExcel) {
  guarded(QStringLiteral("frmCont PrintGRNOrder"), [&] {
    const printing::GoodsFilters f = goodsFilters();
    if (blExcel) {
      GoodsExcelHeader(L, QStringLiteral("Заказ комплектовки на ") + dayText(vb::Today()), warehouseLine(f),
                       {"№", "Код", "Склад", "Комплектующая", "Ед.изм", "Кол-во", "Цена", "Сумма"});
    } else {
      print::Page& p = *L.frmPage;
      titleUpToToday(p, f, L.blBelarus, QStringLiteral("Заказ комплектовки на "),
                     QStringLiteral("Заказ материалов  необходимых для выполнения работ  от  "));
      orderCaptions(p);
    }
    dao::Recordset rs = orderCandidates(f).open();
    // OrderRows replaces PrintGRNTotalPart because the quantity is calculated, not read from the
    // record, and records may be skipped. It closes the recordset itself.
    OrderRows(L, blExcel).run(rs);
    if (!blExcel) PrintGRNGoodsFooter(L);
  });
}

namespace reports {

void refillStock(print::ReportLayout& L) {
  stockContinuation(L, QStringLiteral("Состояние склада на"));
  stockCaptions(*L.frmPage);
}

// The column captions are set again here, since a continuation page starts from the template and
// not from the page before it.
void refillOrder(print::ReportLayout& L) {
  stockContinuation(L, QStringLiteral("Заказ комплектовки на"));
  orderCaptions(*L.frmPage);
}

void refillBatches(print::ReportLayout& L) {
  print::Page& p = *L.frmPage;
  const printing::GoodsFilters f = goodsFilters();
  p(u"lbReport", 0).setCaption(dayText(f.begin));
  p(u"lbReport", 2).setCaption(QStringLiteral("Партии комплектующих c"));
  p(u"lbReport", 3).setCaption(dayText(f.end));
  if (f.wh != 0) p(u"lbReport", 4).setCaption(warehouseLine(f));
}

}  // namespace reports

// None of the three has a separate act; the builders of 9 and 10 allow for the Belarusian layout
// themselves by passing L.blBelarus to titleUpToToday.
std::vector<printing::ReportDefinition> reports::goodsStockReports() {
  // The warehouse state, the goods order and the open batches.
  printing::ReportDefinition stock = goodsReport(9, "Состояние склада", "PrintGRNWH", 7, "header");
  stock.builder = {&PrintGRNWH, &refillStock, {}};
  printing::ReportDefinition order = goodsReport(10, "Заказ комплектовки", "PrintGRNOrder", 7, "header");
  order.builder = {&PrintGRNOrder, &refillOrder, {}};
  printing::ReportDefinition batches = goodsReport(33, "Партии комплектующих", "PrintGRNWHParty", 7, "header");
  batches.builder = {&PrintGRNWHParty, &refillBatches, {}};
  return {stock, order, batches};
}
