#pragma once
// Windows code page 1251, the code page of 1C's files, of its element codes on the
// centre's computers and of the web server's scripts: Russian, Belarusian and Ukrainian
// letters and the typographic signs of the upper half. Bytes to text and a character to
// its byte, whatever this computer's own locale is.
#include <QByteArray>
#include <QString>
#include <optional>

namespace cp1251 {
// The text of bytes in code page 1251; nullopt when a byte has no character there (0x98).
std::optional<QString> decode(const QByteArray& bytes);
// The byte of a character in code page 1251; nullopt for a character the page lacks.
std::optional<unsigned char> byteOf(QChar c);
}  // namespace cp1251
