#include "Style.h"

namespace xl {

std::optional<HAlign> hAlignFromExcel(long value) {
  switch (value) {
    case int(HAlign::General): case int(HAlign::Left): case int(HAlign::Center):
    case int(HAlign::Right): case int(HAlign::Fill): case int(HAlign::Justify):
    case int(HAlign::CenterAcrossSelection): case int(HAlign::Distributed):
      return static_cast<HAlign>(value);
    default:
      return std::nullopt;
  }
}

void Style::overlay(const Style& o) {
  if (o.bold) bold = o.bold;
  if (o.fontSize) fontSize = o.fontSize;
  if (o.fontColor) fontColor = o.fontColor;
  if (o.fillColor) fillColor = o.fillColor;
  if (o.hAlign) hAlign = o.hAlign;
  if (o.wrap) wrap = o.wrap;
  if (o.numberFormat) numberFormat = o.numberFormat;
  if (o.top) top = o.top;
  if (o.bottom) bottom = o.bottom;
  if (o.left) left = o.left;
  if (o.right) right = o.right;
}

QString Style::format() const {
  if (!numberFormat || numberFormat->isEmpty()) return kGeneralFormat;
  return *numberFormat;
}

}  // namespace xl
