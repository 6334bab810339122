#pragma once
// A window's loader against raw SQLite running the very SQL the data layer translates
// its query to, with the same bound values (every row stepped, every column read).
#include <sqlite3.h>

#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "DatabaseImpl.h"
#include "RawRead.h"
#include "Recordset.h"
#include "Stopwatch.h"
#include "VbError.h"
#include "foundation/Globals.h"

namespace bench {

struct BoundSql {
  QString sql;
  dao::Params params;
};

// The raw statement of a loader's query on the main database: translated once, its
// values bound.
class RawQuery {
 public:
  explicit RawQuery(const BoundSql& q) {
    const QByteArray sql = MainDb.translatedSql(q.sql);
    if (sqlite3_prepare_v2(MainDb.handle(), sql.constData(), -1, &st_, nullptr) != SQLITE_OK)
      throw vb::Error(3000, QString::fromUtf8(sqlite3_errmsg(MainDb.handle())));
    for (std::size_t i = 0; i < q.params.size(); ++i) dao::DatabaseImpl::bindValue(st_, static_cast<int>(i) + 1, q.params[i]);
  }
  ~RawQuery() { sqlite3_finalize(st_); }
  RawQuery(const RawQuery&) = delete;
  RawQuery& operator=(const RawQuery&) = delete;
  long long run() { return readRaw(st_); }

 private:
  sqlite3_stmt* st_ = nullptr;
};

struct LoaderVsRaw {
  double loader;
  double raw;
  long long rows;
};

// The loader and the raw query, alternately, so that a busy machine slows both alike;
// the best of five runs of each.
inline LoaderVsRaw measure(const std::function<void()>& loader, const BoundSql& q) {
  RawQuery raw(q);
  const long long rows = raw.run();  // warms the page cache for both
  loader();
  LoaderVsRaw r{1e300, 1e300, rows};
  for (int run = 0; run < 5; ++run) {
    r.loader = std::min(r.loader, bestOfMs(1, loader));
    r.raw = std::min(r.raw, bestOfMs(1, [&] { raw.run(); }));
  }
  return r;
}

// A window's code and the raw queries it runs, alternately `runs` times after a first
// run of each (which warms the page cache for both): the median times.
struct Medians {
  double code;
  double raw;
};
inline Medians medians(const std::function<void()>& code, const std::vector<BoundSql>& queries, int runs) {
  std::vector<std::unique_ptr<RawQuery>> raw;
  for (const BoundSql& q : queries) raw.push_back(std::make_unique<RawQuery>(q));
  const auto runRaw = [&] {
    for (auto& r : raw) r->run();
  };
  runRaw();
  code();
  std::vector<double> codeTimes, rawTimes;
  for (int i = 0; i < runs; ++i) {
    codeTimes.push_back(timeMs(code));
    rawTimes.push_back(timeMs(runRaw));
  }
  return {medianMs(codeTimes), medianMs(rawTimes)};
}

}  // namespace bench
