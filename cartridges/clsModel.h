#pragma once
// clsModel: a cartridge model (a CartModels row) and the selling prices of its works.
#include <QString>
#include <cstdint>

#include "Variant.h"

class clsModel {
 public:
  // Opens the model; an id without a row leaves the object as it was.
  void setInit(std::int32_t modelId);
  std::int32_t Init() const { return init_; }
  // A field of the loaded model; Empty when none is loaded.
  vb::Variant Field(const QString& name);

  // The selling price of the model's work of that спецификация type in that price
  // column (0: the base price), from the model's active спецификация; 0 when there is
  // none. PriceForSpecVK is the same for exchange-fund cartridges.
  double PriceForSpec(std::int32_t specTypeId, std::int32_t priceColumn);
  double PriceForSpecVK(std::int32_t specTypeId, std::int32_t priceColumn);
  // Stores the selling price of the model's work of that type in its active
  // TovarsSpec row, which is made when the model has none; the price column is not used.
  void setPriceForSpec(std::int32_t specTypeId, std::int32_t priceColumn, double price);
  // The price of the work for that client: the exchange-fund price for a contract client
  // (for a given card, only when it is an exchange-fund cartridge), else the client's
  // column price.
  double PriceForSpecSelect(std::int32_t specTypeId, std::int32_t clientId, std::int32_t cardId);

 private:
  double price(const char* field, std::int32_t specTypeId, std::int32_t priceColumn);
  std::int32_t init_ = 0;
};
