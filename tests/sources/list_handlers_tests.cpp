// A list over a grid cell that ends on the row it opened on says so through
// closeOnOpenedRow before it changes anything; and the check itself finds each handler
// that skips it, on a small tree made for it.
#include <gtest/gtest.h>

#include "ListHandlers.h"
#include "SmallTree.h"

namespace {

// Puts listHandlerFindings to two uses: on the real source tree, where it must find nothing, and
// on small trees built case by case, where it must return the exact text written beside the case.
// The real-tree test also takes the list of handlers the check read and holds it against known
// files, so an empty result cannot come from reading nothing. In the small-tree test each case
// gets a fresh tree with the same base windows plus one source of its own. A finding is plain text
// of path, line and message, so a change of wording breaks the comparison too.
TEST(ListHandlers, EveryListOverACellEndsOnItsOwnRowThroughCloseOnOpenedRow) {
  // Filled through the pointer passed below. The filters look for a path followed by a colon and
  // want exactly one entry for each file, so a second entry for one of these files fails the test
  // as surely as none.
  QStringList checked;
  const QStringList found = sources::listHandlerFindings(sources::kTree, &checked);
  EXPECT_TRUE(found.isEmpty()) << sources::joined(found);
  // The grid editor's own and the windows' own handlers are read: the rule holds for
  // them, not for want of them; a header's list is none of them.
  for (const char* file : {"foundation/ui/GridEditorForm.cpp", "cartridges/windows/frmCart.cpp",
                           "accounts/windows/frmAccount.cpp", "staff/windows/frmPeriods.cpp",
                           "cartridge_setup/windows/frmCartSpec.cpp", "cartridge_setup/windows/frmCartSpecPrice.cpp",
                           "cartridges/windows/frmCartModelProp.cpp", "accounts/windows/AccountDocumentsPage.cpp",
                           "service_centre/windows/frmAppCardStates.cpp"})
    EXPECT_EQ(checked.filter(QString::fromLatin1(file) + u':').size(), 1) << file;
  // The filter takes any entry that contains the text, so this bars every path or class with
  // frmCartBill in it, not one file alone.
  EXPECT_EQ(checked.filter(QStringLiteral("frmCartBill")), QStringList{});
}

TEST(ListHandlers, EachHandlerThatSkipsItIsFound) {
  using Case = sources::RuleCase;
  const Case cases[] = {
      {"a grid editor window's own handler of the pattern's list", "x/windows/frmX.cpp",
       "frmX::frmX() {\n  cbmWork->Find = [this] { cbmWork_Find(); };\n}\n"
       "void frmX::cbmWork_Find() {\n  listChosen(currentTab(), fgrWork->Row(), 0, cbmWork->Code(), cbmWork->Text());\n"
       "  setDirty(currentTab());\n}\n",
       "x/windows/frmX.cpp:2: frmX's list cbmWork ends on its own row without closeOnOpenedRow"},
      {"a list of a window's own laid over its grid, the handler a member defined in its class",
       "y/windows/frmY.cpp",
       "class StatesPage : public Page {\n public:\n  StatesPage() {\n"
       "    cbmWH_->Find = [this] { workerChosen(); };\n  }\n"
       "  void open() { cbmWH_->OpenOverCell(history_, 0, 100, QString(), 0); }\n"
       "  void workerChosen() {\n    journal_ << QStringLiteral(\"Установка\");\n  }\n};\n",
       "y/windows/frmY.cpp:4: StatesPage's list cbmWH_ ends on its own row without closeOnOpenedRow"},
      {"handed on to the pattern's handler, by name or through the window's own", "x/windows/frmX.cpp",
       "frmX::frmX() {\n  cbmWork->Find = [this] {\n    if (!page().listFound()) cbmWork_Find();\n  };\n}\n"
       "void frmXDoc::f() {\n  cbmWork->Find = [this] { cbmWork_Find(); };\n}\n"
       "void frmXDoc::cbmWork_Find() {\n  if (taken()) return;\n  GridEditorForm::cbmWork_Find();\n}\n",
       ""},
      {"its own handler that asks first, itself or through a helper of the window it derives from",
       "y/windows/frmY.cpp",
       "class StatesPage : public Page {\n  StatesPage() {\n    cbmWH_->Find = [this] { workerChosen(); };\n"
       "    list->Find = [this, i] { chosen(i); };\n  }\n"
       "  void open(GridListEditor* list) {\n    cbmWH_->OpenOverCell(g, 0, 1, t, 0);\n"
       "    list->OpenOverCell(g, 0, 1, t, 0);\n  }\n"
       "  void workerChosen() {\n    if (cbmWH_->closeOnOpenedRow(history_)) return;\n    journal();\n  }\n};\n"
       "void StatesPage::chosen(int i) {\n  if (keptRow()) return;\n}\n"
       "void Page::keptRow() {\n  return list->closeOnOpenedRow(grid);\n}\n",
       ""},
      {"a list not over a cell: a header's, a window of another pattern, comments and texts",
       "z/windows/frmZ.cpp",
       "frmZ::frmZ() {\n  cbmWorkerTo = makeOcxComboListEditor(c, QStringLiteral(\"cbmWorkerTo\"));\n"
       "  cbmWorkerTo->Find = [this] { headerChanged_ = true; };\n"
       "  cbmWork->Find = [this] { chosen(); };\n}\n"
       "void frmZ::f() {\n  // cbmWorkerTo->OpenOverCell(grid, 0, 1, t, 0);\n"
       "  g(\"cbmWorkerTo->OpenOverCell(grid, 0, 1, t, 0);\");\n}\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sources::SmallTree tree;
    tree.write(QStringLiteral("foundation/ui/GridEditorForm.h"), "class GridEditorForm : public vb::Form {\n};\n");
    // The base keeps the rule itself: ViewCombo opens cbmWork over a cell and cbmWork_Find asks
    // closeOnOpenedRow first. The third case leans on this, since its handlers only hand on to
    // this one.
    tree.write(QStringLiteral("foundation/ui/GridEditorForm.cpp"),
               "GridEditorForm::GridEditorForm() {\n  cbmWork->Find = [this] { cbmWork_Find(); };\n}\n"
               "void GridEditorForm::ViewCombo(int col) {\n  cbmWork->OpenOverCell(fgrWork, 0, 1, t, 0);\n}\n"
               "void GridEditorForm::cbmWork_Find() {\n  if (cbmWork->closeOnOpenedRow(fgrWork)) return;\n"
               "  listChosen(0, 0, 0, 0, t);\n}\n");
    // Stands between frmX and GridEditorForm, so the cases on frmX also cover a window two steps
    // down from the grid editor.
    tree.write(QStringLiteral("foundation/ui/Paged.h"), "class Paged : public GridEditorForm {\n};\n");
    tree.write(QStringLiteral("x/windows/frmX.h"), "class frmX final : public Paged {\n};\n");
    tree.write(QStringLiteral("x/windows/frmXDoc.h"), "class frmXDoc : public GridEditorForm {\n};\n");
    // frmZ comes straight from vb::Form, so its cbmWork handler in the last case has no grid
    // editor behind it and must not be reported.
    tree.write(QStringLiteral("z/windows/frmZ.h"), "class frmZ : public vb::Form {\n};\n");
    tree.write(QString::fromUtf8(c.file), c.source);
    const QStringList expected = sources::expectedFindings(c.expected);
    EXPECT_EQ(sources::listHandlerFindings(tree.root()), expected);
  }
}

}  // namespace
