// bench_periods_workers [FILE]
//
// The staff windows on a copy of the generated centre database (see CentreDatabase.h),
// given sixty editing periods (one a month of its five years) and six tariff grades
// shared among its workers:
//
// - the editing periods' window and the workers' window opened, shown and closed, and
//   each tab of the workers' window loaded again, against raw SQLite running the very
//   SQL the data layer translates the tab's query to, every row stepped and every column
//   read (best of five);
// - the works of all sixty months recounted and stored (one operation) against the
//   sixty range counts it ran, caught by the data layer's query hook and run raw; one
//   month counted as it used to be, by Month() and Year() of every work, for comparison;
// - the works of every worker recounted and stored against its counts raw;
// - the test before a worker is deleted, on the worker with the most works, against its
//   five counts raw;
// then the workers' counts once more raw without the index on CartCardsTable.Worker.
//
// Goals: each window and tab ≤ 100 ms, its query ≤ 1.5× raw where the raw side takes a
// millisecond or more; the sixty months ≤ 1 s; every worker ≤ 0.2 s; the test before a
// deletion ≤ 30 ms. Medians of the code and of the raw queries run alternately.
#include <sqlite3.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "CentreDatabase.h"
#include "CommandLine.h"
#include "Dialogs.h"
#include "Form.h"
#include "LoaderVsRaw.h"
#include "ProgramStart.h"
#include "QueryHook.h"
#include "Recordset.h"
#include "SSTab.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/clsPeriod.h"
#include "foundation/clsUser.h"
#include "staff/PeriodOperations.h"
#include "staff/WorkerOperations.h"
#include "staff/windows/frmPeriods.h"
#include "staff/windows/frmWorkers.h"

namespace {

int failures = 0;

void line(const char* what, double code, double raw, long long rows, double goalMs, bool ratioCounts) {
  const double ratio = code / std::max(raw, 0.001);
  const bool ok = code <= goalMs && (!ratioCounts || raw < 1 || ratio <= 1.5);
  if (!ok) ++failures;
  std::printf("%-56s %8lld %10.2f %10.2f %7.2f  %s\n", what, rows, code, raw, ratio, ok ? "ok" : "ABOVE GOAL");
  std::fflush(stdout);
}

// The queries a piece of the program ran on the main database, those whose text holds
// `marker`.
std::vector<bench::BoundSql> queriesOf(const std::function<void()>& code, const QString& marker) {
  std::vector<bench::BoundSql> caught;
  {
    dao::ScopedQueryHook hook([&](const dao::Database& db, const QString& sql, const dao::Params& params, bool action) {
      if (db.handle() == MainDb.handle() && !action && sql.contains(marker)) caught.push_back({sql, params});
    });
    code();
  }
  return caught;
}

void addPeriodsAndGrades() {
  sqlite3* h = MainDb.handle();
  sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_exec(h, "DELETE FROM Periods", nullptr, nullptr, nullptr);
  for (int year = 2021; year <= 2025; ++year)
    for (int month = 1; month <= 12; ++month) {
      const QByteArray sql = QStringLiteral("INSERT INTO Periods (Year, Month, Closed, Works) VALUES (%1, %2, %3, 0)")
                                 .arg(year)
                                 .arg(month)
                                 .arg(year < 2025 ? -1 : 0)
                                 .toUtf8();
      sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr);
    }
  const char* grades[] = {"Мастер", "Старший мастер", "Ученик", "Приемщик", "Кладовщик", "Инженер"};
  for (int i = 0; i < 6; ++i) {
    const QByteArray sql = QStringLiteral("INSERT INTO WorkerClass (Class, Wage, Remark) VALUES ('%1', %2, '')")
                               .arg(QString::fromUtf8(grades[i]))
                               .arg(6 + 2 * i)
                               .toUtf8();
    sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr);
  }
  sqlite3_exec(h, "UPDATE Workers SET Class = 1 + Id % 6", nullptr, nullptr, nullptr);
  sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

void timeWindows() {
  std::printf("%-56s %8s %10s %10s %7s\n", "windows (best of five)", "rows", "code ms", "raw ms", "ratio");
  bench::LoaderVsRaw r = bench::measure(
      [] {
        frmPeriods& f = vb::Forms::get<frmPeriods>();
        f.Show(vb::vbModeless);
        f.Unload();
      },
      {staff::PeriodsListSql(), {}});
  line("frmPeriods opened, shown and closed", r.loader, r.raw, r.rows, 100, true);
  r = bench::measure(
      [] {
        frmWorkers& f = vb::Forms::get<frmWorkers>();
        f.Show(vb::vbModeless);
        f.Unload();
      },
      {staff::WorkersListSql(), {}});
  line("frmWorkers opened on the workers, shown and closed", r.loader, r.raw, r.rows, 100, true);
  frmWorkers& f = vb::Forms::get<frmWorkers>();
  f.Show(vb::vbModeless);
  f.tbDoc->setTab(frmWorkers::kGrades);
  r = bench::measure([&] { f.tbDoc_Click(frmWorkers::kGrades); }, {staff::GradesListSql(), {}});
  line("  tab 1, tariff grades, loaded again", r.loader, r.raw, r.rows, 100, true);
  f.tbDoc->setTab(frmWorkers::kWorkers);
  r = bench::measure([&] { f.tbDoc_Click(frmWorkers::kWorkers); }, {staff::WorkersListSql(), {}});
  line("  tab 0, workers, loaded again", r.loader, r.raw, r.rows, 100, true);
  f.Unload();
}

void timeRecounts() {
  std::printf("%-56s %8s %10s %10s %7s\n", "recounts (medians of 5)", "queries", "code ms", "raw ms", "ratio");
  std::vector<staff::Month> months;
  for (std::int16_t year = 2021; year <= 2025; ++year)
    for (std::int16_t month = 1; month <= 12; ++month) months.push_back({month, year});
  const auto allMonths = [&] {
    if (!staff::RecountPeriods(months).done) throw vb::Error(3000, QStringLiteral("months not recounted"));
  };
  std::vector<bench::BoundSql> counts = queriesOf(allMonths, QStringLiteral("Count(CartCardsTable.Id)"));
  bench::Medians m = bench::medians(allMonths, counts, 5);
  line("the works of all 60 months recounted and stored", m.code, m.raw, static_cast<long long>(counts.size()), 1000, false);
  // One month as it used to be counted: Month() and Year() of every work.
  const bench::BoundSql byParts{
      QStringLiteral("SELECT Count(CartCardsTable.Id) AS [Count] From CartCardsTable WHERE (((Month([FirstDate]))= 6) AND "
                     "((Year([FirstDate]))=2023)) AND CartCardsTable.Spec >0"),
      {}};
  bench::RawQuery old(byParts);
  std::printf("%-56s %8s %10s %10.2f\n", "  one month by Month() and Year() of every work, raw", "", "",
              bench::bestOfMs(3, [&] { old.run(); }));

  std::vector<std::int32_t> ids;
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Id FROM Workers ORDER BY Id"), dao::dbOpenSnapshot);
  for (; !rs.Eof(); rs.MoveNext()) ids.push_back(rs(0).Value().toLong());
  rs.Close();
  const auto allWorkers = [&] {
    if (!staff::RecountWorkerWorks(ids).done) throw vb::Error(3000, QStringLiteral("workers not recounted"));
  };
  std::vector<bench::BoundSql> workerCounts = queriesOf(allWorkers, QStringLiteral("CartCardsTable.Worker"));
  m = bench::medians(allWorkers, workerCounts, 5);
  line("the works of every worker recounted and stored", m.code, m.raw, static_cast<long long>(workerCounts.size()), 200,
       false);

  // The worker named by the most works.
  const std::int32_t busiest =
      MainDb.OpenRecordset(QStringLiteral("SELECT Worker FROM CartCardsTable GROUP BY Worker ORDER BY Count(*) DESC"),
                           dao::dbOpenSnapshot)(0)
          .Value()
          .toLong();
  const auto testDelete = [&] {
    clsUser user;
    user.setInit(busiest);
    if (user.TestDeleteUser()) throw vb::Error(3000, QStringLiteral("the busiest worker could be deleted"));
  };
  std::vector<bench::BoundSql> references = queriesOf(testDelete, QStringLiteral("Count("));
  m = bench::medians(testDelete, references, 5);
  line("TestDeleteUser on the busiest worker", m.code, m.raw, static_cast<long long>(references.size()), 30, false);

  // The same counts without the index.
  sqlite3_exec(MainDb.handle(), "DROP INDEX \"CartCardsTable.Worker\"", nullptr, nullptr, nullptr);
  {
    std::vector<std::unique_ptr<bench::RawQuery>> raw;
    for (const bench::BoundSql& q : workerCounts) raw.push_back(std::make_unique<bench::RawQuery>(q));
    std::printf("%-56s %8s %10s %10.2f\n", "  every worker's count raw without the index", "", "", bench::bestOfMs(1, [&] {
                  for (auto& q : raw) q->run();
                }));
  }
  {
    std::vector<std::unique_ptr<bench::RawQuery>> raw;
    for (const bench::BoundSql& q : references) raw.push_back(std::make_unique<bench::RawQuery>(q));
    std::printf("%-56s %8s %10s %10.2f\n", "  TestDeleteUser's counts raw without the index", "", "", bench::bestOfMs(3, [&] {
                  for (auto& q : raw) q->run();
                }));
  }
}

}  // namespace

constexpr char kUsage[] = "usage: bench_periods_workers [FILE]";

int main(int argc, char** argv) {
  bench::offscreenUnlessAsked();
  QApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage)) return *end;
  bench::registerProgram();
  try {
    const QString centre = bench::centreFile(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    const bench::BenchFolder folder;
    // The windows' cell lists are the control library's combo box.
    folder.registerControls();
    vb::ScriptedDialogs dialogs;  // the deletion test's message is caught here
    const QString path = folder.copyOf(centre, QStringLiteral("server.yex"));
    bench::openMainDatabase(path);
    addPeriodsAndGrades();
    // The administrator at this workstation: the workers' window shows him every tab.
    SetPar(25, QStringLiteral("1"));
    UserStatus = 1;
    timeWindows();
    timeRecounts();
    vb::Forms::destroyAll();
    MainDb.Close();
    MainDb = dao::Database();
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.description()));
    return 1;
  }
  std::printf("%d above their goals\n", failures);
  return failures == 0 ? 0 : 2;
}
