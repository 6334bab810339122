// Every widget test runs inside one QApplication (offscreen under CTest; a walk on the X
// server of the test script).
#include <gtest/gtest.h>

#include <QApplication>

#include "Appearance.h"
#include "Form.h"
#include "PooledThreads.h"

namespace {
class QtApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "forms_tests";
    static char* argv[] = {name, nullptr};
    // Sizes of text are measured at one resolution on every machine.
    qputenv("QT_FONT_DPI", "96");
    // A worker's walk asks for the X server (xcb). Where none answers, the process comes
    // up offscreen all the same, and the walk says that it was skipped for want of one.
    if (qgetenv("QT_QPA_PLATFORM") == "xcb") qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    if (!QApplication::instance()) {
      app_ = new QApplication(argc, argv);
      vb::applyAppearance(*app_);
    }
  }
  void TearDown() override {
    vb::Forms::destroyAll();
    delete app_;
    testenv::awaitPooledThreadsGone();
  }

 private:
  QApplication* app_ = nullptr;
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new QtApplication);
}  // namespace
