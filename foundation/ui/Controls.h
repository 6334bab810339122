#pragma once
// The control libraries that come with the program and its forms use: libPelmora.so
// (the combo box ocxComboBox). A form holding such a control does not load while its
// library is not registered, and the program never registers one on its own: the
// installation step does, through RegisterControls.
#include <QString>

// The control library files, in the program folder.
QString PelmoraLibraryPath(const QString& programFolder);

// Registers every control library of the program folder in the class registry. Raises
// vb::Error naming the library that could not be registered.
void RegisterControls(const QString& programFolder);
void RegisterControls();
