#pragma once
// A form's control array of shapes as the target of a drawing that is made of boxes
// (a barcode's bars and spaces laid on a page-template form).
#include "ControlArray.h"
#include "DrawingSurface.h"
#include "Shape.h"

namespace vb {

class ShapeArrayLoader : public ShapeArrayTarget {
 public:
  // The array needs its design-time element: every loaded one is made like it.
  explicit ShapeArrayLoader(ControlArray<Shape>& shapes) : shapes_(shapes) {}

  void LoadFilledBox(int left, int top, int width, int height, std::uint32_t fill, std::uint32_t border) override {
    Shape* s = shapes_.Load(shapes_.Count());
    s->setShapeKind(0);
    s->Move(left, top, width, height);
    s->setFillStyle(0);
    s->setFillColor(fill);
    s->setBorderColor(border);
    s->setBorderWidth(1);
    s->show();
    s->ZOrder(0);
  }

 private:
  ControlArray<Shape>& shapes_;
};

}  // namespace vb
