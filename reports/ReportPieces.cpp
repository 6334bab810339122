#include "reports/ReportPieces.h"

#include <algorithm>
#include <cmath>

#include "PageRenderer.h"
#include "VbError.h"

namespace reports {

void setGrowingCaption(print::Ctl label, const QString& text) {
  label.setCaption(text);
  // A little room under the last line: printers and screens round line heights apart.
  const print::Pt needed = print::captionHeight(label, text);
  if (needed > label.Height()) label.setHeight(needed + print::Pt::fromDouble(label.FontSize() / 4));
}

void fitCaptionToWidth(print::Ctl label) {
  const QString text = label.Caption();
  // Half a point clear of each border, which the printed word's box may reach.
  const double room = label.Width().toDouble() - 2 * ((label.style().borderStyle != 0 ? 0.75 : 0) + 0.5);
  print::Style st = label.style();
  while (st.fontSize.toDouble() > 6 && print::textWidth(text, st).toDouble() > room)
    st.fontSize = print::Pt::fromDouble(std::max(6.0, st.fontSize.toDouble() - 0.25));
  if (st.fontSize != label.style().fontSize) label.setFontSize(st.fontSize);
}

void drawBarsInCell(clsBC128& bars, print::Page& page, const print::Ctl& cell, std::int32_t left, std::int32_t top,
                    const QString& text) {
  if (text.isEmpty()) return;
  constexpr int kQuiet = 10;
  int modules = 0;
  try {
    for (const QChar c : bars.BarCodeOpt(text)) modules += c.digitValue() > 0 ? c.digitValue() : 0;
  } catch (const vb::Error&) {
    modules = 0;  // PrintBarCodeInShapes shows the refusal
  }
  const std::int32_t cellLeft = std::lround(cell.pageLeft().toTwips());
  const std::int32_t cellRight = cellLeft + std::lround(cell.Width().toTwips());
  const std::int32_t width = bars.Width();
  if (modules == 0 || left + (modules + kQuiet) * width <= cellRight) {
    bars.PrintBarCodeInShapes(page, left, top, text);
    return;
  }
  const std::int32_t narrower =
      std::max<std::int32_t>(10, (cellRight - cellLeft) / (modules + 2 * kQuiet));
  bars.setWidth(narrower);
  const std::int32_t centred = cellLeft + std::max<std::int32_t>(0, (cellRight - cellLeft - modules * narrower) / 2);
  bars.PrintBarCodeInShapes(page, centred, top, text);
  bars.setWidth(width);
}

}  // namespace reports
