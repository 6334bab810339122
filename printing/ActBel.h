#pragma once
// The Belarusian act of completed works (report 30, rptActB) of the document selected
// in the account window: nine columns with the VAT worked out per line as on the
// Belarusian invoice (printing/AccountBel.h), the total row, the sums in words in
// Belarusian roubles, the message block (block 3 of report 30), the purpose and the
// basis lines, the materials spent with local setting 79 "1" (pages only) and the
// signatures with both parties' requisites.
//
// A rate that is no number reads as no VAT ("Без НДС") and the whole act prints. The
// VAT line in words names the VAT of the total row (total less its base). Continuation
// pages carry neither the number nor the column captions; their requisites are those
// of the act of completed works in its Belarusian order.
#include <QString>

#include "ReportLayout.h"

void PrintActBel(print::ReportLayout& L, bool blExcel);
void PrintAccountHeaderActBel(print::ReportLayout& L, const QString& kodId, const QString& sNumber,
                              const QString& sDate, bool blExcel, bool bBelarus);
void RefillActBel(print::ReportLayout& L);
