#pragma once
// The barcode dictionary (report 45): by ReportTitle, "Работники" (every worker but
// those not offered at login, status 3), "Рекомендации" or "Типы спецификаций"; one
// numbered row each with its name and the bars of its service code (the row's Id, "$"
// and its table), which the barcode work mode reads.
namespace print {
class ReportLayout;
}

void PrintBarCodes(print::ReportLayout& L, bool blExcel);
// A further page repeats the title.
void PrintBarCodesNextPage(print::ReportLayout& L);
