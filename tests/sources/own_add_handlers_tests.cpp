// A window's own handler of «Добавить» asks AddToggle::keepsRow before adding ends, and
// the check itself finds each way of wiring one that does not, on a small tree made for it.
#include <gtest/gtest.h>

#include "OwnAddHandlers.h"
#include "SmallTree.h"

namespace {

TEST(OwnAddHandlers, EveryWindowsOwnAddAsksBeforeAddingEnds) {
  QStringList checked;
  const QStringList found = sources::ownAddHandlerFindings(sources::kTree, &checked);
  EXPECT_TRUE(found.isEmpty()) << sources::joined(found);
  // The windows with a handler of their own are read: the rule holds for them, not for
  // want of them.
  for (const char* file : {"cartridges/windows/frmCart.cpp", "cartridges/windows/frmCartBill.cpp",
                           "cartridge_setup/windows/frmCartSpec.cpp", "cartridge_setup/windows/frmCartSpecPrice.cpp",
                           "clients/windows/frmSetupMarket.cpp", "accounts/windows/HandOverActLinking.cpp"})
    EXPECT_TRUE(checked.filter(QString::fromLatin1(file) + u':').size() > 0) << file;
}

TEST(OwnAddHandlers, EachOwnAddThatEndsAddingWithoutAskingIsFound) {
  struct Case {
    const char* what;
    const char* source;
    const char* expected;  // "" when nothing is to be found
  };
  const Case cases[] = {
      {"a window's own chNew_Click dropping the new row",
       "void frmX::chNew_Click() {\n  if (chNew->Value() == vb::vbChecked) return AddRecord();\n"
       "  if (ExistEmptyString(fgrWork, 0)) fgrWork->setRows(fgrWork->Rows() - 1);\n}\n",
       "x/windows/frmX.cpp:1: frmX's «Добавить» ends adding without AddToggle::keepsRow"},
      {"a handler given to the button with a body of its own",
       "frmX::frmX() {\n  chNew->Click = [this] {\n    if (chNew->Value() != vb::vbChecked) removeWaitingRow();\n  };\n}\n",
       "x/windows/frmX.cpp:2: frmX's «Добавить» ends adding without AddToggle::keepsRow"},
      {"one handing on to itself by the window's name",
       "void frmX::chNew_Click() {\n  if (busy) frmX::chNew_Click();\n  removeWaitingRow();\n}\n",
       "x/windows/frmX.cpp:1: frmX's «Добавить» ends adding without AddToggle::keepsRow"},
      {"asking, or handing on to the grid editor's or another handler read itself",
       "void frmX::chNew_Click() {\n  if (chNew->Value() != vb::vbChecked && addToggle_.keepsRow(false)) return;\n}\n"
       "void frmX::chNew_ClickAct() {\n  chNew_Click();\n}\n"
       "void frmX::chNewOther_Click() {\n  GridEditorForm::chNew_Click();\n}\n"
       "frmX::frmX() {\n  chNew->Click = [this] { if (tab == 0) chNew_ClickAct(); else chNew_Click(); };\n}\n",
       ""},
      {"the grid editor's own, one set aside, comments and texts",
       "void GridEditorForm::chNew_Click() {\n  removeWaitingRow();\n}\n"
       "void frmSetupMarket::chNewOrgan_Click() {\n  saveIfDirty(0);\n}\n"
       "void frmX::f() {\n  // void frmX::chNew_Click() { drop(); }\n  g(\"chNew->Click = [this] { drop(); };\");\n}\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sources::SmallTree tree;
    tree.write(QStringLiteral("x/windows/frmX.cpp"), c.source);
    const QStringList expected = *c.expected ? QString::fromUtf8(c.expected).split(u'\n') : QStringList{};
    EXPECT_EQ(sources::ownAddHandlerFindings(tree.root()), expected);
  }
}

}  // namespace
