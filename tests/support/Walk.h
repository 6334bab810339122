#pragma once
// A worker's walk through the real windows runs under a real display: ctest starts it
// with QT_QPA_PLATFORM=xcb on the X server that scripts/test.sh starts (the walk is
// declared with WALKS in karvo_add_test, cmake/KarvoTest.cmake). Its fixture's SetUp
// begins with KARVO_WALK_NEEDS_DISPLAY(): where no X server answered, the process came
// up offscreen, or no window manager runs on it, and the walk is skipped and says so (CI
// fails on such a skip).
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
#include <cstdio>
#include <memory>

namespace testsupport {

// Empty under an X server with a window manager on it; else why the walk cannot go on.
// The walks run as on a worker's desktop: the window manager maps, places, maximises and
// focuses a window a moment after the program asks, so that a walk gives its keys only
// once the window has the focus (testsupport::activate).
inline QString whyNoDisplay() {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    const QString display = qEnvironmentVariable("DISPLAY");
    return QStringLiteral("skipped: no X server (DISPLAY=%1, platform %2); a walk runs only under the display that "
                          "scripts/test.sh starts")
        .arg(display.isEmpty() ? QStringLiteral("unset") : display, QGuiApplication::platformName());
  }
  // A window manager announces itself on the root window.
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
  if (xprop.waitForFinished(10000) && xprop.readAllStandardOutput().contains("window id")) return {};
  return QStringLiteral("skipped: no window manager on DISPLAY=%1; a walk runs under the openbox that "
                        "scripts/display.sh starts (scripts/setup.sh installs it)")
      .arg(qEnvironmentVariable("DISPLAY"));
}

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
