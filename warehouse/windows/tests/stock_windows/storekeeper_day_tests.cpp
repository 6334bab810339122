// A storekeeper's day on a fresh install, through the windows as a worker uses them: two
// warehouses made in the catalogue, a receipt into the second, part of it moved to the
// first, a write-off from the first with a note, and the batch's history showing all of
// it. The worker has no warehouse of his own until the first one is made, which becomes
// his; the documents' warehouses are chosen in their lists. The ledger's rules hold after
// every step.
#include "GridEditorHands.h"
#include "Walk.h"
#include "stock_windows_fixture.h"
#include "warehouse/windows/frmHistory.h"
#include "warehouse/windows/frmSetupGoods.h"
#include "warehouse/windows/frmWHInBill.h"
#include "warehouse/windows/frmWHInput.h"
#include "warehouse/windows/frmWHOutput.h"

namespace {

class StorekeeperDayTest : public StockWindowTest {
 protected:
  void SetUp() override {
    KARVO_WALK_NEEDS_DISPLAY();
    StockWindowTest::SetUp();
    run(QStringLiteral("DELETE FROM WH"));
    run(QStringLiteral("UPDATE Workers SET WH = 0"));
    run(QStringLiteral("INSERT INTO TovarsUnit (Name) VALUES ('шт')"));
    run(QStringLiteral("UPDATE Tovars SET Id_unit = ? WHERE Id = ?"), {lastId(QStringLiteral("TovarsUnit")), toner});
    UserWH = 0;
    UserWHName.clear();
  }
  // The worker opens the list of a header combo and picks the row that reads name.
  static void chooseIn(vb::BoundCombo* combo, const QString& name) {
    if (!combo->isOpen()) combo->cmbOpen()->Click();
    ASSERT_TRUE(combo->isOpen()) << name.toStdString();
    testsupport::chooseInList(combo, name);
  }
  static QStringList listOf(vb::BoundCombo* combo) {
    QStringList out;
    for (int r = 0; r < combo->fgrSeek()->Rows(); ++r) out << combo->fgrSeek()->TextMatrix(r, 1);
    return out;
  }
  // Where the item lies: "warehouse|rest" of each open batch.
  QStringList stock() const {
    return rows(QStringLiteral("SELECT WH.Name, WHInput.QTY - WHInput.QTYout FROM (WHInput INNER JOIN WHInputT ON "
                               "WHInput.Id_main = WHInputT.Id) INNER JOIN WH ON WHInputT.WH = WH.Id WHERE WHInput.Closed = 0 "
                               "AND WHInput.Id_Tovar = ? ORDER BY WH.Name"),
                {toner});
  }
};

TEST_F(StorekeeperDayTest, ReceiveMoveWriteOffAndReadTheBatchsHistory) {
  // Two warehouses made in the catalogue's «Склады размещения».
  OpenTab = frmSetupGoods::kWarehouses;
  auto& setup = vb::Forms::get<frmSetupGoods>();
  const testsupport::GridEditorHands catalogue{&setup};
  setup.chNew->setValue(vb::vbChecked);
  catalogue.type(QStringLiteral("Основной"));
  catalogue.type(QStringLiteral("Филиал"));
  setup.chNew->setValue(vb::vbUnchecked);
  setup.cmbDoc_Click(GridEditorForm::kOk);
  ASSERT_EQ(rows(QStringLiteral("SELECT Name FROM WH ORDER BY Id")), (QStringList{"Основной", "Филиал"}));
  const std::int32_t main = value(QStringLiteral("SELECT Id FROM WH WHERE Name = 'Основной'")).toLong();
  const std::int32_t branch = value(QStringLiteral("SELECT Id FROM WH WHERE Name = 'Филиал'")).toLong();
  // The first one made is the worker's own.
  EXPECT_EQ(value(QStringLiteral("SELECT WH FROM Workers WHERE Id = ?"), {worker}).toLong(), main);
  EXPECT_EQ(UserWH, main);

  // A receipt into the branch: the window opens on the worker's warehouse; the branch is
  // chosen in its list before the first line.
  CurrentWHInput = 0;
  auto& in = vb::Forms::get<frmWHInput>();
  in.Show(vb::vbModeless);
  ASSERT_NE(in.docId(), 0);
  EXPECT_EQ(in.cbmWH->Code(), main);
  EXPECT_FALSE(in.cbmWH->isOpen());
  chooseIn(in.cbmWH, QStringLiteral("Филиал"));
  EXPECT_EQ(listOf(in.cbmWH), (QStringList{"Основной", "Филиал"}));
  EXPECT_EQ(in.chNew->Value(), vb::vbChecked);
  pick(in, toner);
  enter(in, QStringLiteral("10"));
  enter(in, QStringLiteral("12"));
  // With a batch written the warehouse is the receipt's for good.
  EXPECT_TRUE(in.cbmWH->Locked());
  in.cmbOk_Click();
  ASSERT_FALSE(in.isLoaded());
  EXPECT_EQ(rows(QStringLiteral("SELECT WH, Sum FROM WHInputT WHERE Type = 3")), QStringList{QStringLiteral("%1|120").arg(branch)});
  const std::int32_t received = value(QStringLiteral("SELECT Id FROM WHInput")).toLong();
  EXPECT_EQ(stock(), QStringList{"Филиал|10"});
  EXPECT_EQ(breaches(), QStringList{});

  // A transfer of 4 from the branch to the main warehouse: both lists open and hold both
  // warehouses.
  CurrentWHInBill = 0;
  auto& move = vb::Forms::get<frmWHInBill>();
  move.Show(vb::vbModeless);
  const std::int32_t bill = move.docId();
  ASSERT_NE(bill, 0);
  ASSERT_TRUE(move.cbmWH[1]->isOpen());
  EXPECT_EQ(listOf(move.cbmWH[1]), (QStringList{"Основной", "Филиал"}));
  chooseIn(move.cbmWH[0], QStringLiteral("Филиал"));
  EXPECT_TRUE(messages().isEmpty());
  chooseIn(move.cbmWH[1], QStringLiteral("Основной"));
  EXPECT_EQ(move.chNew->Value(), vb::vbChecked);
  chooseIn(move.cbmWorkers[1], workerName);
  pick(move, toner);
  enter(move, QStringLiteral("4"));
  move.cmbOk_Click();
  ASSERT_FALSE(move.isLoaded());
  EXPECT_EQ(rows(QStringLiteral("SELECT WHfrom, WHTo, Id_WorkerRec, Sum FROM WHInBills")),
            QStringList{QStringLiteral("%1|%2|%3|48").arg(branch).arg(main).arg(worker)});
  EXPECT_EQ(stock(), (QStringList{"Основной|4", "Филиал|6"}));
  EXPECT_EQ(breaches(), QStringList{});

  // A write-off of 1 from the main warehouse, with a note.
  CurrentWHOutput = 0;
  auto& out = vb::Forms::get<frmWHOutput>();
  out.Show(vb::vbModeless);
  EXPECT_EQ(out.cbmWH->Code(), main);
  pick(out, toner);
  enter(out, QStringLiteral("1"));
  // The total is stored with the line, not only with "Ok".
  EXPECT_EQ(rows(QStringLiteral("SELECT WH, Sum FROM WHOutputT")), QStringList{QStringLiteral("%1|12").arg(main)});
  out.txtRem->setText(QStringLiteral("на заправку"));
  out.cmbOk_Click();
  ASSERT_FALSE(out.isLoaded());
  EXPECT_EQ(rows(QStringLiteral("SELECT WH, Remark, Sum FROM WHOutputT")), QStringList{QStringLiteral("%1|на заправку|12").arg(main)});
  EXPECT_EQ(stock(), (QStringList{"Основной|3", "Филиал|6"}));
  EXPECT_EQ(breaches(), QStringList{});

  // The history of the received batch: the receipt, the transfer a level down, and the
  // write-off taken from the batch the transfer made.
  HistoryParty = received;
  auto& history = vb::Forms::get<frmHistory>();
  QStringList shown;
  for (int r = 1; r < history.fgrWork->Rows(); ++r)
    shown << history.fgrWork->TextMatrix(r, 0) + u' ' + history.fgrWork->TextMatrix(r, 4) + u' ' +
                 history.fgrWork->TextMatrix(r, 5) + u' ' + history.fgrWork->TextMatrix(r, 6);
  EXPECT_EQ(shown, (QStringList{"1 Приходная накладная Филиал 10", "2 Перемещение между складами Основной 4",
                                "2 Выдача со склада Основной 1"}));
  EXPECT_TRUE(history.Caption().contains(QStringLiteral("Общий остаток на ")));
  EXPECT_TRUE(history.Caption().contains(QStringLiteral(" - 9 (")));
  UserWH = 0;
  UserWHName.clear();
}

}  // namespace
