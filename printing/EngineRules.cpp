#include "printing/EngineRules.h"

#include "printing/ReportCodes.h"

#include <algorithm>
#include <initializer_list>

namespace printing {

namespace {
bool oneOf(int code, std::initializer_list<int> codes) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
}  // namespace

FooterKind footerOf(int reportCode, bool belarus) {
  const ReportCode* row = findReportCode(reportCode);
  if (!row) return FooterKind::TimeAndPage;
  if (belarus && row->pageTextOnlyInBelarus) return FooterKind::Page;
  return row->footer;
}

print::ReportRules engineRules(int reportCode, bool belarus) {
  print::ReportRules rules;
  QStringList& arrays = rules.groupArrays;
  if (reportCode == 4) arrays << QStringLiteral("lbGroupS1");
  if (oneOf(reportCode, {6, 7, 8, 9, 10, 13, 33, 35})) arrays << QStringLiteral("lbGroupS1") << QStringLiteral("lbGroupS2");
  const int levels = reportCode == 19 ? 5 : reportCode == 28 ? 4 : reportCode == 20 ? 3 : 1;
  for (int level = 2; level <= levels; ++level) arrays << QStringLiteral("lbGroup%1").arg(level);
  if (oneOf(reportCode, {19, 20, 28})) rules.groupIndexAfterBreak = 1;
  const FooterKind footer = footerOf(reportCode, belarus);
  // Where the print time is not wanted but the footer is written, the footer blanks it.
  rules.footerTime = footer == FooterKind::Time || footer == FooterKind::TimeAndPage;
  rules.footerPageText = footer == FooterKind::Page || footer == FooterKind::TimeAndPage;
  return rules;
}

}  // namespace printing
