// The grids the writer copies are widgets: the tests run inside one QApplication
// (offscreen under CTest).
#include <gtest/gtest.h>

#include <QApplication>

namespace {
class QtApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "excel_class_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) app_ = new QApplication(argc, argv);
  }
  void TearDown() override { delete app_; }

 private:
  QApplication* app_ = nullptr;
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new QtApplication);
}  // namespace
