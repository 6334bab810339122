#include "reports/ReportPieces.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PageRenderer.h"
#include "VbError.h"

using print::operator""_pt;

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

namespace {
// The room between a cell's borders, in twips of the page, with the cell's own border.
std::pair<double, double> innerOf(const print::Ctl& cell) {
  const double border = cell.style().borderStyle != 0 ? 15 : 0;
  const double left = cell.pageLeft().toTwips();
  return {left + border, left + cell.Width().toTwips() - border};
}
}  // namespace

void drawBarsInCell(clsBC128& bars, print::Page& page, const print::Ctl& cell, std::int32_t top, const QString& text) {
  const auto [left, right] = innerOf(cell);
  printing::drawBarsWithin(bars, page, left, right, top, text);
}

bool barsFitInCell(clsBC128& bars, const print::Ctl& cell, const QString& text) {
  const auto [left, right] = innerOf(cell);
  return printing::barsFitReadably(bars, text, right - left);
}

void barsOfRow(print::ReportLayout& L, clsBC128& bars, int code, int across, int last, const QString& text) {
  if (text.isEmpty()) return;
  print::Page& page = *L.frmPage;
  // A little white between the bars and the row's lines above and below them.
  const print::Pt margin = print::Pt::fromTwips(60);
  const print::Pt barsHeight = print::Pt::fromTwips(bars.Higth());
  print::Ctl cell = L.cell(code);
  if (barsFitInCell(bars, cell, text) || printing::barsModules(bars, text) == 0) {
    // Under the code's one line of text.
    const print::Pt textHeight = print::captionHeight(cell, text);
    const print::Pt needed = textHeight + barsHeight + margin * 2;
    if (cell.Height() < needed) {
      const print::Pt grow = needed - cell.Height();
      for (int c = 1; c <= code; ++c)
        if (L.cell(c).Visible()) L.cell(c).setHeight(L.cell(c).Height() + grow);
      L.cyCurrentTop += grow;
    }
    drawBarsInCell(bars, page, cell, std::lround((cell.pageTop() + textHeight + margin).toTwips()), text);
    return;
  }
  // The span of the row just written, from the first column across to the last shown.
  const print::Pt spanLeft = L.cell(across).Left();
  print::Pt spanRight = spanLeft;
  for (int c = across; c <= last; ++c)
    if (L.cell(c).Visible()) spanRight = std::max(spanRight, L.cell(c).Left() + L.cell(c).Width());
  // The bars' row is a row of the table of its own: the caller's next row comes after it.
  ++L.iRowIndex;
  L.NewDataControlsHasp(static_cast<std::int16_t>(last));
  print::Ctl row = L.cell(across);
  row.setLeft(spanLeft);
  row.setWidth(spanRight - spanLeft);
  for (int c = 1; c <= last; ++c) {
    print::Ctl each = L.cell(c);
    each.setCaption(u"");
    each.setVisible(c <= across);
    each.setHeight(barsHeight + margin * 2);
  }
  drawBarsInCell(bars, *L.frmPage, row, std::lround((row.pageTop() + margin).toTwips()), text);
  L.cyCurrentTop = row.Top() + row.Height() - 0.85_pt;
}

}  // namespace reports
