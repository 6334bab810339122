/*
 * Starts a Python script as a separate process and turns the JSON it prints into objects that
 * tests look up by cell reference. dump and parts parse what runProbe returns, while make wants
 * only the file the script leaves behind. expectCells reports mismatches as test failures and
 * carries on with the next cell.
 */
#include "XlsxProbe.h"

#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

#include "VbError.h"

namespace xltest {

namespace {
QByteArray runProbe(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(XLSX_PROBE_SCRIPT)} + args);
  // Also true when Python cannot be started or is not done after 60 seconds. The empty result then
  // parses to an empty object, so lookups in it find nothing.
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

QJsonObject parts(const QString& xlsx) {
  return QJsonDocument::fromJson(runProbe({QStringLiteral("parts"), xlsx})).object();
}

QJsonObject cell(const QJsonObject& dump, const char* ref) {
  return dump["cells"].toObject()[QLatin1String(ref)].toObject();
}

void expectCells(const QJsonObject& dump, std::initializer_list<ExpectedCell> cells) {
  for (const ExpectedCell& c : cells) {
    SCOPED_TRACE(c.ref);
    const QJsonObject o = cell(dump, c.ref);
    if (!c.type) {
      EXPECT_TRUE(o["value"].isNull() || o["value"].isUndefined());
      continue;
    }
    EXPECT_EQ(o["type"].toString(), QString::fromUtf8(c.type));
    if (c.value.isDouble()) EXPECT_EQ(o["value"].toDouble(), c.value.toDouble());
    else EXPECT_EQ(o["value"], c.value);
  }
}

int raisedNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return e.number();
  }
  return 0;
}

}  // namespace xltest
