#pragma once
// The printers installed on this workstation, by device name: what the printer lists of
// the options offer and what the printed forms are sent to.
#include <QString>
#include <QStringList>
#include <optional>

namespace vb {
class ComboBox;
}

// Every installed printer's device name, in the order the system lists them.
QStringList InstalledPrinters();
// The system's default printer, "" when there is none.
QString DefaultPrinterName();
// Fills the combo box with every installed printer's device name (item data = its
// position in the list) and selects the one named, else the first; with no printer
// installed the combo box is left as it was.
void LoadPrinters(vb::ComboBox* combo, const QString& name);

// The program's current printer: what the printed pages and the label sheets go to.
// At start it is the system's default printer.
QString CurrentPrinterName();
void setCurrentPrinterName(const QString& name);
// Makes the installed printer of exactly that device name (case counts) the current
// one. When none has it: "Принтер <name> не найден в списке доступных принтеров!" and
// false; the current printer stays as it was.
bool SetPrinterbyName(const QString& name);

// Tests: the printers this workstation is taken to have; nullopt gives the real ones.
// The current printer goes back to the (new) default.
void setInstalledPrintersForTests(std::optional<QStringList> names, const QString& defaultName = {});
