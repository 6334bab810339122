#include "foundation/ReportRequest.h"

#include "foundation/Globals.h"
#include "foundation/Registry.h"

bool RequestReport(const ReportRequest& request, const std::function<void()>& stepAside) {
  ReportMode = 2;
  ReportCode = request.code;
  if (request.title) ReportTitle = *request.title;
  if (request.param) ReportParam = *request.param;
  if (request.param2) ReportParam2 = *request.param2;
  const QString container = QStringLiteral("frmCont");
  if (stepAside) {
    if (!FormAvailable(container)) return false;
    stepAside();
  }
  return ShowForm(container, 0) != nullptr;  // modeless
}
