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
  // Moves the loaded model to another manufacturer; nothing else of the row changes and
  // no web-exchange stamp is written. Errors go to the caller.
  void setManuf(std::int32_t manufId);
  // The number of the model's спецификации, every type, version and status (model 0:
  // the loaded model). Errors go to the caller.
  std::int32_t TotalSpec(std::int32_t modelId);

  // Gives the loaded model a copy of every active спецификация of the template model:
  // the same type, inactive (status 2), version 1, the remark (cut to 255 characters),
  // and the template's lines with the remark added to theirs. True also when the
  // template has no active спецификация; an error is shown titled " SpecCopy", nothing
  // of the copy stays, and the result is False.
  bool SpecCopy(std::int32_t templateModelId, const QString& remark);
  // The same without the error box, for a caller that copies inside its own posting:
  // the number of спецификации added. Errors go to the caller.
  int CopyActiveSpecs(std::int32_t templateModelId, const QString& remark);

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
