// The includes of the source tree keep to the directions of the layers, and the check
// itself catches each kind of wrong include on a small tree made for it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "IncludeRules.h"

namespace {

// Runs layering::violations on two kinds of tree and compares the strings it returns. This test
// hands it the real source tree and expects an empty list, printing whatever comes back one entry
// per line. The SmallTree tests hand it a throwaway tree on disk: SetUp writes files that keep to
// the directions, a test overwrites or adds some through write(), and wrong() runs the check again
// on what the disk now holds. The comparisons take in the whole list, so an extra entry, another
// reason or another order fails as well.
TEST(Layering, TheSourceTreeKeepsToTheDirections) {
  const QStringList wrong = layering::violations(QStringLiteral(KARVO_SOURCE_TREE));
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// A tree of a few files: a platform with a forms library, the foundation and its
// windows' half, three subsystems (b uses a, c neither), the main window and app/.
class SmallTree : public ::testing::Test {
 protected:
  // Runs before each TEST_F on a fresh directory, so a test may overwrite these files without
  // touching the next one. The texts hold only include lines and CMake calls, since nothing here
  // is compiled.
  void SetUp() override {
    write("platform/core/Variant.h", "");
    write("platform/forms/Form.h", "");
    // Platform headers are included by bare name, and the check has to find their folder itself:
    // the cases below expect "Form.h" to be reported as platform/forms/Form.h.
    write("foundation/Work.h", "#include \"Variant.h\"\n");
    write("foundation/ui/frmJrn.h", "#include \"Form.h\"\n");
    write("combo_library/Pelmora.h", "#include \"Variant.h\"\n");
    write("combo_library/ocxComboBox.h", "#include \"Pelmora.h\"\n");
    // An include of the combo library that must pass, while ocxComboBox.h of the same folder,
    // taken in by foundation/ui/Startup.cpp, is one of the wrong cases below.
    write("foundation/ui/GridListEditor.cpp", "#include \"combo_library/Pelmora.h\"\n");
    write("a/CMakeLists.txt", "karvo_core(a USES karvo_foundation)\nkarvo_windows(a)\n");
    write("a/clsA.h", "#include \"foundation/Work.h\"\n#include \"foundation/report_sources/ASource.h\"\n");
    write("a/windows/frmA.h", "#include \"Form.h\"\n#include \"a/clsA.h\"\n");
    write("foundation/report_sources/ASource.h", "#include \"Variant.h\"\n");
    write("a/windows/ASourceOfFrmA.h", "#include \"foundation/report_sources/ASource.h\"\n");
    write("b/CMakeLists.txt", "karvo_core(b USES karvo_a karvo_foundation)\nkarvo_windows(b)\n");
    // Besides being an allowed use of a by b, this makes b/clsB.cpp depend on what a/clsA.h takes
    // in, which the test of the indirect reach relies on.
    write("b/clsB.cpp", "#include \"a/clsA.h\"\n");
    write("b/windows/frmB.cpp", "#include \"b/clsB.h\"\n");
    write("b/clsB.h", "");
    write("c/CMakeLists.txt", "karvo_core(c USES karvo_foundation)\nkarvo_windows(c)\n");
    write("c/clsC.h", "");
    write("main_window/frmStartN.cpp", "#include \"a/clsA.h\"\n#include \"Form.h\"\n");
    write("app/Catalogue.cpp", "#include \"a/windows/frmA.h\"\n#include \"main_window/frmStartN.h\"\n");
    write("main_window/frmStartN.h", "");
    write("app/Catalogue.h", "");
    // Goes against a core's directions twice, with app/ and the forms library, and must still pass
    // because files under tests/ are not checked.
    write("a/tests/t/test.cpp", "#include \"app/Catalogue.h\"\n#include \"Form.h\"\n");
  }
  // Creates the missing folders and replaces any earlier text, as opening with WriteOnly
  // truncates. The file is closed when f goes out of scope, so the text is on disk before wrong()
  // reads it. ASSERT_TRUE needs a function returning void, and its failure leaves only this
  // function, not the caller.
  void write(const QString& path, const char* text) {
    const QString full = dir.filePath(path);
    QDir().mkpath(QFileInfo(full).path());
    QFile f(full);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QStringList wrong() { return layering::violations(dir.path()); }

  // Deletes the directory with its files when the fixture object of the test is destroyed.
  QTemporaryDir dir;
};

// The baseline of the other tests: because the untouched tree gives no entry, whatever they get
// back comes from the files they changed.
TEST_F(SmallTree, AsDrawnItHasNoWrongInclude) { EXPECT_EQ(wrong(), QStringList()); }

TEST_F(SmallTree, EachWrongDirectionIsReported) {
  // One wrong include: the file to write, its whole text and the single entry it must give. The
  // entry carries the reason, so a case also fails when a different rule catches the include.
  struct Case {
    const char* file;
    const char* text;
    const char* expected;
  } cases[] = {
      {"platform/core/Clock.h", "#include \"foundation/Work.h\"\n",
       "platform/core/Clock.h: includes foundation/Work.h (the platform includes nothing of the program)"},
      {"foundation/ui/Startup.cpp", "#include \"main_window/frmStartN.h\"\n",
       "foundation/ui/Startup.cpp: includes main_window/frmStartN.h (the foundation includes nothing above it)"},
      {"foundation/ui/Startup.cpp", "#include \"combo_library/ocxComboBox.h\"\n",
       "foundation/ui/Startup.cpp: includes combo_library/ocxComboBox.h (the foundation includes nothing above it)"},
      {"a/clsA.cpp", "#include \"Form.h\"\n",
       "a/clsA.cpp: includes platform/forms/Form.h (a core reaches no window nor the forms library)"},
      {"a/clsA.cpp", "#include \"a/windows/frmA.h\"\n",
       "a/clsA.cpp: includes a/windows/frmA.h (a core reaches no window nor the forms library)"},
      {"a/clsA.cpp", "#include \"b/clsB.h\"\n",
       "a/clsA.cpp: includes b/clsB.h (the core of a does not use b (karvo_core in a/CMakeLists.txt))"},
      {"a/clsA.cpp", "#include \"foundation/ui/frmJrn.h\"\n",
       "a/clsA.cpp: includes foundation/ui/frmJrn.h (a core uses the foundation, never foundation/ui)"},
      {"foundation/Work.cpp", "#include \"Form.h\"\n",
       "foundation/Work.cpp: includes platform/forms/Form.h (the foundation reaches no window: that is foundation/ui)"},
      {"foundation/Work.cpp", "#include \"foundation/ui/frmJrn.h\"\n",
       "foundation/Work.cpp: includes foundation/ui/frmJrn.h (the foundation reaches no window: that is "
       "foundation/ui)"},
      {"foundation/report_sources/ASource.h", "#include \"foundation/Work.h\"\n",
       "foundation/report_sources/ASource.h: includes foundation/Work.h (a report source is an interface over the "
       "platform's values alone)"},
      {"foundation/Work.cpp", "#include \"foundation/report_sources/ASource.h\"\n",
       "foundation/Work.cpp: includes foundation/report_sources/ASource.h (the foundation includes nothing above it)"},
      {"b/windows/frmB.h", "#include \"a/windows/frmA.h\"\n",
       "b/windows/frmB.h: includes a/windows/frmA.h (windows open other subsystems' windows by name, through the "
       "catalogue)"},
      {"a/windows/frmA.cpp", "#include \"b/clsB.h\"\n",
       "a/windows/frmA.cpp: includes b/clsB.h (windows use the cores below their own, and b uses a)"},
      {"b/windows/frmB2.cpp", "#include \"c/clsC.h\"\n",
       "b/windows/frmB2.cpp: includes c/clsC.h (the windows of b do not use c (karvo_core and karvo_windows in "
       "b/CMakeLists.txt))"},
      {"main_window/frmStartN.h", "#include \"a/windows/frmA.h\"\n",
       "main_window/frmStartN.h: includes a/windows/frmA.h (the main window opens the subsystems' windows by name, "
       "through the catalogue)"},
      {"main_window/frmStartN.h", "#include \"app/Catalogue.h\"\n",
       "main_window/frmStartN.h: includes app/Catalogue.h (the main window lies below app/)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = dir.filePath(QString::fromUtf8(c.file));
    // Asked before write(), which creates the file and would make the answer true every time.
    const bool existed = QFileInfo::exists(path);
    write(QString::fromUtf8(c.file), c.text);
    EXPECT_EQ(wrong(), QStringList{QString::fromUtf8(c.expected)});
    // Undoes the case so that the next one again expects exactly one entry. A file that was there
    // is left empty rather than given back its SetUp text: foundation/report_sources/ASource.h
    // loses its include of Variant.h, which no later case needs.
    if (existed)
      write(QString::fromUtf8(c.file), "");
    else
      QFile::remove(path);
  }
}

// A core's header that takes in foundation/ui is wrong itself, and so is every core that
// includes it: the windows would come with it.
TEST_F(SmallTree, ACoreReachingTheWindowsThroughAHeaderIsReported) {
  write("a/clsA.h", "#include \"foundation/Work.h\"\n#include \"foundation/ui/frmJrn.h\"\n");
  // The direct include is reported for a/clsA.h, and b/clsB.cpp gets the chain of headers that
  // leads there. a/windows/frmA.h and main_window/frmStartN.cpp include the same header without an
  // entry, since both may use foundation/ui.
  EXPECT_EQ(wrong(), (QStringList{
                         "a/clsA.h: includes foundation/ui/frmJrn.h (a core uses the foundation, never foundation/ui)",
                         "b/clsB.cpp: reaches foundation/ui through a/clsA.h → foundation/ui/frmJrn.h",
                     }));
}

// Windows take the cores their core uses and those their own USES name; from a core
// above their own only the headers the check lists (the logo that printing shows).
TEST_F(SmallTree, WindowsTakeWhatTheirFolderUsesAndFromAboveOnlyTheListedHeaders) {
  write("b/CMakeLists.txt", "karvo_core(b USES karvo_a karvo_foundation)\n# karvo_windows(b USES karvo_a)\nkarvo_windows(b USES karvo_c)\n");
  write("b/windows/frmB.cpp", "#include \"b/clsB.h\"\n#include \"a/clsA.h\"\n#include \"c/clsC.h\"\n");
  write("printing/CMakeLists.txt", "karvo_core(printing USES karvo_a karvo_foundation)\nkarvo_windows(printing)\n");
  write("printing/Logo.h", "");
  write("printing/Page.h", "");
  // printing's core uses a, and now a's windows use printing. That is no cycle, because only the
  // USES of karvo_core count for one.
  write("a/CMakeLists.txt", "karvo_core(a USES karvo_foundation)\nkarvo_windows(a USES karvo_printing)\n");
  write("a/windows/frmA.cpp", "#include \"printing/Logo.h\"\n");
  EXPECT_EQ(wrong(), QStringList());
  // Naming karvo_printing does not open the whole core: Page.h is reported, while Logo.h in the
  // same file still passes.
  write("a/windows/frmA.cpp", "#include \"printing/Logo.h\"\n#include \"printing/Page.h\"\n");
  EXPECT_EQ(wrong(), QStringList{"a/windows/frmA.cpp: includes printing/Page.h (windows use the cores below their own, "
                                 "and printing uses a)"});
  // Without the USES even the listed header is wrong, and the reason changes from lying above to
  // not being used.
  write("a/CMakeLists.txt", "karvo_core(a USES karvo_foundation)\nkarvo_windows(a)\n");
  write("a/windows/frmA.cpp", "#include \"printing/Logo.h\"\n");
  EXPECT_EQ(wrong(), QStringList{"a/windows/frmA.cpp: includes printing/Logo.h (the windows of a do not use printing "
                                 "(karvo_core and karvo_windows in a/CMakeLists.txt))"});
}

TEST_F(SmallTree, CoresThatUseEachOtherAreReported) {
  // With b's USES from SetUp this closes the loop a → b → a, though no source file of a includes
  // b. The loop is expected once, not again as b → a → b, and Qt6::PrintSupport among the USES
  // must add no entry.
  write("a/CMakeLists.txt", "karvo_core(a USES karvo_b karvo_foundation Qt6::PrintSupport)\nkarvo_windows(a)\n");
  EXPECT_EQ(wrong(), QStringList{"the cores use each other in a cycle: a → b → a (karvo_core in their CMakeLists.txt)"});
}

}  // namespace
