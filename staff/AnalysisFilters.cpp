/*
 * Builds the period caption from two dates without their times.
 */
#include "staff/AnalysisFilters.h"

QString AnalysisPeriodText(const AnalysisFilters& f) {
  return QStringLiteral(" c ") + f.begin.dateOnly().toDisplayText() + QStringLiteral(" по ") +
         f.end.dateOnly().toDisplayText();
}
