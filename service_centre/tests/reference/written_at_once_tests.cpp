// A value a window writes at once, as the worker chooses or types it, goes in only while
// it still holds what the window read: another workstation's change made meanwhile is
// refused (3197, 3167 for a row gone) and stays; read again, the value goes in.
#include <gtest/gtest.h>

#include <functional>

#include "MainDatabase.h"
#include "VbError.h"
#include "cartridges/clsModel.h"
#include "clients/CentreRecord.h"
#include "clients/clsClient.h"
#include "foundation/Settings.h"
#include "service_centre/AppReference.h"
#include "warehouse/GoodsAnalogs.h"
#include "warehouse/clsTovar.h"

namespace {

// Groups and units 1 to 3; the good 901 in group 1, unit 1, sold at 100; its analog link
// 911 of rank 1; makers 1 to 3 with the cartridge model 921 (its refill sold at 100) and
// the apparatus model 931 of maker 1; the client 941 on the base prices; the accumulation period 1.
class WrittenAtOnceTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    QStringList setup;
    for (int i = 1; i <= 3; ++i)
      setup << QStringLiteral("INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (%1, 'Группа %1', 'Товар')").arg(i)
            << QStringLiteral("INSERT INTO TovarsUnit (Id, Name) VALUES (%1, 'ед %1')").arg(i)
            << QStringLiteral("INSERT INTO CartManuf (Id, Name) VALUES (%1, 'Марка %1')").arg(i);
    setup << "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
             "VALUES (901, 'Тонер', 1, 1, 0, 0, 0, 100)"
          << "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
             "VALUES (902, 'Тонер Б', 1, 1, 0, 0, 0, 0)"
          << "INSERT INTO TovarAnalogs (Id, Id_tovar, Id_tovar_an, Rang) VALUES (911, 901, 902, 1)"
          << "INSERT INTO CartModels (Id, Name, Manuf) VALUES (921, 'Q2612A', 1)"
          << "INSERT INTO TovarsSpecType (Id, Name) VALUES (1, 'Заправка')"
          << "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price) VALUES (951, 921, 1, 1, 1, 100)"
          << "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')"
          << "INSERT INTO AppModels (Id, Name, Manuf, Type, TotalCards, SynhUpd) VALUES (931, 'LJ 1020', 1, 1, 0, 0)"
          << "INSERT INTO Clients (ID, Name, PriceColumn) VALUES (941, 'Иванов', 0)";
    run(setup);
    SetParTotal(36, QStringLiteral("1"));
  }
};

TEST_F(WrittenAtOnceTest, AValueChangedOnAnotherWorkstationMeanwhileIsRefusedAndStays) {
  struct Case {
    const char* what;
    const char* other;  // the other workstation's statement
    // Writes the new value over `asRead`, the value this workstation read.
    std::function<void(int asRead)> write;
    int read;            // what this workstation read before
    int error;           // what the write over it raises
    const char* check;   // the value as stored
    const char* stays;   // what it holds after the refusal: the other's
    int readAgain;       // what this workstation reads again (-1: the row is gone)
    const char* written; // what it holds once written over that
  };
  const Case cases[] = {
      {"a good moved to another group", "UPDATE Tovars SET Id_main = 3 WHERE Id = 901",
       [](int r) { clsTovar t; t.setInit(901); t.setGroupe(2, r); }, 1, 3197, "SELECT Id_main FROM Tovars WHERE Id = 901",
       "3", 3, "2"},
      {"a good's unit", "UPDATE Tovars SET Id_unit = 3 WHERE Id = 901",
       [](int r) { clsTovar t; t.setInit(901); t.setUnit(2, r); }, 1, 3197, "SELECT Id_unit FROM Tovars WHERE Id = 901", "3",
       3, "2"},
      {"a good's selling price", "UPDATE Tovars SET PriceSale = 120 WHERE Id = 901",
       [](int r) { clsTovar t; t.setInit(901); t.setPriceOut(150, r); }, 100, 3197,
       "SELECT PriceSale FROM Tovars WHERE Id = 901", "120", 120, "150"},
      {"an analog's rank", "UPDATE TovarAnalogs SET Rang = 5 WHERE Id = 911",
       [](int r) { GoodsAnalogs::SetRank(911, 2, static_cast<std::int16_t>(r)); }, 1, 3197,
       "SELECT Rang FROM TovarAnalogs WHERE Id = 911", "5", 5, "2"},
      {"an analog's link removed", "DELETE FROM TovarAnalogs WHERE Id = 911",
       [](int r) { GoodsAnalogs::SetRank(911, 2, static_cast<std::int16_t>(r)); }, 1, 3167,
       "SELECT Count(*) FROM TovarAnalogs", "0", -1, nullptr},
      {"a good deleted before its selling price is typed", "DELETE FROM Tovars WHERE Id = 902",
       [](int r) { clsTovar t; t.setInit(902); t.setPriceOut(150, r); }, 0, 3167,
       "SELECT Count(*) FROM Tovars WHERE Id = 902", "0", -1, nullptr},
      {"a cartridge model moved to another maker", "UPDATE CartModels SET Manuf = 3 WHERE Id = 921",
       [](int r) { clsModel m; m.setInit(921); m.setManuf(2, r); }, 1, 3197, "SELECT Manuf FROM CartModels WHERE Id = 921",
       "3", 3, "2"},
      {"a cartridge model's selling price", "UPDATE TovarsSpec SET Price = 120 WHERE Id = 951",
       [](int r) { clsModel m; m.setInit(921); m.setPriceForSpec(1, 0, 150, r); }, 100, 3197,
       "SELECT Price FROM TovarsSpec WHERE Id = 951", "120", 120, "150"},
      {"a cartridge model deleted before its selling price is typed", "DELETE FROM CartModels WHERE Id = 921",
       [](int r) { clsModel m; m.setInit(921); m.setPriceForSpec(1, 0, 160, r); }, 150, 3167,
       "SELECT Price FROM TovarsSpec WHERE Id = 951", "150", -1, nullptr},
      {"an apparatus model moved to another maker", "UPDATE AppModels SET Manuf = 3 WHERE Id = 931",
       [](int r) { service_centre::appref::MoveModel(931, 2, r); }, 1, 3197, "SELECT Manuf FROM AppModels WHERE Id = 931",
       "3", 3, "2"},
      {"a client's price column", "UPDATE Clients SET PriceColumn = 2 WHERE ID = 941",
       [](int r) { clsClient c; c.setInit(941); c.setPriceColumn(1, r); }, 0, 3197,
       "SELECT PriceColumn FROM Clients WHERE ID = 941", "2", 2, "1"},
      {"every client's accumulation period", "UPDATE CartPar SET Proc = '2' WHERE Doc = 36",
       [](int r) { StoreCentreSetting(36, QStringLiteral("0"), QString::number(r), QStringLiteral("3")); }, 1, 3197,
       "SELECT Proc FROM CartPar WHERE Doc = 36", "2", 2, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(c.other)}));
    int raised = 0;
    try {
      c.write(c.read);
    } catch (const vb::Error& e) {
      raised = e.number();
    }
    EXPECT_EQ(raised, c.error);
    EXPECT_EQ(rows(QString::fromUtf8(c.check)), QStringList{QString::fromUtf8(c.stays)});
    if (c.readAgain < 0) continue;
    c.write(c.readAgain);
    EXPECT_EQ(rows(QString::fromUtf8(c.check)), QStringList{QString::fromUtf8(c.written)});
  }
}

}  // namespace
