/*
 * Prints two Belarusian rouble invoices, an invoice-contract and an invoice followed by a price
 * agreement protocol, either on a page or in an Excel sheet, as blExcel says. Both go the same
 * way: headerLinesAndTotal prints the header, the lines and the total row from the account window,
 * wordLines adds the count and the sums in words, and the closing lines follow. Rows are filled
 * into L.stCellText before they are written, and the layout's counters (cyCurrentTop, lnExcelRow,
 * iRowIndex, iRowNumber) carry the position from call to call. One static BelarusDocument takes
 * the seller's data and the prices without VAT to the later note and protocol, so the header and
 * lines must come first.
 */
#include "printing/AccountBel.h"

#include <QStringList>
#include <vector>

#include "Variant.h"
#include "VbError.h"
#include "Worksheet.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/report_sources/AccountSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/AmountInWords.h"
#include "printing/DocumentParties.h"
#include "printing/DocumentAmounts.h"
#include "printing/DocumentBarcode.h"
#include "printing/InvoiceRows.h"
#include "printing/AccountWindowReading.h"
#include "printing/clsReportsParts.h"

using print::operator""_pt;

namespace {

const QString kRoubles = QStringLiteral("белорусских рублей");

// The fallback for the conditions on the page: PrintAccountHeaderBel joins these with line breaks
// when the report part it asks for is not present.
const QStringList kConditions = {
    QStringLiteral("1. Исполнитель поставляет, а Плательщик оплачивает и принимает товар (услугу), согласно спецификации. "),
    QStringLiteral("2. Срок оплаты - 5 дней с даты выписки счета."),
    QStringLiteral("3. Срок поставки товара (услуги) - 3 дня с даты поступления денежных средств на расчетный счет "
                   "Исполнителя."),
    QStringLiteral("4. Данный счет является офертой в соответствии со ст.405 ГК РБ."),
    QStringLiteral("5. Оплата данного счета или прием товара означает акцепт оферты в соответствии со ст.408 ГК РБ."),
    QStringLiteral("6. Товар отпускается при наличии доверенности и паспорта."),
    QStringLiteral("7. Цены сформированы согласно действующего законодательства Республики Беларусь."),
    QStringLiteral("8. Цель приобретения - Для собственного потребления.")};

// One caption for each of the cells 1 to 9 of a table row, in the order in which PrintBelarusLine
// fills L.stCellText; a column moved here must move there too.
const QStringList kExcelCaptions = {
    QStringLiteral("№"),     QStringLiteral("Наименование"),  QStringLiteral("Ед.изм"),
    QStringLiteral("Кол-во"), QStringLiteral("Цена"),         QStringLiteral("Сумма"),
    QStringLiteral("Ставка НДС, %"), QStringLiteral("НДС"),  QStringLiteral("Сумма с НДС")};

// What the invoice-contract and the contract invoice keep between their header and lines.
struct BelarusDocument {
  // Filled by PrintAccountHeaderBel1C alone; they stay empty when it leaves early for want of a
  // client or an organisation.
  QString sellerName, priceListNumber, priceListDate;
  std::vector<double> pricesWithoutVat;  // by line number, 1..n (the protocol's column)
};
// A single instance, made on first use, so it holds one document at a time. PrintAccountBel1C
// empties it before it starts; headerLinesAndTotal resets only the prices.
BelarusDocument& document() {
  static BelarusDocument d;
  return d;
}

struct Buyer {
  QString name, requisites;
};

// The buyer's name and requisites line: the taxpayer number, and the account with its
// bank only when the account number is there.
Buyer buyerOf(const printing::PartyRecord& client, const QString& windowName) {
  Buyer b;
  b.name = client.fullNameOr(windowName);
  if (!client.field("IndCode").isEmpty()) b.requisites += QStringLiteral("УНП  ") + client.field("IndCode");
  if (!client.field("Account").isEmpty()) {
    // The blank in front parts the account from the taxpayer number. Without that number the line
    // begins with the blank, and with neither field it stays empty.
    b.requisites += QStringLiteral(" р/с ") + client.field("Account");
    if (!client.field("Bank").isEmpty())
      b.requisites += QStringLiteral(" в ") + client.field("Bank") + QStringLiteral(" код банка ") + client.field("MFO");
  }
  return b;
}

// Fills lDat 0 to 6 with the seller's data. The labels 7 and 8 of the same array belong to the
// buyer and are set by the two header functions.
void sellerLabels(print::Page& p, const printing::PartyRecord& org) {
  p(u"lDat", 0).setCaption(org.field("Name"));
  p(u"lDat", 1).setCaption(QStringLiteral("Адрес: ") + org.field("Adress"));
  p(u"lDat", 2).setCaption(QStringLiteral("УНП ") + org.field("OKPO"));
  p(u"lDat", 3).setCaption(QStringLiteral("Банк: ") + org.field("Bank"));
  p(u"lDat", 4).setCaption(QStringLiteral("Р/с ") + org.field("Account"));
  p(u"lDat", 5).setCaption(QStringLiteral("Код банка ") + org.field("MFO"));
  p(u"lDat", 6).setCaption(QStringLiteral("Тел.: ") + org.field("Phones"));
}

// The sheet's counterpart of sellerLabels. The label before the name is a parameter because one
// invoice calls the seller the supplier and the other the contractor.
void sellerExcelLines(print::ReportLayout& L, const printing::PartyRecord& org, const QString& sellerLabel) {
  printing::PrintAccountHeaderExOne8(L, sellerLabel + org.field("Name"));
  printing::PrintAccountHeaderExOne8(L, QStringLiteral("УНП: ") + org.field("OKPO"));
  printing::PrintAccountHeaderExOne8(L, QStringLiteral("Адресс: ") + org.field("Adress"));
  printing::PrintAccountHeaderExOne8(L, QStringLiteral("Телефоны: ") + org.field("Phones"));
  printing::PrintAccountHeaderExOne8(L, QStringLiteral("Банк: ") + org.field("Bank") + QStringLiteral("      МФО: ") + org.field("MFO"));
  printing::PrintAccountHeaderExOne8(L, QStringLiteral("Р/сч: ") + org.field("Account"));
}

// The title over the nine columns, then a blank row.
void excelTitle(print::ReportLayout& L, const QString& title) {
  printing::ExcelTitle(L, title, 8);
  L.lnExcelRow += 2;
}

// Text without a number reads as 0. For a rate this chooses the "no VAT" branches, and for a
// quantity it keeps belarusLine from dividing by it.
double num(const QString& text) { return printing::numberInText(text).value_or(0); }

using rounding::halfEven;

// Steps 1 to 3 of both invoices: the header, the lines, the total row. Returns the
// rate R.
double headerLinesAndTotal(print::ReportLayout& L, bool blExcel, bool contract) {
  const printing::AccountSource& a = printing::accountWindow();
  L.iRowIndex = 0;
  L.blFirstRow = true;
  // The header functions append the date after another bar, so the barcode's text for an ID of 17
  // is "5|17|" and the date.
  const QString kodId = QStringLiteral("5|") + a.ID();
  const QString date = a.dpDate().toString();
  if (contract)
    PrintAccountHeaderBel1C(L, kodId, a.Number(), date, blExcel);
  else
    PrintAccountHeaderBel(L, kodId, a.Number(), date, blExcel, false);
  L.sizeCells(9);
  L.iRowNumber = 1;
  const QString rateText = a.PDV();
  const double R = num(rateText);
  // Slot 0 is a filler, so that the price of line i lands at index i: the grid's lines are counted
  // from 1 here and in the protocol.
  document().pricesWithoutVat.assign(1, 0.0);
  for (int i = 1; i < a.fgrWorkRows(); ++i) {
    if (!blExcel) printing::BeginTableRow(L, 9);
    PrintBelarusLine(L, a, i, rateText, blExcel);
    // Read back from the cell just printed, so the protocol repeats the price the invoice shows,
    // already rounded and without VAT. It must be taken before the next line overwrites the cell.
    document().pricesWithoutVat.push_back(num(L.stCellText[5]));
    ++L.iRowNumber;
  }
  // The total row: the totals of the card.
  const double withVat = num(a.Sum());
  // The VAT of the total row is the difference of the window's two totals, not the sum of the
  // rounded VAT of the lines.
  const double withoutVat = num(a.txSumwPdv());
  PrintBelarusTotalRow(L, blExcel, a.Sum(), R, withoutVat, withVat - withoutVat);
  return R;
}

// The count, the sum and the VAT in words.
void wordLines(print::ReportLayout& L, bool blExcel, double R) {
  const printing::AccountSource& a = printing::accountWindow();
  // iRowNumber starts at 1 and goes up after each line, so after three lines it stands at 4 and
  // the count is 3. This must run before anything resets it.
  const int n = L.iRowNumber - 1;
  PrintAccountTotalBel(L,
                       QStringLiteral("Всего выписано позиций: ") + QString::number(n) + QStringLiteral(" (") +
                           ЧислоПрописью(n, QString(), QString()) + u')',
                       blExcel, 0, true, 2, true);
  PrintAccountTotalBel(L, QStringLiteral("На сумму: ") + ЧислоПрописью(num(a.Sum()), kRoubles,
                                                                       QStringLiteral("коп")),
                       blExcel, 0, true, 2, true);
  // The same difference as in the total row, so the words and the figure agree: 120 with VAT and
  // 100 without give 20.
  const double vat = num(a.Sum()) - num(a.txSumwPdv());
  PrintAccountTotalBel(L,
                       R != 0 ? QStringLiteral("В том числе НДС: ") + ЧислоПрописью(vat, kRoubles, QStringLiteral("коп"))
                              : QStringLiteral("В том числе НДС: Без НДС"),
                       blExcel, 0, true, 2, true);
}

// Hides both header frames and moves the current top to where frHeader stood, so that what is
// printed next takes up the freed space.
void hideParties(print::ReportLayout& L) {
  print::Page& p = *L.frmPage;
  p(u"frHeader").setVisible(false);
  p(u"frHeaderT").setVisible(false);
  L.cyCurrentTop = p(u"frHeader").Top();
}

// The total row begun (page: cell 1 widened over the columns 2 to 5, the totals bold,
// the rate hidden; cells 2 to 9 emptied) and, once cells 1, 6, 8 and 9 are filled,
// written (sheet: the label over C .. C + 4, the totals without and with VAT).
void beginBelarusTotalRow(print::ReportLayout& L, bool blExcel) {
  if (!blExcel) {
    L.cyCurrentTop += 0.1_pt;
    L.NewDataControlsHasp(9);
    print::Ctl first = L.cell(1);
    first.setAlignment(0);
    print::Pt width = first.Width();
    for (int c = 2; c <= 5; ++c) {
      // Each joined column adds its width less 0.7. With a first cell of 20 and columns of 100,
      // 30, 40 and 50 the label's cell becomes 20 + 99.3 + 29.3 + 39.3 + 49.3 = 237.2 wide.
      width += L.cell(c).Width() - 0.7_pt;
      L.cell(c).setVisible(false);
    }
    first.setWidth(width);
    for (int c = 6; c <= 9; ++c) L.cell(c).setFontBold(true);
    L.cell(7).setVisible(false);
  }
  // The texts still hold the last invoice line; what is not filled again for the total row must
  // not show up in it.
  for (int c = 2; c <= 9; ++c) L.stCellText[static_cast<std::size_t>(c)].clear();
}

void writeBelarusTotalRow(print::ReportLayout& L, bool blExcel) {
  if (!blExcel) {
    // Starts at cell 1, where the total's label is, while the invoice lines start at cell 2.
    L.PrintSizeAbleCaptions(1, 9, 1.8, false, false);
    ++L.iRowIndex;
    return;
  }
  ++L.lnExcelRow;
  const int c = L.lnExcelColumn;
  xl::Worksheet& sheet = *L.exSheetReport;
  sheet.range(L.lnExcelRow, c, L.lnExcelRow, c + 4).merge().setValue(vb::Variant(L.stCellText[1])).borderAround();
  for (const int k : {6, 9}) {
    const QString& text = L.stCellText[static_cast<std::size_t>(k)];
    const auto n = printing::numberInText(text);
    // Cell k stands in column c + k - 1. With the table starting in column 2 the label covers
    // columns 2 to 6, and the cells 6 and 9 go to columns 7 and 10.
    xl::Range cell = sheet.cell(L.lnExcelRow, c + k - 1);
    cell.setValue(n ? vb::Variant(*n) : vb::Variant(text));
    cell.borderAround();
  }
}

}  // namespace

// Prints one line of the window's grid. On the page the caller must have begun the row with
// BeginTableRow, since only cells 2 to 9 are written here; in the sheet the line's number is
// passed along with the cells. The texts stay in L.stCellText afterwards, and headerLinesAndTotal
// reads the price from there.
void PrintBelarusLine(print::ReportLayout& L, const printing::AccountSource& a, int row, const QString& rateText,
                      bool blExcel) {
  const printing::AccountLine lr = a.fgrWorkLine(row);
  L.stCellText[2] = lr.work + u' ' + lr.goods;
  L.stCellText[3] = lr.unit;
  L.stCellText[4] = lr.quantity + u' ';
  const BelarusLine line = belarusLine(lr.price, lr.quantity, lr.sum, rateText);
  L.stCellText[5] = line.price;
  L.stCellText[6] = line.sum;
  L.stCellText[7] = line.rate;
  L.stCellText[8] = line.vat;
  L.stCellText[9] = line.sumWithVat;
  if (!blExcel) {
    L.PrintSizeAbleCaptions(2, 9, 1.8, true, true);
    ++L.iRowIndex;
    return;
  }
  std::vector<printing::ExcelCell> cells;
  for (int c = 2; c <= 9; ++c) {
    const QString& text = L.stCellText[static_cast<std::size_t>(c)];
    // The number goes along with the text when there is one; a text such as the "no VAT" mark has
    // none and goes as text only.
    cells.push_back({text, printing::numberInText(text), QString()});
  }
  printing::ExcelTableRow(L, L.iRowNumber, cells);
}

// Fills the total row between its two halves: beginBelarusTotalRow clears the cells 2 to 9, so the
// texts can be set only after it, and writeBelarusTotalRow prints them. At a rate of 0 the
// arguments base and vat are not used.
void PrintBelarusTotalRow(print::ReportLayout& L, bool blExcel, const QString& total, double R, double base,
                          double vat) {
  beginBelarusTotalRow(L, blExcel);
  // Set ahead of the branch below, which copies this cell into cell 6 when there is no VAT.
  L.stCellText[9] = total + u' ';
  if (R != 0) {
    L.stCellText[6] = printing::NumberText(base) + u' ';
    L.stCellText[8] = printing::NumberText(vat) + u' ';
  } else {
    L.stCellText[6] = L.stCellText[9] + u' ';
    L.stCellText[8] = QStringLiteral("- ");
  }
  L.stCurrencyWord = kRoubles;
  L.stCellText[1] = QStringLiteral("Итого на сумму (") + L.stCurrencyWord + QStringLiteral("):");
  writeBelarusTotalRow(L, blExcel);
}

// Works out the texts of one line from a sum that includes VAT. At a rate of 0 the price and sum
// pass through unchanged and the sum with VAT repeats the sum. Otherwise a sum of 120 at 20 % for
// a quantity of 3 gives 120 / 1.2 = 100 without VAT, a price of 100 / 3 = 33.333 and a VAT of 20.
BelarusLine belarusLine(const QString& price, const QString& quantity, const QString& sum, const QString& rateText) {
  const double R = num(rateText);
  BelarusLine line;
  if (R == 0) {
    line.price = price + u' ';
    line.sum = sum + u' ';
    line.rate = QStringLiteral("Без НДС");
    line.vat = QStringLiteral("-  ");
    line.sumWithVat = line.sum;
    return line;
  }
  const double S = num(sum);
  const double Q = num(quantity);
  // Rounded to kopecks first, and the price is then divided out of this rounded sum, so the price
  // follows the sum shown in its own row.
  const double S1 = halfEven(S / (1 + R / 100), 2);
  // A line of no quantity has no price to divide out of its sum: its own price is taken
  // back by the rate instead.
  const double P = Q != 0 ? halfEven(S1 / Q, 3) : halfEven(num(price) / (1 + R / 100), 3);
  line.price = printing::NumberText(P) + u' ';
  line.sum = printing::NumberText(S1) + u' ';
  line.rate = rateText;
  // The remainder rather than a VAT rounded on its own, so the two parts add up to the sum again:
  // 100 at 20 % splits into 83.33 and 16.67.
  line.vat = printing::NumberText(S - S1) + u' ';
  line.sumWithVat = printing::NumberText(S) + u' ';
  return line;
}

// Prints one line of text across the table. The sheet uses iRowAdd and bMerge and ignores bBold
// and iKF_Height; the page does the reverse, so a caller serving both has to give sensible values
// for all four.
void PrintAccountTotalBel(print::ReportLayout& L, const QString& sText, bool bExcel, int iRowAdd, bool bBold,
                          int iKF_Height, bool bMerge) {
  if (bExcel) {
    ++L.lnExcelRow;
    const int c = L.lnExcelColumn;
    if (bMerge) {
      // Merges the eight columns from the table's second to its ninth, and iRowAdd more rows
      // downwards, so that a long text has room to wrap.
      L.exSheetReport->range(L.lnExcelRow, c + 1, L.lnExcelRow + iRowAdd, c + 8)
          .merge()
          .setHorizontalAlignment(xl::HAlign::Left)
          .setVerticalAlignment(xl::VAlign::Top)
          .setWrapText()
          .setValue(vb::Variant(sText));
    } else {
      L.exSheetReport->cell(L.lnExcelRow, c + 1)
          .setHorizontalAlignment(xl::HAlign::Left)
          .setVerticalAlignment(xl::VAlign::Top)
          .setValue(vb::Variant(sText.trimmed()));
    }
    return;
  }
  L.NewDataControlsHasp(9);
  print::Ctl c1 = L.cell(1);
  // The page has no free text line of its own here: a table row is taken, its first cell widened
  // and the other eight hidden.
  c1.setWidth(print::Pt(540));
  for (int c = 2; c <= 9; ++c) L.cell(c).setVisible(false);
  c1.setCaption(sText);
  c1.setAlignment(0);
  c1.setBorderStyle(0);
  c1.setFontSize(print::Pt(bBold ? 12 : 10));
  c1.setFontBold(bBold);
  // The factor multiplies the height the new row came with, so 2 leaves room for two lines of
  // text. The current top below moves by the enlarged height, which is why this comes first.
  c1.setHeight(c1.Height() * iKF_Height);
  L.cyCurrentTop += c1.Height() - 0.85_pt;
  ++L.iRowIndex;
}

// Header of the invoice-contract. With bOnlyHeader it renews just the title label on the page.
// Without a client, or when the organisation is not found, the title, the parties and the barcode
// are left out, yet the conditions are still written to the page.
void PrintAccountHeaderBel(print::ReportLayout& L, const QString& kodId, const QString& sNumber, const QString& sDate,
                           bool blExcel, bool bOnlyHeader) {
  printing::withContainerBox("PrintAccountHeaderBel", [&] {
    const printing::AccountSource& a = printing::accountWindow();
    if (a.txClientTag().trimmed() != QLatin1String("0")) {
      const printing::PartyRecord org = printing::OrganisationRow(a.txOrganTag());
      if (org.found()) {
        const QString title = QStringLiteral("Счет - договор № ") + org.field("Prefix") + u' ' + sNumber +
                              QStringLiteral(" от ") + sDate;
        if (!blExcel) (*L.frmPage)(u"lRep", 1).setCaption(title);
        // Leaves the lambda before the client is looked up, so kodId may be empty in this mode:
        // the barcode is not reached.
        if (bOnlyHeader) return;
        Buyer buyer;
        const printing::PartyRecord client = printing::ClientRow(a.txClientTag());
        // A client that is not found leaves both of the buyer's texts empty, and the header is
        // printed all the same.
        if (client.found()) buyer = buyerOf(client, a.txClient());
        if (blExcel) {
          excelTitle(L, title);
          sellerExcelLines(L, org, QStringLiteral("Поставщик: "));
          ++L.lnExcelRow;
          printing::PrintAccountHeaderExOne8(L, QStringLiteral("Плательщик: ") + a.txClient());
          printing::PrintAccountHeaderExOne8(L, buyer.requisites);
          ++L.lnExcelRow;
          printing::ExcelColumnCaptions(L, kExcelCaptions, printing::kInvoiceCaptionFill, true);
        } else {
          print::Page& p = *L.frmPage;
          sellerLabels(p, org);
          p(u"lDat", 7).setCaption(buyer.name);
          p(u"lDat", 8).setCaption(buyer.requisites);
          const print::Ctl title = p(u"lRep", 1);
          print::Ctl anchor = p(u"shBC", 0);
          // With a title at 50 and 300 wide the anchor goes to 450 and the barcode, 110 to its
          // left, starts at 340.
          anchor.setLeft(title.Left() + title.Width() + print::Pt(100));
          // Its left edge 10 points short of the title's right edge.
          printing::DrawDocumentBarcode(p, anchor.Left() - print::Pt(110), title.Top(), kodId + u'|' + sDate);
        }
      }
    }
    if (bOnlyHeader || blExcel) return;
    clsReportsParts parts;
    // ReadPart is not told which part to read, so it has to follow the PartPresent call that names
    // it.
    const QString conditions = parts.PartPresent(29, 1) ? parts.ReadPart() : kConditions.join(QStringLiteral("\r\n"));
    (*L.frmPage)(u"lbHeader").setCaption(conditions);
  });
}

// Prepares a page without the parties: the header frames are hidden and only the title is written
// again. When no account source is found the title stays as it was.
void RefillAccountBel(print::ReportLayout& L) {
  hideParties(L);
  const printing::AccountSource* a = printing::source<printing::AccountSource>();
  if (a) PrintAccountHeaderBel(L, QString(), a->Number(), a->dpDate().toString(), false, true);
}

// This invoice gets no new title here; the frames are hidden and the current top is moved up.
void RefillAccountBel1C(print::ReportLayout& L) { hideParties(L); }

// Prints the whole invoice-contract: header, lines and total, the sums in words, then the
// signatures. The steps share the layout's position and row counters, so their order is the order
// on paper.
void PrintAccountBel(print::ReportLayout& L, bool blExcel) {
  printing::withContainerBox("PrintAccountBel", [&] {
    const double R = headerLinesAndTotal(L, blExcel, false);
    wordLines(L, blExcel, R);
    PrintAccountTotalBel(L,
                         QStringLiteral("Счет выписал    _______________   ") + CurrentWorkerName() +
                             QStringLiteral("                            Заказчик    _______________ "),
                         blExcel, 0, false, 2, true);
  });
}

// Header of the second invoice. Unlike PrintAccountHeaderBel it writes no conditions and leaves at
// once without a client or organisation. It also stores the seller's name and price list in
// document() for the note and the protocol, and the buyer's responsible person in the layout for
// the last signature line.
void PrintAccountHeaderBel1C(print::ReportLayout& L, const QString& kodId, const QString& sNumber,
                             const QString& sDate, bool blExcel) {
  printing::withContainerBox("PrintAccountHeaderBel1C", [&] {
    const printing::AccountSource& a = printing::accountWindow();
    if (a.txClientTag().trimmed() == QLatin1String("0")) return;
    const printing::PartyRecord org = printing::OrganisationRow(a.txOrganTag());
    if (!org.found()) return;
    Buyer buyer;
    const printing::PartyRecord client = printing::ClientRow(a.txClientTag());
    if (client.found()) {
      buyer = buyerOf(client, a.txClient());
      L.stBuyerPerson = client.field("RespPerson");
    }
    // The price note under the lines names the seller's price list, in the sheet as on
    // the page.
    document().sellerName = org.field("Name");
    document().priceListDate = org.field("PriceDate");
    document().priceListNumber = org.field("PriceNumber");
    const QString title =
        QStringLiteral("Счет № ") + org.field("Prefix") + u' ' + sNumber + QStringLiteral(" от ") + sDate;
    if (blExcel) {
      excelTitle(L, title);
      sellerExcelLines(L, org, QStringLiteral("Исполнитель: "));
      ++L.lnExcelRow;
      printing::PrintAccountHeaderExOne8(L, QStringLiteral("Плательщик: ") + buyer.name);
      // Trimmed because the requisites may begin with a blank; an empty line would otherwise take
      // up a row of the sheet.
      if (!buyer.requisites.trimmed().isEmpty()) printing::PrintAccountHeaderExOne8(L, buyer.requisites);
      ++L.lnExcelRow;
      printing::ExcelColumnCaptions(L, kExcelCaptions, printing::kInvoiceCaptionFill, true);
      return;
    }
    print::Page& p = *L.frmPage;
    sellerLabels(p, org);
    p(u"lRep", 1).setCaption(title);
    p(u"lDat", 7).setCaption(buyer.name);
    // With no requisites the label keeps the caption it already has.
    if (!buyer.requisites.isEmpty()) p(u"lDat", 8).setCaption(buyer.requisites);
    const print::Ctl titleLabel = p(u"lRep", 1);
    print::Ctl anchor = p(u"shBC", 0);
    // A hundred twips are 5 points, as a point has 20 twips, so the barcode starts 5 points right
    // of the title, at the anchor itself.
    anchor.setLeft(titleLabel.Left() + titleLabel.Width() + print::Pt::fromTwips(100));
    printing::DrawDocumentBarcode(p, anchor.Left(), titleLabel.Top(), kodId + u'|' + sDate);
  });
}

// Prints the second invoice: header, lines, total and sums in words, then the price note, the
// purpose and the issuer's signature, and on the page also the protocol with a row for each
// invoice line. The closing signatures come last in both forms.
void PrintAccountBel1C(print::ReportLayout& L, bool blExcel) {
  printing::withContainerBox("PrintAccountBel1C", [&] {
    const printing::AccountSource& a = printing::accountWindow();
    // Emptied before the header runs: if that leaves early, the note and protocol show empty
    // fields instead of the previous document's seller.
    document() = BelarusDocument{};
    const double R = headerLinesAndTotal(L, blExcel, true);
    wordLines(L, blExcel, R);
    clsReportsParts parts;
    const BelarusDocument& d = document();
    const QString note = parts.PartPresent(38, 2)
                             ? parts.ReadPart()
                             : QStringLiteral(" Цены установлены прейскурантом № ") + d.priceListNumber +
                                   QStringLiteral(" от ") + d.priceListDate +
                                   QStringLiteral(" и сформированы первым продавцом (производителем) РБ ") +
                                   d.sellerName + QStringLiteral(" на основании действующего законодательства");
    if (blExcel) {
      PrintAccountTotalBel(L, note, true, 1, true, 2, true);
    } else {
      // On the page the note goes into the label lbHeader, moved under the lines printed so far.
      // The current top is then pushed below it by hand, as PrintAccountTotalBel does for its own
      // rows.
      print::Ctl header = (*L.frmPage)(u"lbHeader");
      header.setVisible(true);
      header.setTop(L.cyCurrentTop);
      header.setCaption(note);
      L.cyCurrentTop += header.Height() - 0.85_pt;
    }
    PrintAccountTotalBel(L, QStringLiteral(" Цель приобретения : ") + a.cbmGoal(), blExcel, 0, false, 1, true);
    PrintAccountTotalBel(L, QStringLiteral("Счет выдал _______________  ") + CurrentWorkerName(), blExcel, 0, false,
                         1, true);
    if (!blExcel) {
      // The protocol agreeing the free selling prices, on the printed page only.
      PrintAccountTotalBel(L, QString(69, u'_'), false, 0, true, 1, true);
      PrintAccountTotalBel(L,
                           QStringLiteral("Протокол № ") + a.Number() + QStringLiteral(" от ") +
                               a.dpDate().toString() +
                               QStringLiteral(" согласования свободных отпускных цен на товары и услуги между ") +
                               d.sellerName + QStringLiteral(" и ") + a.txClient(),
                           false, 1, true, 3, true);
      L.NewDataControlsHasp(9);
      // Gives the number cell its narrow, bordered look. It acts on the row begun last, so it is
      // called again after each NewDataControlsHasp in the protocol.
      auto protocolCell = [&L] {
        print::Ctl c1 = L.cell(1);
        c1.setWidth(22.5_pt);
        c1.setBorderStyle(1);
        c1.setAlignment(2);
        c1.setFontSize(print::Pt(10));
        c1.setFontBold(false);
      };
      protocolCell();
      for (int c = 1; c <= 9; ++c) L.cell(c).setAlignment(2);
      for (int c = 2; c <= 9; ++c) L.stCellText[static_cast<std::size_t>(c)].clear();
      L.stCellText[2] = QStringLiteral("Наименование товаров и услуг");
      L.stCellText[3] = QStringLiteral("Ед. изм");
      L.stCellText[4] = QStringLiteral("Кол-во");
      L.stCellText[5] = QStringLiteral("Свободная отпускная цена первого импортера, производителя(руб)");
      L.stCellText[8] = QStringLiteral("Процент оптовой надбавки");
      L.stCellText[9] = QStringLiteral("Процент НДС");
      // The price column takes the place of columns 5 to 7, less 0.7 for each one joined: widths
      // of 60, 50 and 40 give 148.6.
      print::Ctl price = L.cell(5);
      price.setWidth(price.Width() + L.cell(6).Width() - 0.7_pt + L.cell(7).Width() - 0.7_pt);
      L.cell(6).setVisible(false);
      L.cell(7).setVisible(false);
      // Kept for the rows below, whose cells are new and must be widened to match this heading.
      const print::Pt W = print::Pt::fromDouble(halfEven(price.Width().toDouble(), 2));
      // The row height belongs to the layout, so it is changed for the heading alone and set to 15
      // straight after.
      L.lnRowHeight = 4;
      L.PrintSizeAbleCaptions(1, 9, 1.8, false, true);
      L.lnRowHeight = 15;
      // The text of cell 1 was last set to the total row's label and is not cleared above, so the
      // number sign is put in after the call that prints the cells.
      L.cell(1).setCaption(u"№");
      ++L.iRowIndex;
      // May start over because wordLines has already taken its count of lines from it.
      L.iRowNumber = 1;
      for (int i = 1; i < a.fgrWorkRows(); ++i) {
        const printing::AccountLine l = a.fgrWorkLine(i);
        L.cyCurrentTop += 0.1_pt;
        L.NewDataControlsHasp(9);
        protocolCell();
        for (int c = 2; c <= 9; ++c) L.stCellText[static_cast<std::size_t>(c)].clear();
        L.stCellText[2] = l.work + u' ' + l.goods;
        L.stCellText[3] = l.unit;
        L.stCellText[4] = l.quantity + u' ';
        // The index matches the line number thanks to the filler in slot 0. A line beyond the
        // stored prices shows 0 instead of reading past the end.
        const double kept =
            static_cast<std::size_t>(i) < d.pricesWithoutVat.size() ? d.pricesWithoutVat[static_cast<std::size_t>(i)] : 0;
        L.stCellText[5] = printing::NumberText(kept) + u' ';
        L.stCellText[8] = QStringLiteral("0");
        L.stCellText[9] = R != 0 ? a.PDV() : QStringLiteral("Без НДС");
        L.PrintSizeAbleCaptions(2, 9, 1.8, true, true);
        // Cell 5 gets the heading's width and the cells 6 and 7 are hidden, in every row, so that
        // the columns line up with the heading.
        L.cell(5).setWidth(W);
        L.cell(6).setVisible(false);
        L.cell(7).setVisible(false);
        L.cell(2).setAlignment(0);
        L.cell(8).setAlignment(2);
        L.cell(9).setAlignment(2);
        ++L.iRowIndex;
        ++L.iRowNumber;
      }
    }
    // Leaves one table row's height free before the signatures. This runs for the sheet too, so
    // L.frmPage must point to a page in both cases.
    L.cyCurrentTop += (*L.frmPage)(u"lbData1", 0).Height();
    PrintAccountTotalBel(L,
                         QStringLiteral("Исполнитель __________ ") + CurrentWorkerName() +
                             QStringLiteral("                              Заказчик __________") + L.stBuyerPerson,
                         blExcel, 0, false, 2, true);
  });
}
