#pragma once
// The printouts of the staff windows, the client card and the hand-over acts, and the
// main window's order for payment and works detail: wage (19, 28), rating (15),
// forecast (16), order for payment (20), acts (41, 42), the client's cartridges (46) and
// the cartridge works detail (58). Each builder is void(print::ReportLayout&, bool
// blExcel), lays out pages from L.cyCurrentTop or writes L.exSheetReport, and shows its
// own errors in the container's box. The grids come through the sources of
// foundation/report_sources/; the builders only read.
#include "ReportLayout.h"

// Wages, from the wage window's grid.
void PrintWage(print::ReportLayout& L, bool blExcel);
void PrintWageService(print::ReportLayout& L, bool blExcel);
// A continuation page of 19 and 28: the current worker's row on top.
void PrintWageNextPage(print::ReportLayout& L);
// One of the five totals of the wage by time norms, on the page or in the sheet.
void PrintWageTotalString(print::ReportLayout& L, const QString& stTotal, std::int32_t lnTotal);
void PrintWageTotalStringExcel(print::ReportLayout& L, const QString& stTotal, std::int32_t lnTotal);
// The percent wage's worksheet: worker, client, model, specification, count, price, sum
// and accrued amount per line.
void PrintWageExcelSimple(print::ReportLayout& L);

// The works rating and the forecast list; a continuation page repeats the title.
void PrintRaiting(print::ReportLayout& L, bool blExcel);
void PrintPrognoz(print::ReportLayout& L, bool blExcel);
void PrintTitleNextPage(print::ReportLayout& L);

// The basis for an invoice; a continuation page repeats the client and the period.
void PrintOrderForPay(print::ReportLayout& L, bool blExcel);
void PrintOrderForPayNextPage(print::ReportLayout& L);

// The hand-over act (ReportParam the act) and the client's exchange-fund cartridges
// under its heading (ReportParam2 the client).
void PrintVcartCaption(print::ReportLayout& L, bool blExcel);
void PrintVcart(print::ReportLayout& L, bool blExcel);
void PrintVcartClient(print::ReportLayout& L, bool blExcel);
void PrintVcartNextPage(print::ReportLayout& L);
// The client card's cartridges; a continuation page repeats the title.
void PrintClientsCards(print::ReportLayout& L, bool blExcel);
void PrintClientsCardsNextPage(print::ReportLayout& L);

// The detail of the cartridge works of the main window's period.
void PrintCartDebitDetalCaption(print::ReportLayout& L, bool blExcel);
void PrintCartDebitDetal(print::ReportLayout& L, bool blExcel);
