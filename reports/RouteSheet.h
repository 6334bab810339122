#pragma once
// The route sheet of a staff task (report 56), asked for by the task card's "Печать" on
// its route page: the title "Маршрутный лист № <task> от <date>", repeated on every
// further page, and one numbered row per point with its client, address, time and
// remark, in the card's order. Without a loaded card the template stays as designed.
namespace print {
class ReportLayout;
}

void PrintRoute(print::ReportLayout& L, bool blExcel);
// A further page repeats the title.
void PrintRouteNextPage(print::ReportLayout& L);
