// Every widget test runs inside one QApplication (offscreen under CTest).
#include <gtest/gtest.h>

#include <QApplication>

#include "Appearance.h"
#include "Form.h"

namespace {
class QtApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "forms_tests";
    static char* argv[] = {name, nullptr};
    // Sizes of text are measured at one resolution on every machine.
    qputenv("QT_FONT_DPI", "96");
    if (!QApplication::instance()) {
      app_ = new QApplication(argc, argv);
      vb::applyAppearance(*app_);
    }
  }
  void TearDown() override {
    vb::Forms::destroyAll();
    delete app_;
  }

 private:
  QApplication* app_ = nullptr;
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new QtApplication);
}  // namespace
