#include "main_window/PriceListReportSource.h"

#include "FlexGrid.h"
#include "foundation/Globals.h"
#include "main_window/MainWindowGlobals.h"
#include "main_window/frmStartN.h"

printing::PriceListSource* PriceListReportSource::find() {
  auto* window = dynamic_cast<frmStartN*>(vb::Forms::find(QString::fromLatin1(frmStartN::FormName)));
  if (!window) return nullptr;
  static PriceListReportSource source;
  source.window_ = window;
  return &source;
}

int PriceListReportSource::rows() const { return window_->fgrWork[3]->Rows(); }
int PriceListReportSource::cols() const { return window_->fgrWork[3]->Cols(); }
QString PriceListReportSource::cell(int row, int col) const { return window_->fgrWork[3]->TextMatrix(row, col); }

void PriceListReportSource::sortByType() {
  SortAscendingOnce = 1;
  EditCell.Col = 2;
  window_->Sort(window_->fgrWork[3]);
}
