#pragma once
// Small pieces the report builders share.
#include <QString>

#include "Page.h"
#include "Variant.h"
#include "foundation/DataAccess.h"
#include "printing/clsBC128.h"

namespace reports {

// A label that grows with its text: the caption set, and the label made as tall as the
// text wrapped across its width needs (never lower than designed).
void setGrowingCaption(print::Ctl label, const QString& text);

// A caption that must stand on one line between its box's borders (a column's heading)
// and is wider, set smaller a quarter point at a time until it fits, to no less than 6
// points.
void fitCaptionToWidth(print::Ctl label);

// Draws the text's Code 128 bars as shapes of the page (twips) from `left`, `top` inside
// the cell, the bars of the drawer's height. A symbol needs ten modules of white on each
// side to scan: when the cell leaves less than that beside the bars at the drawer's
// module width, the bars are drawn narrower (down to 10 twips a module) and centred in
// the cell instead.
void drawBarsInCell(clsBC128& bars, print::Page& page, const print::Ctl& cell, std::int32_t left, std::int32_t top,
                    const QString& text);

}  // namespace reports
