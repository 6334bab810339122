#include "foundation/WorkText.h"

#include "Dialogs.h"
#include "foundation/ErrorBox.h"

QString TrimBlanks(const QString& text) {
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

QString RemoveChar(const QString& character, const QString& text) {
  if (text.isEmpty()) return QString();
  if (character.isEmpty()) return text;
  QString s = text;
  return s.remove(character);
}

namespace {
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
  const std::int32_t hours = minutes / 60, rest = minutes % 60;
  QString restText = QString::number(rest < 0 ? -rest : rest).rightJustified(2, u'0');
  if (rest < 0) restText.prepend(u'-');
  return QString::number(hours) + QStringLiteral(" ч ") + restText + QStringLiteral(" мин");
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
