/*
 * Registers the client windows, the source of the printed cartridge list and the clients' export
 * job, so that other code reaches them through the registries.
 */
#include "clients/windows/ClientsParts.h"

#include "Form.h"
#include "clients/clsClient.h"
#include "clients/windows/ClientCartridgesReportSource.h"
#include "clients/windows/frmClient.h"
#include "clients/windows/frmDiscount.h"
#include "clients/windows/frmOrgan.h"
#include "clients/windows/frmSetupMarket.h"
#include "foundation/Registry.h"
#include "foundation/report_sources/SourceFinder.h"

void RegisterClientsParts() {
  vb::Forms::registerForm<frmOrgan>();
  vb::Forms::registerForm<frmSetupMarket>();
  vb::Forms::registerForm<frmDiscount>();
  vb::Forms::registerForm<frmClient>();
  // The function itself is handed over, not its result, so no client card has to be loaded at this
  // point.
  printing::setSource<printing::ClientCartridgesSource>(&ClientCartridgesReportSource::find);
  Jobs::registerJob(QStringLiteral("ExportClientsListToExcel"), [](const JobArgs&) {
    clsClient().ExportClientsListToExcel();
    return vb::Variant();
  });
}
