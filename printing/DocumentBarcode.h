#pragma once
// The document barcode of an invoice, delivery note or act: "type|id|date" as Code 128,
// drawn as the page's shBC shapes with its top left corner at (left, top) in the
// coordinates of the frame that holds shBC(0). The main window's barcode field opens the
// document from it (5 an account, 6, 7 and 17 a document of an account). A symbol that
// would run past the paper's margin (20 points from the sheet's right edge) is drawn
// that much further left.
#include <QString>

#include "Points.h"

namespace print {
class Page;
}

namespace printing {

// Draws the text; the right edge in twips, 0 when it could not be drawn (the box
// titled "PrintBarCodeInShapes" was shown).
int DrawDocumentBarcode(print::Page& page, print::Pt left, print::Pt top, const QString& text);

}  // namespace printing
