// A window's save of a row it read goes through WriteChangedFields; and the check itself
// finds each way around it on a small tree made for it.
#include <gtest/gtest.h>

#include <QDir>

#include "RowWrites.h"
#include "SmallTree.h"
#include "SourceText.h"

namespace {

TEST(RowWrites, EveryWindowsSaveOfAReadRowGoesThroughWriteChangedFields) {
  const QStringList found = sources::rowWriteFindings(sources::kTree);
  EXPECT_TRUE(found.isEmpty()) << sources::joined(found);
}

// Each listing names a save that is there and still writes what it is listed for: a
// listing left over after its save was converted or renamed is found too.
TEST(RowWrites, EveryListedSaveIsThere) {
  for (const auto* list : {&sources::rowWritesAside(), &sources::rowWritesNotYetHeld()})
    for (const sources::RowWriteListing& l : *list) {
      const QString text = sources::readSource(QDir(sources::kTree).filePath(QString::fromLatin1(l.file)));
      EXPECT_TRUE(text.contains(QString::fromLatin1(l.function) + u'(')) << l.file << " " << l.function;
    }
}

TEST(RowWrites, EachWayAroundIsFound) {
  using Case = sources::RuleCase;
  const Case cases[] = {
      {"an UPDATE in a core's save", "x/XOperations.cpp",
       "void SaveThing(const Row& r) {\n  InOneTransactionTold([&] {\n"
       "    MainDb.Execute(QStringLiteral(\"UPDATE Things SET Name = ? WHERE Id = ?\"), 0, {r.name, r.id});\n"
       "    return true;\n  });\n}\n",
       "x/XOperations.cpp:3: SaveThing writes Things around WriteChangedFields"},
      {"a recordset's Edit in a member save", "x/clsThing.cpp",
       "bool clsThing::saveRemark(const QString& remark) {\n  dao::Recordset rs = open();\n  rs.Edit();\n"
       "  rs(\"Remark\") = remark;\n  rs.Update();\n  return true;\n}\n",
       "x/clsThing.cpp:3: saveRemark writes a row through a recordset's Edit around WriteChangedFields"},
      {"the data helper's EditRecord in an older window's save", "x/XStore.cpp",
       "void LoadFromFormThings(const std::vector<Row>& rows) {\n  for (const Row& r : rows)\n"
       "    EditRecord(QStringLiteral(\"SELECT * FROM Things WHERE Id = ?\"), {r.id}, {{\"Name\", r.name}});\n}\n",
       "x/XStore.cpp:3: LoadFromFormThings writes a row through EditRecord around WriteChangedFields"},
      {"an UPDATE written in lower case, its table bracketed", "x/XOperations.cpp",
       "void saveThing(int id) {\n  run(\"update [Things] set Name = 1\");\n}\n",
       "x/XOperations.cpp:2: saveThing writes Things around WriteChangedFields"},
      {"any write in a window itself", "x/windows/frmThing.cpp",
       "void frmThing::cmdOk_Click() {\n  MainDb.Execute(QStringLiteral(\"UPDATE Things SET Name = ?\"), 0, {1});\n}\n",
       "x/windows/frmThing.cpp:2: a window writes Things itself"},
      {"any write in the main window", "main_window/ThingSection.cpp",
       "void ThingSection::mnuThing_Click() {\n  MainDb.Execute(QStringLiteral(\"UPDATE Things SET Name = ?\"), 0, {1});\n}\n",
       "main_window/ThingSection.cpp:2: a window writes Things itself"},
      {"through WriteChangedFields", "x/XOperations.cpp",
       "void SaveThing(const Row& r) {\n  WriteChangedFields(QStringLiteral(\"Things\"), r.id, r.asRead, {{\"Name\", r.name}});\n}\n",
       ""},
      {"a write outside a save (a posting of its own)", "x/XOperations.cpp",
       "void RecountThings() {\n  MainDb.Execute(QStringLiteral(\"UPDATE Things SET Total = 0\"), 0);\n}\n", ""},
      {"only named in a comment", "x/XOperations.cpp",
       "void SaveThing(const Row& r) {\n  // never an UPDATE Things SET Name: another's change would be lost\n"
       "  WriteChangedFields(QStringLiteral(\"Things\"), r.id, r.asRead, {});\n}\n",
       ""},
      {"a window's own EditRecord command", "x/windows/frmThing.cpp",
       "void frmThing::Form_Load() {\n  grid->DblClick = [this] { EditRecord(); };\n}\n", ""},
      {"a call of a save, not its body", "x/XOperations.cpp",
       "void Post() {\n  if (SaveThing(r)) MainDb.Execute(QStringLiteral(\"UPDATE Things SET Total = 0\"), 0);\n}\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sources::SmallTree tree;
    tree.write(QString::fromLatin1(c.file), c.source);
    const QStringList expected = *c.expected ? QStringList{QString::fromUtf8(c.expected)} : QStringList{};
    EXPECT_EQ(sources::rowWriteFindings(tree.root()), expected);
  }
}

// Whatever its name, a core function a window calls, handing it values it gathered (a row,
// a list of rows, fields by name) or one value alone, and that writes a stored row around
// WriteChangedFields is found; one the windows never call is a posting of its own.
TEST(RowWrites, AnyFunctionAWindowHandsItsValuesIsFound) {
  sources::SmallTree tree;
  tree.write(QStringLiteral("x/windows/frmThing.cpp"),
             "void frmThing::cmdOk_Click() {\n  applyLines(lines_);\n  thing_.storeRow(row_);\n  RecountThings(id_);\n"
             "  ChangeFields(id_, fields_);\n  RenameThing(id_, name_);\n}\n");
  tree.write(QStringLiteral("x/XLines.cpp"),
             "Outcome applyLines(const std::vector<Line>& lines) {\n  for (const Line& l : lines)\n"
             "    MainDb.Execute(QStringLiteral(\"UPDATE Lines SET Qty = ? WHERE Id = ?\"), 0, {l.qty, l.id});\n}\n"
             "void RecountThings(std::int32_t id) {\n  MainDb.Execute(QStringLiteral(\"UPDATE Things SET Total = 0\"), 0);\n}\n"
             "void notCalled(const std::vector<Line>& lines) {\n  MainDb.Execute(QStringLiteral(\"UPDATE Lines SET Qty = 0\"), 0);\n}\n"
             "void RenameThing(std::int32_t id, const QString& name) {\n"
             "  MainDb.Execute(QStringLiteral(\"UPDATE Things SET Name = ?\"), 0, {name});\n}\n");
  tree.write(QStringLiteral("x/clsThing.cpp"),
             "bool clsThing::storeRow(const ThingRow& r) {\n  dao::Recordset rs = open(r.id);\n  rs.Edit();\n  rs.Update();\n"
             "  return true;\n}\n"
             "void ChangeFields(std::int32_t id, const FieldValues& fields) {\n"
             "  EditRecord(QStringLiteral(\"SELECT * FROM Things WHERE Id = ?\"), {id}, fields);\n}\n");
  EXPECT_EQ(sources::rowWriteFindings(tree.root(), {}, {}),
            (QStringList{"x/XLines.cpp:3: applyLines writes Lines around WriteChangedFields",
                         "x/XLines.cpp:6: RecountThings writes Things around WriteChangedFields",
                         "x/XLines.cpp:12: RenameThing writes Things around WriteChangedFields",
                         "x/clsThing.cpp:3: storeRow writes a row through a recordset's Edit around WriteChangedFields",
                         "x/clsThing.cpp:8: ChangeFields writes a row through EditRecord around WriteChangedFields"}));
}

// A value a window writes at once as the worker chooses it: a setter that writes it as it
// stands is found, one through WriteFieldAsRead is not, nor a recount listed aside; a
// window's shared setting through SetParTotal is found, through WriteChangedParTotal not.
TEST(RowWrites, AValueAWindowWritesAtOnceIsFound) {
  sources::SmallTree tree;
  tree.write(QStringLiteral("x/windows/frmThings.cpp"),
             "void frmThings::mnuGroup_Click() {\n  thing.setGroup(group, shownGroup_);\n  thing.setRank(rank);\n"
             "  RecountTotal(id_);\n}\n"
             "void frmThings::chOption_Click() {\n  SetParTotal(46, QStringLiteral(\"1\"));\n"
             "  WriteChangedParTotal(36, QStringLiteral(\"0\"), read_, now);\n}\n");
  tree.write(QStringLiteral("x/clsThing.cpp"),
             "void clsThing::setGroup(std::int32_t group, std::int32_t asRead) {\n"
             "  WriteFieldAsRead(QStringLiteral(\"Things\"), id_, QStringLiteral(\"Id_main\"), asRead, group);\n}\n"
             "void clsThing::setRank(std::int16_t rank) {\n"
             "  MainDb.Execute(QStringLiteral(\"UPDATE Things SET Rank = ? WHERE Id = ?\"), 0, {rank, id_});\n}\n"
             "double RecountTotal(std::int32_t id) {\n  MainDb.Execute(QStringLiteral(\"UPDATE Totals SET Sum = 1\"), 0);\n}\n");
  const std::vector<sources::RowWriteListing> aside = {{"x/clsThing.cpp", "RecountTotal", "Totals", "a total"}};
  EXPECT_EQ(sources::rowWriteFindings(tree.root(), aside, {}),
            (QStringList{"x/windows/frmThings.cpp:7: a window writes a shared setting through SetParTotal",
                         "x/clsThing.cpp:5: setRank writes Things around WriteChangedFields"}));
}

// The discount window's old write put back deeper than the function the window calls, and
// with its table put in by .arg(): found through every call down to it, and named by the
// table the text is given. A function no window reaches stays a posting of its own.
TEST(RowWrites, AWriteSeveralCallsDownOrWithItsTableByArgIsFound) {
  using Case = sources::RuleCase;
  const Case cases[] = {
      {"two calls below the one the window calls", "x/XSteps.cpp",
       "void SetDiscountStep(const Step& s) {\n  InOneTransactionTold([&] { return storeStep(s); });\n}\n"
       "bool storeStep(const Step& s) {\n  writeStep(s.id, s.sum);\n  return true;\n}\n"
       "void writeStep(std::int32_t id, double sum) {\n"
       "  MainDb.Execute(QStringLiteral(\"UPDATE Discount SET Sum = ? WHERE Id = ?\"), 0, {sum, id});\n}\n"
       "void unreached(std::int32_t id) {\n  MainDb.Execute(QStringLiteral(\"UPDATE Discount SET Sum = 0\"), 0);\n}\n",
       "x/XSteps.cpp:9: writeStep writes Discount around WriteChangedFields"},
      {"the table put in by .arg() as a text", "x/XSteps.cpp",
       "void SetDiscountStep(const Step& s) {\n"
       "  MainDb.Execute(QStringLiteral(\"UPDATE %1 SET %1.Sum = ? WHERE %1.Id = ?\").arg(QStringLiteral(\"Discount\")), 0,\n"
       "                 {s.sum, s.id});\n}\n",
       "x/XSteps.cpp:2: SetDiscountStep writes Discount around WriteChangedFields"},
      {"the table put in by .arg() from a name, its second place", "x/XSteps.cpp",
       "void SetDiscountStep(const Step& s) {\n  const QString table = stepTable();\n"
       "  MainDb.Execute(QStringLiteral(\"UPDATE [%2] SET %1 = ?\").arg(field(s), table), 0, {s.sum});\n}\n",
       "x/XSteps.cpp:3: SetDiscountStep writes table around WriteChangedFields"},
      {"one call down, the table by a chained .arg()", "x/XSteps.cpp",
       "void SetDiscountStep(const Step& s) {\n  put(s);\n}\n"
       "void put(const Step& s) {\n  run(QString(\"UPDATE %1 SET Sum = 1 WHERE %2\").arg(\"Discount\").arg(where(s)));\n}\n",
       "x/XSteps.cpp:5: put writes Discount around WriteChangedFields"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sources::SmallTree tree;
    tree.write(QStringLiteral("x/windows/frmDiscount.cpp"), "void frmDiscount::cmdOk_Click() {\n  SetDiscountStep(step_);\n}\n");
    tree.write(QString::fromLatin1(c.file), c.source);
    EXPECT_EQ(sources::rowWriteFindings(tree.root(), {}, {}), sources::expectedFindings(c.expected));
  }
  // Listed aside by the table .arg() gives it, the write is let through.
  sources::SmallTree tree;
  tree.write(QStringLiteral("x/windows/frmDiscount.cpp"), "void frmDiscount::cmdOk_Click() {\n  SetDiscountStep(step_);\n}\n");
  tree.write(QStringLiteral("x/XSteps.cpp"), cases[1].source);
  EXPECT_EQ(sources::rowWriteFindings(tree.root(), {{"x/XSteps.cpp", "SetDiscountStep", "Discount", "a total"}}, {}),
            QStringList{});
}

// A listed save is let through: one aside for its table only, one not yet held whole.
TEST(RowWrites, AListedSaveIsLetThroughByItsListing) {
  sources::SmallTree tree;
  tree.write(QStringLiteral("x/XTabs.cpp"),
             "Outcome saveGoods(int card) {\n  Execute(\"UPDATE Cards SET TotalSum = 1\");\n"
             "  Execute(\"UPDATE Lines SET Name = 1\");\n}\n");
  tree.write(QStringLiteral("y/YCard.cpp"), "bool SaveFields(int id) {\n  row.Edit();\n  Execute(\"UPDATE Y SET A = 1\");\n}\n");
  const std::vector<sources::RowWriteListing> aside = {{"x/XTabs.cpp", "saveGoods", "Cards", "a total"}};
  const std::vector<sources::RowWriteListing> notYet = {{"y/YCard.cpp", "SaveFields", "", "someone"}};
  EXPECT_EQ(sources::rowWriteFindings(tree.root(), aside, notYet),
            QStringList{"x/XTabs.cpp:3: saveGoods writes Lines around WriteChangedFields"});
  EXPECT_EQ(sources::rowWriteFindings(tree.root(), {}, {}).size(), 4);
}

}  // namespace
