// Receiving a cartridge: "Добавить" handed to the tab's page, storing a new card with its
// reception work, and the defaults kept for the next card.
#include <QTimer>

#include "foundation/DataAccess.h"
#include "CheckBox.h"
#include "Clock.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Image.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridges/BarCodes.h"
#include "cartridges/clsCart.h"
#include "cartridges/clsRegBarCode.h"
#include "cartridges/windows/CartPage.h"
#include "clients/clsClient.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "foundation/Work.h"

namespace {
}  // namespace

void frmCart::WriteDefault() {
  if (header_.modelId != 0) SetPar(3, QString::number(header_.modelId));
  if (CurrentClient != 0) SetPar(4, QString::number(CurrentClient));
}

// ---------------------------------------------------------------------------------------
// "Добавить".

void frmCart::chNew_Click() {
  try {
    const int tab = tbDoc->Tab();
    if (adding()) {
      if (CartPage* p = page(tab))
        p->mayStartNewRow();
      return;
    }
    hideEditors();
    if (tab != kProperties) fgrWork->setScrollBars(2);
    if (tab != kProperties && ExistEmptyString(fgrWork, 0)) fgrWork->setRows(fgrWork->Rows() - 1);
    fgrWork->setCol(0);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" chNew_Click"));
  }
}

void frmCart::AddNewCart() {
  try {
    cartridges::cardpost::NewCard card;
    card.modelId = propId(kRowModel);
    card.modelName = prop(kRowModel);
    card.typeId = header_.typeId;
    card.clientId = propId(kRowOwner);
    card.clientName = prop(kRowOwner);
    card.barcode = prop(kRowBarCode);
    card.countDo = prop(kRowCountDo);
    card.countRemDo = prop(kRowCountRemDo);
    card.totalSum = prop(kRowTotalSum);
    card.remark = prop(kRowRemark);
    if (!cardNumberEmpty()) return;
    const cartridges::cardpost::AddedCard added = cartridges::cardpost::addNewCart(card, vb::Variant(CurrentWorkerId()).toLong());
    if (!added.done) {
      added.refusal().show();
      return;
    }
    CurrentCartCard = added.value.id;
    PackCartId = added.value.id;
    fgrWork->setTextMatrix(kRowCode, 3, QString::number(added.value.id));
    fgrWork->setTextMatrix(kRowInit, 3, added.value.init.toDisplayText());
    setOwner(card.clientId, card.clientName);
    setModel(card.modelId, card.modelName);
    setBarcode(card.barcode);
    if (vb::Forms::IsFormLoaded(QStringLiteral("frmPack"))) {
      AddCartToArrey(added.value.id);
      batchFlag_ = true;
    }
    // The card is stored: its model's first спецификация may be offered now, with no
    // posting open while the worker answers or edits it.
    clsCart stored;
    stored.setInit(added.value.id);
    stored.SpecPresentActive();
    for (int t = kWorks; t <= kEternal; ++t) tbDoc->setTabEnabled(t, true);
    SetControls();
    SetCardInfor();
    DrawGraficGradusCart();
    if (barcodeMode()) {
      // The barcode work mode goes on once the handler that stored the card is done with
      // the properties (it still writes to them and unticks "Добавить").
      firstActivation_ = false;
      QTimer::singleShot(0, this, [] {
        if (RegBarCode) RegBarCode->StepNext(0);
      });
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" AddNewCart"));
  }
}
