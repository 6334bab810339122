// The page templates against what addresses them, and the engine's rules by report code.
#include <gtest/gtest.h>

#include "printing/EngineRules.h"
#include "printing/PageTemplates.h"
#include "TemplateCatalogue.h"
#include "TestReport.h"

namespace {

TEST(PageTemplates, EveryControlABuilderAddressesIsInItsTemplate) {
  testreport::useTestTemplates();
  std::vector<printing::TemplateUse> uses = printing::templateUses();
  uses.push_back({QStringLiteral("PrintTestReport"), testreport::kTemplate,
                  {"lbReport(0)", "lbReport(1)", "shBC(0)", "lbGroup1(0)", "lbData1(0)", "lbData2(0)", "lbData3(0)",
                   "lbData4(0)", "lbData5(0)"}});
  for (const printing::TemplateUse& use : uses) {
    EXPECT_EQ(printing::missingControls(use), QStringList()) << use.builder.toStdString() << " on "
                                                             << use.templateName.toStdString();
    EXPECT_EQ(printing::missingControls({use.builder, use.templateName, printing::engineControls()}), QStringList())
        << use.templateName.toStdString();
  }
  // And the check does find a name that is not there.
  EXPECT_EQ(printing::missingControls({QString(), testreport::kTemplate, {"lbData6(0)", "fmFooter", "lbData1(1)"}}),
            QStringList({"lbData6(0)", "lbData1(1)"}));
}

TEST(PageTemplates, EveryBuiltInTemplateReads) {
  auto& catalogue = printing::catalogue();
  ASSERT_TRUE(catalogue.folders().contains(printing::kTemplateFolder));
  for (const QString& name : catalogue.names()) EXPECT_NO_THROW(catalogue.find(name)) << name.toStdString();
}

TEST(EngineRules, FootersByReportCode) {
  using printing::FooterKind;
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
    const print::ReportRules rules = printing::engineRules(c.code, c.belarus);
    EXPECT_EQ(rules.footerTime, c.footer == FooterKind::Time || c.footer == FooterKind::TimeAndPage) << c.code;
    EXPECT_EQ(rules.footerPageText, c.footer == FooterKind::Page || c.footer == FooterKind::TimeAndPage) << c.code;
  }
}

TEST(EngineRules, GroupRowsByReportCode) {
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
    const print::ReportRules rules = printing::engineRules(c.code, false);
    EXPECT_EQ(rules.groupArrays, c.arrays) << c.code;
    EXPECT_EQ(rules.groupIndexAfterBreak, c.afterBreak) << c.code;
  }
}

}  // namespace
