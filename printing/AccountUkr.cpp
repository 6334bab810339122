/*
 * Prints the invoice of the account window in six columns, to the page or to the sheet. The header
 * goes first, then one row for each work line, then the totals, the number of lines, the sums in
 * words and the signatures. Each step writes at the place the one before it left: cyCurrentTop on
 * the page, lnExcelRow in the sheet. Most captions are taken by number from the form texts, so
 * they follow the document language.
 */
#include "printing/AccountUkr.h"

#include <vector>

#include "Variant.h"
#include "foundation/FormTexts.h"
#include "foundation/Globals.h"
#include "printing/AccountWindowReading.h"
#include "printing/AmountInWords.h"
#include "printing/AmountText.h"
#include "printing/DocumentAmounts.h"
#include "printing/DocumentBarcode.h"
#include "printing/DocumentParties.h"
#include "printing/InvoiceRows.h"

using print::operator""_pt;

namespace {

// String n of the printed-form table in the document language, and a blank.
QString textAndBlank(int id) { return FormText(id) + u' '; }

// Fills captions that already lie on the page, so nothing here moves cyCurrentTop. The
// organisation must have been found by the caller; the client is looked up here.
void headerOnPage(print::ReportLayout& L, const printing::PartyRecord& org, const QString& kodId,
                  const QString& sNumber, const QString& sDate) {
  const printing::AccountSource& a = printing::accountWindow();
  print::Page& p = *L.frmPage;
  p(u"lDat", 0).setCaption(org.field("Name"));
  p(u"lDat", 1).setCaption(org.field("OKPO") + u' ' + textAndBlank(660) + org.field("SvidNumber") + u' ' +
                           textAndBlank(880) + org.field("OKPO1"));
  p(u"lDat", 2).setCaption(org.field("Phones"));
  p(u"lDat", 3).setCaption(org.field("Adress"));
  p(u"lDat", 6).setCaption(org.field("Account"));
  p(u"lDat", 4).setCaption(org.field("Bank") + QStringLiteral(" МФО ") + org.field("MFO"));
  p(u"lDat", 7).setCaption(org.field("Prefix") + u' ' + sNumber + QStringLiteral("  ") + textAndBlank(440) + sDate);
  if (p.exists(u"lDat", 10)) {
    // A4 only: the VAT certificate, its caption hidden without one.
    p(u"lDat", 10).setCaption(org.field("SvidPDV"));
    if (org.field("SvidPDV").trimmed().isEmpty()) p(u"lRep", 16).setVisible(false);
  }
  const printing::PartyRecord client = printing::ClientRow(a.txClientTag());
  // Without the client's row the client captions keep the text the page was loaded with.
  if (client.found()) {
    p(u"lDat", 9).setCaption(client.fullNameOr(a.txClient()));
    p(u"lDat", 8).setCaption(client.field("Phone"));
    p(u"lDat", 18).setCaption(client.field("Adress"));
    const QString svid = client.field("SvidNumber"), register_ = client.field("OKPO1");
    // Each of the two numbers brings its caption only when it is filled in, so no caption stands
    // without a value. The blanks between the parts stay: a client with nothing but an IndCode
    // prints that code and two blanks.
    p(u"lDat", 5).setCaption(client.field("IndCode") + u' ' +
                             (svid.trimmed().isEmpty() ? QString() : textAndBlank(660) + svid) + u' ' +
                             (register_.trimmed().isEmpty() ? QString() : textAndBlank(880) + register_));
  }
  p(u"lRep", 14).setCaption(a.txWorker());
  p(u"lDat", 11).setCaption(org.field("Director"));
  p(u"lDat", 12).setCaption(org.field("GlBuh"));
  L.stDirectorName = org.field("Director");
  L.stAccountantName = org.field("GlBuh");
  L.stCurrencyWord = CurrencyWord(org.field("Valuta"));
  // The barcode holds the key and the date, for example "5|120|07.03.2025" for account 120.
  printing::DrawDocumentBarcode(p, p(u"shBC", 0).Left(), p(u"lRep", 14).Top(), kodId + u'|' + sDate);
}

// Writes the header downwards, the column captions last, so that the table's rows can follow them.
// The client appears by the name shown in the window only; its row is not read for the sheet.
void headerInSheet(print::ReportLayout& L, const printing::PartyRecord& org, const QString& sNumber,
                   const QString& sDate) {
  const printing::AccountSource& a = printing::accountWindow();
  printing::ExcelTitle(L, textAndBlank(550) + org.field("Prefix") + u' ' + sNumber + u' ' + textAndBlank(440) + sDate);
  L.lnExcelRow += 2;
  printing::PrintAccountHeaderExOne(L, FormText(560) + QStringLiteral(": ") + org.field("Name"));
  printing::PrintAccountHeaderExOne(L, FormText(590) + QStringLiteral(": ") + org.field("OKPO") + u' ' +
                                           textAndBlank(660) + org.field("SvidNumber") + QStringLiteral(" ЕГРПОУ ") +
                                           org.field("OKPO1"));
  printing::PrintAccountHeaderExOne(L, FormText(430) + QStringLiteral(": ") + org.field("Adress"));
  printing::PrintAccountHeaderExOne(L, QStringLiteral("Телефон: ") + org.field("Phones"));
  printing::PrintAccountHeaderExOne(L, QStringLiteral("Банк: ") + org.field("Bank") + QStringLiteral("      МФО: ") +
                                           org.field("MFO"));
  printing::PrintAccountHeaderExOne(L, FormText(580) + QStringLiteral(": ") + org.field("Account"));
  ++L.lnExcelRow;
  printing::PrintAccountHeaderExOne(L, textAndBlank(570) + a.txClient());
  ++L.lnExcelRow;
  printing::ExcelColumnCaptions(L,
                                {QStringLiteral("№"), FormText(510), FormText(610), FormText(480), FormText(620),
                                 FormText(630)},
                                printing::kGreyCaptionFill, false);
}

}  // namespace

// Leaves early for client tag "0" or a missing organisation, before anything is written. The
// returns end only the body inside the box, so the builder goes on with its lines. kodId matters
// on the page only, where it goes into the barcode.
void PrintAccountHeaderUkr(print::ReportLayout& L, const QString& kodId, const QString& sNumber, const QString& sDate,
                           bool blExcel, bool /*bBelarus*/) {
  printing::withContainerBox("PrintAccountHeaderUkr", [&] {
    const printing::AccountSource& a = printing::accountWindow();
    if (a.txClientTag().trimmed() == QLatin1String("0")) return;
    const printing::PartyRecord org = printing::OrganisationRow(a.txOrganTag());
    if (!org.found()) return;
    if (blExcel)
      headerInSheet(L, org, sNumber, sDate);
    else
      headerOnPage(L, org, kodId, sNumber, sDate);
  });
}

// Reads nothing from the account window: it hides the parties and moves the column heading up into
// their place. The rows then start 0.7 point above the heading's lower edge, so that the two
// overlap slightly.
void RefillAccountUkr(print::ReportLayout& L) {
  print::Page& p = *L.frmPage;
  print::Ctl header = p(u"frHeader");
  header.setVisible(false);
  print::Ctl captions = p(u"fmHeader");
  captions.setTop(header.Top());
  L.cyCurrentTop = captions.Top() + captions.Height() - 0.7_pt;
}

// Keeps two counters: iRowNumber numbers the lines from 1 in both outputs, iRowIndex moves on here
// only for the page. An error in the lines or totals ends the run, and what was already written
// stays.
void PrintAccountUkr(print::ReportLayout& L, bool blExcel) {
  printing::withContainerBox("PrintAccountUkr", [&] {
    const printing::AccountSource& a = printing::accountWindow();
    L.iRowIndex = 0;
    L.blFirstRow = true;
    const QString date = printing::dateTextOf(a.dpDate());
    PrintAccountHeaderUkr(L, QStringLiteral("5|") + a.ID(), a.Number(), date, blExcel, false);
    // Cells up to number 6 are assigned below, so the arrays must have their size before the first
    // line.
    L.sizeCells(6);
    L.sizeColumns(6);
    if (!blExcel) L.ControlsWriteInit();
    L.iRowNumber = 1;
    // Row 0 of the grid is never printed as a line. With fgrWorkRows() equal to 1 the table stays
    // empty and the count below is 0.
    for (int i = 1; i < a.fgrWorkRows(); ++i) {
      const printing::AccountLine l = a.fgrWorkLine(i);
      if (!blExcel) printing::BeginTableRow(L, 6);
      L.stCellText[2] = l.work + u' ' + l.goods;
      L.stCellText[3] = l.unit;
      L.stCellText[4] = l.quantity + u' ';
      L.stCellText[5] = printing::AmountCell(l.price);
      L.stCellText[6] = printing::AmountCell(l.sum);
      if (blExcel) {
        // Each cell carries its text, the number read from it if there is one, and a number
        // format. The name and the unit pass no number, so they stay text even when they look like
        // one.
        std::vector<printing::ExcelCell> cells{{L.stCellText[2], std::nullopt, QString()},
                                               {L.stCellText[3], std::nullopt, QString()},
                                               {L.stCellText[4], printing::numberInText(L.stCellText[4]), QString()}};
        for (const int k : {5, 6}) {
          // Blanks are removed before the amount is read as a number, so "1 250 " is taken as
          // 1250.
          const QString plain = QString(L.stCellText[static_cast<std::size_t>(k)]).remove(u' ');
          cells.push_back({L.stCellText[static_cast<std::size_t>(k)], printing::numberInText(plain),
                           QStringLiteral("0.00")});
        }
        printing::ExcelTableRow(L, L.iRowNumber, cells);
      } else {
        L.PrintSizeAbleCaptions(2, 6, 1.8, true, true);
        ++L.iRowIndex;
      }
      ++L.iRowNumber;
    }
    // The total is the one shown in the window, not a sum of the printed lines. A text that is no
    // number counts as 0.
    const double total = printing::numberInText(a.Sum()).value_or(0);
    // The VAT is a difference: a Sum of 1200 and a txSumwPdv of 1000 give 200.
    const double vat = total - printing::numberInText(a.txSumwPdv()).value_or(0);
    printing::PrintAccountTotal(L, textAndBlank(670), AmountText(total), blExcel, true);
    // A difference of 0 or less prints the text 690 in place of an amount; the words below make
    // the same choice.
    if (vat > 0)
      printing::PrintAccountTotal(L, textAndBlank(680), AmountText(vat), blExcel, true);
    else
      printing::PrintAccountTotal(L, textAndBlank(680), FormText(690), blExcel, false);
    // Leaves a gap before the words: one row in the sheet, on the page the height of a data cell
    // less 0.85 point.
    if (blExcel)
      ++L.lnExcelRow;
    else
      L.cyCurrentTop += (*L.frmPage)(u"lbData1", 0).Height() - 0.85_pt;
    // iRowNumber already stands one past the last line: after three lines it is 4, so n is 3.
    const int n = L.iRowNumber - 1;
    const auto wordsLine = [&](const QString& text) { printing::WordsLine(L, text, blExcel); };
    wordsLine(textAndBlank(700) + QString::number(n) + QStringLiteral(" (") + printing::CountInWords(n) + u')');
    // Uses the same total and VAT values as the rows above, so figures and words come from one
    // source.
    wordsLine(textAndBlank(710) + printing::HryvniaInWords(total));
    wordsLine(textAndBlank(680) + (vat > 0 ? printing::HryvniaInWords(vat) : FormText(690)));
    if (blExcel) {
      L.lnExcelRow += 2;
      wordsLine(QStringLiteral("Директор") + QString(14, u' ') + L.stDirectorName + QString(35, u' ') + FormText(640) +
                QString(14, u' ') + L.stAccountantName);
    } else {
      // The frame goes to a new page when it would run into the footer.
      printing::PlaceSignFrame(L);
    }
  });
}
