#include "staff/windows/WageReportSource.h"

#include <algorithm>

#include "FlexGrid.h"
#include "staff/WageCalculation.h"
#include "staff/windows/frmWage.h"

printing::WageSource* WageReportSource::find() {
  auto* window = dynamic_cast<frmWage*>(vb::Forms::find(QString::fromLatin1(frmWage::FormName)));
  if (!window) return nullptr;
  static WageReportSource source;
  source.window_ = window;
  return &source;
}

int WageReportSource::rowCount() const {
  return window_ && window_->fgrWork ? std::max(0, window_->fgrWork->Rows() - 1) : 0;
}

printing::WageRow WageReportSource::row(int i) const {
  printing::WageRow r;
  if (!window_ || !window_->fgrWork) return r;
  const vb::FlexGrid& grid = *window_->fgrWork;
  const int row = i + 1;
  auto cell = [&](int col) { return col < grid.Cols() ? grid.TextMatrix(row, col) : QString(); };
  // A worker row has no number.
  r.worker = cell(wages::kNumber).isEmpty();
  const wages::Method method = wages::MethodOf(window_->request());
  if (method == wages::Method::RecordedWorks || method == wages::Method::Service) {
    if (r.worker) {
      r.name = cell(wages::kLineWork);
    } else {
      r.model = cell(wages::kModel);
      r.barCode = cell(wages::kLineBarCode);
      r.work = cell(wages::kLineWork);
      r.price = cell(wages::kLinePrice);
    }
    r.quantity = cell(wages::kLineQty);
    r.sum = cell(wages::kLineSum);
  } else {
    if (r.worker) {
      r.name = cell(wages::kModel);
    } else {
      r.model = cell(wages::kModel);
      r.specType = cell(wages::kSpec);
      r.price = cell(wages::kPrice);
    }
    r.quantity = cell(wages::kCount);
    r.sum = cell(wages::kSum);
    r.time = cell(wages::kTime);
  }
  return r;
}

vb::Date WageReportSource::periodBegin() const { return window_ ? window_->request().begin : vb::Date(); }
vb::Date WageReportSource::periodEnd() const { return window_ ? window_->request().end : vb::Date(); }
std::int32_t WageReportSource::worker() const { return window_ ? window_->request().worker : 0; }
