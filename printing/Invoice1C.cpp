// The invoice in the accounting system's layout (report 52): the payment order's sample
// over the table; continuation pages carry neither header nor column captions.
#include "Page.h"
#include "printing/AccountDocumentBuilders.h"
#include "printing/AccountWindowReading.h"
#include "printing/DocumentBarcode.h"
#include "printing/DocumentParties.h"
#include "printing/InvoiceBody.h"

namespace printing {

// Fills the header labels of the current page from the organisation's and the buyer's rows. With
// client tag "0", or when the organisation is not found, it returns before touching a label, and
// neither captions nor barcode are written; the caller goes on to the table all the same.
void PrintAccountHeaderRu1C(print::ReportLayout& L) {
  withContainerBox("PrintAccountHeaderRu1C", [&] {
    const AccountSource& a = accountWindow();
    if (a.txClientTag().trimmed() == u"0") return;
    const PartyRecord org = OrganisationRow(a.txOrganTag());
    if (!org.found()) return;
    print::Page& p = *L.frmPage;
    const QString date = dateTextOf(a.dpDate());
    p(u"lRep", 0).setCaption(org.field("Name"));
    p(u"lRep", 1).setCaption(org.field("Adress") + u' ' + org.field("Phones"));
    p(u"lRep", 3).setCaption(QStringLiteral(" ИНН: ") + org.field("OKPO"));
    p(u"lRep", 4).setCaption(QStringLiteral(" КПП: ") + org.field("KPP"));
    // Reads back the name set in lRep 0 above, so that label has to be filled first.
    p(u"lRep", 5).setCaption(QStringLiteral(" Получатель ") + p(u"lRep", 0).Caption());
    p(u"lRep", 7).setCaption(QStringLiteral("Счет № ") + a.Number() + QStringLiteral(" от ") + date);
    p(u"lRep", 9).setCaption(QStringLiteral(" Банк получателя ") + org.field("Bank"));
    p(u"lRep", 8).setCaption(u' ' + org.field("Account"));
    p(u"lRep", 14).setCaption(u' ' + org.field("MFO"));
    p(u"lRep", 16).setCaption(u' ' + org.field("AccountCorr"));
    const PartyRecord buyer = ClientRow(a.txClientTag());
    // Without a buyer's row only this label is left alone; the rest of the header and the barcode
    // still follow.
    if (buyer.found()) p(u"lRep", 17).setCaption(QStringLiteral(" Плательщик ") + buyer.fullNameOr(a.txClient()));
    p(u"lRep", 19).setCaption(org.field("Director"));
    p(u"lRep", 20).setCaption(org.field("GlBuh"));
    // shBC 0 only marks the place: the barcode starts at its left edge, just under its bottom. For
    // ID 120 the text is "5|120|" followed by the date.
    const print::Ctl anchor = p(u"shBC", 0);
    DrawDocumentBarcode(p, anchor.Left(), anchor.Top() + anchor.Height(),
                        QStringLiteral("5|") + a.ID() + u'|' + date);
  });
}

void PrintAccountRu1C(print::ReportLayout& L, bool blExcel) {
  withContainerBox("PrintAccountRu1C", [&] {
    const AccountSource& a = accountWindow();
    L.iRowIndex = 0;
    L.blFirstRow = true;
    PrintAccountHeaderRu1C(L);
    // Has to be set before the body, which puts this word into the sums in words.
    L.stCurrencyWord = QStringLiteral("Руб");
    PrintInvoiceBody(L, a, blExcel);
  });
}

}  // namespace printing
