/*
 * Reads the wage window's grid for the wage printouts, together with the period and the worker of
 * the request the window holds. The finder re-aims one static source at the loaded window, and a
 * window closed since then reads as no rows, default dates and worker 0.
 */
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
  // A column beyond the grid's present ones reads as empty; the row is not checked and must be
  // below rowCount().
  auto cell = [&](int col) { return col < grid.Cols() ? grid.TextMatrix(row, col) : QString(); };
  // A worker row has no number.
  r.worker = cell(staff::kNumber).isEmpty();
  // The window's own request decides the set of columns, since the two groups of methods lay the
  // grid out differently.
  const staff::Method method = staff::MethodOf(window_->request());
  if (method == staff::Method::RecordedWorks || method == staff::Method::Service) {
    if (r.worker) {
      r.name = cell(staff::kLineWork);
    } else {
      r.model = cell(staff::kModel);
      r.barCode = cell(staff::kLineBarCode);
      r.work = cell(staff::kLineWork);
      r.price = cell(staff::kLinePrice);
    }
    r.quantity = cell(staff::kLineQty);
    r.sum = cell(staff::kLineSum);
  } else {
    // Here a worker's name stands in the column that holds the model on the other rows, so
    // r.worker must be settled first.
    if (r.worker) {
      r.name = cell(staff::kModel);
    } else {
      r.model = cell(staff::kModel);
      r.specType = cell(staff::kSpec);
      r.price = cell(staff::kPrice);
    }
    r.quantity = cell(staff::kCount);
    r.sum = cell(staff::kSum);
    r.time = cell(staff::kTime);
  }
  return r;
}

vb::Date WageReportSource::periodBegin() const { return window_ ? window_->request().begin : vb::Date(); }
vb::Date WageReportSource::periodEnd() const { return window_ ? window_->request().end : vb::Date(); }
std::int32_t WageReportSource::worker() const { return window_ ? window_->request().worker : 0; }
