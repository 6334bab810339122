/*
 * Prints the lines of an account and the sums under them, on the page or in the Excel sheet as
 * blExcel says. In both modes the grid row is first put into the layout's cell texts; then either
 * the engine prints those cells or they go to the sheet with their numbers. The first table row on
 * the page relies on blFirstRow, which the caller sets beforehand. The totals and lines of words
 * follow the table and continue from the cursor it leaves.
 */
#include "printing/InvoiceBody.h"

#include "foundation/FormTexts.h"
#include "printing/AmountInWords.h"
#include "printing/AmountText.h"
#include "printing/DocumentAmounts.h"
#include "printing/InvoiceRows.h"

namespace printing {

using print::operator""_pt;

namespace {

void invoiceLines(print::ReportLayout& L, const AccountSource& a, bool blExcel) {
  L.sizeCells(6);
  L.iRowNumber = 1;
  for (int i = 1; i < a.fgrWorkRows(); ++i) {
    const printing::AccountLine l = a.fgrWorkLine(i);
    if (blExcel)
      L.blFirstRow = false;
    else
      BeginTableRow(L, 6);
    L.stCellText[2] = l.work + QLatin1Char(' ') + l.goods;
    L.stCellText[3] = l.unit;
    L.stCellText[4] = l.quantity + QLatin1Char(' ');
    L.stCellText[5] = l.price + QLatin1Char(' ');
    L.stCellText[6] = l.sum + QLatin1Char(' ');
    if (blExcel) {
      std::vector<ExcelCell> cells;
      // Cells 2 and 3 always go in as text, so a name or unit made of digits does not become a
      // number.
      for (int c = 2; c <= 6; ++c)
        cells.push_back({L.stCellText[c], c >= 4 ? printing::numberInText(L.stCellText[c]) : std::nullopt, QString()});
      ExcelTableRow(L, L.iRowNumber, cells);
    } else {
      L.PrintSizeAbleCaptions(2, 6, 1.8, true, true);
      ++L.iRowIndex;
    }
    ++L.iRowNumber;
  }
}

}  // namespace

void PrintInvoiceBody(print::ReportLayout& L, const AccountSource& a, bool blExcel) {
  invoiceLines(L, a, blExcel);

  const double total = printing::numberInText(a.Sum()).value_or(0);
  // With a Sum of 1180 and 1000 without VAT this gives 180. A Sum that does not read as a number
  // counts as 0.
  const double vat = printing::numberInText(a.Sum()).value_or(0) - printing::numberInText(a.txSumwPdv()).value_or(0);
  PrintAccountTotal(L, QStringLiteral("ИТОГО: "), NumberText(total), blExcel, false);
  PrintAccountTotal(L, QStringLiteral("В том числе НДС: "), vat > 0 ? NumberText(vat) : QStringLiteral("Без НДС"),
                    blExcel, false);

  // WordsLine moves to the next sheet row before writing, so this extra step leaves one row empty:
  // after a VAT row 20 the words start in row 22. On the page the gap is one row's height less
  // 0.85 pt.
  if (blExcel)
    ++L.lnExcelRow;
  else
    L.cyCurrentTop = L.cyCurrentTop + L.cell(1, 0).Height() - 0.85_pt;

  // iRowNumber is already the number of the next line: after three lines it is 4, hence the
  // subtraction.
  const int lines = L.iRowNumber - 1;
  WordsLine(L,
            QStringLiteral("Всего выписано позиций: ") + QString::number(lines) + QStringLiteral(" (") +
                ЧислоПрописью(lines, QString(), QString()) + QLatin1Char(')'),
            blExcel);
  WordsLine(L, QStringLiteral("На сумму: ") + ЧислоПрописью(total, L.stCurrencyWord, QStringLiteral("коп")), blExcel);
  WordsLine(L,
            vat > 0 ? QStringLiteral("В том числе НДС: ") + ЧислоПрописью(vat, L.stCurrencyWord, QStringLiteral("коп"))
                    : QStringLiteral("В том числе НДС: Без НДС"),
            blExcel);

  if (blExcel) {
    // Together with the step inside WordsLine this leaves two empty rows above the names.
    L.lnExcelRow += 2;
    const QString gap(14, QLatin1Char(' '));
    WordsLine(L,
              QStringLiteral("Директор") + gap + L.stDirectorName + gap + QStringLiteral("Гл.бухгалтер") + gap +
                  L.stAccountantName,
              true);
    return;
  }
  PlaceSignFrame(L);
}

// Unlike the invoice's lines, price and sum are formatted by AmountCell for the page, while the
// total and the sheet use the grid's own texts.
double PrintPricedLines(print::ReportLayout& L, const AccountSource& a, bool blExcel, bool withWork) {
  L.sizeCells(6);
  L.iRowNumber = 1;
  double total = 0;
  const QString money = QStringLiteral("0.00");
  for (int i = 1; i < a.fgrWorkRows(); ++i) {
    const printing::AccountLine l = a.fgrWorkLine(i);
    if (blExcel)
      L.blFirstRow = false;
    else
      BeginTableRow(L, 6);
    const QString price = l.price;
    const QString sum = l.sum;
    L.stCellText[2] = withWork ? l.work + u' ' + l.goods : l.goods;
    L.stCellText[3] = l.unit;
    L.stCellText[4] = l.quantity + u' ';
    L.stCellText[5] = AmountCell(price);
    L.stCellText[6] = AmountCell(sum);
    if (const std::optional<double> v = printing::numberInText(sum)) total += *v;
    if (blExcel) {
      // An empty price or sum goes into the sheet as 0 in the format 0.00. One that is filled but
      // does not read as a number goes in as the cell's text.
      ExcelTableRow(L, L.iRowNumber,
                    {{L.stCellText[2], std::nullopt, {}},
                     {L.stCellText[3], std::nullopt, {}},
                     {L.stCellText[4], printing::numberInText(L.stCellText[4]), {}},
                     {L.stCellText[5], price.trimmed().isEmpty() ? 0.0 : printing::numberInText(price), money},
                     {L.stCellText[6], sum.trimmed().isEmpty() ? 0.0 : printing::numberInText(sum), money}});
    } else {
      L.PrintSizeAbleCaptions(2, 6, 1.8, true, true);
      ++L.iRowIndex;
    }
    ++L.iRowNumber;
  }
  return total;
}

void PrintTotalWithVat(print::ReportLayout& L, double total, double vat, bool blExcel) {
  PrintAccountTotal(L, FormText(670), AmountText(total), blExcel, true);
  // The label is the same either way. A VAT of zero or less prints text 690 in place of an amount,
  // so no number format is asked for.
  if (vat > 0)
    PrintAccountTotal(L, FormText(680), AmountText(vat), blExcel, true);
  else
    PrintAccountTotal(L, FormText(680), FormText(690), blExcel, false);
}

}  // namespace printing
