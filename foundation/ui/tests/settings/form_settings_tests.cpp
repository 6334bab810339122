/*
 * Checks how window geometry and grid column widths travel between numbered settings and the
 * controls. Each test stores a slash-separated text with SetPar, lets the settings function apply
 * it, and compares the control with the expected numbers. Bad input shows up either as a message
 * caught by dialogs or as a size left unchanged.
 */
#include "Clipboard.h"
#include "FlexGrid.h"
#include "Form.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/tests/settings/stores_fixture.h"

namespace {
struct Geometry {
  int top, left, width, height;
  friend bool operator==(const Geometry&, const Geometry&) = default;
};
Geometry geometry(const vb::Form& f) { return {f.Top(), f.Left(), f.Width(), f.Height()}; }
}  // namespace

// Parts are applied in the order top, left, width, height until one fails. With 1500/3000/9000 the
// first three take effect and the height stays 4500; after x the good 9000 and 6000 are not
// applied either. 15,5 is read as 15.
TEST_F(StoresTest, FormGeometryFromItsSetting) {
  struct Case {
    const char* stored;
    Geometry expected;
    bool fails;
  } cases[] = {
      {"1500/3000/9000/6000", {1500, 3000, 9000, 6000}, false},
      {"1500/3000/9000", {1500, 3000, 9000, 4500}, true},  // the fourth part is missing
      {"1500/x/9000/6000", {1500, 1500, 7500, 4500}, true},
      {"15,5/30/9000/6000", {15, 30, 9000, 6000}, false},
  };
  for (const auto& c : cases) {
    dialogs.clear();
    vb::Form form(QStringLiteral("frmTest"));
    form.Move(1500, 1500, 7500, 4500);
    SetPar(87, QString::fromUtf8(c.stored));
    SetSize(&form, 87);
    EXPECT_EQ(geometry(form), c.expected) << c.stored;
    ASSERT_EQ(dialogs.messages().size(), c.fails ? 1u : 0u) << c.stored;
    if (c.fails) { EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral(" SetSize")); }
  }

  // Without a stored geometry the form keeps its size and moves to a quarter of the screen.
  vb::Form form(QStringLiteral("frmTest"));
  form.Move(0, 0, 7500, 4500);
  SetSize(&form, 88);
  EXPECT_EQ(geometry(form), (Geometry{vb::Screen::Height() / 4, vb::Screen::Width() / 4, 7500, 4500}));
}

// The cases share one grid, so their order matters: the empty text in the last row expects the
// widths left by the row before it. There x kept its 600 and the ninth entry, 99, had no column to
// go to.
TEST_F(StoresTest, ColumnWidthsAppliedOnlyFromAFullList) {
  vb::Form form(QStringLiteral("frmTest"));
  auto* grid = new vb::FlexGrid(form.client(), QStringLiteral("fgrWork"));
  grid->setCols(8);
  for (int i = 0; i < 8; ++i) grid->setColWidth(i, 600);
  auto widths = [&] {
    QStringList w;
    for (int i = 0; i < grid->Cols(); ++i) w << QString::number(grid->ColWidth(i));
    return w.join(u'/');
  };

  struct Case {
    const char* stored;
    const char* expected;
  } cases[] = {
      {"1/2/3/4/5/6", "600/600/600/600/600/600/600/600"},        // fewer than 7 entries
      {"1/2/3/4/5/6/7", "600/600/600/600/600/600/600/600"},      // fewer than the columns
      {"0/900/x/1200/1500/1500/1500/1500/99", "0/900/600/1200/1500/1500/1500/1500"},
      {"", "0/900/600/1200/1500/1500/1500/1500"},
  };
  for (const auto& c : cases) {
    SetPar(52, QString::fromUtf8(c.stored));
    ColumnWidthRead(grid, 52);
    EXPECT_EQ(widths(), QString::fromUtf8(c.expected)) << c.stored;
  }

  // While the main form is loading nothing is written, so setting 53 still reads as its default.
  MainFormLoading = true;
  ColumnWidthWrite(grid, 53);
  MainFormLoading = false;
  EXPECT_EQ(ReadPar(53, QString()), QString());
  ColumnWidthWrite(grid, 53);
  EXPECT_EQ(ReadPar(53, QString()), QStringLiteral("0/900/600/1200/1500/1500/1500/1500"));
  EXPECT_TRUE(dialogs.messages().empty());
}
