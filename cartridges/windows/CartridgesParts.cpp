#include "cartridges/windows/CartridgesParts.h"

#include "Form.h"
#include "cartridges/BarCodeCard.h"
#include "cartridges/windows/CardBarCodeSteps.h"
#include "cartridges/windows/CartBillReportSource.h"
#include "cartridges/windows/CartCardReportSource.h"
#include "cartridges/windows/frmCart.h"
#include "cartridges/windows/frmCartBill.h"
#include "cartridges/windows/frmCartModelProp.h"
#include "foundation/report_sources/SourceFinder.h"

void RegisterCartridgesParts() {
  vb::Forms::registerForm<frmCartModelProp>();
  // The transfer of cartridges between workers.
  vb::Forms::registerForm<frmCartBill>();
  vb::Forms::registerForm<frmCart>();
  // The barcode work mode steers the open card.
  setBarCodeCardFinder(&LoadedCardForBarCodeMode);
  // The passports and the recommendation sheet read the card's works; the transfer note
  // its window.
  printing::setSource<printing::CartCardSource>(&CartCardReportSource::find);
  printing::setSource<printing::CartBillSource>(&CartBillReportSource::find);
}
