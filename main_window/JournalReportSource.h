#pragma once
// The main window's journals as their printouts read them (printing::JournalSource):
// the grids fgrWork(0..4) cell by cell as they stand, the period pickers, the filter
// strip's texts and the chosen service and sales views. The program hands the print
// container JournalReportSource::find at start.
#include <QPointer>

#include "printing/ReportSource.h"

class frmStartN;

class JournalReportSource final : public printing::JournalSource {
 public:
  // The loaded main window's source; nullptr when it is not loaded.
  static printing::JournalSource* find();

  int fgrWorkRows(int index) const override;
  QString fgrWork(int index, int row, int col) const override;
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
  QPointer<frmStartN> window_;
};
