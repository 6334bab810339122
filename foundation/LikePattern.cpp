/*
 * Puts brackets around wildcard characters, so that "a*b" becomes "a[*]b", which LikeContains then
 * wraps as "*a[*]b*".
 */
#include "foundation/LikePattern.h"

QString LikeLiteral(const QString& text) {
  QString out;
  out.reserve(text.size() + 8);
  for (QChar c : text) {
    if (c == u'*' || c == u'?' || c == u'#' || c == u'[') {
      out += u'[';
      out += c;
      out += u']';
    } else {
      out += c;
    }
  }
  return out;
}

QString LikeContains(const QString& text) { return u'*' + LikeLiteral(text) + u'*'; }
