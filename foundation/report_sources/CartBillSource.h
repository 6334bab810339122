#pragma once
// The cartridge transfer window as its note reads it.
#include <QString>

#include "Variant.h"

namespace printing {

// The cartridge transfer window ("frmCartBill") as report 21 reads it: fgrWork columns 3
// barcode, 4 manufacturer, 5 type, 6 model, 7 owner, 8 the line's remark.
class CartBillSource {
 public:
  virtual ~CartBillSource() = default;
  virtual QString number() const = 0;  // CurrentCartBill
  virtual vb::Variant dtDate() const = 0;
  virtual QString txtWorkerFrom() const = 0;
  virtual QString cbmWorkerTo() const = 0;
  virtual QString txtRem() const = 0;
  virtual int fgrWorkRows() const = 0;
  virtual QString fgrWork(int row, int col) const = 0;
};

}  // namespace printing
