/*
 * Checks how an editor window is brought up to its least size over successive resizes, which
 * objects count as having a tag, and which clipboard texts can be split into rows and fields.
 */
#include <gtest/gtest.h>

#include "Clipboard.h"
#include "Form.h"
#include "Label.h"
#include "Menu.h"
#include "Timer.h"
#include "foundation/ui/WorkForms.h"

// A call raises one side at most. With no minimum given, 7995 by 4995 first becomes 9360 wide and
// only the second call makes it 6720 high; at 10005 the width already passes, so the first call
// raises the height.
TEST(EditorSizes, WidthFirstThenHeightOnTheNextResize) {
  struct Case {
    int width, height, minWidth, minHeight;
    int afterFirstW, afterFirstH, afterSecondH;
  } cases[] = {
      {7995, 4995, 0, 0, 9360, 4995, 6720},  // twips in whole pixels of 15
      {10005, 4995, 0, 0, 10005, 6720, 6720},
      {10005, 7995, 0, 0, 10005, 7995, 7995},
      {6000, 3000, 7500, 4500, 7500, 3000, 4500},
  };
  for (const auto& c : cases) {
    vb::Form form(QStringLiteral("frmDoc"));
    form.Move(0, 0, c.width, c.height);
    RestrictFormSize(&form, c.minWidth, c.minHeight);
    EXPECT_EQ(form.Width(), c.afterFirstW);
    EXPECT_EQ(form.Height(), c.afterFirstH);
    RestrictFormSize(&form, c.minWidth, c.minHeight);
    EXPECT_EQ(form.Height(), c.afterSecondH);
  }

  vb::Form form(QStringLiteral("frmDoc"));
  form.Move(0, 0, 9000, 6000);
  // The same two steps with a fixed least size of 11505 by 7395.
  FormMinSize(&form);
  EXPECT_EQ(form.Width(), 11505);
  EXPECT_EQ(form.Height(), 6000);
  FormMinSize(&form);
  EXPECT_EQ(form.Height(), 7395);
}

TEST(EditorSizes, TagsAndClipboardLines) {
  vb::Form form(QStringLiteral("frmDoc"));
  vb::Label label(form.client(), QStringLiteral("lbInfo"));
  vb::Timer timer(&form, QStringLiteral("tmTest"));
  QObject plain;
  EXPECT_TRUE(HasTagProperty(&label, &form));
  EXPECT_TRUE(HasTagProperty(&form, nullptr));
  EXPECT_TRUE(HasTagProperty(&timer, &form));
  EXPECT_FALSE(HasTagProperty(&plain, &form));
  EXPECT_FALSE(HasTagProperty(nullptr, &form));

  vb::Clipboard::SetText(QStringLiteral("a\tb\r\nc\td"));
  EXPECT_TRUE(SplitClipboard());
  vb::Clipboard::SetText(QStringLiteral("a\tb\nc"));
  EXPECT_FALSE(SplitClipboard());
  vb::Clipboard::Clear();
  EXPECT_FALSE(SplitClipboard());
}
