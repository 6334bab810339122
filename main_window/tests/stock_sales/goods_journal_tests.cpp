// The components journals on a small stock: receipts, issues, stock per warehouse, open
// batches, transfers and the reorder list, with their colours.
#include <QColor>

#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridUtils.h"
#include "accounts/WorkCounters.h"
#include "main_window/GoodsJournals.h"
#include "upgraded_fixture.h"

namespace {

// Red is the lowest byte of a colour number here, so pure red is 255.
constexpr std::uint32_t kRed = 255;

// Each test builds a journal's SQL from filters, fills the grid with it, applies the colours and
// compares chosen columns as text joined with a bar. The base filter is March 2026, and the data
// are placed around its borders.
class GoodsJournal : public UpgradedDatabaseTest {
 protected:
  void SetUp() override {
    UpgradedDatabaseTest::SetUp();
    // What is left of a batch is QTY minus QTYout. Тонер A has 10 - 4 = 6 in warehouse 1 and 2 in
    // warehouse 2, Тонер B has 5 - 5 = 0 and 3 in warehouse 1, and Чип has no batch at all. The
    // expected values below follow from these figures, so a change here moves several tests.
    run({
        "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'шт')",
        "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Тонер', 'Товар')",
        "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (2, 'Услуги', 'Работа')",
        "INSERT INTO WH (Id, Name) VALUES (1, 'Основной')",
        "INSERT INTO WH (Id, Name) VALUES (2, 'Филиал')",
        "INSERT INTO WH (Id, Name) VALUES (3, 'Выездной')",
        "INSERT INTO Workers (Id, Name, StatusId) VALUES (2, 'Кладовщик', 2)",
        "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, MinZap, TimeDeliv, LastPrice) VALUES (1, 'Тонер A', 1, 1, 5, 0, 10)",
        "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, MinZap, TimeDeliv, LastPrice) VALUES (2, 'Тонер B', 1, 1, 0, 0, 20)",
        "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, MinZap, TimeDeliv, LastPrice) VALUES (3, 'Чип', 1, 1, 3, 0, 2)",
        "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, MinZap, TimeDeliv, LastPrice) VALUES (4, 'Чистка', 2, 1, 1, 0, 0)",
        // Receipts: early March, the afternoon of 31 March, February.
        "INSERT INTO WHInputT (Id, Date, Type, WH, Id_Worker, Remark) VALUES (1, #03/05/2026#, 3, 1, 1, 'первая')",
        "INSERT INTO WHInputT (Id, Date, Type, WH, Id_Worker, Remark) VALUES (2, #03/31/2026 15:30#, 3, 2, 2, 'вечер')",
        "INSERT INTO WHInputT (Id, Date, Type, WH, Id_Worker, Remark) VALUES (3, #02/10/2026#, 3, 1, 1, 'раньше')",
        "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (1, 1, 1, 10, 4, 10, 100)",
        "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (2, 1, 2, 5, 5, 20, 100)",
        "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (3, 2, 1, 2, 0, 11, 22)",
        "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (4, 3, 2, 3, 0, 20, 60)",
        // A stock issue of four from batch 1, and a taking into a cartridge work.
        "INSERT INTO WHOutputT (Id, Date, Id_Worker, Remark) VALUES (1, #03/20/2026#, 2, 'в ремонт')",
        "INSERT INTO WHOutput (Id, Id_main, Id_Input, QTY, Type) VALUES (1, 1, 1, 4, 1)",
        "INSERT INTO WHOutput (Id, Id_main, Id_Input, QTY, Type) VALUES (2, 1, 3, 1, 2)",
    });
  }

  // Three transfers: 1 → 2 not drawn on yet, 2 → 1 on the last evening drawn fully,
  // 3 → 1 drawn in part. Their new batches lie outside the stock views' goods.
  void transfers() {
    // Each transfer is an issue of type 4 that links the old batch (Id_Input) with the new one
    // (Id_InputNew). How far the new batch is drawn decides the colour: 0 of 2, 1 of 1 and 1 of 3.
    run({
        "INSERT INTO WHInputT (Id, Date, Type, WH, Id_Worker) VALUES (4, #03/10/2026#, 4, 2, 1)",
        "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (5, 4, 1, 2, 0, 10, 20)",
        "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (6, 4, 1, 1, 1, 11, 11)",
        "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (7, 4, 2, 3, 1, 20, 60)",
        "INSERT INTO WHInBills (Id, Date, Id_Worker, WHfrom, WHTo) VALUES (1, #03/10/2026#, 1, 1, 2)",
        "INSERT INTO WHInBills (Id, Date, Id_Worker, WHfrom, WHTo) VALUES (2, #03/31/2026 18:00#, 2, 2, 1)",
        "INSERT INTO WHInBills (Id, Date, Id_Worker, WHfrom, WHTo) VALUES (3, #03/12/2026#, 1, 3, 1)",
        "INSERT INTO WHOutput (Id, Id_main, Id_Input, Id_InputNew, QTY, Type) VALUES (11, 1, 1, 5, 2, 4)",
        "INSERT INTO WHOutput (Id, Id_main, Id_Input, Id_InputNew, QTY, Type) VALUES (12, 2, 3, 6, 1, 4)",
        "INSERT INTO WHOutput (Id, Id_main, Id_Input, Id_InputNew, QTY, Type) VALUES (13, 3, 4, 7, 3, 4)",
    });
  }
};

// The receipt of 31 March 15:30 shows that the period runs to the end of its last day; a
// comparison with midnight would lose it. The February receipt must stay out.
TEST_F(GoodsJournal, ReceiptsTakeTheWholeLastDayAndShowDrawnAndUsedUpBatches) {
  fill(ReceiptsJournalSql(march()), ReceiptsJournalColumns(12000));
  // Batch, receipt, goods, received, taken, receiver, warehouse.
  QStringList listed = rows({0, 2, 7, 9, 10, 14, 16});
  EXPECT_EQ(listed.last(), "3|2|Тонер A|2|0|Кладовщик|2");  // by receipt
  // The two batches of receipt 1 have no fixed order between them, so the list is sorted after the
  // position of the last row has been checked.
  listed.sort();
  EXPECT_EQ(listed,
            (QStringList{"1|1|Тонер A|10|4|Администратор|1", "2|1|Тонер B|5|5|Администратор|1", "3|2|Тонер A|2|0|Кладовщик|2"}));
  SetSupplyColors(grid, 9, 10);
  // Rows are found by batch Id, again because their order within a receipt is open.
  const int drawn = rowWith(0, "1"), usedUp = rowWith(0, "2"), untouched = rowWith(0, "3");
  EXPECT_EQ(fore(drawn, 5), kColorBlueText);
  EXPECT_FALSE(bold(drawn, 9));
  EXPECT_EQ(fore(usedUp, 5), kColorBlueText);
  EXPECT_TRUE(bold(usedUp, 9));
  EXPECT_NE(fore(untouched, 5), kColorBlueText);

  JournalFilters f = march();
  // Both filters fit receipt 2 alone, so batch 3 is the only row left.
  f.wh = 2;
  f.worker = 2;
  fill(ReceiptsJournalSql(f), ReceiptsJournalColumns(12000));
  EXPECT_EQ(rows({0}), QStringList{"3"});
}

// The value is 4 × 10 = 40, at the price of the batch taken from. The second WHOutput row has type
// 2, a cartridge work, and is left out although it has the same Id_main.
TEST_F(GoodsJournal, IssuesListStockIssuesOnlyWithTheirValue) {
  fill(IssuesJournalSql(march()), IssuesJournalColumns(12000));
  EXPECT_EQ(rows({0, 2, 7, 9, 10, 11, 13, 15, 16}), QStringList{"1|1|Тонер A|4|10|40|Кладовщик|1|1"});
  JournalFilters f = march();
  f.wh = 2;  // the batch taken from lies in the first warehouse
  fill(IssuesJournalSql(f), IssuesJournalColumns(12000));
  // One row is the header, so the journal is empty.
  EXPECT_EQ(grid->Rows(), 1);
}

TEST_F(GoodsJournal, StockListsGoodsWithoutBatchesInRedUntilAWarehouseIsChosen) {
  fill(StockJournalSql(march(), false), StockJournalColumns(12000));
  PaintStockRows(grid, false);
  // Goods, value, quantity, minimum, warehouse; the works' group is no goods.
  QStringList all = rows({4, 6, 7, 8, 9});
  all.sort();
  // Value is the remainder at the batch price: 2 × 11 = 22, 6 × 10 = 60 and 3 × 20 = 60. Goods
  // without batches still get a row, with zeros and an empty warehouse.
  EXPECT_EQ(all, (QStringList{"Тонер A|22|2|5|Филиал", "Тонер A|60|6|5|Основной", "Тонер B|60|3|0|Основной", "Чип|0|0|3|"}));
  for (int r = 1; r < grid->Rows(); ++r) {
    const QString key = grid->TextMatrix(r, 4) + grid->TextMatrix(r, 9);
    // The minimum is compared with each warehouse by itself: Тонер A with its minimum of 5 is
    // short in Филиал with 2, but not in Основной with 6.
    const bool below = key == "Чип" || key == "Тонер AФилиал";
    EXPECT_EQ(fore(r, 1) == kRed, below) << key.toStdString();
    EXPECT_EQ(fore(r, 9) == kRed, below) << key.toStdString();
    // Bold marks goods with nothing in stock, while a mere shortage is only red.
    EXPECT_EQ(bold(r, 4), key == "Чип") << key.toStdString();
  }

  JournalFilters f = march();
  // Чип belongs to no warehouse, so choosing one removes its row.
  f.wh = 1;
  fill(StockJournalSql(f, false), StockJournalColumns(12000));
  EXPECT_EQ(rows({4}), (QStringList{"Тонер A", "Тонер B"}));

  // With the second argument true, goods without stock are left out even though no warehouse is
  // chosen.
  fill(StockJournalSql(march(), true), StockJournalColumns(12000));
  all = rows({4, 7, 9});
  all.sort();
  EXPECT_EQ(all, (QStringList{"Тонер A|2|Филиал", "Тонер A|6|Основной", "Тонер B|3|Основной"}));
}

TEST_F(GoodsJournal, ACodeOfMinusOneEmptiesEveryJournal) {
  JournalFilters f = march();
  // -1 matches no goods, so each query must run without error and give no rows, rather than treat
  // the code as no filter.
  f.goods = -1;
  for (const QString& sql : {ReceiptsJournalSql(f), IssuesJournalSql(f), StockJournalSql(f, false), StockJournalSql(f, true),
                             OpenBatchesSql(f), TransfersSql(f), ReorderSql(f)}) {
    dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot);
    EXPECT_TRUE(rs.Eof()) << sql.toStdString();
  }
  f = march();
  // The group filter follows the same rule; it is checked on the stock query.
  f.goodsGroup = -1;
  dao::Recordset rs = MainDb.OpenRecordset(StockJournalSql(f, false), dao::dbOpenSnapshot);
  EXPECT_TRUE(rs.Eof());
}

// Columns are batch, goods, received, left and warehouse. Batch 2 is used up, so it is missing,
// and batch 1 with 6 of 10 left is the only drawn one.
TEST_F(GoodsJournal, OpenBatchesShowTheDrawnOnesInBlue) {
  fill(OpenBatchesSql(march()), OpenBatchesColumns(12000));
  PaintOpenBatches(grid);
  QStringList listed = rows({2, 5, 7, 8, 11});
  listed.sort();
  EXPECT_EQ(listed, (QStringList{"1|Тонер A|10|6|Основной", "3|Тонер A|2|2|Филиал", "4|Тонер B|3|3|Основной"}));
  EXPECT_EQ(fore(rowWith(2, "1"), 12), kColorBlueText);
  EXPECT_FALSE(bold(rowWith(2, "1"), 8));
  EXPECT_NE(fore(rowWith(2, "3"), 12), kColorBlueText);
  EXPECT_NE(fore(rowWith(2, "4"), 1), kColorBlueText);
}

TEST_F(GoodsJournal, TransfersBlackBlueAndBoldAndTheWarehouseAtEitherEnd) {
  // The transfers are added by this test itself, so that their extra batches do not change the
  // stock figures of the others.
  transfers();
  fill(TransfersSql(march()), TransfersColumns(12000));
  PaintTransfers(grid);
  // Transfer, quantity, route, taken from the new batch.
  EXPECT_EQ(rows({2, 9, 14, 15}),
            (QStringList{"1|2|Основной->Филиал|0", "2|1|Филиал->Основной|1", "3|3|Выездной->Основной|1"}));
  // Rows can be addressed by number here because the comparison above has fixed their order. Black
  // means nothing drawn, blue something drawn, and blue with bold the whole batch.
  EXPECT_NE(fore(1, 2), kColorBlueText);
  EXPECT_FALSE(bold(1, 9));
  EXPECT_EQ(fore(2, 2), kColorBlueText);
  EXPECT_TRUE(bold(2, 9));
  EXPECT_EQ(fore(3, 2), kColorBlueText);
  EXPECT_FALSE(bold(3, 9));

  JournalFilters f = march();
  // Warehouse 2 receives transfer 1 and sends transfer 2, so both match; transfer 3 runs between 3
  // and 1 and drops out.
  f.wh = 2;
  fill(TransfersSql(f), TransfersColumns(12000));
  EXPECT_EQ(rows({2}), (QStringList{"1", "2"}));
}

// The quantity is minimum + daily use × delivery days - stock. With a delivery time a surplus
// comes out negative, 5 + 5 - 12 = -2, whereas without one it is cut to 0, as 5 against 7 shows. A
// delivery of -1 day counts as none.
TEST(ReorderQuantity, TheMinimumWithWhatTheDeliveryDaysUse) {
  const struct {
    double minimum, stock, delivery, usage, order;
  } cases[] = {
      {5, 2, 0, 0, 3},     // no delivery time: what the stock lacks
      {5, 2, 10, 0.5, 8},  // 5 + 0.5 × 10 − 2
      {5, 7, 0, 0, 0},     // the stock covers the minimum
      {5, 12, 10, 0.5, -2},
      {5, 5, -1, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(ReorderQuantity(c.minimum, c.stock, c.delivery, c.usage), c.order) << c.minimum << " " << c.stock;
}

TEST_F(GoodsJournal, ReorderListsWhatToOrderOverAllWarehouses) {
  // Чип gets a delivery time, so its usage matters, and a price with three decimals to show the
  // rounding. Ролик has a minimum below one piece and no price.
  run({"UPDATE Tovars SET TimeDeliv = 10, LastPrice = 1.255 WHERE Id = 3",
       "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, MinZap, TimeDeliv) VALUES (5, 'Ролик', 1, 1, 0.4, 0)"});
  // The columns are a global that the header is drawn from, so they are set first; then the grid
  // is cut to its header before rows are added.
  GridCols = ReorderColumns(11000);
  RefreshFGridTotalCaption(grid, 0);
  grid->setRows(1);
  std::vector<std::int32_t> asked;
  dao::Recordset rs = MainDb.OpenRecordset(ReorderSql(march()), dao::dbOpenSnapshot);
  FillReorderRows(grid, rs, [&](std::int32_t goods) {
    // Records which goods the usage is asked for. Only Чип has a delivery time, so it must be the
    // only one: usage is not looked up where it cannot change the result.
    asked.push_back(goods);
    return 1.0 / 3;
  });
  // Тонер A (minimum 5, stock 8 in two warehouses) needs nothing; Чип: 3 + 10/3 − 0
  // rounds to 6; Чистка lacks one; Ролик's 0.4 is above 0 and rounds to 0.
  EXPECT_EQ(rows({0, 1, 3, 4, 6, 7, 8, 9, 10, 11}),
            (QStringList{"5|1|Тонер|Ролик||0,4|0|0|0|0", "3|2|Тонер|Чип||3|10|6|7,53|0,33333", "4|3|Услуги|Чистка||1|0|1|0|0"}));
  EXPECT_EQ(asked, std::vector<std::int32_t>{3});
  EXPECT_EQ(grid->CellBackColor(), kZebraOdd);
}

}  // namespace
