#pragma once
// The text of a C++ source as the rules read it.
#include <QString>

namespace sources {

// The source with its comments and the contents of its text and character literals
// blanked out; the lines stay where they were.
QString code(const QString& s);

// The line (from 1) of the character at `at`.
int lineAt(const QString& s, qsizetype at);

}  // namespace sources
