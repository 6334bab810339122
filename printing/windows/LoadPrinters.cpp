/*
 * Fills a printer combo box so that a selected row leads back to the installed printers' list
 * through its item data, which frmCont's SetPrinterFromCombo reads.
 */
#include "printing/windows/LoadPrinters.h"

#include "ComboBox.h"
#include "printing/Printers.h"

void LoadPrinters(vb::ComboBox* combo, const QString& name) {
  const QStringList printers = InstalledPrinters();
  if (printers.isEmpty()) return;
  combo->Clear();
  int chosen = 0;
  for (int i = 0; i < printers.size(); ++i) {
    combo->AddItem(printers[i]);
    combo->setItemData(combo->NewIndex(), i);
    if (printers[i] == name) chosen = combo->NewIndex();
  }
  combo->setListIndex(chosen);
}
