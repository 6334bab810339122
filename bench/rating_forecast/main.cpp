// bench_rating_forecast FILE [--plan]
//
// The works rating and the forecast window on a copy of the five-year centre database
// (FILE, written: give a copy), which first gets stored forecasts as the cartridge
// forecast leaves them: on four works in five ("dd.mm.yyyy", some weeks around the
// day the work began) and on every card with a work (some weeks after its last work).
// Each list through the window's own loader (the query through the data layer, the grid
// filled) against raw SQLite running the very SQL the data layer translates it to, with
// the same bound values, every row stepped and every column read:
//   - the cartridge rating on the last month <= 0.3 s, its year <= 1.5 s, the five
//     years <= 10 s; the apparatus rating on the year <= 0.1 s; all within 1.5x raw;
//   - the forecast tab on the month <= 0.5 s and the year <= 1.5 s, the analysis tab on
//     the month <= 1.5 s and the year <= 4 s, within 1.5x raw;
//   - sorting about 10,000 forecast rows by a header click (model, then date) <= 1 s;
//   - moving through 100 rows with the chart of each drawn <= 20 ms a row (best of three);
//   - Esc pressed while a five-year list loads (the rating, the forecast tab and the
//     analysis tab a second in; the analysis tab again late in its filling): the window
//     free again <= 0.5 s after it, with the rows kept.
// --plan prints the lists' translated SQL and query plans and runs nothing.
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "CentreDatabase.h"
#include "CommandLine.h"
#include "DTPicker.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Form.h"
#include "LoaderVsRaw.h"
#include "ProgramStart.h"
#include "Recordset.h"
#include "Stopwatch.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/StatusLine.h"
#include "foundation/ui/MainWindowParts.h"
#include "staff/ForecastAnalysis.h"
#include "staff/WorksRating.h"
#include "staff/windows/frmPrognoz.h"
#include "staff/windows/frmRating.h"

namespace {

using bench::BoundSql;
using Result = bench::LoaderVsRaw;

int failures = 0;

void report(const QString& what, const Result& r, double goalMs, double goalRatio) {
  const double ratio = r.loader / std::max(r.raw, 0.001);
  const bool ok = r.loader <= goalMs && (goalRatio <= 0 || r.raw < 1 || ratio <= goalRatio);
  if (!ok) ++failures;
  std::printf("%-44s %8lld %10.1f %10.1f %7.2f  %s\n", qPrintable(what), r.rows, r.loader, r.raw, ratio,
              ok ? "ok" : "ABOVE GOAL");
  std::fflush(stdout);
}

void reportTime(const QString& what, long long rows, double ms, double goalMs) {
  const bool ok = ms <= goalMs;
  if (!ok) ++failures;
  std::printf("%-44s %8lld %10.1f %10s %7s  %s\n", qPrintable(what), rows, ms, "", "", ok ? "ok" : "ABOVE GOAL");
  std::fflush(stdout);
}

// The loader and the raw query once each after a first run of both: for the lists that
// take seconds.
Result once(const std::function<void()>& loader, const BoundSql& q) {
  bench::RawQuery raw(q);
  const long long rows = raw.run();
  Result r{bench::bestOfMs(1, loader), bench::bestOfMs(1, [&] { raw.run(); }), rows};
  return r;
}

void exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(MainDb.handle(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const QString text = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    throw vb::Error(3000, text);
  }
}

// The stored forecasts, once per copy.
void giveForecasts() {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Count(*) FROM CartCardsTable WHERE DatePlan Like '*.*.*'"), dao::dbOpenSnapshot);
  const bool done = rs(0).Value().toLong() > 0;
  rs.Close();
  if (done) return;
  const double ms = bench::timeMs([] {
    exec("BEGIN");
    exec("UPDATE CartCardsTable SET DatePlan = strftime('%d.%m.%Y', FirstDate, printf('%+d days', Id % 91 - 45)) "
         "WHERE FirstDate IS NOT NULL AND Id % 5 <> 0");
    exec("UPDATE CartCards SET DatePlan = (SELECT strftime('%d.%m.%Y', Max(T.FirstDate), printf('+%d days', 30 + "
         "CartCards.Id % 60)) FROM CartCardsTable AS T WHERE T.Id_main = CartCards.Id), NextWorkType = 1 + Id % 3 "
         "WHERE EXISTS (SELECT 1 FROM CartCardsTable AS T WHERE T.Id_main = CartCards.Id)");
    exec("COMMIT");
  });
  std::printf("stored forecasts given in %.0f ms\n", ms);
}

vb::Date lastWorkDay() {
  dao::Recordset rs =
      MainDb.OpenRecordset(QStringLiteral("SELECT Max(FirstDate), Min(FirstDate) FROM CartCardsTable"), dao::dbOpenSnapshot);
  return rs(0).Value().toDate().dateOnly();
}
vb::Date firstWorkDay() {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Min(FirstDate) FROM CartCardsTable"), dao::dbOpenSnapshot);
  return rs(0).Value().toDate().dateOnly();
}

void printPlan(const AnalysisQuery& q) {
  const QByteArray sql = MainDb.translatedSql(q.sql);
  std::printf("%s\n", sql.constData());
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(MainDb.handle(), ("EXPLAIN QUERY PLAN " + sql).constData(), -1, &st, nullptr) != SQLITE_OK) return;
  while (sqlite3_step(st) == SQLITE_ROW)
    std::printf("  %d/%d %s\n", sqlite3_column_int(st, 0), sqlite3_column_int(st, 1),
                reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
  sqlite3_finalize(st);
}

struct Period {
  const char* name;
  vb::Date from, to;
};

}  // namespace

constexpr char kUsage[] = "usage: bench_rating_forecast FILE [--plan]";

int main(int argc, char** argv) {
  bench::offscreenUnlessAsked();
  QApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage, {{"--plan"}})) return *end;
  bench::registerProgram();
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_rating_forecast COPY-OF-THE-FIVE-YEAR-DATABASE (it is written)\n");
    return 1;
  }
  try {
    const QString path = QString::fromLocal8Bit(argv[1]);
    const bench::BenchFolder folder;
    vb::ScriptedDialogs dialogs;
    bench::openMainDatabase(path);
    giveForecasts();

    // The main window's period pickers as the windows read them.
    QWidget mainWindow;
    auto* dtBegin = new vb::DTPicker(&mainWindow, QStringLiteral("dtBegin"));
    auto* dtEnd = new vb::DTPicker(&mainWindow, QStringLiteral("dtEnd"));
    MainWindowParts parts;
    parts.periodFilters.dtBegin = dtBegin;
    parts.periodFilters.dtEnd = dtEnd;
    setMainWindowParts(parts);
    const vb::Date last = lastWorkDay();
    const vb::Date monthStart = vb::Date::fromParts(last.year(), last.month(), 1);
    const Period month{"month", monthStart, last};
    const Period year{"year", last.addDays(-364), last};
    const Period all{"five years", firstWorkDay(), last};
    const auto use = [&](const Period& p) {
      dtBegin->setValue(vb::Variant(p.from));
      dtEnd->setValue(vb::Variant(p.to));
      AnalysisFilters f;
      f.begin = p.from;
      f.end = p.to;
      return f;
    };

    if (argc > 2 && QString::fromLatin1(argv[2]) == QLatin1String("--plan")) {
      for (const AnalysisQuery& q : {CartridgeRatingQuery(use(month)), ApparatusRatingQuery(use(month)),
                                     ForecastQuery(use(month)), AnalizQuery(use(month))})
        printPlan(q);
      return 0;
    }
    std::printf("%-44s %8s %10s %10s %7s\n", "list", "rows", "loader ms", "raw ms", "ratio");
    RatingKind = 1;
    frmRating& rating = vb::Forms::get<frmRating>();
    for (const auto& [p, goal] : {std::pair{month, 300.0}, std::pair{year, 1500.0}}) {
      const AnalysisQuery q = CartridgeRatingQuery(use(p));
      report(QStringLiteral("rating, cartridges, ") + QString::fromLatin1(p.name),
             bench::measure([&] { rating.LoadToFormRating(); }, {q.sql, q.params}), goal, 1.5);
    }
    {
      // For comparison: the rating grouped by the names' collation, as it used to be, raw.
      const AnalysisFilters f = use(year);
      const BoundSql byNames{QStringLiteral(
          "SELECT CartModels.Id,CartManuf.Name, CartModels.Name, Count(CartCardsTable.Id) AS [Count], "
          "TovarsSpecType.Name, TovarsSpecType.Color,CartManuf.Id FROM ((CartCards INNER JOIN CartCardsTable ON "
          "CartCards.Id = CartCardsTable.Id_main) INNER JOIN (TovarsSpecType INNER JOIN TovarsSpec ON TovarsSpecType.Id "
          "= TovarsSpec.Id_type) ON CartCardsTable.Spec = TovarsSpec.Id) INNER JOIN (CartManuf INNER JOIN CartModels ON "
          "CartManuf.Id = CartModels.Manuf) ON CartCards.Model = CartModels.Id WHERE CartCardsTable.FirstDate >= ? AND "
          "CartCardsTable.FirstDate < ? AND CartCardsTable.Spec >0 GROUP BY CartModels.Id,CartManuf.Name, "
          "CartModels.Name, TovarsSpecType.Name, TovarsSpecType.Color,CartManuf.Id ORDER BY Count(CartCardsTable.Id) DESC"),
                                  {vb::Variant(f.begin), vb::Variant(f.end.addDays(1))}};
      bench::RawQuery raw(byNames);
      const long long rows = raw.run();
      reportTime(QStringLiteral("(grouped by the names, year, raw)"), rows, bench::bestOfMs(3, [&] { raw.run(); }), 1e9);
    }
    {
      const AnalysisQuery q = CartridgeRatingQuery(use(all));
      report(QStringLiteral("rating, cartridges, five years"), once([&] { rating.LoadToFormRating(); }, {q.sql, q.params}),
             10000, 1.5);
      const AnalysisQuery a = ApparatusRatingQuery(use(year));
      report(QStringLiteral("rating, apparatus, year"),
             bench::measure([&] { rating.LoadToFormRatingApparats(); }, {a.sql, a.params}), 100, 1.5);
    }

    use(month);
    frmPrognoz& f = vb::Forms::get<frmPrognoz>();
    for (const auto& [p, goal] : {std::pair{month, 500.0}, std::pair{year, 1500.0}}) {
      const AnalysisQuery q = ForecastQuery(use(p));
      const auto load = [&] { f.LoadToFormPrognoz(); };
      report(QStringLiteral("forecast tab, ") + QString::fromLatin1(p.name),
             goal < 1000 ? bench::measure(load, {q.sql, q.params}) : once(load, {q.sql, q.params}), goal, 1.5);
    }
    for (const auto& [p, goal] : {std::pair{month, 1500.0}, std::pair{year, 4000.0}}) {
      const AnalysisQuery q = AnalizQuery(use(p));
      const auto load = [&] { f.LoadToFormAnaliz(); };
      report(QStringLiteral("analysis tab, ") + QString::fromLatin1(p.name),
             goal < 2000 ? bench::measure(load, {q.sql, q.params}) : once(load, {q.sql, q.params}), goal, 1.5);
    }

    // About 10,000 forecast rows: as many days from the month's start as give them.
    vb::Date to = monthStart;
    use({"", monthStart, to});
    f.LoadToFormPrognoz();
    while (f.fgrWork->Rows() - 1 < 10000 && to < last.addDays(400)) {
      to = to.addDays(3);
      use({"", monthStart, to});
      f.LoadToFormPrognoz();
    }
    const long long rows = f.fgrWork->Rows() - 1;
    const auto clickHeader = [&](int tab, int col) {
      vb::FlexGrid* grid = tab == frmPrognoz::kForecastTab ? f.fgrWork : f.fgrAdd;
      double x = 0;
      for (int c = 0; c < col; ++c) x += grid->ColWidth(c);
      f.grid_MouseDown(tab, 1, x + grid->ColWidth(col) / 2.0, 10);
      f.grid_MouseUp(tab);
    };
    const int forecast = frmPrognoz::kForecastTab;
    reportTime(QStringLiteral("sort by a header click, model"), rows,
               bench::timeMs([&] { clickHeader(forecast, kForecastModel); }), 1000);
    reportTime(QStringLiteral("sort by a header click, date"), rows,
               bench::timeMs([&] { clickHeader(forecast, kForecastDate); }), 1000);

    // The keys through 100 rows, the chart of each row's cartridge drawn.
    f.Show(vb::vbModeless);
    // Down through rows 2 to 101, best of three passes.
    const double moving = bench::bestOfMs(3, [&] {
      for (int r = 2; r <= 101 && r < f.fgrWork->Rows(); ++r) {
        f.fgrWork->setRow(r);
        f.fgrWork_EnterCell();
      }
    });
    reportTime(QStringLiteral("100 rows with the chart, a row"), 100, moving / 100, 20);
    // The charts' old elements go when the program is back in its event loop, which this
    // loop of rows never is: let them go now, as the worker's keys would have.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Esc a second into a five-year list, as the program runs its queries (the windows
    // repainting meanwhile): how soon the loader gives the window back, and the rows it
    // keeps.
    dao::setLongQueryPump(&TellQueryRunning);
    const auto stopAfter = [&](int afterMs, const QString& what, vb::FlexGrid* grid, const std::function<void()>& load) {
      QElapsedTimer clock;
      double pressedAt = -1;
      QTimer esc;
      esc.setSingleShot(true);
      QObject::connect(&esc, &QTimer::timeout, [&] {
        pressedAt = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        // Pressed where the worker is: the window active then (the list's own once shown).
        QWidget* to = QApplication::activeWindow();
        if (!to) to = grid->view();
        QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
      });
      clock.start();
      esc.start(afterMs);
      load();
      const double total = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      if (pressedAt < 0) {
        std::printf("%-44s %8d %10.1f  (done before the Esc)\n", qPrintable(what), grid->Rows() - 1, total);
        return;
      }
      reportTime(what + QStringLiteral(", Esc at %1 s: free after (ms)").arg(pressedAt / 1000, 0, 'f', 1),
                 grid->Rows() - 1, total - pressedAt, 500);
    };
    use(all);
    const auto analysis = [&] { f.LoadToFormAnaliz(); };
    const double whole = bench::timeMs(analysis);
    reportTime(QStringLiteral("analysis tab, five years, whole"), f.fgrAdd->Rows() - 1, whole, 1e9);
    {
      const auto clickAnalysis = [&](int col) { clickHeader(frmPrognoz::kAnalysisTab, col); };
      for (const auto& [col, name] : {std::pair{int(kForecastModel), "model"}, std::pair{int(kAnalizFact), "date"},
                                      std::pair{int(kAnalizDifference), "difference"}})
        reportTime(QStringLiteral("sort five years by a header click, ") + QString::fromLatin1(name),
                   f.fgrAdd->Rows() - 1, bench::timeMs([&] { clickAnalysis(col); }), 1e9);
      // Esc half a second into the sort by the model: how soon the window is free, the
      // list as it was.
      const QString firstBefore = f.fgrAdd->TextMatrix(1, kForecastWork);
      stopAfter(500, QStringLiteral("sort five years by the model"), f.fgrAdd, [&] { clickAnalysis(kForecastModel); });
      if (f.fgrAdd->TextMatrix(1, kForecastWork) != firstBefore) {
        std::printf("  the stopped sort MOVED the rows\n");
        ++failures;
      }
    }
    stopAfter(1000, QStringLiteral("rating, five years"), rating.fgrWork, [&] { rating.LoadToFormRating(); });
    stopAfter(1000, QStringLiteral("forecast tab, five years"), f.fgrWork, [&] { f.LoadToFormPrognoz(); });
    stopAfter(1000, QStringLiteral("analysis tab, five years"), f.fgrAdd, analysis);
    // Later, as it fills its grid.
    stopAfter(static_cast<int>(whole * 0.92), QStringLiteral("analysis tab, five years"), f.fgrAdd, analysis);
    dao::setLongQueryPump(nullptr);
    f.Unload();
    rating.Unload();
    MainDb.Close();
    MainDb = dao::Database();
    for (const auto& m : dialogs.messages()) std::fprintf(stderr, "box: %s %s\n", qPrintable(m.title), qPrintable(m.prompt));
    vb::Forms::destroyAll();
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::printf("%d above their goals\n", failures);
  return failures == 0 ? 0 : 2;
}
