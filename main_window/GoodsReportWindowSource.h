#pragma once
// The main window as the goods reports read it while they are built: its period, the
// components section's filters and the service section's apparatus and client filters
// (foundation/report_sources/GoodsReportSource.h). The program hands the print container
// GoodsReportWindowSource::find at start.
#include <QPointer>

#include "foundation/report_sources/GoodsReportSource.h"

class frmStartN;

class GoodsReportWindowSource final : public printing::GoodsReportSource {
 public:
  // The loaded main window's source; nullptr when it is not loaded.
  static printing::GoodsReportSource* find();

  printing::GoodsFilters goodsFilters() const override;

 private:
  QPointer<frmStartN> window_;
};
