// The goods search of the positions page: a good found by words of its name or by its
// barcode becomes one new position. The worker types its quantity (and its price when
// the good has none), the row is stored and the adding ends with it.
#include <algorithm>

#include "Dialogs.h"
#include "VbError.h"
#include "accounts/windows/AccountPositionsPage.h"
#include "foundation/ui/GoodsSearchBox.h"
#include "foundation/ui/GridUtils.h"

using accounts::accountcard::numberText;

namespace {
using enum frmAccount::Col;
}  // namespace

void AccountPositionsPage::makeGoodsSearch() {
  stWork = MakeGoodsSearch(card().client(), QStringLiteral("stWork"));
  if (!stWork) return;
  vb::Control* box = stWork->box();
  box->setHeight(GoodsSearchBox::InitHeight());
  stWork->onFind() = [this] { stWork_Find(); };
  stWork->onGridFill() = [this] { stWork_GridFill(); };
  stWork->onNoFind() = [this] { stWork_NoFind(); };
  stWork->onKeyEscape() = [this] { stWork_NoFind(); };
  box->GotFocus = [box] { box->ZOrder(0); };
}

void AccountPositionsPage::stWork_GridFill() {
  // The control grows over the grid to show what it found.
  const int rows = std::min(stWork->RowsVisibleGrid(), stWork->GridRows());
  stWork->box()->setHeight((3 + rows) * stWork->RowHeight() - 50);
}

void AccountPositionsPage::stWork_NoFind() { stWork->box()->setHeight(3 * stWork->RowHeight() - 50); }

void AccountPositionsPage::stWork_Find() {
  try {
    vb::Control* box = stWork->box();
    box->setHeight(GoodsSearchBox::InitHeight());
    box->ZOrder(0);
    // "Добавить" with its checks (client, organisation, period, the account stored); its
    // empty row opens no group list: the good fills it.
    singlePick_ = true;
    pickStarting_ = true;
    frmAccount& f = card();
    vb::FlexGrid* fgrWork = grid();
    if (!f.adding()) {
      f.tickNew(true);
    } else {
      f.InitAdds();
      if (!ExistEmptyString(fgrWork, cId)) f.chNew_Click();
    }
    pickStarting_ = false;
    if (!f.adding() || !ExistEmptyString(fgrWork, cId)) {
      singlePick_ = false;
      return;
    }
    const int row = fgrWork->Rows() - 1;
    fgrWork->setRow(row);
    fgrWork->setTextMatrix(row, cNo, QString::number(row));
    fgrWork->setTextMatrix(row, cGroupId, QString::number(stWork->CodeGrp()));
    fgrWork->setTextMatrix(row, cGroup, stWork->NameGrp());
    fgrWork->setTextMatrix(row, cItemId, QString::number(stWork->CodeTovar()));
    fgrWork->setTextMatrix(row, cItem, stWork->NameTovar());
    fgrWork->setTextMatrix(row, cUnit, stWork->NameUnit());
    fgrWork->setTextMatrix(row, cPrice, numberText(accounts::accountcard::goodsPrice(stWork->CodeTovar(), discountPercent())));
    EditCell.Row = static_cast<std::int16_t>(row);
    EditCell.Col = cQty;
    fgrWork->SetFocus();
    f.fgrWork_DblClick();
  } catch (const vb::Error& e) {
    pickStarting_ = false;
    vb::showError(e, errorTitle(QStringLiteral("stWork_Find")));
  }
}
