// The report code table row by row against the printed list of the reports (template,
// builder, table start, Excel button with its builder and W, footer, orientation,
// refill), then the variants that settings and the request choose. The table holds every
// form's row as its definition gives it; the builders are left out, so that a code's
// missing builder still shows.
#include <gtest/gtest.h>

#include "printing/EngineRules.h"
#include "printing/ReportBuilders.h"
#include "printing/ReportCodes.h"
#include "reports/ReportDocuments.h"

namespace {

using printing::ReportRequest;

// The rows of the folder's forms, without their builders.
class ReportCodesEnvironment : public ::testing::Environment {
 public:
  // Runs once before the first test and fills the table that all tests here share. Only the row of
  // each definition is added, never its builder, and WhatKeepsTheContainerFromOpening relies on
  // that.
  void SetUp() override {
    for (const printing::ReportDefinition& d : reports::definitions()) printing::addReportCode(d.row);
  }
};
// The variable exists only so that the registration runs during static initialisation, before the
// tests start. GoogleTest takes ownership of the environment and deletes it, so it must not be
// deleted here.
const auto* const kRows = ::testing::AddGlobalTestEnvironment(new ReportCodesEnvironment);

// One line per code: template, builder, start, W (0 no Excel), footer (T time, P page,
// TP both, - none), orientation (P, L, A5 landscape on A5 only), refill.
const char* const kTable[] = {
    "1 rptPassport PrintPassport C 0 TP P -",
    "2 rptWHInput PrintInput A 6 TP P PrintInputHeader",
    "3 rptWHOutput PrintOutput A 6 TP P PrintOutputHeader",
    "4 rptSpec PrintSpec A 7 TP P header",
    "5 rptGRNCart PrintGRNCart A 8 TP P PrintGRNCartCaption",
    "6 rptGRNGoods PrintGRNInput A 7 TP P PrintGRNInputCaption",
    "7 rptGRNGoods PrintGRNOutput A 8 TP P header",
    "8 rptGRNGoods PrintGRNOutToCartridge A 8 TP P header",
    "9 rptGRNGoods PrintGRNWH A 7 TP P header",
    "10 rptGRNGoods PrintGRNOrder A 7 TP P header",
    "11 rptDgrm PrintDgrm - 0 T L -",
    "12 rptGRNCart PrintGRNSpec A 4 TP P PrintGRNCartCaption",
    "13 rptGRNGoods PrintGRNInBill A 7 TP P PrintGRNInBillHeader",
    "14 rptWHInBill PrintInBill A 6 TP P PrintInBillHeader",
    "15 rptRaiting PrintRaiting A 5 TP P header",
    "16 rptPrognoz PrintPrognoz A 5 TP P header",
    "17 rptTalon PrintTalon - 0 T L -",
    "18 rptGRNServ PrintGRNService A 8 TP L PrintGRNServiceCaption",
    "19 rptWage PrintWage A 8 TP P header",
    "20 rptOrder PrintOrderForPay A 6 TP P header",
    "21 rptCartBill PrintCartBill A 6 TP P PrintCartBillHeader",
    "22 rptPassportBlank PrintPassportBlank C 0 - P -",
    "23 rptExchFond PrintExchFond A 6 TP P -",
    "24 rptAccount PrintAccount A 6 TP P PrintAccountHeaderNew",
    "25 rptAct PrintAct A 6 TP P PrintAccountHeaderAct",
    "26 rptGRNMarket PrintGRNMarket A 6 TP P PrintGRNMarketCaption",
    "27 rptPrice PrintPrice A 5 TP P header",
    "28 rptWageService PrintWageService A 6 TP P header",
    "29 rptAccountB PrintAccountBel A 8 TP P PrintAccountHeaderBel",
    "30 rptActB PrintActBel A 8 TP P PrintAccountHeaderAct",
    "31 rptRecom PrintRecom - 0 T P -",
    "32 rptPriceW PrintPriceCartr A 8 TP P header",
    "33 rptGRNGoods PrintGRNWHParty A 7 TP P header",
    "34 rptTalonCart PrintTalonCart - 0 - L PrintTalonHeaderCart",
    "35 rptGRNGoods PrintGRNOutToApp A 8 TP P header",
    "36 rptTalonCartA4_3 PrintTalonCartA4_3 - 0 TP P header",
    "37 rptRN PrintRN A 6 TP P PrintHeaderRN",
    "38 rptAccountB1C PrintAccountBel1C A 8 TP P header",
    "39 rptAccountU PrintAccountUkr A 6 TP A5 header",
    "40 rptExchFondProd PrintExchFondProd A 5 TP P -",
    "41 rptVcart PrintVcart A 3 TP P PrintVcartCaption",
    "42 rptVcartClient PrintVcartClient A 3 TP P PrintVcartCaption",
    "43 rptGRNProfit PrintProfit A 11 TP L PrintGRNMarketCaption",
    "44 rptGRNTask PrintGRNTask A 5 TP P PrintGRNTaskCaption",
    "45 rptDictBarCodes PrintBarCodes D 0 TP P header",
    "46 rptClientsCards PrintClientsCards A 4 TP P header",
    "47 rptTalonCartTape PrintTalonCartTapes - 0 - P -",
    "48 rptActR PrintActR B 0 TP P PrintHeaderActR",
    "49 rptCashMemo PrintCashMemo B 0 TP P header",
    "50 rptTalonSA5L PrintTalonSA5 - 0 TP L -",
    "51 rptPassportBlankA6 PrintPassportBlankA6 - 0 - P -",
    "52 rptAccount1C PrintAccountRu1C A 0 TP P header",
    "53 rptGRNMarketPay PrintGRNMarketPay A 7 TP P PrintGRNMarketCaption",
    "54 rptActRService PrintActRService E 0 TP P header",
    "56 rptRoute PrintRoute A 5 TP P header",
    "57 rptActDoshel PrintActDoshel B 0 TP P -",
    "58 rptCartDebitDetal PrintCartDebitDetal A 10 TP L PrintCartDebitDetalCaption",
};

// The letter used in the third column of kTable. None leaves the switch and gives the dash; there
// is no default label, so a compiler can warn about an enumerator that is added and not handled.
QString startText(print::TableStart s) {
  switch (s) {
    case print::TableStart::A: return QStringLiteral("A");
    case print::TableStart::B: return QStringLiteral("B");
    case print::TableStart::C: return QStringLiteral("C");
    case print::TableStart::D: return QStringLiteral("D");
    case print::TableStart::E: return QStringLiteral("E");
    case print::TableStart::None: break;
  }
  return QStringLiteral("-");
}

// TimeAndPage leaves the switch and gives "TP", as would a value outside the enumeration.
QString footerText(printing::FooterKind f) {
  switch (f) {
    case printing::FooterKind::None: return QStringLiteral("-");
    case printing::FooterKind::Time: return QStringLiteral("T");
    case printing::FooterKind::Page: return QStringLiteral("P");
    case printing::FooterKind::TimeAndPage: break;
  }
  return QStringLiteral("TP");
}

// Portrait leaves the switch and gives "P". LandscapeForA5 has a text of its own because the
// direction of such a report depends on the request's parameter, as the cases for code 39 show.
QString orientationText(printing::Orientation o) {
  switch (o) {
    case printing::Orientation::Landscape: return QStringLiteral("L");
    case printing::Orientation::LandscapeForA5: return QStringLiteral("A5");
    case printing::Orientation::Portrait: break;
  }
  return QStringLiteral("P");
}

// Joins a row into the form of a kTable line, with single spaces, so the spacing there must match
// exactly. Code 11 has no table, no Excel and no refill, which gives "11 rptDgrm PrintDgrm - 0 T L
// -".
QString lineOf(const printing::ReportCode& r) {
  // The width is shown as 0 whenever the row has no Excel, whatever excelWidth holds, and an empty
  // refill becomes a dash so that every line keeps eight fields.
  return QStringList{QString::number(r.code), r.templateName, r.builder, startText(r.start),
                     QString::number(r.excel ? r.excelWidth : 0), footerText(r.footer), orientationText(r.orientation),
                     r.refill.isEmpty() ? QStringLiteral("-") : r.refill}
      .join(u' ');
}

// Compares by position, so the order of the table is tested as well as its contents. A new report
// needs its line in kTable at the matching place.
TEST(ReportCodes, EveryRowAsTheListOfReportsHasIt) {
  const auto& table = printing::reportCodes();
  // Has to be an ASSERT: with more rows than lines the loop below would read past the end of
  // kTable.
  ASSERT_EQ(table.size(), std::size(kTable));
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(lineOf(table[i]), QString::fromLatin1(kTable[i]));
    EXPECT_FALSE(table[i].document.isEmpty()) << table[i].code;
    // Ties the two fields together in both directions: a row with Excel must name an Excel
    // builder, and a row without it must name none.
    EXPECT_EQ(table[i].excelBuilder.isEmpty(), !table[i].excel) << table[i].code;
  }
  // 55 is the gap in the numbering between 54 and 56. An unknown code gives a null pointer, not a
  // neighbouring row.
  EXPECT_EQ(printing::findReportCode(55), nullptr);
  EXPECT_EQ(printing::findReportCode(0), nullptr);
  // ReportTitle goes on lbReport(2) for the rating, the forecast and the wage reports only.
  QList<int> titled;
  // The codes are collected in table order, so the expected list has to be in that order too.
  for (const auto& r : table)
    if (r.titleOnReport) titled << r.code;
  EXPECT_EQ(titled, (QList<int>{15, 16, 19, 28}));
}

// What a request lays out: settings and parameters choose among a code's variants.
TEST(ReportCodes, VariantsByCountrySettingsAndRequest) {
  // One request with the choices expected from it. The two settings are fed to leftOrRight and
  // apparatusLeftOrRight. In orientation 1 stands for portrait and 2 for landscape, as the rows of
  // codes 5 (P) and 34 (L) show.
  struct Case {
    int code;
    bool belarus;
    std::int16_t journalKind;
    std::int16_t ratingKind;
    std::int32_t param;
    const char* setting78;
    const char* setting99;
    const char* templateName;
    const char* builder;
    const char* excelBuilder;
    int orientation;
  };
  // Neighbouring cases mostly differ in one input, so a failure points to the rule behind it. For
  // code 5 Belarus changes the template and page builder only with journal kind 1, and the Excel
  // builder stays PrintGRNCart; for 7, 8 and 35 it changes all three. Code 50 follows setting 99
  // and ignores 78: with "2" and "1" it takes the left template.
  const Case cases[] = {
      {5, true, 1, 1, 0, "1", "1", "rptGRNCartB", "PrintGRNCartB", "PrintGRNCart", 1},
      {5, true, 2, 1, 0, "1", "1", "rptGRNCart", "PrintGRNCart", "PrintGRNCart", 1},
      {5, false, 1, 1, 0, "1", "1", "rptGRNCart", "PrintGRNCart", "PrintGRNCart", 1},
      {7, true, 1, 1, 0, "1", "1", "rptGRNGoodsB", "PrintGRNOutputB", "PrintGRNOutputB", 1},
      {8, true, 1, 1, 0, "1", "1", "rptGRNGoodsB", "PrintGRNOutToCartridgeB", "PrintGRNOutToCartridgeB", 1},
      {35, true, 1, 1, 0, "1", "1", "rptGRNGoodsB", "PrintGRNOutToAppB", "PrintGRNOutToAppB", 1},
      {35, false, 1, 1, 0, "1", "1", "rptGRNGoods", "PrintGRNOutToApp", "PrintGRNOutToApp", 1},
      {15, false, 1, 2, 0, "1", "1", "rptRaitingApp", "PrintRaiting", "PrintRaiting", 1},
      {15, false, 1, 1, 0, "1", "1", "rptRaiting", "PrintRaiting", "PrintRaiting", 1},
      {34, false, 1, 1, 0, "1", "1", "rptTalonCart", "PrintTalonCart", "", 2},
      {34, false, 1, 1, 0, "2", "1", "rptTalonCartR", "PrintTalonCart", "", 2},
      // A setting other than "1" or "2" is taken as the left half.
      {34, false, 1, 1, 0, "3", "1", "rptTalonCart", "PrintTalonCart", "", 2},
      {34, false, 1, 1, 0, "", "1", "rptTalonCart", "PrintTalonCart", "", 2},
      // The Ukrainian invoice: A4 whatever setting 78 holds; A5 left or right.
      {39, false, 1, 1, 0, "1", "1", "rptAccountU", "PrintAccountUkr", "PrintAccountUkr", 1},
      {39, false, 1, 1, 0, "2", "1", "rptAccountU", "PrintAccountUkr", "PrintAccountUkr", 1},
      {39, false, 1, 1, 1, "1", "1", "rptAccountUA5", "PrintAccountUkr", "PrintAccountUkr", 2},
      {39, false, 1, 1, 1, "2", "1", "rptAccountUA5R", "PrintAccountUkr", "PrintAccountUkr", 2},
      {39, false, 1, 1, 1, "0", "1", "rptAccountUA5", "PrintAccountUkr", "PrintAccountUkr", 2},
      {50, false, 1, 1, 5, "2", "1", "rptTalonSA5L", "PrintTalonSA5", "", 2},
      {50, false, 1, 1, 5, "1", "2", "rptTalonSA5R", "PrintTalonSA5", "", 2},
      {50, false, 1, 1, 5, "1", "x", "rptTalonSA5L", "PrintTalonSA5", "", 2},
      {42, true, 1, 1, 0, "1", "1", "rptVcartClient", "PrintVcartClient", "PrintVcart", 1},
      {24, true, 1, 1, 0, "1", "1", "rptAccount", "PrintAccount", "PrintAccount", 1},
  };
  for (const Case& c : cases) {
    // A fresh request for each case, so no setting carries over from the one before.
    ReportRequest r;
    r.code = static_cast<std::int16_t>(c.code);
    r.belarus = c.belarus;
    r.journalKind = c.journalKind;
    r.ratingKind = c.ratingKind;
    r.param = c.param;
    r.leftOrRight = QString::fromLatin1(c.setting78);
    r.apparatusLeftOrRight = QString::fromLatin1(c.setting99);
    const printing::ReportCode* row = printing::findReportCode(c.code);
    // Stops the test here because the row is dereferenced in the checks below.
    ASSERT_NE(row, nullptr) << c.code;
    EXPECT_EQ(printing::firstTemplate(*row, r), QString::fromLatin1(c.templateName)) << c.code;
    EXPECT_EQ(printing::pageBuilder(*row, r), QString::fromLatin1(c.builder)) << c.code;
    EXPECT_EQ(printing::excelBuilder(*row, r), QString::fromLatin1(c.excelBuilder)) << c.code;
    // Takes the parameter alone, not the whole request. Code 39 shows why it is needed: parameter
    // 0 gives 1 for A4, parameter 1 gives 2 for A5.
    EXPECT_EQ(printing::PrinterOrientation(*row, r.param), c.orientation) << c.code << " param " << c.param;
  }
}

TEST(ReportCodes, FootersAndExcelButtonsOfThePreview) {
  // Footers: none for the labels and the tape and A5 talons, the time only for the works
  // diagram, the repair talon and the recommendations, the page text only for the goods
  // reports 7, 8 and 35 in Belarus.
  for (int code : {22, 34, 47, 51}) EXPECT_EQ(printing::footerOf(code, false), printing::FooterKind::None) << code;
  for (int code : {11, 17, 31}) EXPECT_EQ(printing::footerOf(code, true), printing::FooterKind::Time) << code;
  // The same codes are asked both ways, which shows that the country alone decides between the
  // page text and the full footer.
  for (int code : {7, 8, 35}) {
    EXPECT_EQ(printing::footerOf(code, true), printing::FooterKind::Page) << code;
    EXPECT_EQ(printing::footerOf(code, false), printing::FooterKind::TimeAndPage) << code;
  }

  // The second export of code 8 outside Belarus only; no Excel button without Excel.
  ReportRequest r;
  // The code is left unset in the request: the buttons are asked with the row itself, and the
  // request only brings the Excel and country flags.
  r.excelPresent = true;
  const printing::ReportCode& eight = *printing::findReportCode(8);
  const printing::ReportCode& nine = *printing::findReportCode(9);
  EXPECT_TRUE(printing::excelButtonShown(eight, r));
  EXPECT_TRUE(printing::secondExcelButtonShown(eight, r));
  // Code 9 does have an Excel export, so this shows that the second button belongs to particular
  // codes and not to every report with Excel.
  EXPECT_FALSE(printing::secondExcelButtonShown(nine, r));
  r.belarus = true;
  EXPECT_TRUE(printing::excelButtonShown(eight, r));
  EXPECT_FALSE(printing::secondExcelButtonShown(eight, r));
  // The country is set back first, so that the second button is now hidden by the lack of Excel
  // alone and not by Belarus.
  r.belarus = false;
  r.excelPresent = false;
  EXPECT_FALSE(printing::excelButtonShown(eight, r));
  EXPECT_FALSE(printing::secondExcelButtonShown(eight, r));
  EXPECT_FALSE(printing::excelButtonShown(*printing::findReportCode(52), {}));
}

// The check before a caller steps aside: a code whose builder is missing names its
// document; a code that is no report and an unknown mode open nothing, silently.
TEST(ReportCodes, WhatKeepsTheContainerFromOpening) {
  // missingFor has three kinds of answer: no value when the container may open, a document name
  // when its builder is missing, and an empty string when nothing opens and nothing is said. The
  // last two both hold a value, so a caller must tell them apart by the text.
  ReportRequest r;
  r.code = 24;
  // Holds only while PrintAccount is unregistered, which is the state the environment leaves by
  // adding rows without builders.
  EXPECT_EQ(printing::missingFor(r), std::optional<QString>(QStringLiteral("Счет (российский образец)")));
  // An empty lambda is enough, because only the presence of the builder is looked up and it is
  // never run here.
  printing::registerBuilder(QStringLiteral("PrintAccount"), {[](print::ReportLayout&, bool) {}, {}, {}});
  EXPECT_EQ(printing::missingFor(r), std::nullopt);
  // In Belarus the works journal of all works has a builder of its own.
  printing::registerBuilder(QStringLiteral("PrintGRNCart"), {[](print::ReportLayout&, bool) {}, {}, {}});
  r.code = 5;
  EXPECT_EQ(printing::missingFor(r), std::nullopt);
  // Changing only the country makes the request need PrintGRNCartB, which is not registered. The
  // name reported is still the document of code 5, since both builders serve the same row.
  r.belarus = true;
  EXPECT_EQ(printing::missingFor(r), std::optional<QString>(QStringLiteral("Журнал работ по картриджам")));
  printing::unregisterBuilder(QStringLiteral("PrintAccount"));
  printing::unregisterBuilder(QStringLiteral("PrintGRNCart"));

  r.code = 55;
  EXPECT_EQ(printing::missingFor(r), std::optional<QString>(QString()));
  // The builder of code 24 has just been taken out, yet mode 0 gives the empty text and not the
  // document's name: the mode outweighs the missing builder. Mode 1 then passes with the same
  // code, so no builder is looked for there either.
  r.code = 24;
  r.mode = 0;
  EXPECT_EQ(printing::missingFor(r), std::optional<QString>(QString()));
  r.mode = 1;  // the label sheets need no code
  EXPECT_EQ(printing::missingFor(r), std::nullopt);
}

// The engine's rules of a code, from its row: footers and group rows.
TEST(EngineRules, FootersByReportCode) {
  using printing::FooterKind;
  // Each kind of footer appears at least once. Codes 7 and 24 show the country at work: 7 loses
  // the time in Belarus, while 24 keeps the full footer there.
  const struct {
    int code;
    bool belarus;
    FooterKind footer;
  } cases[] = {
      {22, false, FooterKind::None}, {34, false, FooterKind::None},        {47, false, FooterKind::None},
      {51, true, FooterKind::None},  {11, false, FooterKind::Time},        {17, false, FooterKind::Time},
      {31, true, FooterKind::Time},  {7, true, FooterKind::Page},          {8, true, FooterKind::Page},
      {35, true, FooterKind::Page},  {7, false, FooterKind::TimeAndPage}, {24, true, FooterKind::TimeAndPage},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printing::footerOf(c.code, c.belarus), c.footer) << c.code << " " << c.belarus;
    // The engine holds the footer as two flags that must agree with footerOf: code 11 gives time
    // only, 7 in Belarus page text only, 24 both and 22 neither.
    const print::ReportRules rules = printing::engineRules(c.code, c.belarus);
    EXPECT_EQ(rules.footerTime, c.footer == FooterKind::Time || c.footer == FooterKind::TimeAndPage) << c.code;
    EXPECT_EQ(rules.footerPageText, c.footer == FooterKind::Page || c.footer == FooterKind::TimeAndPage) << c.code;
  }
}

TEST(EngineRules, GroupRowsByReportCode) {
  // The control arrays of the group rows, in the order the engine is to hold them; comparing
  // string lists makes that order count. The wage reports 19 and 28 and the order for payment 20
  // expect group index 1 after a page break, the others here 0.
  const struct {
    int code;
    QStringList arrays;
    int afterBreak;
  } cases[] = {
      {24, {"lbGroup1"}, 0},
      {4, {"lbGroup1", "lbGroupS1"}, 0},
      {6, {"lbGroup1", "lbGroupS1", "lbGroupS2"}, 0},
      {35, {"lbGroup1", "lbGroupS1", "lbGroupS2"}, 0},
      {19, {"lbGroup1", "lbGroup2", "lbGroup3", "lbGroup4", "lbGroup5"}, 1},
      {28, {"lbGroup1", "lbGroup2", "lbGroup3", "lbGroup4"}, 1},
      {20, {"lbGroup1", "lbGroup2", "lbGroup3"}, 1},
  };
  for (const auto& c : cases) {
    // The rules are asked for outside Belarus only, so these cases say nothing about group rows
    // there.
    const print::ReportRules rules = printing::engineRules(c.code, false);
    EXPECT_EQ(rules.groupArrays, c.arrays) << c.code;
    EXPECT_EQ(rules.groupIndexAfterBreak, c.afterBreak) << c.code;
  }
}

}  // namespace
