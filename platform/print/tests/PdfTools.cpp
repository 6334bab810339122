/*
 * Runs a command-line tool, reports a failure to the running test, and splits pdftotext's output
 * into pages.
 */
#include "PdfTools.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace pdftools {

QString run(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  // Waits at most 60 seconds; a tool that could not start also ends up here.
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    ADD_FAILURE() << tool.toStdString() << " did not run: " << p.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList pageTexts(const QString& pdf, bool layout) {
  QStringList args;
  if (layout) args << QStringLiteral("-layout");
  args << pdf << QStringLiteral("-");
  // pdftotext ends each page with a form feed, so the last piece is empty and is dropped.
  return run(QStringLiteral("pdftotext"), args).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}

}  // namespace pdftools
