#pragma once
// An installed and upgraded main database as MainDb with a small catalogue: two groups
// (components and works), units, two warehouses, a worker, and helpers that put goods,
// receipts, write-offs and transfers in.
#include <QStringList>
#include <QWidget>

#include "GridEditorHands.h"
#include "MainDatabase.h"
#include "Form.h"
#include "Recordset.h"
#include "Runtime.h"
#include "foundation/Globals.h"

class CatalogueTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    run({"INSERT INTO TovarsGroupe (Id, Name, Category, Discount) VALUES (1, 'Тонеры', 'Товар', False)",
         "INSERT INTO TovarsGroupe (Id, Name, Category, Discount) VALUES (2, 'Работы', 'Работа', False)",
         "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'шт')",
         "INSERT INTO TovarsUnit (Id, Name) VALUES (2, 'г')",
         "INSERT INTO WH (Id, Name) VALUES (1, 'Главный')",
         "INSERT INTO WH (Id, Name) VALUES (2, 'Выездной')"});
    worker = one("SELECT Min(Id) FROM Workers").toInt();
  }
  void TearDown() override { vb::Forms::destroyAll(); }

  static QString one(const QString& sql, const dao::Params& params = {}) {
    const QStringList r = rows(sql, params);
    return r.isEmpty() ? QString() : r.first();
  }

  // A good of the group with the unit; its Id.
  static int good(const QString& name, int group = 1, int unit = 1, const QString& barCode = {}) {
    MainDb.Execute(QStringLiteral("INSERT INTO Tovars (Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale, "
                                  "BarCode) VALUES (?, ?, ?, 0, 0, 0, 0, ?)"),
                   dao::dbFailOnError, {name, group, unit, barCode.isNull() ? vb::Variant::null() : vb::Variant(barCode)});
    return last("Tovars");
  }
  // A receipt document of the warehouse with one batch; the batch's Id.
  int receipt(int item, double qty, double price, const QString& date = QStringLiteral("#01/10/2024#"), int wh = 1,
              double taken = 0, int type = 3) {
    run({QStringLiteral("INSERT INTO WHInputT ([Date], WH, Id_Worker, Type) VALUES (%1, %2, %3, %4)")
             .arg(date)
             .arg(wh)
             .arg(worker)
             .arg(type)});
    return batch(last("WHInputT"), item, qty, price, taken);
  }
  static int batch(int doc, int item, double qty, double price, double taken = 0) {
    MainDb.Execute(QStringLiteral("INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (?, ?, ?, ?, ?, ?)"),
                   dao::dbFailOnError, {doc, item, qty, taken, price, vb::Variant(taken >= qty)});
    return last("WHInput");
  }
  static int last(const char* table) {
    return one(QStringLiteral("SELECT Max(Id) FROM ") + QString::fromLatin1(table)).toInt();
  }

  static QString screenshotDir() { return testsupport::screenshotDir(); }
  static bool shoot(QWidget& window, const QString& file) { return testsupport::shoot(window, file); }

  int worker = 0;
};
