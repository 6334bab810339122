/*
 * Holds the table of report codes and resolves a request against its row: first template, page and
 * Excel builders, orientation and preview buttons. The rows listed here are made when the table is
 * first touched; addReportCode adds others or replaces a row of the same code. The functions take
 * the row and the request as arguments, so after fromGlobals has read the globals and settings the
 * answers rest on that snapshot. missingFor joins the table to the builder registry, since a row
 * can exist before its builder is registered.
 */
#include "printing/ReportCodes.h"

#include <map>

#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "printing/ReportBuilders.h"
#include "printing/ReportDefinition.h"

namespace printing {

namespace {

using print::TableStart;
constexpr auto A = TableStart::A, B = TableStart::B, E = TableStart::E;
constexpr auto Both = FooterKind::TimeAndPage;
constexpr auto P = Orientation::Portrait;

// One row as the table below writes it (defineReport's).
ReportCode row(int code, const char* document, const char* templateName, const char* builder, TableStart start, int w,
               FooterKind footer, Orientation orientation, const char* refill) {
  return defineReport(code, document, templateName, builder, start, w, footer, orientation, refill).row;
}

// The rows of this folder's invoices and acts; every other form's row comes with its
// definition (ReportDefinition.h).
std::map<int, ReportCode> makeTable() {
  std::map<int, ReportCode> t;
  for (ReportCode r : {
           row(24, "Счет (российский образец)", "rptAccount", "PrintAccount", A, 6, Both, P, "PrintAccountHeaderNew"),
           row(25, "Акт выполненных работ", "rptAct", "PrintAct", A, 6, Both, P, "PrintAccountHeaderAct"),
           row(29, "Счет (белорусский образец)", "rptAccountB", "PrintAccountBel", A, 8, Both, P, "PrintAccountHeaderBel"),
           row(30, "Акт выполненных работ (белорусский образец)", "rptActB", "PrintActBel", A, 8, Both, P,
               "PrintAccountHeaderAct"),
           row(37, "Расходная накладная", "rptRN", "PrintRN", A, 6, Both, P, "PrintHeaderRN"),
           row(38, "Счет (белорусский образец 1С)", "rptAccountB1C", "PrintAccountBel1C", A, 8, Both, P, "header"),
           row(39, "Счет (украинский образец)", "rptAccountU", "PrintAccountUkr", A, 6, Both,
               Orientation::LandscapeForA5, "header"),
           row(48, "Акт с реквизитами по картриджам", "rptActR", "PrintActR", B, 0, Both, P, "PrintHeaderActR"),
           row(49, "Товарный чек", "rptCashMemo", "PrintCashMemo", B, 0, Both, P, "header"),
           row(52, "Счет (образец 1С)", "rptAccount1C", "PrintAccountRu1C", A, 0, Both, P, "header"),
           row(54, "Акт с реквизитами по аппаратам", "rptActRService", "PrintActRService", E, 0, Both, P, "header"),
           row(57, "Акт (образец Doshel)", "rptActDoshel", "PrintActDoshel", B, 0, Both, P, ""),
       })
    t[r.code] = r;
  // The Ukrainian invoice: A4, or the left or right half of an A5 sheet by setting 78.
  t[39].templateVariant = [](const ReportRequest& r) {
    // Param 0 wins over setting 78; with param 1 and the setting "2" the template is
    // rptAccountUA5R. PrinterOrientation tests the same param, so the two must change together.
    if (r.param == 0) return QStringLiteral("rptAccountU");
    return rightHalf(r.leftOrRight) ? QStringLiteral("rptAccountUA5R") : QStringLiteral("rptAccountUA5");
  };
  return t;
}

// Made on the first call, so a registration at start finds the listed rows already in place. Map
// nodes do not move: a row pointer held by a container survives later additions, and a replaced
// row changes under it.
std::map<int, ReportCode>& table() {
  static std::map<int, ReportCode> rows = makeTable();
  return rows;
}

std::map<int, ReportCode>& testRows() {
  static std::map<int, ReportCode> rows;
  return rows;
}

// The Belarusian template is the switch: a row without one keeps its ordinary builders too,
// whatever its other Belarusian fields hold.
bool belarusLayout(const ReportCode& row, const ReportRequest& r) {
  if (!r.belarus || row.belarusTemplate.isEmpty()) return false;
  return !row.belarusFor || row.belarusFor(r);
}

}  // namespace

ReportRequest ReportRequest::fromGlobals() {
  ReportRequest r;
  r.mode = ReportMode;
  // The qualifier picks the global variable; inside this namespace the plain name is the struct.
  r.code = ::ReportCode;
  r.param = ReportParam;
  r.param2 = ReportParam2;
  r.title = ReportTitle;
  r.journalKind = JournalKind;
  r.ratingKind = RatingKind;
  r.excelPresent = ExcelPresent;
  // Compared as trimmed text, so " 2 " still means Belarus; with any value but "2" or "3" both
  // flags stay false.
  const QString country = ReadParTotal(37, vb::Variant(1)).trimmed();
  r.belarus = country == QLatin1String("2");
  r.ukraine = country == QLatin1String("3");
  r.leftOrRight = ReadPar(78, vb::Variant(1));
  r.apparatusLeftOrRight = ReadPar(99, vb::Variant(1));
  return r;
}

std::vector<ReportCode> reportCodes() {
  std::vector<ReportCode> rows;
  for (const auto& [code, row] : table()) rows.push_back(row);
  return rows;
}

void addReportCode(const ReportCode& row) { table()[row.code] = row; }

// The table is searched first, so a test row whose code is also in the table is not found. The
// pointer to a test row dies when that row is removed.
const ReportCode* findReportCode(int code) {
  const auto it = table().find(code);
  if (it != table().end()) return &it->second;
  const auto test = testRows().find(code);
  return test != testRows().end() ? &test->second : nullptr;
}

void addReportCodeForTests(const ReportCode& row) { testRows()[row.code] = row; }
void removeReportCodeForTests(int code) { testRows().erase(code); }

bool rightHalf(const QString& setting) { return setting.trimmed() == QLatin1String("2"); }

// A row's own variant goes before the Belarusian template, but pageBuilder does not consult it: a
// row with both must return a template that fits the builder chosen there.
QString firstTemplate(const ReportCode& row, const ReportRequest& r) {
  if (row.templateVariant) return row.templateVariant(r);
  return belarusLayout(row, r) ? row.belarusTemplate : row.templateName;
}

QString pageBuilder(const ReportCode& row, const ReportRequest& r) {
  return belarusLayout(row, r) ? row.belarusBuilder : row.builder;
}

// In the Belarusian layout an empty export builder stays empty; the ordinary one is not taken
// instead.
QString excelBuilder(const ReportCode& row, const ReportRequest& r) {
  return belarusLayout(row, r) ? row.belarusExcelBuilder : row.excelBuilder;
}

int PrinterOrientation(const ReportCode& row, std::int32_t reportParam) {
  switch (row.orientation) {
    case Orientation::Landscape: return print::kLandscape;
    case Orientation::LandscapeForA5: return reportParam != 0 ? print::kLandscape : print::kPortrait;
    case Orientation::Portrait: break;
  }
  return print::kPortrait;
}

bool excelButtonShown(const ReportCode& row, const ReportRequest& r) { return r.excelPresent && row.excel; }

// Asks for the country itself, not belarusLayout, so the button is hidden in Belarus even for a
// row without a Belarusian layout.
bool secondExcelButtonShown(const ReportCode& row, const ReportRequest& r) {
  return r.excelPresent && row.secondExcel && !r.belarus;
}

// An empty string and nullopt differ: the first blocks silently, the second lets the container
// open. Mode 2 with code 24 gives "Счет (российский образец)" until PrintAccount is registered,
// then nullopt. Only the page builder counts; a missing export builder does not block.
std::optional<QString> missingFor(const ReportRequest& r) {
  // The label sheets need no report code.
  if (r.mode == 1) return std::nullopt;
  if (r.mode != 2) return QString();
  const ReportCode* row = findReportCode(r.code);
  if (!row) return QString();
  if (!findBuilder(pageBuilder(*row, r))) return row->document;
  return std::nullopt;
}

}  // namespace printing
