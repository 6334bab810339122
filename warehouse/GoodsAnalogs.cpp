/*
 * Keeps the links between interchangeable goods, where one stored row serves both directions. List
 * and Refusal therefore look at both id columns, whichever good was entered first. Add runs
 * Refusal again within its own transaction before inserting, while SetRank writes only over the
 * rank the caller last read. RankOf turns typed text into a value that SetRank and Add can take.
 */
#include "warehouse/GoodsAnalogs.h"

#include <cmath>

#include "Recordset.h"
#include "foundation/Operation.h"
#include "foundation/Bounds.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"

AnalogsQuery GoodsAnalogs::List(std::int32_t good) {
  // %1 is the column joined as the analog, %2 the column matched against the given good.
  const QString select = QStringLiteral(
      "SELECT TovarAnalogs.Id, Tovars.Id, Tovars.Name, TovarsUnit.Name, TovarAnalogs.Rang"
      " FROM (TovarAnalogs INNER JOIN Tovars ON TovarAnalogs.%1 = Tovars.Id) LEFT JOIN TovarsUnit ON Tovars.Id_unit = "
      "TovarsUnit.Id WHERE TovarAnalogs.%2 = ?");
  // For good 5, the row (5, 9) comes from the first half with 9 as the analog, and (3, 5) from the
  // second with 3. Both halves need the same good bound, hence two parameters. Links of equal rank
  // are ordered by their Id.
  return {select.arg(QStringLiteral("Id_tovar_an"), QStringLiteral("Id_tovar")) + QStringLiteral(" UNION ") +
              select.arg(QStringLiteral("Id_tovar"), QStringLiteral("Id_tovar_an")) +
              QStringLiteral(" ORDER BY 5, 1"),
          {vb::Variant(good), vb::Variant(good)}};
}

std::optional<QString> GoodsAnalogs::Refusal(std::int32_t good, std::int32_t analog) {
  if (good == analog) return QStringLiteral("Товар не может быть аналогом самого себя!");
  // The four values test the pair both ways, so a stored (9, 5) also refuses 5 with 9.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Count(*) FROM TovarAnalogs WHERE (Id_tovar = ? AND Id_tovar_an = ?) OR (Id_tovar = ? AND "
                     "Id_tovar_an = ?)"),
      dao::dbOpenSnapshot, 0, {vb::Variant(good), vb::Variant(analog), vb::Variant(analog), vb::Variant(good)});
  if (rs.Fields(0).Value().toLong() > 0) return QStringLiteral("Этот товар уже указан среди аналогов!");
  return std::nullopt;
}

Result<std::int32_t> GoodsAnalogs::Add(std::int32_t good, std::int32_t analog, std::int16_t rank) {
  std::int32_t id = 0;
  Result<std::int32_t> added{InOneTransaction([&] {
    // Asked again inside the write lock: another workstation may have linked them meanwhile.
    if (auto refused = Refusal(good, analog))
      return refuse(::Refusal{*refused, vb::vbInformation, vb::appTitle()});
    for (const std::int32_t item : {good, analog})
      bounds::requireRow(QStringLiteral("Tovars"), item, QStringLiteral("Товар № %1 не найден"));
    // Id = 0 is meant to match no row: the recordset serves only to append.
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT TovarAnalogs.Id, TovarAnalogs.Id_tovar, TovarAnalogs.Id_tovar_an, TovarAnalogs.Rang FROM "
                       "TovarAnalogs WHERE TovarAnalogs.Id = 0"),
        dao::dbOpenDynaset, dao::dbSeeChanges);
    rs.AddNew();
    rs(QStringLiteral("Id_tovar")) = vb::Variant(good);
    rs(QStringLiteral("Id_tovar_an")) = vb::Variant(analog);
    rs(QStringLiteral("Rang")) = vb::Variant(rank);
    rs.Update();
    // After Update the new row is not the current one; the bookmark moves to it so that its own Id
    // is read.
    rs.SetBookmark(rs.LastModified());
    id = rs(QStringLiteral("Id")).Value().toLong();
    rs.Close();
    return true;
  })};
  if (added.done) added.value = id;
  return added;
}

void GoodsAnalogs::SetRank(std::int32_t link, std::int16_t rank, std::int16_t asRead) {
  WriteFieldAsRead(QStringLiteral("TovarAnalogs"), link, QStringLiteral("Rang"), asRead, rank);
}

void GoodsAnalogs::Delete(std::int32_t link) {
  MainDb.Execute(QStringLiteral("DELETE FROM TovarAnalogs WHERE Id = ?"), dao::dbFailOnError, {vb::Variant(link)});
}

std::optional<std::int16_t> GoodsAnalogs::RankOf(const QString& typed) {
  double value = 0;
  if (!vb::parseNumber(typed, value) || !std::isfinite(value)) return std::nullopt;
  // The range is checked before the cast, since converting an out-of-range double to an integer is
  // undefined: 40000 gives nothing.
  if (!bounds::wholeRefusal(value, -32768, 32767).isEmpty()) return std::nullopt;
  return static_cast<std::int16_t>(value);
}
