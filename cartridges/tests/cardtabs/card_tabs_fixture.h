#pragma once
// A card of the centre with what its other tabs show: card 1 of client 1 (model 1, its
// reference weight 100) with work 21 done by TovarsSpec 7 ("Заправка" # 1) on 02.03 and
// work 22 received on 05.03 without one; toner (item 101, goods, sale price 50) in two
// batches of the worker's warehouse 1 (batch 11: 5 at 10 received 01.03, batch 12: 5 at 12
// received 03.03) and a cleaning (item 201, a work, sale price 30). Shared setting 30, the
// web exchange's counter, stands at 5.
#include <gtest/gtest.h>

#include "LedgerInvariants.h"
#include "MainDatabase.h"
#include "Recordset.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "testutils.h"

class CardTabsTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    UserWH = 1;
    UserStatus = 1;
    run({"INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')", "INSERT INTO Clients (ID, Name) VALUES (2, 'Петров')",
         "INSERT INTO CartManuf (Id, Name) VALUES (1, 'Maker')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Weight) VALUES (1, 'Q2612A', 1, 1, 100)",
         "INSERT INTO TovarsSpecType (Id, Name, Color) VALUES (1, 'Заправка', 255)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (7, 1, 1, 1, 1)",
         "INSERT INTO CartCards (ID, BarCode, Model, Client, TotalSum) VALUES (1, 'TST000001', 1, 1, 0)",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, Client, Worker) "
         "VALUES (21, 1, 7, #03/02/2026 10:00:00#, 1, 1)",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, Client, Worker) "
         "VALUES (22, 1, 0, #03/05/2026 09:00:00#, 1, 1)",
         "INSERT INTO WH (Id, Name) VALUES (1, 'Склад')", "INSERT INTO WH (Id, Name) VALUES (2, 'Филиал')",
         "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'шт')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Тонеры', 'Товар')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (2, 'Услуги', 'Работа')",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, PriceSale, LastPrice, MinZap, TimeDeliv) "
         "VALUES (101, 'Тонер', 1, 1, 50, 0, 0, 0)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, PriceSale, LastPrice, MinZap, TimeDeliv) "
         "VALUES (201, 'Чистка', 2, 1, 30, 0, 0, 0)",
         "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (1, #03/01/2026#, 1, 1, 3, 0)",
         "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (2, #03/03/2026#, 1, 1, 3, 0)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum, Closed) VALUES (11, 1, 101, 5, 0, 10, 50, False)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum, Closed) VALUES (12, 2, 101, 5, 0, 12, 60, False)"});
    SetParTotal(30, QStringLiteral("5"));
  }

  // Takes qty of batch into the work, as a write-off of the ledger leaves it; the row's id.
  static std::int32_t taken(std::int32_t rowId, std::int32_t workId, std::int32_t batch, double qty) {
    run({QStringLiteral("INSERT INTO WHOutput (Id, Id_main, Id_Input, Type, QTY, PriceOut, Init) VALUES (%1, %2, %3, 2, %4, "
                        "50, #03/05/2026#)")
             .arg(rowId)
             .arg(workId)
             .arg(batch)
             .arg(qty),
         QStringLiteral("UPDATE WHInput SET QTYout = QTYout + %1 WHERE Id = %2").arg(qty).arg(batch)});
    return rowId;
  }
  // A work recorded on the work without stock.
  static void recorded(std::int32_t lineId, std::int32_t workId, double qty) {
    run({QStringLiteral("INSERT INTO WorkOutput (Id, Id_main, Id_Tovar, Type, QTY, Price, PriceOut, Sum, Init) VALUES "
                        "(%1, %2, 201, 2, %3, 30, 30, %4, #03/05/2026#)")
             .arg(lineId)
             .arg(workId)
             .arg(qty)
             .arg(qty * 30)});
  }

  static QStringList journal() { return rows(QStringLiteral("SELECT DocId, DocType, TextG FROM Jrn ORDER BY Id")); }
  static QStringList breaches() { return testutils::ledgerBreaches(MainDb); }
  static QString batchTaken(std::int32_t batch) {
    return rows(QStringLiteral("SELECT QTYout FROM WHInput WHERE Id = ?"), {batch}).value(0);
  }
  testsupport::FixedClock clock{vb::Date::fromParts(2026, 3, 10, 12, 0, 0)};
};
