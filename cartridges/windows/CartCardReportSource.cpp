/*
 * Gives the card's printed sheets the rows of the works tab, the selected work and one text box,
 * read live from the open card window. After find() has tied the shared source to the window, each
 * reader checks again that the window is there. Without it, or on another tab for the grid
 * readers, they return an empty result or -1.
 */
#include "cartridges/windows/CartCardReportSource.h"

#include "FlexGrid.h"
#include "SSTab.h"
#include "TextBox.h"
#include "cartridges/windows/frmCart.h"

printing::CartCardSource* CartCardReportSource::find() {
  auto* window = dynamic_cast<frmCart*>(vb::Forms::find(QString::fromLatin1(frmCart::FormName)));
  if (!window) return nullptr;
  static CartCardReportSource source;
  source.window_ = window;
  return &source;
}

// The grid holds the works only while their tab is shown; another tab's rows are no
// works at all.
bool CartCardReportSource::worksShown() const {
  return window_ && window_->fgrWork && window_->tbDoc && window_->tbDoc->Tab() == frmCart::kWorks;
}

std::vector<printing::CardWorkRow> CartCardReportSource::fgrWork() const {
  std::vector<printing::CardWorkRow> rows;
  if (!worksShown()) return rows;
  const vb::FlexGrid& grid = *window_->fgrWork;
  // Starts at 1 to leave out the header, so grid row 1 becomes element 0.
  for (int r = 1; r < grid.Rows(); ++r)
    rows.push_back({grid.TextMatrix(r, frmCart::kWFirstDate), grid.TextMatrix(r, frmCart::kWWorkerName),
                    grid.TextMatrix(r, frmCart::kWAdvice), grid.TextMatrix(r, frmCart::kWSpecText),
                    grid.TextMatrix(r, frmCart::kWLastDate)});
  return rows;
}

// Shifted by one to index the vector from fgrWork(): grid row 3 gives 2, and the header row gives
// -1, the same as no works shown.
int CartCardReportSource::fgrWorkRow() const { return worksShown() ? window_->fgrWork->Row() - 1 : -1; }

QString CartCardReportSource::txtWork1() const {
  return window_ && window_->txtWork.exists(1) ? window_->txtWork(1)->Text() : QString();
}
