// The status line of the main window and its progress bar.
#include <gtest/gtest.h>

#include "Dialogs.h"
#include "Label.h"
#include "foundation/MainWindowParts.h"
#include "foundation/ProgressBar.h"
#include "foundation/StatusLine.h"
#include "qt_print.h"

namespace {

// The labels and the bar are children of the window, which deletes them, so the fixture holds
// plain pointers and must not delete them itself.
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
  // The registered parts are cleared before the fixture's widgets are destroyed; otherwise the
  // status functions would keep pointers to deleted widgets.
  void TearDown() override { clearMainWindowParts(); }
};

}  // namespace

// The width is taken at the start because the filled part is measured in pixels: 25 of 50 fills
// half of it, and 50 of 50 all of it.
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

// A maximum of 0 gives no proportion to draw, so an update to 7 leaves the bar empty.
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
  // Clearing also takes the maximum back to 0, the state in which updates draw nothing.
  EXPECT_EQ(bar->Max(), 0);
}

// The widgets still exist but are no longer registered. The empty caption shows that the calls did
// not reach them, and no question was asked either.
TEST_F(StatusLine, WithoutAMainWindowNothingHappens) {
  clearMainWindowParts();
  StatSetInfor(QStringLiteral("x"));
  StatInitMeter(QStringLiteral("y"), 5);
  StatUpdateMeter(3);
  StatClearStatus();
  EXPECT_EQ(info->Caption(), QString());
  EXPECT_TRUE(dialogs.asked().empty());
}
