// Colouring rows by state, and copying a journal to the clipboard.
#include <gtest/gtest.h>

#include "Clipboard.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "TempDatabase.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridClipboard.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "grid_fixture.h"
#include "qt_print.h"

using vb::FlexGrid;

namespace {

// Qt's parent link makes host delete the grid. The settings helpers work on the global MainDb, so
// SetUp points it at this test's own database.
struct Colours : ::testing::Test {
  QWidget host;
  FlexGrid* g = new FlexGrid(&host);
  vb::ScriptedDialogs dialogs;
  // The shared settings: the country (37) and the Belarusian rounding (39).
  testutils::TempDatabase main{{QStringLiteral("CREATE TABLE CartPar (Id COUNTER, Doc SHORT, Proc TEXT(255))")}};

  void SetUp() override { MainDb = main.db(); }
  // These globals outlive the fixture: without the reset a later test would inherit this one's
  // cost source, user status or a handle to its temporary database.
  void TearDown() override {
    MainDb = dao::Database();
    setCartWorkCostSource(nullptr);
    UserStatus = 0;
  }

  void fill(const std::vector<std::vector<QString>>& rows) { fillRows(g, rows); }
  // The grid reports the colour of its current cell only, so each call moves Row and Col and
  // leaves them there.
  std::uint32_t back(int r, int c) {
    g->setRow(r);
    g->setCol(c);
    return g->CellBackColor();
  }
};

}  // namespace

TEST_F(Colours, StatesAdviceAndColourNumbersPaintColumnOne) {
  fill({{"1", "", "1", "Заправка", "65535", "0"}, {"2", "", "2", "Рециклинг", "0", "255"}, {"3", "", "3", "", "x", ""}, {"4", "", "9", "", "", ""}});
  // The state is read from column 2: 1 gives yellow, 2 grey and 3 green, while 9 is no known
  // state.
  SetIdColor(g, 2, 0, 0);
  EXPECT_EQ(back(1, 1), kColorYellow);
  EXPECT_EQ(back(2, 1), kColorGrey);
  EXPECT_EQ(back(3, 1), kColorGreen);
  EXPECT_EQ(back(4, 1), 0u);  // another state keeps its colour

  // The advice text in column 3 decides now, and it overwrites earlier paint: row 3 has no advice,
  // so its green gives way to the zebra colour.
  SetAdviceColor(g, 3);
  EXPECT_EQ(back(1, 1), kColorYellow);
  EXPECT_EQ(back(2, 1), kColorGrey);
  EXPECT_EQ(back(3, 1), kZebraOdd);

  // 0, a text or nothing gives white; the second colour only paints real numbers.
  SetIdColorNew(g, 4, 0, 0, 5, 2);
  EXPECT_EQ(back(1, 1), 0xFFFFu);
  EXPECT_EQ(back(2, 1), kZebraOdd);
  EXPECT_EQ(back(3, 1), kZebraOdd);
  EXPECT_EQ(back(1, 2), 0u);
  EXPECT_EQ(back(2, 2), 255u);
  EXPECT_TRUE(g->Redraw());
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(Colours, CostColumnsShowTheWorksCostRoundedByTheCountrysRule) {
  // The id comes from column 0, so 12 costs 123 and 7 costs 73 before rounding.
  setCartWorkCostSource([](std::int32_t id) { return id * 10 + 3.0; });
  SetParTotal(39, QStringLiteral("1"));  // Belarusian prices in whole tens
  fill({{"12", "", "1", "old"}, {"7", "", "2", "old"}});
  SetIdColor(g, 2, 3, 0);
  EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("120"));  // 123 to whole tens
  EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("70"));

  // Column 2 is read as a colour number by SetIdColorNew, so it is 0 here, and the costs go back
  // to "old" to show whether column 3 gets written.
  fill({{"12", "", "0", "old"}, {"7", "", "0", "old"}});
  UserStatus = 2;
  SetIdColorNew(g, 2, 3, 0, 0, 0);
  EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("old"));  // only an administrator sees costs
  UserStatus = 1;
  // Setting 39 is still 1, so the country alone decides here: with 37 at 1 the cost stays 123,
  // with 2 it is rounded to 120.
  SetParTotal(37, QStringLiteral("1"));
  SetIdColorNew(g, 2, 3, 0, 0, 0);
  EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("123"));
  SetParTotal(37, QStringLiteral("2"));
  SetIdColorNew(g, 2, 3, 0, 0, 0);
  EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("120"));
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(Colours, TaskRowsAreColouredOnlyWhenMarked) {
  // Seventeen columns make 16 the last index. The colour stands there and the mark in column 15;
  // only the colour column is passed to SetIdColorTask.
  std::vector<std::vector<QString>> rows(3, std::vector<QString>(17));
  rows[0][15] = "1";
  rows[0][16] = "255";
  rows[1][15] = "0";
  rows[1][16] = "255";
  rows[2][16] = "255";  // empty mark counts as "0"
  fill(rows);
  SetIdColorTask(g, 16);
  EXPECT_EQ(back(1, 1), 255u);
  EXPECT_EQ(back(2, 1), 0u);
  EXPECT_EQ(back(3, 1), 0u);
}

TEST_F(Colours, SupplyRowsAndABadQuantityThatLeavesTheGridDrawing) {
  fill({{"", "3", "3"}, {"", "1", "0"}});
  SetSupplyColors(g, 1, 2);
  g->setRow(1);
  g->setCol(1);
  EXPECT_EQ(g->CellForeColor(), kColorBlueText);
  EXPECT_TRUE(g->CellFontBold());
  // Only the row moves; the current column is still 1 from the check above.
  g->setRow(2);
  EXPECT_EQ(g->CellForeColor(), 0u);
  EXPECT_FALSE(g->CellFontBold());

  // A text that is no number raises type mismatch, error 13. SetSupplyColors reports it in a
  // message box titled with its own name instead of letting it reach the caller.
  g->setTextMatrix(2, 2, QStringLiteral("много"));
  SetSupplyColors(g, 1, 2);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("SetSupplyColors"));
  EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(QStringLiteral("13 ")));
  EXPECT_TRUE(g->Redraw());  // not left frozen
}

// With a date, the flag chooses between two colours. Without one, a true flag gives 0xFFFF and a
// false flag returns the caller's default, here 0xEBEBEB.
TEST_F(Colours, RepairStateColours) {
  const struct {
    vb::Variant flag;
    const char* date;
    std::int32_t colour;
  } cases[] = {
      {vb::Variant(true), "01.02.2026", 0xCFFEC7},
      {vb::Variant(QStringLiteral("True")), "01.02.2026", 0xCFFEC7},
      {vb::Variant(false), "01.02.2026", 0x926CE8},
      {vb::Variant(true), "", 0xFFFF},
      {vb::Variant(false), "", 0xEBEBEB},
  };
  for (const auto& c : cases) EXPECT_EQ(AppReturnStateColor(c.flag, QString::fromUtf8(c.date), 0xEBEBEB), c.colour) << c.date;
  // A text that cannot be read as a Boolean yields 0, not the default 5 passed in, and the message
  // title carries the date.
  EXPECT_EQ(AppReturnStateColor(vb::Variant(QStringLiteral("может")), QStringLiteral("01.02.2026"), 5), 0);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Work: AppReturnStateColor 01.02.2026"));
}

TEST_F(Colours, TheClipboardGetsTheVisibleColumnsHeaderFirst) {
  fill({{"17", "1", "Иванов", ""}, {"18", "2", "Петров", ""}});
  for (int c = 0; c < 3; ++c) g->setTextMatrix(0, c, QStringList{"ID", "№", "Клиент"}[c]);
  // Zero width hides the ID column, so 17 and 18 must be missing from the copied text.
  g->setColWidth(0, 0);
  // A known text beforehand proves that answering No leaves the clipboard alone.
  vb::Clipboard::SetText(QStringLiteral("было"));

  dialogs.answer(vb::vbNo);
  SendGridToBuffer(g);
  EXPECT_EQ(vb::Clipboard::GetText(), QStringLiteral("было"));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Подтверждаете копирование в буфер содержимого журнала?"));
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
  EXPECT_EQ(dialogs.messages()[0].title, vb::appTitle());

  // Clearing drops the recorded messages, so index 0 is again the question and index 1 the report
  // that follows a Yes.
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  SendGridToBuffer(g);
  EXPECT_EQ(vb::Clipboard::GetText(), QStringLiteral("№\tКлиент\t\r\n1\tИванов\t\r\n2\tПетров\t\r\n"));
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[1].prompt, QStringLiteral("Скопировано в буфер строк журнала: 2"));
  EXPECT_EQ(dialogs.messages()[1].style, vb::vbInformation);

  // A grid without data rows leaves the clipboard as it was, and says so.
  g->setRows(1);
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  SendGridToBuffer(g);
  EXPECT_EQ(vb::Clipboard::GetText(), QStringLiteral("№\tКлиент\t\r\n1\tИванов\t\r\n2\tПетров\t\r\n"));
  EXPECT_EQ(dialogs.messages()[1].prompt, QStringLiteral("Скопировано в буфер строк журнала: 0"));
}

// A journal over years holds more rows than a 16-bit row number reaches; its last rows
// are coloured and found like the first ones, with no error box.
TEST_F(Colours, RowsPastThe16BitRangeAreColouredAndFound) {
  // A signed 16-bit number ends at 32767, so 40000 would wrap to -25536. The header takes row 0,
  // which makes kRows the index of the last data row.
  constexpr int kRows = 40000;
  g->setFixedCols(0);
  g->setCols(3);
  g->setRows(kRows + 1);
  g->setTextMatrix(kRows, 0, QStringLiteral("последняя"));
  g->setTextMatrix(kRows, 2, QStringLiteral("255"));
  SetIdColorOneRowNew(g, 2, kRows, 0, 0);
  EXPECT_EQ(back(kRows, 1), 255u);
  EXPECT_EQ(FlexFindRow(g, 0, QStringLiteral("последняя")), kRows);
  EXPECT_TRUE(dialogs.messages().empty());
}
