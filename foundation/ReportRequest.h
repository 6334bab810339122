#pragma once
// A window's request for a printout: the print container reads it from the hand-over
// globals (foundation/Globals.h) when it is shown. The request carries every one of them:
// a parameter it is not given is asked for as nothing (0, an empty title, the talons on
// one sheet), never left from an earlier request. One call sets them all and shows the
// container; no window sets the request's globals, names the container or shows it
// itself.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace vb {
class Form;
}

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
  ReportRequest& withParams(std::int32_t first, std::int32_t second = 0) {
    param = first;
    param2 = second;
    return *this;
  }
  // The client whose requisites an A4 talon prints, and its layout: 1 on one sheet, 2 a
  // page a copy.
  ReportRequest& forTalon(std::int32_t client, std::int16_t a4Layout) {
    talonClient = client;
    talonA4Layout = a4Layout;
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
  QString title;                    // ReportTitle
  std::int32_t param = 0;           // ReportParam
  std::int32_t param2 = 0;          // ReportParam2
  std::int32_t talonClient = 0;     // TalonClient
  std::int16_t talonA4Layout = 1;   // TalonA4Layout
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

// The print container while it is loaded, nullptr when it is not (a window keeping the
// preview it asked for, to close it with itself).
vb::Form* ShownReportContainer();
// Whether a form of this name is the print container (a drawing that differs on its pages).
bool IsReportContainer(const QString& formName);

// Whether the print container is there (FormAvailable), for a window that does something
// of its own before it asks for a printout only the container can make (numbering a
// talon).
bool ReportContainerAvailable();
