#pragma once
// The printouts of the main window's journals, page and Excel forms, by the names the
// report code table gives them: the cartridge works journal (5; in the Belarusian
// layout the journal of all works prints as an act of acceptance and transfer), the
// specifications (12), the service centre's repairs (18), the exchange fund (23) and
// its replenishment order (40), the sales journals (26), the payments (53), the profit
// (43) and the open tasks (44). Each reads its grid through printing::JournalSource;
// their definitions are beside them (ReportDocuments.h).
#include "ReportLayout.h"

// The cartridge and service journals (CartridgeJournalPrintouts.cpp).
void PrintGRNCart(print::ReportLayout& L, bool blExcel);
void PrintGRNCartCaption(print::ReportLayout& L, bool blExcel);
void PrintGRNCartB(print::ReportLayout& L, bool blExcel);
void PrintGRNCartCaptionB(print::ReportLayout& L, bool blExcel);
void PrintGRNSpec(print::ReportLayout& L, bool blExcel);
void PrintGRNService(print::ReportLayout& L, bool blExcel);
void PrintGRNServiceCaption(print::ReportLayout& L, bool blExcel);
// rptGRNCartB's own load: the sixth column is the sum for an administrator.
void rptGRNCartBLoad(print::Page& page);

// The exchange-fund, sales, profit and task journals (SalesJournalPrintouts.cpp).
void PrintExchFond(print::ReportLayout& L, bool blExcel);
void PrintExchFondProd(print::ReportLayout& L, bool blExcel);
void PrintGRNMarket(print::ReportLayout& L, bool blExcel);
void PrintGRNMarketPay(print::ReportLayout& L, bool blExcel);
void PrintProfit(print::ReportLayout& L, bool blExcel);
void PrintGRNMarketCaption(print::ReportLayout& L, bool blExcel);
void PrintGRNTask(print::ReportLayout& L, bool blExcel);
void PrintGRNTaskCaption(print::ReportLayout& L, bool blExcel);
// The exchange-fund templates' own loads: the title by view and today's date.
void rptExchFondLoad(print::Page& page);
void rptExchFondProdLoad(print::Page& page);

