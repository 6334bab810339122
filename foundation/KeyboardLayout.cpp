#include "foundation/KeyboardLayout.h"

namespace {
// The Russian (ЙЦУКЕН) keys in the order of the US keys they lie on.
constexpr char16_t kRussianLower[] = u"ёйцукенгшщзхъфывапролджэячсмитьбю";
constexpr char16_t kLatinLower[] = u"`qwertyuiop[]asdfghjkl;'zxcvbnm,.";
constexpr char16_t kRussianUpper[] = u"ЁЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ";
constexpr char16_t kLatinUpper[] = u"~QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>";
static_assert(std::size(kRussianLower) == std::size(kLatinLower));
static_assert(std::size(kRussianUpper) == std::size(kLatinUpper));
}  // namespace

QChar LatinKeyChar(QChar c) {
  const char16_t u = c.unicode();
  for (std::size_t i = 0; i + 1 < std::size(kRussianLower); ++i) {
    if (kRussianLower[i] == u) return QChar(kLatinLower[i]);
    if (kRussianUpper[i] == u) return QChar(kLatinUpper[i]);
  }
  // Shift+3 of the Russian layout.
  if (u == u'№') return QChar(u'#');
  return c;
}

QString LatinKeysText(const QString& text) {
  QString out = text;
  for (QChar& c : out) c = LatinKeyChar(c);
  return out;
}
