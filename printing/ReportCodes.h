#pragma once
// Every report the print container makes, by report code: what the worker calls it, the
// template of its first page, its builder, how its table starts, its Excel export, its
// footer, the orientation it is printed in and the refill of its continuation pages.
// The table is data: each printed form's row is part of its definition beside its builder
// (ReportDefinition.h), added at start by its folder's registration; the invoices and
// acts of this folder are the rows ReportCodes.cpp lists. The resolution of the variants
// (the Belarusian layout, a row's own choice among its templates) is the few functions
// below.
//
// A request names a code that is not in the table (no caller does): the container then
// opens nothing. A code whose builder is not in the program yet answers that its
// document is not part of this version, before the caller steps aside.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ReportLayout.h"
#include "printing/EngineRules.h"

namespace printing {

// The report request as the container reads it when it opens: the globals the caller
// set, and the settings that choose a layout.
struct ReportRequest {
  std::int16_t mode = 2;         // 2 a report, 1 a barcode label sheet
  std::int16_t code = 0;
  std::int32_t param = 0;
  std::int32_t param2 = 0;
  QString title;
  std::int16_t journalKind = 1;  // the works journal's view: 1 all works
  std::int16_t ratingKind = 1;   // 2 the apparatus rating
  bool excelPresent = false;
  bool belarus = false;          // shared setting 37 "2"
  bool ukraine = false;          // shared setting 37 "3"
  QString leftOrRight = QStringLiteral("1");          // local setting 78: the A5 cartridge talon and invoice
  QString apparatusLeftOrRight = QStringLiteral("1"); // local setting 99: the A5 apparatus talon

  // The request the caller left in the globals, with this workstation's settings.
  static ReportRequest fromGlobals();
};

enum class Orientation : std::uint8_t {
  Portrait,
  Landscape,
  LandscapeForA5,  // the Ukrainian invoice: landscape on A5 (ReportParam not 0), portrait on A4
};

struct ReportCode {
  std::int16_t code = 0;
  QString document;       // what the worker calls it («Счет (российский образец)»)
  QString templateName;   // the first page's template; see firstTemplate for the variants
  QString builder;        // the builder run for the pages
  print::TableStart start = print::TableStart::A;
  bool excel = false;     // the Excel button shows (when Excel is there)
  QString excelBuilder;   // the builder the export runs ("" none)
  int excelWidth = 0;     // W: the export fits the widths of the columns C to C + W
  FooterKind footer = FooterKind::TimeAndPage;
  bool pageTextOnlyInBelarus = false;  // 7, 8, 35: no print time in the Belarusian layout
  Orientation orientation = Orientation::Portrait;
  QString refill;         // a continuation page's refill: the header routine it runs, "header" for
                          // header controls set or hidden without one, "" for nothing
  bool titleOnReport = false;  // lbReport(2) := ReportTitle before the builder runs
  // The Belarusian layout's template and builders ("" when the code has none).
  QString belarusTemplate;
  QString belarusBuilder;
  QString belarusExcelBuilder;
  // When the Belarusian layout applies in Belarus (empty: always).
  std::function<bool(const ReportRequest&)> belarusFor;
  // The first page's template chosen by the request and settings (empty: the row's, or
  // the Belarusian one).
  std::function<QString(const ReportRequest&)> templateVariant;
  bool secondExcel = false;  // the preview's second export, outside Belarus
  // The engine's group rows besides lbGroup1 (EngineRules.h), and the group row a page
  // break leaves current.
  QStringList groupArrays;
  std::int16_t groupIndexAfterBreak = 0;
};

// The table, by code.
std::vector<ReportCode> reportCodes();
// Adds a row at start (a row of the same code is replaced).
void addReportCode(const ReportCode& row);
// The row of the code; nullptr for a code not in the table.
const ReportCode* findReportCode(int code);

// Tests: a report that is none of the program's (the tests' report), looked up like the
// table's rows until removed.
void addReportCodeForTests(const ReportCode& row);
void removeReportCodeForTests(int code);

// Settings 78 and 99 choose the left ("1") or right ("2") half of an A5 form; anything
// else is taken as the left one, so that a report never goes without its template.
bool rightHalf(const QString& setting);

// What the request's code lays out and runs, its variants resolved: the row's own choice
// of template, else the Belarusian layout where the row has one and it applies.
QString firstTemplate(const ReportCode& row, const ReportRequest& r);
QString pageBuilder(const ReportCode& row, const ReportRequest& r);
QString excelBuilder(const ReportCode& row, const ReportRequest& r);

// Printer orientation: 1 portrait, 2 landscape.
int PrinterOrientation(const ReportCode& row, std::int32_t reportParam);

// The buttons of the preview: cmbExcel (only with Excel there) and the second export of
// a row that has one, outside Belarus.
bool excelButtonShown(const ReportCode& row, const ReportRequest& r);
bool secondExcelButtonShown(const ReportCode& row, const ReportRequest& r);

// What keeps the container from opening for the request: nullopt when it can open; ""
// when there is nothing to open (a code not in the table, an unknown mode); else the
// name of what this version of the program does not have yet (the document of a code
// whose builder is not in the program). The label sheets (mode 1) always open.
std::optional<QString> missingFor(const ReportRequest& r);

}  // namespace printing
