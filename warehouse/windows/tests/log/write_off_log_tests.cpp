// The log rows a write-off leaves in its document's grid.
#include <gtest/gtest.h>

#include <QWidget>

#include "FlexGrid.h"
#include "TempDatabase.h"
#include "foundation/Globals.h"
#include "warehouse/windows/WriteOffLog.h"

namespace {

class WriteOffLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainDb = db.db();
    grid->setCols(12);
    grid->setRows(2);  // the header and the row the document prepared
  }
  void TearDown() override { MainDb = dao::Database(); }

  // Two rows of one request: 2 at 10 from batch 5, 1 at 12 from batch 6.
  static WriteOffRequest written(std::int16_t type, std::int16_t firstCount = 1) {
    WriteOffRequest r;
    r.Type = type;
    r.Id_Tovar = 7;
    r.LogRow = 1;
    r.Text1 = QStringLiteral("Тонеры");
    r.Text2 = QStringLiteral("шт");
    r.Written = {{101, 5, 205, 2, 10, 20, firstCount}, {102, 6, 206, 1, 12.5, 12.5, static_cast<std::int16_t>(firstCount + 1)}};
    return r;
  }
  QStringList row(int r, int upTo = 11) const {
    QStringList out;
    for (int c = 0; c <= upTo; ++c) out << grid->TextMatrix(r, c);
    return out;
  }

  testutils::TempDatabase db{{"CREATE TABLE TovarsGroupe (Id COUNTER, Name TEXT(50))",
                              "CREATE TABLE Tovars (Id COUNTER, Name TEXT(50), Id_main LONG)",
                              "INSERT INTO Tovars (Id, Name, Id_main) VALUES (7, 'Тонер HP', 3)"}};
  QWidget host;
  vb::FlexGrid* grid = new vb::FlexGrid(&host);
};

TEST_F(WriteOffLogTest, AnIssueLogsEachRowOnTheNextLine) {
  WriteOffRequest r = written(1);
  WriteOffLog(grid, r);
  EXPECT_EQ(grid->Rows(), 3);  // the empty row added after the last one is taken away
  EXPECT_EQ(row(1, 9), QStringList({"101", "1", "3", "Тонеры", "7", "Тонер HP", "шт", "2", "10", "20"}));
  EXPECT_EQ(row(2, 9), QStringList({"102", "2", "3", "Тонеры", "7", "Тонер HP", "шт", "1", "12,5", "12,5"}));
  EXPECT_EQ(r.LogRow, 3);
  // A further request starting on a row that holds one goes below.
  WriteOffRequest more = written(1);
  more.LogRow = 2;
  more.Written.resize(1);
  WriteOffLog(grid, more);
  EXPECT_EQ(grid->Rows(), 4);
  EXPECT_EQ(grid->TextMatrix(3, 0), "101");
  EXPECT_EQ(grid->TextMatrix(3, 1), "3");
}

TEST_F(WriteOffLogTest, ACardLineGoesIntoThePreparedRowAndRepeatsItForLaterRows) {
  for (int c = 2; c <= 6; ++c) grid->setTextMatrix(1, c, QStringLiteral("c%1").arg(c));
  WriteOffRequest r = written(2);
  WriteOffLog(grid, r);
  ASSERT_EQ(grid->Rows(), 3);
  EXPECT_EQ(row(1), QStringList({"101", "1", "c2", "c3", "c4", "c5", "c6", "2", "10", "", "20", "5"}));
  EXPECT_EQ(row(2), QStringList({"102", "2", "c2", "c3", "c4", "c5", "c6", "1", "12,5", "", "12,5", "6"}));
  // Set to 1 by the card before more of the same goods: every row is a later one.
  WriteOffRequest later = written(2, 2);
  later.LogRow = 2;
  later.Written.resize(1);
  WriteOffLog(grid, later);
  ASSERT_EQ(grid->Rows(), 4);
  EXPECT_EQ(row(3), QStringList({"101", "3", "c2", "c3", "c4", "c5", "c6", "2", "10", "", "20", "5"}));
}

TEST_F(WriteOffLogTest, ATransferLogsTheBatchItMade) {
  WriteOffRequest r = written(4);
  WriteOffLog(grid, r);
  EXPECT_EQ(row(2, 10), QStringList({"102", "206", "2", "3", "Тонеры", "7", "Тонер HP", "шт", "1", "12,5", "12,5"}));
  EXPECT_EQ(grid->Rows(), 3);
}

}  // namespace
