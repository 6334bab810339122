#include "main_window/Dashboards.h"

#include "accounts/WorkCounters.h"
#include "foundation/WorkValues.h"
#include "service_centre/clsCartApp.h"

#include "foundation/Rounding.h"
#include "foundation/WorkDates.h"

QString LimitsCartTypesSql() {
  return QStringLiteral("SELECT CartType.Id, CartType.Name, CartType.DayLimit,CartType.DayLimit as D1,") +
         " CartType.DayLimit as D2,  CartType.DayLimit as D3 From CartType " + " ORDER BY CartType.Name ";
}

QString LimitsSpecTypesSql() {
  return QStringLiteral("SELECT  TovarsSpecType.Id, TovarsSpecType.Name, TovarsSpecType.DayLimit, ") +
         " TovarsSpecType.DayLimit as D1, TovarsSpecType.DayLimit as D2,TovarsSpecType.DayLimit as D3" +
         " FROM TovarsSpecType";
}

std::vector<GridColSpec> LimitsColumns(std::int32_t gridWidth) {
  const double a = widthUnit(gridWidth, 5);
  return {hiddenColumn("TypeId"),          shownColumn("Тип", 3 * a, 1),     shownColumn("Лимит", a / 2, 4),
          shownColumn("Готово", a / 2, 4), shownColumn("Долг", a / 2, 4), shownColumn("Остаток", a / 2, 4)};
}

std::uint32_t LimitsSpecTypeBackColor(int index) {
  switch (index) {
    case 0: return 0xDBFDFB;  // pale yellow
    case 1: return 0xEBEBEB;  // grey
    case 2: return 0xCFFEC7;  // pale green
    default: return 0xFFFFFF;
  }
}

QString MovingSql() { return QStringLiteral("SELECT WH.Id, WH.Name, '0' as D1, '0' as D2, '0' as D3 ") + " From WH ORDER BY WH.Name "; }

std::vector<GridColSpec> MovingColumns(std::int32_t gridWidth) {
  const double d = widthUnit(gridWidth, 4);
  return {hiddenColumn("WHId"), shownColumn("Склад", 2 * d, 1), shownColumn("Приход", 2 * d / 3, 7),
          shownColumn("Расход", 2 * d / 3, 7), shownColumn("Остаток", 2 * d / 3, 7)};
}

QString ServiceStateSql() {
  return QStringLiteral("SELECT AppTypes.Id, AppTypes.Name, '0' as D1, '0' as D2 From AppTypes ORDER BY AppTypes.Name");
}

std::vector<GridColSpec> ServiceStateColumns(std::int32_t gridWidth) {
  const double a = widthUnit(gridWidth, 4);
  return {hiddenColumn("Id"), shownColumn("Тип техники", 2 * a + 2 * a / 3, 1), shownColumn("В ремонте", 2 * a / 3, 7),
          shownColumn("На выдаче", 2 * a / 3, 7)};
}

QString BorgsSql() {
  return QStringLiteral("SELECT AccountT.Id, Clients.Name, AccountT.Number,AccountT.Date,  [suma]-[sump] AS Borg") +
         " FROM AccountT INNER JOIN Clients ON AccountT.Id_client = Clients.ID " +
         " Where ((([SumA] - [SumP]) <> 0)) ORDER BY Clients.Name";
}

std::vector<GridColSpec> BorgsColumns(std::int32_t serviceGridWidth) {
  const double a = widthUnit(serviceGridWidth, 5);
  return {hiddenColumn("Id"), shownColumn("Клиент", 3 * a - a / 5, 1), shownColumn("Счет", 2 * a / 3, 4),
          shownColumn("Дата", 2 * a / 3, 4), shownColumn("Долг", 2 * a / 3, 7)};
}

QString TaskBorgsSql(vb::Date today) {
  // Today as a date literal: a date written in the workstation's own short format would
  // be read back month first on some workstations, or not as a date at all.
  return QStringLiteral("SELECT tsk_Main.Id, tsk_Main.DateTask, Workers.Name, Clients.Name, tsk_Main.Content") +
         " FROM (tsk_Main LEFT JOIN Workers ON tsk_Main.Worker = Workers.Id) LEFT JOIN Clients ON tsk_Main.Client = "
         "Clients.ID " +
         " WHERE ((tsk_Main.Execute)=0) AND DateDiff('d',DateExecute," + DateConv(today.dateOnly()) + ")>= 0";
}

std::vector<GridColSpec> TaskBorgsColumns(std::int32_t gridWidth) {
  const double a = widthUnit(gridWidth, 12);
  return {shownColumn("Номер", a, 4), shownColumn("Дата", 2 * a, 4), shownColumn("Исполнитель", 2 * a, 1),
          shownColumn("Клиент", 2 * a, 1), shownColumn("Содержание", 5 * a, 1)};
}

namespace {
// The profit view's query. `setBased`: as the loader reads it, with the same rows: the
// goods part starts from the period's write-off documents (the kind and the service
// mark, shared by half a million write-offs, are tested on each row found, not looked up
// by their index); a billed work brings its two costs in PriceIn and SumIn (CardTableSum's
// goods and works), a repair its cost in SumIn (clsCartApp.PriceRepare's sum), where the
// grouped query of the original statement has 0 and the loader wrote the cost
// afterwards, a query per row; and the parts are put together without sorting out
// duplicates, which they cannot have (each row is one write-off, work or repair).
QString profitSql(const JournalFilters& f, bool setBased) {
  const PeriodBounds p = PeriodBounds::of(f.begin, f.end);
  // Each part takes the period up to the last second of its last day.
  const QString period = " Between " + p.start + " And " + p.end;
  QString goods =
      "SELECT WHOutput.Id, Tovars.Id_main AS Type, AccountActT.Number AS IDD, WHOutputT.Date AS D, TovarsGroupe.Name AS BC, "
      "Tovars.Name AS N, TovarsUnit.Name AS U, WHOutput.QTY AS Q, WHInput.Price AS PriceIn, [WHOutput].[QTY]*[WHInput].[Price] "
      "AS SumIn, AccountAct.Price AS PriceOut, AccountAct.Sum AS SumOut, AccountAct.Sum-[WHOutput].[QTY]*[WHInput].[Price] AS "
      "PROF, IIf(([WHOutput].[QTY]*[WHInput].[Price])=0,0,(AccountAct.Sum-[WHOutput].[QTY]*[WHInput].[Price])/([WHOutput].[QTY]"
      "*[WHInput].[Price])*100) AS REN, AccountActT.Id_main"
      " FROM (TovarsGroupe INNER JOIN (Tovars LEFT JOIN TovarsUnit ON Tovars.Id_unit = TovarsUnit.Id) ON TovarsGroupe.Id = "
      "Tovars.Id_main) INNER JOIN (WHInput INNER JOIN (AccountActT INNER JOIN ((WHOutputT INNER JOIN WHOutput ON WHOutputT.Id = "
      "WHOutput.Id_main) INNER JOIN AccountAct ON WHOutput.Id_act = AccountAct.Id) ON AccountActT.Id = AccountAct.Id_main) ON "
      "WHInput.Id = WHOutput.Id_Input) ON Tovars.Id = WHInput.Id_Tovar ";
  if (setBased) goods += " WHERE WHOutput.Type+0=1 AND (WHOutputT.Date)" + period + " AND WHOutput.Id_srv+0=0";
  else goods += " WHERE (((WHOutput.Type)=" + QString::number(1) + ")) AND (WHOutputT.Date)" + period + " AND  WHOutput.Id_srv=0";
  addCodeFilter(goods, u" AND TovarsGroupe.Id = ", f.goodsGroup);
  addCodeFilter(goods, u" AND Tovars.Id = ", f.goods);
  // A cartridge model chosen leaves only that model's works.
  if (f.cart != 0) goods += " AND WHOutput.Id = 0";

  QString works = " SELECT CartCardsTable.Id," + QString::number(-1) +
                  " AS Type,AccountActT.Number AS IDD,   CartCardsTable.LastDate AS D, CartCards.BarCode AS BC, "
                  "CartModels.Name AS N, 'шт' AS U, 1 AS Q, " +
                  (setBased ? "(" + WorkGoodsCostSql(QStringLiteral("CartCardsTable.Id")) + ") AS PriceIn, (" +
                                  WorkOutputCostSql(QStringLiteral("CartCardsTable.Id")) + ") AS SumIn"
                            : QStringLiteral("0 AS PriceIn, 0 AS SumIn")) +
                  ", AccountAct.Price AS PriceOut, "
                  "AccountAct.Price AS SumOut, 0 AS PROF, 0 AS REN,AccountActT.Id_main" +
                  " FROM AccountActT INNER JOIN ((CartCards INNER JOIN CartModels ON CartCards.Model = CartModels.Id) INNER "
                  "JOIN (CartCardsTable INNER JOIN AccountAct ON CartCardsTable.Id_actT = AccountAct.Id) ON CartCards.ID = "
                  "CartCardsTable.Id_main) ON AccountActT.Id = AccountAct.Id_main" +
                  " WHERE (CartCardsTable.LastDate)" + period;
  addCodeFilter(works, u" AND CartModels.Manuf = ", f.manuf);
  addCodeFilter(works, u" AND CartModels.Type = ", f.type);
  addCodeFilter(works, u" AND CartModels.Id = ", f.cart);

  QString repairs = " SELECT AppRepair.Id, " + QString::number(-2) +
                    " AS Type,AccountActT.Number AS IDD,   AppRepair.DateLast AS D, AppCards.Serial AS BC,AppTypes.Name + '  "
                    "'  + CartManuf.Name + ' ' + AppModels.Name AS N, 'шт' AS U, 1 AS Q, 0 AS PriceIn, " +
                    (setBased ? "(" + clsCartApp::RepairCostSql(QStringLiteral("AppRepair.Id")) + ") AS SumIn"
                              : QStringLiteral("0 AS SumIn")) +
                    ", AccountAct.Price AS PriceOut, AccountAct.Price AS SumOut, 0 AS PROF, 0 AS REN,AccountActT.Id_main" +
                    " FROM CartManuf RIGHT JOIN (AppTypes RIGHT JOIN (AccountActT INNER JOIN (((AppCards INNER JOIN AppRepair "
                    "ON AppCards.ID = AppRepair.Cart) INNER JOIN AppModels ON AppCards.Model = AppModels.Id) INNER JOIN "
                    "AccountAct ON AppRepair.Id_actT = AccountAct.Id) ON AccountActT.Id = AccountAct.Id_main) ON AppTypes.Id = "
                    "AppModels.Type) ON CartManuf.Id = AppModels.Manuf" +
                    " WHERE (AppRepair.DateLast)" + period;
  addCodeFilter(repairs, u" AND AppModels.Manuf = ", f.manuf);
  if (f.cart != 0) repairs += " AND AppRepair.Id = 0";

  const QString un = setBased ? " UNION ALL " : " UNION ";
  return goods + un + works + un + repairs + " ORDER BY D";
}
}  // namespace

QString ProfitSql(const JournalFilters& f) { return profitSql(f, false); }

QString ProfitRowsSql(const JournalFilters& f) { return profitSql(f, true); }

double ProfitRowCost(std::int32_t type, const vb::Variant& priceIn, const vb::Variant& sumIn, bool belarus) {
  if (type == -2) return clsCartApp::RepairCost(sumIn);
  const vb::Variant sum = WorkCost(priceIn, sumIn);
  const double cost = sum.isEmpty() || sum.isNull() ? 0 : sum.toDouble();
  return belarus ? RoundBelarus(cost) : cost;
}

std::vector<GridColSpec> ProfitColumns(std::int32_t gridWidth) {
  const double j = widthUnit(gridWidth, 10);
  return {hiddenColumn("ID"),
          shownColumn("#", j / 4, 4),
          hiddenColumn("Type"),
          shownColumn("Документ", 2 * j / 3, 4),
          // The date with its time whole; the name gives up the room.
          shownColumn("Дата", j + j / 4, 4),
          shownColumn("Обозначение", j, 1),
          shownColumn("Название", 3 * j - j / 4 - 7 * j / 12, 1),
          shownColumn("Ед.изм", j / 2, 4),
          shownColumn("Кол-во", j / 2, 7),
          shownColumn("Цена вх", j / 2, 7),
          shownColumn("Сумма вх", j / 2, 7),
          shownColumn("Цена вых", j / 2, 7),
          shownColumn("Сумма вых", j / 2, 7),
          shownColumn("Прибыль", j / 2, 7),
          shownColumn("Рентабельность,%", j, 7),
          hiddenColumn("Id_main", 7)};
}

ProfitFigures ProfitOfBilledWork(double billed, double cost) {
  ProfitFigures r;
  r.profit = billed - cost;
  r.profitability = cost == 0 ? 0 : rounding::halfEven((billed - cost) * 100 / cost, 2);
  return r;
}
