// Deleting from the card ("Удалить", the popup's "Удалить строку", the Delete key),
// handed to the tab's page: the whole card on the properties tab, the current work on
// the works tab, the current line on the goods tab. The questions come first; each
// deletion is one posting of the core (cartridges/CardDeletion.h), whose messages show
// once it has ended.
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Runtime.h"
#include "VbError.h"
#include "cartridges/CardDeletion.h"
#include "cartridges/CardTabs.h"
#include "cartridges/clsCart.h"
#include "cartridges/windows/CartPage.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/HeldMessages.h"
#include "foundation/ui/MainWindowParts.h"
#include "foundation/TestPeriod.h"


void frmCart::mnuDelete_Click() {
  try {
    hideEditors();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuDelete_Click"));
    return;
  }
  // The tab's page checks, asks and deletes.
  try {
    deleteRow(tbDoc->Tab(), fgrWork->Row());
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" DeleteRecord"));
  }
}
