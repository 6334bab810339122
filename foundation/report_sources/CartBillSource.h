#pragma once
// The cartridge transfer window as its note reads it.
#include <QString>

#include "Variant.h"

namespace printing {

// A cartridge of the transfer as its grid shows it: the barcode, the manufacturer, the
// type, the model, the owner and the line's remark.
struct CartBillLine {
  QString barCode, manufacturer, type, model, owner, remark;
};

// The cartridge transfer window ("frmCartBill") as report 21 reads it: the header boxes,
// and its lines, the grid's rows 1 to rows() - 1 below the captions.
class CartBillSource {
 public:
  virtual ~CartBillSource() = default;
  virtual QString number() const = 0;  // CurrentCartBill
  virtual vb::Variant dtDate() const = 0;
  virtual QString txtWorkerFrom() const = 0;
  virtual QString cbmWorkerTo() const = 0;
  virtual QString txtRem() const = 0;
  virtual int rows() const = 0;
  virtual CartBillLine line(int row) const = 0;
};

}  // namespace printing
