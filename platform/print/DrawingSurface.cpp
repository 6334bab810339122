/*
 * Draws boxes, lines, shapes, text and pictures through a QPainter, in coordinates given as twips,
 * points or pixels. The drawing methods pass their positions through toDeviceX() and toDeviceY(),
 * which apply the scale mode, the device's resolution and the zoom, whereas line widths are in
 * points whatever the mode. Text methods take the stored font through deviceFont(), which sizes it
 * for the device and the zoom. Print() moves the current position down a line; PrintInBox() leaves
 * it alone and wraps text or shrinks figures to fit a box.
 */
#include "DrawingSurface.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

#include "Figures.h"
#include "VbError.h"

namespace vb {

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr double kPointsPerInch = 72.0;
// The smallest size a figure steps down to so as to fit its cell (points on the page).
constexpr double kFigureFloorPoints = 5.0;

// The red is in the lowest byte, then green, then blue: 0x0000FF is red and 0xFF0000 is blue. The
// top byte is ignored.
QColor colorOf(std::uint32_t color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace

// This surface owns its painter and ends it in the destructor; the one made from an existing
// painter only borrows it, so that painter must outlive the surface.
DrawingSurface::DrawingSurface(QPaintDevice* device) : own_(std::in_place, device), painter_(&*own_) {
  if (!painter_->isActive()) throw Error(err::InvalidProcedureCall, QStringLiteral("Поверхность для рисования недоступна"));
  font_ = painter_->font();
}

DrawingSurface::DrawingSurface(QPainter& painter) : painter_(&painter) {
  if (!painter_->isActive()) throw Error(err::InvalidProcedureCall, QStringLiteral("Поверхность для рисования недоступна"));
  font_ = painter_->font();
}

DrawingSurface::~DrawingSurface() {
  if (own_) own_->end();
}

void DrawingSurface::setScaleMode(int mode) {
  // The conversions know only these three modes; unitsPerInch() would take another one for twips.
  if (mode != vbTwips && mode != vbPoints && mode != vbPixels) raise(err::InvalidProcedureCall);
  scaleMode_ = mode;
}

double DrawingSurface::unitsPerInch() const { return scaleMode_ == vbPoints ? kPointsPerInch : kTwipsPerInch; }

double DrawingSurface::toDeviceX(double x) const {
  // At 600 dots per inch and zoom 1, 720 twips or 36 points give 300 device units; a pixel
  // coordinate is only multiplied by the zoom.
  return zoom_ * (scaleMode_ == vbPixels ? x : x * painter_->device()->logicalDpiX() / unitsPerInch());
}

double DrawingSurface::toDeviceY(double y) const {
  return zoom_ * (scaleMode_ == vbPixels ? y : y * painter_->device()->logicalDpiY() / unitsPerInch());
}

void DrawingSurface::LineBoxFilled(double x1, double y1, double x2, double y2, std::uint32_t color) {
  // Whole device units make boxes that share a coordinate meet without a gap or a blended edge. A
  // box thinner than that can vanish: from 0 to 5 twips at 96 dots per inch is 0 to 0.33, and both
  // ends round to 0.
  const double l = std::round(toDeviceX(std::min(x1, x2)));
  const double r = std::round(toDeviceX(std::max(x1, x2)));
  const double t = std::round(toDeviceY(std::min(y1, y2)));
  const double b = std::round(toDeviceY(std::max(y1, y2)));
  if (r <= l || b <= t) return;
  painter_->fillRect(QRectF(l, t, r - l, b - t), colorOf(color));
}

void DrawingSurface::LineBox(double x1, double y1, double x2, double y2, std::uint32_t color, double widthPoints) {
  const double w = widthPoints * zoom_ * painter_->device()->logicalDpiX() / kPointsPerInch;
  const QRectF box(QPointF(toDeviceX(std::min(x1, x2)), toDeviceY(std::min(y1, y2))),
                   QPointF(toDeviceX(std::max(x1, x2)), toDeviceY(std::max(y1, y2))));
  // Qt draws a pen of width 0 as a line one pixel wide, so a zero width has to be stopped here.
  if (box.width() <= 0 || box.height() <= 0 || w <= 0) return;
  QPen pen(colorOf(color), w);
  // Mitred joins keep the corners of the frame square.
  pen.setJoinStyle(Qt::MiterJoin);
  painter_->setPen(pen);
  painter_->setBrush(Qt::NoBrush);
  // The line lies inside the box, as a bordered control draws its border.
  const double half = std::min({w / 2, box.width() / 2, box.height() / 2});
  painter_->drawRect(box.adjusted(half, half, -half, -half));
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2, std::uint32_t color, double widthPoints) {
  const double w = widthPoints * zoom_ * painter_->device()->logicalDpiX() / kPointsPerInch;
  if (w <= 0) return;
  QPen pen(colorOf(color), w);
  // A flat cap ends the line exactly at its coordinates; Qt's default cap would carry it half a
  // width further at both ends.
  pen.setCapStyle(Qt::FlatCap);
  painter_->setPen(pen);
  painter_->drawLine(QPointF(toDeviceX(x1), toDeviceY(y1)), QPointF(toDeviceX(x2), toDeviceY(y2)));
}

void DrawingSurface::ShapeOutline(bool ellipse, double x1, double y1, double x2, double y2,
                                  std::optional<std::uint32_t> fill, std::uint32_t edge, double widthPoints) {
  const double w = widthPoints * zoom_ * painter_->device()->logicalDpiX() / kPointsPerInch;
  QRectF box(QPointF(toDeviceX(std::min(x1, x2)), toDeviceY(std::min(y1, y2))),
             QPointF(toDeviceX(std::max(x1, x2)), toDeviceY(std::max(y1, y2))));
  if (box.width() <= 0 || box.height() <= 0) return;
  // Without a line width the shape has no edge and its fill takes the whole box; otherwise it is
  // drawn inset by half the line, so that the edge stays inside.
  if (w > 0) {
    painter_->setPen(QPen(colorOf(edge), w));
    const double half = std::min({w / 2, box.width() / 2, box.height() / 2});
    box.adjust(half, half, -half, -half);
  } else {
    painter_->setPen(Qt::NoPen);
  }
  painter_->setBrush(fill ? QBrush(colorOf(*fill)) : QBrush(Qt::NoBrush));
  if (ellipse) {
    painter_->drawEllipse(box);
  } else {
    // The corner radius is a sixth of the shorter side: a box of 60 by 30 gets corners of 5.
    const double radius = std::min(box.width(), box.height()) / 6;
    painter_->drawRoundedRect(box, radius, radius);
  }
  // The painter keeps its brush between calls, so the fill is cleared lest later shapes take it.
  painter_->setBrush(Qt::NoBrush);
}

void DrawingSurface::setFontName(const QString& name) { font_.setFamily(name); }

void DrawingSurface::setFontSize(double points) { font_.setPointSizeF(points); }

void DrawingSurface::setFontBold(bool bold) { font_.setBold(bold); }

QFont DrawingSurface::deviceFont(bool italic, bool underline) const {
  // The font is sized for the device, so that its points are points on the page.
  QFont f(font_, painter_->device());
  // The copy is scaled and font_ keeps its unscaled size, so repeated calls do not multiply the
  // zoom.
  if (zoom_ != 1.0) f.setPointSizeF(font_.pointSizeF() * zoom_);
  f.setItalic(italic);
  f.setUnderline(underline);
  return f;
}

void DrawingSurface::Print(const QString& text) {
  const QFont f = deviceFont(false, false);
  painter_->setFont(f);
  painter_->setPen(Qt::black);
  const QFontMetricsF m(f, painter_->device());
  // drawText() places the baseline at the point given, so the ascent is added to make the current
  // position the top of the line.
  painter_->drawText(QPointF(toDeviceX(currentX_), toDeviceY(currentY_) + m.ascent()), text);
  // The height was measured with the zoomed font, and toDeviceY() will apply the zoom again, so it
  // is divided out. At zoom 2 and 96 dots per inch a height of 40 becomes 20, which is 300 twips.
  const double lineDevice = m.height() / zoom_;
  currentX_ = 0;
  currentY_ += scaleMode_ == vbPixels ? lineDevice : lineDevice * unitsPerInch() / painter_->device()->logicalDpiY();
}

void DrawingSurface::PrintInBox(const QString& text, double x1, double y1, double x2, double y2, int alignment,
                                std::uint32_t color, bool italic, bool underline) {
  if (text.isEmpty()) return;
  const QRectF box(QPointF(toDeviceX(std::min(x1, x2)), toDeviceY(std::min(y1, y2))),
                   QPointF(toDeviceX(std::max(x1, x2)), toDeviceY(std::max(y1, y2))));
  if (box.width() <= 0 || box.height() <= 0) return;
  int flags = Qt::AlignTop | Qt::TextWordWrap;
  flags |= alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  QString shown = text;
  if (shown.contains(QLatin1Char('\r'))) {
    // The pairs go first; replacing each "\r" first would turn "\r\n" into two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  }
  if (alignment != 0) {
    // A blank at a line's end keeps its room, as on a label: an amount set right ends
    // one blank before the border.
    for (qsizetype i = shown.size(); i-- > 0;)
      if (shown[i] == u' ' && (i + 1 == shown.size() || shown[i + 1] == u'\n' || shown[i + 1] == QChar(0xA0)))
        shown[i] = QChar(0xA0);
  }
  QFont font = deviceFont(italic, underline);
  painter_->setPen(colorOf(color));
  // Other text, and a figure that already fits, skips this and is simply wrapped at the font's own
  // size.
  if (print::isFigure(shown) && print::widestLine(font, painter_->device(), shown) > box.width()) {
    // A figure is never cut at the cell's edge nor broken at its thousands: it steps
    // down in quarter points until each of its lines fits the cell's width. Below the
    // floor it is broken where it must and drawn whole, over the edge if need be.
    font = print::fittedFont(font, shown, box.width(), 0.25 * zoom_, kFigureFloorPoints * zoom_, painter_->device());
    // The width is measured again because the font may have reached the floor and still be too
    // wide.
    if (print::widestLine(font, painter_->device(), shown) > box.width()) {
      painter_->setFont(font);
      painter_->drawText(box, (flags & ~Qt::TextWordWrap) | Qt::TextWrapAnywhere | Qt::TextDontClip, shown);
      return;
    }
  }
  painter_->setFont(font);
  painter_->drawText(box, shown, captionOption(flags));
}

// Only the alignment bits of the flags pass into the option, since the wrapping is set separately:
// at word boundaries, or inside a word too long for the line.
QTextOption captionOption(int flags) {
  QTextOption option(Qt::Alignment(flags & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)));
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

void DrawingSurface::PaintPicture(const QImage& picture, double x1, double y1, double x2, double y2) {
  if (picture.isNull()) return;
  const QRectF box(QPointF(toDeviceX(std::min(x1, x2)), toDeviceY(std::min(y1, y2))),
                   QPointF(toDeviceX(std::max(x1, x2)), toDeviceY(std::max(y1, y2))));
  // The picture is stretched to fill the box, whatever its own proportions.
  painter_->drawImage(box, picture);
}

}  // namespace vb
