#pragma once
// Sizes and colours as the forms keep them. Positions and sizes are twips: 1440 to an
// inch, 15 to a pixel at 96 dpi; Qt's high-dpi scaling keeps logical pixels at that
// size, so the factor is fixed. Colours are longs in the order &HBBGGRR.
#include <QColor>
#include <cstdint>

namespace vb {

constexpr int kTwipsPerPixel = 15;

inline int pxFromTwips(double twips) { return static_cast<int>(twips >= 0 ? twips / kTwipsPerPixel + 0.5 : twips / kTwipsPerPixel - 0.5); }
inline int twipsFromPx(int px) { return px * kTwipsPerPixel; }

// &HBBGGRR to QColor and back. The high byte is ignored (system colours are not used).
inline QColor colorFromBgr(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}
inline std::uint32_t bgrFromColor(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

// Whether a colour is dark enough that black text on it is hard to read (its perceived
// lightness, the eye's weights of red, green and blue, below the middle).
inline bool isDarkBgr(std::uint32_t bgr) {
  const QColor c = colorFromBgr(bgr);
  return 299 * c.red() + 587 * c.green() + 114 * c.blue() < 128 * 1000;
}

// VB's RGB(r, g, b).
constexpr std::uint32_t RGB(int r, int g, int b) {
  return static_cast<std::uint32_t>(r & 0xFF) | (static_cast<std::uint32_t>(g & 0xFF) << 8) |
         (static_cast<std::uint32_t>(b & 0xFF) << 16);
}

}  // namespace vb
