// The schema upgrade's conversions of old rows, done by the records that own those rows.
#include "app/Catalogue.h"
#include "cartridges/clsCart.h"
#include "exchange/DataRepair.h"
#include "foundation/SchemaConversions.h"
#include "service_centre/clsCartApp.h"

void ConnectSchemaConversions() {
  SchemaConversions c;
  c.fillCardTableClients = FillCardTableClients;
  c.setWorkDate = SetWorkDate;
  c.repairOfGoodsLine = [](std::int32_t card, const vb::Date& day) {
    clsCartApp app;
    const std::int32_t repair = app.LastWorkBeforDate(day, card);
    return repair != 0 ? repair : app.LastWork(card);
  };
  // A fresh object for every card: one that finds no card must not answer with the
  // card of an earlier line.
  c.newestCartWork = [](std::int32_t card) {
    clsCart cart;
    cart.setInit(card);
    return cart.Init() == card ? cart.WorkLast() : 0;
  };
  setSchemaConversions(std::move(c));
}
