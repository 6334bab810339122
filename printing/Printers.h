#pragma once
// The printers installed on this workstation, by device name: what the printer lists
// of the options offer and what the printed forms are sent to.
#include <QString>
#include <QStringList>
#include <optional>

// Every installed printer's device name, in the order the system lists them.
QStringList InstalledPrinters();
// The system's default printer, "" when there is none.
QString DefaultPrinterName();

// Tests: the printers this workstation is taken to have; nullopt gives the real ones.
void setInstalledPrintersForTests(std::optional<QStringList> names, const QString& defaultName = {});
