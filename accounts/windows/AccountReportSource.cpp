/*
 * Answers the questions of the printing code from what the account window shows at that moment,
 * without reading the database. find() is the way in: it ties the source to the loaded window, and
 * the getters then read that window's controls through w(). Print options and the chosen document
 * come from the documents page instead, so they follow that page's state.
 */
#include "accounts/windows/AccountReportSource.h"

#include "FlexGrid.h"
#include "accounts/windows/AccountPage.h"
#include "accounts/windows/frmAccount.h"

// One static object serves all callers and is pointed at the window anew on each call, so the
// caller must not delete it. The getters dereference the window unchecked and may be used only
// while it exists.
printing::AccountSource* AccountReportSource::find() {
  auto* window = dynamic_cast<frmAccount*>(vb::Forms::find(QString::fromLatin1(frmAccount::FormName)));
  if (!window) return nullptr;
  static AccountReportSource source;
  source.window_ = window;
  return &source;
}

QString AccountReportSource::ID() const { return w().ID->Text(); }
QString AccountReportSource::Number() const { return w().Number->Text(); }
vb::Variant AccountReportSource::dpDate() const { return w().dpDate->Value(); }
QString AccountReportSource::Sum() const { return w().Sum->Text(); }
QString AccountReportSource::txSumwPdv() const { return w().txSumwPdv->Text(); }
QString AccountReportSource::PDV() const { return w().PDV->Text(); }
QString AccountReportSource::txClient() const { return w().txClient->Text(); }
QString AccountReportSource::txClientTag() const { return w().txClient->Tag(); }
QString AccountReportSource::txOrganTag() const { return w().txOrgan->Tag(); }
QString AccountReportSource::txWorker() const { return w().txWorker->Text(); }
QString AccountReportSource::txDover() const { return documents().printOptions().powerOfAttorney; }
QString AccountReportSource::cbmGoal() const { return w().cbmGoal->Text(); }
bool AccountReportSource::chDateDontPrintInAct() const { return documents().printOptions().dateLeftOut; }
bool AccountReportSource::opA4() const { return w().opA4->Value(); }
bool AccountReportSource::opA5() const { return w().opA5->Value(); }
bool AccountReportSource::chPrintBuyer() const { return documents().printOptions().buyerPrinted; }
bool AccountReportSource::chMater() const { return documents().printOptions().materialsShown; }
int AccountReportSource::fgrWorkRows() const { return w().fgrWork->Rows(); }
printing::AccountLine AccountReportSource::fgrWorkLine(int row) const {
  const vb::FlexGrid& g = *w().fgrWork;
  // The fields are filled by position, so this order must follow AccountLine; all six values are
  // texts, and a swap would still compile.
  return {g.TextMatrix(row, frmAccount::cWork), g.TextMatrix(row, frmAccount::cItem),
          g.TextMatrix(row, frmAccount::cUnit), g.TextMatrix(row, frmAccount::cQty),
          g.TextMatrix(row, frmAccount::cPrice), g.TextMatrix(row, frmAccount::cSum)};
}
printing::AccountDocument AccountReportSource::fgrActSelected() const { return documents().chosenDocument(); }

const AccountPage& AccountReportSource::documents() const { return w().page(frmAccount::kDocuments); }
