#include "MainDatabase.h"

#include <QFileInfo>
#include <memory>
#include <stdexcept>

#include "Recordset.h"
#include "TempDatabase.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"

namespace testsupport {

QString installedMainDatabase() {
  static std::unique_ptr<QTemporaryDir> dir;
  if (!dir) {
    dir = std::make_unique<QTemporaryDir>();
    InstallMainDatabase(dir->filePath(QStringLiteral("server.yex")), kAdministratorPassword);
  }
  return dir->filePath(QStringLiteral("server.yex"));
}

QString upgradedMainDatabase() {
  const QString path = QStringLiteral(KARVO_UPGRADED_DATABASE);
  if (!QFileInfo::exists(path)) throw std::runtime_error("the tests' upgraded main database was not made: " + path.toStdString());
  return path;
}

QStringList mainRows(const QString& sql, const dao::Params& params) { return testutils::rowsOf(MainDb, sql, params); }

void runOnMain(const QStringList& statements) {
  for (const QString& sql : statements) MainDb.Execute(sql, dao::dbFailOnError);
}

QStringList MainDatabaseTest::messages() const {
  QStringList out;
  for (const auto& m : dialogs.messages()) out << m.prompt;
  return out;
}

}  // namespace testsupport
