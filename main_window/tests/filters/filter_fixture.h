/*
 * Rebuilds part of the base fixture's database and fills it with rows whose counter ids the tests
 * use directly as combo codes and client numbers. The base set-up runs first, then one batch of
 * statements replaces two tables, adds two more and inserts the rows. Two static helpers serve the
 * checks: one reads back what a combo lists, the other plants rows whose disappearance shows that
 * a journal was emptied or loaded again.
 */
#pragma once
// The main window over a database with a few manufacturers, types, models, clients and
// goods, for the filter strip and the quick search.
#include "../window/main_window_fixture.h"
#include "foundation/ui/myComboBox.h"

class FilterStripTest : public MainWindowTest {
 protected:
  // The order of the inserts matters because the ids come from it: HP is manufacturer 1 and Canon
  // 2, and "Сидоров" is client 4 because the blank name takes 3. New rows belong at the end of
  // their table's inserts, or the codes in the tests shift.
  void SetUp() override {
    MainWindowTest::SetUp();
    main.run({
        "DROP TABLE CartModels",
        "CREATE TABLE CartModels (Id COUNTER, Name TEXT(50), Manuf LONG, Type LONG)",
        "DROP TABLE Tovars",
        "CREATE TABLE Tovars (Id COUNTER, Name TEXT(50), Id_main LONG)",
        "CREATE TABLE CartType (Id COUNTER, Name TEXT(50))",
        "CREATE TABLE CartQuality (Id COUNTER, Name TEXT(50))",
        "INSERT INTO CartManuf (Name) VALUES ('HP')",
        "INSERT INTO CartManuf (Name) VALUES ('Canon')",
        "INSERT INTO CartType (Name) VALUES ('Лазерный')",
        "INSERT INTO CartType (Name) VALUES ('Струйный')",
        "INSERT INTO CartModels (Name, Manuf, Type) VALUES ('CE285A', 1, 1)",
        "INSERT INTO CartModels (Name, Manuf, Type) VALUES ('CC530A', 1, 1)",
        "INSERT INTO CartModels (Name, Manuf, Type) VALUES ('HP 21', 1, 2)",
        "INSERT INTO CartModels (Name, Manuf, Type) VALUES ('FX-10', 2, 1)",
        "INSERT INTO AppTypes (Name) VALUES ('Принтер')",
        "INSERT INTO AppModels (Name, Manuf, Type) VALUES ('LaserJet 1010', 1, 1)",
        "INSERT INTO CartQuality (Name) VALUES ('Хороший')",
        "INSERT INTO CartQuality (Name) VALUES ('Полосы')",
        "INSERT INTO ClientsGroupe (Name) VALUES ('Банки')",
        "INSERT INTO Clients (Name, Id_main) VALUES ('Иванов Петр', 0)",
        "INSERT INTO Clients (Name, Id_main) VALUES ('Петров Иван', 1)",
        "INSERT INTO Clients (Name, Id_main) VALUES ('  ', 0)",
        "INSERT INTO Clients (Name, Id_main) VALUES ('Сидоров', 0)",
        "INSERT INTO TovarsGroupe (Name) VALUES ('Тонеры')",
        "INSERT INTO Tovars (Name, Id_main) VALUES ('Тонер HP 1010', 1)",
        "INSERT INTO Tovars (Name, Id_main) VALUES ('Чип CE285A', 0)",
    });
  }

  // The names a combo's list shows, in order.
  static QStringList listOf(myComboBox* cb) {
    QStringList out;
    // Reading starts at row 0 because these lists have no heading row. Column 0 holds the code and
    // column 1 the name.
    for (int r = 0; r < cb->fgrSeek()->Rows(); ++r) out << cb->fgrSeek()->TextMatrix(r, 1);
    return out;
  }

  // Rows that a journal load would replace.
  static void fillWithSentinelRows(vb::FlexGrid* g, int rows = 7) {
    // The count includes heading row 0, which is left as it is, so the default 7 gives six planted
    // rows.
    g->setRows(rows);
    for (int r = 1; r < rows; ++r) g->setTextMatrix(r, 1, QStringLiteral("старое"));
  }
};
