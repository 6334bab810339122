// The batch history: the tree of a batch, its write-offs of every kind in date order,
// its transfers level by level, and the dialog that shows it.
#include <gtest/gtest.h>

#include <QTimer>

#include "Clock.h"
#include "FlexGrid.h"
#include "catalogue_fixture.h"
#include "foundation/Globals.h"
#include "warehouse/BatchHistory.h"
#include "warehouse/windows/frmHistory.h"

namespace {

class HistoryTest : public CatalogueTest {
 protected:
  // A stock issue of qty from the batch on the date; the issue document's Id.
  int issue(int batch, double qty, const QString& date, int account = 0, int apparatus = 0) {
    run({QStringLiteral("INSERT INTO WHOutputT ([Date], Id_Worker, WH, Id_actT, Id_srvT) VALUES (%1, %2, 1, %3, %4)")
             .arg(date)
             .arg(worker)
             .arg(account)
             .arg(apparatus)});
    return last("WHOutputT");
  }
  void output(int owner, int batch, int type, double qty, int act = 0, int srv = 0, int newBatch = 0) {
    MainDb.Execute(QStringLiteral("INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY, Id_act, Id_srv, Id_InputNew) VALUES (?, ?, "
                                  "?, ?, ?, ?, ?)"),
                   dao::dbFailOnError, {owner, batch, type, qty, act, srv, newBatch});
  }
  // A transfer of qty of the batch into the warehouse; the batch made there.
  int transfer(int from, double qty, const QString& date, int toWh) {
    run({QStringLiteral("INSERT INTO WHInBills ([Date], WHfrom, WHTo, Id_Worker) VALUES (%1, 1, %2, %3)").arg(date).arg(toWh).arg(worker)});
    const int bill = last("WHInBills");
    const int item = one(QStringLiteral("SELECT Id_Tovar FROM WHInput WHERE Id = %1").arg(from)).toInt();
    const int made = receipt(item, qty, 5, date, toWh, 0, 4);
    output(bill, from, 4, qty, 0, 0, made);
    return made;
  }
  // Every row of the tree as "level kind column2".
  static QStringList tree(int batch) {
    QStringList out;
    BatchHistory::Walk(batch, [&](const BatchHistoryRow& r) {
      static const char* kinds[] = {"batch", "off", "move"};
      out << QStringLiteral("%1 %2 %3").arg(r.cells[0], QString::fromLatin1(kinds[r.kind]), r.cells[2]);
      return true;
    });
    return out;
  }
};

TEST_F(HistoryTest, ABatchNeverTouchedShowsOnlyItselfWithItsWholeQuantityLeft) {
  const int a = receipt(good("Тонер"), 10, 5);
  std::vector<BatchHistoryRow> rows;
  BatchHistory::Walk(a, [&](const BatchHistoryRow& r) {
    rows.push_back(r);
    return true;
  });
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].cells[6], "10");
  EXPECT_EQ(rows[0].cells[7], "10");
  EXPECT_EQ(rows[0].cells[4], "Приходная накладная");
  EXPECT_EQ(rows[0].cells[5], "Главный");
  EXPECT_TRUE(tree(a + 100).isEmpty());
}

TEST_F(HistoryTest, StockOfNoWarehouseAndNoWorkerStillHasItsHistory) {
  // Stock received before any warehouse was made, by a worker since deleted.
  const int a = receipt(good("Тонер"), 5, 2, "#01/10/2024#", 0, 3);
  run({QStringLiteral("UPDATE WHInputT SET Id_Worker = 0")});
  run({"INSERT INTO WHOutputT ([Date], Id_Worker, WH, Id_actT, Id_srvT) VALUES (#01/12/2024#, 0, 0, 0, 0)"});
  output(last("WHOutputT"), a, 1, 3);
  EXPECT_EQ(tree(a), (QStringList{"1 batch " + QString::number(last("WHInputT")), "1 off " + QString::number(last("WHOutputT"))}));
}

TEST_F(HistoryTest, WriteOffsOfEveryKindComeInDateOrderAndTwinRowsShowTwice) {
  const int a = receipt(good("Тонер"), 10, 5, "#01/10/2024#", 1, 7);
  // An act on 25 January.
  run({"INSERT INTO Clients (Name) VALUES ('ООО Ромашка')"});
  const int client = last("Clients");
  run({QStringLiteral("INSERT INTO AccountT ([Date], Id_client) VALUES (#01/24/2024#, %1)").arg(client)});
  const int account = last("AccountT");
  run({QStringLiteral("INSERT INTO AccountActT (Id_main, Number, [Date], TypeDoc) VALUES (%1, 'A-7', #01/25/2024#, 6)").arg(account)});
  run({QStringLiteral("INSERT INTO AccountAct (Id_main, Price) VALUES (%1, 9.5)").arg(last("AccountActT"))});
  output(issue(a, 1, "#01/26/2024#", account), a, 1, 1, last("AccountAct"));
  // A stock issue on 20 January.
  const int stockIssue = issue(a, 1, "#01/20/2024#");
  output(stockIssue, a, 1, 1);
  // A cartridge work received on 15 January.
  run({"INSERT INTO CartCards (BarCode) VALUES ('K-1')"});
  run({QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, Worker) VALUES (%1, #01/15/2024#, %2)")
           .arg(last("CartCards"))
           .arg(worker)});
  output(last("CartCardsTable"), a, 2, 2);
  // Two equal write-offs for one apparatus on 12 January.
  run({"INSERT INTO AppCards (Serial) VALUES ('SN-1')"});
  const int card = last("AppCards");
  run({QStringLiteral("INSERT INTO AppRepaireTovars (ID_main, QTY) VALUES (%1, 2)").arg(card)});
  const int line = last("AppRepaireTovars");
  const int repair = issue(a, 2, "#01/12/2024#", 0, card);
  output(repair, a, 1, 1, 0, line);
  output(repair, a, 1, 1, 0, line);

  EXPECT_EQ(tree(a), (QStringList{"1 batch " + QString::number(last("WHInputT")), "1 off SN-1", "1 off SN-1", "1 off K-1",
                                  "1 off " + QString::number(stockIssue), "1 off A-7"}));
  std::vector<BatchHistoryRow> rows;
  BatchHistory::Walk(a, [&](const BatchHistoryRow& r) {
    rows.push_back(r);
    return true;
  });
  EXPECT_EQ(rows[5].cells[5], "ООО Ромашка");
  EXPECT_EQ(rows[5].cells[8], "9,5");
  EXPECT_EQ(rows[4].cells[4], "Выдача со склада");
}

TEST_F(HistoryTest, AChainOfTransfersGoesOneLevelDownAtEachStepAndACycleIsCut) {
  const int item = good("Тонер");
  const int a = receipt(item, 10, 5, "#01/10/2024#", 1, 4);
  const int b = transfer(a, 3, "#02/01/2024#", 2);
  output(issue(b, 1, "#02/05/2024#"), b, 1, 1);
  const int c = transfer(b, 1, "#02/10/2024#", 1);
  output(issue(c, 1, "#02/12/2024#"), c, 1, 1);
  const QString bill1 = QString::number(last("WHInBills") - 1), bill2 = QString::number(last("WHInBills"));
  const QStringList expected = {"1 batch " + one(QStringLiteral("SELECT Id_main FROM WHInput WHERE Id = %1").arg(a)),
                                "2 move " + bill1,
                                "2 off " + QString::number(last("WHOutputT") - 1),
                                "3 move " + bill2,
                                "3 off " + QString::number(last("WHOutputT"))};
  EXPECT_EQ(tree(a), expected);
  // A transfer back into a batch already in the tree shows, and is not walked again.
  output(last("WHInBills"), c, 4, 0.5, 0, 0, a);
  EXPECT_EQ(tree(a).size(), 6);
}

TEST_F(HistoryTest, TheDialogShowsTheTreeWithItsColoursAndTheGoodsRestInItsCaption) {
  const int item = good("Тонер");
  const int a = receipt(item, 10, 5, "#01/10/2024#", 1, 3);
  transfer(a, 3, "#02/01/2024#", 2);
  HistoryParty = a;
  frmHistory& f = vb::Forms::get<frmHistory>();
  EXPECT_EQ(f.Caption(), "Тонер. Общий остаток на " + vb::Variant(vb::Today()).toString() + " - 10 (шт)");
  vb::FlexGrid* g = f.fgrWork;
  ASSERT_EQ(g->Rows(), 3);  // the header, the batch and its transfer; no spare row
  EXPECT_EQ(g->FixedRows(), 2);
  const std::pair<int, std::uint32_t> colours[] = {{1, 0xFFFF00}, {2, 0xFF0000}};
  for (auto [row, colour] : colours) {
    g->setRow(row);
    g->setCol(0);
    EXPECT_EQ(g->CellBackColor(), colour) << row;
    g->setCol(4);
    EXPECT_TRUE(g->CellFontBold()) << row;
  }
  EXPECT_EQ(g->TextMatrix(2, 0), "2");
  EXPECT_EQ(g->TextMatrix(2, 5), "Выездной");
}

TEST_F(HistoryTest, ClosingTheDialogWhileItFillsEndsTheFilling) {
  const int item = good("Тонер");
  int a = receipt(item, 100, 5);
  int b = a;
  for (int i = 0; i < 30; ++i) b = transfer(b, 1, "#02/01/2024#", 1 + i % 2);
  HistoryParty = a;
  // The window is closed from outside (a section switch) while its rows come in.
  bool closed = false;
  QTimer::singleShot(0, [&] {
    if (vb::Form* f = vb::Forms::find(QStringLiteral("frmHistory"))) closed = f->Unload();
  });
  vb::Forms::get<frmHistory>();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmHistory")));
}

// A picture of the history of a batch moved on twice, for a person to look at.
TEST_F(HistoryTest, ScreenshotForReview) {
  if (screenshotDir().isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  const int item = good("Тонер HP 12A черный");
  const int a = receipt(item, 20, 12.5, "#01/10/2024#", 1, 13);
  output(issue(a, 2, "#01/12/2024#"), a, 1, 2);
  run({"INSERT INTO CartCards (BarCode) VALUES ('K-1044')"});
  run({QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, Worker) VALUES (%1, #01/15/2024#, %2)")
           .arg(last("CartCards"))
           .arg(worker)});
  output(last("CartCardsTable"), a, 2, 1);
  const int b = transfer(a, 6, "#02/01/2024#", 2);
  output(issue(b, 3, "#02/05/2024#"), b, 1, 3);
  const int c = transfer(b, 2, "#02/10/2024#", 1);
  output(issue(c, 1, "#02/12/2024#"), c, 1, 1);
  HistoryParty = a;
  frmHistory& f = vb::Forms::get<frmHistory>();
  f.Show();
  EXPECT_TRUE(shoot(f, QStringLiteral("history.png")));
}

}  // namespace
