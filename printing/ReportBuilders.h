#pragma once
// The builders in the program, by the name the report code table gives them
// ("PrintAccount"). A form's definition registers its builders (ReportDefinition.h,
// printing::addReport); this folder's invoices and acts register theirs at start
// (RegisterPrintingParts):
//
//   printing::registerBuilder(QStringLiteral("PrintAccount"),
//                             {&PrintAccount, [](print::ReportLayout& L) { PrintAccountHeaderNew(L, ...); }});
//
// Until then the container answers that the code's document is not part of this version.
#include <QString>
#include <functional>

#include "ReportLayout.h"

namespace printing {

struct ReportBuilder {
  // Lays the report out on the pages from L.cyCurrentTop (blExcel false), or writes the
  // same content into *L.exSheetReport from L.lnExcelRow (true). It reports its own
  // errors (the box titled "frmCont <its name>") and returns.
  std::function<void(print::ReportLayout& L, bool blExcel)> build;
  // The refill of a continuation page (L.frmPage is the new page): the report's header
  // routine and the captions it repeats. Empty: the page stays as its template made it.
  std::function<void(print::ReportLayout& L)> refill;
  // A continuation page of another template than the first page's. Empty: a new page of
  // the first page's template.
  std::function<std::unique_ptr<print::Page>(print::ReportLayout& L)> newSheet;
};

void registerBuilder(const QString& name, ReportBuilder builder);
void unregisterBuilder(const QString& name);
// nullptr when the program has no builder of that name.
const ReportBuilder* findBuilder(const QString& name);

}  // namespace printing
