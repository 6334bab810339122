#pragma once
// Small pieces the report builders share.
#include <QString>
#include <optional>

#include "Page.h"
#include "ReportLayout.h"
#include "Variant.h"
#include "foundation/DataAccess.h"
#include "printing/CodeBars.h"

namespace reports {

// A label that grows with its text: the caption set, and the label made as tall as the
// text wrapped across its width needs (never lower than designed).
void setGrowingCaption(print::Ctl label, const QString& text);

// A block that shows the centre's requisites (or another text that must be read whole)
// and grows with its text: the caption set and the label made as tall as its lines need
// (a word wider than the box broken where it reaches the edge), and what stands under
// it moved down by as much, so that nothing is cut off and nothing drawn over it. Under
// it is what starts lower than its top in the same frame or on the page (with the frame,
// which grows, what starts lower than the frame's top), and, when `band` is given, whose
// left lies within the band's left and right on the page (one of two copies side by
// side); the page's footer frame stays at its foot. Returns what the label grew.
struct Band {
  print::Pt left;
  print::Pt right;
};
print::Pt growBlock(print::Ctl label, const QString& text, std::optional<Band> band = std::nullopt);

// Room for a row across the page at `top`: every control of the page itself that starts
// there or lower moves down by `height` (the frames with what they hold).
void openRow(print::Page& page, print::Pt top, print::Pt height);

// A block of the centre's requisites in a designed box that has little room to grow (a
// line of a dense layout): the caption set, and set smaller a quarter point at a time
// until its lines (a word wider than the box broken at its edge) stand inside the box,
// to no less than 5 points; a text that even so does not fit grows the block as
// growBlock does (over `band`).
void fitCaptionToBox(print::Ctl label, const QString& text, std::optional<Band> band = std::nullopt);

// A caption that must stand on one line between its box's borders (a column's heading)
// and is wider, set smaller a quarter point at a time until it fits, to no less than
// `floor` points.
void fitCaptionToWidth(print::Ctl label, double floor = 6);
// A caption on several lines between its box's borders (a column's heading of two
// lines) whose widest word is wider: set smaller a quarter point at a time until every
// word stands whole on its line, to no less than `floor` points.
void fitWordsToWidth(print::Ctl label, double floor = 6);

// A code's bars between a cell's borders, fitted as printing/CodeBars.h fits them,
// hanging down from `top` (the page's shBC on the page itself, as on the talons).
void drawBarsInCell(clsBC128& bars, print::Page& page, const print::Ctl& cell, std::int32_t top, const QString& text);
// Whether the code fits readably between the cell's borders.
bool barsFitInCell(clsBC128& bars, const print::Ctl& cell, const QString& text);

// The bars of a table's row on a talon, the row just written (cyCurrentTop past it):
// under the code's text in its column `code`, the row as tall as they need, while the
// code stands there readably; a longer code on a row of its own under it, across the
// shown columns from `across` to `last`, the columns before `across` left empty.
void barsOfRow(print::ReportLayout& L, clsBC128& bars, int code, int across, int last, const QString& text);

}  // namespace reports
