#pragma once
// VB's shape and line: drawings on a container that take no mouse or keys.
#include <cstdint>

#include "Control.h"

namespace vb {

class Shape : public Control {
  Q_OBJECT
 public:
  // Shape: 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
  explicit Shape(QWidget* container, const QString& name = {}, int shape = 0);

  int ShapeKind() const { return shape_; }
  void setShapeKind(int s);
  // 0 transparent, 1 filled with BackColor.
  int BackStyle() const { return backStyle_; }
  void setBackStyle(int s);
  std::uint32_t BackColor() const { return back_; }
  void setBackColor(std::uint32_t bgr);
  std::uint32_t BorderColor() const { return border_; }
  void setBorderColor(std::uint32_t bgr);
  int BorderWidth() const { return borderWidth_; }
  void setBorderWidth(int px);
  // 0 solid, 1 transparent (VB's default).
  int FillStyle() const { return fillStyle_; }
  void setFillStyle(int s);
  std::uint32_t FillColor() const { return fill_; }
  void setFillColor(std::uint32_t bgr);

 protected:
  void paintEvent(QPaintEvent*) override;
  Control* makeSibling(QWidget* container) const override;

 private:
  int shape_;
  int backStyle_ = 0;
  int fillStyle_ = 1;
  int borderWidth_ = 1;
  std::uint32_t back_ = 0xFFFFFF;
  std::uint32_t border_ = 0;
  std::uint32_t fill_ = 0;
};

class Line : public Control {
  Q_OBJECT
 public:
  explicit Line(QWidget* container, const QString& name = {});

  // End points in twips of the container.
  int X1() const { return x1_; }
  int Y1() const { return y1_; }
  int X2() const { return x2_; }
  int Y2() const { return y2_; }
  void setX1(int t) { x1_ = t; place(); }
  void setY1(int t) { y1_ = t; place(); }
  void setX2(int t) { x2_ = t; place(); }
  void setY2(int t) { y2_ = t; place(); }
  void setPoints(int x1, int y1, int x2, int y2);
  std::uint32_t BorderColor() const { return color_; }
  void setBorderColor(std::uint32_t bgr);
  int BorderWidth() const { return width_; }
  void setBorderWidth(int px);

 protected:
  void paintEvent(QPaintEvent*) override;
  Control* makeSibling(QWidget* container) const override;

 private:
  void place();
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  int width_ = 1;
  std::uint32_t color_ = 0;
};

}  // namespace vb
