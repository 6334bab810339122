/*
 * Sets up the process-wide state a benchmark runs on: the Qt platform, the registrations, the
 * program folder and MainDb. A BenchFolder has to outlive a database opened from it, since its
 * scratch folder is deleted with it. copyOf() supplies such a file, and openMainDatabase() then
 * makes it MainDb.
 */
#include "ProgramStart.h"

#include <QCoreApplication>
#include <QFile>

#include "CentreDatabase.h"
#include "ComRegistry.h"
#include "Database.h"
#include "VbError.h"
#include "app/Catalogue.h"
#include "foundation/ui/Controls.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace bench {

void offscreenUnlessAsked() {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
}

void registerProgram() {
  ConnectSchemaConversions();
  RegisterProgramParts();
}

QString centreFile(const QString& given) {
  return ensureCentreDatabase(given.isEmpty() ? defaultCentreDatabasePath() : given);
}

BenchFolder::BenchFolder() {
  setProgramFolder(dir_.path());
  CreateParFile(QStringLiteral("mdb"));
}

void BenchFolder::registerControls() const {
  com::setRegistryPath(dir_.filePath(QStringLiteral("ComRegistry.ini")));
  RegisterControls(QCoreApplication::applicationDirPath());
}

// QFile::copy refuses a name already taken and carries the permissions over, hence owner writing
// set afterwards.
QString BenchFolder::copyOf(const QString& file, const QString& name) const {
  const QString path = dir_.filePath(name);
  if (!QFile::copy(file, path)) throw vb::Error(3000, QStringLiteral("Cannot copy ") + file);
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return path;
}

void openMainDatabase(const QString& path) {
  MainDb = dao::OpenDatabase(path);
  NewDatabaseObjects();
}

}  // namespace bench
