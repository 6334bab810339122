#include "printing/DocumentBarcode.h"

#include <cmath>

#include "Page.h"
#include "cartridges/clsBC128.h"
#include "cartridges/mdBarCode.h"

namespace printing {

int DrawDocumentBarcode(print::Page& page, print::Pt left, print::Pt top, const QString& text) {
  InitCode128SetA();
  InitCode128SetB();
  InitCode128SetC();
  InitCode128Patterns();
  clsBC128 bc;
  return bc.PrintBarCodeInShapes(page, static_cast<std::int32_t>(std::lround(left.toTwips())),
                                 static_cast<std::int32_t>(std::lround(top.toTwips())), text);
}

}  // namespace printing
