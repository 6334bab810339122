// Pictures of the receipt, issue and transfer windows and of the batch choice, each with
// a few lines, for a person to look at (only under a real display).
#include "GridEditorHands.h"
#include "stock_windows_fixture.h"
#include "warehouse/windows/frmParty.h"
#include "warehouse/windows/frmWHInBill.h"
#include "warehouse/windows/frmWHInput.h"
#include "warehouse/windows/frmWHOutput.h"

namespace {

using testsupport::screenshotDir;
using testsupport::shoot;

class StockWindowPictures : public StockWindowTest {};

TEST_F(StockWindowPictures, ScreenshotsForReview) {
  if (screenshotDir().isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  run(QStringLiteral("INSERT INTO TovarsUnit (Name) VALUES ('кг')"));
  run(QStringLiteral("UPDATE Tovars SET Id_unit = ?, Name = 'Тонер HP 12A черный' WHERE Id = ?"),
      {lastId(QStringLiteral("TovarsUnit")), toner});
  const std::int32_t drum = goods(QStringLiteral("Барабан Canon FX-10"));
  const std::int32_t doc = receipt(wh, 1);
  batch(doc, toner, 4, 10.5);
  batch(doc, drum, 2, 350);
  batch(receipt(wh, 3), toner, 8, 12);
  WriteOffRequest r = request(1, issue(wh), toner, 5);
  ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));

  CurrentWHInput = doc;
  frmWHInput& in = vb::Forms::get<frmWHInput>();
  in.Show(vb::vbModeless);
  EXPECT_TRUE(shoot(in, QStringLiteral("receipt.png")));
  in.Unload();

  CurrentWHOutput = r.Id_main;
  frmWHOutput& out = vb::Forms::get<frmWHOutput>();
  out.Show(vb::vbModeless);
  EXPECT_TRUE(shoot(out, QStringLiteral("issue.png")));
  out.Unload();

  CurrentWHInBill = 0;
  frmWHInBill& bill = vb::Forms::get<frmWHInBill>();
  bill.Show(vb::vbModeless);
  bill.cbmWH[1]->setCode(other);
  bill.cbmWH[1]->setText(QStringLiteral("Филиал"));
  bill.cbmWH_FIND(1);
  pick(bill, toner);
  enter(bill, QStringLiteral("3"));
  EXPECT_TRUE(shoot(bill, QStringLiteral("transfer.png")));
  bill.Unload();

  // The lists the storekeeper opens: the transfer's target on a new transfer, and the
  // warehouse of a new receipt of a worker without one.
  CurrentWHInBill = 0;
  frmWHInBill& moving = vb::Forms::get<frmWHInBill>();
  moving.Show(vb::vbModeless);
  EXPECT_TRUE(moving.cbmWH[1]->isOpen());
  EXPECT_TRUE(shoot(moving, QStringLiteral("transfer-target-list.png")));
  moving.Unload();
  run(QStringLiteral("UPDATE Workers SET WH = 0"));
  CurrentWHInput = 0;
  frmWHInput& receiving = vb::Forms::get<frmWHInput>();
  receiving.Show(vb::vbModeless);
  EXPECT_TRUE(receiving.cbmWH->isOpen());
  EXPECT_TRUE(shoot(receiving, QStringLiteral("receipt-warehouse-list.png")));
  receiving.Unload();
  run(QStringLiteral("UPDATE Workers SET WH = ?"), {wh});

  analogs(toner, drum, 1);
  WriteOffParams = request(1, issue(wh), toner, 6);
  auto* timer = new QTimer;
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [timer] {
    auto* party = dynamic_cast<frmParty*>(vb::Forms::find(QStringLiteral("frmParty")));
    // Once the issue window has handed it its good and quantity.
    if (!party || party->Tag().isEmpty()) return;
    timer->stop();
    timer->deleteLater();
    EXPECT_TRUE(shoot(*party, QStringLiteral("batch-choice.png")));
    party->Unload();
  });
  timer->start();
  frmParty::ChooseAndWait(QStringLiteral("1"), wh, QStringLiteral("Склад"), QStringLiteral("Тонер HP 12A черный"), 6);
}

}  // namespace
