#pragma once
// What the source rules read of a file.
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace sources {

// The source with its comments and the contents of its text and character literals
// blanked out; the lines stay where they were.
QString codeOnly(const QString& s);
// The source with only its comments blanked out; the lines stay where they were.
QString withoutComments(const QString& s);

// The line of a position in a text (the first is 1).
int lineAt(const QString& s, qsizetype at);

// Whether a file of the tree (relative to its root) is left out of a rule: build and
// hidden folders, and the tests' folders (tests/ and */tests/), whose sources are the
// fixtures' own.
bool passedOver(const QString& path);

// Every .h and .cpp under root (or only in it), relative to it, sorted; the files passed
// over left out.
QStringList sourcesUnder(const QString& root, bool recursive = true);

// The sources of the system's own code under root: the platform's stand-ins and the
// benchmarks, which write as their tests ask, left out.
QStringList systemSourcesUnder(const QString& root);

// A file's text; empty when it cannot be read.
QString readSource(const QString& path);

// The end of the block whose "{" is at open (one past its "}"), or the text's end.
qsizetype blockEnd(const QString& code, qsizetype open);

// Whether a word before a parenthesis and a brace opens no function's body (if, for, …).
bool notAFunction(const QString& name);

// The classes the code of the files (file → its code only) derives from base, directly
// or through others, base itself among them.
QSet<QString> classesDerivedFrom(const QMap<QString, QString>& code, const QString& base);

}  // namespace sources
