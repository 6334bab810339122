// The batch choice window for a cartridge work done by a TovarsSpec whose batches are
// chosen by hand: each goods line is chosen in turn, nothing is written until the last
// is, and what an earlier line chose is no longer there for the next.
#include "stock_windows_fixture.h"
#include "warehouse/BatchChoice.h"
#include "warehouse/clsTovar.h"
#include "warehouse/windows/frmParty.h"

namespace {

class BatchChoiceTest : public StockWindowTest {
 protected:
  void SetUp() override {
    StockWindowTest::SetUp();
    SetParTotal(24, QStringLiteral("1"));
    SetPar(37, QStringLiteral("1"));
    setBatchChooser(&frmParty::ChooseForSpec);
  }
  void TearDown() override {
    setBatchChooser({});
    SetPar(37, QString());
    StockWindowTest::TearDown();
  }
  // Hands each batch choice window, as it comes up, to the worker's hand (the window's
  // number in turn), and closes it if the hand left it open.
  static void onEachWindow(int windows, std::function<void(frmParty&, int)> hand) {
    auto* timer = new QTimer;
    timer->setInterval(0);
    auto seen = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, windows, hand, seen] {
      auto* party = dynamic_cast<frmParty*>(vb::Forms::find(QStringLiteral("frmParty")));
      if (!party || !party->isLoaded() || party->Tag().isEmpty()) return;
      hand(*party, (*seen)++);
      if (party->isLoaded()) party->Unload();
      if (*seen == windows) {
        timer->stop();
        timer->deleteLater();
      }
    });
    timer->start();
  }
  static QString column(vb::FlexGrid* grid, int col) {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) out << grid->TextMatrix(r, col);
    return out.join(u'|');
  }
};

TEST_F(BatchChoiceTest, EachLineIsChosenInTurnAndAllArePostedAfterTheLast) {
  const std::int32_t drum = goods(QStringLiteral("Барабан"));
  const std::int32_t tonerB = goods(QStringLiteral("Тонер Б"));
  analogs(tonerB, toner, 1);
  const std::int32_t old = batch(receipt(wh, 1), toner, 5, 10);
  const std::int32_t d = batch(receipt(wh, 2), drum, 1, 100);
  run(QStringLiteral("INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (1, 1, 1, 1)"));
  const std::int32_t spec = lastId(QStringLiteral("TovarsSpec"));
  for (auto [item, qty] : {std::pair{toner, 3}, std::pair{drum, 1}, std::pair{tonerB, 2}})
    run(QStringLiteral("INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active, PriceOut) VALUES (?, ?, ?, 1, 0)"),
        {spec, item, qty});
  const std::int32_t w = work();

  QStringList seen;
  onEachWindow(3, [&](frmParty& party, int n) {
    // Nothing is in the ledger while the lines are being chosen.
    seen << QStringLiteral("%1 %2 %3 из [%4] ушло [%5] written %6")
                .arg(n)
                .arg(party.lbGood[1]->Caption(), party.txtQTY->Text(), column(party.fgrWork, 4), column(party.fgrWork, 6))
                .arg(rows(QStringLiteral("SELECT Count(*) FROM WHOutput")).first());
    EXPECT_EQ(party.Tag(), "2");
    party.cmdAdd_Click();
  });
  clsTovar t;
  ASSERT_TRUE(t.СписатьСпецификациюWH(spec, w, wh)) << messages().join(u'\n').toStdString() << seen.join(u'\n').toStdString();
  // The third line, an analog of the first, sees the toner batch with the first line's 3
  // as taken, and takes the 2 left of it.
  EXPECT_EQ(seen, (QStringList{QStringLiteral("0 Тонер 3 из [Тонер] ушло [0] written 0"),
                               QStringLiteral("1 Барабан 1 из [Барабан] ушло [0] written 0"),
                               QStringLiteral("2 Тонер Б 2 из [Тонер] ушло [3] written 0")}));
  EXPECT_EQ(rows(QStringLiteral("SELECT Id_Input, QTY FROM WHOutput WHERE Id_main = ? AND Type = 2 ORDER BY Id"), {w}),
            (QStringList{QStringLiteral("%1|3").arg(old), QStringLiteral("%1|1").arg(d), QStringLiteral("%1|2").arg(old)}));
  EXPECT_EQ(state(old), QStringLiteral("5|True|21.03.2026"));
  EXPECT_EQ(PartyWH, 0);
  EXPECT_FALSE(PartyWithAnalogs);
}

TEST_F(BatchChoiceTest, ALineLeftShortWritesNothingOfAnyLine) {
  const std::int32_t old = batch(receipt(wh, 1), toner, 5, 10);
  run(QStringLiteral("INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (1, 1, 1, 1)"));
  const std::int32_t spec = lastId(QStringLiteral("TovarsSpec"));
  run(QStringLiteral("INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active, PriceOut) VALUES (?, ?, 2, 1, 0)"), {spec, toner});
  const std::int32_t w = work();
  // The window is closed before its quantity is covered.
  onEachWindow(1, [](frmParty&, int) {});
  clsTovar t;
  EXPECT_FALSE(t.СписатьСпецификациюWH(spec, w, wh));
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM WHOutput")), QStringList{"0"});
  EXPECT_EQ(state(old), QStringLiteral("0|False|Null"));
}

}  // namespace
