/*
 * Builds the SQL text and the matching column lists for the specification, exchange-fund,
 * minimum-stock and written-off goods journals; nothing here opens a recordset or touches a grid.
 * A query function starts from a fixed SELECT, adds its WHERE, then appends the optional filters
 * and closes with the sort order, so the order of the appends is part of the SQL. Field order and
 * column order go together: the "#" column has no field, so field 1 belongs to column 2, field 2
 * to column 3 and so on. Changing a SELECT list means changing its column function too.
 */
#include "main_window/SpecJournals.h"

#include "main_window/CartridgeJournal.h"

namespace {
// Appended straight after the last condition, hence the leading space. A query that ends with it
// must join CartManuf, CartType and CartModels under exactly these names.
const QString kByModel = QStringLiteral(" ORDER BY CartManuf.Name, CartType.Name, CartModels.Name");

// Each piece begins with AND, so the text passed in must already end inside a WHERE or HAVING
// clause. In ExchangeFundSql they land in HAVING, which is why CartManuf.Id, CartType.Id and
// CartModels.Id all stand in its GROUP BY.
void addModelFilters(QString& sql, const JournalFilters& f) {
  addCodeFilter(sql, u" AND CartManuf.Id = ", f.manuf);
  addCodeFilter(sql, u" AND CartType.Id = ", f.type);
  addCodeFilter(sql, u" AND CartModels.Id = ", f.cart);
}
}  // namespace

// The joins are all inner: a TovarsSpec row without its type, status, model, manufacturer or
// cartridge type is not listed.
QString SpecJournalSql(const JournalFilters& f) {
  const PeriodBounds p = PeriodBounds::of(f.begin, f.end);
  QString sql =
      "SELECT TovarsSpec.Id, CartManuf.Id, CartManuf.Name,CartType.Id,  CartType.Name,CartModels.Id, CartModels.Name, "
      "TovarsSpecType.Name, TovarsSpec.Version, TovarSpecStatus.Name, TovarsSpec.Init, TovarsSpec.Remark , "
      "TovarsSpec.Remark,TovarsSpecType.Color  FROM CartType INNER JOIN ((TovarSpecStatus INNER JOIN (TovarsSpecType INNER "
      "JOIN TovarsSpec ON TovarsSpecType.Id = TovarsSpec.Id_type) ON TovarSpecStatus.Id = TovarsSpec.Id_status) INNER JOIN "
      "(CartManuf INNER JOIN CartModels ON CartManuf.Id = CartModels.Manuf) ON TovarsSpec.Id_main = CartModels.Id) ON "
      "CartType.Id = CartModels.Type ";
  // Up to the last second of the period: a спецификация entered in the evening of the
  // last day belongs to it.
  sql += " WHERE TovarsSpec.Init Between " + p.start + " And " + p.end;
  addModelFilters(sql, f);
  return sql + kByModel;
}

// The shown widths add up to the 10 units asked of widthUnit: for status 1, 0.25 + 1 + 0.75 + 2 +
// six columns of 1. For others the sum column gets width 0 and the remark takes 2 units, so the
// total stays 10 and no column changes its position.
std::vector<GridColSpec> SpecJournalColumns(std::int16_t userStatus, std::int32_t gridWidth) {
  const double u = widthUnit(gridWidth, 10);
  const bool admin = userStatus == 1;
  return {hiddenColumn("TovarsSpec.Id"),
          shownColumn("#", u / 4, 4),
          hiddenColumn("CartManuf.Id"),
          shownColumn("Производитель", u, 1),
          hiddenColumn("CartType.Id"),
          shownColumn("Тип", u - u / 4, 1),
          hiddenColumn("Model.Id"),
          shownColumn("Название", 2 * u, 1),
          shownColumn("Спецификация", u, 1),
          shownColumn("Версия", u, 4),
          shownColumn("Статус", u, 1),
          shownColumn("Дата внесения", u, 4),
          shownColumn("Сумма", admin ? u : 0, 7),
          shownColumn("Примечание", admin ? u : 2 * u, 1),
          hiddenColumn("Color")};
}

FillPairs SpecJournalFill() { return FillPairs{14, 1, 0, 0, 0, 0, 0, 0}; }

// A kind not named here is not refused: it falls to All, which lists the cards whose newest work
// is still open, with or without a specification.
ExchangeFundState ExchangeFundStateOfKind(std::int16_t kind) {
  switch (kind) {
    case kJournalFundReady: return ExchangeFundState::Ready;
    case kJournalFundNotReady: return ExchangeFundState::NotReady;
    case kJournalFundAtClient: return ExchangeFundState::AtClient;
    default: return ExchangeFundState::All;
  }
}

namespace {
// What a view asks of a card's newest work, and the filters on the rows; the same for the
// grouped query and the one that reads each card once.
void addExchangeFundConditions(QString& sql, ExchangeFundState state, const JournalFilters& f) {
  // Each branch opens the WHERE clause, so this has to run directly after the FROM text and before
  // any other condition. The states test the joined TovarsSpec row, not the Spec number: a work
  // whose Spec matches no row counts as having none. The mark filter applies to Ready and AtClient
  // only.
  switch (state) {
    case ExchangeFundState::All: sql += " Where (((CartCardsTable.LastDate) Is  Null))"; break;
    case ExchangeFundState::Ready:
      sql += " Where (((CartCardsTable.LastDate) Is Null))  AND ((TovarsSpec.Id) Is Not Null)";
      addCodeFilter(sql, u" AND CartCardsTable.TestMark = ", f.mark);
      break;
    case ExchangeFundState::NotReady:
      sql += " Where (((CartCardsTable.LastDate) Is Null)) AND ((TovarsSpec.Id) Is Null)";
      break;
    // A card whose newest work was issued without a specification meets none of the four
    // conditions, so no exchange-fund view lists it.
    case ExchangeFundState::AtClient:
      sql += " Where (((CartCardsTable.LastDate) Is Not Null)) AND ((TovarsSpec.Id) Is Not Null)";
      addCodeFilter(sql, u" AND CartCardsTable.TestMark = ", f.mark);
      break;
  }
  // The client and the client group are those of the card itself, through CartCards.Client, while
  // the worker is the one of the newest work.
  addCodeFilter(sql, u" AND Clients.Id_main = ", f.clientGroup);
  addCodeFilter(sql, u" AND Clients.Id = ", f.client);
  addCodeFilter(sql, u" AND  CartCardsTable.Worker = ", f.worker);
}

// A card's newest work: the one with its highest Id.
const QString kNewestWork =
    " AND CartCardsTable.Id = (SELECT Max(Newest.Id) FROM CartCardsTable AS Newest WHERE Newest.Id_main = CartCards.ID)";
// A card whose newest work is open has an open work: the cards of the open works are
// read once, from the index of the works by issue date where the open ones lie together,
// so that the exchange-fund cards out with clients (nearly all of them, and more every
// year) are passed over without a look at their works.
const QString kSomeWorkOpen =
    " AND CartCards.ID In (SELECT Open.Id_main FROM CartCardsTable AS Open WHERE Open.LastDate Is Null)";
}  // namespace

// Works are joined twice: CartCardsTable gives the state, CartCardsTable_1 gives the count. A card
// with 3 works yields 9 joined rows, grouped by CartCardsTable.Id into 3 groups of 3; HAVING keeps
// the group with the highest Id, and its count is 3. The WHERE conditions on works test
// CartCardsTable alone, so they can drop groups but never lower the count.
QString ExchangeFundSql(ExchangeFundState state, const JournalFilters& f) {
  QString sql =
      "SELECT DISTINCT CartCards.ID, CartManuf.Id, CartCards.BarCode, CartManuf.Name, CartType.Id, CartType.Name, "
      "ClientsGroupe.Color, CartModels.Name,Clients.Name, Count(CartCardsTable_1.Id) AS [Count-Id], "
      "CartCards.Remark,TovarsSpecType.Color,CartCards.Eternal FROM ClientsGroupe RIGHT JOIN ((Clients INNER JOIN ((CartCards "
      "LEFT JOIN (CartType RIGHT JOIN (CartManuf RIGHT JOIN CartModels ON CartManuf.Id = CartModels.Manuf) ON CartType.Id = "
      "CartModels.Type) ON CartCards.Model = CartModels.Id) LEFT JOIN CartCardsTable AS CartCardsTable_1 ON CartCards.ID = "
      "CartCardsTable_1.Id_main) ON Clients.ID = CartCards.Client) LEFT JOIN (TovarsSpecType RIGHT JOIN (CartCardsTable LEFT "
      "JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) ON TovarsSpecType.Id = TovarsSpec.Id_type) ON CartCards.ID = "
      "CartCardsTable.Id_main) ON ClientsGroupe.Id = Clients.Id_main";
  addExchangeFundConditions(sql, state, f);
  // The highest Id is looked up among all works of the card, not only those that passed the WHERE.
  // An older open work therefore cannot stand in for a newer issued one. A card without works has
  // no Id to match and drops out here.
  sql +=
      " GROUP BY CartCards.ID, CartManuf.Id, CartCards.BarCode, CartManuf.Name, CartType.Id, CartType.Name, "
      "ClientsGroupe.Color, CartModels.Name,Clients.Name, CartCards.Remark, CartCardsTable.Id, "
      "CartCards.Eternal,TovarsSpecType.Color,CartCards.Eternal,CartManuf.Id, CartType.Id,CartModels.Id HAVING "
      "(((CartCardsTable.Id) In (SELECT Max(CartCardsTable.Id) AS [Max-Id] From CartCardsTable Where "
      "(((CartCardsTable.ID_main) = CartCards.ID)))) AND ((CartCards.Eternal)=True))";
  addModelFilters(sql, f);
  return sql + kByModel;
}

// Returns the same 13 fields in the same order as ExchangeFundSql, so ExchangeFundColumns fits
// both. The last field, Eternal, has no column of its own.
QString ExchangeFundCardsSql(ExchangeFundState state, const JournalFilters& f) {
  // A card's works are counted along the narrow index of the works by card: the whole
  // range of a counter (every work) steers the count there, away from the index of card
  // and issue date, which covers as much but is about three times wider and, on a centre of
  // several years, costs a read of the file for many cards where this one stays in memory.
  QString sql =
      "SELECT CartCards.ID, CartManuf.Id, CartCards.BarCode, CartManuf.Name, CartType.Id, CartType.Name, "
      "ClientsGroupe.Color, CartModels.Name, Clients.Name, (SELECT Count(Works.Id) FROM CartCardsTable AS Works WHERE "
      "Works.Id_main = CartCards.ID AND Works.Id >= -2147483648) AS [Count-Id], CartCards.Remark, TovarsSpecType.Color, "
      "CartCards.Eternal FROM "
      "ClientsGroupe RIGHT JOIN ((Clients INNER JOIN (CartCards LEFT JOIN (CartType RIGHT JOIN (CartManuf RIGHT JOIN "
      "CartModels ON CartManuf.Id = CartModels.Manuf) ON CartType.Id = CartModels.Type) ON CartCards.Model = CartModels.Id) "
      "ON Clients.ID = CartCards.Client) INNER JOIN (TovarsSpecType RIGHT JOIN (CartCardsTable LEFT JOIN TovarsSpec ON "
      "CartCardsTable.Spec = TovarsSpec.Id) ON TovarsSpecType.Id = TovarsSpec.Id_type) ON CartCards.ID = "
      "CartCardsTable.Id_main) ON ClientsGroupe.Id = Clients.Id_main";
  addExchangeFundConditions(sql, state, f);
  sql += " AND CartCards.Eternal = True";
  // Only narrows the search. In the other three states the newest work is open, so the card surely
  // has an open work and none is lost. For AtClient the newest work is issued, and this condition
  // would drop cards that belong in the view.
  if (state != ExchangeFundState::AtClient) sql += kSomeWorkOpen;
  // Keeps one row per card: without it a card with three open works would appear three times in
  // the All view.
  sql += kNewestWork;
  addModelFilters(sql, f);
  return sql + kByModel;
}

// The shown widths add up to the 6 units asked of widthUnit: 0.125 + 0.625 + 0.75 + 0.5 + 1.875 +
// 1 + 0.25 + 0.875.
std::vector<GridColSpec> ExchangeFundColumns(std::int32_t gridWidth) {
  const double a = widthUnit(gridWidth, 6);
  return {hiddenColumn("CartCards.ID"),
          shownColumn("#", a / 8, 4),
          hiddenColumn("CartManuf.Id"),
          shownColumn("Штрих-код", a / 2 + a / 8, 4),
          shownColumn("Производитель", a / 2 + a / 4, 1),
          hiddenColumn("CartType.Id"),
          shownColumn("Тип", a - a / 2, 1),
          hiddenColumn("ClientsGroupe.Color"),
          shownColumn("Название", 2 * a - a / 8, 1),
          shownColumn("Клиент", a, 1),
          shownColumn("Работ", a / 2 - a / 4, 4),
          shownColumn("Примечание", a - a / 8, 1),
          hiddenColumn("Color")};
}

FillPairs ExchangeFundFill() { return FillPairs{12, 1, 0, 0, 12, 3, 7, 9}; }

// RD, PROD and RD_NO are constant zeros that hold the places of three columns. A model whose
// MinZap is 0 or Null is not listed.
QString ExchangeFundMinimumSql(const JournalFilters& f) {
  QString sql = QStringLiteral(
                    "SELECT CartManuf.Id, CartManuf.Name, CartType.Id, CartType.Name, CartModels.Id, CartModels.Name, 0 AS "
                    "RD,CartModels.MinZap, 0 AS PROD,0 AS RD_NO") +
                " FROM CartType INNER JOIN (CartManuf INNER JOIN CartModels ON CartManuf.Id = CartModels.Manuf) ON "
                "CartType.Id = CartModels.Type " +
                " Where (((CartModels.MinZap) > 0))";
  addModelFilters(sql, f);
  return sql + kByModel;
}

std::vector<GridColSpec> ExchangeFundMinimumColumns(std::int32_t gridWidth) {
  const double a = widthUnit(gridWidth, 6);
  return {hiddenColumn("CartManuf.Id"),           shownColumn("#", a / 8, 4),
          shownColumn("Производитель", a / 2 + a / 4, 1), hiddenColumn("CartType.Id"),
          shownColumn("Тип", a - a / 2, 1),        hiddenColumn("Model.Id"),
          shownColumn("Название", 2 * a, 1),       shownColumn("Готовы", a / 2, 7),
          shownColumn("Мин запас", a / 2, 7),      shownColumn("Произвести", a / 2, 7),
          shownColumn("Не готовы", a / 2, 7)};
}

// With a minimum of 5 and 3 ready the result is 2; with 5 or more ready it is 0. Cartridges not
// ready do not reduce it. Neither minimum query computes this figure: both return PROD as 0.
double ExchangeFundToProduce(double ready, double minimum) { return minimum > ready ? minimum - ready : 0; }

// The inner query Stock counts the open exchange-fund cards by model, each card once through its
// newest work. Newest works with Spec 12, 7 and 0 give Ready 2 and NotReady 1. The LEFT JOIN keeps
// a model that has no such cards, and IsNull turns its missing counts into 0. The two shared
// conditions refer to CartCards by name, so that table must not get an alias here.
QString ExchangeFundMinimumStockSql(const JournalFilters& f) {
  QString sql =
      "SELECT CartManuf.Id, CartManuf.Name, CartType.Id, CartType.Name, CartModels.Id, CartModels.Name, "
      "IIf(IsNull(Stock.Ready), 0, Stock.Ready) AS RD, CartModels.MinZap, 0 AS PROD, IIf(IsNull(Stock.NotReady), 0, "
      "Stock.NotReady) AS RD_NO FROM (CartType INNER JOIN (CartManuf INNER JOIN CartModels ON CartManuf.Id = "
      "CartModels.Manuf) ON CartType.Id = CartModels.Type) LEFT JOIN (SELECT CartCards.Model, Sum(IIf(CartCardsTable.Spec > "
      "0, 1, 0)) AS Ready, Sum(IIf(CartCardsTable.Spec = 0, 1, 0)) AS NotReady FROM CartCards INNER JOIN CartCardsTable ON "
      "CartCards.ID = CartCardsTable.Id_main WHERE CartCards.Eternal = True AND CartCardsTable.LastDate Is Null" +
      kSomeWorkOpen + kNewestWork + " GROUP BY CartCards.Model) AS Stock ON CartModels.Id = Stock.Model Where (((CartModels.MinZap) > 0))";
  addModelFilters(sql, f);
  return sql + kByModel;
}

// One row per write-off. The price is that of the receipt line the goods were taken from, reached
// through Id_Input, and SS is quantity times that price. The client is the one recorded on the
// work, not on the card. A missing unit, worker, client or specification leaves its fields empty
// without dropping the row.
QString CartridgeGoodsSql(const JournalFilters& f) {
  const PeriodBounds p = PeriodBounds::of(f.begin, f.end);
  QString sql =
      "SELECT WHOutput.Id, WHOutput.Init, CartModels.Name, CartCards.BarCode, TovarsGroupe.Id AS GroupeId, TovarsGroupe.Name "
      "AS GroupeN, Tovars.Id AS GoodId, Tovars.Name AS GoodN, TovarsUnit.Name AS UnitN, WHOutput.QTY, WHInput.Price, "
      "WHOutput.QTY*WHInput.Price AS SS,Clients.Name, Workers.Id, Workers.Name AS WorkerN, WHOutput.Id_main, "
      "TovarsSpecType.Color, WHInputT.WH FROM ((CartModels INNER JOIN CartCards ON CartModels.Id = CartCards.Model) INNER "
      "JOIN ((TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = "
      "Tovars.Id_unit) INNER JOIN ((WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main) INNER JOIN (TovarsSpecType "
      "RIGHT JOIN (((CartCardsTable LEFT JOIN Workers ON CartCardsTable.Worker = Workers.Id) INNER JOIN WHOutput ON "
      "CartCardsTable.Id = WHOutput.Id_main) LEFT JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) ON "
      "TovarsSpecType.Id = TovarsSpec.Id_type) ON WHInput.Id = WHOutput.Id_Input) ON Tovars.Id = WHInput.Id_Tovar) ON "
      "CartCards.ID = CartCardsTable.Id_main) LEFT JOIN Clients ON CartCardsTable.Client = Clients.ID WHERE ";
  // A long period reads the write-offs through along the works' order rather than by
  // their kind and date.
  const QString through = PeriodTermPrefix(f);
  // Up to the last second of the period: write-offs of the last day's later hours count.
  sql += through + "WHOutput.Init Between " + p.start + " And " + p.end;
  addCodeFilter(sql, u" AND TovarsGroupe.Id = ", f.goodsGroup);
  addCodeFilter(sql, u" AND Tovars.Id = ", f.goods);
  addCodeFilter(sql, u" AND  Workers.Id = ", f.worker);
  addCodeFilter(sql, u" AND  WHInputT.WH = ", f.wh);
  // The join matches Id_main by number alone, so without this condition a write-off of another
  // kind whose Id_main equals a work's Id would be listed under that work. The prefix goes before
  // Type as well as Init, so that both terms are treated alike.
  sql += " AND ((" + through + "WHOutput.Type)=" + QString::number(2) + ")";
  // True is -1 in this SQL dialect, so this is the same test as Eternal = True in the
  // exchange-fund queries.
  if (f.exchangeFundSpendOnly) sql += " AND ((CartCards.Eternal)= -1)";
  // Keeps the write-offs of one work next to each other.
  return sql + " ORDER BY WHOutput.Id_main";
}

// Columns are hidden by width 0, never left out, so positions are the same for every user status.
// For status 4 the client is hidden and its 5/12 of a unit goes to the worker column, 5/12 + 5/12
// = 1/2 + 1/3. The query's last field, WH, has no column.
std::vector<GridColSpec> CartridgeGoodsColumns(std::int16_t userStatus, std::int32_t cartridgeGridWidth) {
  const double a = widthUnit(cartridgeGridWidth, 6);
  const bool admin = userStatus == 1;
  const bool restricted = userStatus == 4;
  return {hiddenColumn("WHOutput.Id"),
          shownColumn("#", a / 6, 4),
          shownColumn("Дата", a / 3 + a / 6, 4),
          shownColumn("Картридж", a, 1),
          shownColumn("Штрих-код", a / 3 + a / 6, 4),
          hiddenColumn("ГруппаКод"),
          shownColumn("Группа", a - a / 6 - a / 3, 1),
          hiddenColumn("ТоварКод"),
          shownColumn("Комплектовка", admin ? a + a / 3 : a + a / 4 + a / 4 + a / 2, 1),
          shownColumn("Ед.изм.", a / 3, 4),
          shownColumn("Кол-во", a / 3, 7),
          shownColumn("Цена", admin ? a / 4 : 0, 7),
          shownColumn("Сумма", admin ? a / 4 : 0, 7),
          shownColumn("Клиент", restricted ? 0 : a / 4 + a / 6, 1),
          hiddenColumn("РаботникКод"),
          shownColumn("Списал", restricted ? a / 2 + a / 3 : a / 4 + a / 6, 1),
          hiddenColumn("Id_main"),
          hiddenColumn("Spec_Type")};
}
