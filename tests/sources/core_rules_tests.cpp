// The cores the build makes keep one namespace each, no private copy of a shared
// helper, and the one list of the globals; and each check finds what it is there for on
// a small tree made for it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CoreRules.h"
#include "SmallTree.h"

namespace {

// The foundation's helpers of values, texts, dates, rounding, bounds, files and data.
const QStringList kHelperHeaders = {
    QStringLiteral("foundation/DataAccess.h"), QStringLiteral("foundation/FileUtils.h"),
    QStringLiteral("foundation/LikePattern.h"), QStringLiteral("foundation/Rounding.h"),
    QStringLiteral("foundation/WorkText.h"),   QStringLiteral("foundation/WorkValues.h"),
    QStringLiteral("foundation/WorkDates.h"),  QStringLiteral("foundation/Bounds.h")};

using sources::SmallTree;

using sources::joined;
using sources::kTree;

// Each check hands back a list of findings, so an empty list means the rule holds. The findings
// are joined into the failure message, which then names every place to mend. EXPECT rather than
// ASSERT lets all four comparisons run even when an early one fails. The comparison of subsystems
// is of whole lists, so their order counts as well as their names.
TEST(CoreRules, TheTreeKeepsThem) {
  // The subsystems read from the tree are those CMake makes.
  EXPECT_EQ(sources::subsystemsOfBuild(kTree),
            QStringLiteral(KARVO_SUBSYSTEMS).split(u' ', Qt::SkipEmptyParts));
  const QStringList namespaces = sources::coreNamespaceFindings(kTree);
  EXPECT_TRUE(namespaces.isEmpty()) << namespaces.join(u'\n').toStdString();
  // Helper names are looked for in the headers passed here, so a new helper header has to be added
  // to kHelperHeaders before a copy of its functions can be found.
  const QStringList copies = sources::helperCopyFindings(kTree, kHelperHeaders);
  EXPECT_TRUE(copies.isEmpty()) << copies.join(u'\n').toStdString();
  const QStringList globals = sources::unlistedGlobalFindings(kTree);
  EXPECT_TRUE(globals.isEmpty()) << globals.join(u'\n').toStdString();
}

TEST(CoreRules, ANamespaceOfAnotherNameInACoreIsFound) {
  SmallTree t;
  t.write(QStringLiteral("CMakeLists.txt"), "set(KARVO_SUBSYSTEMS shop)\n");
  t.write(QStringLiteral("shop/CMakeLists.txt"), "karvo_core(shop USES karvo_foundation)\n");
  // Seven namespaces open here and just one is a finding. The dao block holds nothing but forward
  // declarations, shop and shop::till are the core's own, the unnamed one is private to the file,
  // the commented one is text, and the alias opens nothing. That leaves ledger, on the fifteenth
  // line of the text.
  t.write(QStringLiteral("shop/Shop.h"),
          "namespace dao {\nclass Recordset;\nstruct Field;\n}\n"
          "namespace shop {\nnamespace deep { void f(); }\n}\n"
          "namespace shop::till {\nvoid g();\n}\n"
          "namespace {\nint local = 0;\n}\n"
          "// namespace words { in a comment\n"
          "namespace ledger {\nvoid h();\n}  // namespace ledger\n"
          "namespace tools = shop::till;\n");
  // Windows and tests under the subsystem's folder are no part of its core, so the foreign
  // namespaces in these two files must bring no finding.
  t.write(QStringLiteral("shop/windows/frmShop.h"), "namespace windowish {\nvoid w();\n}\n");
  t.write(QStringLiteral("shop/tests/t.cpp"), "namespace testish {\nvoid t();\n}\n");
  // The same dao block as in Shop.h, but with a function declared beside the forward declaration.
  // That one line turns it from a permitted block into a finding.
  t.write(QStringLiteral("shop/Till.cpp"), "namespace dao {\nclass Recordset;\nvoid open();\n}\n");
  EXPECT_EQ(joined(sources::coreNamespaceFindings(t.root())),
            joined({QStringLiteral("shop/Shop.h:15: namespace ledger in the core of shop"),
                    QStringLiteral("shop/Till.cpp:1: namespace dao in the core of shop")}));
}

// A subsystem is checked once the build makes it, whichever way the top CMakeLists.txt
// adds it; a folder the build leaves out, or one that declares no core, is not.
TEST(CoreRules, ASubsystemAddedToTheBuildIsChecked) {
  SmallTree t;
  // The list of subsystems runs over several lines with a comment inside it, and till is added
  // outside the list. The folder tests/support is named but never written to this tree, so the
  // reading must also cope with an added folder that has no CMakeLists.txt.
  t.write(QStringLiteral("CMakeLists.txt"),
          "set(KARVO_SUBSYSTEMS\n  shop # the counter\n  depot)\nadd_subdirectory(platform)\n"
          "foreach(sub ${KARVO_SUBSYSTEMS})\n  add_subdirectory(${sub})\nendforeach()\n"
          "add_subdirectory(till)\nadd_subdirectory(main_window)\nadd_subdirectory(tests/support)\n"
          "# add_subdirectory(spare)\n");
  // All four folders get the same core and the same wrong namespace. Only spare is left out of the
  // build, by a comment sign, so its absence from the results shows that the build decides and not
  // the folder's contents.
  for (const char* folder : {"shop", "depot", "till", "spare"}) {
    t.write(QString::fromLatin1(folder) + QStringLiteral("/CMakeLists.txt"),
            "karvo_core(" + QByteArray(folder) + " USES karvo_foundation)\nkarvo_windows(" + QByteArray(folder) + ")\n");
    t.write(QString::fromLatin1(folder) + QStringLiteral("/Rules.h"), "namespace rules {\nvoid check();\n}\n");
  }
  // The build adds platform and main_window too, but the first declares no core and the second
  // only mentions one in a comment. Their rules namespace would be reported if either were taken
  // for a subsystem.
  t.write(QStringLiteral("platform/CMakeLists.txt"), "add_subdirectory(core)\n");
  t.write(QStringLiteral("platform/Rules.h"), "namespace rules {\nvoid check();\n}\n");
  t.write(QStringLiteral("main_window/CMakeLists.txt"), "# karvo_core(main_window)\nadd_library(karvo_main_window)\n");
  t.write(QStringLiteral("main_window/Rules.h"), "namespace rules {\nvoid check();\n}\n");
  EXPECT_EQ(sources::subsystemsOfBuild(t.root()),
            (QStringList{QStringLiteral("shop"), QStringLiteral("depot"), QStringLiteral("till")}));
  EXPECT_EQ(joined(sources::coreNamespaceFindings(t.root())),
            joined({QStringLiteral("shop/Rules.h:1: namespace rules in the core of shop"),
                    QStringLiteral("depot/Rules.h:1: namespace rules in the core of depot"),
                    QStringLiteral("till/Rules.h:1: namespace rules in the core of till")}));
}

TEST(CoreRules, AHelperDefinedAgainWithItsParametersIsFound) {
  SmallTree t;
  // The default value of digits matters below: a copy may leave that parameter out and still stand
  // for the same helper. The id of rowExists has no default, so it has to be there.
  t.write(QStringLiteral("foundation/Helpers.h"),
          "namespace rounding {\ndouble halfEven(double value, int digits = 2);\n}\n"
          "inline QString textOf(const vb::Variant& v) { return v.toString(); }\n"
          "bool rowExists(const QString& table, std::int32_t id);\n");
  // The helper's own definition beside its header is not a copy.
  t.write(QStringLiteral("foundation/Helpers.cpp"),
          "namespace rounding {\ndouble halfEven(double value, int digits) { return value; }\n}\n");
  t.write(QStringLiteral("reports/Pieces.cpp"),
          "namespace reports {\nQString textOf(const vb::Variant& v) { return v.isNull() ? QString() : v.toString(); }\n"
          "PageText textOf(Page page) { return {}; }\n"
          "QString caption(const vb::Variant& v) {\n  return textOf(v);\n}\n}\n");
  // halfEven(double) is found because digits may be omitted, and rowExists with a const char*
  // table is found although the header has a QString. The last rowExists lacks the id, so it is a
  // different function.
  t.write(QStringLiteral("printing/Bel.cpp"),
          "namespace {\ndouble halfEven(double v) { return rounding::halfEven(v, 2); }\n"
          "bool rowExists(const char* table, std::int32_t id) { return true; }\n"
          "bool rowExists(const char* table) { return true; }\n}\n");
  t.write(QStringLiteral("exchange/Page.cpp"), "constexpr char16_t kHigh[64] = {\n    0x0402, 0x0403, 0x201A, 0x0453};\n");
  t.write(QStringLiteral("platform/data/Sql.cpp"), "QStringView textOf(sqlite3_value* v) { return {}; }\n"
                                                   "constexpr char16_t k[] = {0x0402, 0x0403, 0x201A};\n");
  t.write(QStringLiteral("platform/core/Cp1251.cpp"), "constexpr char16_t k[] = {0x0402, 0x0403, 0x201A};\n");
  t.write(QStringLiteral("reports/tests/t.cpp"), "QString textOf(const vb::Variant& v) { return {}; }\n");
  EXPECT_EQ(joined(sources::helperCopyFindings(t.root(), {QStringLiteral("foundation/Helpers.h")})),
            joined({QStringLiteral("exchange/Page.cpp:2: the code page 1251 table again (platform/core/Cp1251.cpp)"),
                    QStringLiteral("printing/Bel.cpp:2: halfEven of foundation/Helpers.h defined again"),
                    QStringLiteral("printing/Bel.cpp:3: rowExists of foundation/Helpers.h defined again"),
                    QStringLiteral("reports/Pieces.cpp:2: textOf of foundation/Helpers.h defined again")}));
}

TEST(CoreRules, AGlobalOfAHeaderNotListedWithItIsFound) {
  SmallTree t;
  // A listing ties names to the header in brackets after them. One entry may carry several names
  // and run on to a second comment line, as First and Second do.
  t.write(QStringLiteral("foundation/Globals.h"),
          "extern int UserWH;\n"
          "// Elsewhere:\n"
          "//   Listed (shop/Listed.h): a hand-over record.\n"
          "//   First, Second\n//     (shop/Pair.h).\n");
  t.write(QStringLiteral("shop/Listed.h"), "extern ListedRecord Listed;\nextern \"C\" {\nint c_call(void);\n}\n");
  t.write(QStringLiteral("shop/Pair.h"), "extern int First;\nextern std::vector<QString> Second;\n");
  t.write(QStringLiteral("shop/Moved.h"), "// extern int InAComment;\nextern int Listed;\nextern int f(int);\n");
  t.write(QStringLiteral("shop/New.h"), "namespace shop {\n  extern const QString Unlisted;\n}\n");
  t.write(QStringLiteral("shop/tests/fixture.h"), "extern int InATest;\n");
  EXPECT_EQ(joined(sources::unlistedGlobalFindings(t.root())),
            joined({QStringLiteral("shop/Moved.h:2: Listed is not listed in foundation/Globals.h"),
                    QStringLiteral("shop/New.h:2: Unlisted is not listed in foundation/Globals.h")}));
}

}  // namespace
