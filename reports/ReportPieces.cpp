#include "reports/ReportPieces.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PageRenderer.h"
#include "VbError.h"

namespace reports {

void setGrowingCaption(print::Ctl label, const QString& text) {
  label.setCaption(text);
  // Line breaks that end the text draw no line of their own.
  qsizetype drawn = text.size();
  while (drawn > 0 && (text[drawn - 1] == u'\r' || text[drawn - 1] == u'\n')) --drawn;
  // A little room under the last line: printers and screens round line heights apart.
  const print::Pt needed = print::captionHeight(label, text.first(drawn));
  if (needed > label.Height()) label.setHeight(needed + print::Pt::fromDouble(label.FontSize() / 4));
}

namespace {

int slotOf(const std::optional<print::Ctl>& frame) { return frame ? frame->slot() : -1; }

// Moves down by `by` the controls of `frame` (the page itself for none) that `under`
// picks; a line by both its ends.
template <class Under>
void moveDown(print::Page& page, std::optional<print::Ctl> frame, print::Pt by, Under under) {
  for (print::Ctl c : page.drawingOrder()) {
    if (slotOf(c.frame()) != slotOf(frame) || !under(c)) continue;
    c.setTop(c.Top() + by);
    // A line keeps its second end in Height.
    if (c.kind() == print::Kind::Line) c.setHeight(c.Height() + by);
  }
}

}  // namespace

print::Pt growBlock(print::Ctl label, const QString& text, std::optional<Band> band) {
  const print::Pt designed = label.Height();
  setGrowingCaption(label, text);
  const print::Pt grown = label.Height() - designed;
  if (grown <= print::Pt(0)) return print::Pt(0);
  // The label in its frame, then the frame on the page (or in the frame round it).
  for (std::optional<print::Ctl> block = label; block;) {
    std::optional<print::Ctl> frame = block->frame();
    moveDown(label.page(), frame, grown, [&](const print::Ctl& c) {
      return c.slot() != block->slot() && c.Top() > block->Top() && c.Name() != QLatin1String("fmFooter") &&
             (!band || (c.pageLeft() >= band->left && c.pageLeft() < band->right));
    });
    if (frame) frame->setHeight(frame->Height() + grown);
    block = frame;
  }
  return grown;
}

void openRow(print::Page& page, print::Pt top, print::Pt height) {
  moveDown(page, std::nullopt, height, [top](const print::Ctl& c) { return c.Top() >= top; });
}

void fitCaptionToBox(print::Ctl label, const QString& text, std::optional<Band> band) {
  label.setCaption(text);
  while (label.FontSize() > 5 && !print::captionFits(label, text))
    label.setFontSize(print::Pt::fromDouble(std::max(5.0, label.FontSize() - 0.25)));
  if (!print::captionFits(label, text)) growBlock(label, text, band);
}

namespace {
// The label set smaller a quarter point at a time, to no less than `floor` points, until
// each of the texts stands on one line between its box's borders.
void shrinkUntilTextsFit(print::Ctl label, double floor, const QStringList& texts) {
  // Half a point clear of each border, which the printed word's box may reach.
  const double room = label.Width().toDouble() - 2 * ((label.style().borderStyle != 0 ? 0.75 : 0) + 0.5);
  print::Style st = label.style();
  const auto widest = [&] {
    double w = 0;
    for (const QString& t : texts) w = std::max(w, print::textWidth(t, st).toDouble());
    return w;
  };
  while (st.fontSize.toDouble() > floor && widest() > room)
    st.fontSize = print::Pt::fromDouble(std::max(floor, st.fontSize.toDouble() - 0.25));
  if (st.fontSize != label.style().fontSize) label.setFontSize(st.fontSize);
}
}  // namespace

void fitCaptionToWidth(print::Ctl label, double floor) { shrinkUntilTextsFit(label, floor, {label.Caption()}); }

void fitWordsToWidth(print::Ctl label, double floor) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  shrinkUntilTextsFit(label, floor, label.Caption().split(blanks, Qt::SkipEmptyParts));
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
