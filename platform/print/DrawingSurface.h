#pragma once
// A drawing surface: what VB's Printer object, a form and a picture box share for
// drawing (Line with a filled box, Print at CurrentX/CurrentY, the font properties,
// ScaleMode). It paints through a QPainter on any paint device: a printer page, an
// image, a picture box's pixmap.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextOption>
#include <cstdint>
#include <optional>

class QPaintDevice;

namespace vb {

// ScaleMode values.
constexpr int vbTwips = 1;
constexpr int vbPoints = 2;
constexpr int vbPixels = 3;

class DrawingSurface {
 public:
  // Paints on the device while the surface lives; positions are twips at first.
  explicit DrawingSurface(QPaintDevice* device);
  // Paints with a painter already active on its device (a widget's paint event, a
  // print job of several pages); the painter stays the caller's.
  explicit DrawingSurface(QPainter& painter);
  ~DrawingSurface();
  DrawingSurface(const DrawingSurface&) = delete;
  DrawingSurface& operator=(const DrawingSurface&) = delete;

  int ScaleMode() const { return scaleMode_; }
  void setScaleMode(int mode);

  // VB's Line (x1, y1)-(x2, y2), colour, BF: the box between the two corners, filled
  // with the colour (&HBBGGRR). Each edge falls on the device pixel nearest to it, so
  // boxes that touch in the scale touch on the device too, whatever its resolution.
  void LineBoxFilled(double x1, double y1, double x2, double y2, std::uint32_t color);
  // VB's Line (x1, y1)-(x2, y2), colour, B: the box's edges, a line of the given width
  // in points drawn inside the box.
  void LineBox(double x1, double y1, double x2, double y2, std::uint32_t color, double widthPoints);
  // VB's Line (x1, y1)-(x2, y2), colour: a line of the given width in points.
  void Line(double x1, double y1, double x2, double y2, std::uint32_t color, double widthPoints);
  // An ellipse or a box with rounded corners filling the box (shapes of forms), its
  // inside filled unless fill is empty, its edge a line of the given width (0: none).
  void ShapeOutline(bool ellipse, double x1, double y1, double x2, double y2, std::optional<std::uint32_t> fill,
                    std::uint32_t edge, double widthPoints);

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
  // A label's caption in the box: from its top, aligned (0 left, 1 right, 2 centre),
  // broken at CR LF and where a word passes the right edge (a word wider than the box
  // where it reaches the edge, so that none is cut off), cut at the box's edges; in
  // the surface's font, italic and underline as asked, and the colour (&HBBGGRR). A
  // figure (digits with blanks, separators and sign) is never cut: one whose line is
  // wider than the box is drawn smaller, in quarter points down to 5 points, until it
  // fits; what does not fit even then is broken anywhere and drawn past the box's edge.
  void PrintInBox(const QString& text, double x1, double y1, double x2, double y2, int alignment, std::uint32_t color,
                  bool italic = false, bool underline = false);
  // A picture stretched over the box.
  void PaintPicture(const QImage& picture, double x1, double y1, double x2, double y2);

  // The page is drawn this many times its size (a preview's zoom; 1 at first).
  double Zoom() const { return zoom_; }
  void setZoom(double zoom) { zoom_ = zoom; }

  // The device pixel of a position in the present scale.
  double toDeviceX(double x) const;
  double toDeviceY(double y) const;

 private:
  double unitsPerInch() const;
  QFont deviceFont(bool italic, bool underline) const;

  std::optional<QPainter> own_;
  QPainter* painter_;
  int scaleMode_ = vbTwips;
  double zoom_ = 1.0;
  QFont font_;
  double currentX_ = 0;
  double currentY_ = 0;
};

// How a caption's lines are set in its box (PrintInBox, and the renderer measuring a
// caption the same way): the alignment of `flags` (Qt::Alignment), lines broken at the
// blanks, and a word wider than the box broken where it reaches the edge.
QTextOption captionOption(int flags);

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
