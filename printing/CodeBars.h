#pragma once
// A code's bars fitted into the room a form gives them, one mechanism for every form
// that prints a card's code (the talons, passports and sticker of the reports, the label
// sheets). The symbol is the code's shortest (clsBC128::BarCodeShortest) with ten
// modules of white on each side, all inside the room: its module is the widest whole
// number of a 300 dpi printer's dots up to the drawer's width that lets it in, so that
// every bar and space prints at its width (and at 600 or 1200 dpi, whose dots divide
// them); two dots (0.17 mm) are the least a scanner reads at the counter. A code that
// needs more room than that is a form's to place elsewhere (a row of its own):
// `barsDotsWithin` tells it, and drawn there anyway the module is the room's share,
// every edge on the nearest dot.
//
// Lengths are twips of the page. A page drawn at 1/scale of the paper (the label sheets'
// preview at a zoom) passes `scale`: the drawer's width is then the module on paper, the
// module is chosen as on paper and drawn 1/scale as wide, so that the preview lays the
// codes out as the printout does.
#include <QString>
#include <cstdint>

#include "printing/clsBC128.h"

namespace print {
class Page;
}

namespace printing {

constexpr int kBarsQuietModules = 10;
constexpr double kBarsLeastDots = 2;
constexpr double kBarsDotTwips = 1440.0 / 300;  // a 300 dpi printer's dot
// The modules of the code's shortest symbol; 0 for what cannot be drawn.
int barsModules(clsBC128& bars, const QString& text);
// The module, in dots, at which the code with its quiet zones stands within `room`:
// whole dots, at most the drawer's width; below the least, the room's share.
double barsDotsWithin(clsBC128& bars, const QString& text, double room, double scale = 1);
// Whether the code stands within `room` twips at a module a scanner reads.
bool barsFitReadably(clsBC128& bars, const QString& text, double room);
// The room the code takes at `dots` a module: its symbol, its quiet zones and the two
// dots by which drawBarsWithin may move its first edge onto a dot, so that drawn within
// it the code keeps that module with ten whole modules of white on each side.
double barsRoom(clsBC128& bars, const QString& text, double dots, double scale = 1);
// Draws the code's bars (the drawer's height, hanging down from `top`) centred between
// `left` and `right` (in the frame of the page's shBC) at barsDotsWithin's module. A text
// the drawing refuses shows its box and draws nothing. Returns the module in dots.
double drawBarsWithin(clsBC128& bars, print::Page& page, double left, double right, std::int32_t top,
                      const QString& text, double scale = 1);

}  // namespace printing
