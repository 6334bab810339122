#pragma once
// The main window's price grid as the price lists read it.
#include <QString>
#include <QStringList>

namespace printing {

// A row of the goods price grid: the goods' group, name and unit, the selling price and
// the last purchase price, as the grid shows them.
struct GoodsPriceRow {
  QString group, name, unit, price, lastPurchasePrice;
};

// A row of the cartridge price grid: the cartridge type, the manufacturer and the model;
// the prices of the TovarsSpecType rows in the order of their table (the first type's
// price first), and the exchange-fund price ("" where the grid has no such column).
struct CartridgePriceRow {
  QString type, manufacturer, model;
  QStringList typePrices;
  QString exchangeFundPrice;
};

// The main window's price grid (fgrWork(3)) as the price lists 27 and 32 read it: rows 1
// to rows() - 1 below the captions, a row as the goods list or the cartridge list shows
// it.
class PriceListSource {
 public:
  virtual ~PriceListSource() = default;
  virtual int rows() const = 0;
  virtual GoodsPriceRow goodsRow(int row) const = 0;
  virtual CartridgePriceRow cartridgeRow(int row) const = 0;
  // The cartridge list prints by type: the window sorts its grid by type, ascending, and
  // keeps it so.
  virtual void sortByType() = 0;
};

}  // namespace printing
