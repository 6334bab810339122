#pragma once
// The apparatus repair talons: report 17, two copies on a landscape sheet (the first
// with the accessories accepted and the storage warning, the second with the works done,
// the parts installed, who accepted and who repaired, and the client's confirmation), a
// blank variant with empty numbered rows; and report 50, the half-sheet reception talon
// (local setting 99: left or right). ReportParam is the repair (AppRepair.Id), 0 for the
// blank talon of code 17; a repair of no row fills the centre only.
//
// A serial number shorter than 5 characters prints neither text nor bars; one with a
// character Code 128 cannot carry (a Cyrillic letter) prints as text without bars. The second
// copy holds twelve rows of works and parts together: the parts that would pass them are
// left out.
namespace print {
class ReportLayout;
class Page;
}  // namespace print

void PrintTalon(print::ReportLayout& L, bool blExcel);
void PrintTalonSA5(print::ReportLayout& L, bool blExcel);

// The templates' load step: the captions in the document language, the storage warning
// (block 2 of the template's code when stored) and the logo.
void rptTalonLoad(print::Page& page);
void rptTalonSA5Load(print::Page& page);
