#pragma once
// A small centre for the rating and the forecast: two makers, two cartridge models, two
// specification types, two workers, three clients and their cards, works of March 2026
// around the period's edges, an apparatus model with its repairs, and forecasts stored
// as texts (one that is no date).
#include "MainDatabase.h"
#include "staff/AnalysisFilters.h"

namespace analysis_test {

inline const vb::Date kMarchFirst = vb::Date::fromParts(2026, 3, 1);
inline const vb::Date kMarchLast = vb::Date::fromParts(2026, 3, 31);

inline AnalysisFilters march() {
  AnalysisFilters f;
  f.begin = kMarchFirst;
  f.end = kMarchLast;
  return f;
}

inline void makeCentre() {
  testsupport::runOnMain(
      {"INSERT INTO CartManuf (Id, Name) VALUES (901, 'Кэнон')",
       "INSERT INTO CartManuf (Id, Name) VALUES (902, 'Хьюлетт')",
       "INSERT INTO CartModels (Id, Name, Manuf) VALUES (911, 'FX-10', 901)",
       "INSERT INTO CartModels (Id, Name, Manuf) VALUES (912, 'Q2612A', 902)",
       "INSERT INTO TovarsSpecType (Id, Name, Color, ClassId) VALUES (921, 'Заправка', 65535, 1)",
       "INSERT INTO TovarsSpecType (Id, Name, Color, ClassId) VALUES (922, 'Восстановление', 12632256, 2)",
       "INSERT INTO TovarsSpec (Id, Id_type) VALUES (931, 921)",
       "INSERT INTO TovarsSpec (Id, Id_type) VALUES (932, 922)",
       "INSERT INTO Workers (Id, Name) VALUES (941, 'Петров')",
       "INSERT INTO Workers (Id, Name) VALUES (942, 'Сидоров')",
       "INSERT INTO Clients (ID, Name, EMail, RefuseEmail) VALUES (951, 'Альфа', 'a@alfa.by', True)",
       "INSERT INTO Clients (ID, Name, EMail, RefuseEmail) VALUES (952, 'Бета', 'b@beta.by', False)",
       "INSERT INTO Clients (ID, Name, EMail) VALUES (953, 'Гамма', '')",
       "UPDATE Clients SET RefuseEmail = Null WHERE ID = 953",
       "INSERT INTO CartCards (ID, BarCode, Model, Client, DatePlan, NextWorkType) VALUES (961, '1000961', 911, 951, "
       "'05.03.2026', 1)",
       "INSERT INTO CartCards (ID, BarCode, Model, Client, DatePlan, NextWorkType) VALUES (962, '1000962', 912, 952, "
       "'31.03.2026', 2)",
       "INSERT INTO CartCards (ID, BarCode, Model, Client, DatePlan, NextWorkType) VALUES (963, '1000963', 911, 953, "
       "'в марте', 1)",
       "INSERT INTO CartCards (ID, BarCode, Model, Client, DatePlan, NextWorkType) VALUES (964, '1000964', 912, 953, "
       "'01.04.2026', 3)",
       // The works of the rating: two refills and a recycling of FX-10, a refill of Q2612A
       // begun on the last evening of the period; outside it or without a specification
       // the others.
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, Worker, FirstDate) VALUES (1, 961, 931, 941, #03/05/2026 10:00:00#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, Worker, FirstDate) VALUES (2, 961, 931, 942, #03/10/2026 09:00:00#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, Worker, FirstDate) VALUES (3, 961, 932, 941, #03/12/2026 12:00:00#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, Worker, FirstDate) VALUES (4, 962, 931, 942, #03/31/2026 18:00:00#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, Worker, FirstDate) VALUES (5, 962, 0, 942, #03/15/2026 10:00:00#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, Worker, FirstDate) VALUES (6, 962, 931, 942, #04/01/2026#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, Worker, FirstDate) VALUES (7, 961, 931, 941, #02/28/2026 23:00:00#)",
       // Apparatus: three repairs of one printer received in March, one in April.
       "INSERT INTO AppTypes (Id, Name) VALUES (971, 'Принтер')",
       "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (981, 'LBP-810', 901, 971)",
       "INSERT INTO AppCards (Id, Model) VALUES (991, 981)",
       "INSERT INTO AppRepair (Id, Cart, DateFirst, WorkerOut) VALUES (1, 991, #03/02/2026 09:00:00#, 941)",
       "INSERT INTO AppRepair (Id, Cart, DateFirst, WorkerOut) VALUES (2, 991, #03/20/2026 09:00:00#, 942)",
       "INSERT INTO AppRepair (Id, Cart, DateFirst, WorkerOut) VALUES (3, 991, #03/31/2026 18:00:00#, 941)",
       "INSERT INTO AppRepair (Id, Cart, DateFirst, WorkerOut) VALUES (4, 991, #04/01/2026 09:00:00#, 941)"});
}

// Works whose forecast fell in March: a week early, a week late, one not begun yet; a
// forecast that is no date and one of April take no part.
inline void addForecastWorks() {
  testsupport::runOnMain(
      {"INSERT INTO CartCardsTable (Id, Id_main, Spec, DatePlan, FirstDate) VALUES (11, 961, 931, '10.03.2026', "
       "#03/03/2026 11:00:00#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, DatePlan, FirstDate) VALUES (12, 962, 932, '12.03.2026', "
       "#03/19/2026#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, DatePlan) VALUES (13, 963, 931, '20.03.2026')",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, DatePlan, FirstDate) VALUES (14, 961, 931, 'скоро', "
       "#03/19/2026#)",
       "INSERT INTO CartCardsTable (Id, Id_main, Spec, DatePlan, FirstDate) VALUES (15, 962, 931, '01.04.2026', "
       "#03/19/2026#)"});
}

}  // namespace analysis_test
