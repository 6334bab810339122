/*
 * Builds the queries for a model's specifications, for the content of one specification and for
 * the choices offered with them, and turns typed words into a model search. SpecList, ContentList
 * and SeekModels bind their values as parameters. The choices are plain SQL text, so where one
 * depends on an Id, the number is written into the text itself.
 */
#include "cartridge_setup/SpecLists.h"

#include <QStringList>

#include "foundation/LikePattern.h"

namespace cartridge_setup::specedit {

// Type and status are inner joins, so a specification whose type or status matches no row is not
// listed.
cartridge_setup::cartref::Query SpecList(std::int32_t modelId) {
  return {QStringLiteral("SELECT TovarsSpec.Id, TovarsSpecType.Id, TovarsSpecType.Name,TovarsSpec.Version, "
                         "TovarSpecStatus.Id, TovarSpecStatus.Name,TovarsSpec.Init,TovarsSpec.Price,TovarsSpec.PriceVK, "
                         "TovarsSpec.Remark FROM TovarSpecStatus INNER JOIN (TovarsSpecType INNER JOIN TovarsSpec ON "
                         "TovarsSpecType.Id = TovarsSpec.Id_type) ON TovarSpecStatus.Id = TovarsSpec.Id_status Where "
                         "TovarsSpec.Id_main = ? ORDER BY TovarsSpecType.Name, TovarSpecStatus.Name "),
          {modelId}};
}

// One row per content line, because its Id is in the GROUP BY: goods entered twice stay two rows,
// each with the full stock. SS adds up QTY less QTYout over the goods' WHInput rows, so 10 less 4
// and 5 less 5 give 6; with no such rows it is Null, not 0. The columns Price and [Sum] both carry
// QTY as the query returns them, while PriceOut is the stored price.
cartridge_setup::cartref::Query ContentList(std::int32_t specId) {
  return {QStringLiteral(
              "SELECT TovarSpecContent.Id, TovarsGroupe.Id, TovarsGroupe.Name, Tovars.Id, Tovars.Name, TovarsUnit.Name, "
              "TovarSpecContent.QTY, TovarSpecContent.QTY AS Price,TovarSpecContent.PriceOut, TovarSpecContent.QTY AS [Sum], "
              "Sum([WHInput]![QTY]-[WHInput]![QTYout]) AS SS,TovarSpecContent.Active,TovarsGroupe.Category FROM ((TovarsUnit "
              "INNER JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON TovarsUnit.Id = "
              "Tovars.Id_unit) INNER JOIN TovarSpecContent ON Tovars.Id = TovarSpecContent.Id_tovar) LEFT JOIN WHInput ON "
              "Tovars.Id = WHInput.Id_Tovar Where TovarSpecContent.Id_main = ? GROUP BY TovarSpecContent.Id, "
              "TovarsGroupe.Id, TovarsGroupe.Name, Tovars.Id, Tovars.Name, TovarsUnit.Name, TovarSpecContent.QTY,"
              "TovarSpecContent.Active, TovarsGroupe.Category,TovarSpecContent.PriceOut ORDER BY TovarsGroupe.Name, "
              "Tovars.Name "),
          {specId}};
}

// No column of CartType is selected, but the join still matters: it leaves out models whose type
// matches no row, as ModelList does.
QString ModelChoice() {
  return QStringLiteral("SELECT CartModels.Id, CartModels.Name, CartManuf.Name FROM CartType INNER JOIN (CartManuf INNER "
                        "JOIN CartModels ON CartManuf.Id = CartModels.Manuf) ON CartType.Id = CartModels.Type ORDER BY "
                        "CartManuf.Name,CartModels.Name  ");
}

// The join to TovarsSpec keeps only models that have a specification to copy from. The GROUP BY
// folds the repeats it causes, so a model with three specifications is offered once.
QString TemplateModelChoice() {
  return QStringLiteral("SELECT CartModels.Id, CartModels.Name, CartManuf.Name FROM (CartType INNER JOIN (CartManuf INNER "
                        "JOIN CartModels ON CartManuf.Id = CartModels.Manuf) ON CartType.Id = CartModels.Type) INNER JOIN "
                        "TovarsSpec ON CartModels.Id = TovarsSpec.Id_main GROUP BY CartModels.Id, CartModels.Name, "
                        "CartManuf.Name, CartType.Name ORDER BY CartModels.Name ");
}

QString TemplateSpecChoice(std::int32_t templateModelId) {
  // The combo runs the text itself; the model is a number of the program's own.
  return QStringLiteral("SELECT TovarsSpec.Id,TovarsSpecType.Id, TovarsSpecType.Name, TovarsSpec.Version, "
                        "TovarSpecStatus.Name FROM TovarSpecStatus INNER JOIN (TovarsSpecType INNER JOIN TovarsSpec ON "
                        "TovarsSpecType.Id = TovarsSpec.Id_type) ON TovarSpecStatus.Id = TovarsSpec.Id_status Where "
                        "TovarsSpec.Id_main = %1 ORDER BY TovarsSpecType.Name ")
      .arg(templateModelId);
}

QString SpecTypeChoice() {
  return QStringLiteral(" SELECT TovarsSpecType.Id, TovarsSpecType.Name From TovarsSpecType ORDER BY TovarsSpecType.Name ");
}
QString StatusChoice() {
  return QStringLiteral(" SELECT TovarSpecStatus.Id, TovarSpecStatus.Name From TovarSpecStatus ORDER BY TovarSpecStatus.Name");
}
// Groups without goods are left out by the inner join, and the GROUP BY brings a group with many
// goods down to one row.
QString GroupChoice() {
  return QStringLiteral("SELECT TovarsGroupe.Id, TovarsGroupe.Name FROM TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = "
                        "Tovars.Id_main GROUP BY TovarsGroupe.Id, TovarsGroupe.Name ORDER BY TovarsGroupe.Name ");
}
// The outer join offers goods without a matching unit too, with Unit Null. ContentList joins units
// by an inner join, so a content line with such goods does not appear there.
QString GoodsChoice(std::int32_t groupId) {
  return QStringLiteral(" SELECT Tovars.Id, Tovars.Name, TovarsUnit.Name AS Unit FROM TovarsUnit RIGHT JOIN Tovars ON "
                        "TovarsUnit.Id = Tovars.Id_unit Where Tovars.Id_main = %1 ORDER BY Tovars.Name ")
      .arg(groupId);
}

// Ends in one of three ways: no words give an untouched result, one to three words give a query,
// and more than three give only the shortened text in cut.
ModelSeek SeekModels(const QString& typed) {
  ModelSeek seek;
  // Splitting drops empty parts, so leading, trailing or doubled spaces add no words.
  const QStringList words = typed.split(u' ', Qt::SkipEmptyParts);
  if (words.isEmpty()) return seek;
  if (words.size() > 3) {
    // For "laser 12 A X" cut becomes "laser 12 A", and no query is built.
    seek.cut = words.mid(0, 3).join(u' ');
    return seek;
  }
  cartridge_setup::cartref::Query q{QStringLiteral("SELECT CartModels.Id, CartModels.Name, (CartModels.Name) AS SEEK FROM CartModels"), {}};
  // Each word adds one condition and one parameter in the same step, which keeps placeholders and
  // values in line. The conditions are joined by AND, so a model must match every word, in
  // whatever order they were typed.
  for (qsizetype i = 0; i < words.size(); ++i) {
    q.sql += i == 0 ? QStringLiteral(" WHERE (CartModels.Name Like ?)") : QStringLiteral(" AND (CartModels.Name Like ?)");
    q.params.emplace_back(LikeContains(words[i]));
  }
  q.sql += QStringLiteral(" ORDER BY CartModels.Name");
  seek.query = q;
  return seek;
}

}  // namespace cartridge_setup::specedit
