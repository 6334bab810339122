/*
 * Tells numeric text from other text and finds a font size at which text fits a width, measuring
 * the widest line at the designed size, then at each smaller size tried.
 */
#include "Figures.h"

#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>

namespace print {

bool isFigure(QStringView text) {
  bool digits = false;
  for (const QChar c : text) {
    if (c >= u'0' && c <= u'9') {
      digits = true;
      continue;
    }
    if (c != u' ' && c != QChar(0xA0) && c != u',' && c != u'.' && c != u'-' && c != u'+' && c != u'%' &&
        c != u'\n' && c != u'\r')
      return false;
  }
  // Empty or blank text gets here with no digit seen, so it is no figure.
  return digits;
}

double widestLine(const QFont& font, QPaintDevice* device, const QString& text) {
  const QFontMetricsF m = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
  double widest = 0;
  for (const QString& line : text.split(u'\n')) widest = std::max(widest, m.horizontalAdvance(line));
  return widest;
}

QFont fittedFont(const QFont& designed, const QString& text, double room, double step, double floor,
                 QPaintDevice* device) {
  const double wide = widestLine(designed, device, text);
  const double size = designed.pointSizeF();
  // Past this check wide > room > 0, so the division below cannot be by zero.
  if (room <= 0 || wide <= room || size <= floor) return designed;
  QFont f = designed;
  // Widths grow with the size: start from the size that should just fit, then step.
  for (double s = std::min(size - step, std::floor(size * room / wide / step) * step);; s -= step) {
    // With size 10, step 0.25, wide 100 and room 79, the first size tried is 7.75. The step must
    // be above zero, or the loop could not move down to the floor.
    f.setPointSizeF(std::max(s, floor));
    if (s <= floor || widestLine(f, device, text) <= room) return f;
  }
}

}  // namespace print
