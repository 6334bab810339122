// bench_journals [--month-only] [--plan] [--explain] [--only TEXT] [--status N] [--runs N] [--check]
//                [--cache-kb N] [--mmap-mb N] [FILE]
//
//   --month-only  skips the five-year period
//   --plan        prints each view's translated SQL and its whole query plan
//   --explain     prints the translated SQL and plans only, running nothing
//   --only TEXT   runs only the views whose name contains TEXT
//   --status N    runs only as a worker of that status (1 administrator, 2, 4)
//   --runs N      runs of each month view (default 5); the median counts
//   --check       exits with 1 when a month view is over its goal (not for CI: a busy
//                 machine's figures wander)
//   --cache-kb N  SQLite's page cache of the connection in KiB (the program's own: 32768)
//   --mmap-mb N   memory-mapped reads of up to N MiB (the program uses none)
//
// Loads every journal view of the main window on the generated centre database (see
// CentreDatabase.h), for one month and for the whole five years, through the window's
// own loaders (the query through the data layer, the grid filler, the passes over the
// rows), as each worker status that can open it builds it: the administrator's queries
// differ most (costs, DISTINCT). Runs the same query as raw SQLite on the very SQL the
// data layer translates it to, every row stepped and every column read; a view whose
// loader reads more for the rows listed (the specifications' prices) has that query run
// raw too, over the same ids. Prints the
// medians of both and their ratio; the goal for a month is at most 1.5 and under a
// second. A summary line per view and status follows, the views over the goal marked.
//
// It also prints the query plan's full scans of the large tables, so that a view that
// reads the whole database where an index would serve shows at once.
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ProgramStart.h"
#include "CentreDatabase.h"
#include "Clock.h"
#include "Dialogs.h"
#include "Database.h"
#include "Form.h"
#include "Runtime.h"
#include "RawRead.h"
#include "Stopwatch.h"
#include "VbError.h"
#include "app/Catalogue.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "accounts/WorkCounters.h"
#include "main_window/CartridgeJournal.h"
#include "main_window/Dashboards.h"
#include "main_window/GoodsJournals.h"
#include "main_window/MainWindowGlobals.h"
#include "main_window/ServiceJournals.h"
#include "main_window/SpecJournals.h"
#include "main_window/TaskJournal.h"
#include "main_window/frmStartN.h"
#include "warehouse/clsTovar.h"

namespace {

constexpr double kMonthRatioGoal = 1.5;
constexpr double kMonthMsGoal = 1000;

// Who can open a view: status 4 sees the cartridges section only; status 2 has no
// components section; the profit view is the administrator's.
const std::vector<std::int16_t> kCartridgeStatuses = {1, 2, 4};
const std::vector<std::int16_t> kSectionStatuses = {1, 2};
const std::vector<std::int16_t> kAdministrator = {1};

struct View {
  const char* name;
  std::vector<std::int16_t> statuses;
  std::function<void(frmStartN&)> select;  // sets the window's view options
  std::function<void(frmStartN&)> load;    // the window's loader
  std::function<QString(const JournalFilters&)> sql;
  // A query the loader runs after the view's own, over the ids of the rows it listed
  // (the first column), so many ids a query: the raw side runs it too.
  std::function<QString(std::size_t)> followSql = {};
  std::size_t followIdsPerQuery = clsTovar::kSpecIdsPerQuery;
  // A query the loader runs once besides the view's own, without parameters: the raw
  // side runs it too.
  std::function<QString()> onceSql = {};
};

using bench::readRaw;

// The tables whose full scan would read a large part of the database.
const char* kLargeTables[] = {"CartCardsTable", "WHOutput", "CartCards", "Clients", "AccountAct", "AccountT", "AccountActT",
                              "tWWW", "WorkOutput", "CartBill", "AppRepair"};

QStringList fullScans(sqlite3* h, const QByteArray& sql) {
  QStringList scans;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, ("EXPLAIN QUERY PLAN " + sql).constData(), -1, &st, nullptr) != SQLITE_OK) return scans;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const QString detail = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    if (!detail.startsWith(QLatin1String("SCAN ")) || detail.contains(QLatin1String("USING"))) continue;
    for (const char* t : kLargeTables)
      if (detail.section(u' ', 1, 1) == QLatin1String(t)) scans << detail;
  }
  sqlite3_finalize(st);
  return scans;
}

void printPlan(sqlite3* h, const QByteArray& sql) {
  std::printf("    %s\n", sql.constData());
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, ("EXPLAIN QUERY PLAN " + sql).constData(), -1, &st, nullptr) != SQLITE_OK) return;
  while (sqlite3_step(st) == SQLITE_ROW)
    std::printf("      %d/%d %s\n", sqlite3_column_int(st, 0), sqlite3_column_int(st, 1),
                reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
  sqlite3_finalize(st);
}

std::vector<View> views() {
  std::vector<View> v;
  auto journal = [](frmStartN& w) { w.LoadToFormGournal(); };
  const struct {
    const char* name;
    std::int16_t kind;
  } kinds[] = {{"cartridges: all", kJournalAll},          {"cartridges: defects", kJournalDefects},
               {"cartridges: unissued", kJournalUnissued}, {"cartridges: undone", kJournalUndone},
               {"cartridges: transfers", kJournalTransfers}, {"cartridges: web views", kJournalWebViews},
               {"cartridges: TovarsSpecType", kJournalSpecType}, {"cartridges: written off", kJournalWrittenOff}};
  for (const auto& k : kinds)
    v.push_back({k.name, kCartridgeStatuses, [kind = k.kind](frmStartN&) { JournalKind = kind; }, journal,
                 [kind = k.kind](const JournalFilters& f) { return CartridgeJournalSql(kind, f); }});
  // Showing the specifications works out every listed one's price (the oldest open
  // batch's price of each goods line): the price query is part of the view.
  v.push_back({"TovarsSpec journal", kCartridgeStatuses, [](frmStartN&) { JournalKind = kJournalSpecs; }, journal,
               [](const JournalFilters& f) { return SpecJournalSql(f); },
               [](std::size_t n) { return clsTovar::SpecPricesSql(n); }});
  const struct {
    const char* name;
    std::int16_t kind;
  } fund[] = {{"exchange fund: all", kJournalFundAll},
              {"exchange fund: ready", kJournalFundReady},
              {"exchange fund: not ready", kJournalFundNotReady},
              {"exchange fund: at clients", kJournalFundAtClient}};
  for (const auto& k : fund)
    v.push_back({k.name, kCartridgeStatuses, [kind = k.kind](frmStartN&) { JournalKind = kind; }, journal,
                 [kind = k.kind](const JournalFilters& f) { return ExchangeFundCardsSql(ExchangeFundStateOfKind(kind), f); }});
  v.push_back({"exchange fund: minimum", kCartridgeStatuses, [](frmStartN&) { JournalKind = kJournalFundMinimum; }, journal,
               [](const JournalFilters& f) { return ExchangeFundMinimumStockSql(f); }});
  v.push_back({"components: cartridges", kAdministrator, [](frmStartN&) {}, [](frmStartN& w) { w.LoadToFormSpec(); },
               [](const JournalFilters& f) { return CartridgeGoodsSql(f); }});
  const struct {
    const char* name;
    int option;
  } service[] = {{"service: all", kServiceAll},           {"service: ready", kServiceReadyNotIssued},
                 {"service: in repair", kServiceInRepair}, {"service: unrepaired", kServiceIssuedUnrepaired},
                 {"service: unpaid", kServiceUnpaid},      {"service: goods", kServiceGoods},
                 {"service: accessories", kServiceAccessories}, {"service: stock issues", kServiceStockIssues}};
  for (const auto& s : service)
    v.push_back({s.name, kSectionStatuses, [o = s.option](frmStartN& w) { w.opTypeSr[o]->setValue(true); },
                 [](frmStartN& w) { w.LoadToFormService(); },
                 [o = s.option](const JournalFilters& f) {
                   switch (o) {
                     case kServiceGoods: return ServiceGoodsSql(f);
                     case kServiceAccessories: return ServiceAccessoriesSql(f);
                     case kServiceStockIssues: return ServiceStockIssuesSql(f);
                     default: return ServiceJournalSql(f);
                   }
                 }});
  v.push_back({"tasks", kSectionStatuses, [](frmStartN&) {}, [](frmStartN& w) {
                 std::int32_t all = 0;
                 w.LoadToFormTask(all);
               },
               [](const JournalFilters& f) { return TaskJournalSql(f); }});
  v.push_back({"profit", kAdministrator, [](frmStartN&) {}, [](frmStartN& w) { w.LoadToFormProfit(); },
               [](const JournalFilters& f) { return ProfitRowsSql(f); }});
  // The components' reorder list («Заказ»): the goods with a minimum stock and their stock
  // over every warehouse, then the last month's takings of every item into cartridge
  // works, read once for the daily use.
  {
    View reorder{"components: reorder", kAdministrator, [](frmStartN&) {}, [](frmStartN& w) { w.LoadToFormWHOrder(); },
                 [](const JournalFilters& f) { return ReorderSql(f); }};
    reorder.onceSql = [] { return GoodsTakingsSql(vb::Today().addMonths(-1), vb::Today()); };
    v.push_back(reorder);
  }
  return v;
}

struct Options {
  bool monthOnly = false, plan = false, explain = false, check = false;
  QString path, only;
  int status = 0;
  int runs = 5;
  int cacheKb = 0;
  int mmapMb = -1;
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    const bool more = i + 1 < argc;
    if (a == QLatin1String("--month-only")) o.monthOnly = true;
    else if (a == QLatin1String("--plan")) o.plan = true;
    else if (a == QLatin1String("--explain")) o.explain = true;
    else if (a == QLatin1String("--check")) o.check = true;
    else if (a == QLatin1String("--only") && more) o.only = QString::fromLocal8Bit(argv[++i]);
    else if (a == QLatin1String("--status") && more) o.status = std::atoi(argv[++i]);
    else if (a == QLatin1String("--runs") && more) o.runs = std::max(1, std::atoi(argv[++i]));
    else if (a == QLatin1String("--cache-kb") && more) o.cacheKb = std::atoi(argv[++i]);
    else if (a == QLatin1String("--mmap-mb") && more) o.mmapMb = std::atoi(argv[++i]);
    else o.path = a;
  }
  return o;
}

struct Line {
  std::string view;
  int status;
  bool month;
  long long rows;
  double loader, raw;
  double ratio() const { return loader / std::max(raw, 0.001); }
  bool overGoal() const { return ratio() > kMonthRatioGoal || (month && loader > kMonthMsGoal); }
};

void printBoxes(vb::ScriptedDialogs& dialogs) {
  if (dialogs.messages().empty()) return;
  // Each box once, with how many times it came: a view that fails row by row would
  // otherwise bury the figures.
  std::vector<std::pair<QString, int>> boxes;
  for (const auto& m : dialogs.messages()) {
    const QString text = m.title + u' ' + m.prompt;
    auto it = std::find_if(boxes.begin(), boxes.end(), [&](const auto& b) { return b.first == text; });
    if (it == boxes.end()) boxes.push_back({text, 1});
    else ++it->second;
  }
  for (const auto& [text, count] : boxes) std::fprintf(stderr, "    box (%d times): %s\n", count, qPrintable(text));
  dialogs.clear();
}

void printSummary(const std::vector<Line>& lines) {
  std::printf("\nsummary: a month within %.1fx raw and under %.0f ms; five years within %.1fx\n", kMonthRatioGoal, kMonthMsGoal,
              kMonthRatioGoal);
  std::printf("%-28s %6s %9s %10s %8s %9s %10s %8s\n", "view", "status", "month", "loader ms", "ratio", "5 years", "loader ms",
              "ratio");
  std::map<std::pair<std::string, int>, std::pair<const Line*, const Line*>> byView;
  std::vector<std::pair<std::string, int>> order;
  for (const Line& l : lines) {
    const auto key = std::make_pair(l.view, l.status);
    if (!byView.count(key)) order.push_back(key);
    (l.month ? byView[key].first : byView[key].second) = &l;
  }
  int over = 0;
  for (const auto& key : order) {
    const auto& [m, y] = byView[key];
    const bool monthOver = m && m->overGoal();
    const bool yearsOver = y && y->overGoal();
    if (monthOver) ++over;
    std::printf("%-28s %6d %9lld %10.1f %8.2f %9lld %10.1f %8.2f %s\n", key.first.c_str(), key.second, m ? m->rows : 0,
                m ? m->loader : 0.0, m ? m->ratio() : 0.0, y ? y->rows : 0, y ? y->loader : 0.0, y ? y->ratio() : 0.0,
                monthOver ? "OVER (month)" : yearsOver ? "over (5 years)" : "");
  }
  std::printf("%d month views over the goal\n", over);
}

}  // namespace

int main(int argc, char** argv) {
  bench::offscreenUnlessAsked();
  QApplication app(argc, argv);
  ConnectSchemaConversions();
  dao::setLongQueryPump(&vb::RepaintWhileBusy);  // as the program runs its queries
  Options o = parse(argc, argv);
  std::vector<Line> lines;
  try {
    o.path = bench::centreFile(o.path);

    const bench::BenchFolder folder;
    vb::ScriptedDialogs dialogs;
    bench::openMainDatabase(o.path);
    for (const auto& m : dialogs.messages()) std::fprintf(stderr, "upgrade: %s\n", qPrintable(m.prompt));
    dialogs.clear();
    sqlite3* h = MainDb.handle();
    if (o.cacheKb > 0) sqlite3_exec(h, QByteArray("PRAGMA cache_size = -" + QByteArray::number(o.cacheKb)).constData(), nullptr, nullptr, nullptr);
    if (o.mmapMb >= 0)
      sqlite3_exec(h, QByteArray("PRAGMA mmap_size = " + QByteArray::number(qint64(o.mmapMb) << 20)).constData(), nullptr, nullptr,
                   nullptr);
    vb::Forms::registerForm<frmStartN>();
    frmStartN& w = vb::Forms::get<frmStartN>();
    w.cbTypeS[2]->setListIndex(0);

    struct Period {
      const char* name;
      vb::Date begin, end;
    };
    std::vector<Period> periods = {{"month", vb::Date::fromParts(2025, 3, 1), vb::Date::fromParts(2025, 3, 31)}};
    if (!o.monthOnly) periods.push_back({"5 years", vb::Date::fromParts(2021, 1, 1), vb::Date::fromParts(2025, 12, 31)});

    std::printf("%-28s %6s %-8s %9s %10s %10s %6s %8s\n", "view", "status", "period", "rows", "loader ms", "raw ms", "ratio",
                "µs/row");
    for (const View& view : views()) {
      if (!o.only.isEmpty() && !QString::fromUtf8(view.name).contains(o.only)) continue;
      for (const std::int16_t status : view.statuses) {
        if (o.status != 0 && status != o.status) continue;
        for (const Period& p : periods) {
          const bool month = p.name == std::string("month");
          w.dtBegin->setValue(p.begin);
          w.dtEnd->setValue(p.end);
          view.select(w);
          UserStatus = status;
          const QByteArray translated = MainDb.translatedSql(view.sql(w.journalFilters()));
          if (o.explain) {
            std::printf("%s, status %d, %s\n", view.name, status, p.name);
            printPlan(h, translated);
            continue;
          }
          sqlite3_stmt* st = nullptr;
          if (sqlite3_prepare_v2(h, translated.constData(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", view.name, sqlite3_errmsg(h));
            return 1;
          }
          // The view's query, then the loader's follow-up query over the ids listed.
          std::map<std::size_t, sqlite3_stmt*> follow;  // by the number of ids bound
          std::vector<sqlite3_int64> ids;
          sqlite3_stmt* once = nullptr;
          if (view.onceSql &&
              sqlite3_prepare_v2(h, MainDb.translatedSql(view.onceSql()).constData(), -1, &once, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", view.name, sqlite3_errmsg(h));
            return 1;
          }
          auto runRaw = [&] {
            if (once) readRaw(once);
            const long long n = readRaw(st, view.followSql ? &ids : nullptr);
            for (std::size_t first = 0; view.followSql && first < ids.size(); first += view.followIdsPerQuery) {
              const std::size_t count = std::min(view.followIdsPerQuery, ids.size() - first);
              sqlite3_stmt*& f = follow[count];
              if (!f && sqlite3_prepare_v2(h, MainDb.translatedSql(view.followSql(count)).constData(), -1, &f, nullptr) != SQLITE_OK)
                throw vb::Error(3000, QString::fromUtf8(sqlite3_errmsg(h)));
              for (std::size_t i = 0; i < count; ++i) sqlite3_bind_int64(f, static_cast<int>(i + 1), ids[first + i]);
              readRaw(f);
            }
            return n;
          };
          const long long rows = runRaw();  // warms the page cache for both
          const int runs = month ? o.runs : rows > 200000 ? 1 : 3;
          std::vector<double> loader, raw;
          // Loader and raw runs alternate, so a busy machine slows both alike.
          for (int run = 0; run < runs; ++run) {
            loader.push_back(bench::timeMs([&] { view.load(w); }));
            raw.push_back(bench::timeMs([&] { runRaw(); }));
          }
          sqlite3_finalize(st);
          sqlite3_finalize(once);
          for (auto& [count, f] : follow) sqlite3_finalize(f);
          const Line line{view.name, status, month, rows, bench::medianMs(loader), bench::medianMs(raw)};
          lines.push_back(line);
          std::printf("%-28s %6d %-8s %9lld %10.1f %10.1f %6.2f %8.2f %s\n", view.name, status, p.name, rows, line.loader, line.raw,
                      line.ratio(), rows > 0 ? 1000.0 * (line.loader - line.raw) / rows : 0.0,
                      month && line.overGoal() ? "OVER" : "");
          for (const QString& scan : fullScans(h, translated)) std::printf("    full scan: %s\n", qPrintable(scan));
          if (o.plan) printPlan(h, translated);
          printBoxes(dialogs);
          std::fflush(stdout);
        }
      }
    }
    printSummary(lines);
    vb::Forms::destroyAll();
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  if (o.check)
    for (const Line& l : lines)
      if (l.month && l.overGoal()) return 1;
  return 0;
}
