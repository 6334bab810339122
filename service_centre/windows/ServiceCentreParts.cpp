/*
 * Registers the reference data window and the apparatus card with the form catalogue.
 */
#include "service_centre/windows/ServiceCentreParts.h"

#include "Form.h"
#include "service_centre/windows/frmAppCard.h"
#include "service_centre/windows/frmSetupServ.h"

void RegisterServiceCentreParts() {
  vb::Forms::registerForm<frmSetupServ>();
  vb::Forms::registerForm<frmAppCard>();
}
