#pragma once
// The main window's journals as their printouts read them (printing::JournalSource):
// the rows of the grids fgrWork(0..4) as they stand, each cell by the name of its
// column, the period pickers, the filter strip's texts and the chosen service and sales
// views. Which column holds what is known here alone. The program hands the print
// container JournalReportSource::find at start.
#include <QPointer>

#include "foundation/report_sources/JournalSource.h"

class frmStartN;

class JournalReportSource final : public printing::JournalSource {
 public:
  // The loaded main window's source; nullptr when it is not loaded.
  static printing::JournalSource* find();

  int fgrWorkRows(int index) const override;
  printing::CartridgeWorkRow cartridgeRow(int row) const override;
  printing::SpecificationRow specificationRow(int row) const override;
  printing::ExchangeFundRow exchangeFundRow(int row) const override;
  printing::FundMinimumRow fundMinimumRow(int row) const override;
  printing::ServiceRow serviceRow(int row) const override;
  printing::SalesRow salesRow(int row) const override;
  printing::ProfitRow profitRow(int row) const override;
  printing::TaskRow taskRow(int row) const override;
  QString dtBegin() const override;
  QString dtEnd() const override;
  QString cbmGroupe() const override;
  QString cbmGoods() const override;
  QString cbmManuf() const override;
  QString cbmType() const override;
  QString cbTypeS2() const override;
  int opTypeSr() const override;
  int opTypeM() const override;

 private:
  // A cell's text of fgrWork(index); "" outside the grid.
  QString cell(int index, int row, int col) const;

  QPointer<frmStartN> window_;
};
