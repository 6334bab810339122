#pragma once
// A window's request for a printout: the print container (frmCont) reads it from the
// hand-over globals (foundation/Globals.h) when it is shown. One call sets them and
// shows the container; no window sets the request's globals or shows the container
// itself.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

struct ReportRequest {
  // A bare report code is a request of its own.
  ReportRequest(std::int16_t reportCode) : code(reportCode) {}
  // The barcode label sheets (ReportMode 1): no report code; the one asked for last stays.
  static ReportRequest labelSheets() {
    ReportRequest r(0);
    r.mode = 1;
    return r;
  }
  ReportRequest& titled(const QString& text) {
    title = text;
    return *this;
  }
  ReportRequest& withParams(std::int32_t first, std::optional<std::int32_t> second = std::nullopt) {
    param = first;
    param2 = second;
    return *this;
  }
  // Printed straight on the current printer, a job a page, without the container's window
  // (the cartridge card's talons with local setting 92 "1").
  ReportRequest& withoutPreview() {
    preview = false;
    return *this;
  }

  std::int16_t mode = 2;               // ReportMode: 2 a report, 1 the label sheets
  std::int16_t code = 0;               // ReportCode
  std::optional<QString> title;        // ReportTitle; left as it was when not given
  std::optional<std::int32_t> param;   // ReportParam; the same
  std::optional<std::int32_t> param2;  // ReportParam2; the same
  bool preview = true;
};

// Sets the request and shows the print container modeless. A window that steps aside for
// the container (`stepAside`, usually its Hide) does so only when the container is there
// (FormAvailable): otherwise it stays as it is and the call gives false. Without
// `stepAside` the container is shown straight away. True when it was shown. A request
// without preview runs the container's printing job instead ("Печать и отчеты" named in
// the message when it is not there).
bool RequestReport(const ReportRequest& request, const std::function<void()>& stepAside = {});

// Sets the request's globals only: a request the window keeps as the last one asked for,
// whether or not it is printed (the cartridge card's talon with straight printing off).
void HandOverReport(const ReportRequest& request);

// Whether the print container is there (FormAvailable), for a window that does something
// of its own before it asks for a printout only the container can make (numbering a
// talon).
bool ReportContainerAvailable();
