#pragma once
// Reading a PDF back with poppler's tools (pdftotext, pdfinfo, pdffonts), as a person
// would check what was printed.
#include <QString>
#include <QStringList>

namespace pdftools {

// The tool's output on the arguments; fails the test (and gives "") when it cannot run.
QString run(const QString& tool, const QStringList& args);
// The text of each page (pdftotext), page 1 first.
QStringList pageTexts(const QString& pdf, bool layout = false);

}  // namespace pdftools
