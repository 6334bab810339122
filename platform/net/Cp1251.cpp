// The web server's scripts speak code page 1251; the table is the platform's own
// (Cp1251.h). A character the page lacks goes as '?', a byte without a character (0x98)
// comes back as the replacement character.
#include "Cp1251.h"

#include "HTTPClass.h"

QByteArray toCp1251(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (const QChar c : text) out.append(static_cast<char>(cp1251::byteOf(c).value_or('?')));
  return out;
}

QString fromCp1251(const QByteArray& bytes) {
  if (std::optional<QString> text = cp1251::decode(bytes)) return *text;
  QString out;
  out.reserve(bytes.size());
  for (const char b : bytes) out.append(cp1251::decode(QByteArray(1, b)).value_or(QString(QChar(0xFFFD))));
  return out;
}
