#pragma once
// The works diagram (11): the works issued in the main window's period charted by month
// and specification class on a landscape page, the counts over the bars, and under the
// heading a table of each class's largest and smallest month, its average a month and
// its total. Without the main window there is no period and nothing is charted.
#include <QString>
#include <cstdint>

namespace print {
class ReportLayout;
class Page;
}  // namespace print

void PrintDgrm(print::ReportLayout& L, bool blExcel);
// One statistics row (lbZapr, lbRec or lbMan) from class i of WorkStats.
void PrintAnalizString(print::Page& page, const QString& lbWork, std::int16_t i);
