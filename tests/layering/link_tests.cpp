// The cores link no window: neither the foundation, nor a core, nor the tests of the
// cores bring Qt Widgets (the forms library, foundation/ui) into what they link, by
// what CMake links them to and by what the built test programs load. A core's tests are
// those of its folder's tests/ (foundation/tests/ for the foundation), whatever they
// link; the tests of windows live beside them (<subsystem>/windows/tests/,
// foundation/ui/tests/). Nor Qt Gui and what
// comes with it (DBus, OpenGL, X11), unless the core draws pages: the print library's
// surfaces are Qt Gui's painters, and only the printing core draws with them (the
// cartridges' barcodes, say, are texts there and drawn by printing).
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <memory>
#include <vector>

namespace {

QStringList linesOf(const char* path) {
  QFile f(QString::fromUtf8(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// What of a link list makes windows.
QStringList windowLibraries(const QStringList& linked) {
  static const QStringList kWindows = {
      QStringLiteral("Qt6::Widgets"),        QStringLiteral("Qt6::PrintSupport"), QStringLiteral("karvo_forms"),
      QStringLiteral("karvo_combo"),         QStringLiteral("karvo_activex"),     QStringLiteral("karvo_foundation_ui"),
      QStringLiteral("karvo_foundation_ui_code"), QStringLiteral("karvo_test_support_ui")};
  QStringList out;
  for (const QString& lib : linked)
    if (kWindows.contains(lib) || lib.endsWith(QStringLiteral("_windows"))) out << lib;
  return out;
}

// What draws: a target that links it may bring Qt Gui.
const QString kDrawing = QStringLiteral("karvo_print");
// The cores that draw pages, the only ones that may link the print library; a core above
// them, or a test, draws through them.
const QStringList kDrawingCores = {QStringLiteral("karvo_printing")};

bool drawsThroughACore(const QString& target, const QStringList& linked) {
  for (const QString& core : kDrawingCores)
    if (target == core || linked.contains(core)) return true;
  return false;
}

// Target name -> what it links, from the list CMake wrote.
QMap<QString, QStringList> linksOf(const QStringList& lines) {
  QMap<QString, QStringList> out;
  for (const QString& line : lines)
    out.insert(line.section(u'\t', 0, 0), line.section(u'\t', 1).split(u' ', Qt::SkipEmptyParts));
  return out;
}

TEST(CoreLinks, NoCoreNorItsTestsLinkAWindowLibrary) {
  const QStringList lines = linesOf(KARVO_CORE_LINKS);
  ASSERT_FALSE(lines.isEmpty()) << "no link list at " << KARVO_CORE_LINKS;
  QStringList targets, wrong;
  for (const QString& line : lines) {
    const QString target = line.section(u'\t', 0, 0);
    const QStringList linked = line.section(u'\t', 1).split(u' ', Qt::SkipEmptyParts);
    targets << target;
    if (const QStringList w = windowLibraries(linked); !w.isEmpty())
      wrong << target + QStringLiteral(" links ") + w.join(QStringLiteral(", "));
    const bool draws = drawsThroughACore(target, linked);
    if (linked.contains(kDrawing) && !draws)
      wrong << target + QStringLiteral(" links ") + kDrawing + QStringLiteral(" and is no core that draws pages");
    if (linked.contains(QStringLiteral("Qt6::Gui")) && !draws)
      wrong << target + QStringLiteral(" links Qt6::Gui and draws nothing");
  }
  // The list holds the foundation, the cores and their tests, chosen by their folder: the
  // deletion's, the clients core's, the foundation's; not the tests of windows.
  for (const char* target : {"karvo_foundation", "karvo_warehouse", "stock_deletion_tests", "client_card_core_tests",
                             "client_record_tests", "sales_core_tests", "lifecycle_tests", "forecast_tests",
                             "data_access_tests", "work_tests", "settings_tests"})
    EXPECT_TRUE(targets.contains(QString::fromLatin1(target))) << target;
  for (const char* target : {"organ_window_tests", "scale_on_window_tests", "data_access_window_tests"})
    EXPECT_FALSE(targets.contains(QString::fromLatin1(target))) << target;
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

TEST(CoreLinks, TheBuiltTestsOfTheCoresLoadNoQtWidgetsAndOnlyADrawingOneQtGui) {
  const QMap<QString, QStringList> links = linksOf(linesOf(KARVO_CORE_LINKS));
  QStringList built;
  for (const QString& file : linesOf(KARVO_CORE_TEST_FILES))
    if (QFileInfo::exists(file)) built << file;
  if (built.isEmpty()) GTEST_SKIP() << "none of the cores' tests is built yet";
  // All at once: each ldd waits mostly for the loader.
  std::vector<std::unique_ptr<QProcess>> ldds;
  for (const QString& file : built) {
    ldds.push_back(std::make_unique<QProcess>());
    ldds.back()->start(QStringLiteral("ldd"), {file});
  }
  QStringList wrong;
  for (std::size_t i = 0; i < ldds.size(); ++i) {
    const std::string file = built[qsizetype(i)].toStdString();
    ASSERT_TRUE(ldds[i]->waitForFinished(120000)) << file;
    const QString loaded = QString::fromLocal8Bit(ldds[i]->readAllStandardOutput());
    ASSERT_TRUE(loaded.contains(QStringLiteral("libQt6Core"))) << file << "\n" << loaded.toStdString();
    const QString name = QFileInfo(built[qsizetype(i)]).fileName();
    const bool draws = drawsThroughACore(name, links.value(name));
    for (const char* lib : {"libQt6Widgets", "libQt6PrintSupport", "libkarvo_forms", "libkarvo_combo"})
      if (loaded.contains(QString::fromLatin1(lib))) wrong << name + QStringLiteral(" loads ") + QString::fromLatin1(lib);
    if (!draws)
      for (const char* lib : {"libQt6Gui", "libQt6DBus", "libQt6OpenGL", "libX11", "libxcb", "libGL", "libEGL"})
        if (loaded.contains(QString::fromLatin1(lib))) wrong << name + QStringLiteral(" loads ") + QString::fromLatin1(lib);
  }
  // The staff core's tests and the cartridges core's are among those that draw nothing.
  for (const char* test : {"workers_tests", "period_tests", "barcode_tests", "card_record_tests"}) {
    const QString name = QString::fromLatin1(test);
    EXPECT_TRUE(links.contains(name)) << test;
    EXPECT_FALSE(drawsThroughACore(name, links.value(name))) << test;
  }
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

}  // namespace
