// The Belarusian layout keeps one purchase price per item in a warehouse for the groups
// that ask for it: a transfer in at another price offers to write off the rests held at
// other prices, and a new purchase price re-prices the TovarsSpec that hold the item.
#include <gmock/gmock.h>

#include "foundation/Settings.h"
#include "ledger_fixture.h"
#include "warehouse/clsTovar.h"

using ::testing::IsEmpty;

namespace {

class LevellingTest : public LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    SetParTotal(37, QStringLiteral("2"));
    run(QStringLiteral("UPDATE TovarsGroupe SET PriceOneWH = True WHERE Id = (SELECT Id_main FROM Tovars WHERE Id = ?)"), {toner});
    // The toner is held in the other warehouse at 12; it comes in from this one at 10.
    source = batch(receipt(wh, 1), toner, 5, 10);
    held = batch(receipt(other, 2), toner, 3, 12);
    run(QStringLiteral("INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price) VALUES (7, 1, 1, 1, 1, 0)"));
    run(QStringLiteral("INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active) VALUES (7, ?, 2, 1)"), {toner});
  }
  // A transfer of 2 from this warehouse to the other, as the transfer window asks it.
  bool transfer() {
    WriteOffParams = request(4, bill(wh, other), toner, 2);
    WriteOffParams.TargetWH = other;
    clsTovar t;
    return t.СписатьFIFOWH(true, wh);
  }
  std::int32_t source = 0, held = 0;
};

const QString kQuestion = QStringLiteral("На складе есть остатки Тонер по другим ценам.Списать?\r\nКол: 3 цена: 12\r\n");
const QString kRecalc = QStringLiteral("Подтверждаете пересчет цен спецификаций в кол: 1?");

}  // namespace

TEST_F(LevellingTest, ATransferInAtAnotherPriceOffersToWriteOffTheOtherRests) {
  dialogs.answer(vb::vbYes).answer(vb::vbYes);
  ASSERT_TRUE(transfer());
  std::vector<QString> asked;
  for (const auto& m : dialogs.messages()) asked.push_back(m.prompt);
  EXPECT_EQ(asked, (std::vector<QString>{kQuestion, kRecalc}));
  // The rest at 12 is written off by a price balance that names the batch itself; what
  // the warehouse holds now is the transferred batch at 10.
  EXPECT_EQ(state(held), "3|True|21.03.2026");
  EXPECT_EQ(rows(QStringLiteral("SELECT Id_main, Id_Input, QTY FROM WHOutput WHERE Type = 8")),
            QStringList{QStringLiteral("%1|%1|3").arg(held)});
  EXPECT_EQ(rows(QStringLiteral("SELECT WHInput.QTY - WHInput.QTYout, WHInput.Price FROM WHInputT INNER JOIN WHInput ON "
                                "WHInputT.Id = WHInput.Id_main WHERE WHInputT.WH = ? AND WHInput.Closed = False"),
                 {other}),
            QStringList{"2|10"});
  EXPECT_EQ(rows(QStringLiteral("SELECT Price FROM TovarsSpec WHERE Id = 7")), QStringList{"20"});
  EXPECT_THAT(breaches(), IsEmpty());
}

TEST_F(LevellingTest, DecliningLeavesTheRestsAndThePricesAndTheTransferGoesOn) {
  dialogs.answer(vb::vbNo).answer(vb::vbNo);
  ASSERT_TRUE(transfer());
  EXPECT_EQ(state(held), "0|False|Null");
  EXPECT_EQ(rows(QStringLiteral("SELECT Price FROM TovarsSpec WHERE Id = 7")), QStringList{"0"});
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM WHOutput WHERE Type = 4")), QStringList{"1"});
}

TEST_F(LevellingTest, AWarehouseHoldingOnlyTheIncomingPriceIsNotAskedButStillRepriced) {
  run(QStringLiteral("UPDATE WHInput SET Price = 10 WHERE Id = ?"), {held});
  dialogs.answer(vb::vbYes);
  ASSERT_TRUE(transfer());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, kRecalc);
  EXPECT_EQ(rows(QStringLiteral("SELECT Price FROM TovarsSpec WHERE Id = 7")), QStringList{"20"});
}

TEST_F(LevellingTest, ANewPurchasePriceRepricesTheSpecificationsOnlyWhenTheWorkerAgrees) {
  clsTovar t;
  t.setInit(toner);
  dialogs.answer(vb::vbNo);
  t.setPrice(8);
  EXPECT_EQ(rows(QStringLiteral("SELECT LastPrice FROM Tovars WHERE Id = ?"), {toner}), QStringList{"8"});
  EXPECT_EQ(rows(QStringLiteral("SELECT Price FROM TovarsSpec WHERE Id = 7")), QStringList{"0"});
  dialogs.answer(vb::vbYes);
  t.setPrice(8);
  EXPECT_EQ(rows(QStringLiteral("SELECT Price FROM TovarsSpec WHERE Id = 7")), QStringList{"20"});  // its oldest open batch
}
