#pragma once
// Helpers shared by the test executables.
#include <QString>

namespace testutils {
// The source tree (for fixture files), from KARVO_SOURCE_DIR that CTest sets.
QString sourceDir();
}  // namespace testutils
