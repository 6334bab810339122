#pragma once
// The cartridge reception talon (report 34) on the left or right half of a landscape
// sheet (local setting 78): the centre's requisites, the customer, one numbered row per
// accepted cartridge with its barcode, the client information, who issued the talon,
// the client's signature and the cartridge-status page.
//
// What it prints, by the request (ReportParam, ReportParam2):
// - both below 1: the blank talon, eight empty rows numbered 1 to 8 for filling in by hand;
// - a card (ReportParam2) alone: the card's latest work;
// - a client (ReportParam): every work of the client's cartridges accepted in the main
//   window's period, one row each (a card with two works there has two rows).
// A card or client with nothing to print gives one empty row; a card with no row at all
// prints the same. Blocks 1 (requisites), 2 (client information) and 3 (status-page
// line) of code 34, when stored, replace their computed texts whole.
namespace print {
class ReportLayout;
class Page;
}  // namespace print

void PrintTalonCart(print::ReportLayout& L, bool blExcel);
// The header of the current page (the refill of every further page).
void PrintTalonHeaderCart(print::ReportLayout& L);

// What the templates' load step sets: the captions in the document language, the logo,
// and on the left-hand talon the status-page line.
void rptTalonCartLoad(print::Page& page);
void rptTalonCartRLoad(print::Page& page);
