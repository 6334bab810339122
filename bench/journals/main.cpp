// bench_journals [options] [FILE]: kUsage below lists the options.
//
// Loads every journal view of the main window on the generated centre database (see
// CentreDatabase.h), for one month and for the whole five years, through the window's
// own loaders (the queries through the data layer, the grid filler, the passes over the
// rows), as each worker status that can open it builds it: the administrator's queries
// differ most (costs). Every statement the loader runs is caught through the data layer's
// query hook and run again as raw SQLite on the very SQL the data layer translates it to,
// with the same values, every row stepped and every column read: a journal read in pieces
// is compared with its pieces. Prints the medians of both and their ratio; the goal is at
// most 1.5, and for a month under a second; a month whose statements take under 2 ms raw
// is judged by its time above raw instead (at most 2 ms).
//
// Beside it, the view's statement as one (the loader's own order and rows), raw, against
// the best SQL written by hand for the same rows (BestSql.h), raw: the goal is at most
// 1.3 over five years. A summary line per view and status follows, the views over a goal
// marked.
//
// It also prints the query plan's full scans of the large tables, so that a view that
// reads the whole database where an index would serve shows at once.
#include <sqlite3.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QWindow>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ProgramStart.h"
#include "BestSql.h"
#include "CentreDatabase.h"
#include "CommandLine.h"
#include "DatabaseImpl.h"
#include "LoaderVsRaw.h"
#include "QueryHook.h"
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

constexpr char kUsage[] =
    "usage: bench_journals [--month-only] [--plan] [--explain] [--only TEXT] [--status N] [--runs N] [--long-runs N]\n"
    "               [--check] [--same-rows] [--years N] [--cache-kb N] [--mmap-mb N] [--saves N] [--crossover]\n"
    "               [--shown] [FILE]\n"
    "\n"
    "  --month-only  skips the five-year period\n"
    "  --plan        prints each view's translated SQL and its whole query plan\n"
    "  --explain     prints the translated SQL and plans only, running nothing\n"
    "  --only TEXT   runs only the views whose name contains TEXT\n"
    "  --status N    runs only as a worker of that status (1 administrator, 2, 4)\n"
    "  --runs N      runs of each month view (default 5); the median counts\n"
    "  --long-runs N runs of each five-year view over 200,000 rows (default 1; the shorter\n"
    "                ones run 3 times); the median counts\n"
    "  --check       exits with 1 when a view is over its goal (not for CI: a busy machine's\n"
    "                figures wander)\n"
    "  --same-rows   checks, by a hash of every row in order, that the hand-written SQL of a\n"
    "                view gives the rows of the loader's statement\n"
    "  --years N     on a centre of N busy years (the five-year one's rows a year, its last\n"
    "                year 2025), made once beside the executables: a view whose cost follows\n"
    "                its rows costs the same on one year as on five\n"
    "  --cache-kb N  SQLite's page cache of the connection in KiB (the program's own: 32768)\n"
    "  --mmap-mb N   memory-mapped reads of up to N MiB (the program uses none)\n"
    "  --shown       the main window shown (on DISPLAY when there is one and no QT_QPA_PLATFORM\n"
    "                says otherwise; offscreen otherwise), each load timed until its grid is\n"
    "                painted: what a worker waits for, its repaints during the load included\n"
    "  --crossover   times nothing else: for periods of 1 to 60 months ending with the last\n"
    "                day of the five years, the statement as one of each long work view (as\n"
    "                the administrator unless --status says), its period read by the date's index and read through (the\n"
    "                unary plus before the period's terms); the journals switch where the\n"
    "                second gets cheaper\n"
    "  --saves N     times nothing else: on a copy of the file, another process (a second\n"
    "                workstation) makes N one-row saves, one every 100 ms, while this one\n"
    "                loads the five-year «Картриджи: все» as the administrator, again and\n"
    "                again until the saves are over; prints each save's wait (goal: every\n"
    "                save ≤ 0.5 s), beside the same saves made with nobody reading";

constexpr double kMonthRatioGoal = 1.5;
constexpr double kMonthMsGoal = 1000;
// Below this a month's statements raw leave the ratio nothing to measure: the loader's
// fill of its few hundred rows (about a microsecond a row) is the whole difference, and a
// worker sees under a millisecond. Such a month counts its time above raw instead.
constexpr double kMonthRatioFromMs = 2;
constexpr double kMonthAboveRawMsGoal = 2;
constexpr double kBestRatioGoal = 1.3;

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
  // The view's statement as one: the rows of the loader, in its order.
  std::function<QString(const JournalFilters&)> sql;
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
  auto journal = [](frmStartN& w) { w.cartridges.LoadToFormGournal(); };
  const struct {
    const char* name;
    std::int16_t kind;
  } kinds[] = {{"cartridges: all", kJournalAll},          {"cartridges: defects", kJournalDefects},
               {"cartridges: unissued", kJournalUnissued}, {"cartridges: undone", kJournalUndone},
               {"cartridges: transfers", kJournalTransfers}, {"cartridges: web views", kJournalWebViews},
               {"cartridges: TovarsSpecType", kJournalSpecType}, {"cartridges: written off", kJournalWrittenOff}};
  for (const auto& k : kinds)
    v.push_back({k.name, kCartridgeStatuses, [kind = k.kind](frmStartN&) { JournalKind = kind; }, journal,
                 [kind = k.kind](const JournalFilters& f) { return CartridgeJournalRowsSql(kind, f); }});
  // Showing the specifications works out every listed one's price (the oldest open
  // batch's price of each goods line): the price queries are part of the view.
  v.push_back({"TovarsSpec journal", kCartridgeStatuses, [](frmStartN&) { JournalKind = kJournalSpecs; }, journal,
               [](const JournalFilters& f) { return SpecJournalSql(f); }});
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
  v.push_back({"components: cartridges", kAdministrator, [](frmStartN&) {}, [](frmStartN& w) { w.components.LoadToFormSpec(); },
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
                 [](frmStartN& w) { w.service.LoadToFormService(); },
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
                 w.tasks.LoadToFormTask(all);
               },
               [](const JournalFilters& f) { return TaskJournalSql(f); }});
  v.push_back({"profit", kAdministrator, [](frmStartN&) {}, [](frmStartN& w) { w.sales.LoadToFormProfit(); },
               [](const JournalFilters& f) { return ProfitRowsSql(f); }});
  // The components' reorder list («Заказ»): the goods with a minimum stock and their stock
  // over every warehouse, then the last month's takings of every item into cartridge
  // works, read once for the daily use (caught with the loader's other statements).
  v.push_back({"components: reorder", kAdministrator, [](frmStartN&) {}, [](frmStartN& w) { w.components.LoadToFormWHOrder(); },
               [](const JournalFilters& f) { return ReorderSql(f); }});
  return v;
}

struct Options {
  bool monthOnly = false, plan = false, explain = false, check = false, sameRows = false, crossover = false, shown = false;
  QString path, only;
  int status = 0;
  int runs = 5;
  int longRuns = 1;
  int years = 0;
  int cacheKb = 0;
  int mmapMb = -1;
  int saves = 0;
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
    else if (a == QLatin1String("--same-rows")) o.sameRows = true;
    else if (a == QLatin1String("--crossover")) o.crossover = true;
    else if (a == QLatin1String("--shown")) o.shown = true;
    else if (a == QLatin1String("--years") && more) o.years = std::max(1, std::atoi(argv[++i]));
    else if (a == QLatin1String("--only") && more) o.only = QString::fromLocal8Bit(argv[++i]);
    else if (a == QLatin1String("--status") && more) o.status = std::atoi(argv[++i]);
    else if (a == QLatin1String("--runs") && more) o.runs = std::max(1, std::atoi(argv[++i]));
    else if (a == QLatin1String("--long-runs") && more) o.longRuns = std::max(1, std::atoi(argv[++i]));
    else if (a == QLatin1String("--cache-kb") && more) o.cacheKb = std::atoi(argv[++i]);
    else if (a == QLatin1String("--mmap-mb") && more) o.mmapMb = std::atoi(argv[++i]);
    else if (a == QLatin1String("--saves") && more) o.saves = std::max(1, std::atoi(argv[++i]));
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
  double one = 0, best = 0;  // the statement as one, and the hand-written SQL (0: none)
  int statements = 0;        // the statements the loader ran
  double ratio() const { return loader / std::max(raw, 0.001); }
  double bestRatio() const { return best > 0 ? one / std::max(best, 0.001) : 0; }
  bool overRaw() const {
    if (month && raw < kMonthRatioFromMs) return loader - raw > kMonthAboveRawMsGoal;
    return ratio() > kMonthRatioGoal;
  }
  bool overGoal() const {
    return overRaw() || (month && loader > kMonthMsGoal) || (!month && bestRatio() > kBestRatioGoal);
  }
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
  std::printf("\nsummary: the loader within %.1fx its statements raw (a month whose statements take under %.0f ms raw:\n"
              "within %.0f ms above them), a month under %.0f ms; over five years the statement as one within %.1fx\n"
              "the best hand-written SQL\n",
              kMonthRatioGoal, kMonthRatioFromMs, kMonthAboveRawMsGoal, kMonthMsGoal, kBestRatioGoal);
  std::printf("%-28s %6s %9s %10s %7s %9s %10s %7s %9s %9s %7s\n", "view", "status", "month", "loader ms", "ratio", "5 years",
              "loader ms", "ratio", "one ms", "best ms", "ratio");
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
    if (monthOver || yearsOver) ++over;
    std::printf("%-28s %6d %9lld %10.1f %7.2f %9lld %10.1f %7.2f %9.1f %9.1f %7.2f %s\n", key.first.c_str(), key.second,
                m ? m->rows : 0, m ? m->loader : 0.0, m ? m->ratio() : 0.0, y ? y->rows : 0, y ? y->loader : 0.0,
                y ? y->ratio() : 0.0, y ? y->one : 0.0, y ? y->best : 0.0, y ? y->bestRatio() : 0.0,
                monthOver ? "OVER (month)" : yearsOver ? "OVER (5 years)" : "");
  }
  std::printf("%d views over a goal\n", over);
}

// A statement run raw: prepared once, its values bound, every row stepped and every
// column read; or hashed, every column's text in order.
class Raw {
 public:
  Raw(sqlite3* h, const QByteArray& sql, const dao::Params& params = {}) {
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st_, nullptr) != SQLITE_OK)
      throw vb::Error(3000, QString::fromUtf8(sqlite3_errmsg(h)) + QStringLiteral(": ") + QString::fromUtf8(sql));
    for (std::size_t i = 0; i < params.size(); ++i) dao::DatabaseImpl::bindValue(st_, static_cast<int>(i) + 1, params[i]);
  }
  ~Raw() { sqlite3_finalize(st_); }
  Raw(const Raw&) = delete;
  Raw& operator=(const Raw&) = delete;
  long long run() { return readRaw(st_); }
  QByteArray hash() {
    QCryptographicHash h(QCryptographicHash::Sha1);
    long long rows = 0;
    const int columns = sqlite3_column_count(st_);
    while (sqlite3_step(st_) == SQLITE_ROW) {
      ++rows;
      for (int i = 0; i < columns; ++i) {
        const unsigned char* t = sqlite3_column_text(st_, i);
        h.addData(t ? QByteArrayView(reinterpret_cast<const char*>(t)) : QByteArrayView("\x01Null"));
        h.addData(QByteArrayView("|"));
      }
      h.addData(QByteArrayView("\n"));
    }
    sqlite3_reset(st_);
    return h.result().toHex().left(12) + ' ' + QByteArray::number(rows);
  }

 private:
  sqlite3_stmt* st_ = nullptr;
};

// A second workstation in a process of its own, made before this one opens the file (a
// process must not inherit another's open database). Told 'b', it makes its saves with
// nobody reading; told 'g', it makes them again, one every 100 ms, while this process
// reads. After each round it writes the count and every save's milliseconds (a save
// refused counts as -1).
struct Saver {
  pid_t pid = -1;
  int orders = -1;
  int results = -1;
};

Saver makeSaver(const QString& path, int saves) {
  int orders[2], results[2];
  if (pipe(orders) != 0 || pipe(results) != 0) throw vb::Error(3000, QStringLiteral("pipe"));
  const pid_t pid = fork();
  if (pid == 0) {
    close(orders[1]);
    close(results[0]);
    std::optional<dao::Database> db;
    char order = 0;
    while (read(orders[0], &order, 1) == 1) {
      std::vector<double> waits;
      try {
        if (!db) db = dao::OpenDatabase(path);
      } catch (...) {
      }
      for (int i = 0; i < saves; ++i) {
        const auto started = std::chrono::steady_clock::now();
        double ms = -1;
        try {
          if (db)
            ms = bench::timeMs([&] {
              db->Execute(QStringLiteral("UPDATE CartCards SET Remark = ? WHERE ID = ?"), dao::dbFailOnError,
                          {vb::Variant(QStringLiteral("Звонок %1").arg(i)), vb::Variant(1 + i * 7)});
            });
        } catch (...) {
        }
        waits.push_back(ms);
        if (order == 'g') std::this_thread::sleep_until(started + std::chrono::milliseconds(100));
      }
      const int n = static_cast<int>(waits.size());
      (void)!write(results[1], &n, sizeof n);
      (void)!write(results[1], waits.data(), sizeof(double) * waits.size());
    }
    _exit(0);
  }
  close(orders[0]);
  close(results[1]);
  return Saver{pid, orders[1], results[0]};
}

void order(const Saver& s, char what) { (void)!write(s.orders, &what, 1); }

std::vector<double> waitsOf(const Saver& s) {
  int n = 0;
  if (read(s.results, &n, sizeof n) != sizeof n || n <= 0) return {};
  std::vector<double> waits(static_cast<std::size_t>(n));
  std::size_t got = 0;
  while (got < sizeof(double) * waits.size()) {
    const ssize_t r = read(s.results, reinterpret_cast<char*>(waits.data()) + got, sizeof(double) * waits.size() - got);
    if (r <= 0) return {};
    got += static_cast<std::size_t>(r);
  }
  return waits;
}

bool resultsReady(const Saver& s) {
  fd_set ready;
  FD_ZERO(&ready);
  FD_SET(s.results, &ready);
  timeval now{0, 0};
  return select(s.results + 1, &ready, nullptr, nullptr, &now) > 0;
}

void printWaits(const char* what, const std::vector<double>& waits) {
  std::vector<double> made;
  for (double w : waits)
    if (w >= 0) made.push_back(w);
  std::sort(made.begin(), made.end());
  const auto at = [&](double q) { return made.empty() ? 0.0 : made[std::min(made.size() - 1, std::size_t(q * made.size()))]; };
  const long over = std::count_if(made.begin(), made.end(), [](double w) { return w > 500; });
  std::printf("%-34s %5zu made %3zu refused  median %8.1f ms  95%% %8.1f ms  longest %8.1f ms  over 0.5 s %ld %s\n", what,
              made.size(), waits.size() - made.size(), at(0.5), at(0.95), made.empty() ? 0.0 : made.back(), over,
              over > 0 || made.size() < waits.size() ? "OVER" : "");
}

// The saves of another workstation while this one loads the five-year journal.
int savesWhileReading(const Options& o) {
  const QString file = bench::centreFile(o.path);
  const bench::BenchFolder folder;
  const QString copy = folder.copyOf(file, QStringLiteral("saves.yex"));
  Saver saver = makeSaver(copy, o.saves);
  vb::ScriptedDialogs dialogs;
  bench::openMainDatabase(copy);
  vb::Forms::registerForm<frmStartN>();
  frmStartN& w = vb::Forms::get<frmStartN>();
  w.cbTypeS[2]->setListIndex(0);
  w.dtBegin->setValue(vb::Date::fromParts(2021, 1, 1));
  w.dtEnd->setValue(vb::Date::fromParts(2025, 12, 31));
  JournalKind = kJournalAll;
  UserStatus = 1;

  order(saver, 'b');
  const std::vector<double> alone = waitsOf(saver);
  order(saver, 'g');
  std::vector<double> loads;
  do loads.push_back(bench::timeMs([&] { w.cartridges.LoadToFormGournal(); }));
  while (!resultsReady(saver) && loads.size() < 20);
  const std::vector<double> reading = waitsOf(saver);
  close(saver.orders);
  close(saver.results);
  waitpid(saver.pid, nullptr, 0);
  printBoxes(dialogs);

  std::printf("cartridges: all, administrator, 5 years: %d rows; loads while the saves ran:", w.fgrWork[0]->Rows() - 1);
  for (double l : loads) std::printf(" %.0f ms", l);
  std::printf("\n");
  printWaits("saves with nobody reading", alone);
  printWaits("saves while the journal loads", reading);
  vb::Forms::destroyAll();
  const bool over = std::any_of(reading.begin(), reading.end(), [](double w) { return w < 0 || w > 500; });
  return o.check && (over || reading.empty()) ? 1 : 0;
}

// The period's terms as the translated statements write them, and the work's id ending
// their order; with a unary plus before them SQLite reads the table through instead of
// by an index.
const char* kPeriodTerms[] = {"(\"CartCardsTable\".\"FirstDate\" BETWEEN", "(\"WHOutput\".\"Init\" BETWEEN",
                              "AND (\"WHOutput\".\"Type\" = 2)"};
const char* kOrderTerm = ", \"CartCardsTable\".\"Id\"";

QByteArray periodRead(QByteArray sql, bool through) {
  const QByteArray plus("+");
  for (const char* term : kPeriodTerms) {
    const QByteArray t(term);
    const qsizetype at = t.indexOf('(') + 1;
    sql.replace(t.left(at) + plus + t.mid(at), t);
    if (through) sql.replace(t, t.left(at) + plus + t.mid(at));
  }
  const qsizetype order = sql.lastIndexOf(" ORDER BY ");
  if (order < 0) return sql;
  QByteArray tail = sql.mid(order);
  const QByteArray t(kOrderTerm);
  tail.replace(t.left(2) + plus + t.mid(2), t);
  if (through) tail.replace(t, t.left(2) + plus + t.mid(2));
  return sql.left(order) + tail;
}

// Where reading a long period through beats its index: the statement as one both ways.
void crossover(const Options& o, frmStartN& w) {
  const char* kViews[] = {"cartridges: all",         "cartridges: defects",    "cartridges: unissued",
                          "cartridges: undone",      "cartridges: written off", "cartridges: TovarsSpecType",
                          "components: cartridges"};
  sqlite3* h = MainDb.handle();
  UserStatus = o.status != 0 ? static_cast<std::int16_t>(o.status) : std::int16_t{1};
  std::printf("%-26s %6s %9s %10s %10s %7s  %s\n", "view", "months", "rows", "index ms", "through ms", "ratio", "as built");
  for (const View& view : views()) {
    if (std::find_if(std::begin(kViews), std::end(kViews), [&](const char* n) { return view.name == std::string(n); }) ==
        std::end(kViews))
      continue;
    if (!o.only.isEmpty() && !QString::fromUtf8(view.name).contains(o.only)) continue;
    for (const int months : {1, 2, 3, 4, 6, 9, 12, 18, 24, 36, 60}) {
      const vb::Date end = vb::Date::fromParts(2025, 12, 31);
      w.dtBegin->setValue(vb::Date::fromParts(2026, 1, 1).addMonths(-months));
      w.dtEnd->setValue(end);
      view.select(w);
      const QByteArray built = MainDb.translatedSql(view.sql(w.journalFilters()));
      Raw byIndex(h, periodRead(built, false)), through(h, periodRead(built, true));
      if (o.plan) {
        printPlan(h, periodRead(built, false));
        printPlan(h, periodRead(built, true));
      }
      const long long rows = byIndex.run();
      through.run();
      // The better of two runs each, alternating, so that a busy moment weighs on neither.
      double a = 1e300, b = 1e300;
      for (int run = 0; run < 2; ++run) {
        a = std::min(a, bench::timeMs([&] { byIndex.run(); }));
        b = std::min(b, bench::timeMs([&] { through.run(); }));
      }
      std::printf("%-26s %6d %9lld %10.1f %10.1f %7.2f  %s\n", view.name, months, rows, a, b, b / std::max(a, 0.001),
                  built == periodRead(built, true) ? "through" : built == periodRead(built, false) ? "index" : "mixed");
      std::fflush(stdout);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A shown window is shown on the display there is (the X server the walks run on).
  const bool onDisplay = std::any_of(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, "--shown") == 0; }) &&
                         !qgetenv("DISPLAY").isEmpty() && qgetenv("QT_QPA_PLATFORM").isEmpty();
  if (onDisplay) qputenv("QT_QPA_PLATFORM", QByteArray("xcb"));
  bench::offscreenUnlessAsked();
  QApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(
          argc, argv, kUsage,
          {{"--month-only"}, {"--plan"}, {"--explain"}, {"--only", true}, {"--status", true}, {"--runs", true},
           {"--long-runs", true}, {"--check"}, {"--same-rows"}, {"--years", true}, {"--cache-kb", true}, {"--mmap-mb", true},
           {"--saves", true}, {"--crossover"}, {"--shown"}}))
    return *end;
  ConnectSchemaConversions();
  dao::setLongQueryPump(&vb::RepaintWhileBusy);  // as the program runs its queries
  Options o = parse(argc, argv);
  if (o.saves > 0) try {
      return savesWhileReading(o);
    } catch (const vb::Error& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    }
  std::vector<Line> lines;
  try {
    if (o.years > 0 && o.years != 5) {
      o.path = bench::centreOfYears(o.years);
    } else {
      o.path = bench::centreFile(o.path);
    }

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
    if (o.shown) {
      // As a worker has it: the main window maximised and painted before the first load.
      w.Show();
      w.setWindowState(Qt::WindowMaximized);
      QElapsedTimer exposed;
      exposed.start();
      while (exposed.elapsed() < 2000 && !(w.windowHandle() && w.windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      vb::DoEvents();
      std::printf("the main window shown on %s, %dx%d\n", qPrintable(QGuiApplication::platformName()), w.width(), w.height());
    }
    // A shown window's load ends when its grid is painted as the worker sees it.
    const auto loadView = [&](const View& view) {
      view.load(w);
      if (o.shown) vb::DoEvents();
    };
    if (o.crossover) {
      crossover(o, w);
      vb::Forms::destroyAll();
      return 0;
    }

    struct Period {
      const char* name;
      vb::Date begin, end;
    };
    std::vector<Period> periods = {{"month", vb::Date::fromParts(2025, 3, 1), vb::Date::fromParts(2025, 3, 31)}};
    if (!o.monthOnly) periods.push_back({"5 years", vb::Date::fromParts(2021, 1, 1), vb::Date::fromParts(2025, 12, 31)});

    std::printf("%-28s %6s %-8s %9s %10s %10s %6s %8s %5s %9s %9s %6s\n", "view", "status", "period", "rows", "loader ms",
                "raw ms", "ratio", "µs/row", "stmts", "one ms", "best ms", "ratio");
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
          // The statements the loader runs (a journal read in pieces runs many), caught
          // on a first load that also warms the page cache.
          std::vector<bench::BoundSql> caught;
          {
            const dao::ScopedQueryHook hook([&](const dao::Database& db, const QString& sql, const dao::Params& params, bool action) {
              if (!action && db.handle() == h) caught.push_back({sql, params});
            });
            view.load(w);
          }
          std::vector<std::unique_ptr<Raw>> statements;
          for (const bench::BoundSql& q : caught) statements.push_back(std::make_unique<Raw>(h, MainDb.translatedSql(q.sql), q.params));
          auto runRaw = [&] {
            long long n = 0;
            for (auto& st : statements) n += st->run();
            return n;
          };
          runRaw();
          // The statement as one, and the best hand-written SQL for its rows.
          const std::optional<QByteArray> bestText = bench::bestSql({view.name, status, !month});
          const dao::Params period = {vb::Variant(p.begin.dateOnly().toStorageText()),
                                      vb::Variant(p.end.dateOnly().addDays(1).addSeconds(-1).toStorageText()),
                                      vb::Variant(w.journalFilters().specType.value_or(0))};
          Raw one(h, translated);
          std::unique_ptr<Raw> best;
          if (bestText) best = std::make_unique<Raw>(h, *bestText, bestText->contains("?3") ? period : dao::Params(period.begin(), period.begin() + 2));
          if (o.sameRows && best) {
            const QByteArray ours = one.hash(), theirs = best->hash();
            std::printf("    rows: loader's statement %s, hand-written %s %s\n", ours.constData(), theirs.constData(),
                        ours == theirs ? "same" : "DIFFER");
          }
          const long long rows = one.run();
          const int runs = month ? o.runs : rows > 200000 ? o.longRuns : 3;
          std::vector<double> loader, raw, whole, hand;
          // Loader and raw runs alternate, so that a busy machine slows them alike.
          for (int run = 0; run < runs; ++run) {
            loader.push_back(bench::timeMs([&] { loadView(view); }));
            raw.push_back(bench::timeMs([&] { runRaw(); }));
            if (!month) {
              whole.push_back(bench::timeMs([&] { one.run(); }));
              if (best) hand.push_back(bench::timeMs([&] { best->run(); }));
            }
          }
          Line line{view.name, status, month, rows, bench::medianMs(loader), bench::medianMs(raw)};
          line.statements = static_cast<int>(caught.size());
          if (!whole.empty()) line.one = bench::medianMs(whole);
          if (!hand.empty()) line.best = bench::medianMs(hand);
          lines.push_back(line);
          std::printf("%-28s %6d %-8s %9lld %10.1f %10.1f %6.2f %8.2f %5d", view.name, status, p.name, rows, line.loader, line.raw,
                      line.ratio(), rows > 0 ? 1000.0 * (line.loader - line.raw) / rows : 0.0, line.statements);
          if (!month) std::printf(" %9.1f %9.1f %6.2f", line.one, line.best, line.bestRatio());
          std::printf(" %s\n", line.overGoal() ? "OVER" : "");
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
      if (l.overGoal()) return 1;
  return 0;
}
