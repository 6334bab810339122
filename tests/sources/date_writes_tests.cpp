// A dated record's date is written only by a posting that keeps it to the open periods;
// and the check itself finds each way around it on a small tree made for it.
#include <gtest/gtest.h>

#include <QDir>

#include "DateWrites.h"
#include "SmallTree.h"
#include "SourceText.h"

namespace {

TEST(DateWrites, EveryRecordsDateIsWrittenThroughThePeriodsRule) {
  const QStringList found = sources::dateWriteFindings(sources::kTree);
  EXPECT_TRUE(found.isEmpty()) << sources::joined(found);
}

TEST(DateWrites, EveryListedWriteIsThere) {
  // A listing whose function was renamed or moved to another file fails here, so the list cannot
  // keep entries for code that is gone. The search is for the name with an opening bracket
  // straight after it.
  for (const sources::DateWriteListing& l : sources::dateWritesAside()) {
    const QString text = sources::readSource(QDir(sources::kTree).filePath(QString::fromLatin1(l.file)));
    EXPECT_TRUE(text.contains(QString::fromLatin1(l.function) + u'(')) << l.file << " " << l.function;
  }
}

TEST(DateWrites, EachWayAroundIsFound) {
  using Case = sources::RuleCase;
  const Case cases[] = {
      {"an UPDATE of a date", "x/XDates.cpp",
       "void Redate(int id, vb::Date d) {\n"
       "  MainDb.Execute(QStringLiteral(\"UPDATE WHInputT SET WHInputT.[Date] = ? WHERE WHInputT.Id = ?\"), 0, {d, id});\n}\n",
       "x/XDates.cpp:2: Redate writes the date of WHInputT around the periods' rule"},
      {"an INSERT naming the bill's date", "x/XDates.cpp",
       "int AddBill(vb::Date d) {\n"
       "  MainDb.Execute(QStringLiteral(\"INSERT INTO CartBillT (DateBill, WorkerFrom) VALUES (?, ?)\"), 0, {d, 1});\n}\n",
       "x/XDates.cpp:2: AddBill writes the date of CartBillT around the periods' rule"},
      {"a row added by name, the table as a constant of the file", "x/XDates.cpp",
       "const QString kIssues = QStringLiteral(\"WHOutputT\");\n"
       "int AddIssue(vb::Date d) {\n  return AddRecord(kIssues, {{\"Date\", d}});\n}\n",
       "x/XDates.cpp:3: AddIssue writes the date of WHOutputT around the periods' rule"},
      {"a recordset's date in a function that opens the table", "x/XDates.cpp",
       "int AddPayment(vb::Date d) {\n  dao::Recordset rs = open(\"SELECT * FROM AccountPay WHERE Id = 0\");\n"
       "  rs.AddNew();\n  rs(\"Date\") = vb::Variant(d);\n  rs.Update();\n}\n",
       "x/XDates.cpp:4: AddPayment writes the date of AccountPay around the periods' rule"},
      {"a helper one of whose callers does not check", "x/XDates.cpp",
       "void writeHeader(const H& h) {\n  WriteChangedFields(QStringLiteral(\"VcartT\"), h.id, h.asRead, fields(h));\n}\n"
       "bool Save(const H& h) {\n  writeHeader(h);\n  return DatesInOpenPeriods(h.had, h.date);\n}\n"
       "void SaveQuietly(const H& h) {\n  writeHeader(h);\n}\n",
       "x/XDates.cpp:2: writeHeader writes the date of VcartT around the periods' rule"},
      {"the check called, by the function or a helper of its file", "x/XDates.cpp",
       "bool kept(int id) {\n  return DatesInOpenPeriods(std::nullopt, stored(id));\n}\n"
       "bool Save(const H& h) {\n  WriteChangedFields(QStringLiteral(\"WHInBills\"), h.id, h.asRead, fields(h));\n"
       "  return kept(h.id);\n}\n"
       "int Add(vb::Date d) {\n  if (!DatesInOpenPeriods(std::nullopt, d)) return 0;\n"
       "  return rows::insert(QStringLiteral(\"WHInputT\"), {{\"Date\", d}});\n}\n",
       ""},
      {"a helper whose every caller checks", "x/XDates.cpp",
       "void writeHeader(const H& h) {\n  WriteChangedFields(QStringLiteral(\"VcartT\"), h.id, h.asRead, fields(h));\n}\n"
       "bool Save(const H& h) {\n  writeHeader(h);\n  return DatesInOpenPeriods(h.had, h.date);\n}\n",
       ""},
      {"a new row inside InsertNumbered", "x/XDates.cpp",
       "int AddAccount() {\n  return InsertNumbered(s, o, [&](const QString& n) {\n"
       "    dao::Recordset rs = open(\"SELECT * FROM AccountT WHERE Id = 0\");\n    rs(\"Date\") = vb::Variant(d);\n"
       "  });\n}\n",
       ""},
      {"another field, another table's date, a date only read", "x/XDates.cpp",
       "void Save(int id) {\n  MainDb.Execute(QStringLiteral(\"UPDATE WHOutputT SET [Sum] = 1 WHERE [Date] < ?\"), 0);\n"
       "  MainDb.Execute(QStringLiteral(\"UPDATE AppRepair SET [Date] = Now()\"), 0);\n"
       "  rs = open(\"SELECT [Date] FROM AccountT\");\n}\n",
       ""},
      {"only named in a comment", "x/XDates.cpp", "void Save(int id) {\n  // never an UPDATE AccountT SET [Date] here\n}\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh tree for each case keeps one case's file from adding findings to the next; most
    // cases use the same path.
    sources::SmallTree tree;
    tree.write(QString::fromLatin1(c.file), c.source);
    // The whole list is compared, so a surplus finding fails a case just as a missing one does.
    EXPECT_EQ(sources::dateWriteFindings(tree.root(), {}), sources::expectedFindings(c.expected));
  }
}

}  // namespace
