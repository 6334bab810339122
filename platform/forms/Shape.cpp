/*
 * Draws shapes and straight lines as widgets that let the mouse through and take no focus. A
 * shape's setters store a value and ask for a repaint, and paintEvent derives the drawing from the
 * stored fields. A line must also keep its widget geometry in step with its end points and width,
 * which is the work of place().
 */
#include "Shape.h"

#include <QPainter>
#include <QPainterPath>

#include "Twips.h"

namespace vb {

Shape::Shape(QWidget* container, const QString& name, int shape) : Control(container, name), shape_(shape) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void Shape::setShapeKind(int s) { shape_ = s; update(); }
void Shape::setBackStyle(int s) { backStyle_ = s; update(); }
void Shape::setBackColor(std::uint32_t c) { back_ = c; update(); }
void Shape::setBorderColor(std::uint32_t c) { border_ = c; update(); }
void Shape::setBorderWidth(int px) { borderWidth_ = std::max(0, px); update(); }
void Shape::setFillStyle(int s) { fillStyle_ = s; update(); }
void Shape::setFillColor(std::uint32_t c) { fill_ = c; update(); }

void Shape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, shape_ >= 2);
  // Qt centres a pen on the path, so without this inset half the border would be cut off at the
  // widget's edge. A border of 3 moves each side in by 1.5.
  QRectF r = QRectF(rect()).adjusted(borderWidth_ / 2.0, borderWidth_ / 2.0, -borderWidth_ / 2.0, -borderWidth_ / 2.0);
  // The equal-sided kinds use the shorter side, centred: 60 by 40 becomes 40 by 40.
  if (shape_ == 1 || shape_ == 3 || shape_ == 5) {
    const double side = std::min(r.width(), r.height());
    r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
  }
  QPainterPath path;
  if (shape_ == 2 || shape_ == 3)
    path.addEllipse(r);
  else if (shape_ == 4 || shape_ == 5)
    path.addRoundedRect(r, r.width() / 10, r.height() / 10);
  else
    path.addRect(r);
  if (backStyle_ == 1) p.fillPath(path, colorFromBgr(back_));
  if (fillStyle_ == 0) p.fillPath(path, colorFromBgr(fill_));
  // Qt draws a pen of width 0 as a hairline, so no border has to mean no stroke.
  if (borderWidth_ > 0) {
    p.setPen(QPen(colorFromBgr(border_), borderWidth_));
    p.drawPath(path);
  }
}

Control* Shape::makeSibling(QWidget* container) const {
  auto* s = new Shape(container, objectName(), shape_);
  s->backStyle_ = backStyle_;
  s->fillStyle_ = fillStyle_;
  s->borderWidth_ = borderWidth_;
  s->back_ = back_;
  s->border_ = border_;
  s->fill_ = fill_;
  return s;
}

Line::Line(QWidget* container, const QString& name) : Control(container, name) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void Line::setPoints(int x1, int y1, int x2, int y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  place();
}

void Line::setBorderColor(std::uint32_t c) { color_ = c; update(); }
void Line::setBorderWidth(int px) { width_ = std::max(1, px); place(); }

void Line::place() {
  // Leaves room for the pen and gives a level or upright line some area. Twips 150 to 450 at width
  // 2 are pixels 10 to 30, so the widget spans 8 to 32.
  const int pad = width_;
  const int l = pxFromTwips(std::min(x1_, x2_)) - pad;
  const int t = pxFromTwips(std::min(y1_, y2_)) - pad;
  const int r = pxFromTwips(std::max(x1_, x2_)) + pad;
  const int b = pxFromTwips(std::max(y1_, y2_)) + pad;
  setGeometry(l, t, r - l + 1, b - t + 1);
  update();
}

void Line::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(colorFromBgr(color_), width_));
  const QPoint origin = pos();
  p.drawLine(QPoint(pxFromTwips(x1_), pxFromTwips(y1_)) - origin, QPoint(pxFromTwips(x2_), pxFromTwips(y2_)) - origin);
}

Control* Line::makeSibling(QWidget* container) const {
  auto* l = new Line(container, objectName());
  l->color_ = color_;
  l->width_ = width_;
  // Comes after the width, which place() reads.
  l->setPoints(x1_, y1_, x2_, y2_);
  return l;
}

}  // namespace vb
