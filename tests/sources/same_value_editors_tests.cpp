// A month view, a comment box or a text box over a grid editor window's cell ends on the cell's own
// value through closeOnCellValue, in every window that ends one; and the check itself
// finds each way of ending one around it, on a small tree made for it.
#include <gtest/gtest.h>

#include "SameValueEditors.h"
#include "SmallTree.h"

namespace {

// One call serves both halves of this test: it returns the findings and fills checked, which the
// loop below searches. A handler named in that loop which is later renamed or moved to another
// file fails the test even while the findings stay empty, so its entry has to follow it.
TEST(SameValueEditors, EveryMonthViewAndCommentBoxEndsOnTheCellsValueThroughOneFunction) {
  QStringList checked;
  const QStringList found = sources::sameValueFindings(sources::kTree, &checked);
  EXPECT_TRUE(found.isEmpty()) << sources::joined(found);
  // The handlers of the kind are read: the rule holds for them, not for want of them.
  for (const char* handler :
       {"cartridges/windows/frmCartEditors.cpp:* ocxCalendar_DateClick", "cartridges/windows/frmCartEditors.cpp:* StoreRemark",
        "cartridges/windows/frmCart.h:* commitComment", "service_centre/windows/frmAppCard.cpp:* ocxCalendar_DateClick",
        "service_centre/windows/frmAppCard.cpp:* commitComment", "accounts/windows/frmAccountCalendar.cpp:* ocxCalendar_DateClick",
        "foundation/ui/GridEditorForm.cpp:* commitComment", "cartridges/windows/frmCartEditors.cpp:* commitText"}) {
    // The text before the separator is the file and the text after it the function:
    // "cartridges/windows/frmCart.h:* commitComment" gives "cartridges/windows/frmCart.h" and
    // "commitComment". Both parts are used by index, so a new entry must hold the separator
    // exactly once.
    const QStringList parts = QString::fromLatin1(handler).split(QStringLiteral(":* "));
    bool read = false;
    // Whatever stands between the file and the function is ignored, so an edit that only shifts
    // lines breaks nothing. The colon ends the file's name and the space begins the function's, so
    // a longer name with the same ending is not taken for it.
    for (const QString& c : checked) read = read || (c.startsWith(parts[0] + u':') && c.endsWith(u' ' + parts[1]));
    EXPECT_TRUE(read) << handler;
  }
}

// The first four cases each end an editor around closeOnCellValue and must be found; the last two
// must give no finding, which guards against a check that reports too much.
TEST(SameValueEditors, EachEditorEndedAroundItIsFound) {
  using Case = sources::RuleCase;
  const Case cases[] = {
      {"a window's month view writing its day whatever it is", "x/windows/frmX.cpp",
       "void frmX::ocxCalendar_DateClick(vb::Date day) {\n  ocxCalendar->setVisible(false);\n"
       "  fgrWork->setTextMatrix(EditCell.Row, EditCell.Col, day.toDisplayText());\n  setDirty(0);\n}\n",
       "x/windows/frmX.cpp:1: frmX's ocxCalendar_DateClick ends its editor without closeOnCellValue"},
      {"a day handler given to the month view itself, or to a page's function", "x/windows/frmXDoc.cpp",
       "void frmXDoc::makeCalendar() {\n  ocxMonth->DateClick = [this](vb::Date d) {\n"
       "    fgrWork->setTextMatrix(1, 2, d.toDisplayText());\n  };\n}\n"
       "class XPage : public XPageBase {\n  XPage() {\n    month_->DateClick = [this](vb::Date d) { ended(d); };\n  }\n"
       "  void ended(vb::Date d) {\n    grid()->setTextMatrix(1, 2, d.toDisplayText());\n  }\n};\n",
       "x/windows/frmXDoc.cpp:2: frmXDoc's month view's DateClick ends its editor without closeOnCellValue\n"
       "x/windows/frmXDoc.cpp:8: frmXDoc's month view's DateClick ends its editor without closeOnCellValue"},
      {"a window's comment «Ok» journalling its text, in its class and out of it", "x/windows/frmX.h",
       "class frmX : public GridEditorForm {\n  bool commitComment() override {\n    journal(txtWork[1]->Text());\n"
       "    return GridEditorForm::commitComment();\n  }\n  void StoreRemark();\n};\n"
       "void frmX::StoreRemark() {\n  page()->storeRemark(txtWork[1]->Text());\n  ResetComment();\n}\n",
       "x/windows/frmX.h:2: frmX's commitComment ends its editor without closeOnCellValue\n"
       "x/windows/frmX.h:8: frmX's StoreRemark ends its editor without closeOnCellValue"},
      {"a window's own text box writing its text into its cell", "x/windows/frmX.cpp",
       "void frmX::commitText(int i) {\n  fgrWork->setTextMatrix(EditCell.Row, 2, txtWork[i]->Text());\n  setDirty(0);\n}\n",
       "x/windows/frmX.cpp:1: frmX's commitText ends its editor without closeOnCellValue"},
      {"each way through closeOnCellValue, or handed on to one that goes through it", "x/windows/frmX.cpp",
       "void frmX::ocxCalendar_DateClick(vb::Date day) {\n"
       "  if (closeOnCellValue(ocxCalendar, fgrWork, sameDay(cell(), day))) return;\n  write(day);\n}\n"
       "frmX::frmX() {\n  ocxCalendar->DateClick = [this](vb::Date d) { ocxCalendar_DateClick(d); };\n}\n"
       "void frmX::StoreRemark() {\n  if (closeOnCellValue(txtWork[1], fgrWork, same())) return;\n"
       "  store(txtWork[1]->Text());\n  ResetComment();\n}\n"
       "bool frmX::commitComment() {\n  StoreRemark();\n  return true;\n}\n"
       "void frmX::cmbDoc_Click(int i) {\n  if (commentMode()) ResetComment();\n}\n"
       "void frmX::commitText(int i) {\n  if (textKept(i)) return;\n  fgrWork->setTextMatrix(1, 2, txtWork[i]->Text());\n}\n"
       "bool frmX::textKept(int i) {\n  return closeOnCellValue(txtWork[i], fgrWork, same(i));\n}\n"
       "class XPage : public XPageBase {\n  XPage() {\n    month_->DateClick = [this](vb::Date d) { ended(d); };\n  }\n"
       "  void ended(vb::Date d) {\n    if (card().closeOnCellValue(month_, grid(), same(d))) return;\n  }\n};\n",
       ""},
      {"a window of another pattern, comments and texts", "y/windows/frmY.cpp",
       "void frmY::ocxCalendar_DateClick(vb::Date d) {\n  write(d);\n}\n"
       "void frmX::f() {\n  // void frmX::ocxCalendar_DateClick(vb::Date d) { write(d); }\n"
       "  g(\"frmX::commitComment() { ResetComment(); }\");\n}\n",
       ""},
  };
  for (const Case& c : cases) {
    // All cases share the one comparison below, so the trace is what tells which of them failed.
    SCOPED_TRACE(c.what);
    // Made anew inside the loop, so that a handler written for one case is not among the findings
    // of the next; several cases use the same file name.
    sources::SmallTree tree;
    tree.writeGridEditorWindows(QString::fromUtf8(c.file));
    tree.write(QString::fromUtf8(c.file), c.source);
    const QStringList expected = sources::expectedFindings(c.expected);
    // The whole lists are compared, so a finding too many, a missing one or a changed order fails
    // alike.
    EXPECT_EQ(sources::sameValueFindings(tree.root()), expected);
  }
}

}  // namespace
