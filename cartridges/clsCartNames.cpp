// What a card tells of itself: its owner, its barcode, its model and the model's maker.
#include "Recordset.h"
#include "cartridges/clsCart.h"
#include "cartridges/clsModel.h"
#include "clients/clsClient.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"

namespace {


// The first field of the query's first row as text, "" for none or Null.
QString firstText(const QString& sql, const dao::Params& params) {
  // Only the first row is read, so a query that can match several rows needs an ORDER BY to make
  // the answer definite.
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  return rs.Eof() ? QString() : textOf(rs(0).Value());
}

}  // namespace

// Of several advices marked as default, the one with the lowest ID is taken. The fixed text stands
// in only when no row is marked.
QString clsCart::DefaultAdvice() {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT CartCardsAdvice.Name FROM CartCardsAdvice WHERE CartCardsAdvice.[Default] = True "
                     "ORDER BY CartCardsAdvice.ID"),
      dao::dbOpenSnapshot);
  return rs.Eof() ? QStringLiteral("Заправка") : textOf(rs(0).Value());
}

QString clsCart::ModelName() {
  if (init_ == 0) return QString();
  clsModel model;
  model.setInit(ModelCode());
  return textOf(model.Field(QStringLiteral("Name")));
}

QString clsCart::ManufName() {
  if (init_ == 0) return QString();
  // The inner join drops a model whose Manuf matches no row of CartManuf, and the result is then
  // "".
  return firstText(QStringLiteral("SELECT CartManuf.Name FROM CartModels INNER JOIN CartManuf ON CartModels.Manuf = "
                                  "CartManuf.Id WHERE CartModels.Id = ?"),
                   {ModelCode()});
}

// The text goes out unconverted: the forecast trims it, takes an empty one as 2 cycles and turns
// any other into a number.
QString clsCart::modelCycles() {
  clsModel model;
  model.setInit(ModelCode());
  return textOf(model.Field(QStringLiteral("Cycles")));
}

QString clsCart::ModelCycles() { return modelCycles(); }

QString clsCart::Resource() { return modelCycles(); }

QString clsCart::OwnerName() {
  return firstText(QStringLiteral("SELECT Clients.Name FROM Clients WHERE Clients.ID = ?"), {Client()});
}

QString clsCart::BarCode() { return holdsRow() ? textOf(cardField("BarCode")) : QString(); }

QString clsCart::ClientCode() { return holdsRow() ? textOf(cardField("Client")) : QString(); }

QString clsCart::ClientName() {
  if (!holdsRow()) return QString();
  clsClient owner;
  owner.setInit(Client());
  return owner.Name();
}

// Null and empty both become 0, so callers read 0 as a card without a client.
std::int32_t clsCart::Client() {
  const vb::Variant c = cardField("Client");
  return c.isNull() || c.isEmpty() ? 0 : c.toLong();
}

void clsCart::setClient(std::int32_t clientId) {
  // Without a card or a held row the call does nothing and tells nobody.
  if (init_ < 1 || !holdsRow()) return;
  // The edit must be open before the field is assigned, and Update then stores it. ClientUpdate
  // differs: it changes a work as well and writes a journal line.
  EditAsStored(card_);
  card_("Client") = vb::Variant(clientId);
  card_.Update();
}

// The newest work is the one with the highest Id, whatever its dates. The LEFT JOIN keeps a work
// without a спецификация in the running: if it is the newest, the answer is 0 and not the type of
// an older work.
std::int32_t clsCart::WorkLastType() {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT TOP 1 TovarsSpec.Id_type FROM CartCardsTable LEFT JOIN TovarsSpec ON CartCardsTable.Spec = "
                     "TovarsSpec.Id WHERE CartCardsTable.Id_main = ? ORDER BY CartCardsTable.Id DESC"),
      dao::dbOpenSnapshot, 0, {init_});
  if (rs.Eof()) return 0;
  const vb::Variant type = rs(0).Value();
  return type.isNull() || type.isEmpty() ? 0 : type.toLong();
}
