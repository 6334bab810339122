// The documents page's issue and printing: the current document's lines issued from the
// worker's warehouse, works and repairs bound by hand, and the document printed.
#include "accounts/windows/AccountDocumentsPage.h"

#include "Dialogs.h"
#include "Runtime.h"
#include "VbError.h"
#include "accounts/AccountDocuments.h"
#include "accounts/AccountPrinting.h"
#include "accounts/clsAccount.h"
#include "accounts/windows/WorkPickerForm.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "foundation/ReportRequest.h"
#include "foundation/Settings.h"
#include "foundation/ui/WorkerWarehouse.h"

using accounts::accountcard::numberText;
using accounts::accountcard::typedNumber;

namespace {
using enum frmAccount::Col;
using enum frmAccount::ActCol;
}  // namespace

// Issues the current document in three stages: the page's edits are saved, every line on the grid
// is copied into a request, and issueFromStock gets them all in one call. The reload afterwards
// shows the lines and the issue as stored. A vb::Error at any stage ends the command with a
// message.
void AccountDocumentsPage::documentCommand() {
  try {
    if (CurrentAct == 0) return;
    // The request takes the quantities from the grid, so unsaved edits are stored first; if the
    // saving does not succeed, nothing is issued.
    if (card().isDirty(tab()) && !card().SaveChanges(tab())) return;
    // The goods go out of the worker's own warehouse: one who has none chooses it first.
    if (!RequireUserWH()) return;
    mnuActSelect_Click();
    std::vector<accounts::accountdocs::IssueLine> lines;
    // Row 0 holds the headings, so the lines start at 1.
    for (int r = 1; r < grid()->Rows(); ++r)
      lines.push_back({rowId(r), static_cast<std::int32_t>(cell(r, cGroupId)), static_cast<std::int32_t>(cell(r, cItemId)),
                       grid()->TextMatrix(r, cItem), cell(r, cToIssue)});
    clsAccount account;
    const QString organ = account.OrganName(account.OrganCode());
    Q_UNUSED(organ);
    accounts::accountdocs::IssueRequest request;
    request.documentId = CurrentAct;
    request.clientId = vb::Variant(card().clientTag()).toLong();
    request.warehouse = UserWH;
    // A worker id that is not a number goes into the request as 0.
    request.workerId = vb::Variant(CurrentWorkerId()).isNumeric() ? vb::Variant(CurrentWorkerId()).toLong() : 0;
    const vb::Variant date = card().accountDate();
    request.remark = QStringLiteral("Счет № ") + account.OrganPref() + u' ' + card().accountNumber() + QStringLiteral(" от ") +
                     (date.isDate() ? date.toString() : QString()) + u' ' + card().clientName();
    request.belarus = inBelarus();
    const accounts::accountdocs::Issued issued = accounts::accountdocs::issueFromStock(request, lines);
    ShowMessages(issued.messages);
    // Mode 0 reloads both the lines and the issue. It comes before SetSumAct, which adds up the
    // sums of the rows on the grid.
    LoadToFormAdd(0);
    SetSumAct();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("ВыдатьСоСклада")));
  }
}

// Binds a work or a repair to the current line by hand. Only groups -1 and -2 have a picker, and
// the line needs a stored id, since the binding is made to that id.
void AccountDocumentsPage::mnuActHandle_Click() {
  const int row = grid()->Row();
  if (row < 1 || row >= grid()->Rows()) return;
  const std::int32_t group = static_cast<std::int32_t>(cell(row, cGroupId));
  const std::int32_t line = rowId(row);
  if ((group != -1 && group != -2) || line == 0) return;
  const std::int32_t model = static_cast<std::int32_t>(cell(row, cItemId));
  const QString name = grid()->TextMatrix(row, cItem);
  // What is still to be bound: a line of 5 with 2 already issued offers 3 in the picker.
  const double lacking = cell(row, cQty) - cell(row, cQtyOut);
  // The row's values are captured by copy because the dialog opens only after the popup is done;
  // the page itself is captured by pointer.
  card().openAfterPopup([this, group, line, model, name, lacking] {
    try {
      PartyModel = model;
      PartyClient = vb::Variant(card().clientTag()).toLong();
      WorkPickerForm& picker = group == -1 ? static_cast<WorkPickerForm&>(vb::Forms::get<frmPartyCart>())
                                           : static_cast<WorkPickerForm&>(vb::Forms::get<frmPartyApp>());
      // The picker learns through its tag which line it binds to.
      picker.setTag(QString::number(line));
      picker.lbWH[1]->setCaption(card().clientName());
      picker.lbGood[1]->setCaption(name);
      picker.txtQTY->setText(numberText(lacking));
      picker.Show(vb::vbModal);
      // Show is modal, so this runs once the picker has closed, whichever way it was closed.
      accounts::accountdocs::afterManualBinding(line, inBelarus());
      LoadToFormAdd(0);
      SetSumAct();
    } catch (const vb::Error& e) {
      vb::showError(e, errorTitle(QStringLiteral("tmStartFormFromMenu_Timer")));
    }
  });
}

// ---------------------------------------------------------------------------------------
// Printing the current document.

void AccountDocumentsPage::printDocument() {
  // Asks forDocument what to print, and asks a second time with the menu's choice when the answer
  // depends on it. With no document row selected, type and document id go in as 0.
  const int row = fgrAct->Row();
  const int country = card().country();
  const bool hasRow = fgrAct->Rows() > 1 && row >= 1 && row < fgrAct->Rows();
  const int type = hasRow ? static_cast<int>(numberIn(fgrAct, row, aTypeId)) : 0;
  const double vat = typedNumber(card().vatText()).value_or(0);
  const QString layout = ReadPar(96, vb::Variant(QStringLiteral("0")));
  const std::int32_t doc = hasRow ? CurrentAct : 0;
  accounts::accountprint::Request r = accounts::accountprint::forDocument(country, layout, type, vat, 0, doc);
  if (r.output == accounts::accountprint::Output::AskTaxMenu) {
    // Cleared so that an earlier choice cannot count: the menu items set 1 or 2, and 0 left after
    // the popup means neither was clicked.
    PrintChoice = 0;
    card().PopupMenu(mnuPrint);
    r = accounts::accountprint::forDocument(country, layout, type, vat, PrintChoice, doc);
    if (r.output == accounts::accountprint::Output::AskTaxMenu) return;  // the menu was closed
  }
  switch (r.output) {
    case accounts::accountprint::Output::Report:
      OpenTab = 1;
      CurrentAccount = card().accountId();
      // A document without a second parameter asks for it as 0, whatever was asked last.
      card().showPreview(ReportRequest(r.code).withParams(r.param, r.param2));
      return;
    case accounts::accountprint::Output::ExcelAct:
      return PrintExcelActStart();
    case accounts::accountprint::Output::ExcelTaxInvoice:
      return PrintExcelPDVStart();
    default:
      return;
  }
}

// Gives the selected row's id, number, date and worker as shown in the list, or an empty document
// when no row is selected.
printing::AccountDocument AccountDocumentsPage::chosenDocument() const {
  const int row = fgrAct->Row();
  if (row < 1 || row >= fgrAct->Rows()) return {};
  return {fgrAct->TextMatrix(row, aId), fgrAct->TextMatrix(row, aNumber), fgrAct->TextMatrix(row, aDate),
          fgrAct->TextMatrix(row, aWorker)};
}

AccountPage::PrintOptions AccountDocumentsPage::printOptions() const {
  // The values fill PrintOptions by position, so their order must match its fields.
  return {txDover->Text(), chDateDontPrintInAct->Value() == vb::vbChecked, chPrintBuyer->Value() == vb::vbChecked,
          chMater->Value() == vb::vbChecked};
}

// The Excel blanks of a document: only for a current document of an account with a client.
void AccountDocumentsPage::excelDocument(const QString& job) {
  const int row = fgrAct->Row();
  if (fgrAct->Rows() < 2 || row < 1 || row >= fgrAct->Rows()) return;
  const QString client = card().clientTag();
  if (client.trimmed().isEmpty() || !vb::Variant(client).isNumeric()) {
    vb::MsgBox(QStringLiteral("Укажите клиента!"), vb::vbExclamation, vb::appTitle());
    return;
  }
  // The rate is cut to a whole number, 7.5 to 7, and one that cannot be read as a number counts as
  // 0.
  const auto vat = static_cast<std::int16_t>(typedNumber(card().vatText()).value_or(0));
  // The job receives its arguments by position: document id, number, VAT rate, client id.
  Jobs::run(job, {vb::Variant(CurrentAct), vb::Variant(fgrAct->TextMatrix(row, aNumber)), vb::Variant(vat),
                  vb::Variant(vb::Variant(client).toLong())},
            QStringLiteral("Печать"));
}

void AccountDocumentsPage::PrintExcelActStart() { excelDocument(QStringLiteral("PrintExcelAct")); }
void AccountDocumentsPage::PrintExcelPDVStart() { excelDocument(QStringLiteral("PrintExcelPDV")); }
