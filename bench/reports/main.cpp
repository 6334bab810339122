// bench_reports [RUNS] [FILE] [yyyy-mm] [--month-only] [--plan] [--check]
//
// The main window's printouts that read the period themselves, built as its print
// request builds them (the print container on the report's code, no window shown) on a
// copy of the five-year centre database: the works diagram (11), the order for payment
// (20) and the works detail (58), over one month (the last month of the works unless a
// yyyy-mm is given) and over the whole five years. Each against its own queries: read
// through the data layer (every field of every row) and raw (RawRead.h). The three are
// run alternately RUNS times (5 unless given) after a first run of each; medians.
// Goals: a month built ≤ 300 ms; five years built: 11 ≤ 3 s, 58 ≤ 30 s, 20 ≤ 60 s; the
// queries through the data layer ≤ 1.5 × raw.
// --month-only leaves the five years out; --plan prints each query's translated SQL and
// its plan and times nothing; --check exits 1 when a goal is missed (by hand only: a busy
// machine's figures wander).
#include <sqlite3.h>

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <vector>

#include "DatabaseImpl.h"
#include "Dialogs.h"
#include "LoaderVsRaw.h"
#include "MainWindowPeriod.h"
#include "ProgramStart.h"
#include "Recordset.h"
#include "Stopwatch.h"
#include "VbError.h"
#include "cartridges/DrawGrafic.h"
#include "foundation/Globals.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/ReportContainer.h"
#include "reports/ReportQuery.h"

namespace {

int missed = 0;

vb::Variant first(const QString& sql) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot);
  return rs.Eof() ? vb::Variant() : rs(0).Value();
}

bench::BoundSql bound(const reports::ReportQuery& q) { return {q.sql, q.params}; }

// The query a code's builder runs for the main window's period.
bench::BoundSql queryOf(int code, const bench::MainWindowPeriod& p) {
  switch (code) {
    case 11:
      // DrawGrafic on no card: the issue moments from the first midnight to the one after
      // the last day.
      return {WorksChartSql(true), {vb::Variant(p.begin.dateOnly()), vb::Variant(p.end.dateOnly().addDays(1))}};
    case 20: return bound(reports::orderForPayQuery(p.begin, p.end, p.client));
    default: return bound(reports::worksDetailQuery(p.begin, p.end, p.client));
  }
}

void printPlan(const bench::BoundSql& q) {
  const QByteArray sql = MainDb.translatedSql(q.sql);
  std::printf("%s\n", sql.constData());
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(MainDb.handle(), ("EXPLAIN QUERY PLAN " + sql).constData(), -1, &st, nullptr) != SQLITE_OK)
    throw vb::Error(3000, QString::fromUtf8(sqlite3_errmsg(MainDb.handle())));
  for (std::size_t i = 0; i < q.params.size(); ++i) dao::DatabaseImpl::bindValue(st, static_cast<int>(i) + 1, q.params[i]);
  while (sqlite3_step(st) == SQLITE_ROW)
    std::printf("  %s\n", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
  sqlite3_finalize(st);
}

struct Case {
  int code;
  const char* name;
};
constexpr Case kCases[] = {{11, "11 works diagram"}, {20, "20 order for payment"}, {58, "58 works detail"}};

void measure(const Case& c, const bench::MainWindowPeriod& p, const QString& span, double goalMs, int runs) {
  const bench::BoundSql q = queryOf(c.code, p);
  int pages = 0;
  const auto build = [&] {
    ReportMode = 2;
    ReportCode = static_cast<std::int16_t>(c.code);
    ReportParam = 0;
    ReportParam2 = 0;
    ReportTitle.clear();
    printing::ReportContainer container(printing::ReportRequest::fromGlobals());
    container.MakeReport();
    pages = static_cast<int>(container.pages().size());
  };
  const auto read = [&] {
    dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
    for (; !rs.Eof(); rs.MoveNext())
      for (int i = 0; i < rs.FieldCount(); ++i) rs(i).Value();
  };
  bench::RawQuery raw(q);
  const long long rows = raw.run();  // warms the page cache for all three
  read();
  build();
  std::vector<double> built, dataLayer, rawTimes;
  for (int i = 0; i < runs; ++i) {
    built.push_back(bench::timeMs(build));
    dataLayer.push_back(bench::timeMs(read));
    rawTimes.push_back(bench::timeMs([&] { raw.run(); }));
  }
  const double b = bench::medianMs(built), d = bench::medianMs(dataLayer), r = bench::medianMs(rawTimes);
  const double ratio = d / std::max(r, 0.001);
  const bool ok = b <= goalMs && ratio <= 1.5;
  if (!ok) ++missed;
  std::printf("%-22s %-11s %9lld %7d %10.1f %10.1f %10.1f %6.2f   ≤ %.0f ms, ≤ 1.5: %s\n", c.name, qPrintable(span),
              rows, pages, b, d, r, ratio, goalMs, ok ? "met" : "NOT met");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  bench::offscreenUnlessAsked();
  QApplication app(argc, argv);
  bench::registerProgram();
  QStringList args = app.arguments().mid(1);
  const bool monthOnly = args.removeAll(QStringLiteral("--month-only")) > 0;
  const bool plan = args.removeAll(QStringLiteral("--plan")) > 0;
  const bool check = args.removeAll(QStringLiteral("--check")) > 0;
  const int runs = !args.isEmpty() ? std::max(1, args[0].toInt()) : 5;
  try {
    bench::BenchFolder folder;
    vb::ScriptedDialogs dialogs;  // a box fails the run
    const QString centre = bench::centreFile(args.size() > 1 ? args[1] : QString());
    bench::openMainDatabase(folder.copyOf(centre, QStringLiteral("server.yex")));

    bench::MainWindowPeriod period;
    printing::setSource<printing::MainWindowSource>([&period]() -> printing::MainWindowSource* { return &period; });
    const vb::Date firstDay = first(QStringLiteral("SELECT Min(FirstDate) FROM CartCardsTable")).toDate().dateOnly();
    const vb::Date lastDay = first(QStringLiteral("SELECT Max(WorkDate) FROM CartCardsTable")).toDate().dateOnly();
    vb::Date monthStart = vb::Date::fromParts(lastDay.year(), lastDay.month(), 1);
    if (args.size() > 2) {
      const QStringList ym = args[2].split(u'-');
      if (ym.size() != 2) throw vb::Error(5, QStringLiteral("The month is yyyy-mm: ") + args[2]);
      monthStart = vb::Date::fromParts(ym[0].toInt(), ym[1].toInt(), 1);
    }
    struct Span {
      QString name;
      vb::Date begin, end;
      double goals[3];  // 11, 20, 58
    };
    std::vector<Span> spans{{QStringLiteral("month"), monthStart, monthStart.addMonths(1).addDays(-1), {300, 300, 300}}};
    if (!monthOnly) spans.push_back({QStringLiteral("five years"), firstDay, lastDay, {3000, 60000, 30000}});

    if (plan) {
      for (const Span& s : spans) {
        period.begin = s.begin;
        period.end = s.end;
        for (const Case& c : kCases) {
          std::printf("-- %s, %s\n", c.name, qPrintable(s.name));
          printPlan(queryOf(c.code, period));
        }
      }
      return 0;
    }
    std::printf("runs %d; medians in ms\n%-22s %-11s %9s %7s %10s %10s %10s %6s   goal\n", runs, "report", "period",
                "rows", "pages", "built", "query", "raw", "ratio");
    for (const Span& s : spans) {
      period.begin = s.begin;
      period.end = s.end;
      std::printf("-- %s: %s to %s\n", qPrintable(s.name), qPrintable(s.begin.toDisplayText()),
                  qPrintable(s.end.toDisplayText()));
      for (std::size_t i = 0; i < std::size(kCases); ++i) measure(kCases[i], period, s.name, s.goals[i], runs);
    }
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.description()));
    return 1;
  }
  std::printf("%s\n", missed == 0 ? "every goal met" : "goals missed: see NOT met");
  return check && missed > 0 ? 1 : 0;
}
