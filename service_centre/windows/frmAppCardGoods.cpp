// Page 3 "Детали/Работы": the parts and works charged for the repairs, and the stock issued for them.
#include "service_centre/windows/AppCardPage.h"

#include "foundation/GridFill.h"

namespace {

class GoodsPage : public AppCardPage {
 public:
  using AppCardPage::AppCardPage;
  void load() override {
    card().captionsOnly({
      {0, QStringLiteral("Id"), 1},
      {400, QStringLiteral("#"), 4},
      {0, QStringLiteral("ТалонКод"), 1},
      {600, QStringLiteral("Талон"), 1},
      {1000, QStringLiteral("Дата"), 1},
      {0, QStringLiteral("ГруппаКод"), 1},
      {1300, QStringLiteral("Группа"), 1},
      {0, QStringLiteral("ТоварКод"), 1},
      {3000, QStringLiteral("Деталь/Работа"), 1},
      {700, QStringLiteral("Кол-во"), 1},
      {700, QStringLiteral("Выдано"), 1},
      {700, QStringLiteral("Выдать"), 1},
      {800, QStringLiteral("Цена"), 1},
      {900, QStringLiteral("Сумма"), 1},
      {0, QStringLiteral("Category"), 1}});
  }
};

}  // namespace

std::unique_ptr<AppCardPage> makeGoodsPage(frmAppCard& card) { return std::make_unique<GoodsPage>(card); }
