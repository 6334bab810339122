// The rules of the TovarsSpec editor: versions, the one active TovarsSpec of a
// type, the input cost by FIFO, LIFO and average, the profitability, and the cost price
// the price list stores.
#include "cartridge_setup/SpecRules.h"
#include "foundation/Settings.h"
#include "tovarsspec_fixture.h"
#include "warehouse/clsTovar.h"

using namespace cartridge_setup::specedit;

TEST_F(TovarsSpecTest, TheNextVersionIsOneAboveTheHighestOfTheModelAndType) {
  EXPECT_EQ(NextNumberForSpecType(10, 1), 1);
  run({"INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (10, 1, 1, 2)",
       "INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (10, 1, 2, 2)",
       "INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (10, 1, 5, 1)",
       "INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (10, 2, 9, 1)",
       "INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (20, 1, 7, 1)"});
  EXPECT_EQ(NextNumberForSpecType(10, 1), 6);
}

TEST(ActivationRefusal, AModelKeepsOneActiveTovarsSpecOfEachType) {
  auto row = [](std::int32_t type, const char* name, std::int32_t status) {
    SpecRow r;
    r.typeId = type;
    r.typeName = QString::fromUtf8(name);
    r.statusId = status;
    return r;
  };
  const std::vector<SpecRow> rows{row(1, "Заправка", 1), row(1, "Заправка", 2), row(2, "Восстановление", 2)};
  const QString refused = QStringLiteral("Уже есть спецификация 'Заправка' с активным статусом");
  struct Case {
    std::size_t row;
    std::int32_t type, status;
    QString expected;
  };
  const Case cases[] = {
      {1, 1, 1, refused},    // a second active of the type
      {2, 2, 1, QString()},  // another type
      {0, 1, 1, QString()},  // the active row itself
      {1, 1, 3, QString()},  // any other status
      {2, 1, 1, refused},    // an active row given another type counts like a status choice
  };
  for (const Case& c : cases) EXPECT_EQ(ActivationRefusal(rows, c.row, c.type, c.status), c.expected) << c.row;
}

TEST_F(TovarsSpecTest, GoodsAreCostedByTheChosenMethodAndWorksAtTheirPrice) {
  const std::vector<CostLine> lines{{1, "Товар", 2, 0}, {3, "Работа", 1, 0}, {2, "Товар", 3, 9}, {0, "Товар", 4, 0}};
  struct Case {
    PriceMethod method;
    double toner;
  };
  for (const Case& c : {Case{PriceMethod::FIFO, 10}, Case{PriceMethod::LIFO, 12}, Case{PriceMethod::AVG, 17.33333}}) {
    const SpecCost cost = SetPriceSum(lines, c.method, false);
    ASSERT_EQ(cost.lines.size(), 4u);
    EXPECT_DOUBLE_EQ(cost.lines[0].unitPrice, c.toner);
    EXPECT_DOUBLE_EQ(cost.lines[0].priceOut, 15);  // an empty outgoing price takes the item's selling price
    EXPECT_TRUE(cost.lines[1].work);
    EXPECT_DOUBLE_EQ(cost.lines[1].cost, 300);
    EXPECT_DOUBLE_EQ(cost.lines[2].unitPrice, 7);  // no batch at all: the last purchase price
    EXPECT_DOUBLE_EQ(cost.lines[2].priceOut, 9);
    EXPECT_FALSE(cost.lines[3].costed);
    EXPECT_DOUBLE_EQ(cost.total, 2 * c.toner + 300 + 21);
  }
}

TEST_F(TovarsSpecTest, PurchasePricesOfAnItem) {
  clsTovar toner;
  toner.setInit(1);
  EXPECT_DOUBLE_EQ(toner.PriceInputFIFO(0), 10);
  EXPECT_DOUBLE_EQ(toner.PriceInputLIFO(), 12);
  EXPECT_NEAR(toner.PriceInputAvg(), 52.0 / 3, 1e-12);  // closed batches count, quantities do not
  clsTovar chip;
  chip.setInit(2);
  EXPECT_DOUBLE_EQ(chip.PriceInputFIFO(0), 7);
  EXPECT_DOUBLE_EQ(chip.PriceInputLIFO(), 7);
  EXPECT_DOUBLE_EQ(chip.PriceInputAvg(), 7);
  EXPECT_DOUBLE_EQ(toner.PriceInputFIFO(2), 0);  // another item named: no fallback to a price it does not hold
}

TEST_F(TovarsSpecTest, TheCostPriceIsStoredInWholeTensInTheBelarusianLayout) {
  run({"UPDATE WHInput SET Price = 10.123456 WHERE Price = 10",
       "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price) VALUES (5, 10, 1, 1, 1, 0)",
       "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active) VALUES (5, 1, 2, 1)",
       "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active) VALUES (5, 3, 1, 0)"});
  SetParTotal(39, QStringLiteral("1"));
  clsTovar goods;
  EXPECT_NEAR(goods.SpecPrice(5, false), 320.24692, 1e-9);
  EXPECT_EQ(one("SELECT Price FROM TovarsSpec WHERE Id = 5"), "0");
  EXPECT_DOUBLE_EQ(goods.SpecPrice(5, true), 320);
  EXPECT_EQ(one("SELECT Price FROM TovarsSpec WHERE Id = 5"), "320");
  EXPECT_DOUBLE_EQ(SetPriceSum({{1, "Товар", 2, 0}, {3, "Работа", 1, 0}}, PriceMethod::FIFO, true).total, 320);
}

TEST(SetProfitability, WholePercentOfThePriceOverTheCost) {
  EXPECT_EQ(SetProfitability(120, 100), "Рентабельность: 20%");
  EXPECT_EQ(SetProfitability(100.5, 100), "Рентабельность: 0%");    // 0.5: halves to even
  EXPECT_EQ(SetProfitability(101.5, 100), "Рентабельность: 2%");
  EXPECT_EQ(SetProfitability(80, 100), "Рентабельность: -20%");
  EXPECT_EQ(SetProfitability(120, 0), "");
  EXPECT_EQ(SetProfitability(0, 100), "");
}
