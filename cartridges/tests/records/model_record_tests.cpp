// The cartridge model record: the price of a work for a client, and binding a client's
// unbilled works to an act line.
#include <gtest/gtest.h>

#include "FailingWrites.h"
#include "MainDatabase.h"
#include "VbError.h"
#include "cartridges/clsModel.h"
#include "foundation/Globals.h"

namespace {

// Model 1 ("Q2612A" of "Maker") with an active refill TovarsSpec (base 100, exchange
// fund 80; column 2: 90 and 70) and an inactive one. Client 1 pays the base price,
// client 2 by column 3 (which has no price row), client 3 by column 2 under a contract.
class ModelRecordTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    run({"INSERT INTO Clients (ID, Name, PriceColumn, Contract) VALUES (1, 'Иванов', 0, False)",
         "INSERT INTO Clients (ID, Name, PriceColumn, Contract) VALUES (2, 'Петров', 3, False)",
         "INSERT INTO Clients (ID, Name, PriceColumn, Contract) VALUES (3, 'Завод', 2, True)",
         "INSERT INTO Clients (ID, Name, PriceColumn, Contract) VALUES (4, 'Банк', 0, True)",
         "INSERT INTO CartManuf (Id, Name) VALUES (1, 'Maker')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (1, 'Q2612A', 1, 1, 5)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (2, 'CE285A', 1, 1, 4)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price, PriceVK) VALUES (7, 1, 1, 1, 1, 100, 80)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price, PriceVK) VALUES (8, 1, 2, 1, 2, 500, 400)",
         "INSERT INTO TovarsSpecPrice (Id_main, Id_column, Price, PriceVK) VALUES (7, 2, 90, 70)",
         // Cards of model 1: 1 and 2 of client 1 (2 an exchange-fund cartridge), 3 of
         // client 3 (exchange fund), 4 of client 3 (not).
         "INSERT INTO CartCards (ID, Model, Client, Eternal) VALUES (1, 1, 1, False)",
         "INSERT INTO CartCards (ID, Model, Client, Eternal) VALUES (2, 1, 1, True)",
         "INSERT INTO CartCards (ID, Model, Client, Eternal) VALUES (3, 1, 3, True)",
         "INSERT INTO CartCards (ID, Model, Client, Eternal) VALUES (4, 1, 3, False)"});
  }
  // Client 1's works on model 1: three unbilled (received on the 3rd, 1st and 2nd; the
  // one of the 2nd already issued), one billed, one of another model's card.
  void layWorks() {
    run({"INSERT INTO CartCards (ID, Model, Client) VALUES (5, 2, 1)",
         "INSERT INTO AccountT (Id) VALUES (1)", "INSERT INTO AccountActT (Id, Id_main) VALUES (1, 1)",
         "INSERT INTO AccountAct (Id, Id_main) VALUES (40, 1)", "INSERT INTO AccountAct (Id, Id_main) VALUES (50, 1)",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, Id_actT, Client) VALUES (21, 1, 7, #03/03/2026#, 0, 1)",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, Id_actT, Client) VALUES (22, 2, 7, #03/01/2026#, Null, 1)",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, LastDate, Id_actT, Client) "
         "VALUES (23, 1, 7, #03/02/2026#, #03/02/2026 15:00:00#, 0, 1)",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, Id_actT, Client) VALUES (24, 1, 7, #02/01/2026#, 40, 1)",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, Id_actT, Client) VALUES (25, 5, 7, #02/01/2026#, 0, 1)"});
  }
  QStringList works() { return rows("SELECT Id, Id_actT, LastDate FROM CartCardsTable ORDER BY Id"); }
  testsupport::FixedClock clock{vb::Date::fromParts(2026, 3, 20, 11, 0, 0)};
};

TEST_F(ModelRecordTest, TheClientsPriceOfAWork) {
  clsModel model;
  model.setInit(1);
  const struct {
    const char* what;
    double got, want;
  } cases[] = {
      {"base price", model.PriceForSpec(1, 0), 100},
      {"column 2", model.PriceForSpec(1, 2), 90},
      {"column 3 without its price row: 0, not the base price", model.PriceForSpec(1, 3), 0},
      {"no active спецификация of the type", model.PriceForSpec(2, 0), 0},
      {"exchange fund, base", model.PriceForSpecVK(1, 0), 80},
      {"exchange fund, column 2", model.PriceForSpecVK(1, 2), 70},
      {"exchange fund, column 3", model.PriceForSpecVK(1, 3), 0},
      {"client 1 without a column", model.PriceForSpecSelect(1, 1, 0), 100},
      {"client 1, exchange-fund card but no contract", model.PriceForSpecSelect(1, 1, 2), 100},
      {"client 2, column 3", model.PriceForSpecSelect(1, 2, 0), 0},
      {"contract client without a card", model.PriceForSpecSelect(1, 4, 0), 80},
      {"contract client, column 2, without a card", model.PriceForSpecSelect(1, 3, 0), 70},
      {"contract client, exchange-fund card", model.PriceForSpecSelect(1, 3, 3), 70},
      {"contract client, ordinary card", model.PriceForSpecSelect(1, 3, 4), 90},
      {"a client that does not exist", model.PriceForSpecSelect(1, 99, 0), 100},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  clsModel none;
  EXPECT_EQ(none.PriceForSpec(1, 0), 0);
  EXPECT_EQ(none.PriceForSpecSelect(1, 1, 0), 0);

  // Writing a price writes the base price whatever the column; a type without an active
  // TovarsSpec gets one.
  model.setPriceForSpec(1, 2, 120, 100);
  model.setPriceForSpec(3, 0, 60, 0);
  EXPECT_EQ(rows("SELECT Id_type, Id_status, Version, Price, Remark FROM TovarsSpec WHERE Id_main = 1 ORDER BY Id"),
            (QStringList{"1|1|1|120|Null", "2|2|1|500|Null", "3|1|1|60|Создана при определении продажной цены"}));
  EXPECT_EQ(model.PriceForSpec(1, 2), 90);
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ModelRecordTest, TheModelsFieldsAndNames) {
  clsModel model;
  model.setInit(1);
  EXPECT_EQ(model.Field(QStringLiteral("Name")).toString(), QStringLiteral("Q2612A"));
  EXPECT_EQ(model.ManufName(), QStringLiteral("Maker"));
  EXPECT_EQ(model.TypeName(), QStringLiteral("No"));  // no CartType row 1 here
  EXPECT_EQ(model.CountCycles(), 5);
  EXPECT_EQ(model.TotalSpec(0), 2);
  EXPECT_EQ(model.TotalActiveSpec(0), 1);
  EXPECT_EQ(model.TotalCards(0), 4);
  EXPECT_EQ(rows("SELECT TotalCards FROM CartModels WHERE Id = 1"), QStringList{"4"});
  EXPECT_EQ(model.Status(0), 3);  // TovarsSpec, but no work yet
  model.setField(QStringLiteral("Cycles"), vb::Variant(6));
  EXPECT_EQ(model.Cycles(), 6);
  model.setInit(99);
  EXPECT_EQ(model.Init(), 1);
  EXPECT_TRUE(model.Field(QStringLiteral("Name")).isEmpty());
  EXPECT_EQ(model.ManufName(), QString());
}

TEST_F(ModelRecordTest, BindingTakesTheOldestUnbilledWorks) {
  layWorks();
  clsModel model;
  model.setInit(1);
  EXPECT_EQ(model.CountWH(1), 3);
  std::int16_t quantity = 2;
  EXPECT_TRUE(model.СписатьFIFOWH(quantity, 1, 50, true));
  EXPECT_EQ(quantity, 0);
  // 22 (1st) and 23 (2nd) are bound; 22 is issued today, 23 keeps its issue.
  EXPECT_EQ(works(), (QStringList{"21|0|Null", "22|50|20.03.2026", "23|50|02.03.2026 15:00:00",
                                  "24|40|Null", "25|0|Null"}));
  EXPECT_EQ(model.CountWH(1), 1);
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ModelRecordTest, BindingMoreThanThereIsOrNothingRefuses) {
  layWorks();
  const QStringList before = works();
  clsModel model;
  model.setInit(1);
  const struct {
    std::int16_t quantity;
    bool flag;
    QStringList shown;
  } cases[] = {
      {4, true, {"На складе работ картриджей Q2612A клиента Иванов : 3"}},
      {4, false, {}},
      {0, true, {"На складе работ картриджей Q2612A клиента Иванов : 3"}},
      {-1, false, {}},
  };
  for (const auto& c : cases) {
    dialogs.clear();
    std::int16_t quantity = c.quantity;
    EXPECT_FALSE(model.СписатьFIFOWH(quantity, 1, 50, c.flag)) << c.quantity;
    EXPECT_EQ(quantity, c.quantity);
    EXPECT_EQ(messages(), c.shown) << c.quantity;
    if (!c.shown.isEmpty()) {
      EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Maker"));
      EXPECT_EQ(dialogs.messages()[0].style, vb::vbInformation);
    }
    EXPECT_EQ(works(), before);
  }
}

TEST_F(ModelRecordTest, AWorkCountsForTheCardsCurrentOwner) {
  layWorks();
  // Card 2 went to client 3; its work 22 still names client 1.
  run({"UPDATE CartCards SET Client = 3 WHERE ID = 2"});
  clsModel model;
  model.setInit(1);
  EXPECT_EQ(model.CountWH(1), 2);
  EXPECT_EQ(model.CountWH(3), 1);
  std::int16_t quantity = 1;
  EXPECT_TRUE(model.СписатьFIFOWH(quantity, 3, 50, false));
  EXPECT_EQ(rows("SELECT Id FROM CartCardsTable WHERE Id_actT = 50"), QStringList{"22"});
}

TEST_F(ModelRecordTest, BindingIsAllOrNothing) {
  layWorks();
  const int writes = testsupport::failEachWriteInTurn(
      [] {
        clsModel model;
        model.setInit(1);
        std::int16_t quantity = 3;
        const bool bound = model.СписатьFIFOWH(quantity, 1, 50, false);
        // A failure binds nothing and gives the quantity back whole.
        if (!bound) {
          if (quantity != 3) ADD_FAILURE() << "quantity " << quantity;
          vb::raise(vb::err::InvalidProcedureCall);
        }
      },
      {"CartCardsTable"});
  EXPECT_EQ(writes, 3 + 2);  // three bindings, two issue dates
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE Id_actT = 50"), QStringList{"3"});
}

// A workstation that dies while it binds: the next one finds every work bound or none.
TEST_F(ModelRecordTest, AWorkstationKilledWhileBindingLeavesAllOrNothing) {
  layWorks();
  const QStringList before = works();
  EXPECT_TRUE(testsupport::killAtEachWrite(
      [] {
        clsModel model;
        model.setInit(1);
        std::int16_t quantity = 3;
        return model.СписатьFIFOWH(quantity, 1, 50, false);
      },
      [&](int k) { EXPECT_EQ(works(), before) << "killed at write " << k; },
      [&] { EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE Id_actT = 50"), QStringList{"3"}); }, 20));
}

TEST_F(ModelRecordTest, CopyingSpecificationsFromAModelWithoutActiveOnesAddsNothing) {
  clsModel model;
  model.setInit(1);
  EXPECT_TRUE(model.SpecCopy(2, QStringLiteral("копия")));
  EXPECT_EQ(rows("SELECT Count(*) FROM TovarsSpec"), QStringList{"2"});
  clsModel other;
  other.setInit(2);
  EXPECT_TRUE(other.SpecCopy(1, QStringLiteral("копия")));
  EXPECT_EQ(rows("SELECT Id_type, Id_status, Version, Remark FROM TovarsSpec WHERE Id_main = 2"),
            QStringList{"1|2|1|копия"});
}

}  // namespace
