// Page 6 "Интернет": the views of the card's page on the web site.
#include "service_centre/windows/AppCardPage.h"

#include "foundation/GridFill.h"

namespace {

class WebPage : public AppCardPage {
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

std::unique_ptr<AppCardPage> makeWebPage(frmAppCard& card) { return std::make_unique<WebPage>(card); }
