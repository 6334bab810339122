// Makes the main database the tests start from, by the program's own code: installed,
// then brought up to date by the schema upgrade as the first start does (its one
// question, whether to date the works, answered No: there are none yet). Run when the
// tests are built; writes the file named by its argument.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "Dialogs.h"
#include "MainDatabase.h"
#include "app/Catalogue.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"
#include "foundation/Settings.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  const QString target = QString::fromLocal8Bit(argv[1]);
  ConnectSchemaConversions();
  bool upgraded = false;
  {
    testsupport::ProgramFolder folder;
    InstallMainDatabase(InstalledMainDatabasePath(), testsupport::kAdministratorPassword);
    MainDb = dao::OpenDatabase(InstalledMainDatabasePath());
    vb::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbNo);
    NewDatabaseObjects();
    upgraded = dialogs.messages().size() == 1 && dialogs.allAnswered();
    for (const auto& m : dialogs.messages()) std::fprintf(stderr, "%s\n", qPrintable(m.prompt));
    MainDb.Close();
    if (upgraded) {
      QFile::remove(target + QStringLiteral(".part"));
      upgraded = QFile::copy(InstalledMainDatabasePath(), target + QStringLiteral(".part"));
    }
  }
  if (!upgraded) {
    std::fprintf(stderr, "make_upgraded_database: the schema upgrade did not run through\n");
    return 1;
  }
  QFile::remove(target);
  return QFile::rename(target + QStringLiteral(".part"), target) ? 0 : 1;
}
