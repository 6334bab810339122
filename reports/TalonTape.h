#pragma once
// The cartridge talon for a narrow tape printer (report 47, shared setting 38 = 3): the
// centre's name and address, the customer and the date, one framed block per accepted
// cartridge (its kind of work, model, barcode and provisional price, the price also as a
// barcode in the barcode font under the block), the ready time (local setting 94), the
// warranty note, thanks and the centre's phones. The page grows with the cartridges
// instead of breaking into sheets.
//
// A card (ReportParam2) prints its latest work; a client (ReportParam) every work of its
// cartridges accepted in the main window's period. With no work at all the talon keeps
// one empty block and the closing lines under it. Blocks 1 (header) and 2 (phones) of
// code 47, when stored, replace the computed texts (an empty block 2 prints the
// centre's phones).
namespace print {
class ReportLayout;
}

void PrintTalonCartTapes(print::ReportLayout& L, bool blExcel);
// The frame of the next cartridge under the previous one's price barcode.
void PrintTalonCartTapesNewFrame(print::ReportLayout& L, int index);
