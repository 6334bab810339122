#pragma once
// What the source rules read of a file.
#include <QString>

namespace sources {

// The source with its comments and the contents of its text and character literals
// blanked out; the lines stay where they were.
QString codeOnly(const QString& s);

// The line of a position in a text (the first is 1).
int lineAt(const QString& s, qsizetype at);

// Whether a file of the tree (relative to its root) is left out of a rule: build and
// hidden folders, and the tests' folders (tests/ and */tests/), whose sources are the
// fixtures' own.
bool passedOver(const QString& path);

}  // namespace sources
