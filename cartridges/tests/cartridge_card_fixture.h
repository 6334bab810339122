/*
 * Gives the cartridge card tests a known database and known global state, so that each expected
 * value can be traced to a seeded row. Setup resets the shared globals, points the current worker
 * at members of the fixture, then fills the tables; teardown unhooks the worker and clears the
 * card and client again. Inside a test, a stored card with dated works is added on demand, its Id
 * is read back from the table, and the journal texts of that card can be listed.
 */
#pragma once
// A main database for the cartridge card: makers, types (one with numbered barcodes),
// models, a client, two workers, a TovarsSpec type with one active TovarsSpec of
// one toner, and a receipt of that toner in the worker's warehouse. The clock stands at
// 12.03.2026 10:00; an administrator is at the keyboard.
#include "Clock.h"
#include "MainDatabase.h"
#include "Recordset.h"
#include "clients/CentreRecord.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"
#include "foundation/Settings.h"

class CardTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    SetPar(1, InstalledMainDatabasePath());
    UserStatus = 1;
    WorkRegime = 1;
    CurrentCartCard = 0;
    CurrentClient = 0;
    ScannedBarCode.clear();
    BarCodePrefix = QStringLiteral("TST");
    // The lambdas read the members at call time, so a test that changes worker or workerName in
    // its body changes who is at the keyboard from then on.
    setCurrentWorkerSource([this] { return QString::number(worker); }, [this] { return workerName; });
    SetParTotal(24, QStringLiteral("1"));
    SetParTotal(30, QStringLiteral("41"));
    // The rows join by the Ids written here: models 1, 2 and 4 are of maker 1 and model 3 of maker
    // 2, while model 2 alone has type 2. Stock is 5 of Tovars 1 and only 1 of Tovars 2, at one
    // each per TovarsSpec.
    run({"INSERT INTO Workers (Id, Name, StatusId, WH) VALUES (7, 'Петров', 2, 1)",
         "INSERT INTO Workers (Id, Name, StatusId, WH) VALUES (8, 'Сидоров', 2, 1)",
         "INSERT INTO WH (Id, Name) VALUES (1, 'Основной')",
         "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
         "INSERT INTO CartManuf (Id, Name) VALUES (2, 'Canon')",
         "INSERT INTO CartType (Id, Name, BarCodeType) VALUES (1, 'Лазерный', 'Произвольная')",
         "INSERT INTO CartType (Id, Name, BarCodeType) VALUES (2, 'Струйный', 'Последовательная')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (1, '12A', 1, 1, 5)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (2, 'C9351', 1, 2, 3)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (3, 'FX-10', 2, 1, 4)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (4, '49A', 1, 1, 4)",
         "INSERT INTO Clients (ID, Name) VALUES (1, 'Альфа')",
         "INSERT INTO Clients (ID, Name) VALUES (2, 'Бета')",
         "INSERT INTO TovarsSpecType (Id, Name, ClassId, Color) VALUES (1, 'Заправка', 1, 255)",
         "INSERT INTO TovarsSpecType (Id, Name, ClassId, Color) VALUES (2, 'Рециклинг', 2, 0)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (1, 1, 1, 1, 1)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (2, 1, 2, 3, 1)",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Тонеры', 'Товар')",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv) VALUES (1, 'Тонер', 1, 0, 0, 0, 0)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv) VALUES (2, 'Барабан', 1, 0, 0, 0, 0)",
         "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active, PriceOut) VALUES (1, 1, 1, 1, 0)",
         "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active, PriceOut) VALUES (2, 2, 1, 1, 0)",
         "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (1, #03/01/2026#, 1, 1, 3, 0)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, Price, Sum) VALUES (1, 1, 1, 5, 10, 50)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, Price, Sum) VALUES (2, 1, 2, 1, 30, 30)"});
    // The worker at the keyboard takes the goods from warehouse 1.
    SetPar(25, QStringLiteral("7"));
    UserWH = 1;
  }
  // The worker source must go first of all: its lambdas hold this fixture's address and would
  // outlive it.
  void TearDown() override {
    setCurrentWorkerSource(nullptr, nullptr);
    CurrentCartCard = 0;
    CurrentClient = 0;
    WorkRegime = 1;
  }

  // A stored card of the client with works received on those days of March at 9:00
  // (the first without a TovarsSpec, the others with TovarsSpec 1), by worker 7.
  std::int32_t card(std::int32_t model, const QString& barcode, std::vector<int> days) {
    MainDb.Execute(QStringLiteral("INSERT INTO CartCards (Model, BarCode, Client, TotalSum, CountDo, CountRemDo) VALUES (?, ?, 1, 0, 0, 0)"),
                   dao::dbFailOnError, {model, barcode});
    // The insert gives no Id, so the new card is found as the highest one, which holds while
    // nothing else adds cards in between.
    const std::int32_t id = last("CartCards");
    bool first = true;
    for (int day : days) {
      // Date literals put the month first and need two digits: day 5 becomes #03/05/2026 09:00#.
      run({QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, Worker, Spec, Client) VALUES (%1, #03/%2/2026 09:00#, 7, %3, 1)")
               .arg(id)
               .arg(day, 2, 10, QLatin1Char('0'))
               .arg(first ? 0 : 1)});
      first = false;
    }
    return id;
  }
  static std::int32_t last(const char* table) {
    return MainDb.OpenRecordset(QStringLiteral("SELECT Max(Id) FROM ") + QString::fromLatin1(table), dao::dbOpenSnapshot)(0)
        .Value()
        .toLong();
  }
  // Ordering by Id lists the entries as they were written.
  QStringList journal(std::int32_t cardId) const {
    return rows(QStringLiteral("SELECT TextG FROM Jrn WHERE DocId = ? AND DocType = 9 ORDER BY Id"), {cardId});
  }

  testsupport::FixedClock clock{vb::Date::fromParts(2026, 3, 12, 10, 0, 0)};
  // Must match a seeded Workers row; 7 is also the worker card() writes.
  std::int32_t worker = 7;
  QString workerName = QStringLiteral("Петров");
};
