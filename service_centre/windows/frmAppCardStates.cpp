// Page 5 "Состояние ремонта": the repairs' states and their history.
#include "service_centre/windows/AppCardPage.h"

#include "foundation/GridFill.h"

namespace {

class StatesPage : public AppCardPage {
 public:
  using AppCardPage::AppCardPage;
  void load() override {
    card().captionsOnly({
      {0, QStringLiteral("ID"), 1},
      {400, QStringLiteral("#"), 4},
      {700, QStringLiteral("Талон"), 1},
      {1200, QStringLiteral("Дата приема"), 1},
      {0, QStringLiteral("Id_state"), 1},
      {2500, QStringLiteral("Состояние"), 1},
      {1500, QStringLiteral("Дата установки"), 1},
      {2800, QStringLiteral("Результат осмотра"), 1},
      {0, QStringLiteral("Color"), 1}});
  }
};

}  // namespace

std::unique_ptr<AppCardPage> makeStatesPage(frmAppCard& card) { return std::make_unique<StatesPage>(card); }
