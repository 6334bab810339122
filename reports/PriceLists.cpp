/*
 * Prints two price lists, one of goods and one of cartridges, each onto a page or into a worksheet
 * as blExcel says. The rows come from the price grid, while the organisation's requisites and the
 * cartridge price columns come from the database. Both lists keep their place in the layout L, in
 * cyCurrentTop, iRowIndex and iGroupIndex on a page and in lnExcelRow on a sheet, so the headings
 * must be done before the rows that go on from them. The definitions at the end bind each printing
 * function to its next-page function, its template and the controls it needs.
 */
#include "reports/PriceLists.h"

#include <algorithm>
#include <cmath>

#include "Clock.h"
#include "Dialogs.h"
#include "Page.h"
#include "Recordset.h"
#include "VbError.h"
#include "Worksheet.h"
#include "clients/clsOrgan.h"
#include "foundation/Globals.h"
#include "foundation/report_sources/PriceListSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/AccountWindowReading.h"
#include "printing/DocumentAmounts.h"
#include "printing/InvoiceRows.h"
#include "printing/clsReportsParts.h"
#include "reports/ReportPieces.h"
#include "reports/ReportDocuments.h"

using print::operator""_pt;

namespace {

// Red stands in the lowest byte: 199 + 254 * 256 + 207 * 65536 = 13631175.
constexpr std::uint32_t kTypeFill = 13631175;  // red 199, green 254, blue 207

// Raises an error when there is no grid, so callers use the reference without a test of their own.
printing::PriceListSource& priceGrid() {
  printing::PriceListSource* s = printing::source<printing::PriceListSource>();
  if (!s) vb::raise(vb::err::ObjectRequired);
  return *s;
}

// Called on the worksheet path alone; on the page path the layout need not have a sheet.
xl::Worksheet& priceSheet(print::ReportLayout& L) {
  if (!L.exSheetReport) vb::raise(vb::err::ObjectRequired);
  return *L.exSheetReport;
}

struct Requisites {
  bool found = false;
  QString name, address, phones;
};

// Takes the first row of Organization. With no row, found stays false and the texts stay empty:
// PrintPrice then leaves its labels alone, while approvalBlock prints its headings with nothing
// after them.
Requisites centre() {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Name, Adress, Phones FROM Organization"),
                                           dao::dbOpenSnapshot, 0, {});
  Requisites r;
  if (rs.Eof()) return r;
  r.found = true;
  r.name = textOf(rs(0).Value());
  r.address = textOf(rs(1).Value());
  r.phones = textOf(rs(2).Value());
  return r;
}

QString today() { return vb::Today().toDisplayText(); }

// ---- The goods price list.

// The width of the name cell: the designed name and refill columns together.
print::Pt goodsNameWidth(print::Page& p) {
  // Rounded to whole points: widths of 150 and 60 give 209.8, hence 210.
  const double w = p(u"lbData2", 0).Width().toDouble() + p(u"lbData3", 0).Width().toDouble() - 0.2;
  return print::Pt(static_cast<int>(std::lround(w)));
}

void goodsCaptions(print::Page& p) {
  p(u"lbReport", 0).setCaption(today());
  print::Ctl name = p(u"lbReportF", 21);
  // Adds to the width the caption has now, so this may run only once on each page; PrintPrice does
  // it for the first page and PrintPriceNextPage for those after it. The refill caption, whose
  // room is taken, is hidden next.
  name.setWidth(name.Width() + p(u"lbReportF", 2).Width() - print::Pt(22));
  p(u"lbReportF", 2).setVisible(false);
  p(u"lbReportF", 22).setCaption(QStringLiteral("Ед.изм"));
  p(u"lbReportF", 23).setCaption(QStringLiteral("Цена"));
}

void goodsSheetGroup(print::ReportLayout& L, const QString& group) {
  // lnExcelRow is the last row used, so it moves on before writing. The line spans five columns,
  // as many as PrintPrice gives captions to.
  ++L.lnExcelRow;
  xl::Range r = priceSheet(L).range(L.lnExcelRow, L.lnExcelColumn, L.lnExcelRow, L.lnExcelColumn + 4);
  r.merge().setHorizontalAlignment(xl::HAlign::Center).setBold(true).setInteriorColor(printing::kInvoiceCaptionFill);
  r.setFontColor(0xFFFFFF);
  r.setValue(group);
}

printing::ExcelCell asNumberOrText(const QString& text) { return {text, printing::numberInText(text), {}}; }

// A price of the sheet: a number shown with two decimals, as the page prints it.
printing::ExcelCell moneyCell(const QString& text) {
  printing::ExcelCell cell = asNumberOrText(text);
  // The format goes with a number only; a text in the price column stays plain text.
  if (cell.number) cell.format = QStringLiteral("0.00");
  return cell;
}

// A price on the page as every printed form prints money, "350,50" for 350,5 (the grid
// shows it short); an empty cell is no price and stays empty, a text that is no number
// prints as it stands.
QString priceCell(const QString& text) { return text.trimmed().isEmpty() ? text : printing::AmountCell(text); }

// Walks the grid once for either target, starting a new heading and a new count from 1 whenever
// the group differs from the row before. It does not sort, so a group whose rows lie apart in the
// grid is headed each time it comes back.
void goodsRows(print::ReportLayout& L, bool blExcel) {
  printing::PriceListSource& grid = priceGrid();
  L.iRowIndex = 0;
  L.blFirstRow = true;
  L.sizeCells(6);
  L.iRowNumber = 1;
  L.iGroupIndex = 0;
  QString sheetGroup;
  bool anyRow = false;
  // Measured once before the loop: the loop widens name cells, and a reading taken later could
  // count the refill column twice.
  const print::Pt nameWidth = blExcel ? print::Pt() : goodsNameWidth(*L.frmPage);
  // Grid row 0 is passed over, so a grid of one row counts as an empty list.
  for (int r = 1; r < grid.rows(); ++r) {
    const printing::GoodsPriceRow row = grid.goodsRow(r);
    const QString& group = row.group;
    // The first group takes the designed line lbGroup1(0); only later groups ask for a new one.
    // The flag, not the name, tells the first row, so a first group with an empty name is handled
    // too.
    if (!anyRow) {
      anyRow = true;
      L.stGroupName = group;
      if (!blExcel) (*L.frmPage)(u"lbGroup1", 0).setCaption(group);
    } else if (!blExcel && group != L.stGroupName) {
      // Set before NewDataGroupe, because PrintPriceNextPage heads a page with this name, and a
      // page opened here must carry the new group, not the one just ended.
      L.stGroupName = group;
      const print::Page* before = L.frmPage;
      L.NewDataGroupe();
      // A changed page pointer means that the group opened a new page; its rows then begin at that
      // page's own first row. The caption below is likewise put on the page that is current by
      // now.
      if (L.frmPage != before) L.cyCurrentTop = (*L.frmPage)(u"lbData1", 0).Top();
      (*L.frmPage)(u"lbGroup1", L.iGroupIndex).setCaption(group);
      L.iRowNumber = 1;
    }
    L.stCellText[2] = row.name;
    // The refill column is not printed: its text is emptied here and its cell hidden further down,
    // where the name cell takes over its room.
    L.stCellText[3].clear();
    L.stCellText[4] = row.unit + u' ';
    L.stCellText[5] = blExcel ? row.price : priceCell(row.price);
    // The page has five columns, so this sixth text, the last purchase price, appears on the sheet
    // only.
    L.stCellText[6] = blExcel ? row.lastPurchasePrice : priceCell(row.lastPurchasePrice);
    if (blExcel) {
      // sheetGroup starts empty, so rows with an empty group at the head of the list get no
      // heading line on the sheet.
      if (group != sheetGroup) {
        sheetGroup = group;
        goodsSheetGroup(L, group);
        L.iRowNumber = 1;
      }
      printing::ExcelTableRow(L, L.iRowNumber,
                              {{L.stCellText[2], {}, {}}, asNumberOrText(L.stCellText[4]),
                               moneyCell(L.stCellText[5]), moneyCell(L.stCellText[6])});
    } else {
      // The row's cells must be there before they are hidden, widened or aligned, and they have
      // their final widths before the texts go in.
      printing::BeginTableRow(L, 5);
      L.cell(3).setVisible(false);
      L.cell(2).setWidth(nameWidth);
      L.cell(4).setAlignment(2);
      L.PrintSizeAbleCaptions(1, 5, 1.8, false, true);
      ++L.iRowIndex;
    }
    ++L.iRowNumber;
  }
  // An empty list leaves no empty row under the captions.
  if (!anyRow && !blExcel)
    for (int c = 1; c <= 5; ++c) L.cell(c, 0).setVisible(false);
}

// ---- The cartridge price list.

struct CartridgeColumns {
  QStringList typeNames;  // in table order
  bool exchangeFund = false;
  // Never more than 6, since the page has eight columns and two of them hold the number and the
  // model.
  int K = 0;              // price columns
};

CartridgeColumns cartridgeColumns() {
  CartridgeColumns c;
  dao::Recordset types = MainDb.OpenRecordset(QStringLiteral("SELECT TovarsSpecType.Id, TovarsSpecType.Name From TovarsSpecType "),
                                              dao::dbOpenSnapshot, 0, {});
  // The order in which the types are read here fixes the price columns, and rowPrices matches a
  // row's prices to them by position alone.
  for (; !types.Eof(); types.MoveNext()) c.typeNames << textOf(types(1).Value());
  dao::Recordset vk = MainDb.OpenRecordset(
      QStringLiteral("SELECT Count(TovarsSpec.Id) AS [Count] From TovarsSpec WHERE (((TovarsSpec.PriceVK)>0))"),
      dao::dbOpenSnapshot, 0, {});
  // One specification with an exchange-fund price above 0 is enough to give the whole list that
  // column.
  c.exchangeFund = !vk.Eof() && vk(0).Value().toDouble() > 0;
  // Three types and the fund make 4 columns; seven types and the fund would make 8 and are held to
  // 6.
  c.K = std::min<int>(static_cast<int>(c.typeNames.size()) + (c.exchangeFund ? 1 : 0), 6);
  return c;
}

// The price captions, K of them: the first type names, the exchange fund last.
QStringList priceCaptions(const CartridgeColumns& c) {
  // Comes out at K captions in either case. Three types with the fund: K is 4, three names are
  // taken and the fund is added. Seven types with the fund: K is 6, six names are taken, the sixth
  // gives way to the fund and five types remain.
  QStringList captions = c.typeNames.mid(0, c.K);
  if (c.exchangeFund) {
    if (captions.size() == c.K) captions.removeLast();
    captions << QStringLiteral("Вечный картридж");
  }
  return captions;
}

// The K prices of a row: the types' in order, the exchange fund's in the last place; a
// price of 0 is no price.
QStringList rowPrices(const printing::CartridgePriceRow& row, const CartridgeColumns& c) {
  QStringList prices;
  for (int s = 1; s <= c.K; ++s) {
    // Must agree with priceCaptions: when there is a fund, it has column K and the types fill
    // columns 1 to K - 1.
    const bool fund = c.exchangeFund && s == c.K;
    QString price = fund ? row.exchangeFundPrice : row.typePrices.value(s - 1);
    // The test is on the text, so "0" with or without blanks around it is emptied, while "0,00" is
    // kept.
    if (price.trimmed() == u"0") price.clear();
    prices << price;
  }
  return prices;
}

// The title as the workstation's own organisation gives it; without one the list has no
// title (an empty header is what the organisation lacks: a set one is never blank).
QString titleLine(clsOrgan& org) {
  const QString header = org.PriceHeader();
  // Returns before the number and the date are asked for, so neither is printed without a header.
  if (header.isEmpty()) return QString();
  return header + QStringLiteral(" № ") + org.PriceNumber() + QStringLiteral(" от ") + org.PriceDate().toDisplayText();
}

QString approvalBlock() {
  clsReportsParts parts;
  // 32 is also the number this list is defined under in priceListReports. ReadPart is given no
  // part of its own, so it follows PartPresent directly. A stored part replaces the whole block;
  // otherwise the block is made up from the centre's requisites.
  if (parts.PartPresent(32, 1)) return parts.ReadPart();
  const Requisites r = centre();
  return QStringLiteral("Организация: ") + r.name + QStringLiteral("\r\nАдрес: ") + r.address +
         QStringLiteral("\r\nТелефоны: ") + r.phones;
}

void cartridgeSheetGroup(print::ReportLayout& L, int K, const QString& text, bool typeLine) {
  ++L.lnExcelRow;
  // Covers the number, the model and the K prices: six columns when K is 4.
  xl::Range r = priceSheet(L).range(L.lnExcelRow, L.lnExcelColumn, L.lnExcelRow, L.lnExcelColumn + K + 1);
  r.merge().setHorizontalAlignment(xl::HAlign::Center).setBold(true);
  r.setInteriorColor(typeLine ? kTypeFill : printing::kInvoiceCaptionFill);
  r.setFontColor(typeLine ? 0x000000 : 0xFFFFFF);
  r.setValue(text);
}

void cartridgeSheetHeader(print::ReportLayout& L, const CartridgeColumns& c, clsOrgan& org) {
  // Kept because both places below are counted from the starting row: the title goes to top + 1
  // and the captions go on from top + 3.
  const int top = L.lnExcelRow;
  const int col = L.lnExcelColumn;
  priceSheet(L)
      .range(top + 1, col, top + 1, col + c.K + 2)
      .merge()
      .setHorizontalAlignment(xl::HAlign::Center)
      .setBold(true)
      .setValue(titleLine(org));
  L.lnExcelRow = top + 3;
  QStringList captions{QStringLiteral("№"), QStringLiteral("Наименование")};
  captions << priceCaptions(c);
  printing::ExcelColumnCaptions(L, captions, printing::kInvoiceCaptionFill, true);
}

// A group line of the page: the type bold and centred, or the manufacturer plain on the left.
void pageGroupLine(print::ReportLayout& L, const QString& text, bool typeLine) {
  // NewDataGroupe may open a page, so the line is looked up after it, on the page and with the
  // index that hold by then.
  const print::Page* before = L.frmPage;
  L.NewDataGroupe();
  print::Ctl line = (*L.frmPage)(u"lbGroup1", L.iGroupIndex);
  // PrintPriceCartrNextPage hides the designed group line, so on a fresh page it has to be shown
  // again.
  if (L.frmPage != before) line.setVisible(true);
  line.setCaption(text);
  line.setFontBold(typeLine);
  line.setAlignment(typeLine ? 2 : 0);
}

struct Designed {
  std::vector<double> widths;
  std::vector<int> alignments;
  std::vector<print::Pt> fontSizes;  // a heading set smaller leaves its rows theirs
};

Designed designedColumns(print::Page& p) {
  // Nine places for eight columns: the index is the column's number and place 0 is not used.
  Designed d{std::vector<double>(9, 0.0), std::vector<int>(9, 0), std::vector<print::Pt>(9)};
  for (int i = 1; i <= 8; ++i) {
    const print::Ctl c = p(QStringLiteral("lbData%1").arg(i), 0);
    d.widths[static_cast<std::size_t>(i)] = c.Width().toDouble();
    d.alignments[static_cast<std::size_t>(i)] = c.Alignment();
    d.fontSizes[static_cast<std::size_t>(i)] = c.style().fontSize;
  }
  return d;
}

void cartridgePageHeader(print::ReportLayout& L, const CartridgeColumns& c, const Designed& d, clsOrgan& org) {
  print::Page& p = *L.frmPage;
  // The captions go into the designed row 0, and PrintPriceCartrColumns works on the cells of the
  // current row, so the index is set first.
  L.iRowIndex = 0;
  PrintPriceCartrColumns(L, 8, c.K, d.widths, d.alignments, true);
  const QStringList captions = priceCaptions(c);
  // Prices stand at the right edge, in columns 9 - K to 8: with K of 4 in columns 5 to 8, with K
  // of 6 in columns 3 to 8.
  for (int i = 0; i < captions.size(); ++i) L.cell(9 - c.K + i, 0).setCaption(captions[i]);
  L.cell(1, 0).setCaption(QStringLiteral("№"));
  L.cell(2, 0).setCaption(QStringLiteral("Модель картриджа"));
  // A type's name in a narrow price column («Восстановление») is set smaller rather than
  // broken inside a word.
  for (int i = 1; i <= 8; ++i) reports::fitWordsToWidth(L.cell(i, 0));
  // Uses the height PrintPriceCartrColumns has just given the heading, so it must follow that
  // call. The first group line then overlaps the heading by 0.7 point.
  L.cyCurrentTop = L.cyTableTop + L.cell(1, 0).Height() - 0.7_pt;
  p(u"lbGroup1", 0).setTop(L.cyCurrentTop);
  reports::fitCaptionToBox(p(u"lbHeader"), approvalBlock());
  p(u"lbHeader").setVisible(true);
  p(u"lbReport", 3).setVisible(true);
  p(u"lbReport", 3).setCaption(titleLine(org));
}

// Prints a line for each new type, a line for each new manufacturer within it, and then the
// models. The first row is handled apart on the page, where the type's line is the designed one.
void cartridgeRows(print::ReportLayout& L, bool blExcel, const CartridgeColumns& c, const Designed& d) {
  printing::PriceListSource& grid = priceGrid();
  // Needed before any row is read: a new type is noticed only against the row before, so a type
  // scattered through the grid would be headed several times.
  grid.sortByType();
  L.sizeCells(8);
  L.iRowNumber = 1;
  L.iGroupIndex = 0;
  QString type, manufacturer;
  for (int r = 1; r < grid.rows(); ++r) {
    const printing::CartridgePriceRow row = grid.cartridgeRow(r);
    const QString& rowType = row.type;
    const QString& rowManufacturer = row.manufacturer;
    const bool first = r == 1;
    const bool newType = first || rowType != type;
    // A new type also renews the manufacturer. If the last row of one type and the first of the
    // next share a manufacturer, its line is printed again under the new type.
    const bool newManufacturer = newType || rowManufacturer != manufacturer;
    type = rowType;
    manufacturer = rowManufacturer;
    // Numbers start again at 1 under each manufacturer line.
    if (newManufacturer) L.iRowNumber = 1;
    const QStringList prices = rowPrices(row, c);
    if (blExcel) {
      if (newType) cartridgeSheetGroup(L, c.K, type, true);
      if (newManufacturer) cartridgeSheetGroup(L, c.K, manufacturer, false);
      std::vector<printing::ExcelCell> cells{{row.model, {}, {}}};
      // Passed as text with neither number nor format, unlike the goods list, which goes through
      // moneyCell.
      for (const QString& price : prices) cells.push_back({price, {}, {}});
      printing::ExcelTableRow(L, L.iRowNumber, cells);
      ++L.iRowNumber;
      continue;
    }
    if (first) {
      print::Ctl line = (*L.frmPage)(u"lbGroup1", 0);
      line.setCaption(type);
      line.setFontBold(true);
      line.setAlignment(2);
      line.setVisible(true);
      // Steps past the type's line by hand, since it was not made by NewDataGroupe; the
      // manufacturer's line goes under it.
      L.cyCurrentTop = L.cyCurrentTop + line.Height() - 0.7_pt;
      pageGroupLine(L, manufacturer, false);
      // Row 0 holds the column captions, so the models start at row 1.
      L.iRowIndex = 1;
    } else {
      if (newType) pageGroupLine(L, type, true);
      if (newManufacturer) pageGroupLine(L, manufacturer, false);
    }
    L.NewDataControlsHasp(8);
    // Run for each row, as new cells have to be merged and aligned like the heading. The designed
    // widths are handed in, so the model column does not grow from row to row.
    PrintPriceCartrColumns(L, 8, c.K, d.widths, d.alignments, false);
    // A row's cells are made after the heading's, whose size a long name may have
    // lowered: the prices keep the designed size.
    for (int i = 1; i <= 8; ++i) L.cell(i).setFontSize(d.fontSizes[static_cast<std::size_t>(i)]);
    // The texts are shared by all rows; without this, what the previous row left in the columns
    // not filled below would be printed again.
    for (int i = 1; i <= 8; ++i) L.stCellText[static_cast<std::size_t>(i)].clear();
    L.stCellText[2] = row.model;
    // The same shift as in cartridgePageHeader, so each price falls under its own caption.
    for (int i = 0; i < prices.size(); ++i) L.stCellText[static_cast<std::size_t>(9 - c.K + i)] = priceCell(prices[i]);
    L.PrintSizeAbleCaptions(1, 8, 1.8, false, true);
    ++L.iRowIndex;
    ++L.iRowNumber;
  }
}

void compilerLine(print::ReportLayout& L, clsOrgan& org) {
  // Leaves a gap as high as the column heading, whose row 0 cell is measured here.
  L.cyCurrentTop += (*L.frmPage)(u"lbData1", 0).Height();
  // The line goes where it fits: on a new page when it would run into the footer.
  if (L.cyCurrentTop + (*L.frmPage)(u"lbReport", 4).Height() > L.footerTop()) L.OpenNewSheet();
  // Looked up after the page may have changed, so that the line is written on the last page;
  // cyCurrentTop is then that page's.
  print::Ctl footer = (*L.frmPage)(u"lbReport", 4);
  footer.setTop(L.cyCurrentTop);
  footer.setVisible(true);
  footer.setCaption(org.PriceFooter());
}

}  // namespace

// Prepares a further page of the goods list: the group still being printed is named again, and the
// captions are adjusted as on the first page.
void PrintPriceNextPage(print::ReportLayout& L) {
  print::Page& p = *L.frmPage;
  p(u"lbGroup1", 0).setCaption(L.stGroupName);
  goodsCaptions(p);
  // The requisites head the list once.
  for (const char16_t* label : {u"lbOrgan", u"lbAdress", u"lbPhone"}) p(label).setVisible(false);
}

void PrintPrice(print::ReportLayout& L, bool blExcel) {
  printing::withContainerBox("PrintPrice", [&] {
    L.stGroupName.clear();
    if (blExcel) {
      const int top = L.lnExcelRow;
      priceSheet(L)
          .range(top + 1, L.lnExcelColumn + 1, top + 1, L.lnExcelColumn + 4)
          .merge()
          .setHorizontalAlignment(xl::HAlign::Center)
          .setBold(true)
          .setValue(QStringLiteral("ПРАЙС-ЛИСТ"));
      // The title has row top + 1, and the column captions go on from here, with the same spacing
      // as in cartridgeSheetHeader.
      L.lnExcelRow = top + 3;
      printing::ExcelColumnCaptions(L,
                                    {QStringLiteral("№"), QStringLiteral("Наименование"), QStringLiteral("Ед.изм"),
                                     QStringLiteral("Цена"), QStringLiteral("Цена вх.посл.")},
                                    printing::kInvoiceCaptionFill, true);
    } else {
      print::Page& p = *L.frmPage;
      const Requisites r = centre();
      // With no organisation row the three labels keep the captions they have in the template.
      if (r.found) {
        // Each requisite has its one line above the title: a longer one is set smaller.
        reports::fitCaptionToBox(p(u"lbOrgan"), r.name);
        reports::fitCaptionToBox(p(u"lbAdress"), r.address);
        reports::fitCaptionToBox(p(u"lbPhone"), r.phones);
      }
      goodsCaptions(p);
    }
    goodsRows(L, blExcel);
  });
}

// Lays out one row of cells, the heading or a model's. The columns between the model and the first
// price are hidden and their room goes to the model. Both lists are indexed by column number, so
// they need columns + 1 entries.
void PrintPriceCartrColumns(print::ReportLayout& L, int columns, int priceColumns, const std::vector<double>& widths,
                            const std::vector<int>& alignments, bool header) {
  try {
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    print::Ctl model = L.cell(2);
    double width = widths[at(2)];
    // With 8 columns and 4 prices, columns 3 and 4 are merged: widths of 150, 60 and 60 give 150 +
    // 59.3 + 59.3 = 268.6 points. With 6 prices the loop does not run and the model keeps its own
    // width.
    for (int i = 3; i <= columns - priceColumns; ++i) {
      width += widths[at(i)] - 0.7;
      L.cell(i).setVisible(false);
    }
    model.setWidth(print::Pt::fromDouble(width));
    const print::Style groupStyle = (*L.frmPage)(u"lbGroup1", 0).style();
    for (int i = 1; i <= columns; ++i) {
      print::Ctl c = L.cell(i);
      print::Style s = c.style();
      if (header) {
        // Two row heights give the type names room for a second line; the other rows are set to 15
        // points.
        c.setHeight(print::Pt(2 * L.lnRowHeight));
        s.alignment = 2;
        s.backStyle = groupStyle.backStyle;
        s.backColor = groupStyle.backColor;
      } else {
        c.setHeight(print::Pt(15));
        s.alignment = alignments[at(i)];
        s.backStyle = 0;
        s.backColor = 0xFFFFFF;
      }
      c.setStyle(s);
    }
  } catch (const vb::Error& e) {
    // The error is shown and goes no further, so the caller carries on with the row as it stands.
    printing::showContainerError(e, QStringLiteral("frmCont PrintPriceCartrColumns"));
  }
}

// On further pages the approval block and the title are hidden and the rows begin at the height
// where the block stood.
void PrintPriceCartrNextPage(print::ReportLayout& L) {
  print::Page& p = *L.frmPage;
  p(u"lbHeader").setVisible(false);
  p(u"lbReport", 3).setVisible(false);
  L.cyCurrentTop = p(u"lbHeader").Top();
  // The designed group line waits where the rows begin, shown once a group takes it.
  p(u"lbGroup1", 0).setTop(L.cyCurrentTop);
  // cartridgePageHeader leaves this line visible for the first page; here pageGroupLine shows it
  // when a group opens the page, and otherwise it stays hidden.
  p(u"lbGroup1", 0).setVisible(false);
}

void PrintPriceCartr(print::ReportLayout& L, bool blExcel) {
  printing::withContainerBox("PrintPriceCartr", [&] {
    // Read before cartridgePageHeader widens the model cell and lowers font sizes, as both the
    // heading and the rows are laid out from these values. The worksheet path does not use them.
    const Designed d = blExcel ? Designed{} : designedColumns(*L.frmPage);
    const CartridgeColumns c = cartridgeColumns();
    // Without a type there would be no price column to fill, so nothing is printed on either
    // target. Past this point K is at least 1.
    if (c.typeNames.isEmpty()) {
      vb::MsgBox(QStringLiteral("Введите в систему типы спецификаций для работы с картриджами!"), vb::vbExclamation,
                 vb::appTitle());
      return;
    }
    clsOrgan org;
    if (blExcel)
      cartridgeSheetHeader(L, c, org);
    else
      cartridgePageHeader(L, c, d, org);
    cartridgeRows(L, blExcel, c, d);
    // Comes last, because it takes its place from where the rows ended.
    if (!blExcel) compilerLine(L, org);
  });
}

std::vector<printing::ReportDefinition> reports::priceListReports() {
  using namespace reports::form;
  // The price list of goods and works, and the cartridges' price list in columns.
  printing::ReportDefinition price =
      printing::defineReport(27, "Прайс-лист", "rptPrice", "PrintPrice", A, 5, Both, Portrait, "header");
  // The second entry is the function for further pages; it relies on the group name that goodsRows
  // keeps in the layout.
  price.builder = {&PrintPrice, &PrintPriceNextPage, {}};
  price.templates = {{"rptPrice",
                      printing::numberedControls("lbData", 5) + printing::engineControls() +
                          QStringList{"lbOrgan", "lbAdress", "lbPhone", "lbReport(0)", "lbReportF(2)", "lbReportF(21)",
                                      "lbReportF(22)", "lbReportF(23)", "lbGroup1(0)"},
                      {}}};
  printing::ReportDefinition cartridges = printing::defineReport(32, "Прайс-лист на картриджи", "rptPriceW",
                                                                 "PrintPriceCartr", A, 8, Both, Portrait, "header");
  cartridges.builder = {&PrintPriceCartr, &PrintPriceCartrNextPage, {}};
  // lbData must run to 8 here, since designedColumns reads all eight columns before anything is
  // printed.
  cartridges.templates = {{"rptPriceW",
                           printing::numberedControls("lbData", 8) + printing::engineControls() +
                               QStringList{"lbHeader", "txHeader", "lbReport(3)", "lbReport(4)", "lbGroup1(0)"},
                           {}}};
  return {price, cartridges};
}
