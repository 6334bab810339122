// The movement reports over the main window's period: receipts (6), issues (7, and its
// write-off act in the Belarusian layout) and transfers between warehouses (13).
#include "Recordset.h"
#include "foundation/Globals.h"
#include "reports/GoodsReports.h"
#include "reports/ReportDocuments.h"

using namespace reports;

namespace {

// The captions stand over sheet columns c to c + 7: the first over the running row number, the
// other seven over fields 2 to 8 of the queries below, so the two orders must agree.
const QStringList kCaptions{"№", "Номер", "Дата", "Комплектующая", "Ед.изм", "Кол-во", "Цена", "Сумма"};

// PrintGRNTotalPart reads fields 0 to 8 by position, from the group's id and name to quantity,
// price and sum. A column inserted among them would shift the report, so further ones belong after
// them. The LEFT JOIN keeps receipts without a worker in the list until a worker is chosen.
GoodsQuery receipts(const printing::GoodsFilters& f) {
  GoodsQuery q;
  q.sql = QStringLiteral(
      "SELECT TovarsGroupe.Id AS IDm, TovarsGroupe.Name AS GroupeN, WHInput.Id_main, WHInputT.Date, Tovars.Name AS GoodN, "
      "TovarsUnit.Name AS UnitN, WHInput.QTY, WHInput.Price, WHInput.Sum, Workers.Id AS WorkerId, WHInput.Id_Tovar "
      "FROM (TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN (Tovars INNER JOIN WHInput ON Tovars.Id = WHInput.Id_Tovar) "
      "ON TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = Tovars.Id_unit) INNER JOIN (WHInputT LEFT JOIN Workers ON "
      "WHInputT.Id_Worker = Workers.Id) ON WHInput.Id_main = WHInputT.Id "
      "WHERE (WHInputT.Date Between ? And ?) AND WHInputT.Type = 3 AND TovarsGroupe.Category = 'Товар'");
  // The two date markers come first in the SQL, so period() must run before filter(): parameters
  // are matched to question marks by position. With group 5 and warehouse 2 chosen the list is
  // begin, end, 5, 2.
  q.period(f)
      .filter(" AND TovarsGroupe.Id = ?", f.group)
      .filter(" AND WHInput.Id_Tovar = ?", f.goods)
      .filter(" AND Workers.Id = ?", f.worker)
      .filter(" AND WHInputT.WH = ?", f.wh);
  // The group leads the sort because printing starts a new group when field 0 changes; rows of one
  // group that were not adjacent would get several headings and subtotals.
  q.sql += QStringLiteral(" ORDER BY TovarsGroupe.Name, Tovars.Name, WHInputT.Date");
  return q;
}

// Issues by stock-issue documents, at the price of the batch taken from; the warehouse
// is that of the batch's receipt.
GoodsQuery issues(const printing::GoodsFilters& f) {
  GoodsQuery q;
  // Field 8 is worked out as the issued quantity times the price of the receipt line: 3 pieces
  // from a batch at 20 give 60. Remark lies past the positional fields and is read by name for the
  // extra sheet column.
  q.sql = QStringLiteral(
      "SELECT TovarsGroupe.Id AS IDm, TovarsGroupe.Name AS GroupeN, WHOutput.Id_main, WHOutputT.Date, Tovars.Name AS GoodN, "
      "TovarsUnit.Name AS UnitN, WHOutput.QTY, WHInput.Price, [WHOutput].[QTY]*[WHInput].[Price] AS SS, Workers.Id, "
      "Workers.Name AS WorkerN, WHOutputT.Remark, Tovars.Id AS GoodId, WHInputT.WH "
      "FROM WHInputT INNER JOIN (((TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = "
      "Tovars.Id_main) ON TovarsUnit.Id = Tovars.Id_unit) INNER JOIN WHInput ON Tovars.Id = WHInput.Id_Tovar) INNER JOIN "
      "((WHOutputT LEFT JOIN Workers ON WHOutputT.Id_Worker = Workers.Id) INNER JOIN WHOutput ON WHOutputT.Id = "
      "WHOutput.Id_main) ON WHInput.Id = WHOutput.Id_Input) ON WHInputT.Id = WHInput.Id_main "
      "WHERE (WHOutputT.Date Between ? And ?) AND TovarsGroupe.Category = 'Товар'");
  q.period(f)
      .filter(" AND TovarsGroupe.Id = ?", f.group)
      .filter(" AND Tovars.Id = ?", f.goods)
      .filter(" AND Workers.Id = ?", f.worker)
      .filter(" AND WHInputT.WH = ?", f.wh);
  // WHOutput.Id_main is matched to WHOutputT here and to WHInBills in transfers(), so the Type
  // test keeps out lines of another document kind with an equal id. It has no marker and can
  // follow the filters without disturbing the parameter order.
  q.sql += QStringLiteral(" AND WHOutput.Type = 1 ORDER BY TovarsGroupe.Name, Tovars.Name, WHOutputT.Date");
  return q;
}

// Transfers: a warehouse chosen matches either end, and each transfer line comes once.
GoodsQuery transfers(const printing::GoodsFilters& f) {
  GoodsQuery q;
  // Field 4 joins the goods name and the route, as in "X  A - > B" for goods X going from A to B,
  // so the common eight columns need no extra one for the warehouses. WH and WH_1 are one table
  // joined once for each end.
  q.sql = QStringLiteral(
      "SELECT TovarsGroupe.Id AS IDm, TovarsGroupe.Name AS GroupeN, WHInBills.Id, WHInBills.Date, "
      "[Tovars].[Name] & '  ' & [WH].[Name] & ' - > ' & [WH_1].[Name] AS GoodN, TovarsUnit.Name AS UnitN, WHOutput.QTY, "
      "WHInput.Price, [WHOutput]![QTY]*[WHInput]![Price] AS [Sum], Workers.Id AS WorkerId, WHInput.Id_Tovar "
      "FROM (TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = "
      "Tovars.Id_unit) INNER JOIN (WHInput INNER JOIN ((((WHInBills INNER JOIN WHOutput ON WHInBills.Id = WHOutput.Id_main) "
      "LEFT JOIN Workers ON WHInBills.Id_Worker = Workers.Id) INNER JOIN WH ON WHInBills.WHfrom = WH.Id) INNER JOIN WH AS "
      "WH_1 ON WHInBills.WHTo = WH_1.Id) ON WHInput.Id = WHOutput.Id_Input) ON Tovars.Id = WHInput.Id_Tovar "
      "WHERE (WHInBills.Date Between ? And ?) AND WHOutput.Type = 4 AND TovarsGroupe.Category = 'Товар'");
  q.period(f)
      .filter(" AND TovarsGroupe.Id = ?", f.group)
      .filter(" AND WHInput.Id_Tovar = ?", f.goods)
      .filter(" AND Workers.Id = ?", f.worker);
  if (f.wh != 0) {
    // Markers are positional, so the one warehouse code is added twice. The brackets keep the OR
    // from overriding the date and type conditions that stand before it.
    q.sql += QStringLiteral(" AND (WH.ID = ? OR WH_1.ID = ?)");
    q.params.emplace_back(f.wh);
    q.params.emplace_back(f.wh);
  }
  q.sql += QStringLiteral(" ORDER BY TovarsGroupe.Name, Tovars.Name, WHInBills.Date");
  return q;
}

// The title across the header, two lines high, in the Belarusian layout.
void belarusTitle(print::Page& p, const QString& text) {
  print::Ctl title = p(u"lbReport", 2);
  const print::Ctl header = p(u"fmHeader");
  title.setWidth(header.Width());
  title.setHeight(header.Height() + header.Height());
  title.setFontSize(print::Pt(14));
  title.setCaption(text);
  // The period is already inside the title text, so the labels that periodTitle() fills with the
  // two dates are hidden.
  for (int i : {0, 1, 3}) p(u"lbReport", i).setVisible(false);
}

// The begin and end dates have labels of their own, which is why the titles passed here end in
// "c". With no warehouse chosen label 4 is left as it was.
void periodTitle(print::Page& p, const printing::GoodsFilters& f, const QString& title) {
  p(u"lbReport", 0).setCaption(dayText(f.begin));
  p(u"lbReport", 2).setCaption(title);
  p(u"lbReport", 3).setCaption(dayText(f.end));
  if (f.wh != 0) p(u"lbReport", 4).setCaption(warehouseLine(f));
}

// Serves the first page and, through refillOutput(), the continuation pages outside the Belarusian
// layout.
void outputHeader(print::ReportLayout& L) {
  print::Page& p = *L.frmPage;
  periodTitle(p, goodsFilters(), QStringLiteral("Расход товара c"));
  renameCaptions(p, QStringLiteral("Комплектующая"), QStringLiteral("Номер"), QStringLiteral("Дата"));
}

}  // namespace

// Runs again for each continuation page through refillInput(), so it takes what it needs from the
// filters and the layout and keeps nothing between calls.
void PrintGRNInputCaption(print::ReportLayout& L) {
  print::Page& p = *L.frmPage;
  const printing::GoodsFilters f = goodsFilters();
  renameCaptions(p, QStringLiteral("Комплектующая"), QStringLiteral("Номер"), QStringLiteral("Дата"));
  if (L.blBelarus) {
    belarusTitle(p, QStringLiteral("Отчет о передаче материалов ") + f.whText + QStringLiteral(" за период с ") +
                        dayText(f.begin) + QStringLiteral(" по ") + dayText(f.end));
    return;
  }
  periodTitle(p, f, QStringLiteral("Поставки товара c "));
}

void PrintGRNInput(print::ReportLayout& L, bool blExcel) {
  guarded(QStringLiteral("frmCont PrintGRNInput"), [&] {
    const printing::GoodsFilters f = goodsFilters();
    if (blExcel)
      GoodsExcelHeader(L, QStringLiteral("Поставки товара с ") + periodText(f), warehouseLine(f), kCaptions);
    else
      PrintGRNInputCaption(L);
    // PrintGRNTotalPart closes the recordset and handles vb::Error itself, so the footer is still
    // placed after an error among the rows. An error while opening the query skips both.
    dao::Recordset rs = receipts(f).open();
    PrintGRNTotalPart(L, rs, blExcel, ExtraColumn::None);
    if (!blExcel) PrintGRNGoodsFooter(L);
  });
}

void PrintGRNOutput(print::ReportLayout& L, bool blExcel) {
  guarded(QStringLiteral("frmCont PrintGRNOutput"), [&] {
    const printing::GoodsFilters f = goodsFilters();
    // The ninth caption stands over the column that ExtraColumn::Remark fills in the sheet. On
    // paper printLine() returns before the extra column, so remarks are not printed there.
    if (blExcel)
      GoodsExcelHeader(L, QStringLiteral("Расход товара с ") + periodText(f), warehouseLine(f),
                       kCaptions + QStringList{QStringLiteral("Примечание")});
    else
      outputHeader(L);
    dao::Recordset rs = issues(f).open();
    PrintGRNTotalPart(L, rs, blExcel, ExtraColumn::Remark);
  });
}

void PrintGRNOutputB(print::ReportLayout& L, bool blExcel) {
  guarded(QStringLiteral("frmCont PrintGRNOutputB"), [&] {
    const printing::GoodsFilters f = goodsFilters();
    if (blExcel) {
      GoodsExcelHeader(L, QStringLiteral("Расход товара с ") + periodText(f), warehouseLine(f), kCaptions);
    } else {
      // Kind 2 picks the repair wording. This header also stores the names and the currency word
      // that PrintGRNOutToCartridgeFooterB() prints, so it must run before it.
      PrintGRNOutToCartridgeBHeader(L, 2, f);
      renameCaptions(*L.frmPage, QStringLiteral("Комплектующая"), QStringLiteral("Номер"), QStringLiteral("Дата"));
    }
    dao::Recordset rs = issues(f).open();
    PrintGRNOutToCartridgeFooterB(L, rs, blExcel, ExtraColumn::Remark);
  });
}

// It has a guard of its own and is also the refill for later pages. Within PrintGRNInBill() a
// vb::Error here is shown and the rows are still printed.
void PrintGRNInBillHeader(print::ReportLayout& L) {
  guarded(QStringLiteral("frmCont PrintGRNInBillHeader"), [&] {
    print::Page& p = *L.frmPage;
    const printing::GoodsFilters f = goodsFilters();
    renameCaptions(p, QStringLiteral("Комплектующая"), QStringLiteral("Номер"), QStringLiteral("Дата"));
    if (L.blBelarus)
      belarusTitle(p, QStringLiteral("Отчет о перемещении товара (материалов) за период с ") + dayText(f.begin) +
                          QStringLiteral(" по ") + dayText(f.end));
    else
      periodTitle(p, f, QStringLiteral("Перемещение товара c "));
    SetOrganNameAdress(p(u"lSign", 2), p(u"lSign", 3));
  });
}

void PrintGRNInBill(print::ReportLayout& L, bool blExcel) {
  guarded(QStringLiteral("frmCont PrintGRNInBill"), [&] {
    const printing::GoodsFilters f = goodsFilters();
    if (blExcel)
      GoodsExcelHeader(L, QStringLiteral("Перемещение товара c ") + periodText(f), warehouseLine(f), kCaptions);
    else
      PrintGRNInBillHeader(L);
    dao::Recordset rs = transfers(f).open();
    PrintGRNTotalPart(L, rs, blExcel, ExtraColumn::None);
    if (!blExcel) PrintGRNGoodsFooter(L);
  });
}

namespace reports {

// The continuation pages of the movement reports.
void refillInput(print::ReportLayout& L) {
  // startGroup() has left the current group's name in stGroupName, so the group row on the new
  // page can repeat it.
  PrintGRNInputCaption(L);
  (*L.frmPage)(u"lbGroup1", 0).setCaption(L.stGroupName);
}

void refillOutput(print::ReportLayout& L) {
  // Continuation pages of the act drop the main header and keep the group row hidden until a group
  // needs it, so no title or group name is set.
  if (L.blBelarus) return actContinuation(L);
  outputHeader(L);
  (*L.frmPage)(u"lbGroup1", 0).setCaption(L.stGroupName);
}

}  // namespace reports

std::vector<printing::ReportDefinition> reports::goodsMovementReports() {
  // The receipts of the period.
  printing::ReportDefinition input =
      goodsReport(6, "Поставки комплектующих за период", "PrintGRNInput", 7, "PrintGRNInputCaption");
  input.builder = {&PrintGRNInput, &refillInput, {}};
  // The issues of the period; in Belarus an act.
  printing::ReportDefinition output = goodsReport(7, "Расход комплектующих за период", "PrintGRNOutput", 8, "header");
  output.builder = {&PrintGRNOutput, &refillOutput, {}};
  // Both layouts share refillOutput(), which tells them apart by blBelarus.
  asGoodsAct(output, "PrintGRNOutputB", {&PrintGRNOutputB, &refillOutput, {}});
  // The transfers between warehouses.
  printing::ReportDefinition transfers =
      goodsReport(13, "Перемещения комплектующих за период", "PrintGRNInBill", 7, "PrintGRNInBillHeader");
  transfers.builder = {&PrintGRNInBill, &PrintGRNInBillHeader, {}};
  return {input, output, transfers};
}
