#include "printing/EngineRules.h"

#include "printing/ReportCodes.h"

namespace printing {

FooterKind footerOf(int reportCode, bool belarus) {
  const ReportCode* row = findReportCode(reportCode);
  if (!row) return FooterKind::TimeAndPage;
  if (belarus && row->pageTextOnlyInBelarus) return FooterKind::Page;
  return row->footer;
}

print::ReportRules engineRules(int reportCode, bool belarus) {
  print::ReportRules rules;
  if (const ReportCode* row = findReportCode(reportCode)) {
    rules.groupArrays << row->groupArrays;
    rules.groupIndexAfterBreak = row->groupIndexAfterBreak;
  }
  const FooterKind footer = footerOf(reportCode, belarus);
  // Where the print time is not wanted but the footer is written, the footer blanks it.
  rules.footerTime = footer == FooterKind::Time || footer == FooterKind::TimeAndPage;
  rules.footerPageText = footer == FooterKind::Page || footer == FooterKind::TimeAndPage;
  return rules;
}

}  // namespace printing
