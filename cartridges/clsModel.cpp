/*
 * Loads a cartridge model by id, reads and writes its fields, and works out the selling price of a
 * work. setInit comes first: it sets the id and the row flag that the other methods test before
 * they query. Field values are not cached, so each read or write opens the row again by that id.
 * Prices come from the model's active TovarsSpec row, or from its TovarsSpecPrice rows when a
 * price column is given; PriceForSpecSelect picks the column and the kind of price from the client
 * and the card.
 */
#include "cartridges/clsModel.h"

#include "Recordset.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

void clsModel::setInit(std::int32_t modelId) {
  // Kept before the lookup and whatever its result, because setPriceForSpec works from this id and
  // must notice a model that has no row any more.
  asked_ = modelId;
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT CartModels.Id FROM CartModels WHERE CartModels.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(modelId)});
  holdsRow_ = !rs.Eof();
  if (holdsRow_) init_ = rs(0).Value().toLong();
}

vb::Variant clsModel::Field(const QString& name) {
  if (!holdsRow_) return vb::Variant();
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT CartModels.* FROM CartModels WHERE CartModels.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(init_)});
  // The row can have gone since setInit found it, so the flag alone is not enough.
  if (rs.Eof()) return vb::Variant();
  return rs(name).Value();
}

void clsModel::setField(const QString& name, const vb::Variant& value) {
  if (!holdsRow_) return;
  // The field is reached by name through the row, never written into the SQL text.
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT CartModels.* FROM CartModels WHERE CartModels.Id = ?"),
                                           dao::dbOpenDynaset, dao::dbSeeChanges, {vb::Variant(init_)});
  if (rs.Eof()) return;
  // DAO takes a field assignment only between Edit and Update, and drops it if Update is not
  // reached.
  rs.Edit();
  rs(name) = value;
  rs.Update();
}

// The field name goes into the SQL text, so it must stay a literal of the calling code, as "Price"
// and "PriceVK" are; the ids are bound as values.
double clsModel::price(const char* field, std::int32_t specTypeId, std::int32_t priceColumn) {
  if (init_ == 0) return 0;
  dao::Recordset rs =
      priceColumn != 0
          ? MainDb.OpenRecordset(
                QStringLiteral("SELECT TovarsSpecPrice.%1 FROM TovarsSpec INNER JOIN TovarsSpecPrice ON TovarsSpec.Id = "
                               "TovarsSpecPrice.Id_main WHERE TovarsSpec.Id_main = ? AND TovarsSpec.Id_type = ? AND "
                               "TovarsSpec.Id_status = 1 AND TovarsSpecPrice.Id_column = ?")
                    .arg(QLatin1String(field)),
                dao::dbOpenSnapshot, 0, {vb::Variant(init_), vb::Variant(specTypeId), vb::Variant(priceColumn)})
          : MainDb.OpenRecordset(QStringLiteral("SELECT TovarsSpec.%1 FROM TovarsSpec WHERE TovarsSpec.Id_main = ? AND "
                                                "TovarsSpec.Id_type = ? AND TovarsSpec.Id_status = 1")
                                     .arg(QLatin1String(field)),
                                 dao::dbOpenSnapshot, 0, {vb::Variant(init_), vb::Variant(specTypeId)});
  if (rs.Eof()) return 0;
  const vb::Variant p = rs(0).Value();
  // A price row whose price is Null counts as 0, the same as no row.
  return p.isNull() || p.isEmpty() ? 0 : p.toDouble();
}

double clsModel::PriceForSpec(std::int32_t specTypeId, std::int32_t priceColumn) {
  return orErrorBox([&] { return price("Price", specTypeId, priceColumn); },
                    [] { return QStringLiteral("clsModel:PriceForSpec_Get"); }, 0.0);
}

double clsModel::PriceForSpecVK(std::int32_t specTypeId, std::int32_t priceColumn) {
  return orErrorBox([&] { return price("PriceVK", specTypeId, priceColumn); },
                    [] { return QStringLiteral("clsModel:PriceForSpecVK"); }, 0.0);
}

double clsModel::PriceForSpecSelect(std::int32_t specTypeId, std::int32_t clientId, std::int32_t cardId) {
  return orErrorBox(
      [&] {
        if (init_ == 0) return 0.0;
        clsClient client;
        client.setInit(clientId);
        // A client that was not loaded gets column 0, the base price, and no contract.
        const std::int32_t column = client.Init() >= 1 ? client.PriceColumn() : 0;
        bool contract = client.Init() >= 1 && client.Contract();
        if (cardId >= 1) {
          clsCart card;
          card.setInit(cardId);
          // The card can only take the contract price away. A contract client with column 3 and an
          // ordinary card gets PriceForSpec(type, 3); with an exchange-fund card, or with cardId
          // 0, PriceForSpecVK(type, 3).
          contract = contract && card.ExchangeFond();
        }
        return contract ? PriceForSpecVK(specTypeId, column) : PriceForSpec(specTypeId, column);
      },
      [] { return QStringLiteral("clsModel:PriceForSpecSelect"); }, 0.0);
}
