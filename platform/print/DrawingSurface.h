#pragma once
// A drawing surface: what VB's Printer object, a form and a picture box share for
// drawing (Line with a filled box, Print at CurrentX/CurrentY, the font properties,
// ScaleMode). It paints through a QPainter on any paint device: a printer page, an
// image, a picture box's pixmap.
#include <QFont>
#include <QPainter>
#include <QString>
#include <cstdint>

class QPaintDevice;

namespace vb {

// ScaleMode values.
constexpr int vbTwips = 1;
constexpr int vbPixels = 3;

class DrawingSurface {
 public:
  // Paints on the device while the surface lives; positions are twips at first.
  explicit DrawingSurface(QPaintDevice* device);
  ~DrawingSurface();
  DrawingSurface(const DrawingSurface&) = delete;
  DrawingSurface& operator=(const DrawingSurface&) = delete;

  int ScaleMode() const { return scaleMode_; }
  void setScaleMode(int mode);

  // VB's Line (x1, y1)-(x2, y2), colour, BF: the box between the two corners, filled
  // with the colour (&HBBGGRR). Each edge falls on the device pixel nearest to it, so
  // boxes that touch in the scale touch on the device too, whatever its resolution.
  void LineBoxFilled(double x1, double y1, double x2, double y2, std::uint32_t color);

  QString FontName() const { return font_.family(); }
  void setFontName(const QString& name);
  double FontSize() const { return font_.pointSizeF(); }
  void setFontSize(double points);
  bool FontBold() const { return font_.bold(); }
  void setFontBold(bool bold);

  double CurrentX() const { return currentX_; }
  double CurrentY() const { return currentY_; }
  void setCurrentX(double x) { currentX_ = x; }
  void setCurrentY(double y) { currentY_ = y; }
  // VB's Print: the text with its top-left corner at CurrentX, CurrentY in the
  // surface's font and ForeColor (black); then CurrentX goes back to 0 and CurrentY
  // down by one line.
  void Print(const QString& text);

  // The device pixel of a position in the present scale.
  double toDeviceX(double x) const;
  double toDeviceY(double y) const;

 private:
  QPainter painter_;
  int scaleMode_ = vbTwips;
  QFont font_;
  double currentX_ = 0;
  double currentY_ = 0;
};

// A form's control array of shapes as a drawing target (the host form's shBC): each
// call loads the next element of the array (its index the array's present count) and
// shows it at that place, in twips, filled with the colour and edged with the border
// colour, in front of the form's other controls.
class ShapeArrayTarget {
 public:
  virtual ~ShapeArrayTarget() = default;
  virtual void LoadFilledBox(int left, int top, int width, int height, std::uint32_t fill, std::uint32_t border) = 0;
};

}  // namespace vb
