#pragma once
// A seam for benchmarks: a function called with every query a caller runs through a
// Database (a recordset opened, an action query executed), its text as the caller gave
// it and its bound values. A benchmark records what a window ran and runs the same
// queries again, through the data layer and raw. Without a hook (the program's case)
// nothing is called.
#include <QString>
#include <functional>

#include "Database.h"

namespace dao {

using QueryHook = std::function<void(const Database& db, const QString& sql, const Params& params, bool action)>;

// Sets the hook for the whole process; an empty function removes it.
void setQueryHook(QueryHook hook);

// While alive, the hook is set; it is removed when the guard goes.
class ScopedQueryHook {
 public:
  explicit ScopedQueryHook(QueryHook hook) { setQueryHook(std::move(hook)); }
  ~ScopedQueryHook() { setQueryHook({}); }
  ScopedQueryHook(const ScopedQueryHook&) = delete;
  ScopedQueryHook& operator=(const ScopedQueryHook&) = delete;
};

// Internal: called by the data layer with each query.
void queryRun(const Database& db, const QString& sql, const Params& params, bool action);

}  // namespace dao
