/*
 * Finds the widest module at which a barcode fits the room it is given and draws the bars as
 * filled boxes on the printer's dot grid. The symbol arrives as a string of digits, each the width
 * of one element in modules, bars and spaces alternating from a bar. barsModules adds the digits
 * up, barsDotsWithin turns that sum and the room into a module width, and drawBarsWithin places
 * the boxes at that width. barsRoom goes the other way, from a module width to the room needed.
 */
#include "printing/CodeBars.h"

#include <algorithm>
#include <cmath>

#include "Page.h"
#include "VbError.h"

namespace printing {

namespace {
constexpr double kDotTwips = kBarsDotTwips;
}  // namespace

int barsModules(clsBC128& bars, const QString& text) {
  int modules = 0;
  try {
    for (const QChar element : bars.BarCodeShortest(text)) modules += element.digitValue();
  } catch (const vb::Error&) {
    // Zero marks a refused text: barsDotsWithin passes it on, and barsFitReadably then answers
    // false.
    return 0;
  }
  return modules;
}

double barsDotsWithin(clsBC128& bars, const QString& text, double room, double scale) {
  const int modules = barsModules(bars, text);
  if (modules == 0) return 0;
  // The first dot at or after the room's left may take most of a dot of it.
  const double share = (room * scale - kDotTwips) / ((modules + 2 * kBarsQuietModules) * kDotTwips);
  const double designed = std::max(kBarsLeastDots, std::floor(bars.Width() / kDotTwips));
  // For 100 modules in 1200 twips at scale 1 the share is (1200 - 4.8) / (120 * 4.8), about 2.07,
  // so the module is two dots.
  if (share >= kBarsLeastDots) return std::min(designed, std::floor(share));
  // The lower bound keeps the module above zero even when the room is tiny or negative.
  return std::max(share, 0.5);
}

bool barsFitReadably(clsBC128& bars, const QString& text, double room) {
  return barsDotsWithin(bars, text, room) >= kBarsLeastDots;
}

double barsRoom(clsBC128& bars, const QString& text, double dots, double scale) {
  return ((barsModules(bars, text) + 2 * kBarsQuietModules) * dots + 2) * kDotTwips / scale;
}

double drawBarsWithin(clsBC128& bars, print::Page& page, double left, double right, std::int32_t top,
                      const QString& text, double scale) {
  if (text.isEmpty()) return 0;
  QString pattern;
  try {
    pattern = bars.BarCodeShortest(text);
  } catch (const vb::Error&) {
    bars.PrintBarCodeInShapes(page, std::lround(left), top, text);  // shows why it is refused
    return 0;
  }
  int modules = 0;
  for (const QChar element : pattern) modules += element.digitValue();
  const double dots = barsDotsWithin(bars, text, right - left, scale);
  const double dotTwips = kDotTwips / scale;
  const print::Pt dot = print::Pt::fromScaled(std::llround(print::Pt::kScale * 72 / 300 / scale));
  double start = left + std::max(0.0, (right - left - modules * dots * dotTwips) / 2);
  // Every edge on a dot of the page, counted from its edge; the module's whole dots then
  // print every bar and space at its width.
  std::int64_t at = 0;  // modules drawn
  // The new boxes are addressed as the next elements of shBC, after those the page already holds.
  const int first = page.UBound(u"shBC") + 1;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const int w = pattern[i].digitValue();
    const std::uint32_t colour = i % 2 == 0 ? 0x000000 : 0xFFFFFF;
    page.LoadFilledBox(0, top, 1, bars.Higth(), colour, colour);
    print::Ctl box = page(u"shBC", first + static_cast<int>(i));
    if (i == 0) {
      const print::Pt frame = box.pageLeft() - box.Left();
      const print::Pt from = print::Pt::fromTwips(std::lround(start)) + frame;
      // The division rounds up, so the first bar moves right to the next dot by less than one dot;
      // the later boxes are measured from this corrected start.
      const std::int64_t firstDot = (from.scaled() + dot.scaled() - 1) / dot.scaled();
      start = (dot * firstDot - frame).toTwips();
    }
    // Rounds the running position, not each width, so errors do not add up: at 1.5 dots the edges
    // after 1, 2 and 3 modules are 2, 3 and 5.
    const auto edge = [&](std::int64_t m) { return static_cast<std::int64_t>(std::llround(m * dots)); };
    box.setLeft(print::Pt::fromTwips(start) + dot * edge(at));
    box.setWidth(dot * (edge(at + w) - edge(at)));
    at += w;
  }
  return dots;
}

}  // namespace printing
