/*
 * Prints goods reports as grouped rows with subtotals and a grand total, either on designed pages
 * or in an Excel sheet. A report reads the filters, writes its header, opens a GoodsQuery whose
 * parameters follow the order of its markers, and hands the recordset to PrintGRNTotalPart, after
 * which a footer may be placed. The position is shared through ReportLayout: the sheet row, the
 * group index, the current page and the top of the next free space. The act also passes names and
 * a currency word from its header to its footer, so the header has to come first. The last part
 * builds the report definitions and lists the controls that the printing code addresses by name.
 */
#include "reports/GoodsReports.h"
#include "reports/SheetCells.h"

#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "Worksheet.h"
#include "clients/OwnOrganisations.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/WorkDates.h"
#include "foundation/WorkValues.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/AmountInWords.h"
#include "printing/InvoiceRows.h"
#include "printing/PageTemplates.h"
#include "printing/ReportBuilders.h"
#include "foundation/Registry.h"
#include "foundation/clsExcel.h"
#include "reports/ReportDocuments.h"

namespace reports {

namespace {

// What the act's header reads of the own organisation for the act's footer.
struct ActParties {
  QString accountant, programmer;
};
// One static instance outlives the header call, so the footer can read the names without a second
// query.
ActParties& actParties() {
  static ActParties parties;
  return parties;
}

// A figure of a line: 5 decimals; Null or not a number counts 0.
double figure(const vb::Variant& v) { return numberOf(RoundVal(vb::Variant(numberOf(v)), 5)); }
QString numberText(double v) { return vb::Variant(v).toString(); }

// A figure into the sheet: a number as such, anything else as its text.
void excelFigure(xl::Range r, const vb::Variant& v, double rounded) {
  // A Null or non-numeric field is shown as its text, though figure() has counted it as 0 in the
  // subtotals.
  if (!v.isNull() && v.isNumeric())
    r.setValue(rounded);
  else
    r.setValue(vb::Variant(textOf(v)));
}

// The workstation's own organisation's row.
dao::Recordset ownOrganisation() {
  // An id without a row gives an empty recordset, so callers test Eof before they read fields, and
  // they close it themselves.
  const std::int32_t id = CurrentOrganisation();
  return MainDb.OpenRecordset(QStringLiteral("SELECT * FROM AccountOrg WHERE Id = ?"), dao::dbOpenSnapshot, 0,
                              {vb::Variant(id)});
}

// An empty field keeps the ruled blank in the act's sentence instead of leaving a gap.
QString orBlank(const vb::Variant& v, const char* blank) {
  const QString t = textOf(v);
  return t.isEmpty() ? QString::fromUtf8(blank) : t;
}

// The group row of the sheet: level 1, C to C + 4 merged, left, bold.
int excelGroupRow(print::ReportLayout& L, const QString& name) {
  xl::Worksheet& ws = sheetOf(L);
  // lnExcelRow names the last row used, so it is advanced before writing, here and in printLine().
  ++L.lnExcelRow;
  ws.setRowOutlineLevel(L.lnExcelRow, 1);
  ws.range(L.lnExcelRow, L.lnExcelColumn, L.lnExcelRow, L.lnExcelColumn + 4)
      .merge()
      .setHorizontalAlignment(xl::HAlign::Left)
      .setBold(true)
      .setValue(name);
  return L.lnExcelRow;
}

// The group being printed: its totals and where they are shown.
struct Group {
  double qty = 0, sum = 0;
  // The heading row is written before the group's lines, and its number is kept so that
  // closeGroup() can come back and put the subtotals in it.
  int excelRow = 0;
  // These are taken when the group starts, because by the time it closes the current page may be
  // another one.
  print::Ctl s1{nullptr, 0}, s2{nullptr, 0};
  // Stays false until startGroup() has taken real controls, so closeGroup() does not write through
  // the null ones above.
  bool page = false;
};

void closeGroup(print::ReportLayout& L, Group& g, bool excel, double& total) {
  // Rounding happens before the sum joins the total, so the act's total equals the subtotals
  // shown: 10.4 and 20.4 give 10 + 20 = 30, while rounding at the end would give 31.
  if (L.blBelarus) g.sum = numberOf(RoundVal(vb::Variant(g.sum), 0));
  const double qty = numberOf(RoundVal(vb::Variant(g.qty), 5));
  const double sum = numberOf(RoundVal(vb::Variant(g.sum), 5));
  if (excel) {
    xl::Worksheet& ws = sheetOf(L);
    // Offsets 5 and 7 are the quantity and sum columns of the lines. The price column between them
    // has no subtotal.
    ws.cell(g.excelRow, L.lnExcelColumn + 5).setValue(qty).setBold(true);
    ws.cell(g.excelRow, L.lnExcelColumn + 7).setValue(sum).setBold(true);
  } else if (g.page) {
    // A group that ran over a page break shows its subtotal in the row repeated on the
    // new page too.
    print::Page& p = *L.frmPage;
    // S2 holds the quantity and S1 the sum.
    for (print::Ctl c : {g.s2, p(u"lbGroupS2", L.iGroupIndex)}) c.setCaption(numberText(qty));
    for (print::Ctl c : {g.s1, p(u"lbGroupS1", L.iGroupIndex)}) c.setCaption(numberText(sum));
  }
  // Outside the Belarusian layout the sum is added before its rounding to 5 decimals, and the
  // total is rounded once at the end. The same Group object serves the next group, so both figures
  // must go back to 0.
  total += g.sum;
  g.qty = g.sum = 0;
}

// Expects the previous group to be closed already, since it overwrites the row number or controls
// where that group's subtotals go.
void startGroup(print::ReportLayout& L, Group& g, bool excel, const QString& name, bool first) {
  // Set before NewDataGroupe(), so that a refill run from there on finds the new group's name.
  L.stGroupName = name;
  if (excel) {
    g.excelRow = excelGroupRow(L, name);
    return;
  }
  // The first group uses the designed row, index 0; later ones need a row of their own. The page
  // is looked up after this call because the call may have changed it.
  if (!first) L.NewDataGroupe();
  print::Page& p = *L.frmPage;
  const std::int16_t i = first ? std::int16_t(0) : L.iGroupIndex;
  p(u"lbGroup1", i).setCaption(name);
  // A continuation page of the act hides its designed group row until a group needs it.
  for (const char16_t* part : {u"lbGroup1", u"lbGroupS1", u"lbGroupS2"}) p(part, i).setVisible(true);
  g.s1 = p(u"lbGroupS1", i);
  g.s2 = p(u"lbGroupS2", i);
  g.page = true;
}

void printLine(print::ReportLayout& L, dao::Recordset& rs, bool excel, ExtraColumn extra, Group& g) {
  // Fields are read by position here: 6 is the quantity, 7 the price and 8 the sum, in each query
  // passed to PrintGRNTotalPart.
  const vb::Variant qtyField = rs(6).Value(), priceField = rs(7).Value(), sumField = rs(8).Value();
  const double qty = figure(qtyField), sum = figure(sumField);
  double price = 0;
  // Report 9 shows the price field itself. The others derive the price from the line's sum: 100
  // for 3 pieces gives 33.33. A zero quantity leaves the price at 0 and avoids the division.
  if (L.ReportCode == 9)
    price = figure(priceField);
  else if (qty != 0)
    price = numberOf(RoundVal(vb::Variant(sum / qty), 2));
  g.qty += qty;
  g.sum += sum;
  if (!excel) {
    // The first line goes into the designed row of cells; each later line needs a new set of
    // controls.
    if (L.blFirstRow)
      L.blFirstRow = false;
    else
      L.NewDataControlsHasp(8);
    // Cell numbers equal field numbers from 2 to 8, so the texts go in without an offset.
    for (int c = 2; c <= 5; ++c) L.stCellText[static_cast<std::size_t>(c)] = textOf(rs(c).Value());
    L.stCellText[6] = numberText(qty);
    L.stCellText[7] = numberText(price);
    L.stCellText[8] = numberText(sum);
    L.PrintSizeAbleCaptions(1, 8, 1.8, false, true);
    return;
  }
  xl::Worksheet& ws = sheetOf(L);
  const int row = ++L.lnExcelRow, c = L.lnExcelColumn;
  // Level 2 puts the line under its group's level 1 heading, so that it can be folded away.
  ws.setRowOutlineLevel(row, 2);
  ws.cell(row, c).setValue(L.iRowNumber).borderAround(xl::BorderWeight::Thin);
  for (int i = 2; i <= 5; ++i) {
    const vb::Variant v = rs(i).Value();
    // Column c holds the row number, so field i lands one column before its own number: field 2 in
    // c + 1, field 5 in c + 4.
    xl::Range r = ws.cell(row, c + i - 1);
    // The date goes in as a date value, not as text, so that the sheet can format and sort it.
    if (i == 3 && !v.isNull() && v.isDateLike())
      r.setValue(vb::Variant(v.toDate()));
    else
      r.setValue(vb::Variant(textOf(v)));
    r.borderAround(xl::BorderWeight::Thin);
  }
  excelFigure(ws.cell(row, c + 5), qtyField, qty);
  if (L.ReportCode == 9)
    excelFigure(ws.cell(row, c + 6), priceField, price);
  else
    ws.cell(row, c + 6).setValue(price);
  excelFigure(ws.cell(row, c + 7), sumField, sum);
  for (int i = 5; i <= 7; ++i) ws.cell(row, c + i).borderAround(xl::BorderWeight::Thin);
  vb::Variant more;
  // The extra fields are read by name, so a query needs to supply just the one its report asks
  // for. None leaves before the ninth column is touched.
  switch (extra) {
    case ExtraColumn::None: return;
    case ExtraColumn::PriceSale: more = vb::Variant(figure(rs("PriceSale").Value())); break;
    case ExtraColumn::Remark: more = vb::Variant(textOf(rs("Remark").Value())); break;
    case ExtraColumn::ClientName: more = vb::Variant(textOf(rs("CName").Value())); break;
  }
  ws.cell(row, c + 8).setValue(more).borderAround(xl::BorderWeight::Thin);
}

void grandTotal(print::ReportLayout& L, bool excel, double total) {
  const QString text = numberText(total);
  if (excel) {
    xl::Worksheet& ws = sheetOf(L);
    const int c = L.lnExcelColumn;
    // The total shares row 3 with the warehouse line, which GoodsExcelHeader() puts in c + 1 to c
    // + 4.
    ws.range(3, c + 5, 3, c + 7).merge().setHorizontalAlignment(xl::HAlign::Left).setValue(
        QStringLiteral("Сумма: ") + text);
    xl::OutlineSettings outline;
    // Subtotals stand in the heading above the lines, so the outline must look for its summary
    // rows there.
    outline.summaryRowsBelow = false;
    outline.summaryColumnsRight = true;
    outline.automaticStyles = true;
    ws.setOutline(outline);
    // The sheet opens folded: group rows of level 1 are shown, lines of level 2 are hidden until
    // expanded.
    ws.showRowLevels(1);
    return;
  }
  print::Page& p = *L.frmPage;
  const print::Ctl first = p(u"lbGroupS1", 0);
  // The total gets a new control one past the highest index, so no group's subtotal is
  // overwritten. It is lined up with the sum column and put at the current top, below the last
  // line.
  print::Ctl t = p.Load(u"lbGroupS1", p.UBound(u"lbGroupS1") + 1);
  t.setLeft(first.Left());
  t.setTop(L.cyCurrentTop);
  t.setVisible(true);
  t.ZOrder();
  t.setCaption(text);
}

// A frame under the last line, on a new page when it does not fit; that page shows
// neither the empty group row nor the column captions.
void placeFooterFrame(print::ReportLayout& L, const QString& frame) {
  // Comparing the page before and after shows whether PlaceSignFrame() went on to a new page; on
  // the same page nothing more needs adjusting.
  const print::Page* before = L.frmPage;
  printing::PlaceSignFrame(L, frame);
  if (L.frmPage == before) return;
  print::Page& p = *L.frmPage;
  for (const char16_t* group : {u"lbGroup1", u"lbGroupS1", u"lbGroupS2"}) p(group, 0).setVisible(false);
  if (p.exists(u"frHeader") && p(u"frHeader").Visible()) {
    // The hidden captions free their space, so the position moves up to where they began. With
    // captions at 900 and the position at 1300 it becomes 900, and the frame is then raised to 900
    // too. Taking the minimum means neither is ever pushed down.
    L.cyCurrentTop = std::min(L.cyCurrentTop, p(u"frHeader").Top());
    p(u"frHeader").setVisible(false);
  }
  p(frame).setTop(std::min(p(frame).Top(), L.cyCurrentTop));
}

}  // namespace

// With no source to ask, the reports get default-constructed filters instead of a failure.
printing::GoodsFilters goodsFilters() {
  const printing::GoodsReportSource* source = printing::source<printing::GoodsReportSource>();
  return source ? source->goodsFilters() : printing::GoodsFilters{};
}

// A code of 0 means no restriction. Text and parameter are added together, so each condition must
// hold exactly one marker, and it must begin with AND because it is appended to an existing WHERE.
GoodsQuery& GoodsQuery::filter(const char* condition, std::int32_t code) {
  if (code == 0) return *this;
  sql += QString::fromUtf8(condition);
  params.emplace_back(code);
  return *this;
}

// Adds values only; the SQL must already hold the two markers, ahead of the others. The begin date
// loses its time. The end goes through DateLastTimeDay because Between with a bare date would stop
// at that day's midnight.
GoodsQuery& GoodsQuery::period(const printing::GoodsFilters& f) {
  params.emplace_back(f.begin.dateOnly());
  params.emplace_back(DateLastTimeDay(vb::Variant(f.end)));
  return *this;
}

dao::Recordset GoodsQuery::open() const { return MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params); }

// Needs rows sorted so that each group is contiguous, and closes the recordset when it gets
// through, so the caller must not read it afterwards. A vb::Error is shown here and the total
// reached so far is returned.
double PrintGRNTotalPart(print::ReportLayout& L, dao::Recordset& rs, bool excel, ExtraColumn extra) {
  double total = 0;
  try {
    L.iRowIndex = 0;
    L.iGroupIndex = 0;
    L.blFirstRow = true;
    L.sizeCells(8);
    L.iRowNumber = 1;
    Group g;
    if (!rs.Eof()) {
      // MoveFirst fails on an empty recordset, hence the Eof test around it. With no rows there is
      // no group, but a grand total of 0 is still written.
      rs.MoveFirst();
      vb::Variant key = rs(0).Value();
      startGroup(L, g, excel, textOf(rs(1).Value()), true);
      for (; !rs.Eof(); rs.MoveNext()) {
        // The rows laid out are let go as the report goes on.
        rs.releasePassedRecords();
        const vb::Variant k = rs(0).Value();
        // Group ids are compared as text, so two groups with the same name but different ids stay
        // apart.
        if (textOf(k) != textOf(key)) {
          // The old group is closed first, while its controls or row number are still held. Line
          // numbers then start again at 1, whereas iRowIndex runs on through the whole report.
          closeGroup(L, g, excel, total);
          key = k;
          L.iRowNumber = 1;
          startGroup(L, g, excel, textOf(rs(1).Value()), false);
        }
        printLine(L, rs, excel, extra, g);
        ++L.iRowIndex;
        ++L.iRowNumber;
      }
      // The loop closes a group when the next one begins, so the last one has to be closed here.
      closeGroup(L, g, excel, total);
    }
    rs.Close();
    if (L.blBelarus) total = numberOf(RoundVal(vb::Variant(total), 0));
    total = numberOf(RoundVal(vb::Variant(total), 5));
    grandTotal(L, excel, total);
  } catch (const vb::Error& e) {
    vb::MsgBox(QString::number(e.number()) + QLatin1Char(' ') + e.description(), vb::vbCritical,
               QStringLiteral(" PrintGRNTotalPart"));
  }
  return total;
}

// Runs after PrintGRNTotalPart, because the frame is placed below the position the rows have
// reached.
void PrintGRNGoodsFooter(print::ReportLayout& L) {
  guarded(QStringLiteral("frmCont PrintGRNGoodsFooter"), [&] {
    (*L.frmPage)(u"lSign", 1).setCaption(CurrentWorkerName());
    placeFooterFrame(L, QStringLiteral("frSign"));
  });
}

// Kind 1 gives the cartridge wording and any other value the repair wording. It needs the act's
// sheet, since label 5 is not among the controls of the plain one.
void PrintGRNOutToCartridgeBHeader(print::ReportLayout& L, int kind, const printing::GoodsFilters& f) {
  try {
    print::Page& p = *L.frmPage;
    const QString period = QStringLiteral(" за период с ") + dayText(f.begin) + QStringLiteral(" по ") + dayText(f.end);
    p(u"lbReport", 5).setCaption(dayText(vb::Today()));
    const bool cartridges = kind == 1;
    p(u"lbReport", 2).setCaption(
        cartridges ? QStringLiteral("затраченных  на рециклинг и заправку картриджей") + period
                   : QStringLiteral("затраченных на  ремонт перифирийных устройств, ПЭВМ и их составных частей") + period);
    const QString purpose =
        cartridges ? QStringLiteral("., составила настоящий Акт в том, что для рециклинга и заправки картриджей")
                   : QStringLiteral(
                         "., составила настоящий Акт в том, что для  ремонта перифирийных устройств, ПЭВМ и их "
                         "составных частей");
    const QString used = period + QStringLiteral(" использованы следующие материалы:");
    // This version with blanks stands if the organisation has no row; otherwise the caption is
    // replaced below.
    p(u"lbReport", 4).setCaption(
        cartridges ? QStringLiteral("Комиссия представляющая           ______________________, Г.л. бухгалтер          "
                                    "___________, программист ___________") +
                         purpose + used
                   : QStringLiteral("Комиссия представляющая          ______________________, Г.л. бухгалтер          "
                                    "___________., программист          ___________") +
                         purpose + used);
    // Cleared before the query, so that an organisation without a row does not get the names or
    // currency of an act printed earlier.
    actParties() = {};
    L.stCurrencyWord.clear();
    dao::Recordset rs = ownOrganisation();
    if (!rs.Eof()) {
      p(u"lbReport", 4).setCaption(QStringLiteral("Комиссия представляющая ") +
                                   orBlank(rs("Name").Value(), "______________________") +
                                   QStringLiteral(", Г.л. бухгалтер ") + orBlank(rs("GlBuh").Value(), "___________") +
                                   QStringLiteral("., программист ") +
                                   orBlank(rs("Programmer").Value(), "___________") + purpose + used);
      p(u"lbReport", 3).setCaption(textOf(rs("Director").Value()));
      p(u"lSign", 2).setCaption(textOf(rs("Name").Value()));
      p(u"lSign", 3).setCaption(textOf(rs("Adress").Value()));
      L.stCurrencyWord = textOf(rs("Valuta").Value());
      actParties() = {textOf(rs("GlBuh").Value()), textOf(rs("Programmer").Value())};
    }
    rs.Close();
  } catch (const vb::Error& e) {
    vb::MsgBox(QString::number(e.number()) + QLatin1Char(' ') + e.description(), vb::vbCritical,
               QStringLiteral(" PrintGRNOutToCartridgeBHeader"));
  }
}

// The rows and total are common to both outputs; the signed footer below exists on paper only. The
// total is taken from the return value because the recordset is closed by then.
void PrintGRNOutToCartridgeFooterB(print::ReportLayout& L, dao::Recordset& rs, bool excel, ExtraColumn extra) {
  const double total = PrintGRNTotalPart(L, rs, excel, extra);
  if (excel) return;
  guarded(QStringLiteral("frmCont PrintGRNOutToCartridgeFooterB"), [&] {
    // The page is looked up after the rows are printed, so the texts go to the last page and not
    // the first.
    print::Page& p = *L.frmPage;
    p(u"lSign", 4).setCaption(QStringLiteral("Всего использовано материалов на сумму ") + numberText(total) +
                              QLatin1Char('(') + ЧислоПрописью(total, QString(), QString()) + QLatin1Char(')') +
                              L.stCurrencyWord);
    p(u"lSign", 1).setCaption(actParties().accountant);
    p(u"lSign", 5).setCaption(actParties().programmer);
    placeFooterFrame(L, QStringLiteral("frSign"));
  });
}

void SetOrganNameAdress(print::Ctl name, print::Ctl address) {
  guarded(QStringLiteral("frmCont SetOrganNameAdress"), [&] {
    dao::Recordset rs = ownOrganisation();
    const bool found = !rs.Eof();
    // Both controls are hidden when the organisation has no row, so the designed captions do not
    // show.
    name.setVisible(found);
    address.setVisible(found);
    if (found) {
      name.setCaption(textOf(rs("Name").Value()));
      address.setCaption(textOf(rs("Adress").Value()));
    }
    rs.Close();
  });
}

// Row 1 starts the title, row 3 takes the warehouse and row 5 starts the captions. lnExcelRow is
// set before each helper because they write from it, and the data rows carry on from where it is
// left.
void GoodsExcelHeader(print::ReportLayout& L, const QString& title, const QString& warehouse,
                      const QStringList& captions) {
  xl::Worksheet& ws = sheetOf(L);
  const int c = L.lnExcelColumn;
  L.lnExcelRow = 1;
  printing::ExcelTitle(L, title, 6);
  ws.range(3, c + 1, 3, c + 4).merge().setHorizontalAlignment(xl::HAlign::Left).setValue(warehouse);
  L.lnExcelRow = 5;
  printing::ExcelColumnCaptions(L, captions, printing::kInvoiceCaptionFill, true);
}

// Code 0 stands for no chosen warehouse and gives an empty line.
QString warehouseLine(const printing::GoodsFilters& f) {
  return f.wh != 0 ? QStringLiteral("Склад: ") + f.whText : QString();
}

QString dayText(const vb::Date& d) { return d.dateOnly().toDisplayText(); }

// The leading "с" is left to the callers, whose titles already end in it.
QString periodText(const printing::GoodsFilters& f) {
  return dayText(f.begin) + QStringLiteral(" по ") + dayText(f.end);
}

// Catches vb::Error and nothing else. The rest of the body is skipped, but the caller goes on, so
// with nested guards the outer body continues after the inner message.
void guarded(const QString& title, const std::function<void()>& body) {
  try {
    body();
  } catch (const vb::Error& e) {
    vb::MsgBox(QString::number(e.number()) + QLatin1Char(' ') + e.description(), vb::vbCritical, title);
  }
}

void actContinuation(print::ReportLayout& L) {
  print::Page& p = *L.frmPage;
  print::Ctl main = p(u"frHeaderMain");
  print::Ctl header = p(u"frHeader");
  main.setVisible(false);
  // The column captions take the place of the hidden main header, and the rows start right below:
  // with that header at 200 and captions 500 high, cyCurrentTop becomes 700. The top must be moved
  // before it is read back.
  header.setTop(main.Top());
  L.cyCurrentTop = header.Top() + header.Height();
  for (const char16_t* group : {u"lbGroup1", u"lbGroupS1", u"lbGroupS2"}) {
    p(group, 0).setTop(L.cyCurrentTop);
    p(group, 0).setVisible(false);
  }
  // The designed row of cells moves along with the group row, or the first line would stay at its
  // old height on the page.
  for (int c = 1; c <= 8; ++c) L.cell(c, 0).setTop(L.cyCurrentTop);
}


void renameCaptions(print::Page& page, const QString& goods, const QString& number, const QString& date) {
  page(u"lbReportF", 22).setCaption(goods);
  page(u"lbReportF", 21).setCaption(number);
  page(u"lbReportF", 2).setCaption(date);
}

}  // namespace reports

namespace reports {

namespace {

// Holds the controls both sheets share. The printing code finds them by name and index, so a
// control it uses on both sheets belongs here.
QStringList goodsControls() {
  QStringList common{"fmFooter", "lbFooterF(0)", "lbFooterF(1)", "lbType", "frSign", "lSign(0)", "lSign(1)",
                     "lSign(2)", "lSign(3)", "lbGroup1(0)", "lbGroupS1(0)", "lbGroupS2(0)"};
  return common + printing::arrayControls("lbReportF", {0, 1, 2, 20, 21, 22, 23, 24}) +
         printing::numberedControls("lbData", 8) + printing::arrayControls("lbReport", {0, 1, 2, 3, 4});
}

}  // namespace

printing::ReportTemplate goodsSheet() { return {"rptGRNGoods", goodsControls() + QStringList{"fmHeader"}, {}}; }

// The act has frHeaderMain and frHeader in place of fmHeader, so belarusTitle(), which measures
// fmHeader, does not fit this sheet. Signature labels 4 and 5 carry the act's total and the
// programmer.
printing::ReportTemplate goodsActSheet() {
  return {"rptGRNGoodsB",
          goodsControls() + QStringList{"frHeaderMain", "frHeader", "lbReport(5)", "lSign(4)", "lSign(5)"}, {}};
}

// The builder is passed here as a name; the callable functions are assigned to the definition by
// the caller afterwards.
printing::ReportDefinition goodsReport(int code, const char* document, const char* builder, int excelWidth,
                                       const char* refill) {
  using namespace reports::form;
  printing::ReportDefinition d =
      printing::defineReport(code, document, "rptGRNGoods", builder, A, excelWidth, Both, Portrait, refill);
  // A goods item's subtotals of quantity and sum.
  d.row.groupArrays = {"lbGroupS1", "lbGroupS2"};
  d.templates = {goodsSheet()};
  return d;
}

void asGoodsAct(printing::ReportDefinition& d, const char* builder, printing::ReportBuilder belarusBuilder) {
  printing::inBelarus(d, "rptGRNGoodsB", builder, std::move(belarusBuilder));
  // The act prints no time in its footer.
  d.row.pageTextOnlyInBelarus = true;
  // Both sheets stay listed because the report still prints on the plain one outside the
  // Belarusian layout.
  d.templates = {goodsSheet(), goodsActSheet()};
}

}  // namespace reports
