#pragma once
// The works rating and the forecast window as their printouts read them
// (foundation/report_sources/): their grids' rows by the columns the windows fill. The
// program hands the print container the two finders at start.
#include <QPointer>

#include "foundation/report_sources/ForecastSource.h"
#include "foundation/report_sources/RatingSource.h"

class frmRating;
class frmPrognoz;

class RatingReportSource final : public printing::RatingSource {
 public:
  static printing::RatingSource* find();
  int rowCount() const override;
  printing::RatingRow row(int i) const override;

 private:
  QPointer<frmRating> window_;
};

class ForecastReportSource final : public printing::ForecastSource {
 public:
  static printing::ForecastSource* find();
  int rowCount() const override;
  printing::ForecastRow row(int i) const override;

 private:
  QPointer<frmPrognoz> window_;
};
