/*
 * Serves the rating and forecast grids to their printouts row by row. Each finder looks its window
 * up among the loaded forms by name and points one static source at it, so a later find re-aims
 * the source an earlier caller still holds. Rows are numbered from 0 without the caption row, and
 * a window closed since the lookup reads as no rows and empty fields.
 */
#include "staff/windows/RatingReportSource.h"

#include <algorithm>

#include "FlexGrid.h"
#include "foundation/Globals.h"
#include "staff/ForecastAnalysis.h"
#include "staff/WorksRating.h"
#include "staff/windows/frmPrognoz.h"
#include "staff/windows/frmRating.h"

namespace {

// The caption takes grid row 0: a grid of 6 rows gives 5, and one without any rows gives 0 instead
// of -1.
int gridRowsBelowCaptions(const vb::FlexGrid* grid) { return grid ? std::max(0, grid->Rows() - 1) : 0; }

// A column the grid does not have reads as empty text. The row is not checked, so callers keep i
// below rowCount().
QString gridCell(const vb::FlexGrid& grid, int row, int col) {
  return col < grid.Cols() ? grid.TextMatrix(row, col) : QString();
}

}  // namespace

printing::RatingSource* RatingReportSource::find() {
  auto* window = dynamic_cast<frmRating*>(vb::Forms::find(QString::fromLatin1(frmRating::FormName)));
  if (!window) return nullptr;
  static RatingReportSource source;
  source.window_ = window;
  return &source;
}

int RatingReportSource::rowCount() const { return window_ ? gridRowsBelowCaptions(window_->fgrWork) : 0; }

printing::RatingRow RatingReportSource::row(int i) const {
  printing::RatingRow r;
  if (!window_ || !window_->fgrWork) return r;
  const vb::FlexGrid& grid = *window_->fgrWork;
  r.manufacturer = gridCell(grid, i + 1, kRatingManuf);
  // The kind is read at each call, so it must still be the one the grid was filled for: the same
  // column numbers are read differently under the two kinds.
  if (RatingKind == kRatingApparatus) {
    r.type = gridCell(grid, i + 1, kRatingAppType);
    r.model = gridCell(grid, i + 1, kRatingAppModel);
    r.count = gridCell(grid, i + 1, kRatingAppCount);
  } else {
    r.model = gridCell(grid, i + 1, kRatingModel);
    r.count = gridCell(grid, i + 1, kRatingCount);
    r.specification = gridCell(grid, i + 1, kRatingSpecType);
  }
  return r;
}

printing::ForecastSource* ForecastReportSource::find() {
  auto* window = dynamic_cast<frmPrognoz*>(vb::Forms::find(QString::fromLatin1(frmPrognoz::FormName)));
  if (!window) return nullptr;
  static ForecastReportSource source;
  source.window_ = window;
  return &source;
}

int ForecastReportSource::rowCount() const { return window_ ? gridRowsBelowCaptions(window_->fgrWork) : 0; }

printing::ForecastRow ForecastReportSource::row(int i) const {
  printing::ForecastRow r;
  if (!window_ || !window_->fgrWork) return r;
  const vb::FlexGrid& grid = *window_->fgrWork;
  r.barCode = gridCell(grid, i + 1, kForecastBarCode);
  r.forecastDate = gridCell(grid, i + 1, kForecastDate);
  r.model = gridCell(grid, i + 1, kForecastModel);
  r.client = gridCell(grid, i + 1, kForecastClient);
  return r;
}
