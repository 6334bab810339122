#include "accounts/windows/AccountReportSource.h"

#include "CheckBox.h"
#include "FlexGrid.h"
#include "accounts/windows/frmAccount.h"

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
QString AccountReportSource::txDover() const { return w().txDover->Text(); }
QString AccountReportSource::cbmGoal() const { return w().cbmGoal->Text(); }
bool AccountReportSource::chDateDontPrintInAct() const { return w().chDateDontPrintInAct->Value() == vb::vbChecked; }
bool AccountReportSource::opA4() const { return w().opA4->Value(); }
bool AccountReportSource::opA5() const { return w().opA5->Value(); }
bool AccountReportSource::chPrintBuyer() const { return w().chPrintBuyer->Value() == vb::vbChecked; }
bool AccountReportSource::chMater() const { return w().chMater->Value() == vb::vbChecked; }
int AccountReportSource::fgrWorkRows() const { return w().fgrWork->Rows(); }
QString AccountReportSource::fgrWork(int row, int col) const { return w().fgrWork->TextMatrix(row, col); }
int AccountReportSource::fgrActRows() const { return w().fgrAct->Rows(); }
int AccountReportSource::fgrActRow() const { return w().fgrAct->Row(); }
QString AccountReportSource::fgrAct(int row, int col) const { return w().fgrAct->TextMatrix(row, col); }
