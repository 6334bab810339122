#pragma once
// The cash memo (report 49, rptCashMemo, pages only) of a document of type 17 of the
// account window: one line per cartridge billed in it at the line's price (a cartridge
// is one unit, whatever the line's stored sum), or, when it bills no cartridge, one
// line per apparatus repair. Totals, the count and the sums in words, the signature
// frame with the document barcode ("17|id|date"), then the next visit dates of the
// cartridges; an apparatus memo lists the works and goods of each repair with local
// setting 79 "1". The texts are Russian in both document languages except the total
// rows. Local setting 98 "0" hides the buyer.
#include <QString>

#include "ReportLayout.h"

void PrintCashMemo(print::ReportLayout& L, bool blExcel);
void PrintCashMemoService(print::ReportLayout& L, bool blExcel);
void PrintHeaderCashMemo(print::ReportLayout& L, const QString& kodId, const QString& sNumber, const QString& sDate,
                         bool blExcel);
// Continuation pages: the header, the rule and the column captions hidden; rows from
// where the seller block stood.
void RefillCashMemo(print::ReportLayout& L);
