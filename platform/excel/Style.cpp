/*
 * Checks alignment numbers, lays one style over another and turns a style into bytes that can
 * serve as a map key.
 */
#include "Style.h"

#include <type_traits>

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

// Tests whether a property is set, not its value: bold = false in the patch does replace true. A
// patch cannot unset a property.
void Style::overlay(const Style& o) {
  if (o.bold) bold = o.bold;
  if (o.fontSize) fontSize = o.fontSize;
  if (o.fontColor) fontColor = o.fontColor;
  if (o.fillColor) fillColor = o.fillColor;
  if (o.hAlign) hAlign = o.hAlign;
  if (o.vAlign) vAlign = o.vAlign;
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

// Each property is '-' when unset, or '+' and its value, so unset and false differ. Bold alone
// gives '+', the byte 1 and eleven '-'. The zero byte after the number format marks where that
// text of varying length ends.
QByteArray Style::key() const {
  QByteArray k;
  k.reserve(64);
  auto put = [&k](const auto& field) {
    if (!field) {
      k.append('-');
      return;
    }
    k.append('+');
    using T = std::decay_t<decltype(*field)>;
    if constexpr (std::is_same_v<T, QString>) {
      k.append(field->toUtf8()).append('\0');
    } else {
      const T v = *field;
      k.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
  };
  put(bold), put(fontSize), put(fontColor), put(fillColor), put(hAlign), put(vAlign), put(wrap), put(numberFormat);
  put(top), put(bottom), put(left), put(right);
  return k;
}

}  // namespace xl
