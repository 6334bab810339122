/*
 * Holds the process's single hook in a function-local static; queryRun calls it only when it is
 * non-empty.
 */
#include "QueryHook.h"

namespace dao {

namespace {
QueryHook& queryHook() {
  static QueryHook h;
  return h;
}
}  // namespace

void setQueryHook(QueryHook h) { queryHook() = std::move(h); }

void queryRun(const Database& db, const QString& sql, const Params& params, bool action) {
  if (queryHook()) queryHook()(db, sql, params, action);
}

}  // namespace dao
