/*
 * Registers the builders of the staff, client and cartridge reports and lists the template
 * controls that go with them. Each builder is stored with a second function that fills the top of
 * a continuation page, and the two communicate through the ReportLayout they are both given. The
 * list of template uses is a separate, freshly built value, linked to the registrations only by
 * the builder names.
 */
#include "reports/ListReports.h"

#include "printing/ReportBuilders.h"
#include "printing/PageTemplates.h"
#include "reports/ReportDocuments.h"

// A continuation function relies on what its builder has already left in the layout:
// PrintOrderForPayNextPage, for one, prints stGroupName and stGroupCaption[0], so PrintOrderForPay
// must set them before a page can break. PrintCartDebitDetalCaption also takes an Excel flag,
// hence the small lambda that passes false.
void RegisterListReports() {
  printing::catalogue().addFolder(reports::kTemplateFolder);
  // Wages, from the wage window's grid; a new page starts with the current worker.
  printing::registerBuilder(QStringLiteral("PrintWage"), {&PrintWage, &PrintWageNextPage, {}});
  printing::registerBuilder(QStringLiteral("PrintWageService"), {&PrintWageService, &PrintWageNextPage, {}});
  // The works rating and the forecast list under their window's caption.
  printing::registerBuilder(QStringLiteral("PrintRaiting"), {&PrintRaiting, &PrintTitleNextPage, {}});
  printing::registerBuilder(QStringLiteral("PrintPrognoz"), {&PrintPrognoz, &PrintTitleNextPage, {}});
  // The basis for an invoice over the main window's period.
  printing::registerBuilder(QStringLiteral("PrintOrderForPay"), {&PrintOrderForPay, &PrintOrderForPayNextPage, {}});
  // The hand-over act and the client's exchange-fund cartridges; the client card's list.
  printing::registerBuilder(QStringLiteral("PrintVcart"), {&PrintVcart, &PrintVcartNextPage, {}});
  printing::registerBuilder(QStringLiteral("PrintVcartClient"), {&PrintVcartClient, &PrintVcartNextPage, {}});
  printing::registerBuilder(QStringLiteral("PrintClientsCards"), {&PrintClientsCards, &PrintClientsCardsNextPage, {}});
  // The detail of the cartridge works.
  printing::registerBuilder(QStringLiteral("PrintCartDebitDetal"),
                            {&PrintCartDebitDetal, [](print::ReportLayout& L) { PrintCartDebitDetalCaption(L, false); },
                             {}});
}

namespace {

// Numbers run from 1 to last, so controlsOf("lbGroup", 2) gives lbGroup1(0) and lbGroup2(0), and a
// last of 0 gives an empty list. The prefix must not contain a % marker of its own, because the
// later arg calls would fill that one first.
QStringList controlsOf(const char* prefix, int last, int index = 0) {
  QStringList names;
  for (int i = 1; i <= last; ++i) names << QStringLiteral("%1%2(%3)").arg(QLatin1String(prefix)).arg(i).arg(index);
  return names;
}

// The journals' counterpart of this list also names fmHeader, so the two are not interchangeable.
QStringList engineControlNames() { return {"fmFooter", "lbFooterF(0)", "lbFooterF(1)"}; }

}  // namespace

std::vector<printing::TemplateUse> listReportTemplateUses() {
  // Shared by both hand-over templates; their data columns are added per entry, as one has three
  // and the other four.
  const QStringList act = QStringList{"lbReport(2)", "lbReport(3)", "lbReport(4)", "lbGroup1(0)", "frSign"} + engineControlNames();
  // Unlike the act list, this one already includes its five data columns, since the rating and
  // forecast templates have the same number.
  const QStringList titled = QStringList{"lbReport(2)"} + controlsOf("lbData", 5) + engineControlNames();
  // PrintRaiting appears twice because it is paired with two templates, so a builder name alone
  // does not identify an entry. A control that builder comes to need has to exist in both
  // templates.
  return {
      {QStringLiteral("PrintWage"), QStringLiteral("rptWage"),
       QStringList{"lbReport(2)", "lbReportF(2)"} + controlsOf("lbData", 7) + controlsOf("lbGroup", 5) + engineControlNames()},
      {QStringLiteral("PrintWageService"), QStringLiteral("rptWageService"),
       QStringList{"lbReport(2)"} + controlsOf("lbData", 7) + controlsOf("lbGroup", 4) + engineControlNames()},
      {QStringLiteral("PrintRaiting"), QStringLiteral("rptRaiting"), titled},
      {QStringLiteral("PrintRaiting"), QStringLiteral("rptRaitingApp"), titled},
      {QStringLiteral("PrintPrognoz"), QStringLiteral("rptPrognoz"), titled},
      {QStringLiteral("PrintOrderForPay"), QStringLiteral("rptOrder"),
       QStringList{"lbReport(0)"} + controlsOf("lbData", 6) + controlsOf("lbGroup", 3) + engineControlNames()},
      {QStringLiteral("PrintVcart"), QStringLiteral("rptVcart"), act + controlsOf("lbData", 3)},
      {QStringLiteral("PrintVcartClient"), QStringLiteral("rptVcartClient"), act + controlsOf("lbData", 4) + QStringList{"chRec(0)"}},
      {QStringLiteral("PrintClientsCards"), QStringLiteral("rptClientsCards"),
       QStringList{"lbHeader"} + controlsOf("lbData", 5) + engineControlNames()},
      {QStringLiteral("PrintCartDebitDetal"), QStringLiteral("rptCartDebitDetal"),
       QStringList{"lbHeader(0)", "lbHeader(1)", "lbHeader(2)"} + controlsOf("lbData", 10) + engineControlNames()},
  };
}
