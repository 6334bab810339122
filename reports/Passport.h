#pragma once
// The cartridge passports of the card CurrentCartCard, by shared setting 28:
// - 1, the standard passport (rptPassport): the centre's requisites (block 1), the
//   card's model, owner, resource and barcode with its bars, the last ten stages of its
//   life, the forecast of its next visit (none for a written-off card), the memo
//   (block 2, else the warranty text) and the works chart by month;
// - 22, the blank passport (rptPassportBlank) printed onto a pre-printed blank: the same
//   card fields, every stage of the life the card window last worked out, the forecast
//   and the card's work text (else the warranty text), the exchange-fund mark;
//   the bars of both passports, and of the sticker (31), are the card's barcode as stored;
// - 51, the small A6 label: owner, model and today.
// Printing a passport 1 or 22 stores the card's forecast (Card's DatePlan and
// NextWorkType) as the card window does. A card of no row prints the fields empty.
#include <QString>
#include <cstdint>
#include <vector>

#include "printing/PageTemplates.h"

namespace print {
class ReportLayout;
class Page;
}  // namespace print

void PrintPassport(print::ReportLayout& L, bool blExcel);
void PrintPassportHeader(print::ReportLayout& L);
void PrintPassportBlank(print::ReportLayout& L, bool blExcel);
// The blank passport's header; bTotalWork also puts the card's works count into
// lbReport(13) (the recommendation sheet's).
void PrintPassportHeaderBlank(print::ReportLayout& L, bool bTotalWork);
void PrintPassportBlankA6(print::ReportLayout& L, bool blExcel);

// rptPassport's load step: the captions in the document language and the logo.
void rptPassportLoad(print::Page& page);
