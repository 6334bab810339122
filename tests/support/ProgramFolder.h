#pragma once
// A program folder of the test's own, where the program keeps its settings file
// (stv.yex) and its main database (Server/server.yex). While it lives it is the
// program's folder; when it goes, both databases are closed, MainDb and SettingsDb let
// go and the program folder forgotten.
#include <QString>
#include <QTemporaryDir>

#include "Database.h"

namespace testsupport {

class ProgramFolder {
 public:
  enum class Settings { Create, Leave };
  // Settings::Create makes the settings file and opens it as SettingsDb; Leave lets the
  // program's start make it.
  explicit ProgramFolder(Settings settings = Settings::Create);
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  QString path() const { return dir_.path(); }
  QString filePath(const QString& name) const { return dir_.filePath(name); }

  // Copies the database file into the folder as its main database and opens it as MainDb.
  void openMainCopy(const QString& file);
  // Opens this database as MainDb (a small database of the test's own tables, which
  // stays the test's to close).
  void useMain(const dao::Database& db);

 private:
  QTemporaryDir dir_;
  bool ownsMain_ = false;
};

}  // namespace testsupport
