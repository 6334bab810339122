// The invoice in the Russian layout (report 24).
#include "Page.h"
#include "Worksheet.h"
#include "printing/AccountDocumentBuilders.h"
#include "printing/AccountWindowReading.h"
#include "printing/AmountInWords.h"
#include "printing/DocumentBarcode.h"
#include "printing/DocumentParties.h"
#include "printing/InvoiceBody.h"
#include "printing/InvoiceRows.h"

namespace printing {

namespace {

// Only the seller is read from a record here. The payer line takes the client's text straight from
// the account window, so the buyer's bank details that invoiceHeaderPage fills in have no
// counterpart on the sheet.
void invoiceHeaderSheet(print::ReportLayout& L, const AccountSource& a, const PartyRecord& org,
                        const QString& sNumber, const QString& sDate) {
  ExcelTitle(L, QStringLiteral("Счет № ") + org.field("Prefix") + u' ' + sNumber + QStringLiteral(" от ") + sDate);
  // The row cursor lives in the shared layout, so each shift made here also moves everything
  // written after it, including the column captions at the end.
  L.lnExcelRow += 2;
  PrintAccountHeaderExOne(L, QStringLiteral("Поставщик: ") + org.field("Name"));
  PrintAccountHeaderExOne(L, QStringLiteral("Код: ") + org.field("OKPO"));
  PrintAccountHeaderExOne(L, QStringLiteral("Адресс: ") + org.field("Adress"));
  PrintAccountHeaderExOne(L, QStringLiteral("Телефоны: ") + org.field("Phones"));
  PrintAccountHeaderExOne(L, QStringLiteral("Банк: ") + org.field("Bank") + QStringLiteral("      МФО: ") + org.field("MFO"));
  PrintAccountHeaderExOne(L, QStringLiteral("Р/сч: ") + org.field("Account"));
  ++L.lnExcelRow;
  PrintAccountHeaderExOne(L, QStringLiteral("Плательщик: ") + a.txClient());
  ++L.lnExcelRow;
  ExcelColumnCaptions(L,
                      {QStringLiteral("№"), QStringLiteral("Наименование"), QStringLiteral("Ед.изм"),
                       QStringLiteral("Кол-во"), QStringLiteral("Цена"), QStringLiteral("Сумма")},
                      kInvoiceCaptionFill, true);
}

// Fills the labels of a ready page by index instead of writing rows. L.frmPage must already point
// to a page that has these controls; templateUses() lists them for rptAccount, so a label index
// added here belongs in that list too.
void invoiceHeaderPage(print::ReportLayout& L, const AccountSource& a, const PartyRecord& org, const QString& kodId,
                       const QString& sNumber, const QString& sDate) {
  print::Page& p = *L.frmPage;
  // Each pair is an index in the lDat array and the organisation field shown there: {5, "MFO"}
  // puts the field MFO into lDat(5). Index 7 is left out because its caption is put together from
  // the prefix, number and date.
  const std::pair<int, const char*> seller[] = {{0, "Name"},  {1, "OKPO"}, {2, "Phones"},  {3, "Adress"},
                                                {4, "Bank"},  {5, "MFO"},  {6, "Account"}, {13, "AccountCorr"}};
  for (const auto& [label, field] : seller) p(u"lDat", label).setCaption(org.field(field));
  p(u"lDat", 7).setCaption(org.field("Prefix") + u' ' + sNumber + QStringLiteral(" от ") + sDate);
  const PartyRecord buyer = ClientRow(a.txClientTag());
  // With no client record, these labels keep the captions the page came with, and the seller's
  // part is still printed.
  if (buyer.found()) {
    p(u"lDat", 9).setCaption(buyer.fullNameOr(a.txClient()));
    const std::pair<int, const char*> fields[] = {{20, "IndCode"}, {8, "KPP"},          {10, "LS"},   {18, "Adress"},
                                                  {15, "Account"}, {14, "AccountCorr"}, {17, "Bank"}, {16, "MFO"}};
    for (const auto& [label, field] : fields) p(u"lDat", label).setCaption(buyer.field(field));
  }
  p(u"lRep", 14).setCaption(a.txWorker());
  p(u"lDat", 11).setCaption(org.field("Director"));
  p(u"lDat", 12).setCaption(org.field("GlBuh"));
  // These three values stay in the layout after the header is done. They are set only on the page
  // path, and not when PrintAccountHeaderNew returns early.
  L.stDirectorName = p(u"lDat", 11).Caption();
  L.stAccountantName = org.field("GlBuh");
  L.stCurrencyWord = CurrencyWord(org.field("Valuta"));
  // Takes its left edge from shBC(0) and its top from lRep(14), so moving either control in the
  // template moves the barcode. The text joins its parts with bars: for account ID 123,
  // PrintAccount passes "5|123" and the result is "5|123|" followed by the date text.
  DrawDocumentBarcode(p, p(u"shBC", 0).Left(), p(u"lRep", 14).Top(), kodId + u'|' + sDate);
}

}  // namespace

void PrintAccountHeaderNew(print::ReportLayout& L, const QString& kodId, const QString& sNumber, const QString& sDate,
                           bool blExcel, bool /*bBelarus*/) {
  withContainerBox("PrintAccountHeaderNew", [&] {
    const AccountSource& a = accountWindow();
    // An account without a client, or of an organisation that is not there, prints
    // without its header.
    if (a.txClientTag().trimmed() == u"0") return;
    const PartyRecord org = OrganisationRow(a.txOrganTag());
    if (!org.found()) return;
    if (blExcel)
      invoiceHeaderSheet(L, a, org, sNumber, sDate);
    else
      invoiceHeaderPage(L, a, org, kodId, sNumber, sDate);
  });
}

void PrintAccount(print::ReportLayout& L, bool blExcel) {
  withContainerBox("PrintAccount", [&] {
    const AccountSource& a = accountWindow();
    // Row state is reset before the header and body run, so a layout used for an earlier printout
    // starts again from its first row.
    L.iRowIndex = 0;
    L.blFirstRow = true;
    PrintAccountHeaderNew(L, QStringLiteral("5|") + a.ID(), a.Number(), dateTextOf(a.dpDate()), blExcel, false);
    PrintInvoiceBody(L, a, blExcel);
  });
}

}  // namespace printing
