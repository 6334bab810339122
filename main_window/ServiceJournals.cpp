/*
 * Builds the SQL text and the grid column layouts for four service-centre journals: repairs, goods
 * used, stock issues for repairs, and accessories. ServiceSection opens a recordset on the SQL and
 * hands it to fillJournal with the matching column list. The two are tied by position: field 0
 * goes to grid column 0, column 1 is a row counter without a field, and from there field n is
 * shown in column n + 1. Each query has the apparatus card's key as field 0, which openServiceRow
 * reads to open the card. Nothing is kept between calls.
 */
#include "main_window/ServiceJournals.h"

namespace {

// Closes one parenthesis more than it opens, so the FROM clause using it must supply the extra
// opening one. ServiceAccessoriesSql starts with two: one is closed in here, the other after its
// AppRepaireAccs join.
const QString kApparatusJoins =
    "(AppTypes INNER JOIN (CartManuf INNER JOIN (AppModels INNER JOIN (AppCards INNER JOIN AppRepair ON AppCards.Id = "
    "AppRepair.Cart) ON AppModels.Id = AppCards.Model) ON CartManuf.Id = AppModels.Manuf) ON AppTypes.Id = AppModels.Type) "
    "INNER JOIN (ClientsGroupe INNER JOIN Clients ON ClientsGroupe.Id = Clients.Id_main) ON AppCards.Client = Clients.Id)";

// " Where (((field) between <start> AND <end>))": up to the last second of the period,
// so that the later hours of the last day are not left out.
QString periodOf(const char* field, const JournalFilters& f) {
  const PeriodBounds p = PeriodBounds::of(f.begin, f.end);
  // The bounds go in without quotes or delimiters, so PeriodBounds has to give them as finished
  // SQL literals. The parentheses balance here, which lets the filters be appended after it as
  // plain " AND ..." conditions.
  return QStringLiteral(" Where (((") + QLatin1String(field) + ") between " + p.start + " AND " + p.end + "))";
}

// Needs CartManuf, AppTypes, AppModels and Clients in the FROM clause, and a WHERE already
// written, since each condition begins with AND.
void addApparatusFilters(QString& sql, const JournalFilters& f) {
  addCodeFilter(sql, u" AND CartManuf.Id = ", f.manuf);
  addCodeFilter(sql, u" AND AppTypes.Id = ", f.type);
  addCodeFilter(sql, u" AND AppModels.Id = ", f.cart);
  addCodeFilter(sql, u" AND Clients.Id_main = ", f.clientGroup);
  addCodeFilter(sql, u" AND Clients.Id = ", f.client);
}

// Narrows the repairs by their Out and Ready flags, or by Pay alone for the unpaid. Testing
// against 0 accepts any stored form of true, 1 or -1. The default adds nothing, which is how
// kServiceAll lists every state; the goods, accessories and stock views are sent to their own
// queries by LoadToFormService before this is reached.
QString optionCondition(std::int16_t option) {
  switch (option) {
    case kServiceReadyNotIssued: return QStringLiteral(" AND  AppRepair.Out = 0 AND AppRepair.Ready <> 0");
    case kServiceInRepair: return QStringLiteral(" AND  AppRepair.Out = 0  AND  AppRepair.Ready = 0");
    case kServiceIssuedUnrepaired: return QStringLiteral(" AND  AppRepair.Out <> 0  AND  AppRepair.Ready = 0");
    case kServiceUnpaid: return QStringLiteral(" AND  AppRepair.Pay = 0 ");
    default: return {};
  }
}

}  // namespace

QString ServiceJournalSql(const JournalFilters& f, std::int32_t serialCard) {
  // AppState is the one outer join: a repair without a matching state still gets its row, with the
  // state's name and colour Null. The other joins are inner, so a repair needs a card, model,
  // manufacturer, type, client and client group to appear.
  QString sql = QStringLiteral(
                    "SELECT AppCards.ID, AppCards.Serial, CartManuf.Name, AppTypes.Name, AppModels.Name, Clients.Name, "
                    "AppRepair.DateFirst, AppRepair.DateLast, AppState.Name, AppRepair.Remark, AppRepair.Ready, AppRepair.Id, "
                    "AppRepair.Id_actT, Clients.ID, ClientsGroupe.Color AS ColorGroupe, AppState.Color AS ColorState") +
                " FROM ((AppTypes INNER JOIN (CartManuf INNER JOIN (AppModels INNER JOIN (AppCards INNER JOIN AppRepair ON "
                "AppCards.ID = AppRepair.Cart) ON AppModels.Id = AppCards.Model) ON CartManuf.Id = AppModels.Manuf) ON "
                "AppTypes.Id = AppModels.Type) INNER JOIN (ClientsGroupe INNER JOIN Clients ON ClientsGroupe.Id = "
                "Clients.Id_main) ON AppCards.Client = Clients.ID) LEFT JOIN AppState ON AppRepair.Id_state = AppState.Id ";
  // Returns before the period, the filters, the view and the ORDER BY are added. The text itself
  // never enters the SQL; only the card number the caller looked up from it does. With blank text
  // serialCard is ignored.
  if (!f.barCode.trimmed().isEmpty())
    return sql + (serialCard < 1 ? QStringLiteral(" WHERE AppCards.Id > 0 ")
                                 : QStringLiteral(" WHERE AppCards.Id = ") + QString::number(serialCard));
  // When the period is taken by DateLast, repairs where it is Null drop out, as BETWEEN does not
  // match Null. The sorting below stays by DateFirst either way.
  sql += periodOf(f.serviceDateBasis == 1 ? "AppRepair.DateLast" : "AppRepair.DateFirst", f);
  addCodeFilter(sql, u" AND CartManuf.Id = ", f.manuf);
  addCodeFilter(sql, u" AND AppTypes.Id = ", f.type);
  addCodeFilter(sql, u" AND AppModels.Id = ", f.cart);
  addCodeFilter(sql, u" AND Clients.Id_main = ", f.clientGroup);
  addCodeFilter(sql, u" AND Clients.Id = ", f.client);
  // Matches WorkerOut only, unlike the accessories query, which also accepts WorkerIn.
  if (f.worker != 0) sql += " AND  (AppRepair.WorkerOut = " + QString::number(f.worker) + ")";
  sql += optionCondition(f.serviceOption);
  return sql + " ORDER BY AppRepair.DateFirst DESC";
}

std::vector<GridColSpec> ServiceJournalColumns(std::int32_t gridWidth) {
  const double a = widthUnit(gridWidth, 6);
  // Other code reads these columns by number: the state painter takes 8 and 11, rowMenu 13 and 14,
  // and ServiceJournalFill names further ones. A column added or moved here means changing the
  // SELECT and those numbers too. The visible widths add up to 73/12 of a, about 6.08 units.
  return {hiddenColumn("AppCards.Id"),
          shownColumn("#", a / 6, 4),
          shownColumn("Идентификатор", 2 * a / 3, 4),
          shownColumn("Производитель", a / 2, 1),
          shownColumn("Тип", a / 3, 1),
          shownColumn("Название", 2 * a / 3, 1),
          shownColumn("Клиент", a, 1),
          shownColumn("Дата приема", a / 3 + a / 4, 4),
          shownColumn("Дата выдачи", a / 3 + a / 4, 4),
          shownColumn("Состояние", 2 * a / 3 - a / 12, 1),
          shownColumn("Описание", a, 1),
          hiddenColumn("Готов", 7),
          hiddenColumn("Id"),
          hiddenColumn("Id_actT"),
          hiddenColumn("ClientID"),
          hiddenColumn("ColorGroupe"),
          hiddenColumn("ColorState")};
}

// The numbers pair up as columns of ServiceJournalColumns: 16 (ColorState) with 9 (the state), 13
// (Id_actT) with 8 (the issue date), 15 (ColorGroupe) with 6 (the client).
FillPairs ServiceJournalFill() { return FillPairs{16, 9, 13, 8, 0, 0, 15, 6}; }

QString ServiceGoodsSql(const JournalFilters& f) {
  // The goods lines hang on the card, not on a repair, so AppRepair is left out and
  // kApparatusJoins cannot serve. Joining it would repeat each line once per repair: a card with 3
  // repairs would show every part three times.
  QString sql = QStringLiteral(
                    "SELECT AppCards.Id, AppCards.Serial, CartManuf.Name, AppTypes.Name, AppModels.Name, Clients.Name, "
                    "AppRepaireTovars.Init, TovarsGroupe.Name, Tovars.Name") +
                " FROM (((AppTypes INNER JOIN (CartManuf INNER JOIN (AppModels INNER JOIN AppCards ON AppModels.Id = "
                "AppCards.Model) ON CartManuf.Id = AppModels.Manuf) ON AppTypes.Id = AppModels.Type) INNER JOIN "
                "(ClientsGroupe INNER JOIN Clients ON ClientsGroupe.Id = Clients.Id_main) ON AppCards.Client = Clients.Id) "
                "INNER JOIN AppRepaireTovars ON AppCards.Id = AppRepaireTovars.ID_main) INNER JOIN (Tovars INNER JOIN "
                "TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id) ON AppRepaireTovars.Tovar = Tovars.Id" +
                periodOf("AppRepaireTovars.Init", f);
  addApparatusFilters(sql, f);
  return sql + " ORDER BY AppRepaireTovars.Init DESC";
}

std::vector<GridColSpec> ServiceGoodsColumns(std::int32_t gridWidth) {
  const double a = widthUnit(gridWidth, 6);
  return {hiddenColumn("AppCards.Id"),
          shownColumn("#", a / 6, 4),
          shownColumn("Идентификатор", 2 * a / 3, 4),
          shownColumn("Производитель", 2 * a / 3, 1),
          shownColumn("Тип", a / 2, 1),
          shownColumn("Название", 2 * a / 3, 1),
          shownColumn("Клиент", a, 1),
          shownColumn("Дата", a / 3 + a / 8, 4),
          shownColumn("Группа", a / 3 + a / 4 + a / 8, 1),
          shownColumn("Детали/Работы", a + a / 3 - a / 12, 1)};
}

QString ServiceStockIssuesSql(const JournalFilters& f) {
  const PeriodBounds p = PeriodBounds::of(f.begin, f.end);
  // The sum is worked out by the query from the issued quantity and the price of the batch it came
  // from: 3 pieces at 250 give 750. The RIGHT JOIN keeps goods that have no unit of measure.
  QString sql =
      QStringLiteral(
          "SELECT AppCards.ID, WHOutputT.Date, Clients.Name, AppModels.Name, AppCards.Serial, TovarsGroupe.Name, Tovars.Id, "
          "Tovars.Name, TovarsUnit.Name, WHOutput.QTY, WHInput.Price, [WHoutput.QTY]*[WHInput.Price] AS SS, "
          "WHOutputT.Id_Worker,WHInput.ID, Workers.Name") +
      " FROM Workers INNER JOIN (TovarsUnit RIGHT JOIN ((TovarsGroupe INNER JOIN (Clients INNER JOIN (AppCards INNER JOIN "
      "(Tovars INNER JOIN (WHInput INNER JOIN (WHOutputT INNER JOIN WHOutput ON WHOutputT.Id = WHOutput.Id_main) ON "
      "WHInput.Id = WHOutput.Id_Input) ON Tovars.Id = WHInput.Id_Tovar) ON AppCards.ID = WHOutputT.Id_srvT) ON Clients.ID = "
      "AppCards.Client) ON TovarsGroupe.Id = Tovars.Id_main) INNER JOIN AppModels ON AppCards.Model = AppModels.Id) ON "
      "TovarsUnit.Id = Tovars.Id_unit) ON Workers.Id = WHOutputT.Id_Worker " +
      " Where (((WHOutputT.Date) between " + p.start + " AND " + p.end + ")" + " AND (WHOutput.Type) = " +
      QString::number(1) + ")";
  // CartManuf and AppTypes are not joined in this query, so the manufacturer and type are tested
  // through the model's own key columns and addApparatusFilters cannot be used.
  addCodeFilter(sql, u" AND AppModels.Manuf = ", f.manuf);
  addCodeFilter(sql, u" AND AppModels.Type = ", f.type);
  addCodeFilter(sql, u" AND AppModels.Id = ", f.cart);
  addCodeFilter(sql, u" AND Clients.Id_main = ", f.clientGroup);
  addCodeFilter(sql, u" AND Clients.Id = ", f.client);
  return sql + " ORDER BY WHOutputT.Date DESC";
}

std::vector<GridColSpec> ServiceStockIssuesColumns(std::int32_t cartridgeGridWidth) {
  const double u = widthUnit(cartridgeGridWidth, 6);
  // Column 14 must stay the batch key, as rowMenu reads it there for the history. The visible
  // widths add up to exactly 6 units.
  return {hiddenColumn("AppCards.Id"),
          shownColumn("#", u / 6, 4),
          shownColumn("Дата", u / 3 + u / 6, 4),
          shownColumn("Клиент", u / 2, 1),
          shownColumn("Аппрат", u / 2, 1),
          shownColumn("Идентификатор", 2 * u / 3, 1),
          shownColumn("Группа", u - u / 6 - u / 3, 1),
          hiddenColumn("ТоварКод"),
          shownColumn("Деталь", u + u / 6, 1),
          shownColumn("Ед.изм.", u / 3, 4),
          shownColumn("Кол-во", u / 3, 7),
          shownColumn("Цена", u / 3, 7),
          shownColumn("Сумма", u / 2, 7),
          hiddenColumn("РаботникКод"),
          // Holds the batch, under the caption the goods view's key column has.
          hiddenColumn("AppCards.Id"),
          shownColumn("Выдал", u / 2, 1)};
}

QString ServiceAccessoriesSql(const JournalFilters& f) {
  // Gives one row per accessory: a repair with three accessories takes three rows, and one with
  // none does not appear.
  QString sql = QStringLiteral(
                    "SELECT AppCards.Id, AppCards.Serial, CartManuf.Name, AppTypes.Name, AppModels.Name, Clients.Name, "
                    "AppRepair.DateFirst, AppRepair.DateLast, AppAccess.Name, AppRepair.Ready") +
                " FROM ((" + kApparatusJoins +
                " INNER JOIN AppRepaireAccs ON AppRepair.Id = AppRepaireAccs.ID_main) INNER JOIN AppAccess ON "
                "AppRepaireAccs.Access = AppAccess.Id " +
                periodOf("AppRepair.DateFirst", f);
  addApparatusFilters(sql, f);
  if (f.worker != 0) {
    const QString w = QString::number(f.worker);
    // The parentheses are essential: AND binds tighter than OR, so without them every repair with
    // this WorkerOut would be listed whatever its period or client.
    sql += " AND  (AppRepair.WorkerIn = " + w + " OR AppRepair.WorkerOut = " + w + ")";
  }
  return sql + " ORDER BY AppRepair.DateFirst DESC";
}

std::vector<GridColSpec> ServiceAccessoriesColumns(std::int32_t gridWidth) {
  const double a = widthUnit(gridWidth, 6);
  // The hidden readiness flag has to stay in column 10 and the issue date in column 8, where the
  // state painter looks for them.
  return {hiddenColumn("AppCards.Id"),
          shownColumn("#", a / 6, 4),
          shownColumn("Идентификатор", 2 * a / 3, 4),
          shownColumn("Производитель", 2 * a / 3, 1),
          shownColumn("Тип", a / 2, 1),
          shownColumn("Название", 2 * a / 3, 1),
          shownColumn("Клиент", a, 1),
          shownColumn("Дата приема", a / 3 + a / 4, 4),
          shownColumn("Дата выдачи", a / 3 + a / 4, 4),
          shownColumn("Аксессуар", a + a / 3 - a / 12, 1),
          hiddenColumn("Готов", 7)};
}
