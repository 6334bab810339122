// bench_journals [--month-only] [--plan] [--only TEXT] [FILE]
//
//   --month-only  skips the five-year period
//   --plan        prints each view's translated SQL and its whole query plan
//   --only TEXT   runs only the views whose name contains TEXT
//
// Loads every journal view of the main window on the generated centre database (see
// CentreDatabase.h), for one month and for the whole five years, through the window's
// own loaders (the query through the data layer, the grid filler, the passes over the
// rows), and runs the same query as raw SQLite on the very SQL the data layer
// translates it to, every row stepped and every column read. Prints both times and
// their ratio; the goal for a month is at most 1.5.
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
#include <vector>

#include "CentreDatabase.h"
#include "Dialogs.h"
#include "Form.h"
#include "RawRead.h"
#include "Stopwatch.h"
#include "VbError.h"
#include "app/Catalogue.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "main_window/CartridgeJournal.h"
#include "main_window/Dashboards.h"
#include "main_window/MainWindowGlobals.h"
#include "main_window/ServiceJournals.h"
#include "main_window/SpecJournals.h"
#include "main_window/TaskJournal.h"
#include "main_window/frmStartN.h"

namespace {

struct View {
  const char* name;
  std::function<void(frmStartN&)> select;  // sets the window's view options
  std::function<void(frmStartN&)> load;    // the window's loader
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

void cartridgeKind(frmStartN&, std::int16_t kind) { JournalKind = kind; }

std::vector<View> views() {
  std::vector<View> v;
  const struct {
    const char* name;
    std::int16_t kind;
  } kinds[] = {{"cartridges: all", kJournalAll},          {"cartridges: defects", kJournalDefects},
               {"cartridges: unissued", kJournalUnissued}, {"cartridges: undone", kJournalUndone},
               {"cartridges: transfers", kJournalTransfers}, {"cartridges: web views", kJournalWebViews},
               {"cartridges: TovarsSpecType", kJournalSpecType}, {"cartridges: written off", kJournalWrittenOff}};
  for (const auto& k : kinds)
    v.push_back({k.name, [kind = k.kind](frmStartN& w) { cartridgeKind(w, kind); }, [](frmStartN& w) { w.LoadToFormGournal(); },
                 [kind = k.kind](const JournalFilters& f) { return CartridgeJournalSql(kind, f); }});
  v.push_back({"TovarsSpec journal", [](frmStartN&) { JournalKind = kJournalSpecs; }, [](frmStartN& w) { w.LoadToFormGournal(); },
               [](const JournalFilters& f) { return SpecJournalSql(f); }});
  const struct {
    const char* name;
    std::int16_t kind;
  } fund[] = {{"exchange fund: all", kJournalFundAll},
              {"exchange fund: ready", kJournalFundReady},
              {"exchange fund: not ready", kJournalFundNotReady},
              {"exchange fund: at clients", kJournalFundAtClient}};
  for (const auto& k : fund)
    v.push_back({k.name, [kind = k.kind](frmStartN&) { JournalKind = kind; }, [](frmStartN& w) { w.LoadToFormGournal(); },
                 [kind = k.kind](const JournalFilters& f) { return ExchangeFundSql(ExchangeFundStateOfKind(kind), f); }});
  v.push_back({"exchange fund: minimum", [](frmStartN&) { JournalKind = kJournalFundMinimum; },
               [](frmStartN& w) { w.LoadToFormGournal(); }, [](const JournalFilters& f) { return ExchangeFundMinimumSql(f); }});
  v.push_back({"components: cartridges", [](frmStartN&) {}, [](frmStartN& w) { w.LoadToFormSpec(); },
               [](const JournalFilters& f) { return CartridgeGoodsSql(f); }});
  const struct {
    const char* name;
    int option;
  } service[] = {{"service: all", kServiceAll},           {"service: ready", kServiceReadyNotIssued},
                 {"service: in repair", kServiceInRepair}, {"service: unrepaired", kServiceIssuedUnrepaired},
                 {"service: unpaid", kServiceUnpaid},      {"service: goods", kServiceGoods},
                 {"service: accessories", kServiceAccessories}, {"service: stock issues", kServiceStockIssues}};
  for (const auto& s : service)
    v.push_back({s.name, [o = s.option](frmStartN& w) { w.opTypeSr[o]->setValue(true); },
                 [](frmStartN& w) { w.LoadToFormService(); },
                 [o = s.option](const JournalFilters& f) {
                   switch (o) {
                     case kServiceGoods: return ServiceGoodsSql(f);
                     case kServiceAccessories: return ServiceAccessoriesSql(f);
                     case kServiceStockIssues: return ServiceStockIssuesSql(f);
                     default: return ServiceJournalSql(f);
                   }
                 }});
  v.push_back({"tasks", [](frmStartN&) {}, [](frmStartN& w) {
                 std::int32_t all = 0;
                 w.LoadToFormTask(all);
               },
               [](const JournalFilters& f) { return TaskJournalSql(f); }});
  v.push_back({"profit", [](frmStartN&) {}, [](frmStartN& w) { w.LoadToFormProfit(); },
               [](const JournalFilters& f) { return ProfitSql(f); }});
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  ConnectSchemaConversions();
  bool monthOnly = false, plan = false;
  QString path, only;
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (a == QLatin1String("--month-only")) monthOnly = true;
    else if (a == QLatin1String("--plan")) plan = true;
    else if (a == QLatin1String("--only") && i + 1 < argc) only = QString::fromLocal8Bit(argv[++i]);
    else path = a;
  }
  try {
    if (path.isEmpty()) path = bench::defaultCentreDatabasePath();
    bench::ensureCentreDatabase(path);

    QTemporaryDir folder;
    setProgramFolder(folder.path());
    CreateParFile(QStringLiteral("mdb"));
    MainDb = dao::OpenDatabase(path);
    UserStatus = 1;
    vb::ScriptedDialogs dialogs;
    // As every start does: a file made by an older upgrade gets what it lacks (indexes
    // among them) before anything is timed.
    NewDatabaseObjects();
    for (const auto& m : dialogs.messages()) std::fprintf(stderr, "upgrade: %s\n", qPrintable(m.prompt));
    dialogs.clear();
    vb::Forms::registerForm<frmStartN>();
    frmStartN& w = vb::Forms::get<frmStartN>();
    w.cbTypeS[2]->setListIndex(0);
    sqlite3* h = MainDb.handle();

    struct Period {
      const char* name;
      vb::Date begin, end;
    };
    std::vector<Period> periods = {{"month", vb::Date::fromParts(2025, 3, 1), vb::Date::fromParts(2025, 3, 31)}};
    if (!monthOnly) periods.push_back({"5 years", vb::Date::fromParts(2021, 1, 1), vb::Date::fromParts(2025, 12, 31)});

    std::printf("%-28s %-8s %9s %10s %10s %6s\n", "view", "period", "rows", "loader ms", "raw ms", "ratio");
    int slow = 0;
    for (const View& view : views()) {
      if (!only.isEmpty() && !QString::fromUtf8(view.name).contains(only)) continue;
      for (const Period& p : periods) {
        w.dtBegin->setValue(p.begin);
        w.dtEnd->setValue(p.end);
        view.select(w);
        const QByteArray translated = MainDb.translatedSql(view.sql(w.journalFilters()));
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, translated.constData(), -1, &st, nullptr) != SQLITE_OK) {
          std::fprintf(stderr, "%s: %s\n", view.name, sqlite3_errmsg(h));
          return 1;
        }
        const long long rows = readRaw(st);  // warms the page cache for both
        const int runs = rows > 100000 ? 1 : 3;
        double loader = 1e300, raw = 1e300;
        // Loader and raw runs alternate, so a busy machine slows both alike.
        for (int run = 0; run < runs; ++run) {
          loader = std::min(loader, bench::bestOfMs(1, [&] { view.load(w); }));
          raw = std::min(raw, bench::bestOfMs(1, [&] { readRaw(st); }));
        }
        sqlite3_finalize(st);
        const double ratio = loader / std::max(raw, 0.001);
        if (p.name == std::string("month") && ratio > 1.5) ++slow;
        std::printf("%-28s %-8s %9lld %10.1f %10.1f %6.2f\n", view.name, p.name, rows, loader, raw, ratio);
        for (const QString& scan : fullScans(h, translated)) std::printf("    full scan: %s\n", qPrintable(scan));
        if (plan) printPlan(h, translated);
        if (!dialogs.messages().empty()) {
          // Each box once, with how many times it came: a view that fails row by row
          // would otherwise bury the figures.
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
        std::fflush(stdout);
      }
    }
    std::printf("%d month views above 1.5\n", slow);
    vb::Forms::destroyAll();
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
