#pragma once
// The main window's price grid (fgrWork(3)) as the price lists read it while they are
// built (foundation/report_sources/PriceListSource.h). The cartridge list has the grid sorted by type with
// the window's own sort, ascending, and the grid stays so.
#include <QPointer>

#include "foundation/report_sources/PriceListSource.h"

class frmStartN;

class PriceListReportSource final : public printing::PriceListSource {
 public:
  // The loaded main window's source; nullptr when it is not loaded.
  static printing::PriceListSource* find();

  int rows() const override;
  printing::GoodsPriceRow goodsRow(int row) const override;
  printing::CartridgePriceRow cartridgeRow(int row) const override;
  void sortByType() override;

 private:
  QPointer<frmStartN> window_;
};
