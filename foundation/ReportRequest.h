#pragma once
// A window's request for a printout: the print container (frmCont) reads it from the
// hand-over globals (foundation/Globals.h) when it is shown. One call sets them and
// shows the container.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

struct ReportRequest {
  // A bare report code is a request of its own.
  ReportRequest(std::int16_t reportCode) : code(reportCode) {}
  ReportRequest& titled(const QString& text) {
    title = text;
    return *this;
  }
  ReportRequest& withParams(std::int32_t first, std::optional<std::int32_t> second = std::nullopt) {
    param = first;
    param2 = second;
    return *this;
  }

  std::int16_t code = 0;               // ReportCode
  std::optional<QString> title;        // ReportTitle; left as it was when not given
  std::optional<std::int32_t> param;   // ReportParam; the same
  std::optional<std::int32_t> param2;  // ReportParam2; the same
};

// Sets the request (ReportMode 2, a report) and shows the print container modeless. A window that steps aside for
// the container (`stepAside`, usually its Hide) does so only when the container is there
// (FormAvailable): otherwise it stays as it is and the call gives false. Without
// `stepAside` the container is shown straight away. True when it was shown.
bool RequestReport(const ReportRequest& request, const std::function<void()>& stepAside = {});
