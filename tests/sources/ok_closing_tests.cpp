// A grid editor window that wires its own «Ok» closes only after storeBeforeClosing(), and
// one with its own close-box path asks first; its cell editor left for «Ok» or «Выход»
// waits for the button; and the check itself finds each way of wiring one, on a small
// tree made for it.
#include <gtest/gtest.h>

#include "OkClosing.h"
#include "SmallTree.h"

namespace {

// Proves two checks: okClosingFindings, for «Ok» and the close box, and editorLeavingFindings, for
// an editor that loses the focus. Each runs on the real tree, where it must find nothing yet
// report known files as read, and on small trees, where it must return the exact text of each
// case. A small tree starts with writeGridEditorWindows and then takes the case's one source. The
// two rules lean on each other: an editor that waits for the button leaves its text to the
// button's handler, which must take it in before the window closes.
TEST(OkClosing, EveryWindowsOwnOkStoresBeforeClosing) {
  // Collects what the check read. The loop below wants at least one entry for each file, not an
  // exact number, because one file can wire «Ok» in several ways.
  QStringList checked;
  const QStringList found = sources::okClosingFindings(sources::kTree, &checked);
  EXPECT_TRUE(found.isEmpty()) << sources::joined(found);
  // The windows that wire their own «Ok» are read: the rule holds for them, not for want
  // of them.
  for (const char* file : {"cartridges/windows/frmCart.cpp", "accounts/windows/frmAccount.cpp",
                           "accounts/windows/HandOverActForm.cpp", "warehouse/windows/frmWHInput.cpp",
                           "warehouse/windows/WriteOffDocumentForm.cpp", "foundation/ui/GridEditorForm.cpp"})
    EXPECT_TRUE(checked.filter(QString::fromLatin1(file) + u':').size() > 0) << file;
}

// Two messages are covered: closing with no storeBeforeClosing, and hiding the open editor ahead
// of it. The order counts as much as the call, so a handler that hides first is found even though
// storeBeforeClosing follows.
TEST(OkClosing, EachOkThatClosesAroundItIsFound) {
  using Case = sources::RuleCase;
  const Case cases[] = {
      {"a window's own cmbOk_Click storing only its edits", "x/windows/frmX.cpp",
       "void frmX::cmbOk_Click() {\n  if (!storeEdits()) return;\n  Unload();\n}\n",
       "x/windows/frmX.cpp:1: frmX's «Ok» closes without storeBeforeClosing"},
      {"the case of «Ok» in a window's cmbDoc_Click, the new record alone", "x/windows/frmX.cpp",
       "void frmX::cmbDoc_Click(int Index) {\n  switch (Index) {\n    case kExit:\n      if (!mayClose()) return;\n"
       "      Unload();\n      return;\n    case kOk:\n      if (!storeNewRecord() || !storeEdits()) return;\n"
       "      Unload();\n      return;\n    default:\n      GridEditorForm::cmbDoc_Click(Index);\n  }\n}\n",
       "x/windows/frmX.cpp:7: frmX's «Ok» closes without storeBeforeClosing"},
      {"a handler given to the button, of a window derived from another", "x/windows/frmXDoc.cpp",
       "frmXDoc::frmXDoc() {\n  cmbDoc[kOk]->Click = [this] {\n    InitAdds();\n"
       "    if (SaveDocument()) Unload();\n  };\n}\n",
       "x/windows/frmXDoc.cpp:2: frmXDoc's «Ok» closes without storeBeforeClosing"},
      {"the open editor hidden before its text is taken in, each way of wiring «Ok»", "x/windows/frmXDoc.cpp",
       "frmXDoc::frmXDoc() {\n  cmbDoc[kOk]->Click = [this] {\n    InitAdds();\n"
       "    if (storeBeforeClosing()) Unload();\n  };\n}\n"
       "void frmXDoc::cmbOk_Click() {\n  hideEditors();\n  if (!storeBeforeClosing()) return;\n  Unload();\n}\n"
       "void frmXDoc::cmbDoc_Click(int i) {\n  switch (i) {\n    case kOk:\n      txtWork[0]->setVisible(false);\n"
       "      if (!commitOpenEditorToClose() || !storeBeforeClosing()) return;\n      Unload();\n  }\n}\n",
       "x/windows/frmXDoc.cpp:14: frmXDoc's «Ok» hides the open editor before storeBeforeClosing\n"
       "x/windows/frmXDoc.cpp:2: frmXDoc's «Ok» hides the open editor before storeBeforeClosing\n"
       "x/windows/frmXDoc.cpp:7: frmXDoc's «Ok» hides the open editor before storeBeforeClosing"},
      {"the editor's text taken in first, then the editors hidden", "x/windows/frmX.cpp",
       "void frmX::cmbDoc_Click(int i) {\n  switch (i) {\n    case kOk:\n      if (!commitOpenEditorToClose()) return;\n"
       "      hideEditors();\n      if (!storeBeforeClosing()) return;\n      Unload();\n  }\n}\n",
       ""},
      {"each way through storeBeforeClosing", "x/windows/frmX.cpp",
       "void frmX::cmbOk_Click() {\n  if (storeBeforeClosing()) Unload();\n}\n"
       "frmX::frmX() {\n  cmbDoc[kOk]->Click = [this] { if (!storeBeforeClosing()) return; Unload(); };\n}\n"
       "void frmX::cmbDoc_Click(int i) {\n  switch (i) {\n    case kOk:\n      if (storeBeforeClosing()) Unload();\n"
       "      return;\n  }\n}\n",
       ""},
      {"«Ok» handed to the pattern, or closing nothing itself", "x/windows/frmX.cpp",
       "void frmX::cmbDoc_Click(int i) {\n  switch (i) {\n    case kOk:\n      if (commentMode()) return StoreRemark();\n"
       "      GridEditorForm::cmbDoc_Click(kOk);\n      return;\n    case kExit:\n      Unload();\n  }\n}\n"
       "frmX::frmX() {\n  cmbDoc[kOk]->Click = [this] { cmbOk_Click(); };\n}\n",
       ""},
      {"a window of another pattern, comments and texts", "y/windows/frmY.cpp",
       "void frmY::cmbOk_Click() {\n  Save();\n  Unload();\n}\n"
       "void frmXDoc::f() {\n  // frmX::cmbOk_Click() { Unload(); }\n  g(\"frmX::cmbOk_Click() { Unload(); }\");\n}\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sources::SmallTree tree;
    // The cases name frmX and frmXDoc without declaring them, so the common windows have to be in
    // the tree for these to count as grid editor windows. frmY stays outside the pattern, and its
    // plain Unload passes.
    tree.writeGridEditorWindows();
    tree.write(QString::fromUtf8(c.file), c.source);
    // A case with several findings holds them in one text with line breaks between them. The lists
    // are compared whole, so the order and the number of findings matter as well as the words.
    const QStringList expected = sources::expectedFindings(c.expected);
    EXPECT_EQ(sources::okClosingFindings(tree.root()), expected);
  }
}

// The close box is judged by the same okClosingFindings as «Ok», so the real-tree test at the top
// covers both.
TEST(OkClosing, EachCloseBoxThatClosesAroundTheQuestionIsFound) {
  using Case = sources::RuleCase;
  const Case cases[] = {
      {"a window's own Form_QueryUnload that only tidies up", "x/windows/frmX.cpp",
       "void frmX::Form_QueryUnload(int& Cancel, int UnloadMode) {\n  InitAdds();\n}\n",
       "x/windows/frmX.cpp:1: frmX's close box closes without mayClose"},
      {"one in the class of a window derived from another, storing only its edits", "x/windows/frmXDoc.h",
       "class frmXDoc final : public frmX {\n public:\n  void Form_QueryUnload(int& Cancel, int) override;\n"
       "  void Form_QueryUnload(int& Cancel, int m) override {\n    if (m != 0 && !storeEdits()) Cancel = 1;\n  }\n};\n",
       "x/windows/frmXDoc.h:4: frmXDoc's close box closes without mayClose"},
      {"asking, storing as «Ok», or handed on to the window it derives from", "x/windows/frmX.cpp",
       "void frmX::Form_QueryUnload(int& Cancel, int m) {\n  if (m != 0 && !mayClose()) Cancel = 1;\n}\n"
       "void frmXDoc::Form_QueryUnload(int& Cancel, int m) {\n  GridEditorForm::Form_QueryUnload(Cancel, m);\n"
       "  if (Cancel == 0) closePreview();\n}\n"
       "void frmXDoc::f() {\n  frmX::Form_QueryUnload(c, m);\n}\n",
       ""},
      {"a window of another pattern, comments and texts", "y/windows/frmY.cpp",
       "void frmY::Form_QueryUnload(int& Cancel, int) {\n  Cancel = 0;\n}\n"
       "void frmX::g() {\n  // void frmX::Form_QueryUnload(int& c, int) { c = 0; }\n"
       "  h(\"frmX::Form_QueryUnload(int& c, int) { c = 0; }\");\n}\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sources::SmallTree tree;
    // Given the case's file, unlike in the other two small-tree tests: the second case brings
    // x/windows/frmXDoc.h itself, with the class in it.
    tree.writeGridEditorWindows(QString::fromUtf8(c.file));
    tree.write(QString::fromUtf8(c.file), c.source);
    const QStringList expected = sources::expectedFindings(c.expected);
    EXPECT_EQ(sources::okClosingFindings(tree.root()), expected);
  }
}

// Runs the other check, on handlers of LostFocus. If leaving the editor committed or dropped the
// text while the focus was on its way to «Ok» or «Выход», the button's handler would come too late
// to decide about it.
TEST(OkClosing, EveryEditorLeftForOkOrExitWaitsForTheButton) {
  QStringList checked;
  const QStringList found = sources::editorLeavingFindings(sources::kTree, &checked);
  EXPECT_TRUE(found.isEmpty()) << sources::joined(found);
  // These files differ from those of the «Ok» test, because a window can handle the leaving of its
  // editor in another file than the one that wires its buttons.
  for (const char* file : {"cartridges/windows/frmCartEditors.cpp", "accounts/windows/HandOverActForm.cpp",
                           "warehouse/windows/StockDocumentForm.cpp", "foundation/ui/GridEditorForm.cpp",
                           "cartridges/windows/frmCartBill.cpp"})
    EXPECT_TRUE(checked.filter(QString::fromLatin1(file) + u':').size() > 0) << file;
}

TEST(OkClosing, EachEditorLeftAroundTheButtonsIsFound) {
  using Case = sources::RuleCase;
  const Case cases[] = {
      {"a handler given to the editor that commits whatever took the focus", "x/windows/frmX.cpp",
       "frmX::frmX() {\n  txtWork[0]->LostFocus = [this] {\n    if (txtWork[0]->Visible()) commit();\n  };\n}\n",
       "x/windows/frmX.cpp:2: frmX's editor is left for «Ok» or «Выход» without focusGoesToClose"},
      {"a window's own member that drops it", "x/windows/frmXDoc.cpp",
       "void frmXDoc::txtWork_LostFocus(int index) {\n  txtWork[index]->setVisible(false);\n}\n",
       "x/windows/frmXDoc.cpp:1: frmXDoc's editor is left for «Ok» or «Выход» without focusGoesToClose"},
      {"waiting for the button, or handed to the member", "x/windows/frmX.cpp",
       "frmX::frmX() {\n  txtWork[0]->LostFocus = [this] {\n    if (!focusGoesToClose()) commit();\n  };\n"
       "  txtWork[1]->LostFocus = [this] { txtWork_LostFocus(1); };\n}\n"
       "void frmX::txtWork_LostFocus(int i) {\n  if (focusGoesToClose()) return;\n  commit();\n}\n",
       ""},
      {"a window with its own editor, «Выход» and the question, committing on leaving", "z/windows/frmZ.cpp",
       "bool frmZ::mayClose() { return AskToSaveBeforeClosing(txtWork, [this] { return store(); }); }\n"
       "frmZ::frmZ() {\n  cmbDoc[kExit]->Click = [this] { if (mayClose()) Unload(); };\n"
       "  txtWork->LostFocus = [this] { if (txtWork->Visible()) SetWorkTxt(); };\n}\n"
       "void frmZ::txtWork_LostFocus() {\n  SetWorkTxt();\n}\n",
       "z/windows/frmZ.cpp:4: frmZ's editor is left for «Ok» or «Выход» without focusGoesToClose\n"
       "z/windows/frmZ.cpp:6: frmZ's editor is left for «Ok» or «Выход» without focusGoesToClose"},
      {"the same waiting for the button, or without the buttons, or keeping the text", "z/windows/frmZ.cpp",
       "bool frmZ::mayClose() { return AskToSaveBeforeClosing(txtWork, [this] { return store(); }); }\n"
       "frmZ::frmZ() {\n  txtWork->LostFocus = [this] { addToggle_.editorLeft(); };\n}\n"
       "void frmZ::txtWork_LostFocus() {\n  if (FocusGoesToAnyOf({cmbDoc[kOk], cmbDoc[kExit]})) return;\n  SetWorkTxt();\n}\n",
       ""},
      {"a window of its own editor without «Ok» or «Выход»", "z/windows/frmW.cpp",
       "bool frmW::mayClose() { return AskToSaveBeforeClosing(txtWork, [this] { return store(); }); }\n"
       "void frmW::txtWork_LostFocus() {\n  SetWorkTxt();\n}\n",
       ""},
      {"a window of another pattern", "y/windows/frmY.cpp",
       "frmY::frmY() {\n  txtWork[0]->LostFocus = [this] { commit(); };\n}\n"
       "void frmY::txtWork_LostFocus() {\n  commit();\n}\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sources::SmallTree tree;
    tree.writeGridEditorWindows();
    tree.write(QString::fromUtf8(c.file), c.source);
    const QStringList expected = sources::expectedFindings(c.expected);
    // The real-tree test passes a second argument to collect what was read; here the findings
    // alone are compared.
    EXPECT_EQ(sources::editorLeavingFindings(tree.root()), expected);
  }
}

}  // namespace
