#include "printing/DocumentBarcode.h"

#include <algorithm>
#include <cmath>

#include "Page.h"
#include "VbError.h"
#include "cartridges/mdBarCode.h"
#include "printing/clsBC128.h"

namespace printing {

namespace {

// What a printer leaves blank at the sheet's edge, and more than the quiet zone the
// symbol needs beside its last bar to be read.
constexpr print::Pt kPaperMargin{20};

// The symbol's width in points; 0 for a text it cannot draw (drawing it says so).
print::Pt symbolWidth(clsBC128& bc, const QString& text) {
  try {
    std::int32_t modules = 0;
    for (const QChar c : bc.BarCodeOpt(text)) modules += c.digitValue();
    return print::Pt::fromTwips(modules * bc.Width());
  } catch (const vb::Error&) {
    return print::Pt(0);
  }
}

}  // namespace

int DrawDocumentBarcode(print::Page& page, print::Pt left, print::Pt top, const QString& text) {
  InitCode128SetA();
  InitCode128SetB();
  InitCode128SetC();
  InitCode128Patterns();
  clsBC128 bc;
  // A long document number makes a wide symbol: one that would run past the paper's
  // margin is drawn further left, its right edge at the margin, so that it prints whole.
  const print::Ctl anchor = page(u"shBC", 0);
  const print::Pt frameLeft = anchor.pageLeft() - anchor.Left();
  const print::Pt overflow = frameLeft + left + symbolWidth(bc, text) - (page.Width() - kPaperMargin);
  if (overflow > print::Pt(0)) left = std::max(left - overflow, kPaperMargin - frameLeft);
  return bc.PrintBarCodeInShapes(page, static_cast<std::int32_t>(std::lround(left.toTwips())),
                                 static_cast<std::int32_t>(std::lround(top.toTwips())), text);
}

}  // namespace printing
