#pragma once
// clsModel: a cartridge model (a CartModels row): its fields and names, its
// specifications, the selling price of its works, and a client's works on cartridges of
// the model that are not billed yet. The members stand in the order of ModelRecord,
// which the apparatus model answers too.
//
// Assigning an id to Init loads the model; an id without a row keeps the previous id and
// leaves the object without a row (Field, ManufName, TypeName and CountCycles then give
// an empty result). Members without an error handler of their own pass their errors to
// the caller.
#include <QString>
#include <cstdint>

#include "Variant.h"
#include "cartridges/ModelRecord.h"

class clsModel : public ModelRecord {
 public:
  std::int32_t Init() const override { return init_; }
  void setInit(std::int32_t modelId) override;
  // A field of the loaded model; Empty without a row. Writing stores the value into the
  // row (nothing without one).
  vb::Variant Field(const QString& name) override;
  void setField(const QString& name, const vb::Variant& value) override;
  // Deletes the loaded model's row.
  void DeleteModel() override;
  // Counts the cards of the model (an id not 0 loads that model first), stores the
  // count in the model's TotalCards and returns it.
  std::int32_t TotalCards(std::int32_t modelId) override;
  QString ManufName() override;
  QString TypeName() override;
  std::int16_t CountCycles() override;
  // The number of the model's спецификации, every type, version and status (model 0:
  // the loaded model). Errors go to the caller.
  std::int32_t TotalSpec(std::int32_t modelId) override;
  std::int16_t Status(std::int32_t modelId) override;
  std::int32_t TotalActiveSpec(std::int32_t modelId) override;
  QString LastWork(std::int32_t modelId) override;
  // The model's maker; writing moves the loaded model to another manufacturer (nothing
  // else of the row changes and no web-exchange stamp is written).
  std::int32_t Manuf() override;
  void setManuf(std::int32_t manufId, std::int32_t asRead) override;
  std::int16_t Cycles() override;
  // The selling price of the model's work of that спецификация type in that price
  // column (0: the base price), from the model's active спецификация; 0 when there is
  // none: a column without its price row gives 0, not the base price. PriceForSpecVK is
  // the same for exchange-fund cartridges.
  double PriceForSpec(std::int32_t specTypeId, std::int32_t priceColumn) override;
  // Stores the selling price of the model's work of that type in its active
  // TovarsSpec row, which is made when the model has none; the price column is not used.
  // A price another workstation changed since it was read (`asRead`) raises 3197 to the
  // caller; a model another workstation deleted, or a price read (not 0) whose model has
  // no спецификация of the type any more, 3167; nothing is written then. Other errors
  // are shown in the record's box.
  void setPriceForSpec(std::int32_t specTypeId, std::int32_t priceColumn, double price, double asRead) override;
  // Binds the client's oldest unbilled works on cards of the model (by reception) to the
  // act line, in one transaction: exactly the quantity asked for, each issued today
  // when it was not issued yet, and the quantity counts down to 0. When the client has
  // fewer such works, or the quantity is not above 0, nothing is bound and, with the
  // flag, "На складе работ картриджей <model> клиента <client> : <count>" is shown
  // (titled with the maker's name). An error is shown titled "clsModel:СписатьFIFOWH",
  // binds nothing and leaves the quantity as it was.
  bool СписатьFIFOWH(std::int16_t& quantity, std::int32_t clientId, std::int32_t actLineId, bool showMessage) override;
  // The client's unbilled works on cards of the model: those of the cards the client
  // owns now, whatever client the works name. An error is shown titled " CountWH".
  std::int32_t CountWH(std::int32_t clientId) override;
  // The price of the work for that client: the exchange-fund price for a contract client
  // (for a given card, only when it is an exchange-fund cartridge), else the client's
  // column price.
  double PriceForSpecSelect(std::int32_t specTypeId, std::int32_t clientId, std::int32_t cardId) override;
  double PriceForSpecVK(std::int32_t specTypeId, std::int32_t priceColumn) override;
  // Gives the loaded model a copy of every active спецификация of the template model:
  // the same type, inactive (status 2), version 1, the remark (cut to 255 characters),
  // and the template's lines with the remark added to theirs. True also when the
  // template has no active спецификация; an error is shown titled " SpecCopy", nothing
  // of the copy stays, and the result is False.
  bool SpecCopy(std::int32_t templateModelId, const QString& remark) override;
  // The same without the error box, for a caller that copies inside its own posting:
  // the number of спецификации added. Errors go to the caller.
  int CopyActiveSpecs(std::int32_t templateModelId, const QString& remark);

 private:
  double price(const char* field, std::int32_t specTypeId, std::int32_t priceColumn);
  QString referenceName(const char* table, const char* field);

  std::int32_t init_ = 0;
  bool holdsRow_ = false;
  std::int32_t asked_ = 0;  // the model setInit was asked for, found or not
};
