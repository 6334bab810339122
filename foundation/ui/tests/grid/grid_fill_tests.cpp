// The fillers of every list: journals with counter, zebra rows, colour and picture
// columns; one record rewritten in place; plain and grouped lists; the price pivot;
// headers from a format string.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QKeyEvent>

#include <optional>
#include <string>

#include "DaoConstants.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Image.h"
#include "Label.h"
#include "Recordset.h"
#include "TempDatabase.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/MainWindowParts.h"
#include "foundation/ui/ProgressBar.h"
#include "qt_print.h"

using vb::FlexGrid;

namespace {

struct Fill : ::testing::Test {
  QWidget window;
  FlexGrid* g = new FlexGrid(&window);
  vb::Image* imDoc = new vb::Image(&window);
  vb::Image* imVK = new vb::Image(&window);
  vb::Label* job = new vb::Label(&window);
  ProgressBar* bar = new ProgressBar(&window);
  vb::ScriptedDialogs dialogs;
  testutils::TempDatabase t{{
      "CREATE TABLE Works (Id COUNTER, Client TEXT(50), Colour LONG, Docs LONG, Eternal YESNO, Note TEXT(20))",
      "INSERT INTO Works (Client, Colour, Docs, Eternal, Note) VALUES ('Альфа', 65535, 2, True, 'a')",
      "INSERT INTO Works (Client, Colour, Docs, Eternal, Note) VALUES ('Бета', 0, 0, False, Null)",
      "INSERT INTO Works (Client, Colour, Docs, Eternal, Note) VALUES ('Гамма', Null, Null, Null, 'c')",
  }};

  void SetUp() override {
    QPixmap doc(4, 4), vk(4, 4);
    doc.fill(Qt::blue);
    vk.fill(Qt::green);
    imDoc->setPicture(doc);
    imVK->setPicture(vk);
    MainWindowParts parts;
    parts.imDoc = imDoc;
    parts.imVK = imVK;
    parts.lbInfor1 = job;
    parts.pbInfor = bar;
    setMainWindowParts(parts);
  }
  void TearDown() override { clearMainWindowParts(); }

  dao::Recordset open(const QString& sql) { return t.db().OpenRecordset(sql, dao::dbOpenSnapshot); }
  QStringList row(int r) const {
    QStringList out;
    for (int c = 0; c < g->Cols(); ++c) out << g->TextMatrix(r, c);
    return out;
  }
  std::uint32_t back(int r, int c) {
    g->setRow(r);
    g->setCol(c);
    return g->CellBackColor();
  }
  bool picture(int r, int c) {
    g->setRow(r);
    g->setCol(c);
    return !g->CellPicture().isNull();
  }
};

}  // namespace

TEST_F(Fill, AJournalWithCounterZebraColoursAndPictures) {
  // Columns: 0 Id (hidden), 1 "#", 2 client, 3 colour number (hidden), 4 docs, 5 doc
  // picture, 6 flag picture; fields after the counter move one column right.
  GridCols = {{0, "ID", 1}, {500, "#", 7}, {2000, "Клиент", 1}, {0, "Color", 1},
              {800, "Док", 4}, {300, "Д", 4}, {300, "ВК", 4}};
  dao::Recordset rs = open(QStringLiteral("SELECT Id, Client, Colour, Docs, Note, Note, Eternal FROM Works ORDER BY Id"));
  RefreshFGridTotal(g, rs, 0, 0, false, true, vb::Variant(0), 3, 2, 4, 5, 6, 6, 0, 0);
  EXPECT_TRUE(dialogs.asked().empty());
  EXPECT_FALSE(rs.isOpen());
  EXPECT_TRUE(g->Redraw());
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(row(0), (QStringList{"ID", "#", "Клиент", "Color", "Док", "Д", "ВК", ""}));
  EXPECT_EQ(row(1), (QStringList{"1", "1", "Альфа", "65535", "2", "a", "a", ""}));
  EXPECT_EQ(row(3), (QStringList{"3", "3", "Гамма", "", "", "c", "c", ""}));
  EXPECT_EQ(g->ColWidth(7), 3900);  // the filler: every other column together
  EXPECT_EQ(g->ColAlignment(1), vb::flexAlignRightCenter);

  EXPECT_EQ(back(1, 2), 0xFFFFu);  // colour 65535 paints the client cell yellow
  EXPECT_EQ(back(1, 7), kZebraOdd);
  EXPECT_EQ(back(2, 2), kZebraEven);  // 0 keeps the zebra colour
  EXPECT_EQ(back(3, 2), kZebraOdd);   // and so does an empty cell
  EXPECT_TRUE(picture(1, 5));
  EXPECT_FALSE(picture(2, 5));
  EXPECT_FALSE(picture(3, 5));
  EXPECT_TRUE(picture(1, 6));  // field 6: the Yes/No flag
  EXPECT_FALSE(picture(2, 6));
  EXPECT_FALSE(picture(3, 6));

  // The header is centred where the column is wide enough; the meter is cleared.
  g->setRow(0);
  g->setCol(2);
  EXPECT_EQ(g->CellAlignment(), vb::flexAlignCenterCenter);
  EXPECT_EQ(bar->Max(), 4);
  EXPECT_EQ(bar->Value(), 0);
  EXPECT_EQ(job->Caption(), QString());
}

TEST_F(Fill, EveryKindOfFieldShowsTheTextOfItsValue) {
  // The filler writes most cells without making a Variant; each must read as the
  // value's own text (Null as nothing), whatever the field's type.
  testutils::TempDatabase kinds{{
      "CREATE TABLE K (Id COUNTER, T TEXT(50), S SHORT, L LONG, D DOUBLE, C CURRENCY, B YESNO, W DATETIME, M MEMO)",
      "INSERT INTO K (T, S, L, D, C, B, W, M) VALUES ('Ёлка №1', -7, 2147483647, 12.5, 1234.5678, True, "
      "#03/01/2026 10:05:00#, '2026-03-01 10:05:00')",
      "INSERT INTO K (T, S, L, D, C, B, W, M) VALUES ('', 0, -1, 1e20, 0, False, #03/02/2026#, 'x')",
      "INSERT INTO K (T) VALUES (Null)",
      // Dates shown other than as a day with its time: a bare time (the day zero), the
      // day zero itself, midnight, a date stored without its time.
      "INSERT INTO K (W, M) VALUES (#10:05:00#, '1899-12-30 10:05:00')",
      "INSERT INTO K (W, M) VALUES (#12/30/1899#, '2026-03-01 00:00:00')",
      "INSERT INTO K (W) VALUES (#03/02/2026 00:00:01#)",
      "INSERT INTO K (W) VALUES (#03/02/2026#)",
  }};
  ASSERT_EQ(sqlite3_exec(kinds.db().handle(), "UPDATE K SET W = '2026-03-05' WHERE Id = 7", nullptr, nullptr, nullptr),
            SQLITE_OK);
  const QString sql = QStringLiteral(
      "SELECT Id, T, S, L, D, C, B, W, M, L * 1000, Format(W, 'dd.mm.yyyy hh:nn'), W + 1, Null, T & S FROM K ORDER BY Id");
  GridCols.clear();
  for (int c = 0; c < 14; ++c) GridCols.push_back({500, QStringLiteral("F%1").arg(c), 1});
  dao::Recordset rs = kinds.db().OpenRecordset(sql, dao::dbOpenSnapshot);
  RefreshFGridTotal(g, rs, 0, 0, false, true, vb::Variant(0), 0, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_TRUE(dialogs.messages().empty());
  ASSERT_EQ(g->Rows(), 8);
  dao::Recordset expected = kinds.db().OpenRecordset(sql, dao::dbOpenSnapshot);
  for (int r = 1; r <= 7; ++r, expected.MoveNext())
    for (int f = 0; f < 14; ++f) {
      const vb::Variant v = expected(f).Value();
      EXPECT_EQ(g->TextMatrix(r, f), v.isNull() ? QString() : v.toString()) << "row " << r << " field " << f;
    }
}

TEST_F(Fill, ARowObserverReadsEachFieldAsItsCellReads) {
  // A pass over the rows may work from the record instead of the cells' texts: what it
  // reads must be what the text written would read as, or nothing (then it reads the
  // cell). The plain kinds (Null, whole numbers, dates, Yes/No) must give an answer.
  testutils::TempDatabase kinds{{
      "CREATE TABLE K (Id COUNTER, T TEXT(50), S SHORT, L LONG, D DOUBLE, B YESNO, W DATETIME, M MEMO)",
      "INSERT INTO K (T, S, L, D, B, W, M) VALUES ('True', -1, 0, 12.5, True, #03/01/2026 10:05:00#, '2026-03-01')",
      "INSERT INTO K (T, S, L, D, B, W, M) VALUES ('03.02.2026', 0, 2026, 0, False, #03/02/2026#, 'нет')",
      "INSERT INTO K (T) VALUES (Null)",
  }};
  const QString sql = QStringLiteral("SELECT Id, T, S, L, D, B, W, M, W + 1, L * 1000, Null FROM K ORDER BY Id");
  constexpr int kFields = 11;
  GridCols.clear();
  for (int c = 0; c < kFields; ++c) GridCols.push_back({500, QStringLiteral("F%1").arg(c), 1});
  struct Read {
    std::optional<bool> date, yes;
    std::optional<vb::Date> shown;
    ShownField::Kind kind;
  };
  std::vector<std::vector<Read>> reads;
  dao::Recordset rs = kinds.db().OpenRecordset(sql, dao::dbOpenSnapshot);
  RefreshFGridTotal(g, rs, 0, 0, false, true, vb::Variant(0), 0, 0, 0, 0, 0, 0, 0, 0, [&](int row, dao::Recordset& record) {
    EXPECT_EQ(row, static_cast<int>(reads.size()) + 1);
    reads.emplace_back();
    for (int f = 0; f < kFields; ++f) {
      const ShownField s = shownField(record, f);
      reads.back().push_back({s.readsAsDate(), s.readsTrue(), s.shownDate(), s.kind});
    }
  });
  ASSERT_TRUE(dialogs.messages().empty());
  ASSERT_EQ(reads.size(), 3u);
  for (int r = 1; r <= 3; ++r)
    for (int f = 0; f < kFields; ++f) {
      const Read& read = reads[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(f)];
      const QString text = g->TextMatrix(r, f);
      const vb::Variant cell(text);
      const std::string at = "row " + std::to_string(r) + " field " + std::to_string(f) + ": " + text.toStdString();
      if (read.date) {
        EXPECT_EQ(*read.date, cell.isDateLike()) << at;
      }
      if (read.shown) {
        EXPECT_EQ(read.shown->serial(), cell.toDate().serial()) << at;
      }
      if (read.yes) {
        bool yes = false;
        if (!text.isEmpty()) {
          ASSERT_NO_THROW(yes = cell.toBool()) << at;
        }
        EXPECT_EQ(*read.yes, yes) << at;
      }
      // Plain kinds are answered from the record.
      const bool plain = text.isEmpty() || f == 0 || f == 2 || f == 3 || f == 5 || f == 6 || f == 8 || f == 9;
      if (plain) {
        EXPECT_NE(read.kind, ShownField::Unknown) << at;
      }
    }
}

TEST_F(Fill, WithoutACounterEveryColumnTakesItsField) {
  GridCols = {{0, "ID", 1}, {2000, "Клиент", 1}};
  dao::Recordset rs = open(QStringLiteral("SELECT Id, Client FROM Works ORDER BY Id DESC"));
  RefreshFGridTotal(g, rs, 0, 0, false, true, vb::Variant(0), 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(row(1), (QStringList{"3", "Гамма", ""}));
  EXPECT_EQ(g->Rows(), 4);
}

TEST_F(Fill, AnEmptyRecordsetLeavesTheHeaderOnly) {
  GridCols = {{0, "ID", 1}, {500, "#", 1}, {2000, "Клиент", 1}};
  dao::Recordset rs = open(QStringLiteral("SELECT Id, Client FROM Works WHERE Id < 0"));
  RefreshFGridTotal(g, rs, 0, 0, false, true, vb::Variant(0), 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(bar->Max(), 1);
  EXPECT_EQ(bar->Value(), 0);
}

TEST_F(Fill, AFillThatFailsShowsTheColumnAndLeavesTheGridDrawing) {
  GridCols = {{0, "ID", 1}, {2000, "Клиент", 1}, {800, "Лишний", 1}};
  dao::Recordset rs = open(QStringLiteral("SELECT Id, Client FROM Works ORDER BY Id"));
  RefreshFGridTotal(g, rs, 0, 0, false, true, vb::Variant(0), 0, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("RefreshFGridTotal Col:2"));
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbCritical);
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("Альфа"));  // what was written stays
  EXPECT_TRUE(g->Redraw());
}

// Esc while a list loads: pressed as its query runs, the query is given up and the grid
// keeps its header alone; pressed as it fills, the rows filled so far stay. Either way the
// loader hears that the list is not whole and the status line says so; a load left alone
// is whole, and no later statement is given up.
TEST_F(Fill, EscStopsALoadInItsQueryOrInItsFillingAndSaysSo) {
  vb::Label* status = new vb::Label(&window);
  MainWindowParts parts = mainWindowParts();
  parts.lbInfor0 = status;
  setMainWindowParts(parts);
  for (int i = 0; i < 60; ++i) t.db().Execute("INSERT INTO Works (Client) VALUES ('Дельта')");
  GridCols = {{0, "ID", 1}, {500, "#", 1}, {2000, "Клиент", 1}};
  const auto esc = [this] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(g->view(), &press);
  };
  const auto fill = [this](const QString& sql) {
    dao::Recordset rs = open(sql);
    RefreshFGridTotal(g, rs, 0, 0, false, true, vb::Variant(0), 0, 0, 0, 0, 0, 0, 0, 0);
  };
  const QString all = QStringLiteral("SELECT Id, Client FROM Works ORDER BY Id");

  EXPECT_TRUE(LoadStoppable(&window, g, [&] { fill(all); }));
  ASSERT_EQ(g->Rows(), 64);

  EXPECT_FALSE(LoadStoppable(&window, g, [&] {
    esc();
    fill(QStringLiteral("SELECT Count(*), 'x' FROM Works AS a, Works AS b, Works AS c"));
  }));
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_TRUE(g->Redraw());
  EXPECT_EQ(status->Caption(), QStringLiteral("Загрузка остановлена"));

  // Pressed before the first row: the meter's first answer hears it.
  EXPECT_FALSE(LoadStoppable(&window, g, [&] {
    dao::Recordset rs = open(all);
    esc();
    RefreshFGridTotal(g, rs, 0, 0, false, true, vb::Variant(0), 0, 0, 0, 0, 0, 0, 0, 0);
  }));
  EXPECT_EQ(g->Rows(), 2);
  EXPECT_EQ(row(1), (QStringList{"1", "1", "Альфа", ""}));
  EXPECT_EQ(status->Caption(), QStringLiteral("Загрузка остановлена: 1 из 63 строк"));
  EXPECT_EQ(bar->Value(), 0);

  // Esc after the last row stops nothing; the stop ends with the load.
  EXPECT_TRUE(LoadStoppable(&window, g, [&] {
    fill(all);
    esc();
  }));
  EXPECT_EQ(g->Rows(), 64);
  dao::Recordset rs = open(QStringLiteral("SELECT Count(*) FROM Works AS a, Works AS b, Works AS c"));
  EXPECT_EQ(rs(0).Value(), vb::Variant(63 * 63 * 63));
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(Fill, TheHeaderOfAWideJournal) {
  // Forty columns of 1000 twips: more than a 16-bit sum can hold.
  GridCols.assign(40, GridColSpec{1000, "x", 1});
  GridCols[5].Caption = QStringLiteral("#");
  GridCols[9].Caption = QStringLiteral("#N");  // the last "#" wins
  EXPECT_EQ(RefreshFGridTotalCaption(g, 0), 9);
  EXPECT_EQ(g->ColWidth(40), 40000);
  EXPECT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->Row(), 1);
  GridCols = {{1000, "a", 1}};
  EXPECT_EQ(RefreshFGridTotalCaption(g, 0), -1);
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(Fill, OneRecordIsRewrittenInPlaceOrAppended) {
  g->setRows(1);
  g->setCols(4);
  auto one = [&](int id) { return open(QStringLiteral("SELECT Id, Client, Note FROM Works WHERE Id = %1").arg(id)); };
  dao::Recordset a = one(2);
  RefreshFGridOneRecord(g, a, 1);  // a grid with its header only
  EXPECT_EQ(row(1), (QStringList{"2", "1", "Бета", ""}));
  dao::Recordset b = one(3);
  RefreshFGridOneRecord(g, b, 1);
  EXPECT_EQ(g->Rows(), 3);
  t.run({"UPDATE Works SET Client = 'Бета-2' WHERE Id = 2"});
  dao::Recordset c = one(2);
  RefreshFGridOneRecord(g, c, 1);
  EXPECT_FALSE(c.isOpen());
  EXPECT_EQ(g->Rows(), 3);
  EXPECT_EQ(row(1), (QStringList{"2", "1", "Бета-2", ""}));
  EXPECT_EQ(row(2), (QStringList{"3", "2", "Гамма", "c"}));
  EXPECT_EQ(back(2, 3), kZebraEven);
}

TEST_F(Fill, APlainListFillsFieldsOneToOne) {
  g->setCols(3);
  g->setRows(5);
  dao::Recordset rs = open(QStringLiteral("SELECT Id, Client, Note FROM Works ORDER BY Id"));
  LoadFlexMS(g, rs, 0);
  EXPECT_EQ(g->Rows(), 4);
  EXPECT_EQ(row(2), (QStringList{"2", "Бета", ""}));
  dao::Recordset again = open(QStringLiteral("SELECT Id, Client, Note FROM Works ORDER BY Id DESC"));
  LoadFlexMS(g, again, 2);
  EXPECT_EQ(row(1), (QStringList{"3", "Гамма", "1"}));
  EXPECT_EQ(back(2, 1), kZebraEven);
}

TEST_F(Fill, GroupsAreFollowedByTheirSumRows) {
  t.run({"CREATE TABLE Lines (Grp LONG, Name TEXT(20), Qty DOUBLE, Colour LONG)",
         "INSERT INTO Lines VALUES (0, 'без группы', 1, 255)",
         "INSERT INTO Lines VALUES (3, 'a', 2.5, 255)",
         "INSERT INTO Lines VALUES (3, 'b', Null, 255)",
         "INSERT INTO Lines VALUES (5, 'c', 4, Null)"});
  g->setCols(5);
  g->setHeight(g->RowHeight(0) * 3);
  dao::Recordset rs = open(QStringLiteral("SELECT Grp, Name, Qty, Colour FROM Lines ORDER BY Grp"));
  // Number column 0 stands before the fields, so field 2 (Qty) shows in column 3.
  LoadFlexMSSum(g, rs, 0, 2, 0, 3);
  EXPECT_TRUE(dialogs.asked().empty());
  QStringList names;
  for (int r = 1; r < g->Rows(); ++r) names << g->TextMatrix(r, 2) + QLatin1Char('/') + g->TextMatrix(r, 3);
  // The row without a group gets no sum row and does not count towards group 3.
  EXPECT_EQ(names, (QStringList{"без группы/1", "a/2,5", "b/", "/2,5", "c/4", "/4"}));
  EXPECT_EQ(g->TextMatrix(3, 0), QStringLiteral("2"));  // numbered within the group
  EXPECT_EQ(g->TextMatrix(2, 0), QStringLiteral("1"));
  EXPECT_EQ(back(2, 0), 255u);                         // the number cell takes the row's colour
  EXPECT_EQ(back(5, 0), 0u);                           // a Null colour counts as 0
  g->setRow(4);
  g->setCol(3);
  EXPECT_EQ(g->CellForeColor(), kColorSumText);
  EXPECT_TRUE(g->CellFontBold());
  EXPECT_EQ(g->TopRow(), 4);  // scrolled to the first sum row
}

TEST_F(Fill, ThePricePivotHasOneRowPerModel) {
  t.run({"CREATE TABLE Prices (Model LONG, TypeName TEXT(20), Manuf TEXT(20), Cart TEXT(20), SpecType LONG, "
         "Price DOUBLE, PriceVK DOUBLE)",
         "INSERT INTO Prices VALUES (7, 'Лазерный', 'HP', '12A', 1, 10, Null)",
         "INSERT INTO Prices VALUES (7, 'Лазерный', 'HP', '12A', 2, Null, Null)",
         "INSERT INTO Prices VALUES (7, 'Лазерный', 'HP', '12A', 4, 30, 55)",
         "INSERT INTO Prices VALUES (9, 'Струйный', 'Canon', 'PG-40', 2, 15, Null)"});
  GridCols = {{0, "Model", 1},  {400, "#", 7},   {900, "Тип", 1}, {900, "Производитель", 1},
              {900, "Картридж", 1}, {0, "1", 1},  {700, "Заправка", 7}, {0, "2", 1},
              {700, "Восстановление", 7}, {0, "4", 1}, {700, "Ремонт", 7}, {700, "Веч картридж", 7}};
  dao::Recordset rs = open(QStringLiteral("SELECT * FROM Prices ORDER BY Model, SpecType"));
  RefreshFGridPriceCart(g, rs);
  EXPECT_TRUE(dialogs.asked().empty());
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(row(1), (QStringList{"7", "1", "Лазерный", "HP", "12A", "", "10", "", "0", "", "30", "55", ""}));
  EXPECT_EQ(row(2), (QStringList{"9", "2", "Струйный", "Canon", "PG-40", "", "", "", "15", "", "", "", ""}));
  EXPECT_EQ(back(2, 12), kZebraEven);

  // The sales journal answers where a type's prices stand.
  MainWindowParts parts = mainWindowParts();
  parts.fgrWork[3] = g;
  setMainWindowParts(parts);
  EXPECT_EQ(RefreshFGridPriceCartCol(4), 10);
  EXPECT_EQ(RefreshFGridPriceCartCol(3), -1);
}

TEST_F(Fill, HeadersFromAFormatString) {
  g->setWidth(9000);
  FlexFormatStandart(g, QStringLiteral("Товар|Кол-во|Цена"), {vb::Variant(-1)});
  EXPECT_EQ(g->ColWidth(0), 3000);
  EXPECT_EQ(g->ColWidth(1), 3000);
  EXPECT_EQ(g->ColWidth(2), 2000);
  EXPECT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->FixedCols(), 0);
  EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("Кол-во"));
  g->setRow(0);
  g->setCol(2);
  EXPECT_EQ(g->CellAlignment(), vb::flexAlignCenterCenter);
  FlexFormatStandart(g, QStringLiteral("a|b|c"), {vb::Variant(1200), vb::Variant(QString())});
  EXPECT_EQ(g->ColWidth(0), 1200);
  EXPECT_EQ(g->ColWidth(1), 0);
  EXPECT_EQ(g->ColWidth(2), 0);
}
