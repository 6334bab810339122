/*
 * Gives the printed cartridge list its rows straight from the client card's grid, so the list
 * holds what the card shows. find aims one shared source at the loaded window, and rowCount and
 * row read through that pointer.
 */
#include "clients/windows/ClientCartridgesReportSource.h"

#include <algorithm>

#include "FlexGrid.h"
#include "clients/windows/frmClient.h"

namespace {

// The cartridges tab's columns (the card's list query after the id and the number).
enum CardColumn { kCardBarCode = 2, kCardEntryDate = 3, kCardModel = 5, kCardWorks = 6 };

}  // namespace

printing::ClientCartridgesSource* ClientCartridgesReportSource::find() {
  auto* window = dynamic_cast<frmClient*>(vb::Forms::find(QString::fromLatin1(frmClient::FormName)));
  if (!window) return nullptr;
  static ClientCartridgesReportSource source;
  source.window_ = window;
  return &source;
}

int ClientCartridgesReportSource::rowCount() const {
  if (!window_ || !window_->fgrWork || window_->currentTab() != frmClient::kCartridges) return 0;
  // Row 0 of the grid is its heading, so record i is read from row i + 1.
  return std::max(0, window_->fgrWork->Rows() - 1);
}

printing::ClientCartridgeRow ClientCartridgesReportSource::row(int i) const {
  printing::ClientCartridgeRow r;
  if (!window_ || !window_->fgrWork) return r;
  const vb::FlexGrid& grid = *window_->fgrWork;
  auto cell = [&](int col) { return col < grid.Cols() ? grid.TextMatrix(i + 1, col) : QString(); };
  r.barCode = cell(kCardBarCode);
  r.entryDate = cell(kCardEntryDate);
  r.model = cell(kCardModel);
  r.works = cell(kCardWorks);
  return r;
}
