#pragma once
// The client card's cartridges tab as the client's cartridge list reads it
// (foundation/report_sources/ClientCartridgesSource.h). The program hands the print container
// ClientCartridgesReportSource::find at start.
#include <QPointer>

#include "foundation/report_sources/ClientCartridgesSource.h"

class frmClient;

class ClientCartridgesReportSource final : public printing::ClientCartridgesSource {
 public:
  // The loaded client card's source; nullptr when it is not loaded.
  static printing::ClientCartridgesSource* find();
  // The rows only while the card shows its cartridges tab.
  int rowCount() const override;
  printing::ClientCartridgeRow row(int i) const override;

 private:
  QPointer<frmClient> window_;
};
