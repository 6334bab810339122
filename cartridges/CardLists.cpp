/*
 * Supplies the SQL texts and fixed lists behind the card window and runs none of them itself. The
 * properties and works queries take the card's id as a parameter, and editorList writes its ids
 * into the text. Results are read by position, so the field order is a contract: worksFieldsAsRead
 * holds indexes into the field list of worksSql, and the two must change together.
 */
#include "cartridges/CardLists.h"

namespace cartridges::cardlists {

// The nested right joins all keep the CartCards row, so a card without a known model, maker, type
// or client still opens with those fields Null. Fields 0 to 12 are for display, 13 to 16 are the
// ids and 17 is DatePlan.
QString propertiesSql() {
  return QStringLiteral(
      "SELECT CartCards.Id, CartCards.Init, CartManuf.Name, CartType.Name, CartModels.Name as CMN, Clients.Name, "
      "CartCards.BarCode,CartModels.Cycles, CartCards.CountDo, CartCards.CountRemDo, CartCards.TotalSum,CartCards.Eternal, "
      "CartCards.Remark, CartManuf.Id, CartType.Id, CartModels.Id, Clients.Id,CartCards.DatePlan"
      " FROM CartManuf RIGHT JOIN (CartType RIGHT JOIN (Clients RIGHT JOIN (CartModels RIGHT JOIN CartCards ON "
      "CartModels.Id=CartCards.Model) ON Clients.Id=CartCards.Client) ON CartType.Id=CartModels.Type) ON "
      "CartManuf.Id=CartModels.Manuf"
      " WHERE CartCards.Id = ?");
}

// The dates come twice: as text without seconds for the grid, and unformatted at the end for
// comparing and writing back. Sorting uses the stored date, since as text "01.12.2024" would come
// before "02.01.2024". The empty IconRem holds a column's place so that the later positions stay
// right.
QString worksSql() {
  return QStringLiteral(
      "SELECT CartCardsTable.Id, Format(CartCardsTable.FirstDate,'dd.mm.yyyy hh:nn'), CartCardsTable.Worker, Workers.Name, "
      "CartCardsTable.Advice, CartCardsTable.Spec, TovarsSpecType.Name & ' # ' & TovarsSpec.Version AS S, "
      "Format(CartCardsTable.LastDate,'dd.mm.yyyy hh:nn'), CartCardsDefects.ID, CartCardsDefects.Reason, "
      "TovarsSpecType.Color, CartCardsTable.Id_actT, '' AS IconRem, CartCardsTable.Remark, "
      "CartCardsTable.FirstDate AS FirstDateAsRead, CartCardsTable.LastDate AS LastDateAsRead, "
      "CartCardsTable.DefectReason AS DefectAsRead "
      "FROM ((((CartCardsTable LEFT JOIN Workers ON Workers.Id = CartCardsTable.Worker) "
      "LEFT JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) "
      "LEFT JOIN TovarsSpecType ON TovarsSpecType.Id = TovarsSpec.ID_TYPE) "
      "LEFT JOIN CartCardsDefects ON CartCardsTable.DefectReason = CartCardsDefects.ID) "
      "WHERE CartCardsTable.Id_main = ? ORDER BY CartCardsTable.FirstDate");
}

// Positions count from 0 in worksSql. DefectReason is read from 16 and not from 8, because 8 comes
// from the joined defects table and is Null when the stored reason has no row there.
std::vector<FieldRead> worksFieldsAsRead() {
  return {{QStringLiteral("FirstDate"), 14}, {QStringLiteral("Worker"), 2},        {QStringLiteral("Advice"), 4},
          {QStringLiteral("Spec"), 5},       {QStringLiteral("LastDate"), 15},     {QStringLiteral("DefectReason"), 16},
          {QStringLiteral("Remark"), 13}};
}

// Names are matched exactly, including case. Only "Spec" uses the model id, "Type" the maker id
// and "Model" both maker and type; the other lists ignore the ids.
List editorList(const QString& name, std::int32_t manufId, std::int32_t typeId, std::int32_t modelId) {
  // A worker whose StatusId is Null is left out too, as Null <> 3 is not true.
  if (name == QLatin1String("Workers"))
    return {true,
            QStringLiteral("SELECT Workers.Id, Workers.Name From Workers  WHERE Workers.StatusId <> 3 ORDER BY Workers.Name")};
  if (name == QLatin1String("Recom")) return {true, QStringLiteral("SELECT CartCardsAdvice.ID, CartCardsAdvice.Name FROM CartCardsAdvice")};
  // The ORDER BY repeats the whole expression because Access SQL does not accept the alias S
  // there. It sorts as text, so version 10 comes before version 2.
  if (name == QLatin1String("Spec"))
    return {true,
            QStringLiteral("SELECT TovarsSpec.Id, [TovarsSpecType]![Name] & ' # ' & [TovarsSpec]![Version] AS S, "
                           "TovarsSpecType.Color FROM TovarsSpecType INNER JOIN TovarsSpec ON TovarsSpecType.Id = "
                           "TovarsSpec.ID_TYPE WHERE TovarsSpec.Id_main = ") +
                QString::number(modelId) +
                QStringLiteral(" AND TovarsSpec.Id_status = 1 ORDER BY [TovarsSpecType]![Name] & ' # ' & "
                               "[TovarsSpec]![Version]")};
  if (name == QLatin1String("Defect"))
    return {true, QStringLiteral("SELECT CartCardsDefects.ID, CartCardsDefects.Reason FROM CartCardsDefects")};
  if (name == QLatin1String("Mark")) return {true, QStringLiteral("SELECT CartQuality.Id, CartQuality.Name FROM CartQuality")};
  // Pairs of stored code and label; -1 is how Access stores True.
  if (name == QLatin1String("TrueFalse")) return {false, QStringLiteral("-1;Да;0;Нет")};
  // The join yields a maker once per model, and the grouping reduces that to one row.
  if (name == QLatin1String("Manuf"))
    return {true,
            QStringLiteral("SELECT CartManuf.Id, CartManuf.Name FROM CartManuf INNER JOIN CartModels ON CartManuf.Id = "
                           "CartModels.Manuf GROUP BY CartManuf.Id, CartManuf.Name  ORDER BY CartManuf.Name ")};
  if (name == QLatin1String("Type"))
    return {true,
            QStringLiteral("SELECT CartType.Id, CartType.Name FROM CartType INNER JOIN CartModels ON CartType.Id = "
                           "CartModels.Type Where CartModels.Manuf = ") +
                QString::number(manufId) + QStringLiteral(" GROUP BY CartType.Id, CartType.Name ORDER BY CartType.Name ")};
  if (name == QLatin1String("Model"))
    return {true,
            QStringLiteral("SELECT CartModels.Id, CartModels.Name From CartModels  Where CartModels.Manuf = ") +
                QString::number(manufId) + QStringLiteral(" And CartModels.Type = ") + QString::number(typeId) +
                QStringLiteral(" ORDER BY CartModels.Name ")};
  // An unknown name is still marked as a database list, but with an empty source.
  return {true, QString()};
}

}  // namespace cartridges::cardlists
