// What refers to a reference row: the counts behind the reference editor's refusals.
#include "cartridges/clsCart.h"
#include "foundation/DataAccess.h"

std::int32_t clsCart::CountManufInCart(std::int32_t manufId) const {
  return CountOf(QStringLiteral("SELECT Count(CartModels.Id) AS CountOfId FROM CartModels WHERE CartModels.Manuf = ?"),
                 {manufId});
}

std::int32_t clsCart::CountTypesInCart(std::int32_t typeId) const {
  return CountOf(QStringLiteral("SELECT Count(CartModels.Id) AS CountOfId FROM CartModels WHERE CartModels.Type = ?"),
                 {typeId});
}

std::int32_t clsCart::CountModelsInCards(std::int32_t modelId) const {
  return CountOf(QStringLiteral("SELECT Count(CartCards.ID) AS CountOfId FROM CartCards WHERE CartCards.Model = ?"),
                 {modelId});
}

std::int32_t clsCart::CountSpec(std::int32_t modelId) const {
  return CountOf(QStringLiteral("SELECT Count(TovarsSpec.Id) AS CountOfId FROM TovarsSpec WHERE TovarsSpec.Id_main = ?"),
                 {modelId});
}

std::int32_t clsCart::CountTypesSpecInCart(std::int32_t specTypeId) const {
  return CountOf(QStringLiteral("SELECT Count(CartCardsTable.Id) AS CountOfId FROM CartCardsTable INNER JOIN TovarsSpec "
                                "ON CartCardsTable.Spec = TovarsSpec.Id WHERE TovarsSpec.Id_type = ?"),
                 {specTypeId});
}

std::int32_t clsCart::CountPositsInSpecInCart(std::int32_t workId) const {
  return CountOf(QStringLiteral("SELECT Count(WHOutput.Id) AS CountOfId FROM WHOutput WHERE WHOutput.Type = 2 AND WHOutput.Id_main = ?"),
                 {workId});
}
