#include "service_centre/clsCartApp.h"

#include "Clock.h"
#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/WorkDates.h"

LastRepairRecord LastRepair;

std::int32_t clsCartApp::LastWork(std::int32_t cardId) {
  return orErrorBox(
      [&]() -> std::int32_t {
        const std::int32_t card = cardId == 0 ? kodC_ : cardId;
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT AppRepair.* From AppRepair  Where (((AppRepair.CART) = ?)) ORDER BY AppRepair.Id"),
            dao::dbOpenSnapshot, 0, {vb::Variant(card)});
        if (rs.Eof()) {
          LastRepair = {0, vb::Today(), QString()};
          return 0;
        }
        rs.MoveLast();
        const vb::Variant first = rs("DateFirst");
        LastRepair.DateFirst = first.isNull() ? vb::Date() : first.toDate();
        LastRepair.Id = rs("Id").Value().toLong();
        const vb::Variant number = rs("Number");
        LastRepair.Number = number.isNull() ? QString() : number.toString();
        return LastRepair.Id;
      },
      [] { return QStringLiteral("clsCartApp:LastWork"); }, std::int32_t{0});
}

std::int32_t clsCartApp::LastWorkBeforDate(const vb::Date& day, std::int32_t cardId) {
  return orErrorBox(
      [&]() -> std::int32_t {
        const std::int32_t card = cardId == 0 ? kodC_ : cardId;
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT AppRepair.* From AppRepair  Where (((AppRepair.CART) = ?)) AND AppRepair.DateLast <= ") +
                DateConv(vb::Variant(day)) + QStringLiteral(" ORDER BY AppRepair.DateLast DESC"),
            dao::dbOpenSnapshot, 0, {vb::Variant(card)});
        return rs.Eof() ? 0 : rs("Id").Value().toLong();
      },
      [] { return QStringLiteral("clsCartApp:LastWorkBeforDate"); }, std::int32_t{0});
}
