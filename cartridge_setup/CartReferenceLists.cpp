/*
 * Builds the SQL behind the tabs and drop-down lists of the reference editor; nothing is run here.
 * The lists come as a Query, text and bound values together, and the choices as plain text with
 * nothing to bind. Outer joins keep rows whose optional reference matches nothing, and inner joins
 * drop them, so changing a join changes which rows the worker sees.
 */
#include "cartridge_setup/CartReferenceLists.h"

namespace cartridge_setup::cartref {

Query ManufList() { return {QStringLiteral("SELECT CartManuf.Id, CartManuf.Name From CartManuf ORDER BY CartManuf.Name"), {}}; }

Query CartTypeList() {
  return {QStringLiteral("SELECT CartType.Id, CartType.Name,CartType.DayLimit,CartType.BarCodeType From CartType ORDER BY "
                         "CartType.Name "),
          {}};
}

// The outer join keeps a type whose ClassId matches no class, such as the 0 saved for an empty
// cell; its class name is then Null.
Query SpecTypeList() {
  return {QStringLiteral("SELECT TovarsSpecType.Id, TovarsSpecType.ClassId, TovarsSpecClass.Name, TovarsSpecType.Name, "
                         "TovarsSpecType.DayLimit, TovarsSpecType.Color FROM TovarsSpecType LEFT JOIN TovarsSpecClass ON "
                         "TovarsSpecType.ClassId = TovarsSpecClass.Id"),
          {}};
}

// Count(CartModels.Id) skips Nulls, so a norm no model uses shows 0, where Count(*) would show 1.
// A plain column added to the SELECT must go into the GROUP BY too.
Query NormList() {
  return {QStringLiteral("SELECT CartNorm.ID, CartNorm.Name, CartNorm.TimeZap, CartNorm.TimeRec, CartNorm.TimeMan, "
                         "Count(CartModels.Id) AS [Count] FROM CartNorm LEFT JOIN CartModels ON CartNorm.ID = "
                         "CartModels.Norm GROUP BY CartNorm.ID, CartNorm.Name, CartNorm.TimeZap, CartNorm.TimeRec, "
                         "CartNorm.TimeMan"),
          {}};
}

// The type's Id appears twice on purpose: for a stored 0 that matches no type, the joined Id and
// name are Null, while the last column still gives 0.
Query AdviceList() {
  return {QStringLiteral("SELECT CartCardsAdvice.Id, CartCardsAdvice.Name, TovarsSpecType.Id, TovarsSpecType.Name, "
                         "CartCardsAdvice.Default, CartCardsAdvice.WriteOff, CartCardsAdvice.TovarsSpecType FROM "
                         "CartCardsAdvice LEFT JOIN TovarsSpecType "
                         "ON CartCardsAdvice.TovarsSpecType = TovarsSpecType.Id ORDER BY CartCardsAdvice.Name"),
          {}};
}

Query QualityList() { return {QStringLiteral("SELECT CartQuality.Id, CartQuality.Name From CartQuality"), {}}; }

// The norm needs the outer join, since new models are stored with Norm 0 and would vanish under an
// inner one.
Query ModelList(std::int32_t manufId, std::int32_t modelId) {
  QString sql = QStringLiteral(
      "SELECT CartModels.Id, CartType.Id, CartType.Name, CartModels.Name, CartModels.Cycles, CartModels.TotalCards, "
      "CartModels.TotaSpec, CartNorm.ID, CartNorm.Name, CartModels.MinZap, CartModels.Norm FROM (CartType INNER JOIN (CartManuf INNER "
      "JOIN CartModels ON CartManuf.Id = CartModels.Manuf) ON CartType.Id = CartModels.Type) LEFT JOIN CartNorm ON "
      "CartModels.Norm = CartNorm.ID ");
  // Exactly one condition is added, so the text has one placeholder, and the value bound below
  // must be chosen by the same test. ModelList(4, 17) filters on model 17 and ignores the 4.
  sql += modelId != 0 ? QStringLiteral(" Where CartModels.Id = ?") : QStringLiteral(" Where CartManuf.Id = ?");
  // The leading space separates this from the condition before it. Within one manufacturer the
  // order is by type name, then by model name.
  sql += QStringLiteral(" ORDER BY CartManuf.Name, CartType.Name, CartModels.Name");
  return {sql, {modelId != 0 ? modelId : manufId}};
}

Query OtherManufs(std::int32_t manufId) {
  return {QStringLiteral("SELECT CartManuf.Id, CartManuf.Name From CartManuf WHERE CartManuf.Id <> ? ORDER BY CartManuf.Name"),
          {manufId}};
}

QString CartTypeChoice() { return QStringLiteral("SELECT CartType.Id, CartType.Name From CartType ORDER BY CartType.Name "); }
// There is no ORDER BY, so the classes come in whatever order the database returns them.
QString SpecClassChoice() { return QStringLiteral("SELECT TovarsSpecClass.Id, TovarsSpecClass.Name FROM TovarsSpecClass"); }
QString NormChoice() { return QStringLiteral("SELECT CartNorm.ID, CartNorm.Name From CartNorm ORDER BY CartNorm.Name  "); }
QString SpecTypeChoice() {
  return QStringLiteral("SELECT TovarsSpecType.Id, TovarsSpecType.Name From TovarsSpecType ORDER BY TovarsSpecType.Name");
}

}  // namespace cartridge_setup::cartref
