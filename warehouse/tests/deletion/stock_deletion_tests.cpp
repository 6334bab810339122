// Deleting a receipt's batch or a transfer's line, or the whole document, without a
// window: what goes, what a refusal keeps and says, and that a failure at any write
// leaves everything as it was.
#include <gtest/gtest.h>

#include "FailingWrites.h"
#include "MainDatabase.h"
#include "warehouse/StockDeletion.h"

namespace {

// The tables a deletion may touch, handed to failEachWriteInTurn so that a failed write can be
// checked against all of them, the journal included.
const QStringList kStockTables = {"WHInputT", "WHInput", "WHOutput", "WHInBills", "Jrn"};

class StockDeletionTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    // One item and two warehouses are enough: the second warehouse serves as the target of the
    // transfer test.
    run({"INSERT INTO Tovars (Id, Name) VALUES (1, 'Тонер')", "INSERT INTO WH (Id, Name) VALUES (1, 'Главный')",
         "INSERT INTO WH (Id, Name) VALUES (2, 'Цех')"});
  }
  static QStringList texts(const Outcome& o) {
    QStringList out;
    for (const Refusal& m : o.messages) out << m.text;
    return out;
  }
};

TEST_F(StockDeletionTest, AReceiptGoesWithItsLastBatch) {
  run({"INSERT INTO WHInputT (Id, WH) VALUES (1, 1)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Closed) VALUES (10, 1, 1, 5, 0, False)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Closed) VALUES (11, 1, 1, 3, 0, False)"});
  // Batch 11 still belongs to receipt 1, so only the batch goes and the header stays.
  EXPECT_TRUE(DeleteReceiptLine(10, 1).done);
  EXPECT_EQ(rows("SELECT Id FROM WHInput"), QStringList{"11"});
  EXPECT_EQ(rows("SELECT Id FROM WHInputT"), QStringList{"1"});

  // Batch 11 is the last one, so its deletion also has to remove the header and write the journal.
  // The helper ends with a run that succeeds, which is why the tables are found empty below.
  testsupport::failEachWriteInTurn([] { DeleteReceiptLine(11, 1); }, kStockTables);
  EXPECT_EQ(rows("SELECT Count(*) FROM WHInput"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT Count(*) FROM WHInputT"), QStringList{"0"});
  // A single row, for document 1: deleting batch 10 earlier, which left the receipt standing,
  // wrote no such entry.
  EXPECT_EQ(rows("SELECT DocId, DocType, TextG FROM Jrn"), QStringList{"1|3|Удаление"});
  EXPECT_EQ(messages(), QStringList()) << "a deletion shows nothing itself";
}

// Batch 10 has 2 of its 5 taken by output row 30. Both ways of deleting it must refuse, each with
// its own wording, and return the refusal to the caller rather than show it.
TEST_F(StockDeletionTest, ABatchThatWasDrawnOnIsRefusedAndTheRefusalComesBack) {
  run({"INSERT INTO WHInputT (Id, WH) VALUES (1, 1)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Closed) VALUES (10, 1, 1, 5, 2, False)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY) VALUES (30, 9, 10, 1, 2)"});
  const Outcome line = DeleteReceiptLine(10, 1);
  EXPECT_FALSE(line.done);
  EXPECT_EQ(texts(line), QStringList{"Удаление поставки невозможно! С нее сделано списание"});
  const Outcome whole = DeleteReceipt(1);
  EXPECT_FALSE(whole.done);
  EXPECT_EQ(texts(whole),
            QStringList{"Удаление всего документа невозможно! Есть партии товара с которых было сделано списание!"});
  EXPECT_EQ(rows("SELECT Id FROM WHInput"), QStringList{"10"});
  EXPECT_EQ(rows("SELECT Id FROM WHInputT"), QStringList{"1"});
  EXPECT_EQ(messages(), QStringList());
}

TEST_F(StockDeletionTest, ATransferLineGivesItsQuantityBackAndTheTransferGoesWithItsLastLine) {
  // Batch 10 sent 2 into batch 11 and 1 into batch 12 of the other warehouse.
  run({"INSERT INTO WHInputT (Id, WH) VALUES (1, 1)", "INSERT INTO WHInputT (Id, WH) VALUES (2, 2)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout) VALUES (10, 1, 1, 5, 3)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout) VALUES (11, 2, 1, 2, 0)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout) VALUES (12, 2, 1, 1, 0)",
       "INSERT INTO WHInBills (Id, WHfrom, WHTo, Id_inpT) VALUES (6, 1, 2, 2)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY, Id_InputNew) VALUES (40, 6, 10, 4, 2, 11)",
       "INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY, Id_InputNew) VALUES (41, 6, 10, 4, 1, 12)"});
  testsupport::failEachWriteInTurn([] { DeleteTransferLine(40, 11, 2, 6); }, kStockTables);
  EXPECT_EQ(rows("SELECT Id, QTYout FROM WHInput ORDER BY Id"), (QStringList{"10|1", "12|0"}));
  EXPECT_EQ(rows("SELECT Id FROM WHInBills"), QStringList{"6"}) << "a line is left";

  testsupport::failEachWriteInTurn([] { DeleteTransfer(6); }, kStockTables);
  // The remaining line gives back its 1, taking batch 10 from 1 to 0, and batch 12 goes with it.
  // The source batch itself must survive.
  EXPECT_EQ(rows("SELECT Id, QTYout FROM WHInput ORDER BY Id"), QStringList{"10|0"});
  EXPECT_EQ(rows("SELECT Count(*) FROM WHOutput"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT Count(*) FROM WHInBills"), QStringList{"0"});
}

}  // namespace
