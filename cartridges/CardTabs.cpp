/*
 * Supplies the goods, quality, exchange-fund and web-views tabs of one card: for each tab a query
 * text, grid columns to lay its rows out and, where the tab can be edited, a save. The queries
 * fetch some values twice, formatted for the grid and raw, because a save compares the raw ones
 * with the database before writing. Query fields and grid columns are numbered differently, since
 * each grid adds a "#" column that no query returns. Each save runs as one lambda inside
 * InOneTransaction, so an error raised on any row undoes the rows before it. Nothing is kept
 * between calls; the card id ties the steps together.
 */
#include "cartridges/CardTabs.h"

#include <cmath>

#include "Recordset.h"
#include "Variant.h"
#include "VbError.h"
#include "cartridges/TypedCells.h"
#include "cartridges/clsCart.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/RowAsRead.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"
#include "warehouse/StockLedger.h"

namespace cartridges::cardtabs {

using typedcells::storedOfWork;
using typedcells::typedDate;
using typedcells::typedId;
using typedcells::typedWeight;

namespace {

// Alignment codes for GridColSpec. Columns of width 0 carry ids, colours and reference values that
// the grid hides but the code still needs, so they must keep their place in the lists below.
constexpr std::int16_t kLeft = 1, kCentre = 4, kRight = 7;

// Widths are worked out on the grid's third (u) or half (h) as whole twips, each sum
// rounded to whole twips.
std::int32_t twips(double width) { return static_cast<std::int32_t>(std::lround(width)); }

const QString kWorksOfCard =
    QStringLiteral("SELECT CartCardsTable.* From CartCardsTable  WHERE (((CartCardsTable.Id_main)=?))");

}  // namespace

// --- Goods ------------------------------------------------------------------------------------

// The write-offs' type is kept off its index ("+"): the card's works name their few
// write-offs, where the type's index names every write-off into every work of every year.
QString goodsSql() {
  // Both arms must return the same 13 fields in the same order, because UNION matches them by
  // position and goodsFieldsAsRead counts on the numbers. The first arm takes stock rows with the
  // price of their batch; the second takes recorded works with their own price and sum and gives 0
  // as batch. The specification is outer-joined, so goods of a work without one still appear, with
  // a Null colour. Each arm has its own placeholder, hence the card id bound twice.
  return QStringLiteral(
      "SELECT WHOutput.Id as IDout, TovarsGroupe.Id,  WHOutput.Init as D, Tovars.Id, Tovars.Name, TovarsUnit.Name, "
      "WHOutput.QTY as QTY, WHInput.Price as Price,WHOutput.PriceOut, [WHOutput].[QTY]*[WHInput].[Price] AS SS, "
      "WHInput.Id AS Idin, TovarsSpecType.Color, CartCardsTable.Id"
      " FROM TovarsSpecType RIGHT JOIN ((TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = "
      "Tovars.Id_main) ON TovarsUnit.Id = Tovars.Id_unit) INNER JOIN (WHInput INNER JOIN ((WHOutput INNER JOIN "
      "CartCardsTable ON WHOutput.Id_main = CartCardsTable.Id) LEFT JOIN TovarsSpec ON CartCardsTable.Spec = "
      "TovarsSpec.Id) ON WHInput.Id = WHOutput.Id_Input) ON Tovars.Id = WHInput.Id_Tovar) ON TovarsSpecType.Id = "
      "TovarsSpec.ID_TYPE"
      " WHERE CartCardsTable.Id_main = ? AND +WHOutput.Type = 2"
      " UNION SELECT WorkOutput.Id as IDout, TovarsGroupe.Id, WorkOutput.Init as D, Tovars.Id, Tovars.Name, "
      "TovarsUnit.Name, WorkOutput.QTY as QTY, WorkOutput.Price as Price,WorkOutput.PriceOut, WorkOutput.Sum AS SS, 0 "
      "AS Idin, TovarsSpecType.Color, CartCardsTable.Id"
      " FROM ((TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON "
      "TovarsUnit.Id = Tovars.Id_unit) INNER JOIN WorkOutput ON Tovars.Id = WorkOutput.Id_Tovar) INNER JOIN "
      "(TovarsSpecType RIGHT JOIN (CartCardsTable LEFT JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) ON "
      "TovarsSpecType.Id = TovarsSpec.Id_type) ON WorkOutput.Id_main = CartCardsTable.Id "
      " Where (CartCardsTable.ID_main = ?) And WorkOutput.Type = 2"
      " ORDER BY CartCardsTable.Id");
}

// The visible widths add up to 2.875 u for either kind of worker: the name column takes over
// exactly what the hidden price and sum columns give up. With a grid of 9600, u is 3200; an
// administrator gets a name of 3200, two prices of 1000 and a sum of 800, the others a name of
// 6000. Changing one branch means changing the other to keep the totals equal.
std::vector<GridColSpec> goodsColumns(std::int32_t gridWidth, bool administrator) {
  // Integer division: the remainder is dropped before the conversion to double, so a grid of 1000
  // gives u = 333.
  const double u = gridWidth / 3;
  const double price = administrator ? u / 4 + u / 16 : 0;
  return {
      {0, QStringLiteral("Id"), kLeft},
      {twips(u / 8), QStringLiteral("#"), kCentre},
      {0, QStringLiteral("ГруппаКод"), kLeft},
      {twips(u - u / 2 - u / 8), QStringLiteral("Дата"), kCentre},
      {0, QStringLiteral("КомплКод"), kLeft},
      {twips(administrator ? u : u + u / 4 - u / 8 + 2 * (u / 4 + u / 8)), QStringLiteral("Наименование"), kLeft},
      {twips(u / 4), QStringLiteral("Ед.изм."), kCentre},
      {twips(u / 4), QStringLiteral("Кол-во"), kCentre},
      {twips(price), QStringLiteral("Цена(вх)"), kRight},
      {twips(price), QStringLiteral("Цена(вых)"), kRight},
      {twips(administrator ? u / 4 : 0), QStringLiteral("Сумма"), kRight},
      {0, QStringLiteral("Поставка"), kLeft},
      {0, QStringLiteral("Color"), kLeft},
      {0, QStringLiteral("ID_WORK"), kLeft},
  };
}

// The numbers are field positions in goodsSql, not GoodsCol values. Quantity, for instance, is
// field 6 but grid column 7, because of the "#" column. A field added to the query before these
// shifts them.
std::vector<FieldRead> goodsFieldsAsRead(bool workLine) {
  std::vector<FieldRead> fields = {{QStringLiteral("Init"), 2}, {QStringLiteral("QTY"), 6}, {QStringLiteral("PriceOut"), 8}};
  if (workLine) fields.push_back({QStringLiteral("Price"), 7});
  return fields;
}

// The two tables number their rows separately, so a line id means nothing without this choice; the
// same flag must be used for reading and writing a line.
QString goodsLineTable(bool workLine) { return workLine ? QStringLiteral("WorkOutput") : QStringLiteral("WHOutput"); }

namespace {

// The card's stock rows: their batches and their sums at the batches' prices.
struct StockRow {
  // The WHInput row the goods came from, passed to the ledger for the recount.
  std::int32_t batch = 0;
  // Quantity times the batch's price, not yet rounded; totalOf does the rounding.
  double sum = 0;
};
// Has one entry per write-off, so a batch that served three lines appears three times. The joins
// are inner, as in the stock arm of goodsSql, so a write-off without a batch or a work counts in
// neither. Recorded works are left out altogether.
std::vector<StockRow> stockRows(std::int32_t cardId) {
  std::vector<StockRow> result;
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT [WHOutput].[QTY]*[WHInput].[Price] AS SS,[WHInput].Id FROM (WHInput INNER JOIN WHOutput ON "
                     "WHInput.Id = WHOutput.Id_Input) INNER JOIN CartCardsTable ON WHOutput.Id_main = CartCardsTable.Id "
                     "WHERE +WHOutput.Type = 2 AND CartCardsTable.Id_main = ?"),
      dao::dbOpenSnapshot, 0, {cardId});
  for (; !rs.Eof(); rs.MoveNext()) {
    const vb::Variant sum = rs(0).Value();
    // The product is Null when the quantity or the price is Null; such a row adds 0 to the total,
    // but its batch is still recounted.
    result.push_back({rs(1).Value().toLong(), sum.isNull() ? 0.0 : sum.toDouble()});
  }
  return result;
}

double totalOf(const std::vector<StockRow>& rows) {
  double total = 0;
  for (const StockRow& r : rows) total += rounding::halfEven(r.sum, 5);
  return rounding::halfEven(total, 5);
}

}  // namespace

// Works the figure out afresh from the write-offs on every call and does not read the stored
// total.
double goodsTotal(std::int32_t cardId) { return totalOf(stockRows(cardId)); }

Outcome saveGoods(std::int32_t cardId, const std::vector<DatedLine>& dated) {
  return InOneTransaction([&] {
    // Read inside the transaction, so the recount works from the same state that the save is going
    // to commit.
    const std::vector<StockRow> rows = stockRows(cardId);
    // A batch used by several lines is recounted once per line: the figure stays the same.
    for (const StockRow& r : rows) warehouse::ledger::recountBatch(r.batch);
    warehouse::ledger::storeOwnerTotal(2, cardId);
    for (const DatedLine& line : dated) {
      const QString table = goodsLineTable(line.workLine);
      // Comes before the count below, which would otherwise quietly skip a line that was read and
      // has since been deleted. The count then deals with a missing line that was never read and
      // so has nothing to be compared with.
      RequireRowStillThere(table, line.lineId, line.asRead);
      // A table name can't be bound as a parameter, so it goes into the text; it is one of the two
      // constants from goodsLineTable, never something typed.
      if (CountOf(QStringLiteral("SELECT Count(*) FROM [%1] WHERE Id = ?").arg(table), {line.lineId}) == 0) continue;
      WriteChangedFields(table, line.lineId, line.asRead, {{QStringLiteral("Init"), line.date}});
      AppendJournalRow(cardId, 9,
                       QStringLiteral("Установка даты работы для ") + line.name + QStringLiteral(" в ") + line.dateText);
    }
    return true;
  });
}

// --- Quality --------------------------------------------------------------------------------

QString qualitySql() {
  // The work date is formatted to the minute for the grid, and the tester's id comes from the
  // outer-joined Workers, so it is Null when the worker's row is gone. That is why the last two
  // fields repeat the stored date and tester as they are. Etalon is the model's weight with Null
  // turned into 0, and the deviation in field 4 is computed from it.
  return QStringLiteral(
      "SELECT CartCardsTable.Id, Format(CartCardsTable.WorkDate,'dd.mm.yyyy hh:nn'), CartCardsTable.WeightInp as W, "
      "CartCardsTable.Weight,( CartCardsTable.Weight - Etalon) as D,  Workers.Id, Workers.Name, CartCardsTable.TestDate, "
      "CartCardsTable.TestMark, CartQuality.Name, TovarsSpecType.Color,iif(IsNull(CartModels.Weight),0,CartModels.Weight) "
      "as Etalon, CartCardsTable.WorkDate AS WorkDateAsRead, CartCardsTable.TestWorker AS TesterAsRead"
      " FROM ((CartCards INNER JOIN ((CartCardsTable LEFT JOIN Workers ON CartCardsTable.TestWorker = Workers.Id) LEFT "
      "JOIN CartQuality ON CartCardsTable.TestMark = CartQuality.Id) ON CartCards.ID = CartCardsTable.Id_main) LEFT JOIN "
      "(TovarsSpecType RIGHT JOIN TovarsSpec ON TovarsSpecType.Id = TovarsSpec.ID_TYPE) ON CartCardsTable.Spec = "
      "TovarsSpec.Id) INNER JOIN CartModels ON CartCards.Model = CartModels.Id "
      " WHERE (((CartCardsTable.Id_main)=?))"
      " ORDER BY CartCardsTable.Id");
}

// The visible widths add up to 3 u, the full grid apart from rounding: with 7200, u is 2400 and
// the columns take 300, 1200, 600, 600, 1000, 1300, 1000 and 1200.
std::vector<GridColSpec> qualityColumns(std::int32_t gridWidth) {
  const double u = gridWidth / 3;
  return {
      {0, QStringLiteral("ID"), kLeft},
      {twips(u / 8), QStringLiteral("#"), kCentre},
      {twips(u / 2), QStringLiteral("Дата работы"), kCentre},
      {twips(u / 4), QStringLiteral("Вес вх"), kCentre},
      {twips(u / 4), QStringLiteral("Вес вых"), kCentre},
      {twips(u / 4 + u / 6), QStringLiteral("Отклонение"), kCentre},
      {0, QStringLiteral("ТестерКод"), kLeft},
      {twips(u - u / 8 - u / 3), QStringLiteral("Тестировал"), kLeft},
      {twips(u / 2 - u / 12), QStringLiteral("Дата теста"), kCentre},
      {0, QStringLiteral("ОценкаКод"), kLeft},
      {twips(u / 2), QStringLiteral("Оценка отпечатка"), kLeft},
      {0, QStringLiteral("ЦветСпециф"), kLeft},
      {0, QStringLiteral("Etalon"), kLeft},
  };
}

std::vector<FieldRead> qualityFieldsAsRead() {
  // Date and tester are taken from the raw fields at the end of qualitySql. The shown date lacks
  // its seconds and the joined id may be Null, so comparing those with the stored values would
  // report changes nobody made.
  return {{QStringLiteral("WorkDate"), kQualityWorkDateAsRead}, {QStringLiteral("WeightInp"), 2},
          {QStringLiteral("Weight"), 3},                        {QStringLiteral("TestDate"), 7},
          {QStringLiteral("TestWorker"), kQualityTesterAsRead}, {QStringLiteral("TestMark"), 8}};
}

namespace {

// Whether the work is the card's. A work the tab read that is no longer there refuses
// the saving (3167): another workstation took it away meanwhile.
bool workOfCard(std::int32_t workId, std::int32_t cardId, const FieldValues& asRead) {
  RequireRowStillThere(QStringLiteral("CartCardsTable"), workId, asRead);
  // False for a work that belongs to another card; the callers then skip the row without an error
  // and go on with the next one.
  return CountOf(QStringLiteral("SELECT Count(*) FROM CartCardsTable WHERE Id = ? AND Id_main = ?"), {workId, cardId}) > 0;
}

}  // namespace

// Text that is no number and zero both give the default look, with changed false and an empty
// text, so the caller must test changed before using the other members. "15" becomes "+15", while
// "-15" keeps its text and turns bold.
DeltaLook deltaLook(const QString& cellText) {
  double value = 0;
  if (!vb::parseNumber(cellText, value) || value == 0) return {};
  if (value < 0) return {true, 9411825u, true, cellText};
  return {true, 4227072u, false, QStringLiteral("+") + cellText};
}

// Repeats the subtraction of qualitySql for a weight not yet saved. "135" against "120" gives 15,
// and an empty weight against "120" gives -120. No plus sign is added here; that is left to
// deltaLook.
QString deltaText(const QString& weightOut, const QString& etalon) {
  double out = 0, reference = 0;
  if (!vb::parseNumber(weightOut, out)) out = 0;
  if (!vb::parseNumber(etalon, reference)) reference = 0;
  return vb::formatNumber(out - reference);
}

Outcome saveQuality(std::int32_t cardId, const std::vector<QualityRow>& rows, const QStringList& journal) {
  return InOneTransaction([&] {
    // Taken once before the loop, so all works of one save carry the same stamp.
    const std::int32_t stamp = SynhStamp();
    for (const QualityRow& r : rows) {
      // The tab shows the work date to the minute.
      const vb::Variant workDate = DateShownToTheMinute(typedDate(r.workDate, QStringLiteral("Дата работы")),
                                                        FieldAsRead(r.asRead, QStringLiteral("WorkDate")));
      const double weightIn = typedWeight(r.weightIn, QStringLiteral("Вес вх"));
      const double weightOut = typedWeight(r.weightOut, QStringLiteral("Вес вых"));
      const vb::Variant testDate = typedDate(r.testDate, QStringLiteral("Дата теста"));
      // The stored id is read inside the transaction and passed along because an unchanged id is
      // accepted even when its row no longer exists; only a different id has to name an existing
      // worker. Otherwise a work tested by a deleted worker could not be saved again.
      const std::int32_t tester = typedId(r.testerId, storedOfWork(QStringLiteral("TestWorker"), r.workId, cardId),
                                          QStringLiteral("Workers"), QStringLiteral("Работник № %1 не найден"));
      const std::int32_t mark = typedId(r.markId, storedOfWork(QStringLiteral("TestMark"), r.workId, cardId),
                                        QStringLiteral("CartQuality"), QStringLiteral("Оценка качества № %1 не найдена"));
      // Comes after the cells are checked, so a bad date or weight refuses the save even in a row
      // that would be skipped here.
      if (!workOfCard(r.workId, cardId, r.asRead)) continue;
      // The stamp goes in the same write as the changed fields. The result tells whether there was
      // such a write; if not, the statement below sets the stamp alone, so each work that gets
      // this far is stamped exactly once.
      const bool changed = WriteChangedFields(QStringLiteral("CartCardsTable"), r.workId, r.asRead,
                                              {{QStringLiteral("WorkDate"), workDate},
                                               {QStringLiteral("WeightInp"), weightIn},
                                               {QStringLiteral("Weight"), weightOut},
                                               {QStringLiteral("TestDate"), testDate},
                                               {QStringLiteral("TestWorker"), tester},
                                               {QStringLiteral("TestMark"), mark}},
                                              {{QStringLiteral("SynhUpd"), stamp}});
      // The site takes the tab's every work again, as it always has; the stamp alone
      // writes nothing the worker was shown.
      if (!changed)
        MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET SynhUpd = ? WHERE Id = ?"), dao::dbFailOnError,
                       {stamp, r.workId});
    }
    for (const QString& line : journal) AppendJournalRow(cardId, 9, line);
    return true;
  });
}

// The setting is free text: blank, spaces or "0" mean off, and anything else, such as "1" or " 1
// ", means on. It only matters for a worker who is neither an administrator nor adding.
bool mayChooseTester(std::int16_t userStatus, bool adding, const QString& setting35) {
  if (userStatus == 1 || adding) return true;
  const QString s = setting35.trimmed();
  return !s.isEmpty() && s != QLatin1String("0");
}

// --- Exchange fund and web views ---------------------------------------------------------------

QString fundSql() {
  // The order by reception date is part of the contract with saveFund, which takes the last row as
  // the latest work. The client id comes from the work itself and not from the joined Clients, so
  // it is there even when the client's row is gone.
  return QStringLiteral(
      "SELECT CartCardsTable.Id, Format(CartCardsTable.FirstDate,'dd.mm.yyyy hh:nn'), "
      "Format(CartCardsTable.LastDate,'dd.mm.yyyy hh:nn'), CartCardsTable.Client, Clients.Name, CartCardsTable.BarCode, "
      "CartCardsTable.Remark, TovarsSpecType.Color, CartCardsTable.LastDate AS LastDateAsRead"
      " FROM ((CartCardsTable LEFT JOIN Clients ON CartCardsTable.Client = Clients.Id) LEFT JOIN TovarsSpec ON "
      "CartCardsTable.Spec = TovarsSpec.Id) LEFT JOIN TovarsSpecType ON TovarsSpec.ID_TYPE = TovarsSpecType.Id"
      " Where (((CartCardsTable.Id_main) = ?))"
      " ORDER BY CartCardsTable.FirstDate");
}

// The visible widths add up to 3 u. The reception date has width 0 but stays in the list, so that
// the columns after it match FundCol.
std::vector<GridColSpec> fundColumns(std::int32_t gridWidth) {
  const double u = gridWidth / 3;
  return {
      {0, QStringLiteral("ID"), kLeft},
      {twips(u / 8), QStringLiteral("#"), kCentre},
      {0, QStringLiteral("Дата приема"), kLeft},
      {twips(u / 2), QStringLiteral("Дата выдачи"), kCentre},
      {0, QStringLiteral("КлиентКод"), kLeft},
      {twips(u + u / 3), QStringLiteral("Клиент"), kLeft},
      {twips(u - u / 3 - u / 8), QStringLiteral("Штрих - код"), kCentre},
      {twips(u / 2), QStringLiteral("Примечание"), kLeft},
      {0, QStringLiteral("ЦветСпециф"), kLeft},
  };
}

std::vector<FieldRead> fundFieldsAsRead() {
  // Only the issue date needs a raw copy, as it alone is formatted for the grid; the other three
  // are compared through the fields the grid shows.
  return {{QStringLiteral("LastDate"), kFundLastDateAsRead},
          {QStringLiteral("Client"), 3},
          {QStringLiteral("BarCode"), 5},
          {QStringLiteral("Remark"), 6}};
}

Outcome saveFund(std::int32_t cardId, const std::vector<FundRow>& rows) {
  return InOneTransaction([&] {
    // Outlives the loop because the card's owner is set from it afterwards.
    std::int32_t lastClient = 0;
    for (const FundRow& r : rows) {
      // The tab shows the issue date to the minute.
      const vb::Variant issued = DateShownToTheMinute(typedDate(r.lastDate, QStringLiteral("Дата выдачи")),
                                                      FieldAsRead(r.asRead, QStringLiteral("LastDate")));
      // Assigned before the skip below, so after the loop it holds the client of rows.back() even
      // if that work was skipped. The final check on the same row then decides whether the card
      // takes this client; with no rows, the owner stays as it was.
      lastClient = typedId(r.clientId, storedOfWork(QStringLiteral("Client"), r.workId, cardId), QStringLiteral("Clients"),
                           QStringLiteral("Клиент № %1 не найден"));
      if (!workOfCard(r.workId, cardId, r.asRead)) continue;
      WriteChangedFields(QStringLiteral("CartCardsTable"), r.workId, r.asRead,
                         {{QStringLiteral("LastDate"), issued},
                          {QStringLiteral("Client"), lastClient},
                          {QStringLiteral("BarCode"), vb::Variant(r.barCode)},
                          {QStringLiteral("Remark"), vb::Variant(r.remark)}});
    }
    // The latest work tells where the cartridge of the fund is now.
    if (!rows.empty() && CountOf(QStringLiteral("SELECT Count(*) FROM CartCardsTable WHERE Id = ? AND Id_main = ?"),
                                 {rows.back().workId, cardId}) > 0)
      MainDb.Execute(QStringLiteral("UPDATE CartCards SET CartCards.Client = ? WHERE CartCards.ID = ?"), dao::dbFailOnError,
                     {lastClient, cardId});
    return true;
  });
}

// Compares whole days, so an issue at 09:00 on the day of a 15:00 reception is accepted. A
// reception text that can't be read as a date gives false, and nothing is refused.
bool issueBeforeReception(const QString& receptionText, vb::Date issue) {
  const std::optional<vb::Date> received = vb::Date::parse(receptionText.trimmed());
  return received && issue.dateOnly() < received->dateOnly();
}

QString webViewsSql() {
  // Bind the card id once. There is no ORDER BY, so the order of the rows is not guaranteed.
  return QStringLiteral("SELECT tWWW.Id,tWWW.Date, tWWW.IP From tWWW  WHERE tWWW.Id_main=? AND tWWW.TypeDoc = 9");
}

std::optional<GoodsList> goodsList(const QString& name, std::int32_t groupId, std::int32_t wh) {
  if (name == QLatin1String("Groupe")) {
    // The batches are outer-joined so that work groups, which may have none, survive to the second
    // half of the condition. Groups without a single item drop out through the inner join with
    // Tovars. Grouping folds the many batches of a group into one row.
    GoodsList groups{
        QStringLiteral("SELECT TovarsGroupe.Id, TovarsGroupe.Name FROM (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = "
                       "Tovars.Id_main) LEFT JOIN (WHInputT RIGHT JOIN WHInput ON WHInputT.Id = WHInput.Id_main) ON "
                       "Tovars.Id = WHInput.Id_Tovar  Where (((WHInput.Closed) = False) And ((WHInputT.WH) = %1)) Or "
                       "(((TovarsGroupe.Category) = 'Работа'))  GROUP BY TovarsGroupe.Id, TovarsGroupe.Name ORDER BY "
                       "TovarsGroupe.Name")
            .arg(wh),
        {0, 1}};
    // The line's own group is looked up by id, apart from the list, so its name is found even when
    // its batches are all closed and the list lacks it. If the group has no row, text stays unset
    // and code stays 0.
    if (groupId > 0) {
      const vb::Variant own =
          firstValue(QStringLiteral("SELECT TovarsGroupe.Name FROM TovarsGroupe WHERE TovarsGroupe.Id = ?"), {groupId});
      if (!own.isNull()) {
        groups.text = own.toString();
        groups.code = groupId;
      }
    }
    return groups;
  }
  if (name == QLatin1String("Goods"))
    return GoodsList{
        // The stock is summed over the open batches in this warehouse: batches of 10 with 4 out
        // and 5 with 0 out show 11. An item without an open batch there is not listed at all.
        QStringLiteral("SELECT Tovars.Id, Tovars.Name, Sum([QTY]-[QTYout]) AS WH, TovarsUnit.Name AS Unit FROM WHInputT "
                       "INNER JOIN ((TovarsUnit RIGHT JOIN Tovars ON TovarsUnit.Id = Tovars.Id_unit) INNER JOIN WHInput "
                       "ON Tovars.Id = WHInput.Id_Tovar) ON WHInputT.Id = WHInput.Id_main  Where (((Tovars.Id_main) = "
                       "%1) And ((WHInput.Closed) = False) And ((WHInputT.WH) = %2)) GROUP BY Tovars.Id, Tovars.Name, "
                       "TovarsUnit.Name  ORDER BY Tovars.Name")
            .arg(groupId)
            .arg(wh),
        {0, 0.75, 0.25, 0}};
  // The unit is selected twice to keep it in the fourth column, as in "Goods", so the code that
  // picks a row can read both lists alike. No stock is looked up, and the warehouse is ignored.
  if (name == QLatin1String("Works"))
    return GoodsList{QStringLiteral("SELECT Tovars.Id, Tovars.Name, TovarsUnit.Name, TovarsUnit.Name FROM TovarsUnit RIGHT "
                                    "JOIN Tovars ON TovarsUnit.Id = Tovars.Id_unit  Where (((Tovars.ID_main) = %1)) ORDER "
                                    "BY Tovars.Name")
                         .arg(groupId),
                     {0, 1, 0, 0}};
  return std::nullopt;
}

std::vector<GridColSpec> webViewsColumns(std::int32_t gridWidth) {
  // Half the grid here, not a third; the visible widths add up to 2 h, as the address column gives
  // up the twelfth that "#" takes.
  const double h = gridWidth / 2;
  return {
      {0, QStringLiteral("ID"), kLeft},
      {twips(h / 12), QStringLiteral("#"), kCentre},
      {twips(h), QStringLiteral("Время просмотра"), kCentre},
      {twips(h - h / 12), QStringLiteral("IP - адресс"), kCentre},
  };
}

}  // namespace cartridges::cardtabs
