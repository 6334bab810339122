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
