#include "cartridges/windows/CartBillReportSource.h"

#include "FlexGrid.h"
#include "cartridges/windows/frmCartBill.h"
#include "foundation/Globals.h"

printing::CartBillSource* CartBillReportSource::find() {
  auto* window = dynamic_cast<frmCartBill*>(vb::Forms::find(QString::fromLatin1(frmCartBill::FormName)));
  if (!window) return nullptr;
  static CartBillReportSource source;
  source.window_ = window;
  return &source;
}

QString CartBillReportSource::number() const { return QString::number(CurrentCartBill); }
vb::Variant CartBillReportSource::dtDate() const { return window_->dtDate->Value(); }
QString CartBillReportSource::txtWorkerFrom() const { return window_->txtWorkerFrom->Text(); }
QString CartBillReportSource::cbmWorkerTo() const { return window_->cbmWorkerTo->Text(); }
QString CartBillReportSource::txtRem() const { return window_->txtRem->Text(); }
int CartBillReportSource::fgrWorkRows() const { return window_->fgrWork->Rows(); }
QString CartBillReportSource::fgrWork(int row, int col) const { return window_->fgrWork->TextMatrix(row, col); }
