#pragma once
// The Ukrainian invoice (report 39) of the account in the account window: A4
// (rptAccountU, ReportParam 0) or A5 on the left or right half of a landscape sheet
// (rptAccountUA5 / rptAccountUA5R by local setting 78). Six columns; the totals, the
// count and the sums in words in the document language (DocLanguage); the signature
// frame goes to a new page when it would run into the footer.
//
// Without a client ("0") or without the organisation's row the invoice prints no
// header block and no barcode; lines, totals and words still print. Errors end the
// builder (or the header) with the box titled "frmCont PrintAccountUkr" (…HeaderUkr).
#include <QString>

#include "ReportLayout.h"

void PrintAccountUkr(print::ReportLayout& L, bool blExcel);
void PrintAccountHeaderUkr(print::ReportLayout& L, const QString& kodId, const QString& sNumber, const QString& sDate,
                           bool blExcel, bool bBelarus);
// Continuation pages: no parties, the column heading in their place.
void RefillAccountUkr(print::ReportLayout& L);
