/*
 * Adds one `?` and one bound value per call, keeping their orders matched.
 */
#include "main_window/BoundCriteria.h"

void addLikeFilter(QString& sql, dao::Params& params, const QString& piece, const QString& pattern,
                   const QString& closing) {
  sql += piece;
  sql += u'?';
  sql += closing;
  params.emplace_back(pattern);
}
