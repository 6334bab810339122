#pragma once
// The cartridge transfer window as its printed note (report 21) reads it while it is
// built: the header boxes and the grid by their names (foundation/report_sources/CartBillSource.h).
#include <QPointer>

#include "foundation/report_sources/CartBillSource.h"

class frmCartBill;

class CartBillReportSource final : public printing::CartBillSource {
 public:
  // The loaded transfer window's source; nullptr when it is not loaded.
  static printing::CartBillSource* find();

  QString number() const override;
  vb::Variant dtDate() const override;
  QString txtWorkerFrom() const override;
  QString cbmWorkerTo() const override;
  QString txtRem() const override;
  int rows() const override;
  printing::CartBillLine line(int row) const override;

 private:
  QPointer<frmCartBill> window_;
};
