// Pictures of the main window for a person to look at: run under a real display with
// KARVO_SCREENSHOT_DIR set (xvfb-run), otherwise skipped.
#include <QApplication>
#include <QElapsedTimer>
#include <iostream>
#include <QDir>
#include <QScreen>

#include "ComboBox.h"
#include "Runtime.h"
#include "TextBox.h"
#include "app/Catalogue.h"
#include "foundation/PasswordHash.h"
#include "foundation/ui/frmPassword.h"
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
    // Lets pending layout and painting finish before the grab.
    for (int i = 0; i < 20; ++i) vb::DoEvents();
    const bool ok = widget->grab().save(dir + u'/' + name);
    EXPECT_TRUE(ok) << name.toStdString() << " " << widget->width() << "x" << widget->height();
  };
  shoot(&w, QStringLiteral("main-admin.png"));
  w.vmMain->clickGroup(4);
  shoot(&w, QStringLiteral("main-admin-sales.png"));
  // Sets the status to 4 before SetUserInfor runs, so that the call works with the restricted
  // worker.
  loginAs(4);
  w.mnuWorker->setCaption(QStringLiteral("Стажер"));
  w.SetUserInfor();
  shoot(&w, QStringLiteral("main-restricted.png"));
  auto& adds = vb::Forms::get<frmAdds>();
  adds.Show();
  shoot(&adds, QStringLiteral("whats-new.png"));
}

// The same through the real login dialog: the administrator at start, then a change of
// worker to a restricted one.
TEST_F(MainWindowTest, LoginScreenshotsForReview) {
  const QString dir = qEnvironmentVariable("KARVO_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  QDir().mkpath(dir);
  // The fixture's small database has neither these columns nor this table; the update below needs
  // both columns.
  main.run({QStringLiteral("ALTER TABLE Workers ADD COLUMN [Password] TEXT(255)"),
            QStringLiteral("ALTER TABLE Workers ADD COLUMN WH LONG"),
            QStringLiteral("CREATE TABLE tsk_Main (Id COUNTER, Worker LONG, DateExecute DATETIME, Execute SHORT)")});
  // Counter values of the first and fourth workers the fixture inserts, the two who log in below.
  for (int id : {1, 4})
    MainDb.Execute(QStringLiteral("UPDATE Workers SET [Password] = ?, WH = 0 WHERE Id = ?"), 0,
                   {HashPassword(QStringLiteral("Secret1")), id});
  // The fixture's runner would unload a modal window at once.
  vb::Forms::setModalRunner(nullptr);
  RegisterProgramParts();
  auto pump = [](int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) vb::DoEvents();
  };
  auto login = [&](const QString& worker) {
    auto& p = vb::Forms::get<frmPassword>();
    // Modeless, so Show returns and the fields can be filled from here.
    p.Show(vb::vbModeless);
    pump(100);
    for (int i = 0; i < p.cbUsers->ListCount(); ++i)
      if (p.cbUsers->List(i) == worker) p.cbUsers->setListIndex(i);
    p.txtPassword->setText(QStringLiteral("Secret1"));
    // The list index keeps the pictures of the two workers apart.
    p.grab().save(dir + QStringLiteral("/login-") + QString::number(p.cbUsers->ListIndex()) + QStringLiteral(".png"));
    p.cmbOK_Click();
    pump(1500);
  };
  login(QStringLiteral("Администратор"));
  auto* w = dynamic_cast<frmStartN*>(vb::Forms::find(QStringLiteral("frmStartN")));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->mnuWorker->Caption(), QStringLiteral("Администратор"));
  w->grab().save(dir + QStringLiteral("/login-admin.png"));
  login(QStringLiteral("Стажер"));
  EXPECT_EQ(UserStatus, 4);
  // Status 4 leaves group 1 as the only one shown.
  EXPECT_EQ(w->vmMain->shownGroups(), std::vector<int>{1});
  w->grab().save(dir + QStringLiteral("/login-restricted.png"));
  // Message boxes are printed for the person running this, not checked.
  for (const auto& m : dialogs.messages()) std::cout << m.title.toStdString() << ": " << m.prompt.toStdString() << "\n";
}
