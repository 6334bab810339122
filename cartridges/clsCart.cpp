#include "cartridges/clsCart.h"

#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"

void clsCart::setInit(std::int32_t cardId) {
  card_ = MainDb.OpenRecordset(QStringLiteral("SELECT CartCards.* From CartCards WHERE CartCards.Id = ?"), dao::dbOpenDynaset,
                               dao::dbSeeChanges, {vb::Variant(cardId)});
  if (!card_.Eof()) init_ = card_("ID").Value().toLong();
}

std::int32_t clsCart::WorkLast() {
  return orErrorBox(
      [&]() -> std::int32_t {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT TOP 1   CartCardsTable.Id FROM CartCardsTable  Where (((CartCardsTable.Id_main) = ?)) "
                           "ORDER BY CartCardsTable.Id DESC "),
            dao::dbOpenSnapshot, 0, {vb::Variant(init_)});
        if (rs.Eof()) return 0;
        const vb::Variant id = rs(0);
        return id.isNull() ? 0 : id.toLong();
      },
      [] { return QStringLiteral("clsCart:WorkLast"); }, std::int32_t{0});
}

void clsCart::ClearLinksEmptyDocs() {
  MainDb.Execute(QStringLiteral("UPDATE CartCardsTable LEFT JOIN AccountAct ON CartCardsTable.Id_actT = AccountAct.Id "
                                "SET CartCardsTable.Id_actT = 0 "
                                "WHERE (((CartCardsTable.Id_actT)>0) AND ((AccountAct.Id) Is Null))"),
                 dao::dbSeeChanges);
}

void clsCart::WorkUpdateDateOut(std::int32_t workId, vb::Date moment) {
  MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET CartCardsTable.LastDate = ? WHERE CartCardsTable.Id = ?"),
                 dao::dbFailOnError, {moment, workId});
  WriteJRN(init_, 9, QStringLiteral("Установка даты выдачи ") + moment.toDisplayText() + QStringLiteral(".Работа ") +
                         QString::number(workId));
}

std::int32_t clsCart::TotalUnitsOnDateLastDate(vb::Date day) {
  const vb::Date from = day.dateOnly();
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Count(CartCardsTable.Id) AS CountOfId FROM CartCardsTable "
                     "WHERE CartCardsTable.LastDate >= ? AND CartCardsTable.LastDate < ? AND CartCardsTable.Spec > 0"),
      dao::dbOpenSnapshot, 0, {from, from.addDays(1)});
  if (rs.Eof()) return 0;
  const vb::Variant n = rs(0).Value();
  return n.isNull() ? 0 : n.toLong();
}
