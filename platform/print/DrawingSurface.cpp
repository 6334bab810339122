#include "DrawingSurface.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <cmath>

#include "VbError.h"

namespace vb {

namespace {
constexpr double kTwipsPerInch = 1440.0;
}

DrawingSurface::DrawingSurface(QPaintDevice* device) : painter_(device) {
  if (!painter_.isActive()) throw Error(err::InvalidProcedureCall, QStringLiteral("Поверхность для рисования недоступна"));
  font_ = painter_.font();
}

DrawingSurface::~DrawingSurface() { painter_.end(); }

void DrawingSurface::setScaleMode(int mode) {
  if (mode != vbTwips && mode != vbPixels) raise(err::InvalidProcedureCall);
  scaleMode_ = mode;
}

double DrawingSurface::toDeviceX(double x) const {
  return scaleMode_ == vbPixels ? x : x * painter_.device()->logicalDpiX() / kTwipsPerInch;
}

double DrawingSurface::toDeviceY(double y) const {
  return scaleMode_ == vbPixels ? y : y * painter_.device()->logicalDpiY() / kTwipsPerInch;
}

void DrawingSurface::LineBoxFilled(double x1, double y1, double x2, double y2, std::uint32_t color) {
  const double l = std::round(toDeviceX(std::min(x1, x2)));
  const double r = std::round(toDeviceX(std::max(x1, x2)));
  const double t = std::round(toDeviceY(std::min(y1, y2)));
  const double b = std::round(toDeviceY(std::max(y1, y2)));
  if (r <= l || b <= t) return;
  const QColor c(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                 static_cast<int>((color >> 16) & 0xFF));
  painter_.fillRect(QRectF(l, t, r - l, b - t), c);
}

void DrawingSurface::setFontName(const QString& name) { font_.setFamily(name); }

void DrawingSurface::setFontSize(double points) { font_.setPointSizeF(points); }

void DrawingSurface::setFontBold(bool bold) { font_.setBold(bold); }

void DrawingSurface::Print(const QString& text) {
  // The font is sized for the device, so that its points are points on the page.
  QFont f(font_, painter_.device());
  painter_.setFont(f);
  painter_.setPen(Qt::black);
  const QFontMetricsF m(f, painter_.device());
  painter_.drawText(QPointF(toDeviceX(currentX_), toDeviceY(currentY_) + m.ascent()), text);
  const double lineDevice = m.height();
  currentX_ = 0;
  currentY_ += scaleMode_ == vbPixels ? lineDevice : lineDevice * kTwipsPerInch / painter_.device()->logicalDpiY();
}

}  // namespace vb
