// Pictures of the main window for a person to look at: run under a real display with
// KARVO_SCREENSHOT_DIR set (xvfb-run), otherwise skipped.
#include <QApplication>
#include <QDir>
#include <QScreen>

#include "Runtime.h"
#include "main_window/frmAdds.h"
#include "main_window_fixture.h"

TEST_F(MainWindowTest, ScreenshotsForReview) {
  const QString dir = qEnvironmentVariable("KARVO_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  QDir().mkpath(dir);
  frmStartN& w = loadMainWindow();
  w.mnuWorker->setCaption(QStringLiteral("Администратор"));
  w.setWindowState(vb::vbMaximized);
  w.Show();
  auto shoot = [&](QWidget* widget, const QString& name) {
    for (int i = 0; i < 20; ++i) vb::DoEvents();
    const bool ok = widget->grab().save(dir + u'/' + name);
    EXPECT_TRUE(ok) << name.toStdString() << " " << widget->width() << "x" << widget->height();
  };
  shoot(&w, QStringLiteral("main-admin.png"));
  w.vmMain->clickGroup(4);
  shoot(&w, QStringLiteral("main-admin-sales.png"));
  loginAs(4);
  w.mnuWorker->setCaption(QStringLiteral("Стажер"));
  w.SetUserInfor();
  shoot(&w, QStringLiteral("main-restricted.png"));
  auto& adds = vb::Forms::get<frmAdds>();
  adds.Show();
  shoot(&adds, QStringLiteral("whats-new.png"));
}
