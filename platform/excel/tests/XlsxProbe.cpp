#include "XlsxProbe.h"

#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace xltest {

namespace {
QByteArray runProbe(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(XLSX_PROBE_SCRIPT)} + args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    ADD_FAILURE() << "openpyxl_probe.py " << args.join(u' ').toStdString() << " failed: "
                  << p.readAllStandardError().toStdString();
    return {};
  }
  return p.readAllStandardOutput();
}
}  // namespace

QJsonObject dump(const QString& xlsx) {
  return QJsonDocument::fromJson(runProbe({QStringLiteral("dump"), xlsx})).object();
}

void make(const QString& mode, const QString& xlsx) { runProbe({mode, xlsx}); }

}  // namespace xltest
