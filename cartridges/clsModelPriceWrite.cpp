// Storing a model's selling price from the cartridge price list.
#include "Recordset.h"
#include "cartridges/clsModel.h"
#include "foundation/Bounds.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

void clsModel::setPriceForSpec(std::int32_t specTypeId, std::int32_t, double price) {
  bounds::requireMoney(price, QStringLiteral("Цена"));
  doOrErrorBox(
      [&] {
        if (init_ == 0) return;
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT TovarsSpec.* FROM TovarsSpec WHERE TovarsSpec.Id_type = ? AND TovarsSpec.Id_main = ? "
                           "AND TovarsSpec.Id_status = 1"),
            dao::dbOpenDynaset, dao::dbSeeChanges, {specTypeId, init_});
        if (rs.Eof()) {
          rs.AddNew();
          rs("Id_main") = vb::Variant(init_);
          rs("Id_type") = vb::Variant(specTypeId);
          rs("Id_status") = vb::Variant(1);
          rs("Version") = vb::Variant(1);
          rs("Remark") = vb::Variant(QStringLiteral("Создана при определении продажной цены"));
        } else {
          rs.Edit();
        }
        rs("Price") = vb::Variant(price);
        rs.Update();
      },
      [] { return QStringLiteral("clsModel:PriceForSpec_Let"); });
}
