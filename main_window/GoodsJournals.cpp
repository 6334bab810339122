/*
 * Supplies the goods journals with their queries, their column layouts and the colouring of loaded
 * rows. A Sql function turns the filters into Access SQL and a Columns function describes the
 * grid. The two are tied by position: column 0 takes field 0, column 1 is the row number, and
 * field n goes to column n + 1, so a field added to a SELECT shifts the layout and the column
 * constants of the Paint functions. Painting reads cell text, so it has to run after the grid is
 * filled. The reorder list is filled here too, because its last columns are calculated.
 */
#include "main_window/GoodsJournals.h"

#include "FlexGrid.h"
#include "accounts/WorkCounters.h"
#include "Recordset.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Rounding.h"
#include "foundation/StatusLine.h"
#include "foundation/WorkValues.h"

namespace {

constexpr std::int16_t kLeft = 1;
constexpr std::int16_t kCentre = 4;
constexpr std::int16_t kRight = 7;
constexpr std::uint32_t kRedText = 255;

// "<first day> And <last second of the last day>", to follow a Between.
QString periodOf(const JournalFilters& f) {
  const PeriodBounds p = PeriodBounds::of(f.begin, f.end);
  return p.start + " And " + p.end;
}

// A cell read as a number, an empty one as 0.
double cellNumber(vb::FlexGrid* grid, int row, int col) {
  const QString text = grid->TextMatrix(row, col);
  return text.isEmpty() ? 0 : vb::Variant(text).toDouble();
}

// Cell formatting applies to the grid's current cell, so the row and column are set first; the
// current cell stays moved afterwards.
void setCellBold(vb::FlexGrid* grid, int row, int col, bool bold) {
  grid->setRow(row);
  grid->setCol(col);
  grid->setCellFontBold(bold);
}

// Every cell from column 1 on in that colour, bold or not.
void paintRowText(vb::FlexGrid* grid, int row, std::uint32_t colour, bool bold) {
  grid->setRow(row);
  for (int c = 1; c < grid->Cols(); ++c) {
    grid->setCol(c);
    grid->setCellForeColor(colour);
    grid->setCellFontBold(bold);
  }
}

// Shared by both stock views. Each plain column here has to stand in the GROUP BY of
// StockJournalSql too. Two batches of one good in one warehouse, 10 less 4 taken at 50 and 5
// untouched at 60, give SS 600 and QTY 11.
const QString kStockSelect =
    "SELECT Tovars.Id AS GoodId, TovarsGroupe.Id AS GroupeId, TovarsGroupe.Name AS GroupeN, Tovars.Name AS GoodN, "
    "TovarsUnit.Name, Sum(([WHInput].[QTY]-[WHInput].[QTYout])*[WHInput].[Price]) AS SS, "
    "Sum(([WHInput].[QTY]-[WHInput].[QTYout])) AS QTY, Tovars.MinZap, WH.Name, WH.Id";

}  // namespace

std::int16_t GoodsJournalWidthSetting(std::int16_t view) {
  switch (view) {
    case kGoodsReceipts: return 56;
    case kGoodsIssues: return 53;
    case kGoodsOrder: return 62;
    case kGoodsTransfers: return 55;
    case kGoodsBatches: return 74;
    default: return 61;  // both stock views
  }
}

// The joins keep a good without a unit and a receipt without a worker; filtering by worker drops
// the latter, as its Workers.Id is Null.
QString ReceiptsJournalSql(const JournalFilters& f) {
  QString sql =
      QStringLiteral("SELECT WHInput.Id, WHInput.Id_main, WHInputT.Date, TovarsGroupe.Id AS GroupeId,") +
      " TovarsGroupe.Name AS GroupeN, WHInput.Id_Tovar AS GoodId, Tovars.Name AS GoodN, TovarsUnit.Name AS UnitN," +
      " WHInput.QTY, WHInput.QTYout, WHInput.Price, WHInput.Sum," +
      " Workers.Id AS WorkerId, Workers.Name AS WorkerN, WHInputT.Remark,WHInputT.WH " +
      " FROM (TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN (Tovars INNER JOIN WHInput ON Tovars.Id = WHInput.Id_Tovar) ON "
      "TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = Tovars.Id_unit) INNER JOIN (WHInputT LEFT JOIN Workers ON "
      "WHInputT.Id_Worker = Workers.Id) ON WHInput.Id_main = WHInputT.Id" +
      " WHERE WHInputT.Date Between " + periodOf(f) + " AND Type = " + QString::number(3);
  addCodeFilter(sql, u" AND TovarsGroupe.Id = ", f.goodsGroup);
  addCodeFilter(sql, u" AND WHInput.Id_Tovar = ", f.goods);
  addCodeFilter(sql, u" AND  Workers.Id = ", f.worker);
  addCodeFilter(sql, u" AND  WHInputT.WH = ", f.wh);
  return sql + " ORDER BY WHInput.Id_main";
}

std::vector<GridColSpec> ReceiptsJournalColumns(std::int32_t gridWidth) {
  // The shown widths add up to six units, the number given to widthUnit; widening one column means
  // narrowing another to keep that sum.
  const double u = widthUnit(gridWidth, 6);
  return {hiddenColumn("WHInput.Id"),
          shownColumn("#", u / 6, kCentre),
          shownColumn("Номер", u / 3, kCentre),
          shownColumn("Дата", u / 3 + u / 6, kCentre),
          hiddenColumn("ГруппаКод"),
          shownColumn("Группа", u - u / 6, kLeft),
          hiddenColumn("ТоварКод"),
          shownColumn("Комплектовка", u, kLeft),
          shownColumn("Ед.изм.", u / 3, kCentre),
          shownColumn("Кол-во", u / 3, kRight),
          shownColumn("Ушло", u / 3, kRight),
          shownColumn("Цена", u / 3, kRight),
          shownColumn("Сумма", u / 2, kRight),
          hiddenColumn("РаботникКод"),
          shownColumn("Принял", u / 2, kLeft),
          shownColumn("Примечание", u - u / 6, kLeft),
          hiddenColumn("WH")};
}

// The price is not read from the issue line: Id_Input leads to the batch it was taken from, and
// that batch gives the price, the good and the warehouse. Taking 3 from a batch priced 120 shows
// the sum 360.
QString IssuesJournalSql(const JournalFilters& f) {
  QString sql =
      QStringLiteral(
          "SELECT WHOutput.Id, WHOutput.Id_main, WHOutputT.Date, TovarsGroupe.Id AS GroupeId, TovarsGroupe.Name AS GroupeN, "
          "Tovars.Id AS GoodId, Tovars.Name AS GoodN, TovarsUnit.Name AS UnitN, WHOutput.QTY, WHInput.Price, "
          "[WHOutput].[QTY]*[WHInput].[Price] AS SS, Workers.Id, Workers.Name AS WorkerN, WHOutputT.Remark, WHOutput.Id_Input, "
          "WHInputT.WH") +
      " FROM WHInputT INNER JOIN (((TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) "
      "ON TovarsUnit.Id = Tovars.Id_unit) INNER JOIN WHInput ON Tovars.Id = WHInput.Id_Tovar) INNER JOIN ((WHOutputT LEFT JOIN "
      "Workers ON WHOutputT.Id_Worker = Workers.Id) INNER JOIN WHOutput ON WHOutputT.Id = WHOutput.Id_main) ON WHInput.Id = "
      "WHOutput.Id_Input) ON WHInputT.Id = WHInput.Id_main" +
      " WHERE (WHOutputT.Date Between " + periodOf(f) + ") AND WHOutput.Type = " + QString::number(1) +
      " AND TovarsGroupe.Category = 'Товар'";
  addCodeFilter(sql, u" AND TovarsGroupe.Id = ", f.goodsGroup);
  addCodeFilter(sql, u" AND Tovars.Id = ", f.goods);
  addCodeFilter(sql, u" AND Workers.Id = ", f.worker);
  // The warehouse of the batch taken from.
  addCodeFilter(sql, u" AND WHInputT.WH = ", f.wh);
  return sql + " AND ((WHOutput.Type)=" + QString::number(1) + ")" + " ORDER BY WHOutput.Id_main";
}

std::vector<GridColSpec> IssuesJournalColumns(std::int32_t gridWidth) {
  // Same six units as the receipts: the column for the quantity already gone is absent and the
  // good's name gets its third.
  const double u = widthUnit(gridWidth, 6);
  return {hiddenColumn("WHOutput.Id"),
          shownColumn("#", u / 6, kCentre),
          shownColumn("Номер", u / 3, kCentre),
          shownColumn("Дата", u / 3 + u / 6, kCentre),
          hiddenColumn("ГруппаКод"),
          shownColumn("Группа", u - u / 6, kLeft),
          hiddenColumn("ТоварКод"),
          shownColumn("Комплектовка", u + u / 3, kLeft),
          shownColumn("Ед.изм.", u / 3, kCentre),
          shownColumn("Кол-во", u / 3, kRight),
          shownColumn("Цена", u / 3, kRight),
          shownColumn("Сумма", u / 2, kRight),
          hiddenColumn("РаботникКод"),
          shownColumn("Списал", u / 2, kLeft),
          shownColumn("Примечание", u - u / 6, kLeft),
          hiddenColumn("Id_Input"),
          hiddenColumn("WH")};
}

// Lists a row per good and warehouse, since the warehouse is in the grouping. The in-stock view
// uses inner joins for batches; the full view uses left joins, so a good with no batch still
// appears, with Null sums whose empty cells PaintStockRows turns into 0.
QString StockJournalSql(const JournalFilters& f, bool inStockOnly) {
  QString sql = kStockSelect;
  if (inStockOnly)
    sql += " FROM (TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON "
           "TovarsUnit.Id = Tovars.Id_unit) INNER JOIN ((WHInput INNER JOIN WHInputT ON WHInput.Id_main = WHInputT.Id) INNER "
           "JOIN WH ON WHInputT.WH = WH.Id) ON Tovars.Id = WHInput.Id_Tovar ";
  else
    sql += " FROM (((TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON "
           "TovarsUnit.Id = Tovars.Id_unit) LEFT JOIN WHInput ON Tovars.Id = WHInput.Id_Tovar) LEFT JOIN WHInputT ON "
           "WHInput.Id_main = WHInputT.Id) LEFT JOIN WH ON WHInputT.WH = WH.Id ";
  sql += QStringLiteral(" Where Tovars.Id >0 ") + " AND TovarsGroupe.Category = 'Товар'";
  addCodeFilter(sql, u" AND TovarsGroupe.Id = ", f.goodsGroup);
  addCodeFilter(sql, u" AND Tovars.Id = ", f.goods);
  // A warehouse filter also drops goods without a batch from the full view, as their WH.Id is
  // Null.
  addCodeFilter(sql, u" AND WH.Id = ", f.wh);
  sql += " GROUP BY Tovars.Id, TovarsGroupe.Id, TovarsGroupe.Name, Tovars.Name, TovarsUnit.Name, Tovars.MinZap, WH.Name, WH.Id";
  // The test is on the sum over batches, so it belongs in HAVING: a used-up batch does not hide a
  // good that has another one open.
  if (inStockOnly) sql += " Having (((Sum(([WHInput].[QTY] - [WHInput].[QTYout]))) > 0))";
  return sql + " ORDER BY TovarsGroupe.Name, Tovars.Name ";
}

std::vector<GridColSpec> StockJournalColumns(std::int32_t gridWidth) {
  const double u = widthUnit(gridWidth, 3);
  return {hiddenColumn("GoodId"),
          shownColumn("#", u / 12, kCentre),
          hiddenColumn("ГруппаКод"),
          shownColumn("Группа", u - u / 3, kLeft),
          shownColumn("Комплектовка", u, kLeft),
          shownColumn("Ед.изм.", u / 5, kCentre),
          shownColumn("На сумму", u / 5, kRight),
          shownColumn("Кол-во", u / 5, kRight),
          shownColumn("Мин.запас", u / 5, kRight),
          shownColumn("Склад", u / 5 + u / 12 + u / 6, kLeft)};
}

// Marks goods below their minimum in red, and in bold as well when none is left. With a minimum of
// 10, a stock of 4 is red and 0 is red and bold; with a minimum of 0, a stock of 0 stays unmarked.
void PaintStockRows(vb::FlexGrid* grid, bool inStockOnly) {
  constexpr int kSum = 6, kQty = 7, kMinimum = 8;
  for (int r = 1; r < grid->Rows(); ++r) {
    // Done before the comparison because the full view below looks for the text 0, which an empty
    // cell would not match.
    for (int c : {kSum, kQty})
      if (grid->TextMatrix(r, c).isEmpty()) grid->setTextMatrix(r, c, QStringLiteral("0"));
    if (cellNumber(grid, r, kQty) < cellNumber(grid, r, kMinimum)) {
      const bool none = inStockOnly ? cellNumber(grid, r, kQty) == 0 : grid->TextMatrix(r, kQty) == QLatin1String("0");
      paintRowText(grid, r, kRedText, none);
    }
  }
}

// One row per batch, not per good, and no use of the period or the worker filter. Despite the left
// joins a good without batches is not listed, because a Null rest fails the test in the WHERE.
QString OpenBatchesSql(const JournalFilters& f) {
  QString sql = QStringLiteral(
                    "SELECT Tovars.Id AS GoodId,WHInput.Id,WHInputT.Date,  TovarsGroupe.Name AS GroupeN, Tovars.Name AS GoodN, "
                    "TovarsUnit.Name, WHInput.QTY, [QTY]-[QTYout] AS Rest, WHInput.Price, WHInput.Sum, WH.Name, WHInput.Remark") +
                " FROM (TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON "
                "TovarsUnit.Id = Tovars.Id_unit) LEFT JOIN ((WHInput LEFT JOIN WHInputT ON WHInput.Id_main = WHInputT.Id) LEFT "
                "JOIN WH ON WHInputT.WH = WH.Id) ON Tovars.Id = WHInput.Id_Tovar " +
                " Where  ([QTY]-[QTYout]) >0 AND TovarsGroupe.Category = 'Товар'";
  addCodeFilter(sql, u" AND TovarsGroupe.Id = ", f.goodsGroup);
  addCodeFilter(sql, u" AND Tovars.Id = ", f.goods);
  addCodeFilter(sql, u" AND WH.Id = ", f.wh);
  return sql + " ORDER BY TovarsGroupe.Name, Tovars.Name ";
}

std::vector<GridColSpec> OpenBatchesColumns(std::int32_t gridWidth) {
  const double u = widthUnit(gridWidth, 3);
  return {hiddenColumn("GoodId"),
          shownColumn("#", u / 12, kCentre),
          shownColumn("Партия", u / 5, kCentre),
          shownColumn("Дата", u / 4, kCentre),
          shownColumn("Группа", u / 2 - u / 4, kLeft),
          shownColumn("Комплектовка", u - u / 4, kLeft),
          shownColumn("Ед.изм.", u / 5, kCentre),
          shownColumn("Кол-во", u / 5, kRight),
          shownColumn("Остаток", u / 5, kRight),
          shownColumn("Цена", u / 5, kRight),
          shownColumn("Сумма", u / 5, kRight),
          shownColumn("Склад", u / 5, kLeft),
          shownColumn("Примечание", u / 4, kLeft)};
}

// Blue marks a batch already drawn on: 10 received with 6 left turns blue, 10 with 10 left keeps
// its colour.
void PaintOpenBatches(vb::FlexGrid* grid) {
  constexpr int kQty = 7, kRest = 8;
  for (int r = 1; r < grid->Rows(); ++r)
    if (cellNumber(grid, r, kRest) < cellNumber(grid, r, kQty)) paintRowText(grid, r, kColorBlueText, cellNumber(grid, r, kRest) == 0);
}

// A transfer line joins WHInput twice: Id_Input is the batch it left, which gives the price, and
// Id_InputNew the batch it became, whose QTYout tells how much has since been taken from it.
// Access reads Null as empty text when joining with &, so a missing target warehouse still leaves
// the source name and the arrow.
QString TransfersSql(const JournalFilters& f) {
  QString sql =
      QStringLiteral(
          "SELECT DISTINCT WHOutput.Id, WHInBills.Id, WHInBills.Date, TovarsGroupe.Id, TovarsGroupe.Name, Tovars.Id, Tovars.Name, "
          "TovarsUnit.Name, WHOutput.QTY, WHInput.Price, [WHOutput]![QTY]*[WHInput]![Price] AS [Sum], Workers.Id, Workers.Name, "
          "[WH].[Name] & '->' & [wh_1].[Name] AS Send, WHInput_1.QTYout,WHInput_1.ID,WHInBills.WHfrom") +
      " FROM (TovarsGroupe INNER JOIN (Tovars LEFT JOIN TovarsUnit ON Tovars.Id_unit = TovarsUnit.Id) ON TovarsGroupe.Id = "
      "Tovars.Id_main) INNER JOIN (WHInput INNER JOIN (((((WHInBills INNER JOIN WHOutput ON WHInBills.Id = WHOutput.Id_main) "
      "INNER JOIN Workers ON WHInBills.Id_Worker = Workers.Id) INNER JOIN WH ON WHInBills.WHfrom = WH.Id) LEFT JOIN WH AS WH_1 "
      "ON WHInBills.WHTo = WH_1.Id) INNER JOIN WHInput AS WHInput_1 ON WHOutput.Id_InputNew = WHInput_1.Id) ON WHInput.Id = "
      "WHOutput.Id_Input) ON Tovars.Id = WHInput.Id_Tovar" +
      " WHERE WHInBills.Date Between " + periodOf(f) + " AND WHOutput.Type = " + QString::number(4) +
      " AND TovarsGroupe.Category = 'Товар'";
  addCodeFilter(sql, u" AND TovarsGroupe.Id = ", f.goodsGroup);
  addCodeFilter(sql, u" AND Tovars.Id = ", f.goods);
  addCodeFilter(sql, u" AND Workers.Id = ", f.worker);
  // A transfer belongs to a warehouse at either end. The brackets matter: AND binds tighter than
  // OR, so without them arrivals at the warehouse would skip the period and the other conditions.
  if (f.wh != 0) {
    const QString wh = QString::number(f.wh);
    sql += " AND ( WHInBills.WHfrom = " + wh + " OR WHInBills.WHto = " + wh + ")";
  }
  return sql + " ORDER BY WHInBills.Id";
}

std::vector<GridColSpec> TransfersColumns(std::int32_t gridWidth) {
  const double u = widthUnit(gridWidth, 6);
  return {hiddenColumn("WHOutput.Id"),
          shownColumn("#", u / 6, kCentre),
          shownColumn("Номер", u / 3, kCentre),
          shownColumn("Дата", u / 3 + u / 6, kCentre),
          hiddenColumn("ГруппаКод"),
          shownColumn("Группа", u - u / 6, kLeft),
          hiddenColumn("ТоварКод"),
          shownColumn("Комплектовка", u + u / 3, kLeft),
          shownColumn("Ед.изм.", u / 3, kCentre),
          shownColumn("Кол-во", u / 3, kRight),
          shownColumn("Цена", u / 3, kRight),
          shownColumn("Сумма", u / 2, kRight),
          hiddenColumn("РаботникКод"),
          shownColumn("Передал", u / 2, kLeft),
          shownColumn("Передача", u - u / 6, kLeft),
          hiddenColumn("Ушло"),
          hiddenColumn("IDNew"),
          hiddenColumn("WHfrom")};
}

// Shows how far the moved goods are used up at the new place: of 10 moved, 4 taken turns the row
// blue, and 10 taken also makes the quantity bold.
void PaintTransfers(vb::FlexGrid* grid) {
  constexpr int kQty = 9, kTaken = 15;
  for (int r = 1; r < grid->Rows(); ++r) {
    if (cellNumber(grid, r, kTaken) > 0) SetRowForeColor(grid, r, kColorBlueText);
    // Compared as whole numbers, as the transfer's quantities are entered.
    if (vb::Variant(cellNumber(grid, r, kQty)).toInt() == vb::Variant(cellNumber(grid, r, kTaken)).toInt())
      setCellBold(grid, r, kQty, true);
  }
}

// Stock is summed over all warehouses and batches, and the period is not used. Goods whose minimum
// is 0 or Null are left out; goods without a batch stay, with a Null quantity.
QString ReorderSql(const JournalFilters& f) {
  QString sql =
      QStringLiteral(
          "SELECT Tovars.Id AS GoodId, TovarsGroupe.Id AS GroupeId, TovarsGroupe.Name AS GroupeN, Tovars.Name AS GoodN, "
          "TovarsUnit.Name, Sum(([WHInput]![QTY]-[WHInput]![QTYout])) AS QTY, Tovars.MinZap, Tovars.TimeDeliv, Tovars.LastPrice") +
      " FROM (TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = "
      "Tovars.Id_unit) LEFT JOIN (WHInputT RIGHT JOIN WHInput ON WHInputT.Id = WHInput.Id_main) ON Tovars.Id = "
      "WHInput.Id_Tovar " +
      " GROUP BY Tovars.Id, TovarsGroupe.Id, TovarsGroupe.Name, Tovars.Name, TovarsUnit.Name, Tovars.MinZap, Tovars.TimeDeliv, "
      "Tovars.LastPrice " +
      " HAVING (((Tovars.MinZap)>0))";
  // These conditions extend the HAVING, which works because both columns are in the GROUP BY; a
  // filter on an ungrouped column would be refused.
  addCodeFilter(sql, u" AND TovarsGroupe.Id = ", f.goodsGroup);
  addCodeFilter(sql, u" AND Tovars.Id = ", f.goods);
  return sql + " ORDER BY TovarsGroupe.Name, Tovars.Name ";
}

std::vector<GridColSpec> ReorderColumns(std::int32_t gridWidth) {
  const double u = widthUnit(gridWidth, 11);
  return {hiddenColumn("GoodId"),
          shownColumn("#", u / 3, kCentre),
          hiddenColumn("ГруппаКод"),
          shownColumn("Группа", u, kLeft),
          shownColumn("Комплектовка", 2 * u + u / 2, kLeft),
          shownColumn("Ед.изм.", u / 2 + u / 3, kCentre),
          shownColumn("Склад", u, kCentre),
          shownColumn("Мин.запас", u, kCentre),
          shownColumn("Доставка(дни)", u, kCentre),
          shownColumn("Заказ", u - u / 6, kCentre),
          // A Latin C, as the column has always been captioned.
          shownColumn("Cумма", u - u / 6, kRight),
          shownColumn("Расход в день(посл.мес)", u + u / 3 + u / 3, kRight)};
}

// Reads the whole recordset, appends a row for each good that needs ordering and closes the
// recordset, also when it is empty. dailyUsage is called at most once per record, and not at all
// when the delivery time is 0 or Null.
void FillReorderRows(vb::FlexGrid* grid, dao::Recordset& rs, const std::function<double(std::int32_t)>& dailyUsage) {
  auto number = [&rs](int field) {
    const vb::Variant v = rs.Fields(field).Value();
    return v.isNull() ? 0.0 : v.toDouble();
  };
  if (!rs.Eof()) {
    // DAO counts the records visited so far, so the count is right once the last has been reached.
    rs.MoveLast();
    const long long count = rs.RecordCount();
    rs.MoveFirst();
    StatInitMeter(QStringLiteral("Загрузка данных"), static_cast<std::int32_t>(count + 1));
    grid->setRedraw(false);
    long long record = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
      // The bar follows the goods read, not only the few that are listed.
      StatUpdateMeter(static_cast<std::int32_t>(++record));
      const std::int32_t goods = rs.Fields(0).Value().toLong();
      const double delivery = number(7);
      const double usage = delivery > 0 ? dailyUsage(goods) : 0;
      double order = ReorderQuantity(number(6), number(5), delivery, usage);
      // Skipped before a row is added, so the list has no gaps; the loop header still moves to the
      // next record.
      if (order <= 0) continue;
      // From here on the rounded order is used, so the sum agrees with the quantity shown: 3 at a
      // last price of 150.50 gives 451.50.
      order = RoundVal(order, 0).toDouble();
      grid->setRows(grid->Rows() + 1);
      const int row = grid->Rows() - 1;
      grid->setRow(row);
      grid->setTextMatrix(row, 0, QString::number(goods));
      grid->setTextMatrix(row, 1, QString::number(row));
      // Fields 1 to 7 go one column right to leave room for the row number. Field 8, the last
      // price, is used for the sum and not shown.
      for (int field = 1; field <= 7; ++field) {
        const vb::Variant v = rs.Fields(field).Value();
        grid->setTextMatrix(row, field + 1, v.isNull() ? QString() : v.toString());
      }
      grid->setTextMatrix(row, 9, vb::Variant(order).toString());
      grid->setTextMatrix(row, 10, RoundVal(number(8) * order, 2).toString());
      // Goods without a delivery time show 0 here, since their usage was not asked for.
      grid->setTextMatrix(row, 11, vb::Variant(rounding::halfEven(usage, 5)).toString());
      FlexZebraRow(grid);
    }
    grid->setRedraw(true);
    StatClearMeter();
  }
  rs.Close();
}
