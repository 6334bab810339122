#pragma once
// The printed stock documents: the goods receipt note (report 2), the issue note (3), the
// transfer between warehouses printed as the issue statement (14), and the cartridge
// transfer note (21). None runs a query: each copies its window's grid and header boxes
// as they stand (foundation/report_sources/StockNoteSource.h), the window having stored them before it asked.
//
// Page form: the header block on every page (the header routine is the continuation
// page's refill), one row a grid row numbered on across pages; 2, 3 and 14 close with a
// row holding the document's total, and 14 with the sum in words and the two signatures,
// moved to a new page when they would run into the footer. 21 has no total.
// Excel form: the title, the header lines, the captions on the caption fill in white and
// one framed row a line. Quantities, prices and sums that read as numbers go in as
// numbers, anything else (empty, text) as the text it is; 21 hands every cell over as
// text but the running number.
//
// Errors: the builders and header routines show the container's box ("frmCont <name>")
// and stop; the pages made so far stay. A missing window is error 424.
#include "ReportLayout.h"

void PrintInput(print::ReportLayout& L, bool blExcel);
void PrintInputHeader(print::ReportLayout& L, bool blExcel);
void PrintOutput(print::ReportLayout& L, bool blExcel);
void PrintOutputHeader(print::ReportLayout& L, bool blExcel);
void PrintInBill(print::ReportLayout& L, bool blExcel);
void PrintInBillHeader(print::ReportLayout& L, bool blExcel);
void PrintCartBill(print::ReportLayout& L, bool blExcel);
void PrintCartBillHeader(print::ReportLayout& L, bool blExcel);
