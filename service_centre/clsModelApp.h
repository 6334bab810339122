#pragma once
// clsModelApp: an apparatus model (an AppModels row). It answers the model questions of
// ModelRecord for apparatus: its fields, its maker and type, and a client's repairs of
// the model that no act has billed yet; what means nothing for apparatus gives 0, ""
// or False, or does nothing.
#include <QString>
#include <cstdint>

#include "Variant.h"
#include "cartridges/ModelRecord.h"

class clsModelApp : public ModelRecord {
 public:
  // Loads the model; an id without a row keeps the previous id and leaves the object
  // without a row.
  std::int32_t Init() const override { return kodC_; }
  void setInit(std::int32_t modelId) override;
  // A field of the loaded model, Empty without a row; fields are not written here.
  vb::Variant Field(const QString& name) override;
  void setField(const QString&, const vb::Variant&) override {}
  void DeleteModel() override {}
  std::int32_t TotalCards(std::int32_t) override { return 0; }
  // The maker's and the type's name: "" without a row, "No" when missing or unnamed.
  QString ManufName() override;
  QString TypeName() override;
  std::int16_t CountCycles() override { return 0; }
  std::int32_t TotalSpec(std::int32_t) override { return 0; }
  std::int16_t Status(std::int32_t) override { return 0; }
  std::int32_t TotalActiveSpec(std::int32_t) override { return 0; }
  QString LastWork(std::int32_t) override { return QString(); }
  // The model's maker; writing moves the model to another one.
  std::int32_t Manuf() override;
  void setManuf(std::int32_t manufId, std::int32_t asRead) override;
  std::int16_t Cycles() override { return 0; }
  double PriceForSpec(std::int32_t, std::int32_t) override { return 0; }
  void setPriceForSpec(std::int32_t, std::int32_t, double, double) override {}
  // Binds the client's oldest unbilled repairs of the model (by reception) to the act
  // line, in one transaction: exactly the quantity asked for, each issued today when it
  // was not issued yet, and the quantity counts down to 0. When the client has fewer,
  // or the quantity is not above 0, nothing is bound and, with the flag, "На складе
  // работ над аппаратом <model> клиента <client> : <count>" is shown (titled with the
  // maker's name). An error is shown titled "clsModelApp:clsModel_СписатьFIFOWH ",
  // binds nothing and leaves the quantity as it was.
  bool СписатьFIFOWH(std::int16_t& quantity, std::int32_t clientId, std::int32_t actLineId, bool showMessage) override;
  // The client's unbilled repairs on cards of the model. An error is shown titled
  // "clsModelApp:clsModel_CountWH" and gives 0.
  std::int32_t CountWH(std::int32_t clientId) override;
  double PriceForSpecSelect(std::int32_t, std::int32_t, std::int32_t) override { return 0; }
  double PriceForSpecVK(std::int32_t, std::int32_t) override { return 0; }
  bool SpecCopy(std::int32_t, const QString&) override { return false; }

 private:
  QString referenceName(const char* table, const char* field);

  std::int32_t kodC_ = 0;
  bool holdsRow_ = false;
};
