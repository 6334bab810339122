// Grid utilities: rows and selection, finding, the tests before saving, editors over a
// cell, header alignment, sorting by date and the formats of rows.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <numeric>

#include "Dialogs.h"
#include "FlexGrid.h"
#include "Twips.h"
#include "VbError.h"
#include "foundation/ui/GridFigures.h"
#include "foundation/ui/GridUtils.h"
#include "grid_fixture.h"
#include "qt_print.h"

using vb::FlexGrid;

namespace {

struct GridUtils : ::testing::Test {
  QWidget host;
  FlexGrid* g = new FlexGrid(&host);
  vb::ScriptedDialogs dialogs;

  void fill(const std::vector<std::vector<QString>>& rows) { fillRows(g, rows); }
  QStringList column(int c) const {
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
    return out;
  }
};

}  // namespace

TEST_F(GridUtils, SelectRowSelectsTheWholeRowAndScrollsToIt) {
  g->setRows(10);
  g->setCols(6);
  g->setRow(2);
  SelectRow(g, 0, 5, false, true);
  EXPECT_EQ(g->Row(), 2);
  SelectRow(g, 3, 5, false, true);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(g->RowSel(), 3);
  EXPECT_EQ(g->Col(), 0);
  EXPECT_EQ(g->ColSel(), 5);
  EXPECT_EQ(g->TopRow(), 3);
  FlexResetSelection(g);
  EXPECT_EQ(g->Row() + g->RowSel() + g->Col() + g->ColSel(), 0);
}

TEST_F(GridUtils, RemoveRowCutsTheLastDataRowOrRemovesTheCurrentOne) {
  fill({{"1", "a"}, {"2", "b"}, {"3", "c"}});
  g->setRow(2);
  RemoveRow(g);
  EXPECT_EQ(column(0), (QStringList{"1", "3"}));
  RemoveRow(g);
  RemoveRow(g);
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(g->Col(), 0);
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(GridUtils, AddEmptyStringAppendsAZebraRowAndScrollsWhenTheGridIsFull) {
  fill({{"1", "a"}});
  g->setHeight(g->RowHeight(0) * 5);
  AddEmptyString(g);
  EXPECT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->Row(), 2);
  g->setCol(1);
  EXPECT_EQ(g->CellBackColor(), kZebraEven);
  EXPECT_EQ(g->TopRow(), 1);  // 5 rows fit, less 2: not yet full
  AddEmptyString(g);
  AddEmptyString(g);
  EXPECT_EQ(g->Rows(), 5);
  EXPECT_EQ(g->CellBackColor(), kZebraEven);
  g->setRow(3);
  EXPECT_EQ(g->CellBackColor(), kZebraOdd);
  EXPECT_EQ(g->TopRow(), 3);
  EXPECT_EQ(g->ScrollBars(), 2);
}

TEST_F(GridUtils, FindingRowsByTextAndById) {
  EXPECT_EQ(FlexFindRowById(5, g, 0), 0);  // a grid with its empty data row only
  g->setRows(1);
  EXPECT_EQ(FlexFindRowById(0, g, 0), 0);
  fill({{"12", "Иванов"}, {"", "Петров"}, {"7", "Сидоров"}});
  EXPECT_EQ(FlexFindRowById(7, g, 0), 3);
  EXPECT_EQ(FlexFindRowById(0, g, 0), 2);  // an empty cell is the id 0
  EXPECT_EQ(FlexFindRow(g, 1, QStringLiteral("Петров")), 2);
  EXPECT_EQ(FlexFindRow(g, 1, QStringLiteral("петров")), 0);
  g->setTextMatrix(1, 0, QStringLiteral("x"));
  EXPECT_THROW(FlexFindRowById(7, g, 0), vb::Error);
}

TEST_F(GridUtils, DuplicateAndEmptinessTests) {
  g->setRows(1);
  EXPECT_FALSE(ExistEmptyString(g, 0));
  fill({{"Картридж", "HP"}, {"Тонер", "HP"}, {"", "Canon"}});
  EXPECT_TRUE(FlexValueExists(g, 0, 2, QStringLiteral("Картридж")));
  EXPECT_FALSE(FlexValueExists(g, 0, 1, QStringLiteral("Картридж")));  // only the row itself
  EXPECT_TRUE(FlexPairExists(g, 0, 1, 1, QStringLiteral("ТонерHP")));
  EXPECT_FALSE(FlexPairExists(g, 0, 1, 2, QStringLiteral("ТонерHP")));
  EXPECT_TRUE(ExistEmptyString(g, 0));
  EXPECT_FALSE(ExistEmptyString(g, 1));
}

TEST_F(GridUtils, YesNoColumns) {
  fill({{"1"}, {"True"}, {"-1"}, {"0"}, {"False"}, {""}, {"Да"}});
  GridSetYesNo(g, 0);
  EXPECT_EQ(column(0), (QStringList{"Да", "Да", "Да", "Нет", "Нет", "Нет", "Нет"}));
}

TEST_F(GridUtils, SortByDatePutsCellsWithoutADateFirstAscendingAndLastDescending) {
  fill({{"1", "05.03.2026"}, {"2", "нет"}, {"3", "28.02.2026"}, {"4", "01.12.2025"}, {"5", ""}});
  FlexSortByDate(g, 1, 3);
  EXPECT_EQ(column(0), (QStringList{"2", "5", "4", "3", "1"}));
  FlexSortByDate(g, 1, 4);
  EXPECT_EQ(column(0), (QStringList{"1", "3", "4", "2", "5"}));
  EXPECT_EQ(g->Cols(), 2);
}

TEST_F(GridUtils, EditorsOverACell) {
  fill({{"1", "a", "b", "c", "d", "e"}});
  const int widths[] = {0, 1000, 1200, 1300, 1400, 1500};
  for (int c = 0; c < 6; ++c) g->setColWidth(c, widths[c]);
  g->setRow(1);
  ColumnWidthLeft(3, 15, g);
  EXPECT_EQ(EditCell.Col, 3);
  EXPECT_EQ(EditCell.Row, 1);
  EXPECT_EQ(EditCell.Left, 2200);
  EXPECT_EQ(EditCell.Width, 2700);  // this page's editor spans columns 3 and 4
  ColumnWidthLeft(4, 15, g);
  EXPECT_EQ(EditCell.Width, 1400);

  EditCell = GridCellPos{};
  FlexColumnAtX(2200, 0, g);  // exactly on a border: no column
  EXPECT_EQ(EditCell.Col, 0);
  EXPECT_EQ(EditCell.Width, 0);
  FlexColumnAtX(2201, 0, g);
  EXPECT_EQ(EditCell.Col, 3);
  EXPECT_EQ(EditCell.Left, 2200);
  EXPECT_EQ(EditCell.Width, 1300);
  EXPECT_EQ(g->Col(), 0);
  EXPECT_EQ(g->ColSel(), 5);
}

// A double click on a grid scrolled sideways opens the column under the pointer, its
// editor laid over that column as shown: not the column that stood there unscrolled.
TEST_F(GridUtils, TheColumnUnderAPointOfAScrolledGridIsTheOneShownThere) {
  fill({{"1", "a", "b", "c", "d", "e"}});
  for (int c = 0; c < 6; ++c) g->setColWidth(c, 3000);
  g->Move(0, 0, 6000, 2000);
  host.resize(800, 400);
  host.show();
  QTableView* view = host.findChild<QTableView*>();
  ASSERT_NE(view, nullptr);
  view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
  QCoreApplication::processEvents();
  const int scrolled = g->ScrollLeft();
  ASSERT_GT(scrolled, 3000) << "the grid must scroll past its first column";

  const int x = 100;  // just inside the control's left edge
  int expected = -1;
  for (int c = 0, left = -scrolled; c < g->Cols(); left += g->ColWidth(c), ++c)
    if (left < x && left + g->ColWidth(c) > x) expected = c;
  ASSERT_GT(expected, 0);
  EXPECT_EQ(FlexColumnUnder(g, x), expected);
  FlexColumnAtX(x, 0, g);
  EXPECT_EQ(EditCell.Col, expected);
  EXPECT_EQ(EditCell.Left, expected * 3000 - scrolled);  // where the column shows
}

TEST_F(GridUtils, TitleCentredOnlyInColumnsWiderThan99Twips) {
  fill({{"1", "a", "b"}});
  g->setColWidth(0, 99);
  g->setColWidth(1, 100);
  g->setColWidth(2, 0);
  SetTitleCenter(g);
  EXPECT_EQ(g->Row(), 0);
  EXPECT_EQ(g->Col(), 2);
  const int expected[] = {vb::flexAlignLeftCenter, vb::flexAlignCenterCenter, vb::flexAlignLeftCenter};
  for (int c = 0; c < 3; ++c) {
    g->setCol(c);
    EXPECT_EQ(g->CellAlignment(), expected[c]) << c;
  }
}

TEST_F(GridUtils, MarkMaxRowMarksTheFirstGreatestPositiveValue) {
  struct Case {
    std::vector<std::vector<QString>> rows;
    int marked;
  } cases[] = {
      {{{"5"}, {"9"}, {"9"}}, 2},
      {{{"0"}, {""}, {"-3"}}, 0},
  };
  for (const auto& c : cases) {
    fill(c.rows);
    g->setCols(2);  // row colours leave column 0 alone
    MarkMaxRow(g, 0);
    for (int r = 1; r < g->Rows(); ++r) {
      g->setRow(r);
      g->setCol(1);
      EXPECT_EQ(g->CellForeColor(), r == c.marked ? 0xFF0000u : 0u) << r;
    }
  }
  fill({{"40000"}});
  EXPECT_THROW(MarkMaxRowInt(g, 0), vb::Error);  // past a 16-bit integer, as it always was
}

TEST_F(GridUtils, SelectRowColorMarksOneRowInOneColumn) {
  fill({{"1", "a"}, {"2", "b"}, {"3", "c"}});
  g->setBackColorSel(0x9C5542);
  FlexSelectRowColor(g, 2, 1);
  const std::uint32_t back[] = {kZebraOdd, 0x9C5542, kZebraOdd};
  const std::uint32_t fore[] = {0, 0xFFFFFF, 0};
  for (int r = 1; r <= 3; ++r) {
    g->setRow(r);
    g->setCol(1);
    EXPECT_EQ(g->CellBackColor(), back[r - 1]);
    EXPECT_EQ(g->CellForeColor(), fore[r - 1]);
  }
  FlexSelectRowColor(g, 2, 1);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_TRUE(g->Redraw());
}

TEST_F(GridUtils, ColumnWidthsFromAListAndItsShortfall) {
  fill({{"1", "a", "b"}});
  FlexMSColWidth(g, {vb::Variant(0), vb::Variant(1500), vb::Variant(QStringLiteral("2000"))});
  EXPECT_EQ(g->ColWidth(2), 2000);
  FlexMSColWidth(g, {vb::Variant(10)});
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Work:FlexMSColWidth "));
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbCritical);
}

TEST_F(GridUtils, AColumnTooNarrowForItsTextTakesTheRoomFromTheWidestColumn) {
  fill({{"1", "03.12.2026 15:26:33", "Тонер для HP LaserJet", "x"}, {"2", "3.12.2026", "Барабан", "y"}});
  const int need = vb::twipsFromPx(g->view()->fontMetrics().horizontalAdvance(QStringLiteral("03.12.2026 15:26:33")));
  const std::vector<int> before{0, 600, 6000, 900};
  const auto widths = [&] {
    std::vector<int> out;
    for (int c = 0; c < g->Cols(); ++c) out.push_back(g->ColWidth(c));
    return out;
  };
  const auto total = [](const std::vector<int>& w) { return std::accumulate(w.begin(), w.end(), 0); };
  for (int c = 0; c < 4; ++c) g->setColWidth(c, before[static_cast<std::size_t>(c)]);

  FlexFitColumnToText(g, 1);
  const std::vector<int> after = widths();
  EXPECT_GT(after[1], need) << "the whole date and time, with the cell's margins";
  EXPECT_EQ(total(after), total(before)) << "the columns still fill the grid";
  EXPECT_LT(after[2], before[2]);
  EXPECT_EQ(after[3], before[3]);

  // A column wide enough, and a hidden one, stay as they are.
  FlexFitColumnToText(g, 1);
  FlexFitColumnToText(g, 0);
  EXPECT_EQ(widths(), after);
}

// The date columns of a grid, found by their headings, widen to a date with its time;
// other columns, hidden ones and the rows before firstRow are not read.
TEST_F(GridUtils, DateColumnsFoundByTheirHeadingsShowTheirTimeWhole) {
  fill({{"1", "03.12.2026 15:26:33", "Тонер для HP LaserJet", "03.12.2026 15:26:33", "03.12.2026 15:26:33 ", "x"},
        {"2", "3.12.2026", "Барабан", "", "", "y"}});
  const QStringList headings{"", "Дата выдачи", "Название", " Время ", "Дата", "Сумма 03.12.2026 15:26:33"};
  for (int c = 0; c < 6; ++c) g->setTextMatrix(0, c, headings[c]);
  const std::vector<int> before{0, 1200, 6000, 1200, 0, 900};
  for (int c = 0; c < 6; ++c) g->setColWidth(c, before[static_cast<std::size_t>(c)]);
  const int need = vb::twipsFromPx(g->view()->fontMetrics().horizontalAdvance(QStringLiteral("03.12.2026 15:26:33")));

  FlexFitDateColumns(g, 2);  // the long dates stand in row 1
  EXPECT_EQ(g->ColWidth(1), 1200);
  EXPECT_EQ(g->ColWidth(3), 1200);
  FlexFitDateColumns(g);
  EXPECT_GT(g->ColWidth(1), need);
  EXPECT_GT(g->ColWidth(3), need);
  EXPECT_EQ(g->ColWidth(4), 0) << "a hidden column stays hidden";
  EXPECT_EQ(g->ColWidth(5), 900) << "not a date's heading";
  EXPECT_EQ(g->ColWidth(1) + g->ColWidth(2) + g->ColWidth(3), 1200 + 6000 + 1200) << "the name gave the room";

  // A longer date kept as a recordset's bytes, and a cell's icon (a work taken into an
  // act) before its date, widen their columns further.
  const int fitted1 = g->ColWidth(1), fitted3 = g->ColWidth(3);
  g->setRows(4);
  const QByteArray longer = "03.12.2026 15:26:33 (12.12.2026)";
  g->setCellTextUtf8(3, 3, longer.constData(), static_cast<int>(longer.size()));
  QPixmap icon(24, 16);
  icon.fill(Qt::red);
  g->setCellPictureAt(2, 1, icon);
  FlexFitDateColumns(g);
  EXPECT_GT(g->ColWidth(3), vb::twipsFromPx(g->view()->fontMetrics().horizontalAdvance(QString::fromLatin1(longer))));
  EXPECT_GT(g->ColWidth(3), fitted3);
  EXPECT_GE(g->ColWidth(1), fitted1 + vb::twipsFromPx(24));
}

TEST_F(GridUtils, RowFontColourPaintsEveryCellOfTheCurrentRowOnly) {
  // With a selection of several rows, as with none: the current row alone, and the
  // current cell ends in the last column with the selection's rows kept.
  for (const int rowSel : {2, 3}) {
    fill({{"1", "a", "x"}, {"2", "b", "y"}, {"3", "c", "z"}});
    g->setRow(2);
    g->setRowSel(rowSel);
    SetRowFontColor(g, 0x0000CC, true);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(g->RowSel(), rowSel);
    EXPECT_EQ(g->FillStyle(), 0);
    for (int r = 1; r < g->Rows(); ++r)
      for (int c = 0; c < g->Cols(); ++c) {
        g->setRow(r);
        g->setCol(c);
        EXPECT_EQ(g->CellForeColor() == 0x0000CC, r == 2) << "row " << r << ", col " << c;
        EXPECT_EQ(g->CellFontBold(), r == 2) << "row " << r << ", col " << c;
      }
  }
}

// A grid of figures laid out as shares of its outer width: its figure columns (aligned
// right) widen to their heading and widest value, and the text columns give the room so
// that every column stands inside the grid beside its vertical scroll bar; what they
// cannot give the horizontal scroll bar reaches. A grid without figures is left alone.
TEST_F(GridUtils, FiguresStandWholeInsideTheGridBesideItsVerticalScrollBar) {
  struct Case {
    const char* name;
    int nameWidth;       // the text column's share, in twips
    int figureAlign;     // how the figure columns are aligned
    bool inside;         // every column inside the grid afterwards
    bool horizontalBar;  // the horizontal scroll bar given
  };
  const Case cases[] = {
      {"a wide name gives the room", 4200, vb::flexAlignRightCenter, true, false},
      {"a name as narrow as its heading leaves the scroll bar to reach", 1300, vb::flexAlignRightCenter, false, true},
      {"no figures: as it was", 4200, vb::flexAlignLeftCenter, false, false},
  };
  const QString widest = QStringLiteral("999 999 999,99");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.resize(400, 300);
    delete g;
    g = new FlexGrid(&host);
    g->Move(0, 0, vb::twipsFromPx(400), vb::twipsFromPx(300));
    g->setScrollBars(2);
    g->setCols(4);
    g->setRows(21);
    g->setFixedRows(1);
    const QStringList headings{"#", "Наименование", "Кол-во", "Сумма"};
    for (int col = 0; col < 4; ++col) g->setTextMatrix(0, col, headings[col]);
    for (int r = 1; r < 21; ++r) {
      g->setTextMatrix(r, 0, QString::number(r));
      g->setTextMatrix(r, 1, QStringLiteral("Тонер"));
      g->setTextMatrix(r, 2, QStringLiteral("1"));
      g->setTextMatrix(r, 3, r == 7 ? widest : QStringLiteral("1500,8"));
    }
    g->setColAlignment(0, vb::flexAlignCenterCenter);
    g->setColAlignment(1, vb::flexAlignLeftCenter);
    g->setColAlignment(2, c.figureAlign);
    g->setColAlignment(3, c.figureAlign);
    // Shares of the outer width, as the windows lay them: the scroll bar is not counted.
    const int outer = vb::twipsFromPx(400);
    const int figures = outer - 300 - c.nameWidth;
    const std::vector<int> before{300, c.nameWidth, figures / 2, figures - figures / 2};
    for (int col = 0; col < 4; ++col) g->setColWidth(col, before[static_cast<std::size_t>(col)]);

    FlexKeepFiguresWhole(g);
    int total = 0;
    for (int col = 0; col < 4; ++col) total += g->ColWidth(col);
    EXPECT_EQ(total <= g->ClientWidth(), c.inside) << total << " of " << g->ClientWidth();
    EXPECT_EQ((g->ScrollBars() & 1) != 0, c.horizontalBar);
    if (c.figureAlign != vb::flexAlignRightCenter) {
      for (int col = 0; col < 4; ++col) EXPECT_EQ(g->ColWidth(col), before[static_cast<std::size_t>(col)]) << col;
      continue;
    }
    const QFontMetrics metrics = g->view()->fontMetrics();
    EXPECT_GT(vb::pxFromTwips(g->ColWidth(3)), metrics.horizontalAdvance(widest)) << "the widest sum whole";
    EXPECT_GT(vb::pxFromTwips(g->ColWidth(2)),
              g->view()->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Кол-во")));
    EXPECT_EQ(g->ColWidth(0), 300) << "a centred column keeps its width";
  }
}

// A journal laid as shares of its grid's width, the grid made narrower (its text columns
// giving room to the figures) and wide again, as a window restored small and maximised
// again: the columns are as they were laid. Laid narrow, they take the same shares of
// the wider grid. Columns laid anew meanwhile (the journal loaded again) keep their own
// shares; a hidden column stays hidden.
TEST_F(GridUtils, ColumnsKeepTheirSharesOfAGridMadeNarrowAndWideAgain) {
  host.resize(800, 300);
  g->Move(0, 0, vb::twipsFromPx(400), vb::twipsFromPx(300));
  g->setScrollBars(2);
  g->setCols(5);
  g->setRows(3);
  g->setFixedRows(1);
  const QStringList headings{"Наименование", "Клиент", "Код", "Сумма", ""};
  for (int col = 0; col < 5; ++col) g->setTextMatrix(0, col, headings[col]);
  for (int r = 1; r < 3; ++r) {
    g->setTextMatrix(r, 0, QStringLiteral("Тонер"));
    g->setTextMatrix(r, 1, QStringLiteral("Ромашка"));
    g->setTextMatrix(r, 3, QStringLiteral("1500,80"));
  }
  g->setColAlignment(0, vb::flexAlignLeftCenter);
  g->setColAlignment(1, vb::flexAlignLeftCenter);
  g->setColAlignment(3, vb::flexAlignRightCenter);
  auto lay = [&](std::vector<int> shares) {
    const int unit = g->Width() / 10;
    for (int col = 0; col < 5; ++col) g->setColWidth(col, shares[static_cast<std::size_t>(col)] * unit);
    FlexKeepFiguresWhole(g);
  };
  // The headed columns (the empty filler after them closes the rows off as it likes).
  auto widths = [&] {
    std::vector<int> out;
    for (int col = 0; col < 4; ++col) out.push_back(g->ColWidth(col));
    return out;
  };
  lay({4, 3, 0, 2, 0});
  const std::vector<int> wide = widths();
  FlexResizeKeepingShares(g, vb::twipsFromPx(150));
  EXPECT_LT(g->ColWidth(0), wide[0]) << "the name gave room";
  EXPECT_EQ(g->ColWidth(2), 0);
  FlexResizeKeepingShares(g, vb::twipsFromPx(300));
  FlexResizeKeepingShares(g, vb::twipsFromPx(400));
  EXPECT_EQ(widths(), wide) << "wide again";

  // Laid on the narrow grid, then wide: the shares of the wide one.
  FlexResizeKeepingShares(g, vb::twipsFromPx(200));
  lay({4, 3, 0, 2, 0});
  const std::vector<int> narrow = widths();
  FlexResizeKeepingShares(g, vb::twipsFromPx(400));
  for (int col : {0, 1, 3}) EXPECT_NEAR(g->ColWidth(col), 2 * narrow[static_cast<std::size_t>(col)], 2) << col;
  EXPECT_EQ(g->ColWidth(2), 0);
}
