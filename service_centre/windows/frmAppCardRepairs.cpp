// Page under construction.
#include "service_centre/windows/AppCardPage.h"

#include "foundation/GridFill.h"

namespace {

class RepairsPage : public AppCardPage {
 public:
  using AppCardPage::AppCardPage;
  void load() override {
    card().captionsOnly({
      {0, QStringLiteral("ID"), 1},
      {400, QStringLiteral("#"), 4},
      {4000, QStringLiteral("Время просмотра"), 1},
      {4000, QStringLiteral("IP - адресс"), 1}});
  }
};

}  // namespace

std::unique_ptr<AppCardPage> makeRepairsPage(frmAppCard& card) { return std::make_unique<RepairsPage>(card); }
