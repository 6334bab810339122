// What the accounts read of an apparatus card: its model and the charge of a repair.
#include "Recordset.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "service_centre/clsCartApp.h"

void clsCartApp::setInit(std::int32_t cardId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AppCards.Id, AppCards.Model FROM AppCards WHERE AppCards.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(cardId)});
  if (rs.Eof()) return;
  kodC_ = rs(0).Value().toLong();
  const vb::Variant model = rs(1).Value();
  model_ = model.isNull() || model.isEmpty() ? 0 : model.toLong();
}

QString clsCartApp::ModelFull() {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT AppTypes.Name, CartManuf.Name, AppModels.Name FROM ((AppCards INNER JOIN AppModels ON "
                     "AppCards.Model = AppModels.Id) INNER JOIN AppTypes ON AppModels.Type = AppTypes.Id) INNER JOIN "
                     "CartManuf ON AppModels.Manuf = CartManuf.Id WHERE AppCards.Id = ?"),
      dao::dbOpenSnapshot, 0, {vb::Variant(kodC_)});
  if (rs.Eof()) return QString();
  QStringList parts;
  for (int i = 0; i < 3; ++i) {
    const vb::Variant v = rs(i).Value();
    parts << (v.isNull() ? QString() : v.toString());
  }
  return parts.join(u' ');
}

double clsCartApp::PriceRepareTotal(std::int32_t repairId) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Sum(AppRepaireTovars.QTY*AppRepaireTovars.Price) AS SS FROM AppRepaireTovars "
                     "WHERE AppRepaireTovars.Id_main = ?"),
      dao::dbOpenSnapshot, 0, {vb::Variant(repairId)});
  const vb::Variant sum = rs.Eof() ? vb::Variant() : rs(0).Value();
  return sum.isNull() || sum.isEmpty() ? 0 : rounding::halfEven(sum.toDouble(), 2);
}

QString clsCartApp::WorkLastDate(std::int32_t repairId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AppRepair.DateLast FROM AppRepair WHERE AppRepair.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(repairId)});
  if (rs.Eof()) return QString();
  const vb::Variant d = rs(0).Value();
  return d.isNull() || d.isEmpty() ? QStringLiteral("0") : d.toString();
}
