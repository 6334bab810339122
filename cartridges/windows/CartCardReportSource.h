#pragma once
// The cartridge card as the passports and the recommendation sheet read it while they
// are built: the works tab's rows by the names of their columns and the work's text box
// (foundation/report_sources/CartCardSource.h). The program hands the print container
// CartCardReportSource::find at start.
#include <QPointer>

#include "foundation/report_sources/CartCardSource.h"

class frmCart;

class CartCardReportSource final : public printing::CartCardSource {
 public:
  // The loaded card window's source; nullptr when it is not loaded.
  static printing::CartCardSource* find();

  std::vector<printing::CardWorkRow> fgrWork() const override;
  int fgrWorkRow() const override;
  QString txtWork1() const override;

 private:
  bool worksShown() const;

  QPointer<frmCart> window_;
};
