#pragma once
// A program folder of its own for every test: Server/server.yex holding the tables the
// start and the login read, with a few workers, and the workstation's settings file
// made on demand. The program's globals are put back afterwards.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>

#include "Clock.h"
#include "Database.h"
#include "Dialogs.h"
#include "Form.h"
#include "Recordset.h"
#include "TextBox.h"
#include "TempDatabase.h"
#include "Timer.h"
#include "cartridges/clsRegBarCode.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/PasswordHash.h"
#include "foundation/Settings.h"
#include "foundation/ui/Startup.h"
#include "foundation/ui/frmPassword.h"
#include "main_window/MainWindowGlobals.h"
#include "app/Catalogue.h"
#include "foundation/Registry.h"
#include "Menu.h"
#include "ProgramFolder.h"
#include "testutils.h"

namespace starttest {

// The administrator's password; Иванов still has his in clear, as an older database
// kept it.
inline const QString kAdminPassword = QStringLiteral("Secret1");
inline const QString kOldPassword = QStringLiteral("Parol");

inline void makeMainDatabase(const QString& path) {
  dao::Database db = dao::CreateDatabase(path);
  const QStringList statements{
      QStringLiteral("CREATE TABLE CartPar (Id COUNTER, Doc SHORT, Proc TEXT(255))"),
      QStringLiteral("CREATE TABLE WorkerStatus (Id LONG, Status TEXT(50))"),
      QStringLiteral("CREATE TABLE Workers (Id COUNTER, Name TEXT(50), [Password] TEXT(255), StatusId LONG, "
                     "WH LONG, Works LONG)"),
      QStringLiteral("CREATE TABLE WH (Id COUNTER, Name TEXT(50))"),
      QStringLiteral("CREATE TABLE Clients (ID COUNTER, Name TEXT(100))"),
      QStringLiteral("CREATE TABLE tsk_Main (Id COUNTER, DateTask DATETIME, Worker LONG, Client LONG, "
                     "Content TEXT(255), DateExecute DATETIME, Execute SHORT)"),
      QStringLiteral("CREATE TABLE CartCardsTable (Id COUNTER, Id_main LONG, Worker LONG, Spec LONG, "
                     "FirstDate DATETIME)"),
      QStringLiteral("CREATE TABLE WHInputT (Id COUNTER, Id_Worker LONG)"),
      QStringLiteral("CREATE TABLE WHOutputT (Id COUNTER, Id_Worker LONG)"),
      QStringLiteral("CREATE TABLE AppRepair (Id COUNTER, WorkerIn LONG, WorkerOut LONG)"),
      QStringLiteral("INSERT INTO WorkerStatus (Id, Status) VALUES (1, 'Администратор')"),
      QStringLiteral("INSERT INTO WorkerStatus (Id, Status) VALUES (2, 'Работник')"),
      QStringLiteral("INSERT INTO WH (Name) VALUES ('Главный')"),
      QStringLiteral("INSERT INTO WH (Name) VALUES ('Цех')"),
  };
  for (const QString& sql : statements) db.Execute(sql, dao::dbFailOnError);
  struct Worker {
    const char* name;
    vb::Variant password;
    int status;
    int wh;
  };
  const Worker workers[] = {
      {"Администратор", HashPassword(kAdminPassword), 1, 1},
      {"Иванов", kOldPassword, 2, 2},
      {"Гость", QStringLiteral("x"), 3, 1},             // a status that never logs in
      {"Без пароля", vb::Null, 2, 1},                  // no password: not offered
      {"Абрамов", QString(), 4, 1},                     // nor with an empty one
  };
  for (const Worker& w : workers)
    db.Execute(QStringLiteral("INSERT INTO Workers (Name, [Password], StatusId, WH) VALUES (?, ?, ?, ?)"),
               dao::dbFailOnError, {QString::fromUtf8(w.name), w.password, w.status, w.wh});
  db.Close();
}

// Stands in for the main window, whose loading needs the whole database: the worker
// menu the login fills, the current worker read from it, the splash gone at the first
// activation, and who the current worker was then.
class MainWindowDouble : public vb::Form {
 public:
  MainWindowDouble() : Form(QStringLiteral("frmStartN")) {
    mnuWorker = addMenu(QStringLiteral("mnuWorker"), QStringLiteral("Работник"));
  }
  void Form_Load() override {
    setCurrentWorkerSource([this] { return mnuWorker->Tag(); }, [this] { return mnuWorker->Caption(); });
  }
  void Form_Activate() override {
    if (activations++ == 0) workerAtFirstActivation = CurrentWorkerName();
    if (vb::Form* splash = vb::Forms::find(QStringLiteral("frmLoad"))) splash->Unload();
  }
  vb::Menu* mnuWorker;
  int activations = 0;
  QString workerAtFirstActivation;
};

class StartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir(dir.path()).mkpath(QStringLiteral("Server"));
    resetStartupFlags();
    resetLoginFailures();
    // The folder's database holds only what the start and the login read; a test that
    // wants the real upgrade installs the real database and puts it back.
    setSchemaUpgrade([] {});
    vb::setAppTitle(QStringLiteral("Karvo"));
    RegisterProgramParts();
    vb::Forms::registerFactory(QStringLiteral("frmStartN"), [] { return new MainWindowDouble(); });
  }
  void TearDown() override {
    vb::Forms::setModalRunner(nullptr);
    vb::Forms::destroyAll();
    RegisterProgramParts();
    RegBarCode.reset();
    setSchemaUpgrade(NewDatabaseObjects);
    setCurrentWorkerSource(nullptr, nullptr);
    ScannedWorker = 0;
    WorkRegime = 0;
    UserStatus = 0;
    UserWH = 0;
    UserWHName.clear();
    DocLanguage = 0;
    CurrentClient = 0;
    MainFormLoading = false;
  }

  QString serverPath() const { return dir.filePath(QStringLiteral("Server/server.yex")); }
  QString settingsPath() const { return dir.filePath(QStringLiteral("stv.yex")); }

  // The settings file as a previous run left it, with local setting 1 as given.
  void prepareSettings(const QString& databasePath) {
    CreateParFile(QStringLiteral("mdb"));
    SetPar(1, databasePath);
    SettingsDb.Close();
    SettingsDb = dao::Database();
  }

  // For tests that drive the login without Main: both databases open.
  void openDatabases() {
    makeMainDatabase(serverPath());
    CreateParFile(QStringLiteral("mdb"));
    MainDb = dao::OpenDatabase(serverPath());
  }

  QStringList mainRows(const QString& sql) { return testutils::rowsOf(MainDb, sql); }

  // Types the password into the dialog and presses a key in it (Enter unless told),
  // as the worker does.
  static void typeAndPress(frmPassword& f, const QString& password, int key = Qt::Key_Return) {
    f.txtPassword->setText(password);
    QWidget* edit = f.txtPassword->focusProxy();
    const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(edit, &release);
  }

  // The start makes the settings file itself.
  testsupport::ProgramFolder dir{testsupport::ProgramFolder::Settings::Leave};
  vb::ScriptedDialogs dialogs;
  vb::FakeClock clock{vb::Date::fromParts(2026, 3, 7, 9, 15)};
  vb::ScopedClock useClock{clock};
};

}  // namespace starttest
