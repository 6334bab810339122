// The price of a work for a client: the model's active TovarsSpec of the work's type,
// priced in the client's column, at the exchange-fund price for a contract client.
#include "cartridges/clsModel.h"
#include "installed_db.h"

namespace {

struct PriceRuleTest : InstalledDbTest {
  void SetUp() override {
    InstalledDbTest::SetUp();
    run({"INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (10, 'CE285A', 1, 1)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price, PriceVK) VALUES (1, 10, 1, 1, 2, 999, 999)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price, PriceVK) VALUES (2, 10, 1, 2, 1, 100, 80)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price, PriceVK) VALUES (3, 10, 2, 1, 3, 500, 500)",
         "INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (1, 'Опт')",
         "INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (2, 'Договор')",
         "INSERT INTO TovarsSpecPrice (Id_main, Id_column, Price, PriceVK) VALUES (2, 1, 90, 70)",
         "INSERT INTO TovarsSpecPrice (Id_main, Id_column, Price, PriceVK) VALUES (1, 2, 999, 999)",
         "INSERT INTO Clients (ID, Name, PriceColumn, Contract) VALUES (1, 'Розница', 0, False)",
         "INSERT INTO Clients (ID, Name, PriceColumn, Contract) VALUES (2, 'Опт по договору', 1, True)",
         "INSERT INTO Clients (ID, Name, PriceColumn, Contract) VALUES (3, 'Договорная колонка', 2, False)",
         "INSERT INTO Clients (ID, Name, PriceColumn, Contract) VALUES (4, 'Договор', 0, True)",
         "INSERT INTO CartCards (ID, Model, Client, Eternal) VALUES (1, 10, 2, True)",
         "INSERT INTO CartCards (ID, Model, Client, Eternal) VALUES (2, 10, 2, False)"});
    model.setInit(10);
  }
  clsModel model;
};

}  // namespace

TEST_F(PriceRuleTest, TheColumnPriceOfTheActiveSpecification) {
  struct Case {
    std::int32_t type, column;
    double price, priceVK;
  };
  const Case cases[] = {
      {1, 0, 100, 80},  // column 0: the TovarsSpec's own prices
      {1, 1, 90, 70},
      {1, 2, 0, 0},  // a column without a row: 0, never the base price
      {2, 0, 0, 0},  // no active TovarsSpec of the type
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(model.PriceForSpec(c.type, c.column), c.price) << c.type << " " << c.column;
    EXPECT_DOUBLE_EQ(model.PriceForSpecVK(c.type, c.column), c.priceVK) << c.type << " " << c.column;
  }
}

TEST_F(PriceRuleTest, AContractClientPaysTheExchangeFundPriceUnlessTheCardIsHisOwn) {
  struct Case {
    std::int32_t client, card;
    double price;
  };
  const Case cases[] = {
      {1, 0, 100},
      {2, 0, 70},   // contract, no card given
      {2, 1, 70},   // contract, an exchange-fund cartridge
      {2, 2, 90},   // contract, the client's own cartridge
      {3, 0, 0},    // a column the TovarsSpec has no price in
      {4, 0, 80},
      {4, 2, 100},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(model.PriceForSpecSelect(1, c.client, c.card), c.price) << c.client << " " << c.card;
}
