/*
 * Trims, checks and formats short texts for input fields and messages. The checks build on each
 * other: LenTrim measures what TrimBlanks leaves, and TypedNumber parses what DotToComma returns.
 * Digits and letters are tested by plain character ranges, so the result does not depend on the
 * locale.
 */
#include "foundation/WorkText.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>

#include "Dialogs.h"
#include "foundation/ErrorBox.h"

QString TrimBlanks(const QString& text) {
  // The kept text is the half-open range from b to e. The b < e tests stop both loops on a text of
  // blanks only, which gives an empty text.
  qsizetype b = 0, e = text.size();
  while (b < e && text[b] == u' ') ++b;
  while (e > b && text[e - 1] == u' ') --e;
  return text.mid(b, e - b);
}

int LenTrim(const QString& text) { return static_cast<int>(TrimBlanks(text).size()); }

QString DotToComma(const QString& text) {
  QString s = text;
  return s.replace(u'.', u',');
}

std::optional<QString> TypedNumber(const QString& text) {
  QString typed = DotToComma(text);
  double value = 0;
  // A number too large for the field (1e999) is no number either.
  if (!vb::parseNumber(typed, value) || !std::isfinite(value)) return std::nullopt;
  return typed;
}

bool IsWholeCount(const QString& text) {
  if (text.isEmpty()) return false;
  // The digits are checked first because toLongLong would also take a sign or surrounding spaces.
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return false;
  bool ok = false;
  const qlonglong n = text.toLongLong(&ok);
  // ok is false beyond 64 bits; the comparison then stops values such as 2147483648, one above the
  // limit.
  return ok && n <= std::numeric_limits<std::int32_t>::max();
}

QString RemoveChar(const QString& character, const QString& text) {
  if (text.isEmpty()) return QString();
  if (character.isEmpty()) return text;
  QString s = text;
  return s.remove(character);
}

namespace {
// Only 0 to 9 count; QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isLatinOrDigit(QChar c) {
  return isDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
}  // namespace

QString TrimNonDigitTail(const vb::Variant& text) {
  const QString s = text.toString();
  qsizetype end = s.size();
  while (end > 0 && !isDigit(s[end - 1])) --end;
  return s.left(end);
}

QString MinutesToText(std::int32_t minutes) {
  // Written into one buffer: an order for payment writes it on every one of its rows.
  char16_t out[32] = {};
  // The buffer's 32 places are enough: the longest result, a sign and eight digits of hours with a
  // negative rest, takes 19.
  int n = 0;
  const auto put = [&](std::int64_t v, int width) {
    if (v < 0) {
      out[n++] = u'-';
      v = -v;
    }
    // Digits come out lowest first, are padded with zeros to the width and then copied in reverse.
    // For 125 minutes the rest 5 is padded to two places and written as "05".
    char16_t digits[20];
    int k = 0;
    do {
      digits[k++] = static_cast<char16_t>(u'0' + v % 10);
      v /= 10;
    } while (v != 0);
    while (k < width) digits[k++] = u'0';
    while (k > 0) out[n++] = digits[--k];
  };
  const auto text = [&](std::u16string_view t) {
    for (char16_t c : t) out[n++] = c;
  };
  // Division truncates towards zero, so both parts carry the sign: -65 gives "-1 ч -05 мин".
  put(minutes / 60, 1);
  text(u" ч ");
  put(minutes % 60, 2);  // a negative rest as "-05"
  text(u" мин");
  // Made at its longest and cut: a copy of a known size costs less than a call of memcpy.
  QString made(static_cast<qsizetype>(std::size(out)), Qt::Uninitialized);
  // Copies the whole buffer, which has exactly the size of the text made above; truncate then
  // drops everything after the n characters written.
  std::memcpy(made.data(), out, sizeof out);
  made.truncate(n);
  return made;
}

bool IsEmailText(const QString& text) { return text.size() > 3 && text.contains(u'@'); }

bool LatinANDDigits(const QString& text) {
  return orErrorBox(
      [&] {
        for (QChar c : text) {
          if (!isLatinOrDigit(c)) {
            vb::MsgBox(QStringLiteral("Занчение должно состоять только из латинских символов и цифр!"),
                       vb::vbExclamation, vb::appTitle());
            return false;
          }
        }
        return true;
      },
      [] { return QStringLiteral("mdWork:LatinANDDigits "); }, false);
}

void ShowEditKeysHelp() {
  vb::MsgBox(QStringLiteral("F3 - выйти из режима редактирования\r\nF2 - сохранить текст"), vb::vbOKOnly,
             vb::appTitle());
}
