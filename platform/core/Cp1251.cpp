/*
 * Converts between single bytes and UTF-16 characters by range: ASCII passes through, the top 64
 * bytes are a fixed offset from U+0410, and the 64 between go through one table that both
 * directions share.
 */
#include "Cp1251.h"

namespace cp1251 {
namespace {
// Characters of bytes 0x80 to 0xBF; 0 where the page has none. From 0xC0 on come А … я.
constexpr char16_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
}  // namespace

std::optional<QString> decode(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      text.append(QChar(b));
    } else if (b >= 0xC0) {
      // Byte 0xE0 gives 0x0410 + 0x20 = 0x0430, the small а.
      text.append(QChar(char16_t(0x0410 + (b - 0xC0))));
    } else {
      const char16_t c = kHigh[b - 0x80];
      // One byte without a character fails the whole text; no partial result is returned.
      if (c == 0) return std::nullopt;
      text.append(QChar(c));
    }
  }
  return text;
}

std::optional<unsigned char> byteOf(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return static_cast<unsigned char>(u);
  if (u >= 0x0410 && u <= 0x044F) return static_cast<unsigned char>(0xC0 + (u - 0x0410));
  // The table's empty slot can't match here, since U+0000 has already returned as byte 0.
  for (int i = 0; i < 64; ++i)
    if (kHigh[i] == u) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}
}  // namespace cp1251
