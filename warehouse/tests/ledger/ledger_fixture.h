#pragma once
// The stock ledger on a main database as the program keeps it (installed, then brought
// up to date by the schema upgrade) opened as MainDb, with a fixed clock, and helpers
// that make the rows a test needs: warehouses, goods, receipts with their batches,
// issue documents, transfer bills and cartridge works.
#include <gtest/gtest.h>

#include "Clock.h"
#include "LedgerInvariants.h"
#include "MainDatabase.h"
#include "Recordset.h"
#include "TempDatabase.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"
#include "testutils.h"
#include "warehouse/StockLedger.h"

class LedgerTest : public testsupport::MainDatabaseTest {
 protected:
  // Two warehouses and one goods item to start from.
  void SetUp() override {
    UserWH = 0;
    wh = warehouse(QStringLiteral("Склад"));
    other = warehouse(QStringLiteral("Филиал"));
    toner = goods(QStringLiteral("Тонер"));
  }

  static void run(const QString& sql, const dao::Params& params = {}) { MainDb.Execute(sql, dao::dbFailOnError, params); }
  using MainDatabaseTest::run;
  static QStringList rows(const QString& sql, const dao::Params& params = {}) { return testutils::rowsOf(MainDb, sql, params); }
  // The first field of the query's first row (Empty when there is none).
  static vb::Variant value(const QString& sql, const dao::Params& params = {}) {
    dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
    return rs.Eof() ? vb::Variant() : rs(0).Value();
  }
  static std::int32_t lastId(const QString& table) {
    return MainDb.OpenRecordset(QStringLiteral("SELECT Max(Id) FROM ") + table, dao::dbOpenSnapshot)(0).Value().toLong();
  }
  static QStringList breaches() { return testutils::ledgerBreaches(MainDb); }

  // --- The rows a test needs -----------------------------------------------------------

  static std::int32_t warehouse(const QString& name) {
    run(QStringLiteral("INSERT INTO WH (Name) VALUES (?)"), {name});
    return lastId(QStringLiteral("WH"));
  }
  // A goods item in a group of goods of its own.
  static std::int32_t goods(const QString& name) {
    run(QStringLiteral("INSERT INTO TovarsGroupe (Name, Category) VALUES (?, 'Товар')"), {name});
    run(QStringLiteral("INSERT INTO Tovars (Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv) VALUES (?, ?, 0, 0, 0, 0)"),
        {name, lastId(QStringLiteral("TovarsGroupe"))});
    return lastId(QStringLiteral("Tovars"));
  }
  static void analogs(std::int32_t item, std::int32_t analog, int rank) {
    run(QStringLiteral("INSERT INTO TovarAnalogs (Id_tovar, Id_tovar_an, QTY, Rang) VALUES (?, ?, 1, ?)"), {item, analog, rank});
  }
  // A receipt document (type 3) dated that day; id 0 lets the counter choose.
  static std::int32_t receipt(std::int32_t wh, int day, std::int32_t id = 0) {
    const vb::Date date = vb::Date::fromParts(2026, 3, day);
    if (id != 0) run(QStringLiteral("INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (?, ?, ?, 1, 3, 0)"), {id, date, wh});
    else run(QStringLiteral("INSERT INTO WHInputT ([Date], WH, Id_Worker, Type, Sum) VALUES (?, ?, 1, 3, 0)"), {date, wh});
    return id != 0 ? id : lastId(QStringLiteral("WHInputT"));
  }
  static std::int32_t batch(std::int32_t receiptId, std::int32_t item, double qty, double price) {
    run(QStringLiteral("INSERT INTO WHInput (Id_main, Id_Tovar, QTY, Price, Sum) VALUES (?, ?, ?, ?, ?)"),
        {receiptId, item, qty, price, qty * price});
    return lastId(QStringLiteral("WHInput"));
  }
  static std::int32_t issue(std::int32_t wh) {
    run(QStringLiteral("INSERT INTO WHOutputT ([Date], Id_Worker, WH, Sum) VALUES (#03/20/2026#, 1, ?, 0)"), {wh});
    return lastId(QStringLiteral("WHOutputT"));
  }
  static std::int32_t bill(std::int32_t from, std::int32_t to) {
    run(QStringLiteral("INSERT INTO WHInBills ([Date], WHfrom, WHTo, Id_Worker, Sum, Id_inpT) VALUES (#03/20/2026#, ?, ?, 1, 0, 0)"),
        {from, to});
    return lastId(QStringLiteral("WHInBills"));
  }
  // A cartridge card with one work.
  static std::int32_t work() {
    run(QStringLiteral("INSERT INTO CartCards (BarCode, Model, Client, TotalSum) VALUES ('C', 1, 1, 0)"));
    run(QStringLiteral("INSERT INTO CartCardsTable (Id_main, Spec, FirstDate, Worker) VALUES (?, 0, #03/20/2026#, 1)"),
        {lastId(QStringLiteral("CartCards"))});
    return lastId(QStringLiteral("CartCardsTable"));
  }

  static WriteOffRequest request(std::int16_t type, std::int32_t owner, std::int32_t item, double qty) {
    WriteOffRequest r;
    r.Type = type;
    r.Id_main = owner;
    r.Id_Tovar = item;
    r.QTY = qty;
    r.Date = vb::Date::fromParts(2026, 3, 20);
    return r;
  }

  // QTYout, Closed and the closing day of a batch, as "4|True|21.03.2026".
  static QString state(std::int32_t batchId) {
    const QStringList r = rows(QStringLiteral("SELECT QTYout, Closed, DateClosed FROM WHInput WHERE Id = ?"), {batchId});
    return r.isEmpty() ? QStringLiteral("gone") : r.first();
  }

  // Every row of the ledger and of what it writes to, for comparing before and after.
  static QStringList snapshot() {
    QStringList out;
    for (const char* sql : {"SELECT * FROM WHInputT ORDER BY Id", "SELECT * FROM WHInput ORDER BY Id", "SELECT * FROM WHOutput ORDER BY Id",
                            "SELECT * FROM WHInBills ORDER BY Id", "SELECT * FROM WHOutputT ORDER BY Id",
                            "SELECT * FROM WHInputCorrect ORDER BY Id", "SELECT Id, DocId, DocType, TextG FROM Jrn ORDER BY Id",
                            "SELECT ID, TotalSum FROM CartCards ORDER BY ID", "SELECT Id FROM CartCardsTable ORDER BY Id"})
      out << QString::fromLatin1(sql) << rows(QString::fromLatin1(sql));
    return out;
  }

  // The main database's file, for the other workstations of a test.
  const QString path = InstalledMainDatabasePath();
  testsupport::FixedClock clock{vb::Date::fromParts(2026, 3, 21, 10, 0, 0)};
  std::int32_t wh = 0, other = 0, toner = 0;
};
