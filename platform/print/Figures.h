#pragma once
// A figure: an amount, a quantity or a rate as a document or a window shows it, digits
// with the blanks, separators, sign and line breaks of the printed patterns ("1 180,00 ",
// "20", "-  ", "1234567989,62"). A figure is read whole or not at all: it is never cut at
// its cell's edge nor broken between its digits; where its cell is too narrow its text
// steps down in size instead (the renderer, the word wrap of the report rows, the text
// boxes and grids of the windows).
#include <QFont>
#include <QStringView>

class QPaintDevice;

namespace print {

bool isFigure(QStringView text);

// The width of the text's widest line (lines apart at "\n") in that font, in the units of
// `device` (the screen's when none).
double widestLine(const QFont& font, QPaintDevice* device, const QString& text);

// The font a text that must not be cut (a figure, a barcode) is drawn in within `room`
// (in the units of `device`, the screen's when none): the designed font where its
// widest line fits, else the largest size that does, stepping down `step` points at a
// time to no less than `floor` (the floor where none does).
QFont fittedFont(const QFont& designed, const QString& text, double room, double step, double floor,
                 QPaintDevice* device = nullptr);

}  // namespace print
