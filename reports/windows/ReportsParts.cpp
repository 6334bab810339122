#include "reports/windows/ReportsParts.h"

#include "reports/ReportDocuments.h"

void RegisterReportsParts() {
  // The talons, passports, dictionaries, journal, goods, list, stock and price printouts.
  RegisterReportDocuments();
}
