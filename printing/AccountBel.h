#pragma once
// The Belarusian invoices (shared setting 37 = 2) of the account in the account window:
// the invoice-contract (report 29, rptAccountB) for a buyer without a contract, and the
// invoice of a contract client (38, rptAccountB1C) with a price note, the purpose and,
// on the printed page only, the protocol agreeing the free selling prices.
//
// Nine columns, the VAT worked out per line from the line's sum S (with VAT), its
// quantity Q and the account's rate R:
//   sum without VAT S1 = S / (1 + R/100), 2 decimals; price S1 / Q, 3 decimals; VAT S - S1;
// both roundings take a half to the even neighbour (0.125 gives 0.12). A line of
// quantity 0 has no price to divide out: its price without VAT is its own price taken
// back by the rate, rounded the same way. Rate 0 (or a rate that is no number) prints
// "Без НДС" and the line's own price and sum.
//
// The sums in words are Belarusian roubles without kopecks. A builder reports its
// errors in the box titled "frmCont <its name>"; a header's error leaves the lines to
// print.
#include <QString>

#include "ReportLayout.h"
#include "foundation/report_sources/AccountSource.h"

void PrintAccountBel(print::ReportLayout& L, bool blExcel);
void PrintAccountHeaderBel(print::ReportLayout& L, const QString& kodId, const QString& sNumber, const QString& sDate,
                           bool blExcel, bool bOnlyHeader);
void PrintAccountBel1C(print::ReportLayout& L, bool blExcel);
void PrintAccountHeaderBel1C(print::ReportLayout& L, const QString& kodId, const QString& sNumber,
                             const QString& sDate, bool blExcel);

// One full-width text row of the nine-column layouts: page 540 points wide, no border,
// 12 points bold or 10 regular, its height times iKF_Height; Excel merged over the
// columns C + 1 to C + 8 (and iRowAdd rows more). Errors go to the caller.
void PrintAccountTotalBel(print::ReportLayout& L, const QString& sText, bool bExcel, int iRowAdd, bool bBold,
                          int iKF_Height, bool bMerge);

// Continuation pages: the parties' frames hidden, rows from where they stood; the
// invoice-contract's title refilled.
void RefillAccountBel(print::ReportLayout& L);
void RefillAccountBel1C(print::ReportLayout& L);

// The nine-column table of both layouts and the act: a line of fgrWork (row `row`) at
// the rate typed in `rateText`, its cells 2 to 9 filled and written to the page row
// begun for it or as the next sheet row; the total row: the label "Итого на сумму (белорусских рублей):" over the
// columns 1 to 5 (sheet: C .. C + 4), the sum without VAT, the VAT and the total in
// bold, the rate left empty. Rate 0 puts the total in the sum's place and "- " for the
// VAT. The sheet takes the sums without and with VAT only. stCurrencyWord becomes the
// roubles' word; cells 6, 8 and 9 keep what the row printed.
void PrintBelarusLine(print::ReportLayout& L, const printing::AccountSource& a, int row, const QString& rateText,
                      bool blExcel);
void PrintBelarusTotalRow(print::ReportLayout& L, bool blExcel, const QString& total, double R, double base,
                          double vat);

// The cells 5 to 9 of a line (price, sum, rate, VAT, sum with VAT, each number with a
// trailing blank) from the line's price, quantity and sum texts and the rate text.
struct BelarusLine {
  QString price, sum, rate, vat, sumWithVat;
};
BelarusLine belarusLine(const QString& price, const QString& quantity, const QString& sum, const QString& rateText);
