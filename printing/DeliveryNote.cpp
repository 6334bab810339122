// The delivery note (report 37) of the document selected in the account window.
#include "Page.h"
#include "Worksheet.h"
#include "foundation/FormTexts.h"
#include "foundation/Globals.h"
#include "printing/AccountDocumentBuilders.h"
#include "printing/AccountWindowReading.h"
#include "printing/AmountInWords.h"
#include "printing/AmountText.h"
#include "printing/DocumentAmounts.h"
#include "printing/DocumentBarcode.h"
#include "printing/DocumentParties.h"
#include "printing/InvoiceBody.h"
#include "printing/InvoiceRows.h"

namespace printing {

using print::operator""_pt;

namespace {

// Writes the heading of the sheet from top to bottom: title, seller, buyer and column captions.
// The buyer's person and address are kept in the layout as well as printed, while the phone is
// needed only here.
void deliveryNoteSheetHeader(print::ReportLayout& L, const AccountSource& a, const PartyRecord& org,
                             const QString& sNumber, const QString& sDate) {
  QString phone;
  // Cleared first, because the layout outlives this call and a document without a client would
  // otherwise show the values already stored there.
  L.stBuyerPerson.clear();
  L.stBuyerAddress.clear();
  // With the Tag "0" no client is looked up and the buyer lines print with blank details. An empty
  // Tag passes this test, but ClientRow then returns an empty record, with the same result.
  if (a.txClientTag().trimmed() != u"0") {
    const PartyRecord client = ClientRow(a.txClientTag());
    phone = client.field("Phone");
    L.stBuyerPerson = client.field("RespPerson");
    L.stBuyerAddress = client.field("Adress");
  }
  // The sheet's title always carries the date.
  ExcelTitle(L, FormText(810) + u' ' + org.field("Prefix") + u' ' + sNumber + u' ' + FormText(440) + u' ' + sDate);
  L.lnExcelRow += 2;
  PrintAccountHeaderExOne(L, FormText(560) + QStringLiteral(": ") + org.field("Name"));
  PrintAccountHeaderExOne(L, FormText(590) + QStringLiteral(": ") + org.field("OKPO") + u' ' + FormText(660) + u' ' +
                                 org.field("SvidNumber") + QStringLiteral(" ЕГРПОУ ") + org.field("OKPO1"));
  PrintAccountHeaderExOne(L, FormText(430) + QStringLiteral(": ") + org.field("Adress"));
  PrintAccountHeaderExOne(L, QStringLiteral("Телефон: ") + org.field("Phones"));
  PrintAccountHeaderExOne(L, QStringLiteral("Банк: ") + org.field("Bank") + QStringLiteral("      МФО: ") + org.field("MFO"));
  PrintAccountHeaderExOne(L, FormText(580) + QStringLiteral(": ") + org.field("Account"));
  ++L.lnExcelRow;
  PrintAccountHeaderExOne(L, FormText(800) + QStringLiteral(": ") + a.txClient() + QStringLiteral("       тел: ") + phone);
  PrintAccountHeaderExOne(L, FormText(430) + QStringLiteral(": ") + L.stBuyerAddress);
  PrintAccountHeaderExOne(L, QStringLiteral("Через: ") + L.stBuyerPerson + u' ' + FormText(850) + u' ' + a.txDover());
  PrintAccountHeaderExOne(L, FormText(840) + a.Number() + QStringLiteral(" от ") + dateTextOf(a.dpDate()));
  ++L.lnExcelRow;
  // Six captions, one for each column of the table; their order has to match the cells of the rows
  // printed below.
  ExcelColumnCaptions(L,
                      {QStringLiteral("№"), FormText(510), FormText(610), FormText(480), FormText(620), FormText(630)},
                      kGreyCaptionFill, false);
}

}  // namespace

// Fills the header for either output and also sets the currency word that PrintRN later uses for
// its sums in words, so it has to run before the totals.
void PrintHeaderRN(print::ReportLayout& L, const QString& kodId, const QString& sNumber, const QString& sDate,
                   bool blExcel, bool /*bBelarus*/) {
  withContainerBox("PrintHeaderRN", [&] {
    const AccountSource& a = accountWindow();
    const PartyRecord org = OrganisationRow(a.txOrganTag());
    // Leaves only the lambda: without an organisation row neither header nor barcode is drawn and
    // the currency word stays as it was, while PrintRN continues with the lines.
    if (!org.found()) return;
    L.stCurrencyWord = CurrencyWord(org.field("Valuta"));
    if (blExcel) return deliveryNoteSheetHeader(L, a, org, sNumber, sDate);
    print::Page& p = *L.frmPage;
    // Only the date's own text is dropped; the word in front of it still prints. The sheet branch
    // above has already returned and does not use this setting.
    const QString shownDate = a.chDateDontPrintInAct() ? QString() : sDate;
    print::Ctl numberLine = p(u"lDat", 3);
    numberLine.setCaption(org.field("Prefix") + u' ' + sNumber + u' ' + FormText(440) + u' ' + shownDate);
    // The barcode keeps the date even where the page leaves it out.
    DrawDocumentBarcode(p, p(u"shBC", 0).Left(), numberLine.Top() + numberLine.Height(), kodId + u'|' + sDate);
  });
}

void PrintRN(print::ReportLayout& L, bool blExcel) {
  withContainerBox("PrintRN", [&] {
    const AccountSource& a = accountWindow();
    L.iRowIndex = 0;
    L.blFirstRow = true;
    const SelectedDocument doc = selectedDocument(a);
    // The report number and the document id are joined here and the header appends the date, which
    // gives the three parts of the barcode text.
    PrintHeaderRN(L, QString::number(ReportParam) + u'|' + doc.id, doc.number, doc.date, blExcel, L.blBelarus);

    const double total = PrintPricedLines(L, a, blExcel, false);
    // The total already contains the VAT, so the amount is taken out of it for display and not
    // added on top.
    const double vat = VatOfTotal(total, a.PDV());
    PrintTotalWithVat(L, total, vat, blExcel);

    if (blExcel)
      L.lnExcelRow += 2;
    else
      L.cyCurrentTop = L.cyCurrentTop + L.cell(1, 0).Height() - 0.85_pt;

    // The row number stands one past the last printed line, so it is lowered by one to give the
    // count.
    const int lines = L.iRowNumber - 1;
    WordsLine(L, FormText(700) + u' ' + QString::number(lines) + QStringLiteral(" (") + CountInWords(lines) + u')',
              blExcel);
    WordsLine(L, FormText(710) + u' ' + SumInWords(total, L.stCurrencyWord), blExcel);
    // A VAT of zero, also the result for a rate that is no number, prints a fixed text instead of
    // a sum in words.
    WordsLine(L, FormText(680) + u' ' + (vat > 0 ? SumInWords(vat, L.stCurrencyWord) : FormText(690)), blExcel);

    // The sheet has no signature frame, so underscores in a text line stand in for it; the page
    // uses the frame's own controls.
    if (blExcel) {
      L.lnExcelRow += 3;
      WordsLine(L, FormText(820) + QStringLiteral(" ___________________") + FormText(830) + QStringLiteral("______________ "),
                true);
      return;
    }
    PlaceSignFrame(L);
  });
}

}  // namespace printing
