#pragma once
// The recommendation sheet (31): a sticker for the cartridge card CurrentCartCard
// printed at reception from the card's works tab. The blank passport's header with the
// number of works done, then the cycle done and its date ("OEM" and the reception date
// for a card's first work; for a later one the specification and issue date of the
// grid's current work, or of the last when the caption row is current), the last
// work's recommendation and the worker who took the cartridge in. Read from the card
// window (foundation/report_sources/CartCardSource.h); without it only the header is filled.
namespace print {
class ReportLayout;
}

void PrintRecom(print::ReportLayout& L, bool blExcel);
