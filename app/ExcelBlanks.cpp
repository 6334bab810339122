// The account window's documents filled into the centre's Excel blanks (the invoice, the
// act, the tax invoice): the window runs them as jobs by name; here their values are
// gathered from the window's boxes and grids and the client's record for the printing
// core, which fills the blanks.
#include "Form.h"
#include "accounts/AccountCard.h"
#include "accounts/windows/AccountPage.h"
#include "accounts/windows/frmAccount.h"
#include "app/Catalogue.h"
#include "clients/clsClient.h"
#include "foundation/Registry.h"
#include "foundation/WorkValues.h"
#include "printing/AmountInWords.h"
#include "printing/PrintPatterns.h"

namespace {

frmAccount* accountWindow() {
  return dynamic_cast<frmAccount*>(vb::Forms::find(QString::fromLatin1(frmAccount::FormName)));
}

// The client's record: its name as the record gives it, the requisites through NZ.
BlankClient clientRecord(std::int32_t id) {
  clsClient c;
  c.setInit(id);
  auto field = [&](const char* name) { return NZ(c.Field(QString::fromLatin1(name)), vb::Variant(QString())).toString(); };
  BlankClient b;
  b.name = c.Name();
  b.nameBrief = field("NameBrief");
  b.address = field("Adress");
  b.kpp = field("KPP");
  b.account = field("Account");
  b.bank = field("Bank");
  b.accountCorr = field("AccountCorr");
  b.mfo = field("MFO");
  b.okpo1 = field("OKPO1");
  b.indCode = field("IndCode");
  b.phone = field("Phone");
  b.svidNumber = field("SvidNumber");
  b.contractText = field("ContractText");
  return b;
}

// The lines grid as it shows the account's positions or the chosen document's lines.
std::vector<BlankLine> linesOf(const frmAccount& f) {
  std::vector<BlankLine> lines;
  const vb::FlexGrid* g = f.fgrWork;
  for (int r = 1; r < g->Rows(); ++r)
    lines.push_back(BlankLine{g->TextMatrix(r, frmAccount::cWork), g->TextMatrix(r, frmAccount::cItem),
                              g->TextMatrix(r, frmAccount::cUnit), g->TextMatrix(r, frmAccount::cQty),
                              g->TextMatrix(r, frmAccount::cPrice), g->TextMatrix(r, frmAccount::cSum)});
  return lines;
}

QString dateText(const frmAccount& f) { return f.dpDate->Value().toString(); }

// The sums in words, in Russian as the blanks are.
SpellAmount spellAmount() { return &ЧислоПрописью; }

// The invoice of the account shown: its number, date, VAT rate and positions; the client
// as its box holds it.
vb::Variant printAccount(const JobArgs&) {
  const frmAccount* f = accountWindow();
  if (!f) return vb::Variant();
  ExcelAccount doc;
  doc.number = f->Number->Text();
  doc.date = dateText(*f);
  doc.vatRate = accounts::accountcard::typedNumber(f->PDV->Text()).value_or(0);
  const vb::Variant client(f->txClient->Tag());
  doc.clientKnown = !f->txClient->Tag().trimmed().isEmpty() && client.isNumeric();
  if (doc.clientKnown) {
    doc.client = clientRecord(client.toLong());
    doc.lines = linesOf(*f);
  }
  return vb::Variant(PrintExcelAccount(doc, spellAmount()));
}

// The act or the tax invoice of the document chosen in the documents list: (its id, its
// number, the VAT rate, the client id) from the window, the rest read off it.
ExcelDocument chosenDocument(const frmAccount& f, const JobArgs& args) {
  ExcelDocument doc;
  doc.number = args.at(1).toString();
  doc.date = f.page(frmAccount::kDocuments).chosenDocument().date;
  doc.accountNumber = f.Number->Text();
  doc.accountDate = dateText(f);
  doc.vatRate = args.at(2).toDouble();
  doc.client = clientRecord(args.at(3).toLong());
  doc.lines = linesOf(f);
  return doc;
}

vb::Variant printAct(const JobArgs& args) {
  const frmAccount* f = accountWindow();
  return f ? vb::Variant(PrintExcelAct(chosenDocument(*f, args), spellAmount())) : vb::Variant();
}

vb::Variant printTaxInvoice(const JobArgs& args) {
  const frmAccount* f = accountWindow();
  return f ? vb::Variant(PrintExcelPDV(chosenDocument(*f, args))) : vb::Variant();
}

}  // namespace

void RegisterExcelBlankJobs() {
  Jobs::registerJob(QStringLiteral("PrintExcelAccount"), &printAccount);
  Jobs::registerJob(QStringLiteral("PrintExcelAct"), &printAct);
  Jobs::registerJob(QStringLiteral("PrintExcelPDV"), &printTaxInvoice);
}
