/*
 * Seeds a database with one account, everything its three positions refer to and the client's
 * unbilled works, then sets the global warehouse and the current worker. Rows have fixed ids, and
 * parents go in before the rows that point at them, so a test can address them by number. SetUp
 * enters no goods receipts; a test that needs stock calls paper() for each batch. The worker
 * source is global, so TearDown resets it.
 */
#pragma once
// An account of client 1 under organisation 11 ("АБ") with three positions: 5 packs of
// paper (item 1) at 10, 3 refills of cartridge model 1 at 100 and 1 repair of
// apparatus model 1 at 300; the client's two unbilled works on cards of model 1 and one
// unbilled repair already issued on 01.12.2026; warehouse 1 is the worker's.
#include "MainDatabase.h"
#include "foundation/Globals.h"

namespace testsupport {

class AccountDocumentsFixture : public MainDatabaseTest {
 protected:
  void SetUp() override {
    // Id_Tovar is 1 in all three positions and means a different thing in each: Id_groupe 1 makes
    // it a goods item, -1 a cartridge model, -2 an apparatus model. Position 11 costs 3 × 100.005
    // = 300.015, so its sum has a third decimal. Jet reads #12/01/2026# month first, as 1
    // December.
    run({"INSERT INTO Workers (Id, Name, StatusId) VALUES (7, 'Сидоров', 1)",
         "INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')",
         "INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (11, 'Картридж-Сервис', 'АБ', 0)",
         "INSERT INTO WH (Id, Name) VALUES (1, 'Основной')",
         "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'пач')",
         "INSERT INTO TovarsGroupe (Id, Name) VALUES (1, 'Бумага')",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, PriceSale) VALUES (1, 'A4', 1, 1, 10)",
         "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (1, 'Q2612A', 1, 1)",
         "INSERT INTO CartCards (ID, Model, Client, BarCode) VALUES (1, 1, 1, 'TST1')",
         "INSERT INTO CartCards (ID, Model, Client, BarCode) VALUES (2, 1, 1, 'TST2')",
         "INSERT INTO CartCardsTable (Id, Id_main, FirstDate, Id_actT) VALUES (21, 1, #12/01/2026#, 0)",
         "INSERT INTO CartCardsTable (Id, Id_main, FirstDate, Id_actT) VALUES (22, 2, #12/02/2026#, 0)",
         "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')",
         "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'LJ1020', 1, 1)",
         "INSERT INTO AppCards (Id, Model, Client, Serial) VALUES (1, 1, 1, 'SN1')",
         "INSERT INTO AppRepair (Id, Client, Cart, DateFirst, DateLast, Id_actT) VALUES (31, 1, 1, #12/01/2026#, "
         "#12/01/2026#, 0)",
         "INSERT INTO AccountT (Id, Id_client, Id_organ, [Number], [Date], Id_worker) VALUES (1, 1, 11, '5', "
         "#12/11/2026#, 7)",
         "INSERT INTO Account (Id, Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) "
         "VALUES (10, 1, 0, 1, 'Бумага ', 1, 'A4', 'пач', 5, 0, 10, 50)",
         "INSERT INTO Account (Id, Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) "
         "VALUES (11, 1, 1, -1, 'Картриджи', 1, 'Q2612A', 'шт', 3, 0, 100.005, 300.015)",
         "INSERT INTO Account (Id, Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) "
         "VALUES (12, 1, 0, -2, 'Сервис-центр', 1, 'LJ1020', 'шт', 1, 0, 300, 300)"});
    UserWH = 1;
    // Worker 7 is the one who signed account 1; the id is handed over as text.
    setCurrentWorkerSource([] { return QStringLiteral("7"); }, [] { return QStringLiteral("Сидоров"); });
  }
  void TearDown() override { setCurrentWorkerSource(nullptr, nullptr); }

  // A batch of paper in warehouse 1 received on that December day.
  static void paper(int day, double qty, double price) {
    // The second statement finds its header by Max(Id), so it must directly follow the insert of
    // that header. paper(5, 10, 8.5) is dated #12/05/2026# and sums to 85.
    run({QStringLiteral("INSERT INTO WHInputT ([Date], WH, Id_Worker, Type, [Sum]) VALUES (#12/%1/2026#, 1, 7, 3, 0)")
             .arg(day, 2, 10, QLatin1Char('0')),
         QStringLiteral("INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Price, [Sum]) SELECT Max(Id), 1, %1, 0, %2, "
                        "%1 * %2 FROM WHInputT")
             .arg(qty)
             .arg(price)});
  }

  // The same day as account 1's date.
  FixedClock clock{vb::Date::fromParts(2026, 12, 11, 10, 0)};
};

}  // namespace testsupport
