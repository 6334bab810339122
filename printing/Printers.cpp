/*
 * Answers with the system's printers through Qt, unless g_names holds a list: that list, even an
 * empty one, and g_default then replace both answers.
 */
#include "printing/Printers.h"

#include <QPrinterInfo>

namespace {
std::optional<QStringList> g_names;
QString g_default;
}  // namespace

QStringList InstalledPrinters() { return g_names ? *g_names : QPrinterInfo::availablePrinterNames(); }

QString DefaultPrinterName() { return g_names ? g_default : QPrinterInfo::defaultPrinterName(); }

void setInstalledPrintersForTests(std::optional<QStringList> names, const QString& defaultName) {
  g_names = std::move(names);
  g_default = defaultName;
}
