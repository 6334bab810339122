// bench_startup [RUNS] [FILE] [--drop-cache] [--trace]
//
// Logging in on a copy of the generated centre database (see CentreDatabase.h): from the press of
// «Ok» in the login dialog to the main window shown with its first journal (the
// cartridge journal of the worker's section) and its first activation over, the
// overdue-task list included when the worker has overdue tasks (it is closed as soon as
// it has shown). Every start of the program is a cold login, the file read for the first
// time: so each login runs in a fresh process of its own, which opens the database as the
// program does before its login dialog; all of them start in one workstation's program
// folder, whose settings file the first start makes and the later ones find, as a
// workstation keeps it from day to day. Timed as the administrator and as a worker of the
// counter (status 2), RUNS times each (default 4), the median against the goal of 1 s.
// The works indicator and the warehouses' state fill in after the window is up: the time
// until they have is shown beside it (no goal).
// With --drop-cache the file's pages are also dropped from the system's cache before each
// start, as a workstation reading the file over the network for the first time (the
// figure then shows what the disk adds; it is no goal). With --trace each fresh login
// prints the statements it ran, the slowest first.
//
// Then, in this process, the steps of the way, each timed alone, so that a slow login
// shows where its time goes: the password's check, the main window's loading (its lists,
// dashboards and journal), the worker's own set-up (SetUserInfor: the section and its
// journal), and the overdue-task question and list.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <algorithm>
#include <map>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "CommandLine.h"
#include "ProgramStart.h"
#include "CentreDatabase.h"
#include "ComboBox.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Form.h"
#include "QueryHook.h"
#include "Recordset.h"
#include "Runtime.h"
#include "Stopwatch.h"
#include "TextBox.h"
#include "VbError.h"
#include "app/Catalogue.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/PasswordHash.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/ui/frmPassword.h"
#include "main_window/frmStartN.h"
#include "staff/clsTask.h"

namespace {

constexpr double kGoalMs = 1000;
const QString kPassword = QStringLiteral("Secret1");

// Pumps the program's events until the test holds or `limitMs` has passed. `free`: as
// the program's own event loop does when nothing else runs (the main window's indicators
// wait for that), not as a job that lets the events through while it works.
bool pumpUntil(const std::function<bool()>& done, int limitMs, bool free = false) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > limitMs) return false;
    if (free)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    else
      vb::DoEvents();
  }
  return true;
}

frmStartN* mainWindow() { return dynamic_cast<frmStartN*>(vb::Forms::find(QString::fromLatin1(frmStartN::FormName))); }

// The indicators are filled by a call queued at the end of the first activation, which
// the same pass of the event loop may run: the window is usable from the moment the first
// statement after its first activation begins (caught by the query hook of a fresh start).
QElapsedTimer g_loginClock;
double g_fillBegan = -1;
void noteStatement() {
  if (g_fillBegan < 0 && mainWindow() && !MainFormLoading)
    g_fillBegan = static_cast<double>(g_loginClock.nsecsElapsed()) / 1e6;
}

struct LoginTimes {
  double usable = -1;  // from «Ok» to the main window's first activation over
  double filled = -1;  // from «Ok» to its indicators filled after it
};

// One login as the worker; -1 when the window did not come.
LoginTimes login(const QString& worker) {
  vb::Forms::destroyAll();
  auto& dialog = vb::Forms::get<frmPassword>();
  dialog.Show(vb::vbModeless);
  for (int i = 0; i < dialog.cbUsers->ListCount(); ++i)
    if (dialog.cbUsers->List(i) == worker) dialog.cbUsers->setListIndex(i);
  dialog.txtPassword->setText(kPassword);
  vb::DoEvents();
  QElapsedTimer& clock = g_loginClock;
  clock.start();
  g_fillBegan = -1;
  dialog.cmbOK_Click();
  const bool shown = pumpUntil(
      [] {
        frmStartN* w = mainWindow();
        // Its first activation over: the worker's section and journal are loaded.
        return w && w->isVisible() && !MainFormLoading;
      },
      60000);
  LoginTimes times;
  if (!shown || !mainWindow()) return times;
  times.usable = g_fillBegan >= 0 ? g_fillBegan : static_cast<double>(clock.nsecsElapsed()) / 1e6;
  if (pumpUntil([] { return !mainWindow()->IndicatorsPending(); }, 60000, true))
    times.filled = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  return times;
}

void report(const char* what, double ms, double goal) {
  const bool ok = goal <= 0 || (ms >= 0 && ms <= goal);
  std::printf("%-58s %10.1f  %s\n", what, ms, goal <= 0 ? "" : ok ? "ok" : "ABOVE GOAL");
  std::fflush(stdout);
}

int failures = 0;

// The statements a login ran and the time until the next one began (its rows read and
// shown, and whatever the program did before it asked for the next).
struct Traced {
  QString sql;
  double ms;
};
std::vector<Traced> g_trace;
QElapsedTimer g_traceClock;

void printTrace() {
  if (!g_trace.empty()) g_trace.back().ms = static_cast<double>(g_traceClock.nsecsElapsed()) / 1e6 - g_trace.back().ms;
  std::map<QString, std::pair<double, int>> bySql;
  for (const Traced& t : g_trace) {
    auto& [ms, count] = bySql[t.sql];
    ms += t.ms;
    ++count;
  }
  std::vector<std::pair<double, QString>> slowest;
  for (const auto& [sql, figures] : bySql)
    slowest.push_back({figures.first, QStringLiteral("%1x %2").arg(figures.second).arg(sql.simplified().left(160))});
  std::sort(slowest.rbegin(), slowest.rend());
  for (std::size_t i = 0; i < slowest.size() && i < 15; ++i)
    std::fprintf(stderr, "    %8.1f ms  %s\n", slowest[i].first, qPrintable(slowest[i].second));
}

// One login in this process, just started: the figure goes to stdout for the process
// that started it. `workstation`: the program's folder, kept from one start to the next as
// a workstation keeps its settings file (made by the first start).
int oneLogin(const QString& path, const QString& worker, const QString& workstation, bool trace) {
  setProgramFolder(workstation);
  OpenParFile();
  vb::ScriptedDialogs dialogs;
  vb::Forms::setModalRunner([](vb::Form& f) { f.Unload(); });
  bench::openMainDatabase(path);
  std::optional<dao::ScopedQueryHook> hook;
  hook.emplace([trace](const dao::Database&, const QString& sql, const dao::Params&, bool) {
    noteStatement();
    if (!trace) return;
    const double now = static_cast<double>(g_traceClock.nsecsElapsed()) / 1e6;
    if (!g_trace.empty()) g_trace.back().ms = now - g_trace.back().ms;
    g_trace.push_back({sql, now});
  });
  if (trace) g_traceClock.start();
  const LoginTimes times = login(worker);
  if (trace) printTrace();
  hook.reset();
  std::printf("%.1f %.1f\n", times.usable, times.filled);
  std::fflush(stdout);
  vb::Forms::destroyAll();
  MainDb.Close();
  SettingsDb.Close();
  return times.usable < 0 ? 1 : 0;
}

// The file's pages out of the system's cache: read again from the disk.
void dropFromCache(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  if (fd < 0) return;
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

// Each login in a process of its own, started afresh.
void loginRuns(const char* who, const QString& path, const QString& worker, const QString& workstation, int runs,
               bool dropCache, bool trace) {
  std::vector<double> times;
  std::vector<double> filled;
  for (int i = 0; i < runs; ++i) {
    if (dropCache) dropFromCache(path);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args = {QStringLiteral("--one-login"), worker, path, workstation};
    if (trace) args << QStringLiteral("--trace");
    child.start(QCoreApplication::applicationFilePath(), args);
    child.waitForFinished(300000);
    const QStringList figures =
        QString::fromUtf8(child.readAllStandardOutput()).trimmed().section(u'\n', -1).split(u' ');
    const double ms = figures.value(0).toDouble();
    const double all = figures.value(1).toDouble();
    times.push_back(child.exitCode() == 0 && ms > 0 ? ms : -1);
    filled.push_back(child.exitCode() == 0 && all > 0 ? all : -1);
    report(qPrintable(QStringLiteral("%1: a fresh start's login, run %2").arg(QString::fromUtf8(who)).arg(i + 1)), times.back(), 0);
    report("  and its indicators filled after it", filled.back(), 0);
  }
  const double median = bench::medianMs(times);
  if (!dropCache && (median < 0 || median > kGoalMs)) ++failures;
  report(qPrintable(QStringLiteral("%1: login, median of %2 fresh starts%3")
                        .arg(QString::fromUtf8(who))
                        .arg(times.size())
                        .arg(dropCache ? QStringLiteral(", the file out of the cache") : QString())),
         median, dropCache ? 0 : kGoalMs);
  report("  its indicators filled, median", bench::medianMs(filled), 0);
}

// The steps of a login one by one, on the logged-in state of the last run.
void steps(const QString& worker, std::int32_t workerId) {
  login(worker);
  frmStartN* w = mainWindow();
  if (!w) return;
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT [Password] FROM Workers WHERE Id = ?"), dao::dbOpenSnapshot,
                                           0, {vb::Variant(workerId)});
  const QString stored = rs(0).Value().toString();
  rs.Close();
  report("  the password's check", bench::timeMs([&] { VerifyPassword(stored, kPassword); }), 0);
  vb::Forms::destroyAll();
  MainFormLoading = false;
  report("  the main window's loading (lists, dashboards, journal)",
         bench::timeMs([] { vb::Forms::get<frmStartN>(); }), 0);
  w = mainWindow();
  MainFormLoading = false;
  report("  the worker's set-up (section and its journal)", bench::timeMs([&] { w->SetUserInfor(); }), 0);
  report("  the cartridge journal alone", bench::timeMs([&] { w->cartridges.LoadToFormGournal(); }), 0);
  const std::pair<const char*, std::function<void()>> loads[] = {
      {"  the components journal (LoadToFormParty)", [&] { w->components.LoadToFormParty(); }},
      {"  the service journal (LoadToFormService)", [&] { w->service.LoadToFormService(); }},
      {"  the works indicator (LoadToFormLimits)", [&] { w->LoadToFormLimits(); }},
      {"  the warehouses' state (LoadToFormMoving)", [&] { w->LoadToFormMoving(); }},
      {"  the service state (LoadToFormServiceState)", [&] { w->LoadToFormServiceState(); }},
      {"  the clients' debts (LoadToFormBorgs)", [&] { w->LoadToFormBorgs(); }},
      {"  the accounts journal (LoadToFormAccount)", [&] { w->sales.LoadToFormAccount(0); }},
  };
  for (const auto& [what, load] : loads) report(what, bench::timeMs(load), 0);
  bool overdue = false;
  report("  the overdue-task question", bench::timeMs([&] { overdue = clsTask().IsExistTaskDebt(); }), 0);
  if (overdue)
    report("  the overdue-task list", bench::timeMs([] { ShowForm(QStringLiteral("frmTaskBorgs"), vb::vbModal); }), 0);
  vb::Forms::destroyAll();
}

}  // namespace

constexpr char kUsage[] = "usage: bench_startup [RUNS] [FILE] [--drop-cache] [--trace]";

int main(int argc, char** argv) {
  bench::offscreenUnlessAsked();
  QApplication app(argc, argv);
  // --one-login: a fresh start of the benchmark's own, in a process of its own.
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage, {{"--drop-cache"}, {"--trace"}, {"--one-login"}}))
    return *end;
  app.setQuitOnLastWindowClosed(false);
  bench::registerProgram();
  QStringList args = app.arguments().mid(1);
  const bool dropCache = args.removeAll(QStringLiteral("--drop-cache")) > 0;
  const bool trace = args.removeAll(QStringLiteral("--trace")) > 0;
  if (args.size() >= 4 && args[0] == QLatin1String("--one-login")) {
    try {
      return oneLogin(args[2], args[1], args[3], trace);
    } catch (const vb::Error& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    }
  }
  const int runs = !args.isEmpty() ? std::max(2, args[0].toInt()) : 4;
  QString path = args.size() > 1 ? args[1] : QString();
  try {
    const bench::BenchFolder folder;
    // The workers' passwords are set on a copy: the centre's file stays as it was made.
    path = folder.copyOf(bench::centreFile(path), QStringLiteral("server.yex"));
    vb::ScriptedDialogs dialogs;
    // A modal window (the overdue-task list) closes as soon as it has shown.
    vb::Forms::setModalRunner([](vb::Form& f) { f.Unload(); });

    bench::openMainDatabase(path);
    // The administrator and a worker of the counter log in with one password.
    std::int32_t counterWorker = 0;
    QString counterName;
    {
      dao::Recordset rs = MainDb.OpenRecordset(
          QStringLiteral("SELECT Workers.Id, Workers.Name FROM Workers WHERE Workers.StatusId = 2 ORDER BY Workers.Id"),
          dao::dbOpenSnapshot);
      counterWorker = rs(0).Value().toLong();
      counterName = rs(1).Value().toString();
    }
    const QString hash = HashPassword(kPassword);
    MainDb.Execute(QStringLiteral("UPDATE Workers SET [Password] = ? WHERE Id = 1 OR Id = ?"), 0,
                   {vb::Variant(hash), vb::Variant(counterWorker)});
    dao::Recordset admin =
        MainDb.OpenRecordset(QStringLiteral("SELECT Workers.Name FROM Workers WHERE Workers.Id = 1"), dao::dbOpenSnapshot);
    const QString adminName = admin(0).Value().toString();
    admin.Close();
    // The fresh starts open the file themselves.
    MainDb.Close();

    std::printf("%-58s %10s\n", "from «Ok» to the main window with its journal", "ms");
    // One workstation: its settings file is made by the first start and kept after.
    const QTemporaryDir workstation;
    loginRuns("administrator", path, adminName, workstation.path(), runs, dropCache, trace);
    loginRuns("worker of the counter", path, counterName, workstation.path(), runs, dropCache, trace);

    bench::openMainDatabase(path);
    std::printf("where the administrator's login goes (in one process, the file's pages read before):\n");
    steps(adminName, 1);
    for (const auto& m : dialogs.messages()) std::fprintf(stderr, "box: %s %s\n", qPrintable(m.title), qPrintable(m.prompt));
    MainDb.Close();
    MainDb = dao::Database();
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::printf("%d above their goals\n", failures);
  return failures == 0 ? 0 : 2;
}
