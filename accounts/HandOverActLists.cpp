/*
 * Builds the queries and grid column layouts for an act's lines, the exchange fund's cartridges
 * and a client's own cartridges. Each query function is paired with a column function, and where
 * both take a kind or a ready flag they must get the same one. The columns follow the order of the
 * SELECT fields, except for a "#" column in second place that no query supplies, so a field added
 * to one must be added to the other at the matching place. Both cartridge queries share the same
 * subqueries for the newest work and the work count. Nothing is run or kept here: the caller gets
 * text and bound values.
 */
#include "accounts/HandOverActLists.h"

#include <cmath>

namespace {

// Rounds to the nearest whole unit, halves away from zero, so fractional shares can be passed in:
// 3.5 * 1001 = 3503.5 gives 3504.
std::int32_t twips(double v) { return static_cast<std::int32_t>(std::lround(v)); }

GridColSpec col(double width, const char16_t* caption, std::int16_t alignment = 1) {
  return {twips(width), QString::fromUtf16(caption), alignment};
}

// The card's newest work: the one with the highest id.
const char* kNewestWork =
    "CartCardsTable.Id = (SELECT Max(LastWork.Id) FROM CartCardsTable AS LastWork WHERE LastWork.Id_main = CartCards.ID)";
// Counts the card's works of any age, although the outer query keeps only the newest. Like
// kNewestWork it refers to the outer CartCards.ID, so it fits only a query that names that table
// unaliased; its own alias keeps the inner CartCardsTable apart from the outer one.
const char* kWorks = "(SELECT Count(AllWorks.Id) FROM CartCardsTable AS AllWorks WHERE AllWorks.Id_main = CartCards.ID)";

}  // namespace

ActListQuery ActLinesSql(ActKind kind, std::int32_t actId) {
  // Works and cards are each joined twice, once for the received side and once for the issued one,
  // so a line with one side empty still gives a row. The nested parentheses are required by Access
  // SQL when several joins are chained.
  if (kind == ActKind::ExchangeFund)
    return {QStringLiteral(
                "SELECT Vcart.Id, Vcart.Id_model, CartModels.Name, Vcart.Id_cartIn, CardIn.BarCode, Vcart.Id_cartOut, "
                "CardOut.BarCode, Vcart.Remark FROM ((((Vcart LEFT JOIN CartModels ON Vcart.Id_model = CartModels.Id) "
                "LEFT JOIN CartCardsTable AS WorkIn ON Vcart.Id_cartIn = WorkIn.Id) LEFT JOIN CartCards AS CardIn ON "
                "WorkIn.Id_main = CardIn.ID) LEFT JOIN CartCardsTable AS WorkOut ON Vcart.Id_cartOut = WorkOut.Id) LEFT "
                "JOIN CartCards AS CardOut ON WorkOut.Id_main = CardOut.ID WHERE Vcart.Id_main = ? ORDER BY Vcart.Id"),
            {actId}};
  // The colour is reached through the work's TovarsSpec row and its type, so a missing type row
  // also drops the line. Only the card is optional: without it the bar code is Null.
  return {QStringLiteral(
              "SELECT Vcart.Id, Vcart.Id_model, CartManuf.Name, CartModels.Name, Vcart.Id_cartOut, CartCards.BarCode, "
              "Vcart.Remark, TovarsSpecType.Color FROM (((((Vcart INNER JOIN CartModels ON Vcart.Id_model = "
              "CartModels.Id) INNER JOIN CartManuf ON CartModels.Manuf = CartManuf.Id) INNER JOIN CartCardsTable ON "
              "Vcart.Id_cartOut = CartCardsTable.Id) INNER JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) "
              "INNER JOIN TovarsSpecType ON TovarsSpec.Id_type = TovarsSpecType.Id) LEFT JOIN CartCards ON "
              "CartCardsTable.Id_main = CartCards.ID WHERE Vcart.Id_main = ? ORDER BY Vcart.Id"),
          {actId}};
}

std::vector<GridColSpec> ActLinesColumns(ActKind kind, std::int32_t gridWidth) {
  // The visible widths add up to 7a: the fixed 400 of "#" is taken back from the last visible
  // column. For a width of 7000, a is 1000 and the issue layout gives 400 + 1000 + 3000 + 1000 +
  // 1600 = 7000.
  const double a = std::lround(gridWidth / 7.0);
  if (kind == ActKind::ExchangeFund)
    return {col(0, u"Id"),          col(400, u"#", 4),      col(0, u"Id_model"), col(3 * a, u"Модель"),
            col(0, u"Id_cartIn"),   col(a, u"Прием", 4),    col(0, u"Id_cartOut"), col(a, u"Выдача", 4),
            col(2 * a - 400, u"Примечание")};
  return {col(0, u"Id"),         col(400, u"#", 4),         col(0, u"Id_model"),       col(a, u"Производитель"),
          col(3 * a, u"Модель"), col(0, u"Id_cartOut"),     col(a, u"Штрих-код", 4), col(2 * a - 400, u"Примечание"),
          col(0, u"Цвет")};
}

ActListQuery FundCartridgesSql(bool held, std::int32_t clientId) {
  // The inner join to TovarsSpec leaves out a card whose newest work has no such row, in both
  // modes. The text ends in "AND ", so one of the branches below must complete the condition.
  QString sql = QStringLiteral(
                    "SELECT CartCards.ID, CartCardsTable.Id, CartCards.BarCode, CartManuf.Name, CartModels.Name, %1 AS "
                    "Works, CartCards.Remark, TovarsSpecType.Color FROM ((((CartCards INNER JOIN CartCardsTable ON "
                    "CartCards.ID = CartCardsTable.Id_main) INNER JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) "
                    "LEFT JOIN TovarsSpecType ON TovarsSpec.Id_type = TovarsSpecType.Id) LEFT JOIN CartModels ON "
                    "CartCards.Model = CartModels.Id) LEFT JOIN CartManuf ON CartModels.Manuf = CartManuf.Id WHERE "
                    "CartCards.Eternal = True AND %2 AND ")
                    .arg(QLatin1String(kWorks), QLatin1String(kNewestWork));
  dao::Params params;
  // The placeholder and its value are added together, so their counts match. When held is false,
  // clientId is not used.
  if (held) {
    sql += QStringLiteral("CartCardsTable.LastDate Is Not Null AND CartCards.Client = ?");
    params.push_back(clientId);
  } else {
    sql += QStringLiteral("CartCardsTable.LastDate Is Null");
  }
  sql += QStringLiteral(" ORDER BY CartManuf.Name, CartModels.Name");
  return {sql, params};
}

std::vector<GridColSpec> FundCartridgesColumns(std::int32_t gridWidth) {
  // Here the shares make 8a. Since a is a double, a / 2 keeps its half until twips rounds it; with
  // an odd a the total can come out one unit over.
  const double a = std::lround(gridWidth / 8.0);
  return {col(0, u"Id"),          col(400, u"#", 4),      col(0, u"Id_cart_table"),      col(a, u"Штрих-код", 4),
          col(a, u"Производитель"), col(3.5 * a, u"Название"), col(a / 2, u"Работ", 4), col(2 * a - 400, u"Примечание"),
          col(0, u"Цвет")};
}

// TovarsSpec is left-joined so that works without such a row survive for the "Is Null" case; an
// inner join would leave that list empty. The write-off test looks through every work of the card,
// not just the newest: a mark on work 5 still excludes the card when work 9 is its latest.
ActListQuery ClientCartridgesSql(bool ready, std::int32_t clientId) {
  // A cartridge once marked for write-off is never handed back as a working one.
  const QString sql =
      QStringLiteral(
          "SELECT CartCards.ID, CartCardsTable.Id, CartCards.BarCode, CartManuf.Name, CartModels.Name, %1 AS Works, "
          "CartCardsTable.Advice, CartCards.Remark, TovarsSpecType.Color FROM ((((CartCards INNER JOIN CartCardsTable ON "
          "CartCards.ID = CartCardsTable.Id_main) LEFT JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) LEFT JOIN "
          "TovarsSpecType ON TovarsSpec.Id_type = TovarsSpecType.Id) LEFT JOIN CartModels ON CartCards.Model = "
          "CartModels.Id) LEFT JOIN CartManuf ON CartModels.Manuf = CartManuf.Id WHERE CartCards.Client = ? AND "
          "CartCards.Eternal = False AND %2 AND CartCardsTable.LastDate Is Null AND TovarsSpec.Id Is %3 AND NOT EXISTS "
          "(SELECT Marked.Id FROM CartCardsTable AS Marked INNER JOIN CartCardsAdvice ON Marked.Advice = "
          "CartCardsAdvice.Name WHERE Marked.Id_main = CartCards.ID AND CartCardsAdvice.WriteOff = True) ORDER BY "
          "CartManuf.Name, CartModels.Name")
          .arg(QLatin1String(kWorks), QLatin1String(kNewestWork), ready ? QStringLiteral("Not Null") : QStringLiteral("Null"));
  return {sql, {clientId}};
}

// The advice column takes no width when ready, and the remark gets its share instead: with a =
// 1000 the remark is 2100 wide when ready and 1100 otherwise, beside an advice column of 1000.
// Either way the total stays 8a, and the column keeps its place because the query selects Advice
// in both cases.
std::vector<GridColSpec> ClientCartridgesColumns(bool ready, std::int32_t gridWidth) {
  const double a = std::lround(gridWidth / 8.0);
  return {col(0, u"Id"),
          col(400, u"#", 4),
          col(0, u"Id_cart_table"),
          col(a, u"Штрих-код", 4),
          col(a, u"Производитель"),
          col(3 * a, u"Название"),
          col(a / 2, u"Работ", 4),
          col(ready ? 0 : a, u"Рекомендация"),
          col(ready ? 2 * a + a / 2 - 400 : a + a / 2 - 400, u"Примечание"),
          col(0, u"Цвет")};
}
