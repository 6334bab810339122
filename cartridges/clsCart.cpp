#include "cartridges/clsCart.h"

#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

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
