#pragma once
// What every model answers, a cartridge model's (clsModel) or an apparatus model's
// (clsModelApp): the account window holds a ModelRecord when it binds a client's
// unbilled works or repairs to a document line. The members stand in the order of the
// cartridge model's member list; an apparatus model answers those that mean nothing for
// apparatus with 0, "" or False and does nothing in the others.
#include <QString>
#include <cstdint>

#include "Variant.h"

class ModelRecord {
 public:
  virtual ~ModelRecord() = default;

  // The loaded model's id, 0 for none; an id without a row keeps the previous one.
  virtual std::int32_t Init() const = 0;
  virtual void setInit(std::int32_t modelId) = 0;
  // A field of the loaded model by name, Empty without a row; writing stores it.
  virtual vb::Variant Field(const QString& name) = 0;
  virtual void setField(const QString& name, const vb::Variant& value) = 0;
  virtual void DeleteModel() = 0;
  // The model's cards, counted and stored in the model (model 0: the loaded one).
  virtual std::int32_t TotalCards(std::int32_t modelId) = 0;
  // The names of the model's maker and type: "" without a row, "No" when missing.
  virtual QString ManufName() = 0;
  virtual QString TypeName() = 0;
  // Fills in the cartridge's life cycle.
  virtual std::int16_t CountCycles() = 0;
  // The model's specifications: all of them, and the active ones.
  virtual std::int32_t TotalSpec(std::int32_t modelId) = 0;
  // 4 no specification or newest work after this quarter, 3 no work, 2 in use.
  virtual std::int16_t Status(std::int32_t modelId) = 0;
  virtual std::int32_t TotalActiveSpec(std::int32_t modelId) = 0;
  // The latest issue of a work on the model's cards as text, "" when none.
  virtual QString LastWork(std::int32_t modelId) = 0;
  virtual std::int32_t Manuf() = 0;
  // Moves the model to another maker while it is still the maker the window read
  // (`asRead`), else error 3197 (3167 for a model gone), nothing written.
  virtual void setManuf(std::int32_t manufId, std::int32_t asRead) = 0;
  virtual std::int16_t Cycles() = 0;
  // The selling price of the model's work of that specification type in that price
  // column; storing one writes the base price while it still is the price the window
  // read (`asRead`), else error 3197 (3167 for a price gone meanwhile), nothing written.
  virtual double PriceForSpec(std::int32_t specTypeId, std::int32_t priceColumn) = 0;
  virtual void setPriceForSpec(std::int32_t specTypeId, std::int32_t priceColumn, double price, double asRead) = 0;
  // Binds the client's oldest unbilled works (repairs) of the model to the act line:
  // all the quantity asked for, or none; the quantity counts down to 0.
  virtual bool СписатьFIFOWH(std::int16_t& quantity, std::int32_t clientId, std::int32_t actLineId,
                              bool showMessage) = 0;
  // The client's unbilled works (repairs) on cards of the model.
  virtual std::int32_t CountWH(std::int32_t clientId) = 0;
  virtual double PriceForSpecSelect(std::int32_t specTypeId, std::int32_t clientId, std::int32_t cardId) = 0;
  virtual double PriceForSpecVK(std::int32_t specTypeId, std::int32_t priceColumn) = 0;
  virtual bool SpecCopy(std::int32_t sourceModelId, const QString& remark) = 0;
};
