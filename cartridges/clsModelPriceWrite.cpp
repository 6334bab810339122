// Storing a model's selling price from the cartridge price list.
#include "Recordset.h"
#include "cartridges/clsModel.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Operation.h"
#include "foundation/RowAsRead.h"
#include "JetErrors.h"

void clsModel::setPriceForSpec(std::int32_t specTypeId, std::int32_t, double price, double asRead) {
  bounds::requireMoney(price, QStringLiteral("Цена"));
  try {
    InOneTransaction([&] {
      if (asked_ == 0) return true;
      // The model the price list showed, deleted meanwhile on another workstation: told,
      // and the list is read again.
      if (!bounds::rowExists(QStringLiteral("CartModels"), asked_)) dao::err::raise(dao::err::RecordDeleted);
      dao::Recordset rs = MainDb.OpenRecordset(
          QStringLiteral("SELECT TovarsSpec.* FROM TovarsSpec WHERE TovarsSpec.Id_type = ? AND TovarsSpec.Id_main = ? "
                         "AND TovarsSpec.Id_status = 1"),
          dao::dbOpenDynaset, dao::dbSeeChanges, {specTypeId, asked_});
      // Over the price as read only. With no current row the price is given one: the list
      // may show a price of the model's row of another state. A price the list read from a
      // row another workstation deleted meanwhile, with no row of the type left, is told
      // as the model's is.
      if (!rs.Eof() && !SameFieldValue(rs("Price").Value(), asRead)) dao::err::raise(dao::err::WriteConflict);
      if (rs.Eof() && asRead != 0 &&
          CountOf(QStringLiteral("SELECT Count(*) FROM TovarsSpec WHERE TovarsSpec.Id_type = ? AND TovarsSpec.Id_main = ?"),
                  {specTypeId, asked_}) == 0)
        dao::err::raise(dao::err::RecordDeleted);
      if (rs.Eof()) {
        rs.AddNew();
        rs("Id_main") = vb::Variant(asked_);
        rs("Id_type") = vb::Variant(specTypeId);
        rs("Id_status") = vb::Variant(1);
        rs("Version") = vb::Variant(1);
        rs("Remark") = vb::Variant(QStringLiteral("Создана при определении продажной цены"));
      } else {
        rs.Edit();
      }
      rs("Price") = vb::Variant(price);
      rs.Update();
      return true;
    });
  } catch (const vb::Error& e) {
    if (RowChangedElsewhere(e)) throw;
    vb::showError(e, QStringLiteral("clsModel:PriceForSpec_Let"));
  }
}
