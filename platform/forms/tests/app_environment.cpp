// Every widget test runs inside one QApplication (offscreen under CTest).
#include <gtest/gtest.h>

#include <QApplication>

#include "Form.h"

namespace {
class QtApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "forms_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) app_ = new QApplication(argc, argv);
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
