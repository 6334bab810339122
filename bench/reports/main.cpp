// bench_reports [RUNS] [FILE] [yyyy-mm] [--years N] [--only CODES] [--month-only] [--plan] [--no-pdf] [--check]
//
// The main window's printouts that read the period themselves, built as its print
// request builds them (the print container on the report's code, no window shown) on a
// copy of the five-year centre database: the works diagram (11), the order for payment
// (20) and the works detail (58), over one month (the last month of the works unless a
// yyyy-mm is given) and over the whole five years. Each against the statements its build
// ran (caught by the data layer's query hook): read through the data layer (every field
// of every row) and raw (RawRead.h); the rows shown are its query's (for the works
// diagram, the period's works, also timed read one by one raw; for the works detail, its
// query also timed raw as one statement). The three are
// run alternately RUNS times (5 unless given) after a first run of each; medians.
// Goals: a month built ≤ 300 ms; five years built: 11 ≤ 3 s, 58 ≤ 30 s, 20 ≤ 60 s; each
// built ≤ 1.5 × its statement raw. Then once each, as the window builds and prints it:
// its first page laid out ≤ 2 s, the peak memory of the preview above the program at
// rest ≤ 400 MB, and every page to a PDF a page at a time (pages a second; the peak of
// preview and printing above rest ≤ 400 MB).
// --years N runs on the centre of N busy years (centreOfYears, made once beside the
// executables) instead: beside the five-year figures, a report whose cost follows its
// rows costs the same per row on each. --only 11,58 runs those codes alone; --month-only
// leaves the whole period out; --plan
// prints each query's translated SQL and its plan and times nothing; --no-pdf leaves the
// PDF out; --check exits 1 when a goal is missed (by hand only: a busy machine's figures
// wander).
#include <sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "CommandLine.h"
#include "DatabaseImpl.h"
#include "Dialogs.h"
#include "LoaderVsRaw.h"
#include "MainWindowPeriod.h"
#include "ProgramStart.h"
#include "QueryHook.h"
#include "Recordset.h"
#include "Stopwatch.h"
#include "CentreDatabase.h"
#include "VbError.h"
#include "WatchedReport.h"
#include "cartridges/DrawGrafic.h"
#include "foundation/Globals.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/ReportContainer.h"
#include "reports/ReportQuery.h"

namespace {

int missed = 0;
bool withPdf = true;
constexpr double kFirstPageGoalMs = 2000;
constexpr double kPeakGoalMb = 400;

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

printing::ReportRequest requestOf(int code) {
  ReportMode = 2;
  ReportCode = static_cast<std::int16_t>(code);
  ReportParam = 0;
  ReportParam2 = 0;
  ReportTitle.clear();
  return printing::ReportRequest::fromGlobals();
}

// The report as the window builds and prints it: its first page, its memory, its PDF.
void watch(const Case& c, const QString& span) {
  const long rest = testutils::startPeakKb();
  printing::ReportContainer container(requestOf(c.code));
  const bench::WatchedBuild b = bench::watchBuild(container, rest);
  bool ok = b.firstPageMs <= kFirstPageGoalMs && b.peakMb <= kPeakGoalMb;
  std::printf("%-22s %-11s preview: %d pages in %.1f s, first page %.0f ms (≤ %.0f), peak %.1f MB above rest (≤ %.0f)",
              c.name, qPrintable(span), b.pages, b.ms / 1000, b.firstPageMs, kFirstPageGoalMs, b.peakMb, kPeakGoalMb);
  if (withPdf) {
    QTemporaryDir dir;
    const bench::PdfRun pdf = bench::printToPdf(container, dir.filePath(QStringLiteral("report.pdf")), 0, rest);
    ok = ok && pdf.peakMb <= kPeakGoalMb;
    std::printf("; PDF %d pages at %.0f pages/s, peak %.1f MB above rest", pdf.pages, pdf.pages * 1000 / pdf.ms,
                pdf.peakMb);
  }
  if (!ok) ++missed;
  std::printf(": %s\n", ok ? "met" : "NOT met");
  std::fflush(stdout);
}

// The reading statements a build of the code runs on the main database, in order.
std::vector<bench::BoundSql> statementsOf(const std::function<void()>& build) {
  std::vector<bench::BoundSql> ran;
  dao::ScopedQueryHook hook([&ran](const dao::Database& db, const QString& sql, const dao::Params& params, bool action) {
    // A table opened by its name alone reads the whole table.
    const QString text = sql.trimmed().contains(u' ') ? sql : QStringLiteral("SELECT * FROM ") + sql.trimmed();
    if (!action && db.impl() == MainDb.impl()) ran.push_back({text, params});
  });
  build();
  return ran;
}

void measure(const Case& c, const bench::MainWindowPeriod& p, const QString& span, double goalMs, int runs) {
  int pages = 0;
  const auto build = [&] {
    printing::ReportContainer container(requestOf(c.code));
    container.MakeReport();
    pages = static_cast<int>(container.pages().size());
  };
  // Its statements as the build ran them (the works diagram counts a period a month a
  // statement), each read through the data layer and raw.
  const std::vector<bench::BoundSql> statements = statementsOf(build);
  if (qEnvironmentVariableIsSet("BENCH_LIST"))
    for (const bench::BoundSql& q : statements) std::printf("   %s\n", qPrintable(q.sql));
  const auto read = [&] {
    for (const bench::BoundSql& q : statements) {
      dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
      for (; !rs.Eof(); rs.MoveNext())
        for (int i = 0; i < rs.FieldCount(); ++i) rs(i).Value();
    }
  };
  std::vector<std::unique_ptr<bench::RawQuery>> raw;
  for (const bench::BoundSql& q : statements) raw.push_back(std::make_unique<bench::RawQuery>(q));
  const auto runRaw = [&] {
    long long n = 0;
    for (auto& r : raw) n += r->run();
    return n;
  };
  // The rows the report is made of: its query's (for the diagram, the period's works).
  bench::RawQuery rowsRaw(queryOf(c.code, p));
  const long long rows = rowsRaw.run();  // warms the page cache for all of them
  const long long rowsBack = runRaw();
  read();
  build();
  std::vector<double> built, dataLayer, rawTimes, rowsTimes, oneByOne;
  for (int i = 0; i < runs; ++i) {
    built.push_back(bench::timeMs(build));
    dataLayer.push_back(bench::timeMs(read));
    rawTimes.push_back(bench::timeMs([&] { runRaw(); }));
    // The query as one statement (58 reads a long period a month a statement).
    if (c.code == 58) rowsTimes.push_back(bench::timeMs([&] { rowsRaw.run(); }));
    if (c.code == 11) {
      rowsTimes.push_back(bench::timeMs([&] { rowsRaw.run(); }));
      // The same chart with its works read one by one through the data layer, as a chart
      // with a forecast class reads them (no forecast date: nothing else changes).
      oneByOne.push_back(bench::timeMs([&] {
        NoWorksChart nothing;
        QString noForecast;
        DrawGrafic(nothing, p.begin, p.end, noForecast, QString(), 1);
      }));
    }
  }
  const double b = bench::medianMs(built), d = bench::medianMs(dataLayer), r = bench::medianMs(rawTimes);
  const double ratio = b / std::max(r, 0.001);
  const bool ok = b <= goalMs && ratio <= 1.5;
  if (!ok) ++missed;
  std::printf("%-22s %-11s %9lld %7d %10.1f %10.1f %10.1f %6.2f %6.2f %7.2f   ≤ %.0f ms, ≤ 1.5: %s\n", c.name,
              qPrintable(span), rows, pages, b, d, r, ratio, d / std::max(r, 0.001), 1000 * b / std::max(rows, 1LL),
              goalMs, ok ? "met" : "NOT met");
  std::printf("%-22s %-11s %zu statements, %lld rows back", "", "", statements.size(), rowsBack);
  if (c.code == 11)
    std::printf("; its works read one by one: raw %.1f ms, charted %.1f ms", bench::medianMs(rowsTimes),
                bench::medianMs(oneByOne));
  if (c.code == 58) std::printf("; its query as one statement raw %.1f ms", bench::medianMs(rowsTimes));
  std::printf("\n");
  std::fflush(stdout);
  watch(c, span);
}

}  // namespace

constexpr char kUsage[] =
    "usage: bench_reports [RUNS] [FILE] [yyyy-mm] [--years N] [--only CODES] [--month-only] [--plan] [--no-pdf] [--check]";

int main(int argc, char** argv) {
  bench::offscreenUnlessAsked();
  QApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage,
                                            {{"--years", true}, {"--only", true}, {"--month-only"}, {"--plan"}, {"--no-pdf"}, {"--check"}}))
    return *end;
  bench::registerProgram();
  QStringList args = app.arguments().mid(1);
  const bool monthOnly = args.removeAll(QStringLiteral("--month-only")) > 0;
  const bool plan = args.removeAll(QStringLiteral("--plan")) > 0;
  const bool check = args.removeAll(QStringLiteral("--check")) > 0;
  withPdf = args.removeAll(QStringLiteral("--no-pdf")) == 0;
  int years = 5;
  if (const qsizetype at = args.indexOf(QStringLiteral("--years")); at >= 0 && at + 1 < args.size()) {
    years = std::max(1, args[at + 1].toInt());
    args.remove(at, 2);
  }
  QList<int> only;  // the codes to run; every one when empty
  if (const qsizetype at = args.indexOf(QStringLiteral("--only")); at >= 0 && at + 1 < args.size()) {
    for (const QString& code : args[at + 1].split(u',')) only << code.toInt();
    args.remove(at, 2);
  }
  const int runs = !args.isEmpty() ? std::max(1, args[0].toInt()) : 5;
  try {
    bench::BenchFolder folder;
    vb::ScriptedDialogs dialogs;  // a box fails the run
    const QString centre =
        args.size() > 1 && !args[1].isEmpty() ? bench::centreFile(args[1]) : bench::centreOfYears(years);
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
    const QString all = years == 5 ? QStringLiteral("five years") : QStringLiteral("%1 years").arg(years);
    if (!monthOnly) spans.push_back({all, firstDay, lastDay, {3000, 60000, 30000}});

    if (plan) {
      for (const Span& s : spans) {
        period.begin = s.begin;
        period.end = s.end;
        for (const Case& c : kCases) {
          std::printf("-- %s, %s\n", c.name, qPrintable(s.name));
          printPlan(queryOf(c.code, period));
          if (c.code == 11)
            printPlan({WorksChartMonthSql(), {vb::Variant(s.begin.dateOnly()), vb::Variant(s.end.dateOnly().addDays(1))}});
        }
      }
      return 0;
    }
    std::printf("runs %d; medians in ms; ratio: built / raw, query / raw; µs a row built\n"
                "%-22s %-11s %9s %7s %10s %10s %10s %6s %6s %7s   goal\n",
                runs, "report", "period", "rows", "pages", "built", "query", "raw", "ratio", "query", "µs/row");
    for (const Span& s : spans) {
      period.begin = s.begin;
      period.end = s.end;
      std::printf("-- %s: %s to %s\n", qPrintable(s.name), qPrintable(s.begin.toDisplayText()),
                  qPrintable(s.end.toDisplayText()));
      for (std::size_t i = 0; i < std::size(kCases); ++i)
        if (only.isEmpty() || only.contains(kCases[i].code)) measure(kCases[i], period, s.name, s.goals[i], runs);
    }
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.description()));
    return 1;
  }
  std::printf("%s\n", missed == 0 ? "every goal met" : "goals missed: see NOT met");
  return check && missed > 0 ? 1 : 0;
}
