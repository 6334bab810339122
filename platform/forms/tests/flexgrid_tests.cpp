// The FlexGrid stand-in: shape, current cell, texts, formats, sizes, sorting, and what
// the view shows.
#include <gtest/gtest.h>

#include <functional>

#include "qt_print.h"

#include <QApplication>
#include <QBrush>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFontMetricsF>
#include <QTableView>

#include "FlexGrid.h"
#include "Keys.h"
#include "Twips.h"
#include "VbError.h"

using namespace vb;

namespace {

struct GridFixture : ::testing::Test {
  QWidget host;
  FlexGrid* g = new FlexGrid(&host, QStringLiteral("fgrWork"));

  // rows of texts after a header row
  void fill(const std::vector<std::vector<QString>>& rows) {
    g->setCols(static_cast<int>(rows.front().size()));
    g->setRows(static_cast<int>(rows.size()) + 1);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) g->setTextMatrix(r + 1, c, rows[r][c]);
  }
  QStringList column(int c) const {
    QStringList out;
    for (int r = g->FixedRows(); r < g->Rows(); ++r) out << g->TextMatrix(r, c);
    return out;
  }
  // n rows of two columns after the header, with a vertical scroll bar, in a grid where
  // the header and five rows fit (with the frame), the sixth only partly; a row's height.
  int fiveRowsHigh(int n) {
    g->setCols(2);
    g->setRows(n + 1);
    g->setScrollBars(2);
    const int rowTwips = g->RowHeight(1);
    g->setHeight(rowTwips * 6 + 30 + rowTwips / 2);
    return rowTwips;
  }
  // The back colour of a cell (it becomes the current cell).
  std::uint32_t back(int r, int c) {
    g->setRow(r);
    g->setCol(c);
    return g->CellBackColor();
  }
  int errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const Error& e) {
      return e.number();
    }
    return 0;
  }
};

}  // namespace

TEST_F(GridFixture, StartsAsTheFlexGridDoesAndChecksItsIndexes) {
  EXPECT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->Cols(), 2);
  EXPECT_EQ(g->FixedRows(), 1);
  EXPECT_EQ(g->FixedCols(), 1);
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(g->Col(), 1);
  EXPECT_EQ(errorOf([&] { g->setRow(2); }), 30009);
  EXPECT_EQ(errorOf([&] { g->setCol(-1); }), 30010);
  EXPECT_EQ(errorOf([&] { g->TextMatrix(5, 0); }), 381);
  EXPECT_EQ(errorOf([&] { g->setColWidth(2, 100); }), 381);
}

TEST_F(GridFixture, TextsSurviveGrowingAndCutRowsGoForGood) {
  g->setCols(3);
  g->setRows(4);
  g->setTextMatrix(0, 1, QStringLiteral("Клиент"));
  g->setTextMatrix(3, 2, QStringLiteral("x"));
  g->setRow(3);
  g->setCol(2);
  EXPECT_EQ(g->Text(), QStringLiteral("x"));
  g->setRows(2);
  EXPECT_EQ(g->Row(), 1);  // the current cell moves back into the grid
  g->setRows(4);
  EXPECT_EQ(g->TextMatrix(3, 2), QString());
  EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("Клиент"));
  g->setRows(1);
  EXPECT_EQ(g->view()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Клиент"));
}

TEST_F(GridFixture, SettingRowOrColShrinksTheSelection) {
  fill({{"1", "a", "b"}, {"2", "c", "d"}, {"3", "e", "f"}});
  g->setRow(1);
  g->setRowSel(3);
  g->setCol(0);
  g->setColSel(2);
  EXPECT_EQ(g->RowSel(), 3);
  g->setRow(2);
  EXPECT_EQ(g->RowSel(), 2);
  EXPECT_EQ(g->ColSel(), 2);
  g->setCol(1);
  EXPECT_EQ(g->ColSel(), 1);
}

TEST_F(GridFixture, AddItemSplitsAtTabsAndTheLastRowCannotBeRemoved) {
  g->setCols(3);
  g->setRows(1);
  g->AddItem(QStringLiteral("1\tИванов\t5"));
  g->AddItem(QStringLiteral("0\tПетров"), 1);
  EXPECT_EQ(column(1), (QStringList{"Петров", "Иванов"}));
  EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("5"));
  g->RemoveItem(1);
  EXPECT_EQ(column(1), QStringList{"Иванов"});
  EXPECT_EQ(errorOf([&] { g->RemoveItem(1); }), 30015);
}

TEST_F(GridFixture, CellFormatsApplyToTheCurrentCellAndClearTakesThemAway) {
  fill({{"1", "a"}, {"2", "b"}});
  g->setRow(2);
  g->setCol(1);
  EXPECT_EQ(g->CellBackColor(), 0u);
  g->setCellBackColor(0xFFFF);
  g->setCellForeColor(0x3399);
  g->setCellFontBold(true);
  g->setCellAlignment(flexAlignCenterCenter);
  QPixmap pic(8, 8);
  pic.fill(Qt::red);
  g->setCellPicture(pic);
  EXPECT_EQ(g->CellBackColor(), 0xFFFFu);
  EXPECT_EQ(g->CellForeColor(), 0x3399u);
  EXPECT_TRUE(g->CellFontBold());
  EXPECT_EQ(g->CellAlignment(), flexAlignCenterCenter);
  // The view paints &HBBGGRR colours: &HFFFF is yellow.
  const QModelIndex i = g->view()->model()->index(1, 1);
  EXPECT_EQ(i.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
  EXPECT_EQ(i.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0x99, 0x33, 0));
  EXPECT_FALSE(i.data(Qt::DecorationRole).value<QPixmap>().isNull());
  g->setRow(1);
  EXPECT_EQ(g->CellBackColor(), 0u);
  g->Clear();
  g->setRow(2);
  EXPECT_EQ(g->CellBackColor(), 0u);
  EXPECT_FALSE(g->CellFontBold());
  EXPECT_TRUE(g->CellPicture().isNull());
  EXPECT_EQ(g->TextMatrix(2, 0), QString());
  EXPECT_EQ(g->Rows(), 3);
}

// A cell given a colour of its own (a client group's) and no text colour: its text reads
// black on a light colour, white on a dark one; a text colour given stays.
TEST_F(GridFixture, TextOnADarkCellOfItsOwnColourIsWhite) {
  fill({{"1", "Ромашка"}, {"2", "Лютик"}});
  const auto textColour = [this] { return g->view()->model()->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(); };
  for (const auto& [back, text] : {std::pair{0xC0FFFFu, QColor(Qt::black)}, std::pair{0x800000u, QColor(Qt::white)},
                                   std::pair{0x5542u, QColor(Qt::white)}, std::pair{0x00FFFFu, QColor(Qt::black)}}) {
    g->setCellBackColorAt(1, 1, back);
    EXPECT_EQ(textColour(), text) << back;
  }
  g->setRow(1);
  g->setCol(1);
  g->setCellForeColor(0xFF);
  EXPECT_EQ(textColour(), QColor(Qt::red));
}

// A figure wider than its column is drawn smaller, whole; a word keeps the grid's size
// and is cut as ever, and so does a figure once its column is wide enough.
TEST_F(GridFixture, AFigureWiderThanItsColumnIsDrawnSmallerAndWhole) {
  fill({{"1", "1234567989,62", "Сервисный центр Картридж-Сервис", "15"}});
  g->setRow(1);
  g->setCol(1);
  g->setCellFontBold(true);
  for (int c = 1; c < 4; ++c) g->setColWidth(c, 900);
  const auto fontOf = [this](int c) { return g->view()->model()->index(0, c).data(Qt::FontRole); };
  const QVariant shrunk = fontOf(1);
  ASSERT_TRUE(shrunk.isValid());
  const QFont f = shrunk.value<QFont>();
  EXPECT_LT(f.pointSizeF(), g->font().pointSizeF());
  EXPECT_TRUE(f.bold());  // the cell's own boldness stays
  EXPECT_LE(QFontMetricsF(f).horizontalAdvance(QStringLiteral("1234567989,62")), g->view()->columnWidth(1) - 4);
  EXPECT_FALSE(fontOf(2).isValid());
  EXPECT_FALSE(fontOf(3).isValid());
  g->setColWidth(1, 3000);
  EXPECT_EQ(fontOf(1).value<QFont>().pointSizeF(), g->font().pointSizeF());
}

TEST_F(GridFixture, SortsGenericNumericAscendingAndDescending) {
  const std::vector<std::vector<QString>> rows = {
      {"1", "ёлка", "10"}, {"2", "Ель", "9"}, {"3", "арбуз", "2,5"}, {"4", "Жук", ""}, {"5", "ЕЛЬ", "abc"}};
  struct Case {
    int col, how;
    QStringList ids;
  } cases[] = {
      // Russian order, case ignored, Ё after Е; equal keys keep their order.
      {1, flexSortGenericAscending, {"3", "2", "5", "1", "4"}},
      {1, flexSortGenericDescending, {"4", "1", "2", "5", "3"}},
      // Numbers by value; a blank or a text counts as 0 in numeric order.
      {2, flexSortNumericAscending, {"4", "5", "3", "2", "1"}},
      {2, flexSortNumericDescending, {"1", "2", "3", "4", "5"}},
  };
  for (const auto& c : cases) {
    fill(rows);
    g->setCol(c.col);
    g->Sort(c.how);
    EXPECT_EQ(column(0), c.ids) << c.col << " " << c.how;
  }
  // Generic order compares two numbers by value.
  fill({{"a", "10"}, {"b", "9"}, {"c", "100"}});
  g->setCol(1);
  g->Sort(flexSortGenericAscending);
  EXPECT_EQ(column(0), (QStringList{"b", "a", "c"}));
  // Several key columns: Col to ColSel.
  fill({{"1", "Б", "2"}, {"2", "А", "9"}, {"3", "Б", "1"}});
  g->setCol(1);
  g->setColSel(2);
  g->Sort(flexSortGenericAscending);
  EXPECT_EQ(column(0), (QStringList{"2", "3", "1"}));
  EXPECT_EQ(g->TextMatrix(0, 0), QString());  // the fixed row stays
}

// A long sort under a watch: told how far it has come, up to the whole; stopped, the rows
// stay as they were; let run, the order is the unwatched sort's.
TEST_F(GridFixture, AWatchedSortTellsItsProgressAndAStopLeavesTheRowsAsTheyWere) {
  std::vector<std::vector<QString>> rows;
  for (int i = 0; i < 30000; ++i)
    rows.push_back({QString::number(i), i % 7 == 0 ? QString::number(i % 101) : QStringLiteral("Модель %1").arg((i * 7919) % 30000)});
  for (const int how : {flexSortGenericAscending, flexSortNumericDescending}) {
    fill(rows);
    const QStringList before = column(0);
    g->setCol(1);
    int calls = 0;
    EXPECT_FALSE(g->Sort(how, [&](std::int64_t, std::int64_t) { return ++calls < 3; })) << how;
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(column(0), before) << "stopped: nothing moved";

    std::int64_t last = 0, whole = 0;
    bool forward = true;
    EXPECT_TRUE(g->Sort(how, [&](std::int64_t done, std::int64_t total) {
      forward = forward && done >= last && done <= total;
      last = done;
      whole = total;
      return true;
    }));
    EXPECT_TRUE(forward);
    EXPECT_EQ(last, whole) << "the last word is the whole";
    const QStringList watched = column(0);
    fill(rows);
    g->setCol(1);
    g->Sort(how);
    EXPECT_EQ(watched, column(0));
    EXPECT_NE(watched, before);
  }
}

TEST_F(GridFixture, WidthsAndHeightsAreTwipsAndZeroHides) {
  fill({{"1", "a", "b"}, {"2", "c", "d"}, {"3", "e", "f"}});
  g->setColWidth(0, 0);
  g->setColWidth(1, 1000);
  g->setColWidth(2, 1500);
  g->setRowHeight(2, 0);
  EXPECT_EQ(g->ColWidth(1), 1000);  // kept exactly as the forms wrote it
  EXPECT_TRUE(g->view()->isColumnHidden(0));
  EXPECT_EQ(g->view()->columnWidth(2), 100);
  EXPECT_TRUE(g->view()->isRowHidden(1));
  EXPECT_FALSE(g->RowIsVisible(2));
  g->setRow(3);
  g->setCol(2);
  EXPECT_EQ(g->CellLeft(), 1000);
  EXPECT_EQ(g->CellWidth(), 1500);
  EXPECT_EQ(g->CellHeight(), g->RowHeight(3));
  EXPECT_EQ(g->CellTop(), g->RowHeight(0) + g->RowHeight(1));  // the hidden row takes no room
}

TEST_F(GridFixture, RowIsVisibleFollowsTopRowAndTheGridsHeight) {
  fiveRowsHigh(100);
  EXPECT_TRUE(g->RowIsVisible(0));
  EXPECT_TRUE(g->RowIsVisible(5));
  EXPECT_TRUE(g->RowIsVisible(6));
  EXPECT_FALSE(g->RowIsVisible(7));
  g->setTopRow(50);
  EXPECT_EQ(g->TopRow(), 50);
  EXPECT_FALSE(g->RowIsVisible(49));
  EXPECT_TRUE(g->RowIsVisible(50));
  EXPECT_TRUE(g->RowIsVisible(0));
}

// The windows scroll to their newest rows by setting TopRow to the last one; the view goes
// no further than the last page, and the current cell's place follows the view, so that
// an editor opened over the cell stands over it and over no other row.
TEST_F(GridFixture, CellTopFollowsTheViewWhenTopRowIsPastTheLastPage) {
  const int rowTwips = fiveRowsHigh(10);
  host.show();
  QCoreApplication::processEvents();
  const QTableView* view = g->view();
  // Where the view shows the current cell's row, in twips from the grid's top.
  const auto shownTop = [&] {
    QCoreApplication::processEvents();
    return twipsFromPx(view->viewport()->mapTo(g, QPoint(0, view->rowViewportPosition(g->Row() - 1))).y());
  };
  for (const int top : {10, 3, 6}) {
    g->setTopRow(top);
    for (const int row : {6, 10}) {
      g->setRow(row);
      EXPECT_NEAR(g->CellTop(), shownTop(), kTwipsPerPixel) << "TopRow " << top << ", row " << row;
    }
  }
  // A list the grid shows whole: from its first row, whatever TopRow says.
  g->setRows(4);
  g->setTopRow(3);
  g->setRow(3);
  EXPECT_EQ(g->CellTop(), g->RowHeight(0) + 2 * rowTwips);
  EXPECT_NEAR(g->CellTop(), shownTop(), kTwipsPerPixel);
}

TEST_F(GridFixture, NothingReachesTheViewWhileRedrawIsOff) {
  g->setCols(3);
  g->setRows(1);
  g->setRedraw(false);
  for (int r = 1; r <= 1000; ++r) {
    g->setRows(r + 1);
    g->setRow(r);
    g->setTextMatrix(r, 1, QString::number(r));
  }
  EXPECT_EQ(g->view()->verticalHeader()->count(), 0);
  g->setRedraw(true);
  EXPECT_EQ(g->view()->verticalHeader()->count(), 1000);
  EXPECT_EQ(g->view()->model()->index(999, 1).data().toString(), QStringLiteral("1000"));
}

TEST_F(GridFixture, RowsAddedWhileRedrawIsOffReachTheViewWithoutLayingOutTheOthersAgain) {
  // A journal filled piece by piece: every piece's rows go on after the others with
  // Redraw off. The view learns of the new rows alone; a grid of a million rows is not
  // laid out again whole for every piece.
  g->setCols(3);
  g->setRows(1);
  g->setFixedRows(1);
  g->setTextMatrix(0, 1, QStringLiteral("Штрих-код"));
  QAbstractItemModel* model = g->view()->model();
  int resets = 0;
  QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++resets; });
  auto addPiece = [&](int count, const std::function<void(int)>& more = {}) {
    g->setRedraw(false);
    const int first = g->Rows();
    g->setRows(first + count + 1);  // a spare row, cut again, as the journal's filler leaves it
    for (int r = first; r < first + count; ++r) {
      g->setTextMatrix(r, 1, QStringLiteral("код %1").arg(r));
      g->setRowBackColor(r, r % 2 ? 0xEEEEEE : 0xFFFFFF);
      if (more) more(r);
    }
    g->setRows(first + count);
    // The header's captions set again after each piece, as the journal's filler does.
    g->setTextMatrix(0, 1, QStringLiteral("Штрих-код"));
    g->setRow(0);
    g->setCol(1);
    g->setCellAlignment(vb::flexAlignCenterCenter);
    EXPECT_EQ(model->rowCount(), first - 1) << "the view is told nothing while Redraw is off";
    g->setRedraw(true);
  };
  addPiece(3);
  addPiece(4, [&](int r) {
    if (r == 6) g->setRowHeight(r, 0);
  });
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Штрих-код"));
  EXPECT_EQ(model->rowCount(), 7);
  EXPECT_EQ(g->view()->verticalHeader()->count(), 7);
  EXPECT_EQ(model->index(6, 1).data().toString(), QStringLiteral("код 7"));
  EXPECT_EQ(model->index(6, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xEE, 0xEE, 0xEE));
  EXPECT_TRUE(g->view()->isRowHidden(5));
  EXPECT_FALSE(g->view()->isRowHidden(4));

  // A row the view already shows, changed meanwhile, shows as it now is.
  addPiece(2, [&](int r) {
    if (r == 8) g->setTextMatrix(2, 1, QStringLiteral("исправлен"));
  });
  EXPECT_EQ(model->rowCount(), 9);
  EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("исправлен"));
  EXPECT_TRUE(g->view()->isRowHidden(5));
  // So does a grid cut below what the view knows and filled again.
  g->setRedraw(false);
  g->setRows(2);
  g->setRows(4);
  g->setTextMatrix(3, 1, QStringLiteral("заново"));
  g->setRedraw(true);
  EXPECT_EQ(model->rowCount(), 3);
  EXPECT_EQ(g->view()->verticalHeader()->count(), 3);
  EXPECT_EQ(model->index(2, 1).data().toString(), QStringLiteral("заново"));
  EXPECT_EQ(model->index(1, 1).data().toString(), QString());
  EXPECT_FALSE(g->view()->isRowHidden(1));
}

TEST_F(GridFixture, RowsCutOrClearedComeBackEmpty) {
  // A refill reuses the storage of the rows it replaces; nothing of theirs may show.
  fill({{"1", "a"}, {"2", "b"}});
  g->setRow(2);
  g->setCol(1);
  g->setCellBackColor(0xFF);
  g->setRedraw(false);
  g->setRows(1);
  g->setRows(3);
  EXPECT_EQ(g->TextMatrix(2, 1), QString());
  g->setRow(2);
  EXPECT_EQ(g->CellBackColor(), 0u);
  g->setTextMatrix(2, 0, QStringLiteral("новая"));
  g->Clear();
  g->setRedraw(true);
  EXPECT_EQ(g->TextMatrix(2, 0), QString());
  g->setTextMatrix(2, 1, QStringLiteral("после"));
  EXPECT_EQ(g->TextMatrix(2, 0), QString());
  EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("после"));
}

TEST_F(GridFixture, TextsSurviveBeingRewrittenManyTimes) {
  // Every rewrite leaves its old text behind in the grid's store until the store is
  // written afresh; the texts shown must come through that unchanged.
  g->setCols(3);
  g->setRows(5);
  g->setTextMatrix(0, 0, QStringLiteral("Заголовок"));
  for (int i = 0; i < 300000; ++i) {
    g->setTextMatrix(1 + i % 3, i % 3, QStringLiteral("значение %1").arg(i));
    if (i % 1000 == 0) {
      // A written row goes and comes back empty.
      if (g->Rows() == 5) {
        g->setTextMatrix(4, 1, QStringLiteral("уходит"));
        g->setRows(4);
      } else {
        g->setRows(5);
        EXPECT_EQ(g->TextMatrix(4, 1), QString());
      }
    }
  }
  EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Заголовок"));
  EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("значение 299997"));
  EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("значение 299998"));
  EXPECT_EQ(g->TextMatrix(3, 2), QStringLiteral("значение 299999"));
}

TEST_F(GridFixture, TextsGivenAsUtf8ReadBackAsQtDecodesThem) {
  // The fillers hand the recordset's bytes over as they are; broken sequences and
  // signs of four bytes must come out as Qt's own decoding gives them.
  const QByteArray cases[] = {
      "", "TST0001234", "ООО «Альфа-Сервис»", "Городская больница №2", "ёЁ€ – 😀 ok", "\xD0", "a\xD0" "b",
      "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF\xFE", "\xE2\x84",
      QByteArray("Ж").repeated(9000), QByteArray("x").repeated(20000) + "№"};
  g->setRows(3);
  for (const QByteArray& bytes : cases) {
    g->setCellTextUtf8(1, 1, bytes.constData(), static_cast<int>(bytes.size()));
    // Its length, asked before the text is read, is the decoded text's.
    EXPECT_EQ(g->cellTextLength(1, 1), QString::fromUtf8(bytes).size()) << bytes.left(40).toHex().constData();
    EXPECT_EQ(g->TextMatrix(1, 1), QString::fromUtf8(bytes)) << bytes.left(40).toHex().constData();
  }
  g->setCellText(2, 0, u"рядом");
  EXPECT_EQ(g->cellTextLength(2, 0), 5);
  EXPECT_EQ(g->TextMatrix(2, 0), QStringLiteral("рядом"));
  EXPECT_EQ(g->TextMatrix(1, 1), QString::fromUtf8(cases[std::size(cases) - 1]));
}

// A text given as UTF-8 is kept as its bytes until it is first read.
TEST_F(GridFixture, TextsGivenAsUtf8KeepUntilReadAndShortenInEitherForm) {
  g->setCols(3);
  g->setRows(4);
  auto put = [&](int r, int c, const QByteArray& bytes) {
    g->setCellTextUtf8(r, c, bytes.constData(), static_cast<int>(bytes.size()));
  };
  const QByteArray content = "Забрать картриджи\r\nи доставить счёт\r\n";
  const QString oneLine = QStringLiteral("Забрать картриджи и доставить счёт ");
  auto spaces = [](auto* text, int n) {
    int to = 0;
    for (int i = 0; i < n; ++i, ++to) {
      if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') {
        text[to] = ' ';
        ++i;
      } else {
        text[to] = text[i];
      }
    }
    return to;
  };
  // Shortened while still bytes, and once read (characters): the same text.
  put(1, 0, content);
  g->shortenCellText(1, 0, spaces);
  put(1, 1, content);
  EXPECT_EQ(g->TextMatrix(1, 1), QString::fromUtf8(content));
  g->shortenCellText(1, 1, spaces);
  EXPECT_EQ(g->TextMatrix(1, 0), oneLine);
  EXPECT_EQ(g->TextMatrix(1, 1), oneLine);
  // Shortened to nothing: an empty cell.
  put(1, 2, "\r\n");
  g->shortenCellText(1, 2, [](auto*, int) { return 0; });
  EXPECT_EQ(g->TextMatrix(1, 2), QString());

  // A view taken stays as it was while other texts are read (and so decoded).
  put(2, 0, "первая");
  put(2, 1, "вторая");
  const QStringView first = g->cellText(2, 0);
  EXPECT_EQ(g->cellText(2, 1), u"вторая");
  EXPECT_EQ(first, u"первая");

  // Texts never read come through the store being written afresh many times.
  put(3, 0, "ООО «Альфа-Сервис» №2");
  put(3, 1, "нечётный\xD0");
  for (int i = 0; i < 200000; ++i) put(3, 2, QStringLiteral("значение %1").arg(i).toUtf8());
  EXPECT_EQ(g->TextMatrix(3, 0), QStringLiteral("ООО «Альфа-Сервис» №2"));
  EXPECT_EQ(g->TextMatrix(3, 1), QString::fromUtf8("нечётный\xD0"));
  EXPECT_EQ(g->TextMatrix(3, 2), QStringLiteral("значение 199999"));
  EXPECT_EQ(g->TextMatrix(1, 0), oneLine);
}

// A text repeated down a column is kept once, and each cell's text stays its own: edited,
// read, rewritten, or carried through the store being written afresh and cleared.
TEST(FlexGridCellsTest, RepeatedTextsAreKeptOnceYetStayEachCellsOwn) {
  FlexGridCells cells;
  cells.setCols(4);
  constexpr int kRows = 3000;
  cells.resizeRows(kRows);
  const QByteArray client = "ООО «Альфа-Сервис»\r\n";
  const QString clientText = QString::fromUtf8(client);
  for (int r = 0; r < kRows; ++r) {
    cells.setTextUtf8(r, 0, client.constData(), static_cast<int>(client.size()));
    cells.setText(r, 1, u"01.02.2024");
    cells.setTextUtf8(r, 2, "15.03.2024", 10);
  }
  for (int r = 0; r < kRows; ++r) ASSERT_EQ(cells.text(r, 2), u"15.03.2024");
  // One run for every cell, written so or read so.
  for (int c : {0, 1, 2}) EXPECT_EQ(cells.text(5, c).data(), cells.text(kRows - 1, c).data()) << c;

  auto dropLineEnd = [](auto* t, int n) { return n >= 2 && t[n - 2] == '\r' ? n - 2 : n; };
  cells.setTextUtf8(1, 0, client.constData(), static_cast<int>(client.size()));
  EXPECT_TRUE(cells.shortenText(1, 0, dropLineEnd));  // still bytes
  EXPECT_TRUE(cells.shortenText(2, 0, dropLineEnd));  // read above
  EXPECT_TRUE(cells.shortenText(3, 1, [](auto* t, int n) {
    t[0] = '9';
    return n;
  }));
  cells.setText(4, 2, u"16.03.2024");
  EXPECT_EQ(cells.text(1, 0), clientText.chopped(2));
  EXPECT_EQ(cells.text(2, 0), clientText.chopped(2));
  EXPECT_EQ(cells.text(3, 1), u"91.02.2024");
  EXPECT_EQ(cells.text(4, 2), u"16.03.2024");
  auto othersIntact = [&] {
    for (int r = 5; r < kRows; ++r) {
      ASSERT_EQ(cells.text(r, 0), clientText) << r;
      ASSERT_EQ(cells.text(r, 1), u"01.02.2024") << r;
      ASSERT_EQ(cells.text(r, 2), u"15.03.2024") << r;
    }
    EXPECT_EQ(cells.text(0, 0), clientText);
    EXPECT_EQ(cells.text(4, 1), u"01.02.2024");
  };
  othersIntact();

  // Rewritten texts left behind make the store be written afresh, more than once.
  for (int i = 0; i < 300000; ++i) cells.setText(i % kRows, 3, QStringLiteral("значение %1").arg(i));
  othersIntact();
  EXPECT_EQ(cells.text(1, 0), clientText.chopped(2));
  EXPECT_EQ(cells.text(3, 1), u"91.02.2024");
  EXPECT_EQ(cells.text(kRows - 1, 3), QStringLiteral("значение 299999"));
  for (int c : {0, 1, 2}) EXPECT_EQ(cells.text(5, c).data(), cells.text(kRows - 1, c).data()) << c;

  // Cleared, the store's room is written again: a text is never taken from before.
  cells.clear();
  cells.setText(0, 0, u"01.02.2024");
  cells.clear();
  cells.setText(1, 0, u"01.02.2024");
  cells.setText(2, 0, u"29.12.2025");
  EXPECT_EQ(cells.text(1, 0), u"01.02.2024");
  EXPECT_EQ(cells.text(2, 0), u"29.12.2025");
}

TEST_F(GridFixture, RowColoursCellFormatsAndColumnsAddedLater) {
  fill({{"1", "a", "x"}, {"2", "b", "y"}});
  g->setRow(1);
  g->setCol(2);
  g->setCellFontBold(true);
  g->setRowBackColor(1, 0xEBEBEB);
  g->setCellBackColorAt(1, 1, 0xFFFF);
  EXPECT_EQ(back(1, 0), 0xEBEBEBu);
  EXPECT_EQ(back(1, 1), 0xFFFFu);
  EXPECT_EQ(back(1, 2), 0xEBEBEBu);
  EXPECT_TRUE(g->CellFontBold());  // the row's colour leaves the cell's other formats
  EXPECT_EQ(back(2, 0), 0u);
  // The row's colour covers the columns it had; one added later starts without.
  g->setCols(4);
  EXPECT_EQ(back(1, 3), 0u);
  g->setRowBackColor(1, 0xFFFFFF);
  EXPECT_EQ(back(1, 1), 0xFFFFFFu);
  EXPECT_EQ(back(1, 3), 0xFFFFFFu);
  g->setCols(2);
  g->setCols(4);
  EXPECT_EQ(back(1, 3), 0u);
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("a"));
  EXPECT_EQ(g->TextMatrix(1, 2), QString());
}

TEST_F(GridFixture, ColoursWithoutEndKeepTheirCells) {
  // Each colour a cell ever had is a format of the grid; the table of them is written
  // afresh with the ones still in use when it fills up.
  g->setCols(2);
  g->setRows(4);
  for (std::uint32_t i = 1; i <= 140000; ++i) {
    g->setCellBackColorAt(1 + static_cast<int>(i % 3), static_cast<int>(i % 2), i);
  }
  EXPECT_EQ(back(1, 0), 139998u);
  EXPECT_EQ(back(2, 1), 139999u);
  EXPECT_EQ(back(3, 0), 140000u);
  EXPECT_EQ(back(3, 1), 139997u);
}

TEST_F(GridFixture, AJournalCutForItsNextQueryKeepsItsHeader) {
  // Cutting a large journal gives its room back at once; the rows that stay, and the
  // rows written next, read as they should.
  g->setCols(3);
  g->setRows(20001);
  g->setTextMatrix(0, 1, QStringLiteral("Клиент"));
  g->setRowBackColor(0, 0x808080);
  for (int r = 1; r <= 20000; ++r) {
    g->setCellText(r, 1, QStringLiteral("клиент номер %1").arg(r));
    g->setRowBackColor(r, r % 2 ? 0xFFFFFF : 0xEBEBEB);
  }
  g->setRows(2);
  EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("Клиент"));
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("клиент номер 1"));
  g->setRows(5001);
  for (int r = 2; r <= 5000; ++r) g->setCellText(r, 2, QString::number(r));
  EXPECT_EQ(g->TextMatrix(2, 1), QString());
  EXPECT_EQ(g->TextMatrix(5000, 2), QStringLiteral("5000"));
  g->setRow(0);
  g->setCol(2);
  EXPECT_EQ(g->CellBackColor(), 0x808080u);
  g->setRow(1);
  EXPECT_EQ(g->CellBackColor(), 0xFFFFFFu);
}

TEST_F(GridFixture, FormatStringSetsCaptionsAlignmentsAndRowTitles) {
  g->setFormatString(QStringLiteral("<Товар|^Кол-во|>Цена;|Первая|Вторая"));
  EXPECT_EQ(g->Cols(), 3);
  EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Товар"));
  EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("Цена"));
  EXPECT_EQ(g->ColAlignment(0), flexAlignLeftCenter);
  EXPECT_EQ(g->ColAlignment(1), flexAlignCenterCenter);
  EXPECT_EQ(g->ColAlignment(2), flexAlignRightCenter);
  EXPECT_GT(g->ColWidth(0), 0);
  EXPECT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(2, 0), QStringLiteral("Вторая"));
}

TEST_F(GridFixture, MergedRowsJoinEqualNeighbours) {
  fill({{"", "Типы", "Типы", "Типы"}, {"1", "a", "a", "b"}});
  g->setMergeCells(1);
  g->setMergeRow(1, true);
  EXPECT_EQ(g->view()->columnSpan(0, 1), 3);
  EXPECT_EQ(g->view()->columnSpan(1, 1), 1);  // row 2 is not marked
}

TEST_F(GridFixture, APressMakesTheCellCurrentBeforeMouseDownAndKeysMoveTheRow) {
  host.resize(400, 300);
  g->setGeometry(0, 0, 400, 300);
  fill({{"1", "a"}, {"2", "b"}, {"3", "c"}});
  host.show();
  QCoreApplication::processEvents();
  QStringList log;
  g->MouseDown = [&](int button, int, double x, double y) {
    log << QStringLiteral("MouseDown %1 row %2 y>%3").arg(button).arg(g->Row()).arg(y > g->RowHeight(0) ? 1 : 0);
  };
  g->MouseUp = [&](int, int, double, double) { log << QStringLiteral("MouseUp"); };
  g->Click = [&] { log << QStringLiteral("Click"); };
  g->KeyDown = [&](int& code, int) {
    log << QStringLiteral("KeyDown %1").arg(code);
    if (code == vbKeyReturn) code = 0;
  };
  QWidget* vp = g->view()->viewport();
  const QPoint cell = g->view()->visualRect(g->view()->model()->index(1, 1)).center();
  QMouseEvent press(QEvent::MouseButtonPress, cell, vp->mapToGlobal(cell), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(vp, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, cell, vp->mapToGlobal(cell), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(vp, &release);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(g->view(), &down);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QCoreApplication::sendEvent(g->view(), &enter);
  EXPECT_EQ(log, (QStringList{"MouseDown 1 row 2 y>1", "MouseUp", "Click", "KeyDown 40", "KeyDown 13"}));
  EXPECT_EQ(g->Row(), 3);
}
