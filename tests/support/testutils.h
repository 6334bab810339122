#pragma once
// Helpers shared by the test executables.
#include <QString>
#include <functional>
#include <ostream>

namespace testutils {
// The source tree (for fixture files), from KARVO_SOURCE_DIR that CTest sets.
QString sourceDir();
// The number of the error that the call raises, 0 when it raises none.
int errorOf(const std::function<void()>& f);
}  // namespace testutils

// Test failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
