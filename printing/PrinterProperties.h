#pragma once
// The printer properties of the print container: what CUPS offers for a printer (paper,
// tray, orientation, two-sided printing, colour, copies, quality) with the values in
// force for this user, and the choice stored as this user's defaults of that printer,
// which every CUPS program of the user then prints with. The system-wide defaults of the
// printer are the administrator's and stay as they are (platform/print/CupsPrinters.h).
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "CupsPrinters.h"

namespace printing {

struct PrinterSetting {
  QByteArray keyword;                      // the option's CUPS name
  QString caption;                         // "Бумага", "Копии" …
  std::vector<print::cups::Choice> choices;  // in Russian where the value is a common one; empty for copies
  int minimum = 0;                         // copies: the range
  int maximum = 0;
  QByteArray value;                        // in force: this user's default, else the printer's
};

// The printer's settings as the dialog lists them; nullopt when CUPS does not know the
// printer (or no scheduler runs).
std::optional<std::vector<PrinterSetting>> PrinterSettingsOf(const QString& printer);

// Stores the settings whose value differs from `before` (what the dialog showed) as this
// user's defaults of the printer. Error 75 when the file cannot be written.
void StorePrinterSettings(const QString& printer, const std::vector<PrinterSetting>& before,
                          const std::vector<PrinterSetting>& after);

// Tests: the options a printer is taken to offer (nullopt for an unknown printer); an
// empty function asks CUPS again.
using PrinterOptionsSource =
    std::function<std::optional<std::vector<print::cups::Option>>(const QString& printer)>;
void setPrinterOptionsSourceForTests(PrinterOptionsSource source);

}  // namespace printing
