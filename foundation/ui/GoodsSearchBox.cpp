/*
 * Keeps one replaceable maker in a function-local static, built on first use, so initialisation
 * order does not matter.
 */
#include "foundation/ui/GoodsSearchBox.h"

namespace {
GoodsSearchMaker& maker() {
  static GoodsSearchMaker m;
  return m;
}
}  // namespace

void setGoodsSearchMaker(GoodsSearchMaker m) { maker() = std::move(m); }

GoodsSearchBox* MakeGoodsSearch(QWidget* container, const QString& name) {
  return maker() ? maker()(container, name) : nullptr;
}
