#include "reports/ReportDocuments.h"

#include "ReportLayout.h"
#include "TemplateCatalogue.h"
#include "VbError.h"
#include "printing/ReportContainer.h"
#include "printing/ReportBuilders.h"
#include "reports/BarCodeDictionary.h"
#include "reports/Passport.h"
#include "reports/Recommendation.h"
#include "reports/WorksDiagram.h"
#include "reports/RepairTalon.h"
#include "reports/RouteSheet.h"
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
  // The apparatus repair talons: two copies on a sheet, or a half sheet.
  catalogue.setLoadStep(QStringLiteral("rptTalon"), withErrorBox(rptTalonLoad));
  catalogue.setLoadStep(QStringLiteral("rptTalonSA5L"), withErrorBox(rptTalonSA5Load));
  catalogue.setLoadStep(QStringLiteral("rptTalonSA5R"), withErrorBox(rptTalonSA5Load));
  printing::registerBuilder(QStringLiteral("PrintTalon"), {&PrintTalon, {}, {}});
  printing::registerBuilder(QStringLiteral("PrintTalonSA5"), {&PrintTalonSA5, {}, {}});
  // The barcode dictionary of workers, recommendations or specification types.
  printing::registerBuilder(QStringLiteral("PrintBarCodes"), {&PrintBarCodes, &PrintBarCodesNextPage, {}});
  // The tape talon: one page that grows.
  printing::registerBuilder(QStringLiteral("PrintTalonCartTapes"), {&PrintTalonCartTapes, {}, {}});
  // The cartridge passports, the recommendation sheet and the works diagram.
  catalogue.setLoadStep(QStringLiteral("rptPassport"), withErrorBox(rptPassportLoad));
  printing::registerBuilder(QStringLiteral("PrintPassport"), {&PrintPassport, {}, {}});
  printing::registerBuilder(QStringLiteral("PrintPassportBlank"), {&PrintPassportBlank, {}, {}});
  printing::registerBuilder(QStringLiteral("PrintPassportBlankA6"), {&PrintPassportBlankA6, {}, {}});
  printing::registerBuilder(QStringLiteral("PrintRecom"), {&PrintRecom, {}, {}});
  printing::registerBuilder(QStringLiteral("PrintDgrm"), {&PrintDgrm, {}, {}});
  // The route sheet of a staff task, its title on every page.
  printing::registerBuilder(QStringLiteral("PrintRoute"), {&PrintRoute, &PrintRouteNextPage, {}});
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
  QStringList repair{"lbReport(1)", "lbReport(3)", "lbReport(0)", "lbReport(29)", "lbReport(9)", "lbRem(0)",
                     "imLogo(0)", "lbOrgan(0)", "lbAdress(0)", "shBC(0)"};
  for (int i : {0, 1, 2, 4, 5}) repair << QStringLiteral("lbData2(%1)").arg(i);
  QStringList talon = repair + QStringList{"txPhones(0)", "txPhones(1)", "lbOrgan(1)", "lbAdress(1)", "imLogo(1)",
                                           "lbReport(32)", "lbReport(33)", "lbReport(18)", "lbReport(14)",
                                           "lbReport(27)", "lbReport(30)", "lbReport(16)", "lbData2(3)",
                                           "lbData2(10)", "lbData2(11)", "lbData2(12)", "lbData2(13)", "lbData2(14)",
                                           "lbData2(15)", "lbData3(1)", "lbData3(4)", "lbData3(7)", "lbAccess1(0)",
                                           "lbAccess2(0)", "lbAccess3(0)", "lbWork1(0)", "lbWork2(0)", "lbGoods1(0)",
                                           "lbGoods2(0)", "lbGoods3(0)"};
  QStringList half = repair + QStringList{"lbPhone(0)", "lbData2(3)"};
  std::vector<printing::TemplateUse> uses({
      {QStringLiteral("PrintBarCodes"), QStringLiteral("rptDictBarCodes"),
       {"lbReport", "lbData1(0)", "lbData2(0)", "lbData3(0)", "shBC(0)", "fmFooter", "lbFooterF(0)", "lbFooterF(1)"}},
      {QStringLiteral("PrintTalon"), QStringLiteral("rptTalon"), talon},
      {QStringLiteral("PrintTalonSA5"), QStringLiteral("rptTalonSA5L"), half},
      {QStringLiteral("PrintTalonSA5"), QStringLiteral("rptTalonSA5R"), half},
      {QStringLiteral("PrintTalonCartTapes"), QStringLiteral("rptTalonCartTape"), tape},
      {QStringLiteral("PrintTalonCart"), QStringLiteral("rptTalonCart"), talonCart},
      {QStringLiteral("PrintTalonCart"), QStringLiteral("rptTalonCartR"), talonCart},
      {QStringLiteral("PrintTalonCartA4_3"), QStringLiteral("rptTalonCartA4_3"),
       {"frStart", "imLogo", "lbHeader", "lbCaption", "lbCastomer(0)", "lbRemark", "lbData1(0)", "lbData2(0)",
        "lbData3(0)", "lbData4(0)", "lbData5(0)", "lbData6(0)", "shBC(0)", "lbInfor(0)", "lbInfor(1)", "fmFooter",
        "lbFooterF(0)", "lbFooterF(1)"}},
      {QStringLiteral("PrintRoute"), QStringLiteral("rptRoute"),
       {"lbHeader(0)", "lbData1(0)", "lbData2(0)", "lbData3(0)", "lbData4(0)", "lbData5(0)", "fmFooter",
        "lbFooterF(0)", "lbFooterF(1)"}},
  });
  // The passports, the recommendation sheet and the works diagram.
  for (printing::TemplateUse& use : cardReportTemplateUses()) uses.push_back(std::move(use));
  return uses;
}
