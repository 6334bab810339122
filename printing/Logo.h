#pragma once
// The centre's logo, which printed forms show when it is there: the file "Logo.jpg" in
// the folder "Logo" that stands beside the folder of the main database (local setting
// 1), so that every workstation of a shared database prints the same logo. The file
// keeps its name whatever picture format it holds.
#include <QString>

// The logo's folder, with a trailing "/".
QString LogoPath();
// The logo file's full name.
QString LogoFileName();

enum class LogoChange { Installed, NotAPicture };
// Makes the picture file the centre's logo, in place of the one there was. A file that
// is not a picture leaves the logo as it was. Errors (the logo folder cannot be written)
// go to the caller as error 75, the old logo kept.
LogoChange InstallLogo(const QString& file);
// Deletes the logo file; false when there was none.
bool DeleteLogo();
