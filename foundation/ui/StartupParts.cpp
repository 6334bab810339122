#include "foundation/ui/StartupParts.h"

#include "Form.h"
#include "foundation/ProcedureJob.h"
#include "foundation/Registry.h"
#include "foundation/ui/Startup.h"
#include "foundation/ui/frmJrn.h"
#include "foundation/ui/frmLoad.h"
#include "foundation/ui/frmPassword.h"

void RegisterStartupParts() {
  // The start, the login and the database connection.
  vb::Forms::registerForm<frmPassword>();
  vb::Forms::registerForm<frmLoad>();
  Jobs::registerJob(QStringLiteral("Main"), procedureJob(&Main));
  Jobs::registerJob(QStringLiteral("CompactRepareDatabase"), procedureJob(&CompactRepareDatabase));
  Jobs::registerJob(QStringLiteral("CloseMainDatabase"), procedureJob(&CloseMainDatabase));
  Jobs::registerJob(QStringLiteral("UnloadAll"), procedureJob(&UnloadAll));
  Jobs::registerJob(QStringLiteral("DetermConnection"),
                    [](const JobArgs&) { return vb::Variant(DetermConnection()); });
  Jobs::registerJob(QStringLiteral("PathToServerBase"),
                    [](const JobArgs&) { return vb::Variant(PathToServerBase()); });
  // The event journal of one document, opened from the windows that keep one.
  vb::Forms::registerForm<frmJrn>();
}
