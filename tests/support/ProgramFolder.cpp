/*
 * Swaps the program's global state (its folder, MainDb and SettingsDb) for a test's own and clears
 * it at the end, so two of these objects alive at once would overwrite each other's.
 */
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"
#include "foundation/Settings.h"

namespace testsupport {

ProgramFolder::ProgramFolder(Settings settings) {
  setProgramFolder(dir_.path());
  if (settings == Settings::Create) CreateParFile(QStringLiteral("mdb"));
}

ProgramFolder::~ProgramFolder() {
  if (ownsMain_) MainDb.Close();
  MainDb = dao::Database();
  SettingsDb.Close();
  SettingsDb = dao::Database();
  setProgramFolder(QString());
}

void ProgramFolder::openMainCopy(const QString& file) {
  const QString target = InstalledMainDatabasePath();
  // QFile::copy makes no folders and refuses an existing target, so a second copy into the same
  // folder throws.
  if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
    throw std::runtime_error("cannot copy the main database " + file.toStdString());
  MainDb = dao::OpenDatabase(target);
  ownsMain_ = true;
}

void ProgramFolder::useMain(const dao::Database& db) {
  MainDb = db;
  ownsMain_ = false;
}

}  // namespace testsupport
