#include "main_window/BarCodeField.h"

#include "Dialogs.h"
#include "Keys.h"
#include "Runtime.h"
#include "VbError.h"
#include "accounts/clsAccount.h"
#include "cartridges/BarCodes.h"
#include "cartridges/clsRegBarCode.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/JournalRefresh.h"
#include "foundation/KeyboardLayout.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"
#include "main_window/frmStartN.h"
#include "foundation/ui/ClearCombo.h"
#include "foundation/ErrorBox.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/clsUser.h"

void BarCodeField::txtBarCode_KeyDown(int& KeyCode, int) {
  try {
    // An apparatus' identifier stays as typed (it may hold Cyrillic letters of its own);
    // the lookup tries the Latin reading after it.
    const QString typed = w.txtBarCode->Text().trimmed();
    const QString text = ActiveModule == 3 ? typed : LatinKeysText(typed);
    if (text != w.txtBarCode->Text()) w.txtBarCode->setText(text);
    if (!text.isEmpty() && KeyCode == vb::vbKeyReturn) SetBarCodeAction();
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("txtBarCode_KeyDown"));
  }
}

void BarCodeField::cmbClearBC_Click() {
  w.txtBarCode->setText(QString());
  w.txtBarCode->SetFocus();
}

void BarCodeField::SetBarCodeAction() {
  try {
    const QString text = w.txtBarCode->Text();
    switch (ActiveModule) {
      case 1: return w.cartridges.barCodeCartridges(text);
      case 3: return w.service.barCodeService(text);
      case 6: return w.sales.barCodeSales(text);
      default: return;
    }
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" SetBarCodeAction"));
  }
}

void BarCodeField::useBarCodeMode(bool on) {
  // The barcode work mode starts afresh each time it is chosen or restored at a login.
  if (on)
    RegBarCode = std::make_unique<clsRegBarCode>();
  else
    RegBarCode.reset();
}
