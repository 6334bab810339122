/*
 * Builds the SQL texts behind the stock documents' grids and combos; apart from looking up analogs
 * in openBatches, nothing here reads the database. The line queries leave a ? for the document's
 * id, while the lists have their ids written into the text. Columns are read by position, so their
 * order is part of the contract with the windows.
 */
#include "warehouse/StockDocumentLists.h"

#include <QStringList>

#include "warehouse/LedgerRows.h"

namespace warehouse::stocklists {

namespace {
QString n(std::int32_t v) { return QString::number(v); }
}  // namespace

// The unit is joined with LEFT JOIN so that a good without a unit still shows its line.
QString receiptLines() {
  return QStringLiteral(
      "SELECT WHInput.Id, TovarsGroupe.Id, TovarsGroupe.Name, Tovars.Id, Tovars.Name, TovarsUnit.Name, WHInput.QTY, "
      "WHInput.QTYout, WHInput.Price, WHInput.Sum, WHInput.Remark FROM ((WHInput INNER JOIN Tovars ON WHInput.Id_Tovar = "
      "Tovars.Id) INNER JOIN TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id) LEFT JOIN TovarsUnit ON Tovars.Id_unit = "
      "TovarsUnit.Id WHERE WHInput.Id_main = ? ORDER BY TovarsGroupe.Name, Tovars.Name");
}

// The price is that of the source batch, so the amounts shown follow a later re-pricing. Id_main
// means a different table for each Type, hence the condition on Type 1.
QString issueLines() {
  return QStringLiteral(
      "SELECT WHOutput.Id, TovarsGroupe.Id, TovarsGroupe.Name, Tovars.Id, Tovars.Name, TovarsUnit.Name, WHOutput.QTY, "
      "WHInput.Price, [WHOutput].[QTY]*[WHInput].[Price] AS S FROM (((WHOutput INNER JOIN WHInput ON WHOutput.Id_Input = "
      "WHInput.Id) INNER JOIN Tovars ON WHInput.Id_Tovar = Tovars.Id) INNER JOIN TovarsGroupe ON Tovars.Id_main = "
      "TovarsGroupe.Id) LEFT JOIN TovarsUnit ON Tovars.Id_unit = TovarsUnit.Id WHERE WHOutput.Type = 1 AND "
      "WHOutput.Id_main = ? ORDER BY TovarsGroupe.Name, Tovars.Name, WHOutput.Id");
}

// WHInput is joined twice: under its own name as the batch drawn from, and as T as the batch the
// row made. T is a LEFT JOIN, so a row without a made batch stays in the list with a Null QTYout.
QString transferLines() {
  return QStringLiteral(
      "SELECT WHOutput.Id, WHOutput.Id_InputNew, TovarsGroupe.Id, TovarsGroupe.Name, Tovars.Id, Tovars.Name, "
      "TovarsUnit.Name, WHOutput.QTY, WHInput.Price, [WHOutput].[QTY]*[WHInput].[Price] AS S, T.QTYout FROM ((((WHOutput "
      "INNER JOIN WHInput ON WHOutput.Id_Input = WHInput.Id) INNER JOIN Tovars ON WHInput.Id_Tovar = Tovars.Id) INNER "
      "JOIN TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id) LEFT JOIN TovarsUnit ON Tovars.Id_unit = TovarsUnit.Id) "
      "LEFT JOIN WHInput AS T ON WHOutput.Id_InputNew = T.Id WHERE WHOutput.Type = 4 AND WHOutput.Id_main = ? ORDER BY "
      "TovarsGroupe.Name, Tovars.Name, WHOutput.Id");
}

// The inner join drops groups without goods, and the grouping folds the one row per good into one
// per group.
QString groupsWithGoods() {
  return QStringLiteral(
      "SELECT TovarsGroupe.Id, TovarsGroupe.Name FROM TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main "
      "GROUP BY TovarsGroupe.Id, TovarsGroupe.Name ORDER BY TovarsGroupe.Name");
}

QString goodsOfGroup(std::int32_t groupId) {
  return QStringLiteral(
             "SELECT Tovars.Id, Tovars.Name, TovarsUnit.Name AS Unit, Tovars.LastPrice FROM Tovars LEFT JOIN TovarsUnit ON "
             "Tovars.Id_unit = TovarsUnit.Id WHERE Tovars.Id_main = %1 ORDER BY Tovars.Name")
      .arg(n(groupId));
}

QString groupsInStock(std::int32_t wh) {
  return QStringLiteral(
             "SELECT TovarsGroupe.Id, TovarsGroupe.Name FROM ((WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main) "
             "INNER JOIN Tovars ON WHInput.Id_Tovar = Tovars.Id) INNER JOIN TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id "
             "Where (((WHInput.Closed) = 0) And ((WHInputT.WH) = %1)) GROUP BY TovarsGroupe.Id, TovarsGroupe.Name "
             "Having (((Sum([WHInput]![QTY] - [WHInput]![QTYout])) > 0)) ORDER BY TovarsGroupe.Name")
      .arg(n(wh));
}

// Adds up the rests of the open batches: one of 10 with 4 taken and one of 3 with none taken show
// as 9.
QString goodsInStock(std::int32_t groupId, std::int32_t wh) {
  return QStringLiteral(
             "SELECT Tovars.Id, Tovars.Name, Sum([QTY]-[QTYout]) AS WH, TovarsUnit.Name AS Unit FROM ((WHInputT INNER JOIN "
             "WHInput ON WHInputT.Id = WHInput.Id_main) INNER JOIN Tovars ON WHInput.Id_Tovar = Tovars.Id) LEFT JOIN "
             "TovarsUnit ON Tovars.Id_unit = TovarsUnit.Id WHERE WHInput.Closed = 0 AND WHInputT.WH = %1 AND Tovars.Id_main "
             "= %2 GROUP BY Tovars.Id, Tovars.Name, TovarsUnit.Name HAVING Sum([QTY]-[QTYout]) > 0 ORDER BY Tovars.Name")
      .arg(n(wh), n(groupId));
}

QString warehouses() { return QStringLiteral("SELECT WH.Id, WH.Name From WH ORDER BY WH.Name"); }

// A worker whose StatusId is Null is left out too, since Null <> 3 is not true in SQL.
QString receivers() {
  return QStringLiteral("SELECT Workers.Id, Workers.Name FROM Workers WHERE Workers.StatusId <> 3 ORDER BY Workers.Name");
}

QString units() { return QStringLiteral("SELECT TovarsUnit.Id, TovarsUnit.Name From TovarsUnit ORDER BY TovarsUnit.Name"); }

// Item 7 with analogs 9 and 12 gives three conditions joined by OR. The brackets around them in
// the query are needed: AND binds tighter, and without them the analogs would come from any
// warehouse, closed batches included.
QString openBatches(std::int32_t item, std::int32_t wh, bool withAnalogs) {
  QStringList items{QStringLiteral("WHInput.Id_Tovar = ") + n(item)};
  if (withAnalogs)
    for (std::int32_t analog : warehouse::ledger::rows::analogsOf(item)) items << QStringLiteral("WHInput.Id_Tovar = ") + n(analog);
  return QStringLiteral(
             "SELECT WHInput.Id, WHInputT.Id, WHInputT.Date, Tovars.Name, WHInput.QTY, WHInput.QTYout, WHInput.Price FROM "
             "(WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main) INNER JOIN Tovars ON WHInput.Id_Tovar = "
             "Tovars.Id WHERE WHInput.Closed = False AND WHInputT.WH = %1 AND (%2) ORDER BY WHInputT.Date, WHInputT.Id, "
             "WHInput.Id")
      .arg(n(wh), items.join(QStringLiteral(" OR ")));
}

}  // namespace warehouse::stocklists
