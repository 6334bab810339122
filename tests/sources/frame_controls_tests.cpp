// No page of a tabbed window names one of its frame's controls; and the check itself
// finds each way a page could, on a small tree made for it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FrameControls.h"
#include "SmallTree.h"

namespace {

TEST(FrameControls, NoPageNamesItsFramesControls) {
  QStringList checked;
  // The second argument gathers the paths of the pages that were read. Without it an empty result
  // could also mean that the search had found no pages.
  const QStringList found = sources::frameControlFindings(QStringLiteral(KARVO_SOURCE_TREE), &checked);
  EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
  // Every card's pages are read: the rule holds for them, not for want of them.
  for (const char* page : {"cartridges/windows/CartPage.h", "cartridges/windows/CartWorksPage.cpp",
                           "cartridges/windows/CartWorksPageSpecification.cpp", "cartridges/windows/CartGoodsPage.cpp",
                           "service_centre/windows/AppCardPage.h", "service_centre/windows/frmAppCardGoods.cpp",
                           "service_centre/windows/frmAppCardStates.cpp", "staff/windows/frmTaskMain.cpp",
                           "accounts/windows/AccountPage.h", "accounts/windows/AccountDocumentsIssue.cpp"})
    EXPECT_TRUE(checked.contains(QString::fromLatin1(page))) << page;
}

// A frame over the pattern's form, a page base and its pages, as the tree lays them out.
const char* const kForm =
    "#pragma once\n"
    "class GridEditorForm : public vb::Form {\n"
    " public:\n"
    "  vb::FlexGrid* fgrWork = nullptr;\n"
    "  vb::ControlArray<vb::TextBox> txtWork;  // 0 the cell editor\n"
    "  std::unique_ptr<GridListEditor> cbmWork;\n"
    "  vb::SSTab* tbDoc = nullptr;\n"
    "  void ViewText(int col, int index);\n"
    "  int currentTab() const { return tab_; }\n"
    " private:\n"
    "  int tab_ = 0;\n"
    "};\n";
// The frame's controls come from two places: chSum, stWork and lbGrad are its own, while tbDoc,
// txtWork and cbmWork come from GridEditorForm, so the base class has to be read as well. The
// methods are there for contrast. tabs() and sumBox() hand out a control itself, the second from a
// definition outside the class, while adding() and picture() give only a value taken from one.
const char* const kFrame =
    "#pragma once\n"
    "#include \"foundation/ui/GridEditorForm.h\"\n"
    "class frmX : public GridEditorForm {\n"
    "  Q_OBJECT\n"
    " public:\n"
    "  static constexpr auto FormName = \"frmX\";\n"
    "  struct Typed {\n    QString text;\n    int col = 0;\n  };\n"
    "  Typed typed(int index) const;\n"
    "  void closeList();\n"
    "  vb::CheckBox* chSum = nullptr;\n"
    "  GoodsSearchBox* stWork = nullptr;\n"
    "  vb::ControlArray<vb::Label> lbGrad;\n"
    "  bool adding() const { return chSum->Value() == 1; }\n"
    "  vb::SSTab* tabs() const { return tbDoc; }\n"
    "  vb::CheckBox* sumBox() const;\n"
    "  QPixmap picture() const { return lbGrad[0]->Picture(); }\n"
    " private:\n"
    "  QString verdict_;\n"
    "  std::array<std::unique_ptr<XPage>, 2> pages_;\n"
    "};\n"
    "inline vb::CheckBox* frmX::sumBox() const { return this->chSum; }\n";
// A page gets at its frame in two ways here, through the constructor's parameter and through
// card(). The cases use both.
const char* const kPageBase =
    "#pragma once\n"
    "#include \"x/windows/frmX.h\"\n"
    "class XPage : public GridEditorPage {\n"
    " public:\n"
    "  explicit XPage(frmX& card) : GridEditorPage(card), card_(card) {}\n"
    " protected:\n"
    "  frmX& card() const { return card_; }\n"
    "};\n";

TEST(FrameControls, EachWayAPageNamesAControlIsFound) {
  using Case = sources::RuleCase;
  const Case cases[] = {
      {"the pattern's editor through card()", "x/windows/XGoodsPage.cpp",
       "class XGoodsPage : public XPage {\n  void f() {\n    card().txtWork[0]->setAlignment(2);\n  }\n};\n",
       "x/windows/XGoodsPage.cpp:3: a page of frmX names its control txtWork"},
      {"the frame's own control wired in a constructor", "x/windows/XGoodsPage.cpp",
       "class XGoodsPage : public XPage {\n public:\n  explicit XGoodsPage(frmX& card) : XPage(card) {\n"
       "    card.chSum->Click = [this] { sums(); };\n  }\n};\n",
       "x/windows/XGoodsPage.cpp:4: a page of frmX names its control chSum"},
      {"a control reached through another name, in a page's member defined apart", "x/windows/XWorksPageSpec.cpp",
       "void XWorksPage::found() {\n  frmX& c = card();\n  int g = c.stWork->CodeGrp();\n"
       "  c . lbGrad[1]->setCaption(\"\");\n  auto* w = &card();\n  w->chSum->setValue(0);\n}\n",
       "x/windows/XWorksPageSpec.cpp:3: a page of frmX names its control stWork\n"
       "x/windows/XWorksPageSpec.cpp:4: a page of frmX names its control lbGrad\n"
       "x/windows/XWorksPageSpec.cpp:6: a page of frmX names its control chSum"},
      {"a control through the frame's getter of it, inline or defined apart", "x/windows/XGoodsPage.cpp",
       "class XGoodsPage : public XPage {\n  void f() {\n    card().tabs()->setTab(1);\n"
       "    if (card().sumBox ()->Value() == 1) g(card().picture());\n    frmX& c = card();\n    h(c.tabs());\n  }\n};\n",
       "x/windows/XGoodsPage.cpp:3: a page of frmX names its control tbDoc through tabs()\n"
       "x/windows/XGoodsPage.cpp:4: a page of frmX names its control chSum through sumBox()\n"
       "x/windows/XGoodsPage.cpp:6: a page of frmX names its control tbDoc through tabs()"},
      {"the window as the forms' list gives it, and a control found by its name", "x/windows/XWorksPageSpec.cpp",
       "void XWorksPage::found() {\n  vb::Forms::get<frmX>().chSum->setValue(0);\n  auto& w = Forms::get<frmX>();\n"
       "  w.stWork->show();\n  auto* g = grid()->parentWidget()->findChild<vb::FlexGrid*>(QStringLiteral(\"lbGrad\"));\n"
       "  auto* o = parent()->findChild<QWidget*>(QStringLiteral(\"other\"));  // findChild<QWidget*>(\"chSum\")\n}\n",
       "x/windows/XWorksPageSpec.cpp:2: a page of frmX names its control chSum\n"
       "x/windows/XWorksPageSpec.cpp:4: a page of frmX names its control stWork\n"
       "x/windows/XWorksPageSpec.cpp:5: a page of frmX finds its control lbGrad by name"},
      {"the page base itself", "x/windows/XPage.cpp",
       "void XPage::listChosen(int, int) { card().cbmWork->control()->setVisible(card().tbDoc->Tab() == 1); }\n",
       "x/windows/XPage.cpp:1: a page of frmX names its control cbmWork\n"
       "x/windows/XPage.cpp:1: a page of frmX names its control tbDoc"},
      {"the frame's members, comments, texts, the page's own names and another window's controls", "x/windows/XGoodsPage.cpp",
       "class XGoodsPage : public XPage {\n  void f() {\n    card().closeList();\n    const auto t = card().typed(0);\n"
       "    if (card().adding()) g(t.col, t.text);  // not card().txtWork\n"
       "    h(QStringLiteral(\"card().chSum\"), card().currentTab());\n    found.stWorkName = 1;\n"
       "    if (const auto& parts = mainWindowParts(); parts.stWork) parts.stWork->setVisible(true);\n  }\n};\n",
       ""},
      {"the frame's own files", "x/windows/frmXEditors.cpp",
       "void frmX::closeList() { cbmWork->control()->setVisible(false); this->chSum->setValue(0); }\n"
       "void frmX::handTo() { if (XPage* p = page(1)) p->controlUsed(XPage::Control::Sums); }\n",
       ""},
      {"a test's fixture", "x/windows/tests/card/t.cpp",
       "class XTestPage : public XPage {\n  void f() { card().txtWork[0]->setText(\"\"); }\n};\n", ""},
      {"every frame's pages, none left out", "y/windows/YPage.cpp",
       "class YPage : public GridEditorPage {\n  explicit YPage(frmAccount& card);\n  frmAccount& card() const;\n"
       "  void f() { card().txtWork[0]->setText(\"\"); }\n};\n",
       "y/windows/YPage.cpp:4: a page of frmAccount names its control txtWork"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    // The folders are made first because QFile creates a file but not its path. The file is closed
    // when f goes out of scope, so the text is on disk before the check reads the tree.
    auto write = [&](const QString& file, const char* text) {
      const QString path = dir.filePath(file);
      QDir().mkpath(QFileInfo(path).path());
      QFile f(path);
      // ASSERT_TRUE leaves only the lambda, not the test, and it needs a function returning void,
      // so the lambda must not be given a result.
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(text);
    };
    // These files are the same for every case. They are what tells the check which class is a
    // frame, which members are its controls and which classes are its pages.
    write(QStringLiteral("foundation/ui/GridEditorForm.h"), kForm);
    write(QStringLiteral("x/windows/frmX.h"), kFrame);
    write(QStringLiteral("x/windows/XPage.h"), kPageBase);
    // The cases in XWorksPageSpec.cpp hold only a member function. That XWorksPage derives from
    // XPage, and so is a page of frmX, can be learnt from this header alone.
    write(QStringLiteral("x/windows/XWorksPage.h"), "#pragma once\nclass XWorksPage final : public XPage {\n void found();\n};\n");
    // A second frame with no controls of its own: its txtWork comes wholly from GridEditorForm. It
    // shows that a page is matched with its own frame, since the finding must name frmAccount and
    // not frmX.
    write(QStringLiteral("y/windows/frmAccount.h"),
          "#include \"foundation/ui/GridEditorForm.h\"\nclass frmAccount : public GridEditorForm {\n};\n");
    // No case uses the path of a common file, so this write replaces none of them. A new case must
    // keep to that or it would change the frame it is tested against.
    write(QString::fromUtf8(c.file), c.source);
    const QStringList expected = sources::expectedFindings(c.expected);
    EXPECT_EQ(sources::frameControlFindings(dir.path()), expected);
  }
}

// The frame's own files hand a page's hooks of the pattern through the paged frame and
// cast to no one page's class; a hook of its own page base, or a cast to that base, is
// theirs to call.
TEST(FrameControls, AFrameReachesItsPagesOnlyThroughThePagedFrame) {
  sources::SmallTree tree;
  tree.write(QStringLiteral("foundation/ui/GridEditorForm.h"), kForm);
  tree.write(QStringLiteral("x/windows/frmX.h"), kFrame);
  tree.write(QStringLiteral("x/windows/XPage.h"), kPageBase);
  tree.write(QStringLiteral("x/windows/XWorksPage.h"), "#pragma once\nclass XWorksPage final : public XPage {\n void found();\n};\n");
  tree.write(QStringLiteral("x/windows/frmXEditors.cpp"),
             "void frmX::cbmWork_Find() {\n"
             "  if (XPage* p = page(tab)) p->listChosen(row, col, code, text);\n"
             "  tabPage(currentTab()).deleteRow(fgrWork->Row());\n"
             "  static_cast<XWorksPage*>(page(1))->found();\n"
             "  listChosen(tab, row, col, code, text);\n"
             "  page(1)->controlUsed(XPage::Control::Sums);\n"
             "  XPage& base = static_cast<XPage&>(tabPage(0));\n"
             "}\n");
  // The same hook called from a page's file brings no finding, because this rule binds the frame's
  // files.
  tree.write(QStringLiteral("x/windows/XWorksPage.cpp"),
             "void XWorksPage::found() { if (XPage* p = other()) p->deleteRow(1); }\n");
  EXPECT_EQ(sources::frameControlFindings(tree.root()),
            (QStringList{"x/windows/frmXEditors.cpp:2: the frame frmX calls its page's listChosen past the paged frame",
                         "x/windows/frmXEditors.cpp:3: the frame frmX calls its page's deleteRow past the paged frame",
                         "x/windows/frmXEditors.cpp:4: the frame frmX casts to its page XWorksPage"}));
}

// Nothing casts to one page's class but the tests: not a page reaching another page, not
// a helper that hands a page out by its class, wherever it is; the page base is everyone's.
TEST(FrameControls, NoSourceCastsToOnePagesClass) {
  sources::SmallTree tree;
  tree.write(QStringLiteral("foundation/ui/GridEditorForm.h"), kForm);
  tree.write(QStringLiteral("x/windows/frmX.h"), kFrame);
  tree.write(QStringLiteral("x/windows/XPage.h"), kPageBase);
  // Both pages share one header here, so the check has to take every page class from a file and
  // not just the first.
  tree.write(QStringLiteral("x/windows/XWorksPage.h"),
             "#pragma once\nclass XWorksPage final : public XPage {\n void found();\n};\n"
             "class XGoodsPage final : public XPage {\n void sums();\n};\n");
  tree.write(QStringLiteral("x/windows/XWorksPage.cpp"),
             "XGoodsPage& goodsPage(const frmX& card) {\n  return static_cast<XGoodsPage&>(card.page(2));\n}\n"
             "void XWorksPage::found() {\n  XPage& base = static_cast<XPage&>(card().page(2));\n"
             "  if (auto* g = dynamic_cast<const XGoodsPage *>(&base)) g->sums();\n}\n");
  tree.write(QStringLiteral("x/windows/XReportSource.cpp"),
             "QString XReportSource::sum() const {\n  return static_cast<const XWorksPage&>(w().page(1)).sum();  // a cast\n}\n");
  // This file lies outside any windows folder and is neither a page nor a frame, yet its cast
  // counts. The cast to int shows that only page classes matter.
  tree.write(QStringLiteral("app/Blanks.cpp"),
             "QString date(const frmX& f) { return reinterpret_cast<XGoodsPage*>(f.page(2))->date(); }\n"
             "int width(double w) { return static_cast<int>(w); }\n");
  // The same helper as in XWorksPage.cpp, but under tests, where such a cast is allowed.
  tree.write(QStringLiteral("x/windows/tests/pages.h"),
             "inline XGoodsPage& goodsPage(const frmX& card) { return dynamic_cast<XGoodsPage&>(card.page(2)); }\n");
  // The findings are expected by path and then by line, not in the order the files were written
  // above. The wording also differs from that for a frame's own file, which says that the frame
  // casts to its page.
  EXPECT_EQ(sources::frameControlFindings(tree.root()),
            (QStringList{"app/Blanks.cpp:1: a cast to the page XGoodsPage of frmX",
                         "x/windows/XReportSource.cpp:2: a cast to the page XWorksPage of frmX",
                         "x/windows/XWorksPage.cpp:2: a cast to the page XGoodsPage of frmX",
                         "x/windows/XWorksPage.cpp:6: a cast to the page XGoodsPage of frmX"}));
}

}  // namespace
