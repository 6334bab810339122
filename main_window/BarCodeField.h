#pragma once
// The main window's barcode field: a scanner types a code and Enter. In the cartridge
// section the code opens the card it names (or a new card with it), in the barcode work
// mode a worker's code changes the worker, in the service centre a serial number opens
// the apparatus card, and in sales the code printed on an account or its document, or a
// bare account or document number, opens that account. Each section reads the code its
// own way.
#include "main_window/MainWindowPart.h"

class BarCodeField : public MainWindowPart {
 public:
  using MainWindowPart::MainWindowPart;

  void txtBarCode_KeyDown(int& KeyCode, int Shift);
  void cmbClearBC_Click();
  void SetBarCodeAction();
  // The barcode work mode on or off; it starts afresh each time it is chosen.
  void useBarCodeMode(bool on);
};
