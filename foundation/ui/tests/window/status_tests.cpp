// The status line of the main window and its progress bar, and what it says while a
// posting waits for another workstation.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <memory>
#include <vector>

#include "Database.h"
#include "Dialogs.h"
#include "Label.h"
#include "foundation/ui/MainWindowParts.h"
#include "foundation/ui/ProgressBar.h"
#include "foundation/StatusLine.h"
#include "foundation/WindowSide.h"
#include "TempDatabase.h"
#include "Transaction.h"
#include "qt_print.h"

namespace {

struct StatusLine : ::testing::Test {
  QWidget window;
  vb::Label* info = new vb::Label(&window);
  vb::Label* job = new vb::Label(&window);
  ProgressBar* bar = new ProgressBar(&window);
  vb::ScriptedDialogs dialogs;

  void SetUp() override {
    MainWindowParts parts;
    parts.lbInfor0 = info;
    parts.lbInfor1 = job;
    parts.pbInfor = bar;
    setMainWindowParts(parts);
  }
  void TearDown() override { clearMainWindowParts(); }
};

}  // namespace

TEST_F(StatusLine, AMeterRunsFromInitThroughUpdatesToClear) {
  const int full = bar->width();
  StatInitMeter(QStringLiteral("Загрузка данных"), 50);
  EXPECT_EQ(job->Caption(), QStringLiteral("Загрузка данных"));
  EXPECT_EQ(bar->Max(), 50);
  EXPECT_EQ(bar->Max(), 50);  // reading does not change it
  StatUpdateMeter(25);
  EXPECT_EQ(bar->filledPx(), full / 2);
  StatUpdateMeter(50);
  EXPECT_EQ(bar->filledPx(), full);
  StatUpdateMeter(80);  // past the maximum: still the whole width
  EXPECT_EQ(bar->filledPx(), full);
  StatUpdateMeter(10);  // the drawn part stays until the bar is emptied
  EXPECT_EQ(bar->filledPx(), full);
  StatClearMeter();
  EXPECT_EQ(job->Caption(), QString());
  EXPECT_EQ(bar->Value(), 0);
  EXPECT_EQ(bar->filledPx(), 0);
}

TEST_F(StatusLine, AMeterWithoutMaximumStaysEmpty) {
  StatInitMeter(QStringLiteral("x"), 0);
  StatUpdateMeter(7);
  EXPECT_EQ(bar->filledPx(), 0);
}

TEST_F(StatusLine, ClearStatusEmptiesBothLabelsAndTheBar) {
  StatSetInfor(QStringLiteral("Идет обновление журнала"));
  StatInitMeter(QStringLiteral("Форматирование"), 10);
  StatUpdateMeter(10);
  EXPECT_EQ(info->Caption(), QStringLiteral("Идет обновление журнала"));
  StatClearStatus();
  EXPECT_EQ(info->Caption(), QString());
  EXPECT_EQ(job->Caption(), QString());
  EXPECT_EQ(bar->filledPx(), 0);
  EXPECT_EQ(bar->Max(), 0);
}

TEST_F(StatusLine, WithoutAMainWindowNothingHappens) {
  clearMainWindowParts();
  StatSetInfor(QStringLiteral("x"));
  StatInitMeter(QStringLiteral("y"), 5);
  StatUpdateMeter(3);
  StatClearStatus();
  EXPECT_EQ(info->Caption(), QString());
  EXPECT_TRUE(dialogs.asked().empty());
}

// A posting that meets another workstation's lock waits for it: the information text says
// so while it waits, and the text that was there comes back once the wait is over.
TEST_F(StatusLine, AWaitForAnotherWorkstationsLockIsShownAndThenGone) {
  testutils::TempDatabase t({"CREATE TABLE x (v LONG)"});
  static dao::Database other;
  static std::unique_ptr<dao::Transaction> held;
  static vb::Label* shown;
  static QStringList seen;
  static std::vector<int> waits;
  other = dao::OpenDatabase(t.path());
  shown = info;
  seen.clear();
  waits.clear();
  dao::setLockWaitHook([](int waited) {
    TellLockWait(waited);
    seen << shown->Caption();
    waits.push_back(waited);
    if (waited >= 1100 && held) held.reset();  // the other workstation gives up its posting
  });
  StatSetInfor(QStringLiteral("Журнал обновлен"));
  held = std::make_unique<dao::Transaction>(other);
  other.Execute("INSERT INTO x (v) VALUES (1)");
  t.db().Execute("INSERT INTO x (v) VALUES (2)");
  dao::setLockWaitHook(nullptr);
  other.Close();
  EXPECT_EQ(t.rows("SELECT v FROM x"), QStringList{"2"});
  // Each time the text tells the whole seconds waited so far, at least one, however late
  // a busy machine lets the wait be told.
  ASSERT_FALSE(seen.isEmpty());
  ASSERT_EQ(seen.size(), static_cast<qsizetype>(waits.size()));
  for (qsizetype i = 0; i < seen.size(); ++i)
    EXPECT_EQ(seen[i], QStringLiteral("Ожидание: база данных занята другим рабочим местом (%1 с)…")
                           .arg(std::max(1, (waits[static_cast<std::size_t>(i)] + 500) / 1000)));
  EXPECT_GE(waits.back(), 1100);
  // The text that was there comes back half a second after the wait; the loop waits for
  // that, not for a time (a minute is only the end of a wait that would never come).
  QElapsedTimer since;
  since.start();
  while (info->Caption() != QStringLiteral("Журнал обновлен") && since.elapsed() < 60000) QCoreApplication::processEvents();
  EXPECT_EQ(info->Caption(), QStringLiteral("Журнал обновлен"));
}

// A query that runs for a while says so in the job's caption, which comes back once the
// query is over; a job that put its own caption meanwhile keeps it.
TEST_F(StatusLine, ALongQueryIsShownWhileItRunsAndThenGone) {
  auto waitFor = [this](const QString& caption) {
    QElapsedTimer since;
    since.start();
    while (job->Caption() != caption && since.elapsed() < 3000) QCoreApplication::processEvents();
    return job->Caption();
  };
  StatInitMeter(QStringLiteral("Обновление журнала"), 10);
  TellQueryRunning();
  TellQueryRunning();
  EXPECT_EQ(job->Caption(), QStringLiteral("Загрузка данных…"));
  EXPECT_EQ(waitFor(QStringLiteral("Обновление журнала")), QStringLiteral("Обновление журнала"));

  TellQueryRunning();
  StatInitMeter(QStringLiteral("Заполнение журнала"), 10);
  QElapsedTimer since;
  since.start();
  while (since.elapsed() < 500) QCoreApplication::processEvents();
  EXPECT_EQ(job->Caption(), QStringLiteral("Заполнение журнала"));
}

// A caller that comes seldom (a transfer waiting for a silent server, about once a
// second) lets the windows work on every call after such a pause, so that a click on
// «Прервать» is heard at the next call, not at some later one.
TEST(KeepWindowsAnswering, EveryCallAfterAPauseLetsTheWindowsWork) {
  struct Counting : WindowSide {
    int processed = 0;
    void processMessages() override { ++processed; }
  } side;
  // The program's own windows' side comes back for the tests after this one.
  WindowSide& program = windowSide();
  setWindowSide(&side);
  for (int call = 0; call < 3; ++call) {
    QThread::msleep(60);
    KeepWindowsAnswering();
  }
  setWindowSide(&program);
  EXPECT_EQ(side.processed, 3);
}
