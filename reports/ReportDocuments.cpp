#include "reports/ReportDocuments.h"

#include "ReportLayout.h"
#include "TemplateCatalogue.h"
#include "VbError.h"
#include "printing/ReportContainer.h"
#include "printing/ReportBuilders.h"
#include "reports/TalonCart.h"
#include "reports/TalonCartA4.h"
#include "reports/TalonTape.h"

namespace {

// A load step with its error box: the page is made whatever the step managed.
print::TemplateCatalogue::LoadStep withErrorBox(void (*step)(print::Page&)) {
  return [step](print::Page& page) {
    try {
      step(page);
    } catch (const vb::Error& e) {
      printing::showContainerError(e, page.templateName() + QStringLiteral(" Form_Load"));
    }
  };
}

}  // namespace

void RegisterReportDocuments() {
  print::TemplateCatalogue& catalogue = printing::catalogue();
  static const bool added = [&catalogue] {
    catalogue.addFolder(reports::kTemplateFolder);
    return true;
  }();
  (void)added;
  // The cartridge reception talon.
  catalogue.setLoadStep(QStringLiteral("rptTalonCart"), withErrorBox(rptTalonCartLoad));
  catalogue.setLoadStep(QStringLiteral("rptTalonCartR"), withErrorBox(rptTalonCartRLoad));
  printing::registerBuilder(QStringLiteral("PrintTalonCart"), {&PrintTalonCart, &PrintTalonHeaderCart, {}});
  // The cartridge talon on A4.
  catalogue.setLoadStep(QStringLiteral("rptTalonCartA4_3"), withErrorBox(rptTalonCartA4_3Load));
  printing::registerBuilder(QStringLiteral("PrintTalonCartA4_3"), {&PrintTalonCartA4_3, &PrintTalonCartA4_3NextPage, {}});
  // The tape talon: one page that grows.
  printing::registerBuilder(QStringLiteral("PrintTalonCartTapes"), {&PrintTalonCartTapes, {}, {}});
}

std::vector<printing::TemplateUse> reportTemplateUses() {
  QStringList talonCart{"imLogo", "lbHeader", "lbTitle(0)", "lbTitle(1)", "lbTitle(2)", "fmHeader",
                        "lbReportF(1)", "lbData1(0)", "lbData2(0)", "lbData3(0)", "lbData4(0)", "shBC(0)",
                        "fmFooter", "lbInfor"};
  for (int i = 0; i <= 4; ++i) talonCart << QStringLiteral("lbRem(%1)").arg(i);
  QStringList tape{"lbHeader", "lbCustomer", "frCart(0)", "lbBarCodePrice(0)", "lbReady", "lbReadyTime",
                   "lbDelimiter(0)", "lbGarant", "lbThanks(0)", "lbPhones"};
  for (const char* part : {"shCanva", "lbCart", "lbBarCode", "lbCartCanv", "lbBarCodeCanv", "lbCartHeader",
                           "lbCartHeaderIns", "lbBarCodeHeader", "lbBarCodeHeaderIns", "shWage", "lbPrice",
                           "lbPriceValue", "lbPriceCaption", "lbPriceCaptionIns", "lbWightInp", "lbWightOut", "Line1",
                           "Line2"})
    tape << QStringLiteral("%1(0)").arg(QLatin1String(part));
  return {
      {QStringLiteral("PrintTalonCartTapes"), QStringLiteral("rptTalonCartTape"), tape},
      {QStringLiteral("PrintTalonCart"), QStringLiteral("rptTalonCart"), talonCart},
      {QStringLiteral("PrintTalonCart"), QStringLiteral("rptTalonCartR"), talonCart},
      {QStringLiteral("PrintTalonCartA4_3"), QStringLiteral("rptTalonCartA4_3"),
       {"frStart", "imLogo", "lbHeader", "lbCaption", "lbCastomer(0)", "lbRemark", "lbData1(0)", "lbData2(0)",
        "lbData3(0)", "lbData4(0)", "lbData5(0)", "lbData6(0)", "shBC(0)", "lbInfor(0)", "lbInfor(1)", "fmFooter",
        "lbFooterF(0)", "lbFooterF(1)"}},
  };
}
