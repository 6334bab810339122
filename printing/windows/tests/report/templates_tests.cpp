// The page templates against what addresses them.
#include <gtest/gtest.h>

#include "printing/PageTemplates.h"
#include "TemplateCatalogue.h"
#include "TestReport.h"

namespace {

// The uses declared by the program and one added by hand for the test report go through the same
// loop. Expecting an empty list, not a flag, makes a failure print the missing names.
TEST(PageTemplates, EveryControlABuilderAddressesIsInItsTemplate) {
  testreport::useTestTemplates();
  std::vector<printing::TemplateUse> uses = printing::templateUses();
  uses.push_back({QStringLiteral("PrintTestReport"), testreport::kTemplate,
                  {"lbReport(0)", "lbReport(1)", "shBC(0)", "lbGroup1(0)", "lbData1(0)", "lbData2(0)", "lbData3(0)",
                   "lbData4(0)", "lbData5(0)"}});
  for (const printing::TemplateUse& use : uses) {
    EXPECT_EQ(printing::missingControls(use), QStringList()) << use.builder.toStdString() << " on "
                                                             << use.templateName.toStdString();
    // The same template is checked again for the names of engineControls(), which it must hold
    // whatever its builder lists.
    EXPECT_EQ(printing::missingControls({use.builder, use.templateName, printing::engineControls()}), QStringList())
        << use.templateName.toStdString();
  }
  // And the check does find a name that is not there.
  EXPECT_EQ(printing::missingControls({QString(), testreport::kTemplate, {"lbData6(0)", "fmFooter", "lbData1(1)"}}),
            QStringList({"lbData6(0)", "lbData1(1)"}));
}

// Without the folder asserted first, a catalogue that lacks it could give an empty loop and pass.
// A template that throws is reported by name and the loop goes on to the next.
TEST(PageTemplates, EveryBuiltInTemplateReads) {
  auto& catalogue = printing::catalogue();
  ASSERT_TRUE(catalogue.folders().contains(printing::kTemplateFolder));
  for (const QString& name : catalogue.names()) EXPECT_NO_THROW(catalogue.find(name)) << name.toStdString();
}

}  // namespace
