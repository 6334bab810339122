#pragma once
// The main window's price grid (fgrWork(3)) as the price lists read it while they are
// built (printing/ReportSource.h). The cartridge list has the grid sorted by type with
// the window's own sort, ascending, and the grid stays so.
#include <QPointer>

#include "printing/ReportSource.h"

class frmStartN;

class PriceListReportSource final : public printing::PriceListSource {
 public:
  // The loaded main window's source; nullptr when it is not loaded.
  static printing::PriceListSource* find();

  int rows() const override;
  int cols() const override;
  QString cell(int row, int col) const override;
  void sortByType() override;

 private:
  QPointer<frmStartN> window_;
};
