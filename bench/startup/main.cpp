// bench_startup [RUNS] [FILE]
//
// Logging in on the generated centre database (see CentreDatabase.h): from the press of
// «Ok» in the login dialog to the main window shown with its first journal (the
// cartridge journal of the worker's section) and its first activation over, the
// overdue-task list included when the worker has overdue tasks (it is closed as soon as
// it has shown). Timed as the administrator and as a worker of the counter (status 2),
// each a few times on a fresh run of the windows (the first run of each is reported
// apart: the file's pages are cold then). Goal: 1 s.
//
// Then the steps of the way, each timed alone, so that a slow login shows where its time
// goes: the password's check, the main window's loading (its lists, dashboards and
// journal), the worker's own set-up (SetUserInfor: the section and its journal), and the
// overdue-task question and list.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

#include "ProgramStart.h"
#include "CentreDatabase.h"
#include "ComboBox.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Form.h"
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

// Pumps the program's events until the test holds or `limitMs` has passed.
bool pumpUntil(const std::function<bool()>& done, int limitMs) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > limitMs) return false;
    vb::DoEvents();
  }
  return true;
}

frmStartN* mainWindow() { return dynamic_cast<frmStartN*>(vb::Forms::find(QString::fromLatin1(frmStartN::FormName))); }

// One login as the worker, from «Ok» to the main window's first activation over; -1
// when the window did not come.
double login(const QString& worker) {
  vb::Forms::destroyAll();
  auto& dialog = vb::Forms::get<frmPassword>();
  dialog.Show(vb::vbModeless);
  for (int i = 0; i < dialog.cbUsers->ListCount(); ++i)
    if (dialog.cbUsers->List(i) == worker) dialog.cbUsers->setListIndex(i);
  dialog.txtPassword->setText(kPassword);
  vb::DoEvents();
  const double ms = bench::timeMs([&] {
    dialog.cmbOK_Click();
    pumpUntil(
        [] {
          frmStartN* w = mainWindow();
          // Its first activation over: the worker's section and journal are loaded.
          return w && w->isVisible() && !MainFormLoading;
        },
        60000);
  });
  return mainWindow() ? ms : -1;
}

void report(const char* what, double ms, double goal) {
  const bool ok = goal <= 0 || (ms >= 0 && ms <= goal);
  std::printf("%-58s %10.1f  %s\n", what, ms, goal <= 0 ? "" : ok ? "ok" : "ABOVE GOAL");
  std::fflush(stdout);
}

int failures = 0;

void loginRuns(const char* who, const QString& worker, int runs) {
  std::vector<double> later;
  for (int i = 0; i < runs; ++i) {
    const double ms = login(worker);
    if (i == 0) {
      report(qPrintable(QStringLiteral("%1: first login of the run (cold)").arg(QString::fromUtf8(who))), ms, 0);
      continue;
    }
    later.push_back(ms);
  }
  const double median = bench::medianMs(later);
  if (median < 0 || median > kGoalMs) ++failures;
  report(qPrintable(QStringLiteral("%1: login, median of %2").arg(QString::fromUtf8(who)).arg(later.size())), median,
         kGoalMs);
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
  report("  the cartridge journal alone", bench::timeMs([&] { w->LoadToFormGournal(); }), 0);
  const std::pair<const char*, std::function<void()>> loads[] = {
      {"  the components journal (LoadToFormParty)", [&] { w->LoadToFormParty(); }},
      {"  the service journal (LoadToFormService)", [&] { w->LoadToFormService(); }},
      {"  the works indicator (LoadToFormLimits)", [&] { w->LoadToFormLimits(); }},
      {"  the warehouses' state (LoadToFormMoving)", [&] { w->LoadToFormMoving(); }},
      {"  the service state (LoadToFormServiceState)", [&] { w->LoadToFormServiceState(); }},
      {"  the clients' debts (LoadToFormBorgs)", [&] { w->LoadToFormBorgs(); }},
      {"  the accounts journal (LoadToFormAccount)", [&] { w->LoadToFormAccount(0); }},
  };
  for (const auto& [what, load] : loads) report(what, bench::timeMs(load), 0);
  bool overdue = false;
  report("  the overdue-task question", bench::timeMs([&] { overdue = clsTask().IsExistTaskDebt(); }), 0);
  if (overdue)
    report("  the overdue-task list", bench::timeMs([] { ShowForm(QStringLiteral("frmTaskBorgs"), vb::vbModal); }), 0);
  vb::Forms::destroyAll();
}

}  // namespace

int main(int argc, char** argv) {
  bench::offscreenUnlessAsked();
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  bench::registerProgram();
  const int runs = argc > 1 ? std::max(2, QString::fromLocal8Bit(argv[1]).toInt()) : 4;
  QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  try {
    path = bench::centreFile(path);

    const bench::BenchFolder folder;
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

    std::printf("%-58s %10s\n", "from «Ok» to the main window with its journal", "ms");
    loginRuns("administrator", adminName, runs);
    loginRuns("worker of the counter", counterName, runs);
    std::printf("where the administrator's login goes:\n");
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
