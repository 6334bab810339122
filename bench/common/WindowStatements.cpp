/*
 * Runs a piece of the program's code with two listeners on the main database, then times that code
 * against what they caught. StatementTrace collects the SQL that SQLite itself reports, and
 * RawStatements replays it; QueryRecorder collects the queries given to the data layer, which are
 * replayed both through that layer and as RawQuery. Both listeners must be gone before the
 * replays, or these would be added to the very lists being replayed. The report functions turn the
 * times into printed lines and a count of missed goals.
 */
#include "WindowStatements.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QueryHook.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Globals.h"

namespace bench {

namespace {

// The statements SQLite ran on the main database while a piece of the program ran: the
// translated SQL with its bound values written in. Transaction control is left out (a
// statement run raw commits on its own).
class StatementTrace {
 public:
  // SQLite keeps the bare address of this object, so it must stay in place while tracing. A
  // connection has one trace callback, and the destructor's zero mask switches it off.
  explicit StatementTrace(std::vector<std::string>& into) : into_(into) {
    sqlite3_trace_v2(MainDb.handle(), SQLITE_TRACE_STMT, &StatementTrace::seen, this);
  }
  ~StatementTrace() { sqlite3_trace_v2(MainDb.handle(), 0, nullptr, nullptr); }
  StatementTrace(const StatementTrace&) = delete;
  StatementTrace& operator=(const StatementTrace&) = delete;

 private:
  static int seen(unsigned, void* self, void* statement, void* text) {
    const char* sql = static_cast<const char*>(text);
    if (std::strncmp(sql, "--", 2) == 0) return 0;  // a trigger's statement, part of its caller
    // The expansion is null when memory runs out or the text would pass SQLite's length limit; the
    // text with its placeholders is kept then.
    char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    std::string one = expanded ? expanded : sql;
    sqlite3_free(expanded);
    // Eight letters are kept, which is why the list below has SAVEPOIN: the whole word could not
    // match.
    const std::string head = QString::fromStdString(one).trimmed().left(8).toUpper().toStdString();
    for (const char* control : {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOIN", "RELEASE", "PRAGMA"})
      if (head.rfind(control, 0) == 0) return 0;
    static_cast<StatementTrace*>(self)->into_.push_back(std::move(one));
    return 0;
  }
  std::vector<std::string>& into_;
};

// The statements run again straight through SQLite, each prepared once.
class RawStatements {
 public:
  explicit RawStatements(const std::vector<std::string>& sql) {
    for (const std::string& s : sql) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(MainDb.handle(), s.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw vb::Error(3000, QString::fromUtf8(sqlite3_errmsg(MainDb.handle())) + QStringLiteral(": ") + QString::fromStdString(s));
      statements_.push_back(st);
    }
  }
  ~RawStatements() {
    for (sqlite3_stmt* st : statements_) sqlite3_finalize(st);
  }
  RawStatements(const RawStatements&) = delete;
  RawStatements& operator=(const RawStatements&) = delete;
  // A write is executed again too, though one that returns no rows adds nothing to the sum.
  long long run() {
    long long rows = 0;
    for (sqlite3_stmt* st : statements_) rows += readRaw(st);
    return rows;
  }

 private:
  std::vector<sqlite3_stmt*> statements_;
};

// The queries a piece of the program ran through the data layer on the main database.
class QueryRecorder {
 public:
  explicit QueryRecorder(std::vector<BoundSql>& into, std::vector<bool>& actions)
      : hook_([&into, &actions](const dao::Database& db, const QString& sql, const dao::Params& params, bool action) {
          if (db.handle() != MainDb.handle()) return;
          // The two lists grow together: actions[i] decides later whether queries[i] goes to
          // Execute or is opened as a recordset.
          into.push_back({sql, params});
          actions.push_back(action);
        }) {}

 private:
  dao::ScopedQueryHook hook_;
};

}  // namespace

WindowFigures measureWindow(const QString& what, const std::function<void()>& code, bool list) {
  // Caught on a second run: the first reads what the data layer keeps of the tables.
  code();
  std::vector<std::string> sql;
  std::vector<BoundSql> queries;
  std::vector<bool> actions;
  {
    StatementTrace trace(sql);
    QueryRecorder recorder(queries, actions);
    code();
  }
  if (list) {
    std::printf("%s: %zu statements\n", qPrintable(what), sql.size());
    for (const std::string& s : sql) std::printf("    %s\n", s.c_str());
    std::printf("%s: %zu queries through the data layer\n", qPrintable(what), queries.size());
    for (const BoundSql& q : queries) std::printf("    %s\n", qPrintable(q.sql.simplified()));
  }
  RawStatements raw(sql);
  // The huge starting times lose to the first measured one in std::min. raw.run() here gives the
  // row count and serves as the untimed first run.
  WindowFigures f{{1e300, 1e300, raw.run()}, {1e300, 1e300, 0}};
  for (int run = 0; run < 5; ++run) {
    f.window.loader = std::min(f.window.loader, bestOfMs(1, code));
    f.window.raw = std::min(f.window.raw, bestOfMs(1, [&] { raw.run(); }));
  }

  std::vector<std::unique_ptr<RawQuery>> rawQueries;
  for (const BoundSql& q : queries) rawQueries.push_back(std::make_unique<RawQuery>(q));
  const auto runRaw = [&] {
    long long rows = 0;
    for (auto& q : rawQueries) rows += q->run();
    return rows;
  };
  const auto throughDataLayer = [&] {
    for (std::size_t i = 0; i < queries.size(); ++i) {
      if (actions[i]) {
        MainDb.Execute(queries[i].sql, 0, queries[i].params);
        continue;
      }
      // Opened anew in each timed run, so opening counts in the data layer's figure, while each
      // RawQuery was prepared before the timing.
      dao::Recordset rs = MainDb.OpenRecordset(queries[i].sql, dao::dbOpenSnapshot, 0, queries[i].params);
      for (; !rs.Eof(); rs.MoveNext())
        for (int c = 0; c < rs.FieldCount(); ++c) rs(c).Value();
    }
  };
  f.queries.rows = runRaw();
  throughDataLayer();
  for (int run = 0; run < 5; ++run) {
    f.queries.loader = std::min(f.queries.loader, bestOfMs(1, throughDataLayer));
    f.queries.raw = std::min(f.queries.raw, bestOfMs(1, runRaw));
  }
  return f;
}

// The divisor is at least 0.001 ms, so a raw time of zero does no harm. With a goal of 50 ms and
// ratioCounts, 12 ms against 10 is 1.20 and ok, 18 against 10 is 1.80 and over, and 0.9 against
// 0.3 is ok despite its 3.00, because raw is under 1 ms.
bool reportFigure(const QString& what, const LoaderVsRaw& r, double goalMs, bool ratioCounts) {
  const double ratio = r.loader / std::max(r.raw, 0.001);
  const bool ok = r.loader <= goalMs && (!ratioCounts || r.raw < 1 || ratio <= 1.5);
  std::printf("%-52s %8lld %10.2f %10.2f %7.2f  %s\n", qPrintable(what), r.rows, r.loader, r.raw, ratio,
              ok ? "ok" : "ABOVE GOAL");
  std::fflush(stdout);
  return ok;
}

int reportWindow(const QString& what, const WindowFigures& f, double goalMs) {
  int over = reportFigure(what, f.window, goalMs, false) ? 0 : 1;
  over += reportFigure(QStringLiteral("  of which the queries through the data layer"), f.queries, goalMs, true) ? 0 : 1;
  return over;
}

}  // namespace bench
