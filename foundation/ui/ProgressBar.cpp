/*
 * Turns a value and its maximum into a filled pixel width and repaints only when that width or the
 * colour changes. A new maximum shows only at the next setValue, and a new run must pass 0 first
 * to shrink the bar.
 */
#include "foundation/ui/ProgressBar.h"

#include <QPainter>

#include "Twips.h"

ProgressBar::ProgressBar(QWidget* container, const QString& name) : vb::Control(container, name) {
  resize(vb::pxFromTwips(3660), vb::pxFromTwips(375));
}

void ProgressBar::setValue(std::int32_t v) {
  value_ = v;
  if (max_ == 0 || v == 0) {
    if (filledPx_ != 0) {
      filledPx_ = 0;
      update();
    }
    return;
  }
  // A value above Max draws the whole width, and a smaller one leaves the part drawn.
  const double share = std::clamp(static_cast<double>(v) / static_cast<double>(max_), 0.0, 1.0);
  // With a width of 200, 25 of 100 gives 50 pixels; fractions are cut off.
  const int px = static_cast<int>(width() * share);
  if (px > filledPx_) {
    filledPx_ = px;
    update();
  }
}

void ProgressBar::setColor(std::int32_t c) {
  color_ = c;
  update();
}

void ProgressBar::paintEvent(QPaintEvent*) {
  if (filledPx_ == 0) return;
  QPainter p(this);
  p.setPen(Qt::black);
  p.drawRect(0, 0, width() - 1 - vb::pxFromTwips(10), height() - 1 - vb::pxFromTwips(10));
  // Painted after the outline, so the fill covers it on the filled part.
  p.fillRect(0, 0, filledPx_, height(), vb::colorFromBgr(static_cast<std::uint32_t>(color_)));
}
