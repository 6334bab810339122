/*
 * Hands a print request to the container through globals, then shows the container or runs its
 * printing job. The globals are written first, so they are in place for the container's check, its
 * window and the job alike.
 */
#include "foundation/ReportRequest.h"

#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "foundation/WindowSide.h"

namespace {
const QString kContainer = QStringLiteral("frmCont");
}  // namespace

void HandOverReport(const ReportRequest& request) {
  ReportMode = request.mode;
  // The label sheets keep the code asked for last.
  if (request.mode == 2) ReportCode = request.code;
  ReportTitle = request.title;
  ReportParam = request.param;
  ReportParam2 = request.param2;
  TalonClient = request.talonClient;
  TalonA4Layout = request.talonA4Layout;
}

bool RequestReport(const ReportRequest& request, const std::function<void()>& stepAside) {
  // The request stays in the globals even when the call then gives false.
  HandOverReport(request);
  if (!request.preview)
    return Jobs::run(kContainer + QStringLiteral(".PrintWithoutPreview"), {}, QStringLiteral("Печать и отчеты"))
        .has_value();
  if (stepAside) {
    // Asked before stepAside, because a caller that had hidden itself would otherwise be left
    // hidden with no container shown.
    if (!ReportContainerAvailable()) return false;
    stepAside();
  }
  return ShowForm(kContainer, 0) != nullptr;  // modeless
}

bool ReportContainerAvailable() { return FormAvailable(kContainer); }

vb::Form* ShownReportContainer() { return windowSide().loadedForm(kContainer); }

bool IsReportContainer(const QString& formName) { return formName == kContainer; }
