// Tests that draw pages need fonts, so each of them runs inside one QGuiApplication
// (offscreen under CTest).
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "PooledThreads.h"

namespace {
class GuiApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "karvo_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) app_ = new QGuiApplication(argc, argv);
  }
  void TearDown() override {
    delete app_;
    testenv::awaitPooledThreadsGone();
  }

 private:
  QGuiApplication* app_ = nullptr;
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new GuiApplication);
}  // namespace
