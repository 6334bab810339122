// The windows and jobs of the program that the main window reaches by name. Each
// subsystem's windows register their own forms, jobs and report sources
// (Register<Subsystem>Parts beside them); a window added to a subsystem touches only its
// folder. Whatever is not registered answers "not part of this version".
#include "app/Catalogue.h"

#include "accounts/windows/AccountsParts.h"
#include "cartridge_setup/windows/CartridgeSetupParts.h"
#include "cartridges/clsCart.h"
#include "cartridges/windows/CartridgesParts.h"
#include "clients/clsClient.h"
#include "clients/windows/ClientsParts.h"
#include "exchange/windows/ExchangeParts.h"
#include "foundation/ui/StartupParts.h"
#include "main_window/ShellParts.h"
#include "printing/windows/PrintingParts.h"
#include "reports/windows/ReportsParts.h"
#include "service_centre/windows/ServiceCentreParts.h"
#include "staff/windows/StaffParts.h"
#include "warehouse/windows/WarehouseParts.h"

void RegisterProgramParts() {
  ConnectLoginFollowUps();
  ConnectSchemaConversions();
  // A client's usual refill step averages the steps of his cards.
  setCardStepSource([](std::int32_t card) { return clsCart().PrognozAvgStepBetweenWorks(card); });

  RegisterShellParts();
  RegisterWarehouseParts();
  RegisterAccountsParts();
  // The account window's documents filled into the centre's Excel blanks.
  RegisterExcelBlankJobs();
  RegisterStartupParts();
  RegisterStaffParts();
  RegisterCartridgeSetupParts();
  RegisterCartridgesParts();
  // The print container, the documents whose builders are in the program and the
  // windows they read.
  RegisterPrintingParts();
  RegisterReportsParts();
  RegisterServiceCentreParts();
  RegisterClientsParts();
  RegisterExchangeParts();
}
