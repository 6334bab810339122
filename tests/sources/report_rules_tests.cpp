// A printed form's row only in its definition and every printout asked for through
// RequestReport, on the tree; and each check finds what it is there for on a small tree
// made for it.
#include <gtest/gtest.h>

#include "ReportRules.h"
#include "SmallTree.h"

namespace {

using sources::SmallTree;

using sources::joined;
using sources::kTree;

// Proves two checks on printed forms: reportRowFindings, for rows and registrations kept outside a
// form's definition, and rawRequestFindings, for printouts asked for around RequestReport. The
// first test runs both on the real tree and wants nothing found. The others build one small tree
// each, mixing files that break a rule with files that come close to it, and compare the whole
// result at once. So a file with no line in the expected text is a test too: it shows what the
// check must leave alone.
TEST(ReportRules, TheTreeKeepsThem) {
  const QStringList rows = sources::reportRowFindings(kTree);
  EXPECT_TRUE(rows.isEmpty()) << joined(rows);
  const QStringList requests = sources::rawRequestFindings(kTree);
  EXPECT_TRUE(requests.isEmpty()) << joined(requests);
}

// Two things are looked for: a template of reports/templates named in printing's tables, and a
// registration call made apart from a definition. Where a file lies decides much of it, so the
// paths below matter as much as the contents.
TEST(ReportRules, AReportsRowOrRegistrationOutsideItsDefinitionIsFound) {
  SmallTree t;
  t.write(QStringLiteral("reports/templates/rptTalonCart.tpl"), "Page rptTalonCart\n");
  // This name begins with the whole of rptTalonCart, so names have to be told apart in full:
  // PageTemplates.cpp must give one finding, for rptTalonCartR.
  t.write(QStringLiteral("reports/templates/rptTalonCartR.tpl"), "Page rptTalonCartR\n");
  t.write(QStringLiteral("printing/templates/rptAccount.tpl"), "Page rptAccount\n");
  // The code table's own rows are printing's; a row of a reports' form is not.
  t.write(QStringLiteral("printing/ReportCodes.cpp"),
          "ReportCode t[] = {\n  row(24, \"Счет\", \"rptAccount\", \"PrintAccount\"),\n"
          "  row(34, \"Талон\", \"rptTalonCart\", \"PrintTalonCart\"),\n};\n"
          "// \"rptTalonCart\" in a comment\n");
  t.write(QStringLiteral("printing/PageTemplates.cpp"), "uses = {{\"PrintTalonCart\", \"rptTalonCartR\", {}}};\n");
  // A definition beside its builder names its templates; a registration apart does not.
  t.write(QStringLiteral("reports/TalonCart.cpp"),
          "ReportDefinition d = defineReport(34, \"Талон\", \"rptTalonCart\", \"PrintTalonCart\");\n");
  t.write(QStringLiteral("reports/ReportDocuments.cpp"),
          "void RegisterReportDocuments() {\n  for (const auto& d : definitions()) printing::addReport(d);\n"
          "  printing::registerBuilder(QStringLiteral(\"PrintRoute\"), {&PrintRoute, {}, {}});\n"
          "  catalogue.setLoadStep(QStringLiteral(\"rptTalonCart\"), load);\n}\n");
  t.write(QStringLiteral("staff/windows/StaffParts.cpp"), "printing::addReportCode(row);\n");
  // The registerBuilder call that is found in reports/ReportDocuments.cpp is allowed in this
  // printing file, and in the tests folder below.
  t.write(QStringLiteral("printing/AccountDocumentRegistry.cpp"), "registerBuilder(QStringLiteral(\"PrintAccount\"), b);\n");
  t.write(QStringLiteral("reports/tests/t.cpp"), "printing::registerBuilder(QStringLiteral(\"PrintTest\"), b);\n");
  // Both sides are joined into one text, so an extra finding, a lost one or a change of order
  // fails the comparison.
  EXPECT_EQ(joined(sources::reportRowFindings(t.root())),
            joined({QStringLiteral("printing/PageTemplates.cpp:1: rptTalonCartR of reports/templates named outside "
                                   "its form's definition"),
                    QStringLiteral("printing/ReportCodes.cpp:3: rptTalonCart of reports/templates named outside its "
                                   "form's definition"),
                    QStringLiteral("reports/ReportDocuments.cpp:3: registerBuilder outside a form's definition "
                                   "(printing/ReportDefinition.h)"),
                    QStringLiteral("reports/ReportDocuments.cpp:4: setLoadStep outside a form's definition "
                                   "(printing/ReportDefinition.h)"),
                    QStringLiteral("staff/windows/StaffParts.cpp:1: addReportCode outside a form's definition "
                                   "(printing/ReportDefinition.h)")}));
}

// Three things are found: a request's global being set, the container being reached through a call
// that opens or asks for it, and its name standing anywhere else.
TEST(ReportRules, AReportAskedForButThroughRequestReportIsFound) {
  SmallTree t;
  t.write(QStringLiteral("cartridges/windows/frmCartPrint.cpp"),
          "void frmCart::printPassport() {\n  ReportMode = 2;\n  if (a) ReportCode = 31;\n"
          "  ShowForm(QStringLiteral(\"frmCont\"), vb::vbModeless);\n}\n"
          "void frmCart::printTalon() {\n  RequestReport(ReportRequest(34).withParams(0, card));\n"
          "  Jobs::run(QStringLiteral(\"frmCont.PrintWithoutPreview\"), {}, caption);\n}\n");
  t.write(QStringLiteral("main_window/frmStartNCommands.cpp"),
          "switch (option) {\n  case 0: ReportCode = 6; break;\n}\nif (ReportCode == 6) L.ReportCode = 6;\n"
          "std::int16_t code = ReportCode;\n// ReportMode = 1; in a comment\n"
          "if (vb::Forms::IsFormLoaded(QStringLiteral(\"frmCont\"))) return;\n");
  t.write(QStringLiteral("service_centre/windows/frmAppCardWeb.cpp"),
          "if (!FormAvailable(QStringLiteral(\"frmCont\"))) return;\nShowForm(QStringLiteral(\"frmContacts\"), 0);\n");
  // Definitions with a starting value look like assignments but are not reported here.
  t.write(QStringLiteral("foundation/Globals.cpp"), "std::int16_t ReportMode = 0;\nstd::int16_t ReportCode = 0;\n");
  // RequestReport's own body has to set the mode and show the container, so this file is left out,
  // as are the container's own source, bench and tests below.
  t.write(QStringLiteral("foundation/ReportRequest.cpp"),
          "bool RequestReport(const ReportRequest& r) {\n  ReportMode = r.mode;\n"
          "  return ShowForm(QStringLiteral(\"frmCont\"), 0);\n}\n");
  t.write(QStringLiteral("printing/windows/frmCont.cpp"), "ReportMode = 2;\nShowForm(QStringLiteral(\"frmCont\"), 0);\n");
  t.write(QStringLiteral("bench/reports/main.cpp"), "ReportMode = 2;\nReportCode = 5;\n");
  t.write(QStringLiteral("cartridges/windows/tests/t.cpp"), "ReportMode = 2;\n");
  EXPECT_EQ(joined(sources::rawRequestFindings(t.root())),
            joined({QStringLiteral("cartridges/windows/frmCartPrint.cpp:2: ReportMode set outside RequestReport"),
                    QStringLiteral("cartridges/windows/frmCartPrint.cpp:3: ReportCode set outside RequestReport"),
                    QStringLiteral("cartridges/windows/frmCartPrint.cpp:4: the print container reached by ShowForm "
                                   "outside RequestReport"),
                    QStringLiteral("cartridges/windows/frmCartPrint.cpp:8: the print container reached by Jobs::run "
                                   "outside RequestReport"),
                    QStringLiteral("main_window/frmStartNCommands.cpp:2: ReportCode set outside RequestReport"),
                    QStringLiteral("main_window/frmStartNCommands.cpp:7: the print container named outside "
                                   "RequestReport"),
                    QStringLiteral("service_centre/windows/frmAppCardWeb.cpp:1: the print container reached by "
                                   "FormAvailable outside RequestReport")}));
}

// The request's parameters are its own, and the container's name is the request's alone,
// however it is written.
TEST(ReportRules, AParameterSetOrTheContainerNamedBesideTheRequestIsFound) {
  SmallTree t;
  t.write(QStringLiteral("clients/windows/frmClientLists.cpp"),
          "void frmClient::mnuTalon_Click() {\n  ReportParam = 0;\n  ReportParam2 = id; ReportTitle = name;\n"
          "  ReportTitle.clear();\n  showReport(ReportRequest(34).withParams(0, id).titled(name), true);\n"
          "  if (ReportParam == 0 && r.ReportParam2 == 1) return;\n}\n");
  t.write(QStringLiteral("cartridges/windows/frmCartPopup.cpp"),
          "m->Click = [] { TalonA4Layout = 2; };\nTalonClient = CurrentClient;\nstd::int16_t TalonA4Layout = 1;\n");
  t.write(QStringLiteral("accounts/windows/frmAccount.cpp"),
          "const QString kPreview = QStringLiteral(\"frmCont\");\npreview_ = vb::Forms::find(kPreview);\n"
          "if (vb::IsFormLoaded(QStringLiteral(\"frmCont\"))) return;\n"
          "if (FormAvailable(QStringLiteral(\"frmCont\"))) return;\n"
          "ShowForm(QStringLiteral(\"frmContacts\"), 0);\n// \"frmCont\" in a comment\n");
  // Comparing with the name counts as naming it, even though no window is opened.
  t.write(QStringLiteral("cartridges/clsGradus.cpp"), "const bool drawing = host.FormName() != \"frmCont\";\n");
  // The builders keep their heading for the next pages and name their boxes after the
  // container; the catalogue titles every window.
  t.write(QStringLiteral("reports/RouteSheet.cpp"),
          "ReportTitle = heading;\nguarded(QStringLiteral(\"frmCont PrintRoute\"), f);\nReportCode = 5;\n");
  // The catalogue has to name the container to give it a title, so the name is allowed here.
  t.write(QStringLiteral("foundation/Registry.cpp"), "{QStringLiteral(\"frmCont\"), QStringLiteral(\"Печать\")},\n");
  t.write(QStringLiteral("bench/talons/main.cpp"), "TalonClient = client;\nReportParam = 1;\n");
  EXPECT_EQ(joined(sources::rawRequestFindings(t.root())),
            joined({QStringLiteral("accounts/windows/frmAccount.cpp:4: the print container reached by FormAvailable "
                                   "outside RequestReport"),
                    QStringLiteral("accounts/windows/frmAccount.cpp:1: the print container named outside RequestReport"),
                    QStringLiteral("accounts/windows/frmAccount.cpp:3: the print container named outside RequestReport"),
                    QStringLiteral("cartridges/clsGradus.cpp:1: the print container named outside RequestReport"),
                    QStringLiteral("cartridges/windows/frmCartPopup.cpp:1: TalonA4Layout set outside RequestReport"),
                    QStringLiteral("cartridges/windows/frmCartPopup.cpp:2: TalonClient set outside RequestReport"),
                    QStringLiteral("clients/windows/frmClientLists.cpp:2: ReportParam set outside RequestReport"),
                    QStringLiteral("clients/windows/frmClientLists.cpp:3: ReportParam2 set outside RequestReport"),
                    QStringLiteral("clients/windows/frmClientLists.cpp:3: ReportTitle set outside RequestReport"),
                    QStringLiteral("clients/windows/frmClientLists.cpp:4: ReportTitle set outside RequestReport"),
                    QStringLiteral("reports/RouteSheet.cpp:3: ReportCode set outside RequestReport")}));
}

}  // namespace
