// No builder reads the window that asked for its printout by a grid's column number;
// and the check itself finds each way one could on a small tree made for it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ColumnNumbers.h"
#include "SmallTree.h"

namespace {

// Holds the rule for the program's real sources, while the tests below hold the check to its word
// on made ones.
TEST(ColumnNumbers, NoBuilderReadsASourceByColumnNumber) {
  const QStringList found = sources::columnNumberFindings(QStringLiteral(KARVO_SOURCE_TREE));
  // The findings are the failure's message, one a line with file and line number, so a broken rule
  // shows at once where to look.
  EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

TEST(ColumnNumbers, EachWayABuilderReadsByNumberIsFound) {
  using Case = sources::RuleCase;
  // The expected text is exact, so it also fixes how a column is spelled and valued. A named
  // column is given with its number: in `{ kName = 1, kSum }` kSum is 2, and the first name of an
  // enum without a value is 0. Through auto the number is followed from name to name (d = c, c =
  // 3), and a loop's variable counts as the number it starts from. The cases with "" guard the
  // other side: a plain parameter, a constant given to fgrWorkRows, cells of a layout or sheet,
  // comments and texts, and files under windows/ or tests/ must give nothing.
  const Case cases[] = {
      {"a source taken by reference", "reports/PriceLists.cpp",
       "void f(printing::PriceListSource& grid) {\n  auto g = grid.cell(r, 2);\n}\n",
       "reports/PriceLists.cpp:2: grid.cell read by the column number 2"},
      {"a source found by pointer", "printing/Notes.cpp",
       "auto* s = printing::source<printing::StockNoteSource>();\nQString t = s->fgrWork(i,  5);\n",
       "printing/Notes.cpp:2: s.fgrWork read by the column number 5"},
      {"a source read where it is found", "reports/A.h",
       "\n\nQString t = printing::source<printing::PriceListSource>()->cell(1, 3);\n",
       "reports/A.h:3: a source's cell read by the column number 3"},
      {"a column read from a table", "reports/StockNotes.cpp",
       "void f(const printing::StockNoteSource& s) {\n"
       "  for (int c = 0; c < 6; ++c) t[c + 2] = s.fgrWork(i, cols[static_cast<std::size_t>(c)]);\n}\n",
       "reports/StockNotes.cpp:2: s.fgrWork read by the column cols[static_cast<std::size_t>(c)]"},
      {"a column counted from another", "reports/StockNotes.cpp",
       "void f(const printing::CartBillSource& s) {\n  for (int c = 2; c <= 7; ++c) t[c] = s.fgrWork(i, c + 1);\n}\n",
       "reports/StockNotes.cpp:2: s.fgrWork read by the column c + 1"},
      {"a source that takes a column", "foundation/report_sources/XSource.h",
       "class XSource {\n public:\n  virtual QString fgrWork(int row, int col) const = 0;\n"
       "  virtual XRow row(int i) const = 0;\n  virtual QString cbmWH(int index) const = 0;\n};\n",
       "foundation/report_sources/XSource.h:3: fgrWork takes a column (col): a source hands typed rows"},
      {"a row's member array", "reports/Wage.cpp", "kinds.add(row.cells[1], row.cells [2]);\n",
       "reports/Wage.cpp:1: row.cells read by the column number 1\n"
       "reports/Wage.cpp:1: row.cells read by the column number 2"},
      {"a column given by a named constant", "reports/Named.cpp",
       "namespace {\nconstexpr int kSum = 12;\nstatic const std::int16_t kNote{9};\n}\n"
       "void f(const printing::WageSource& s) {\n  auto t = s.cell(r, kSum);\n  s.fgrWork(i, kNote);\n}\n",
       "reports/Named.cpp:6: s.cell read by the column kSum, a name for the number 12\n"
       "reports/Named.cpp:7: s.fgrWork read by the column kNote, a name for the number 9"},
      {"a column given through auto", "printing/Auto.cpp",
       "void f(printing::PriceListSource& grid) {\n  auto c = 3;\n  const auto d = c;\n"
       "  grid.cell(r, c);\n  grid.cell(r, d);\n  for (auto k = 2; k < 5; ++k) t[k] = grid.cell(r, k);\n}\n",
       "printing/Auto.cpp:4: grid.cell read by the column c, a name for the number 3\n"
       "printing/Auto.cpp:5: grid.cell read by the column d, a name for the number 3\n"
       "printing/Auto.cpp:6: grid.cell read by the column k, a name for the number 2"},
      {"a column given by an enumerator", "reports/Columns.cpp",
       "enum class Col : int { kName = 1, kSum };\nenum { kFirst };\n"
       "void f(const printing::WageSource& s) {\n  s.cell(r, Col::kSum);\n  s.cell(r, kFirst);\n"
       "  kinds.add(row.cells[Col::kName]);\n}\n",
       "reports/Columns.cpp:4: s.cell read by the column Col::kSum, a name for the number 2\n"
       "reports/Columns.cpp:5: s.cell read by the column kFirst, a name for the number 0\n"
       "reports/Columns.cpp:6: row.cells read by the column Col::kName, a name for the number 1"},
      {"names that stand for no number", "reports/Rows.cpp",
       "void f(const printing::WageSource& s, int column) {\n  const QString kTitle = title();\n"
       "  auto n = s.rows();\n  s.cell(r, column);\n  s.cell(r, kTitle);\n  s.line(doc, n);\n"
       "  const int kGrid = 2;\n  s.fgrWorkRows(kGrid);\n}\n",
       ""},
      {"named fields, the layout's and the sheet's cells, the builder's own arrays", "reports/Fine.cpp",
       "void f(const printing::WageSource& src, print::ReportLayout& L) {\n  auto r = src.row(i);\n"
       "  L.cell(c, 0).setVisible(false);\n  ws.cell(r, 5).setValue(r.model);\n  QString cells[4];\n"
       "  cells[1] = src.row(2).name;  // grid.cell(r, 2)\n  auto t = QStringLiteral(\"src.cell(r, 2)\");\n}\n",
       ""},
      {"a window's own source", "reports/windows/frmX.cpp",
       "void f(printing::PriceListSource& grid) { grid.cell(r, 2); }\n", ""},
      {"a test's fake", "reports/tests/lists/t.cpp", "void f(printing::PriceListSource& grid) { grid.cell(r, 2); }\n",
       ""},
  };
  for (const Case& c : cases) {
    // Many cases share the comparison at the end of the loop; the trace puts the case's
    // description into a failure's message.
    SCOPED_TRACE(c.what);
    // A new folder for each case, removed at the end of its round. Two cases write
    // reports/StockNotes.cpp, and neither may see the other's text.
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(c.file));
    // Opening a file for writing does not make its folders, so they are made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failure here leaves the whole test, so the cases after it are not run; the comparison
    // below is an EXPECT and lets them go on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.source);
    // The text may still be in the file's buffer, and f lives until the end of the round. Without
    // closing it here the check could read an empty file.
    f.close();
    const QStringList expected = sources::expectedFindings(c.expected);
    // The lists are compared in order, so a case with several findings must name them in the order
    // the check returns them.
    EXPECT_EQ(sources::columnNumberFindings(dir.path()), expected);
  }
}

// A header's names for numbers reach the builders that include it.
TEST(ColumnNumbers, ANameForAColumnInAnIncludedHeaderIsFound) {
  QTemporaryDir dir;
  // Several files have to stand in one folder here, so the folder is made once and this writes
  // into it. The file is closed when the lambda returns, which is why no close is called.
  auto write = [&](const char* file, const char* text) {
    const QString path = dir.filePath(QString::fromUtf8(file));
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // An ASSERT inside a lambda leaves only the lambda: the test goes on, and the comparison at
    // the end then fails as well.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  // kPrice has no value of its own and follows kGoods = 2, so it must be reported as 3.
  write("reports/PriceColumns.h", "#pragma once\nenum PriceColumn { kGoods = 2, kPrice };\nconstexpr int kNote = 9;\n");
  write("reports/PriceLists.cpp",
        "#include \"reports/PriceColumns.h\"\n#include \"reports/Missing.h\"\n"
        "void f(printing::PriceListSource& grid) {\n  grid.cell(r, kPrice);\n  grid.cell(r, kNote);\n}\n");
  // Reads by the same kPrice but includes nothing, so the name stands for no number here. No
  // finding is expected, which shows that a header's names reach only the files that include it.
  write("reports/Other.cpp", "void f(printing::PriceListSource& grid) {\n  grid.cell(r, kPrice);\n}\n");
  // The list is in parentheses because the macro would otherwise take the comma between its two
  // texts for one between its own arguments.
  EXPECT_EQ(sources::columnNumberFindings(dir.path()),
            (QStringList{"reports/PriceLists.cpp:4: grid.cell read by the column kPrice, a name for the number 3",
                         "reports/PriceLists.cpp:5: grid.cell read by the column kNote, a name for the number 9"}));
}

}  // namespace
