#pragma once
// The account window as the printed invoices and acts read it while they are built: its
// header boxes, check boxes and grids by their names (foundation/report_sources/AccountSource.h). The
// program hands the print container AccountReportSource::find at start.
#include <QPointer>

#include "foundation/report_sources/AccountSource.h"

class AccountPage;
class frmAccount;

class AccountReportSource final : public printing::AccountSource {
 public:
  // The loaded account window's source; nullptr when the window is not loaded.
  static printing::AccountSource* find();

  QString ID() const override;
  QString Number() const override;
  vb::Variant dpDate() const override;
  QString Sum() const override;
  QString txSumwPdv() const override;
  QString PDV() const override;
  QString txClient() const override;
  QString txClientTag() const override;
  QString txOrganTag() const override;
  QString txWorker() const override;
  QString txDover() const override;
  QString cbmGoal() const override;
  bool chDateDontPrintInAct() const override;
  bool opA4() const override;
  bool opA5() const override;
  bool chPrintBuyer() const override;
  bool chMater() const override;
  int fgrWorkRows() const override;
  printing::AccountLine fgrWorkLine(int row) const override;
  printing::AccountDocument fgrActSelected() const override;

 private:
  const frmAccount& w() const { return *window_; }
  // The documents page, whose list and print options the documents read.
  const AccountPage& documents() const;
  QPointer<frmAccount> window_;
};
