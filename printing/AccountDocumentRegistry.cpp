/*
 * Connects report builder names with the functions that print each document and with the refills
 * that prepare its continuation pages. A refill that repeats a header reads the account window
 * again when it runs, so nothing has to be carried over from the first page. An error in such a
 * refill ends in a message box and does not reach the caller.
 */
#include "Page.h"
#include "foundation/Globals.h"
#include "printing/AccountDocumentBuilders.h"
#include "printing/AccountWindowReading.h"
#include "printing/ReportBuilders.h"

namespace printing {

namespace {

// The refill of a continuation page: the document's header with the first page's
// arguments, read again from the account window.
void refillInvoice(print::ReportLayout& L) {
  withContainerBox("PrintAccountHeaderNew", [&] {
    const AccountSource& a = accountWindow();
    PrintAccountHeaderNew(L, QStringLiteral("5|") + a.ID(), a.Number(), dateTextOf(a.dpDate()), false, L.blBelarus);
  });
}

void refillInvoice1C(print::ReportLayout& L) {
  print::Page& p = *L.frmPage;
  p(u"frHeader").setVisible(false);
  p(u"frHeaderT").setVisible(false);
  // The rows of the continuation page start where the hidden header stood.
  L.cyCurrentTop = p(u"frHeader").Top();
}

template <void (*Header)(print::ReportLayout&, const QString&, const QString&, const QString&, bool, bool)>
void refillDocument(print::ReportLayout& L, const char* name) {
  withContainerBox(name, [&] {
    const SelectedDocument doc = selectedDocument(accountWindow());
    // The document's key is built from the current ReportParam: with 6 and document 45 it is
    // "6|45".
    Header(L, QString::number(ReportParam) + u'|' + doc.id, doc.number, doc.date, false, false);
  });
}

}  // namespace

void RegisterAccountDocumentBuilders() {
  registerBuilder(QStringLiteral("PrintAccount"), {&PrintAccount, &refillInvoice, {}});
  registerBuilder(QStringLiteral("PrintAccountRu1C"), {&PrintAccountRu1C, &refillInvoice1C, {}});
  registerBuilder(QStringLiteral("PrintRN"),
                  {&PrintRN, [](print::ReportLayout& L) { refillDocument<&PrintHeaderRN>(L, "PrintHeaderRN"); }, {}});
  registerBuilder(QStringLiteral("PrintAct"),
                  {&PrintAct, [](print::ReportLayout& L) { refillDocument<&PrintAccountHeaderAct>(L, "PrintAccountHeaderAct"); },
                   {}});
}

}  // namespace printing
