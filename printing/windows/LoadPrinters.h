#pragma once
// The printer list of a window.
#include <QString>

namespace vb {
class ComboBox;
}

// Fills the combo box with every installed printer's device name (item data = its
// position in the list) and selects the one named, else the first; with no printer
// installed the combo box is left as it was.
void LoadPrinters(vb::ComboBox* combo, const QString& name);
