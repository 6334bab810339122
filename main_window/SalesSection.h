#pragma once
// The sales section: the accounts, acts, payments, price lists, debts, shipments and
// profit journals, the view options that choose them, what a row (or a price cell) opens,
// a scanned document and the deletion of an account.
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "Variant.h"
#include "foundation/ReportRequest.h"
#include "foundation/ui/RowsAsRead.h"
#include "main_window/MainWindowPart.h"

namespace vb {
class FlexGrid;
}

class SalesSection : public MainWindowPart {
 public:
  using MainWindowPart::MainWindowPart;

  // «Журнал»: the journal of the view chosen by the view options, the status line telling
  // the load.
  void loadJournal();
  // The report of the view shown; none for the shipments.
  std::optional<ReportRequest> report();
  // «Отгрузка»: the popup of the shipments' windows.
  void shipmentMenu();
  void LoadToFormAccount(std::int32_t accountId);
  void LoadToFormAccountBorg(std::int32_t accountId);
  void LoadToFormPayMent();
  void LoadToFormAct(std::int32_t docId, bool missingOnly);
  void LoadToFormVcart(std::int32_t actId);
  void LoadToFormPriceGoods();
  void LoadToFormPriceCart();
  void LoadToFormProfit();
  void opTypeM_Click(int index);
  void openSalesRow(vb::FlexGrid* g, std::int32_t rowId);
  void openPriceCell(vb::FlexGrid* g, std::int32_t rowId);
  void openAccountOfRow(vb::FlexGrid* grid);
  void barCodeSales(const QString& text);
  void mnuDeleteAcc_Click();
  // The row's right-button menu, the row current.
  void rowMenu(vb::FlexGrid* g);

  // The price lists' prices as the lists read them from the rows, never as their cells
  // show them (a price the cell rounds would never be the stored one): what a typed price
  // is written over, and, once it went in, the price written. Empty for a price not read.
  vb::Variant goodsPriceAsRead(std::int32_t goodsId) const;
  void goodsPriceWritten(std::int32_t goodsId, double price);
  vb::Variant cartPriceAsRead(std::int32_t modelId, std::int32_t specType) const;
  void cartPriceWritten(std::int32_t modelId, std::int32_t specType, double price);

 private:
  RowsAsRead goodsPrices_{QStringLiteral("Tovars"), {{QStringLiteral("PriceSale"), 4}}};
  std::map<std::pair<std::int32_t, std::int32_t>, vb::Variant> cartPrices_;
};
