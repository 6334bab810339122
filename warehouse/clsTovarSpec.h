#pragma once
// A спецификация (TovarsSpec row) as the cartridge card sees it: its type and the
// type's colour.
#include <cstdint>

class clsTovarSpec {
 public:
  // Opens the спецификация; an id without a row leaves the object as it was.
  void setInit(std::int32_t specId);
  std::int32_t Init() const { return init_; }
  // The спецификация's type (Id_type); 0 when none is loaded.
  std::int32_t TypeSpec() const;
  void setTypeSpec(std::int32_t typeId);
  // The colour of the спецификация's type (TovarsSpecType.Color); 0 when none is loaded
  // or the type is missing.
  std::int32_t TypeSpecColor() const;

 private:
  std::int32_t init_ = 0;
};
