#pragma once
// A warehouse (WH row).
#include <QString>
#include <cstdint>

class clsWH {
 public:
  // Opens the warehouse; an id without a row leaves the object as it was.
  void setInit(std::int32_t whId);
  std::int32_t Init() const { return init_; }
  // The loaded warehouse's name; empty when none is loaded. Setting it changes nothing.
  QString Name() const;

 private:
  std::int32_t init_ = 0;
  QString name_;
};
