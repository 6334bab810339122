// Page 4 "Показания счетчика": the counter readings of the apparatus.
#include "service_centre/windows/AppCardPage.h"

#include "foundation/GridFill.h"

namespace {

class CountersPage : public AppCardPage {
 public:
  using AppCardPage::AppCardPage;
  void load() override {
    card().captionsOnly({
      {0, QStringLiteral("Id"), 1},
      {400, QStringLiteral("#"), 4},
      {1200, QStringLiteral("Дата"), 1},
      {0, QStringLiteral("РабКод"), 1},
      {1800, QStringLiteral("Работник"), 1},
      {1500, QStringLiteral("Счетчик"), 1},
      {1200, QStringLiteral("Прирост"), 1},
      {3000, QStringLiteral("Примечание"), 1}});
  }
};

}  // namespace

std::unique_ptr<AppCardPage> makeCountersPage(frmAppCard& card) { return std::make_unique<CountersPage>(card); }
