// The apparatus card's own row: its serial number, owner and model, and the charge of a
// repair that the accounts read.
#include "Recordset.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "service_centre/clsCartApp.h"
#include "service_centre/clsModelApp.h"

// After an id without a row, row_ stands at its end while kodC_ still holds the earlier id. The
// getters that go through rowField then give empty values, but ModelFull, which queries by kodC_,
// still answers for the earlier card.
void clsCartApp::setInit(std::int32_t cardId) {
  row_ = MainDb.OpenRecordset(QStringLiteral("SELECT AppCards.* FROM AppCards WHERE AppCards.Id = ?"), dao::dbOpenDynaset,
                              dao::dbSeeChanges, {vb::Variant(cardId)});
  if (!row_.Eof()) kodC_ = row_("ID").Value().toLong();
}

// Gives Empty without a row, while a field that holds nothing comes back as Null. Callers
// therefore test for both before converting.
vb::Variant clsCartApp::rowField(const char* field) {
  if (!holdsRow()) return vb::Variant();
  return row_(field).Value();
}

std::int32_t clsCartApp::ModelCode() {
  if (kodC_ == 0) return 0;
  const vb::Variant model = rowField("Model");
  return model.isNull() || model.isEmpty() ? 0 : model.toLong();
}

// Loads the model anew at each call. Without a card row ModelCode gives 0, setInit finds no model
// of that id, Field gives Empty and the name becomes "".
QString clsCartApp::Model() {
  clsModelApp model;
  model.setInit(ModelCode());
  const vb::Variant name = model.Field(QStringLiteral("Name"));
  return name.isNull() || name.isEmpty() ? QString() : name.toString();
}

QString clsCartApp::BarCode() {
  const vb::Variant serial = rowField("Serial");
  return serial.isNull() || serial.isEmpty() ? QString() : serial.toString();
}

QString clsCartApp::ClientCode() {
  const vb::Variant client = rowField("Client");
  return client.isNull() || client.isEmpty() ? QString() : client.toString();
}

QString clsCartApp::ModelFull() {
  return orErrorBox(
      [&]() -> QString {
        // The inner joins drop a card whose model, type or maker is missing, which is where the ""
        // comes from. The columns are read by position, since all three are called Name.
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT AppTypes.Name, CartManuf.Name, AppModels.Name FROM ((AppCards INNER JOIN AppModels ON "
                           "AppCards.Model = AppModels.Id) INNER JOIN AppTypes ON AppModels.Type = AppTypes.Id) INNER JOIN "
                           "CartManuf ON AppModels.Manuf = CartManuf.Id WHERE AppCards.Id = ?"),
            dao::dbOpenSnapshot, 0, {vb::Variant(kodC_)});
        if (rs.Eof()) return QString();
        QStringList parts;
        for (int i = 0; i < 3; ++i) {
          const vb::Variant v = rs(i).Value();
          // A Null name stays as an empty part, so its blank remains: type "A", maker Null and
          // model "B" give "A  B" with two blanks.
          parts << (v.isNull() ? QString() : v.toString());
        }
        return parts.join(u' ');
      },
      [] { return QStringLiteral("clsCartApp:ModelFull"); }, QString());
}

double clsCartApp::PriceRepareTotal(std::int32_t repairId) {
  return orErrorBox(
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT Sum(AppRepaireTovars.QTY*AppRepaireTovars.Price) AS SS FROM AppRepaireTovars "
                           "WHERE AppRepaireTovars.Id_repair = ?"),
            dao::dbOpenSnapshot, 0, {vb::Variant(repairId)});
        const vb::Variant sum = rs.Eof() ? vb::Variant() : rs(0).Value();
        // Sum over no lines still returns one row, holding Null, so a repair without lines reaches
        // this test and costs 0. Lines of 1 at 40 and 2 at 5 give 50.
        return sum.isNull() || sum.isEmpty() ? 0.0 : rounding::halfEven(sum.toDouble(), 2);
      },
      [] { return QStringLiteral("clsCartApp:PriceRepareTotal"); }, 0.0);
}

QString clsCartApp::WorkLastDate(std::int32_t repairId) {
  return orErrorBox(
      [&]() -> QString {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT AppRepair.DateLast FROM AppRepair WHERE AppRepair.Id = ?"), dao::dbOpenSnapshot, 0,
            {vb::Variant(repairId)});
        // Testing for the row first keeps a missing repair ("") apart from one without an issue
        // date ("0").
        if (rs.Eof()) return QString();
        const vb::Variant d = rs(0).Value();
        return d.isNull() || d.isEmpty() ? QStringLiteral("0") : d.toString();
      },
      [] { return QStringLiteral("clsCartApp:WorkLastDate"); }, QString());
}
