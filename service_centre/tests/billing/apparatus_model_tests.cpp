// The apparatus model binds a client's unbilled repairs to an act line as the cartridge
// model binds works.
#include <gtest/gtest.h>

#include "MainDatabase.h"
#include "foundation/Globals.h"
#include "service_centre/clsModelApp.h"

namespace {

class ApparatusModelTest : public testsupport::MainDatabaseTest {
 protected:
  testsupport::FixedClock clock{vb::Date::fromParts(2026, 3, 20, 11, 0, 0)};
};

// Its own words when the client has fewer repairs; the oldest reception first.
TEST_F(ApparatusModelTest, AnApparatusModelBindsRepairs) {
  run({"INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')", "INSERT INTO CartManuf (Id, Name) VALUES (1, 'Maker')",
       "INSERT INTO AppModels (Id, Name, Manuf) VALUES (1, 'LaserJet 1020', 1)",
       "INSERT INTO AppCards (Id, Model, Client) VALUES (1, 1, 1)",
       "INSERT INTO AppRepair (Id, Cart, DateFirst, Id_actT) VALUES (1, 1, #03/05/2026#, 0)",
       "INSERT INTO AppRepair (Id, Cart, DateFirst, DateLast, Id_actT) VALUES (2, 1, #03/04/2026#, #03/06/2026#, Null)"});
  clsModelApp model;
  model.setInit(1);
  EXPECT_EQ(model.CountWH(1), 2);
  std::int16_t quantity = 3;
  EXPECT_FALSE(model.СписатьFIFOWH(quantity, 1, 50, true));
  EXPECT_EQ(messages(), QStringList{"На складе работ над аппаратом LaserJet 1020 клиента Иванов : 2"});
  quantity = 1;
  EXPECT_TRUE(model.СписатьFIFOWH(quantity, 1, 50, false));
  EXPECT_EQ(rows("SELECT Id, Id_actT, DateLast FROM AppRepair ORDER BY Id"),
            (QStringList{"1|0|Null", "2|50|06.03.2026"}));
}

}  // namespace
