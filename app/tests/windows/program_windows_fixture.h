#pragma once
// The program's windows on the test's main database, as a login leaves them for the
// administrator: the controls and the program's parts registered, the worker in setting 25.
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include "ComRegistry.h"
#include "MainDatabase.h"
#include "Dialogs.h"
#include "Form.h"
#include "app/Catalogue.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/ui/Controls.h"

class ProgramWindowsTest : public testsupport::MainDatabaseTest {
 protected:
  // The administrator's worker id, the login done.
  QString startAsAdministrator() {
    vb::setAppTitle(QStringLiteral("Karvo"));
    UserStatus = 1;
    EditCell = {};
    com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    RegisterProgramParts();
    const QString worker = rows("SELECT Min(Id) FROM Workers").value(0);
    SetPar(25, worker);
    return worker;
  }
  // The administrator logged in, his id and name the windows' current worker.
  QString loginAdministrator() {
    const QString worker = startAsAdministrator();
    setCurrentWorkerSource([worker] { return worker; }, [] { return QStringLiteral("Администратор"); });
    return worker;
  }
  void TearDown() override {
    vb::Forms::destroyAll();
    setCurrentWorkerSource(nullptr, nullptr);
    com::setRegistryPath(QString());
  }
  QTemporaryDir registry;
};
