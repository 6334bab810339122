/*
 * Answers printer queries from the system, or from a substituted list once one is set, and
 * remembers the program's current printer. The other functions go through InstalledPrinters and
 * DefaultPrinterName, so the substitution reaches them all.
 */
#include "foundation/ui/Printers.h"

#include <QPrinterInfo>

#include "ComboBox.h"
#include "Dialogs.h"

namespace {
std::optional<QStringList> g_names;
QString g_default;
std::optional<QString> g_current;  // unset: the default printer
}  // namespace

QStringList InstalledPrinters() { return g_names ? *g_names : QPrinterInfo::availablePrinterNames(); }

QString DefaultPrinterName() { return g_names ? g_default : QPrinterInfo::defaultPrinterName(); }

void LoadPrinters(vb::ComboBox* combo, const QString& name) {
  const QStringList printers = InstalledPrinters();
  if (printers.isEmpty()) return;
  combo->Clear();
  int chosen = 0;
  for (int i = 0; i < printers.size(); ++i) {
    combo->AddItem(printers[i]);
    // The list position is stored apart from the combo box index, which is asked for through
    // NewIndex.
    combo->setItemData(combo->NewIndex(), i);
    if (printers[i] == name) chosen = combo->NewIndex();
  }
  combo->setListIndex(chosen);
}

// While no printer has been set, the default is looked up on each call, so a changed default is
// followed.
QString CurrentPrinterName() { return g_current ? *g_current : DefaultPrinterName(); }

// Unlike SetPrinterbyName, this takes the name without checking that it is installed.
void setCurrentPrinterName(const QString& name) { g_current = name; }

bool SetPrinterbyName(const QString& name) {
  if (!InstalledPrinters().contains(name, Qt::CaseSensitive)) {
    vb::MsgBox(QStringLiteral("Принтер ") + name + QStringLiteral(" не найден в списке доступных принтеров!"),
               vb::vbExclamation, vb::appTitle());
    return false;
  }
  g_current = name;
  return true;
}

void setInstalledPrintersForTests(std::optional<QStringList> names, const QString& defaultName) {
  g_names = std::move(names);
  g_default = defaultName;
  g_current.reset();
}
