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

// The goods grid: 2 group, 3 name, 4 unit, 5 selling price, 6 last purchase price.
printing::GoodsPriceRow PriceListReportSource::goodsRow(int row) const {
  const vb::FlexGrid& g = *window_->fgrWork[3];
  return {g.TextMatrix(row, 2), g.TextMatrix(row, 3), g.TextMatrix(row, 4), g.TextMatrix(row, 5),
          g.TextMatrix(row, 6)};
}

// The cartridge grid: 2 type, 3 manufacturer, 4 model, then a spare and a price column
// for each specification type (the s-th type's price in 4 + 2s), and the exchange-fund
// price before the last column.
printing::CartridgePriceRow PriceListReportSource::cartridgeRow(int row) const {
  const vb::FlexGrid& g = *window_->fgrWork[3];
  printing::CartridgePriceRow r{g.TextMatrix(row, 2), g.TextMatrix(row, 3), g.TextMatrix(row, 4), {}, {}};
  const int cols = g.Cols();
  for (int col = 6; col <= cols - 2; col += 2) r.typePrices << g.TextMatrix(row, col);
  if (cols >= 2) r.exchangeFundPrice = g.TextMatrix(row, cols - 2);
  return r;
}

void PriceListReportSource::sortByType() {
  SortAscendingOnce = 1;
  EditCell.Col = 2;
  window_->grids.Sort(window_->fgrWork[3]);
}
