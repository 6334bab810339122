#pragma once
// A worker's walk through the real windows runs under a real display: ctest starts it
// with QT_QPA_PLATFORM=xcb on the X server that scripts/test.sh starts (the walk is
// declared with WALKS in karvo_add_test, cmake/KarvoTest.cmake). Its fixture's SetUp
// begins with KARVO_WALK_NEEDS_DISPLAY(): where no X server answered, the process came
// up offscreen, and the walk is skipped and says so (CI fails on such a skip).
//
// WalkPictures keeps the pictures a walk takes (testsupport::shoot) in a temporary folder
// of the test: removed when the walk passes, kept and its path printed when it fails.
// Where a person has set KARVO_SCREENSHOT_DIR, the pictures go there and stay.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <memory>

namespace testsupport {

// Empty under an X server; else why the walk cannot go on.
inline QString whyNoDisplay() {
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) return {};
  const QString display = qEnvironmentVariable("DISPLAY");
  return QStringLiteral("skipped: no X server (DISPLAY=%1, platform %2); a walk runs only under the display that "
                        "scripts/test.sh starts")
      .arg(display.isEmpty() ? QStringLiteral("unset") : display, QGuiApplication::platformName());
}

// A window manager on the walk's display while the object lives (openbox, which
// scripts/setup.sh installs), for what only a window manager does: maximising a window.
// The walks run without one, so that a window takes the focus as soon as it is shown; a
// walk that needs one starts it for that part. `why()` is empty once it runs, else it
// says why it could not start.
class WindowManager {
 public:
  WindowManager() {
    process_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!process_.waitForStarted(10000)) {
      why_ = QStringLiteral("openbox did not start (scripts/setup.sh installs it)");
      return;
    }
    // Ready once it has announced itself on the root window.
    for (int i = 0; i < 400; ++i) {
      QProcess xprop;
      xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
      xprop.waitForFinished(10000);
      if (xprop.readAllStandardOutput().contains("window id")) return;
      if (process_.state() == QProcess::NotRunning) break;
      QThread::msleep(25);
    }
    why_ = QStringLiteral("openbox did not take the display: ") + QString::fromLocal8Bit(process_.readAllStandardError());
  }
  ~WindowManager() {
    process_.terminate();
    process_.waitForFinished(10000);
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  QString why() const { return why_; }

 private:
  QProcess process_;
  QString why_;
};

class WalkPictures {
 public:
  WalkPictures() {
    if (!qEnvironmentVariableIsEmpty("KARVO_SCREENSHOT_DIR")) return;
    dir_ = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("karvo-walk-XXXXXX")));
    qputenv("KARVO_SCREENSHOT_DIR", dir_->path().toLocal8Bit());
  }
  ~WalkPictures() {
    if (!dir_) return;
    qunsetenv("KARVO_SCREENSHOT_DIR");
    if (::testing::Test::HasFailure()) {
      dir_->setAutoRemove(false);
      std::printf("The walk's pictures are kept in %s\n", qPrintable(dir_->path()));
    }
  }
  WalkPictures(const WalkPictures&) = delete;
  WalkPictures& operator=(const WalkPictures&) = delete;

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

}  // namespace testsupport

// The first statement of a walk fixture's SetUp (a derived SetUp checks IsSkipped()).
#define KARVO_WALK_NEEDS_DISPLAY()                                                      \
  do {                                                                                  \
    if (const QString why = testsupport::whyNoDisplay(); !why.isEmpty())                \
      GTEST_SKIP() << why.toStdString();                                                \
  } while (false)
