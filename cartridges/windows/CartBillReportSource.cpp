/*
 * Feeds the printed transfer note from the open transfer window, so the note shows what the boxes
 * and the grid hold at that moment. A call to find() has to come first, since it ties the source
 * to the loaded window. The readers then need that window to stay open until the note is built.
 */
#include "cartridges/windows/CartBillReportSource.h"

#include "FlexGrid.h"
#include "cartridges/windows/frmCartBill.h"
#include "foundation/Globals.h"

printing::CartBillSource* CartBillReportSource::find() {
  auto* window = dynamic_cast<frmCartBill*>(vb::Forms::find(QString::fromLatin1(frmCartBill::FormName)));
  if (!window) return nullptr;
  // One object serves every call, so the caller must not delete it, and a later find() redirects
  // pointers handed out earlier.
  static CartBillReportSource source;
  source.window_ = window;
  return &source;
}

QString CartBillReportSource::number() const { return QString::number(CurrentCartBill); }
vb::Variant CartBillReportSource::dtDate() const { return window_->dtDate->Value(); }
QString CartBillReportSource::txtWorkerFrom() const { return window_->txtWorkerFrom->Text(); }
QString CartBillReportSource::cbmWorkerTo() const { return window_->cbmWorkerTo->Text(); }
QString CartBillReportSource::txtRem() const { return window_->txtRem->Text(); }
int CartBillReportSource::rows() const { return window_->fgrWork->Rows(); }
printing::CartBillLine CartBillReportSource::line(int row) const {
  const vb::FlexGrid& g = *window_->fgrWork;
  // The braces fill CartBillLine by position, so this order has to follow the order of its fields.
  return {g.TextMatrix(row, frmCartBill::kBarCode), g.TextMatrix(row, frmCartBill::kManuf),
          g.TextMatrix(row, frmCartBill::kType),    g.TextMatrix(row, frmCartBill::kModel),
          g.TextMatrix(row, frmCartBill::kOwner),   g.TextMatrix(row, frmCartBill::kRemark)};
}
