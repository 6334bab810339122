/*
 * Fills the one global AccPos with a single position, either a cartridge work or a repair. Each
 * filler clears the position fields first, then sets the work, group, model, price, quantity and
 * unit. AccPos.Client must be set before AccPosAddCart, which prices by it. As the record is
 * shared, every filling overwrites the last, so a position must be used before the next call.
 */
#include "accounts/AccPos.h"

#include "accounts/WorkCounters.h"
#include "cartridges/clsCart.h"
#include "cartridges/clsModel.h"
#include "clients/clsClient.h"
#include "foundation/Settings.h"
#include "foundation/WorkValues.h"
#include "service_centre/clsCartApp.h"

AccPosRecord AccPos;

void AccPosInit() {
  AccPos.Id_work = 0;
  AccPos.Name.clear();
  AccPos.Groupe = 0;
  AccPos.GroupeName.clear();
  AccPos.Model = 0;
  AccPos.ModelName.clear();
  AccPos.Unit.clear();
  AccPos.QTY = 0;
  AccPos.QTY2 = 0;
  AccPos.Price = 0;
}

namespace {
bool belarus() { return ReadParTotal(37, vb::Variant(1)) == QLatin1String("2"); }
}  // namespace

double CardTableSumSelect(std::int32_t workId, std::int32_t clientId, std::int32_t cardId) {
  clsClient client;
  client.setInit(clientId);
  bool contract = client.Init() >= 1 && client.Contract();
  // With a cardId below 1 the exchange-fund test is skipped, and being a contract client is
  // enough.
  if (contract && cardId >= 1) {
    clsCart card;
    card.setInit(cardId);
    contract = card.ExchangeFond();
  }
  if (!contract) {
    const vb::Variant cost = CardTableSum(workId);
    // A work with no stored cost is priced at 0.
    return cost.isEmpty() || cost.isNull() ? 0 : cost.toDouble();
  }
  clsCart card;
  // The cartridge is found through the work, so this also works without a cardId.
  card.InitByWork(workId);
  if (card.Init() == 0) return 0;
  clsModel model;
  model.setInit(card.ModelCode());
  return model.PriceForSpecVK(card.WorkSpecCode(workId), client.PriceColumn());
}

void AccPosAddCart(std::int32_t cardId, std::int32_t workId, double discount) {
  const bool byCountry = belarus();
  AccPosInit();
  clsCart card;
  card.setInit(cardId);
  AccPos.Id_work = card.WorkSpecCode(workId);
  AccPos.Name = card.WorkSpecName(workId);
  AccPos.Groupe = -1;
  AccPos.GroupeName = QStringLiteral("Картриджи");
  AccPos.Model = card.ModelCode();
  AccPos.ModelName = card.Model();
  if (byCountry && ReadParTotal(40, vb::Variant("0")) == QLatin1String("0")) {
    AccPos.Price = RoundBelarus(CardTableSumSelect(workId, AccPos.Client, cardId));
  } else {
    clsModel model;
    model.setInit(AccPos.Model);
    AccPos.Price = model.PriceForSpecSelect(AccPos.Id_work, AccPos.Client, cardId);
  }
  AccPos.QTY = 1;
  // Equal to QTY: the whole quantity counts as already in a document.
  AccPos.QTY2 = 1;
  AccPos.Unit = QStringLiteral("шт");
  // Taken after any rounding above: 200 at 15 percent gives 170. Zero or a negative discount
  // leaves the price alone.
  if (discount > 0) AccPos.Price = AccPos.Price * (1 - discount / 100);
}

void AccPosAddApp(std::int32_t appCardId, std::int32_t repairId) {
  const bool byCountry = belarus();
  AccPosInit();
  clsCartApp app;
  app.setInit(appCardId);
  AccPos.Id_work = 0;
  AccPos.Name = QStringLiteral("Ремонт");
  AccPos.Groupe = -2;
  AccPos.GroupeName = QStringLiteral("Сервис-центр");
  AccPos.Model = app.ModelCode();
  AccPos.ModelName = app.ModelFull();
  AccPos.Price = app.PriceRepareTotal(repairId);
  // Unlike a cartridge work, the rounding here does not depend on parameter 40.
  if (byCountry) AccPos.Price = RoundBelarus(AccPos.Price);
  AccPos.QTY = 1;
  AccPos.QTY2 = 1;
  AccPos.Unit = QStringLiteral("шт");
}
