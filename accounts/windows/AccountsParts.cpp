#include "accounts/windows/AccountsParts.h"

#include "Form.h"
#include "accounts/windows/AccountReportSource.h"
#include "accounts/windows/HandOverActForm.h"
#include "accounts/windows/WorkPickerForm.h"
#include "accounts/windows/frmAccount.h"
#include "foundation/report_sources/SourceFinder.h"

void RegisterAccountsParts() {
  vb::Forms::registerForm<frmAccount>();
  vb::Forms::registerForm<frmPartyCart>();
  vb::Forms::registerForm<frmPartyApp>();
  // The exchange fund's hand-over acts.
  vb::Forms::registerForm<frmVcart>();
  vb::Forms::registerForm<frmVcartShip>();
  // The invoices and acts read the account window while they are built.
  printing::setSource<printing::AccountSource>(&AccountReportSource::find);
}
