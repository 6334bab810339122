#pragma once
// The client card's cartridges as the client card printout reads them.
#include <QString>

namespace printing {

// A cartridge card of the client card's cartridges tab.
struct ClientCartridgeRow {
  QString barCode, entryDate, model, works;
};

// The client card ("Клиент"), its cartridges tab in the order it shows them.
class ClientCartridgesSource {
 public:
  virtual ~ClientCartridgesSource() = default;
  virtual int rowCount() const = 0;
  virtual ClientCartridgeRow row(int i) const = 0;
};

}  // namespace printing
