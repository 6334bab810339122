// Page 2 "Аксессуары": the accessories handed in with the card's repairs.
#include "service_centre/windows/AppCardPage.h"

#include "foundation/GridFill.h"

namespace {

class AccessoriesPage : public AppCardPage {
 public:
  using AppCardPage::AppCardPage;
  void load() override {
    card().captionsOnly({
      {0, QStringLiteral("Id"), 1},
      {400, QStringLiteral("#"), 4},
      {0, QStringLiteral("КодРаботы"), 1},
      {700, QStringLiteral("Талон"), 1},
      {1200, QStringLiteral("Дата ремонта"), 1},
      {0, QStringLiteral("КодАксесуара"), 1},
      {4000, QStringLiteral("Принятый с аппаратом в ремонт аксессуар"), 1},
      {700, QStringLiteral("Кол-во"), 1},
      {2500, QStringLiteral("Примечание"), 1}});
  }
};

}  // namespace

std::unique_ptr<AppCardPage> makeAccessoriesPage(frmAppCard& card) { return std::make_unique<AccessoriesPage>(card); }
