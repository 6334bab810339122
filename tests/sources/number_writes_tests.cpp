// A series' number is written only by a posting that passes the series' rule; and the
// check itself finds each way around it on a small tree made for it.
#include <gtest/gtest.h>

#include <QDir>

#include "NumberWrites.h"
#include "SmallTree.h"
#include "SourceText.h"

namespace {

// Holds the source tree to one way of writing a series' number and proves the check that does so.
// The real tree must give no findings, the list of writes set aside must still name functions that
// can be found, and small trees must give the exact finding for each way around the rule. The
// middle test guards the first: a stale entry in that list would excuse a write nobody makes any
// more.
TEST(NumberWrites, EverySeriesNumberIsWrittenThroughTheSeriesRule) {
  const QStringList found = sources::numberWriteFindings(sources::kTree);
  EXPECT_TRUE(found.isEmpty()) << sources::joined(found);
}

TEST(NumberWrites, EveryListedWriteIsThere) {
  // An entry is only as good as its file and function, so a function that is renamed or moved to
  // another file needs its entry changed with it. The search is for the name followed by an
  // opening bracket.
  for (const sources::NumberWriteListing& l : sources::numberWritesAside()) {
    const QString text = sources::readSource(QDir(sources::kTree).filePath(QString::fromLatin1(l.file)));
    EXPECT_TRUE(text.contains(QString::fromLatin1(l.function) + u'(')) << l.file << " " << l.function;
  }
}

TEST(NumberWrites, EachWayAroundIsFound) {
  using Case = sources::RuleCase;
  const Case cases[] = {
      {"an UPDATE of a number", "x/XNumbers.cpp",
       "void Renumber(int id, const QString& n) {\n"
       "  MainDb.Execute(QStringLiteral(\"UPDATE AccountActT SET [Number] = ? WHERE Id = ?\"), 0, {n, id});\n}\n",
       "x/XNumbers.cpp:2: Renumber writes the number of AccountActT around the series' rule"},
      {"an INSERT naming the number", "x/XNumbers.cpp",
       "int AddAct(const QString& n) {\n"
       "  MainDb.Execute(QStringLiteral(\"INSERT INTO VcartT ([Date], Number) VALUES (?, ?)\"), 0, {d, n});\n}\n",
       "x/XNumbers.cpp:2: AddAct writes the number of VcartT around the series' rule"},
      {"a recordset's number in a function that opens the table", "x/XNumbers.cpp",
       "int AddAccount(const QString& n) {\n  dao::Recordset rs = open(\"SELECT * FROM AccountT WHERE Id = 0\");\n"
       "  rs.AddNew();\n  rs(\"Number\") = vb::Variant(n);\n  rs.Update();\n}\n",
       "x/XNumbers.cpp:4: AddAccount writes the number of AccountT around the series' rule"},
      {"the row's fields written with no rule called", "x/XNumbers.cpp",
       "void SaveAct(const Act& a) {\n  WriteChangedFields(QStringLiteral(\"VcartT\"), a.id, a.asRead, fields(a));\n}\n",
       "x/XNumbers.cpp:2: SaveAct writes the number of VcartT around the series' rule"},
      {"the number typed over through NumberToWrite", "x/XNumbers.cpp",
       "void SaveAct(const Act& a) {\n  const QString n = NumberToWrite(s, o, y, a.number, a.read, false);\n"
       "  WriteChangedFields(QStringLiteral(\"VcartT\"), a.id, a.asRead, fields(a, n));\n}\n",
       ""},
      {"a new row inside InsertNumbered", "x/XNumbers.cpp",
       "int AddAccount() {\n  return InsertNumbered(s, o, [&](const QString& n) {\n"
       "    dao::Recordset rs = open(\"SELECT * FROM AccountT WHERE Id = 0\");\n    rs(\"Number\") = vb::Variant(n);\n"
       "  });\n}\n",
       ""},
      {"another table's number, or another field", "x/XNumbers.cpp",
       "void Save(int id) {\n  MainDb.Execute(QStringLiteral(\"UPDATE AppRepair SET [Number] = 1\"), 0);\n"
       "  MainDb.Execute(QStringLiteral(\"UPDATE AccountT SET [Sum] = 1\"), 0);\n}\n",
       ""},
      {"only named in a comment", "x/XNumbers.cpp",
       "void Save(int id) {\n  // never an UPDATE AccountT SET Number here\n}\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sources::SmallTree tree;
    tree.write(QString::fromLatin1(c.file), c.source);
    // The second argument is empty here, while the real-tree test leaves it to its default.
    EXPECT_EQ(sources::numberWriteFindings(tree.root(), {}), sources::expectedFindings(c.expected));
  }
}

}  // namespace
