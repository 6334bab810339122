#pragma once
// The wage window as the wage printouts read it (foundation/report_sources/WageSource.h): its grid by
// the columns of the method it was filled by, and the request it was filled for. The
// program hands the print container WageReportSource::find at start.
#include <QPointer>

#include "foundation/report_sources/WageSource.h"

class frmWage;

class WageReportSource final : public printing::WageSource {
 public:
  // The loaded wage window's source; nullptr when it is not loaded.
  static printing::WageSource* find();

  int rowCount() const override;
  printing::WageRow row(int i) const override;
  vb::Date periodBegin() const override;
  vb::Date periodEnd() const override;
  std::int32_t worker() const override;

 private:
  QPointer<frmWage> window_;
};
