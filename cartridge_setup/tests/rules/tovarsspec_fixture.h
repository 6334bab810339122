#pragma once
// A model with goods and works to build TovarsSpec of: toner (goods) received in
// three batches, a chip without any batch, and the refill work.
#include "installed_db.h"

struct TovarsSpecTest : InstalledDbTest {
  void SetUp() override {
    InstalledDbTest::SetUp();
    run({"INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (10, 'CE285A', 1, 1)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (20, 'Q2612A', 1, 1)",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (1, 'Заправка')",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (2, 'Восстановление')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Тонеры', 'Товар')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (2, 'Работы', 'Работа')",
         "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'шт')",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, PriceSale) VALUES (1, 'Тонер', 1, 1, 8, 15)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, PriceSale) VALUES (2, 'Чип', 1, 1, 7, 0)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, PriceSale) VALUES (3, 'Заправка', 2, 1, 0, 300)",
         "INSERT INTO WH (Id, Name) VALUES (1, 'Склад')",
         "INSERT INTO WHInputT (Id, [Date], WH, Type) VALUES (1, #05/01/2024#, 1, 3)",
         "INSERT INTO WHInputT (Id, [Date], WH, Type) VALUES (2, #05/05/2024#, 1, 3)",
         "INSERT INTO WHInputT (Id, [Date], WH, Type) VALUES (3, #04/01/2024#, 1, 3)",
         // Open batches at 10 (the 1st) and 12 (the 5th), an older one at 30 used up.
         "INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (2, 1, 5, 0, 12, False)",
         "INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (1, 1, 5, 0, 10, False)",
         "INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (3, 1, 1, 1, 30, True)"});
  }
};
