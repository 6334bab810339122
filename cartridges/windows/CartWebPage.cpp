// The web tab of the cartridge card: the views of the card's page on the site, read only.
#include "FlexGrid.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridges/CardTabs.h"
#include "cartridges/windows/CartPage.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"

using namespace cartridges::cardtabs;

namespace {

class CartWebPage : public CartPage {
 public:
  using CartPage::CartPage;

  void load() override {
    try {
      GridCols = webViewsColumns(grid()->Width());
      dao::Recordset rs = MainDb.OpenRecordset(webViewsSql(), dao::dbOpenSnapshot, 0, {CurrentCartCard});
      RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), -1, -1, -1, -1, -1, -1, -1, -1);
      if (grid()->Cols() > 1) grid()->setFixedCols(1);
      grid()->setScrollBars(2);
      if (grid()->Rows() > 1) grid()->setTopRow(grid()->Rows() - 1);
    } catch (const vb::Error& e) {
      vb::showError(e, handlerTitle(QStringLiteral("LoadToFormWWW")));
    }
  }
  void columnWidths() override { setColumns(webViewsColumns(grid()->Width())); }
  // Nothing to save; the error box has always named the exchange fund's save.
  QString saveName() const override { return QStringLiteral("LoadFromFormEternalCartridge"); }
};

}  // namespace

std::unique_ptr<CartPage> makeCartWebPage(frmCart& card) { return std::make_unique<CartWebPage>(card); }
