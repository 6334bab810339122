#pragma once
// Helpers shared by the test executables.
#include <QString>
#include <ostream>

namespace testutils {
// The source tree (for fixture files), from KARVO_SOURCE_DIR that CTest sets.
QString sourceDir();
}  // namespace testutils

// Test failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
