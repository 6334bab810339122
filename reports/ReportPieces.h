#pragma once
// Small pieces the report builders share.
#include <QString>
#include <optional>

#include "Page.h"
#include "Variant.h"
#include "foundation/DataAccess.h"
#include "printing/clsBC128.h"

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

// Draws the text's Code 128 bars as shapes of the page (twips) from `left`, `top` inside
// the cell, the bars of the drawer's height. A symbol needs ten modules of white on each
// side to scan: when the cell leaves less than that beside the bars at the drawer's
// module width, the bars are drawn narrower (down to 10 twips a module) and centred in
// the cell instead.
void drawBarsInCell(clsBC128& bars, print::Page& page, const print::Ctl& cell, std::int32_t left, std::int32_t top,
                    const QString& text);

}  // namespace reports
