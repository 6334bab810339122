#include "main_window/BoundCriteria.h"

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

void addLikeFilter(QString& sql, dao::Params& params, const QString& piece, const QString& pattern,
                   const QString& closing) {
  sql += piece;
  sql += u'?';
  sql += closing;
  params.emplace_back(pattern);
}
