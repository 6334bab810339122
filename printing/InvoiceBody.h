#pragma once
// The body that the Russian invoice and the invoice of the accounting system's layout
// share: the account's lines, the totals with VAT, the three lines of words and the
// signatures (the frame on the page, a line of names in the sheet).
//
// The total is the account's Sum box; the VAT is Sum less the total without VAT, shown
// as "Без НДС" when it is not above zero. The lines print as the account window shows
// them (every cell with one trailing blank); in the sheet the quantity, price and sum
// are numbers when they read as numbers.
#include "ReportLayout.h"
#include "foundation/report_sources/AccountSource.h"

namespace printing {

void PrintInvoiceBody(print::ReportLayout& L, const AccountSource& account, bool blExcel);

// The lines of the delivery note and the act: price and sum in "# ###.00" (the work's
// name before the goods' when `withWork`), in the sheet the grid's values as numbers;
// returns the total of the sums that read as numbers (the others print, not added).
double PrintPricedLines(print::ReportLayout& L, const AccountSource& account, bool blExcel, bool withWork);
// "ИТОГО" and the VAT row in the document language, the VAT as "Без НДС" when none.
void PrintTotalWithVat(print::ReportLayout& L, double total, double vat, bool blExcel);

}  // namespace printing
