#pragma once
// The cartridge talon on A4 (report 36), for centres whose shared setting 38 is 2: the
// reception talon with the centre's head block and three signature lines, the readiness
// talon and the work order with a notes column, each cut off along its printed line and
// each listing the same cartridges with their bars; on one sheet (TalonA4Layout 1) or
// with the second and third block each on a new page (2).
//
// One card (ReportParam 0): the card's latest work, whatever the main window's filters
// show. A client (ReportParam): the distinct works of the client's cartridges accepted in
// the main window's period, of the models its manufacturer, type and model filters let
// through. Nothing to print: "Нет данных для печати!" and the head block alone.
namespace print {
class ReportLayout;
class Page;
}  // namespace print

void PrintTalonCartA4_3(print::ReportLayout& L, bool blExcel);
// The refill of a further page: the head block stays on the first page only.
void PrintTalonCartA4_3NextPage(print::ReportLayout& L);
// The template's load step: the logo and the stored status-page lines.
void rptTalonCartA4_3Load(print::Page& page);
