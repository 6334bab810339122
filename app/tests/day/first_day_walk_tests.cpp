// The first day of a new centre as a new user tries it, a walk under the test script's
// display with its pictures kept: the installation step in a fresh program folder, the
// program's start and the administrator's login, the first worker added in «Работники»
// on a database that keeps no warehouse yet, and him stored and offered at login; then a
// second workstation made as the README says (a copy of the program folder that reaches
// only the first's shared Server folder, its own settings file naming the first's main
// database), which sees the same worker.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include <unistd.h>

#include "ComRegistry.h"
#include "ComboBox.h"
#include "Dialogs.h"
#include "Form.h"
#include "GridEditorHands.h"
#include "Menu.h"
#include "Runtime.h"
#include "TextBox.h"
#include "Walk.h"
#include "app/Catalogue.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/ui/Startup.h"
#include "foundation/ui/frmPassword.h"
#include "main_window/frmStartN.h"
#include "staff/windows/frmWorkers.h"
#include "TempDatabase.h"

namespace {

const QString kFirstAdministratorPassword = QStringLiteral("Первый-1");

// What the README has a workstation's program folder hold, the files of the workstation
// itself (its settings file, its main database) apart.
const QStringList kWorkstationProgramFiles{QStringLiteral("Karvo30"), QStringLiteral("karvo-install"),
                                           QStringLiteral("Barcode.ttf"), QStringLiteral("Patterns"),
                                           QStringLiteral("PDV")};

// A file of the program folder taken over: a hard link where the folders share a file
// system (the program is large), a copy otherwise.
bool takeOverProgramFile(const QString& from, const QString& to) {
  if (QFileInfo(from).isDir()) {
    if (!QDir().mkpath(to)) return false;
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
      if (!takeOverProgramFile(entry.filePath(), QDir(to).filePath(entry.fileName()))) return false;
    return true;
  }
  return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 || QFile::copy(from, to);
}

class FirstDayWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    KARVO_WALK_NEEDS_DISPLAY();
    vb::setAppTitle(QStringLiteral("Karvo"));
    RegisterProgramParts();
    resetStartupFlags();
    resetLoginFailures();
    vb::Forms::setModalRunner([this](vb::Form& f) {
      auto it = modal.find(f.Name());
      if (it == modal.end()) {
        f.Unload();  // a window of no interest here (the overdue tasks)
        return;
      }
      f.Show(vb::vbModeless);
      testsupport::activate(&f);
      testsupport::settleEvents();
      it->second(f);
    });
  }
  void TearDown() override {
    vb::Forms::setModalRunner(nullptr);
    endRun();
    setProgramFolder(QString());
    com::setRegistryPath(QString());
  }

  // The program folder as the build leaves it, and what a workstation's folder holds.
  static QDir built() { return QDir(QStringLiteral(KARVO_PROGRAM_FOLDER)); }
  static QStringList programFiles(const QDir& folder) {
    QStringList files = kWorkstationProgramFiles;
    files << folder.entryList({QStringLiteral("*.so")}, QDir::Files);
    return files;
  }
  static void copyProgram(const QDir& from, const QString& to, const QStringList& files) {
    for (const QString& name : files)
      ASSERT_TRUE(takeOverProgramFile(from.filePath(name), QDir(to).filePath(name))) << name.toStdString();
  }

  // The program's start in the folder, as Karvo30 runs it there.
  void start(const QString& folder) {
    setProgramFolder(folder);
    com::setRegistryPath(QDir(folder).filePath(QStringLiteral("ComRegistry.ini")));
    Main();
  }
  // The program ends: every window and both databases let go.
  void endRun() {
    vb::Forms::destroyAll();
    if (SettingsDb.isOpen()) SettingsDb.Close();
    SettingsDb = dao::Database();
    MainDb = dao::Database();
    resetStartupFlags();
    setCurrentWorkerSource(nullptr, nullptr);
    UserStatus = 0;
    UserWH = 0;
  }

  // Pumps events until the condition holds, for at most twenty seconds.
  static bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 20000) vb::DoEvents();
    return done();
  }
  static void shoot(QWidget& w, const QString& name) { EXPECT_TRUE(testsupport::shoot(w, name)) << name.toStdString(); }
  static void click(vb::Control* c) { testsupport::clickAt(c, c->rect().center()); }

  // The login dialog: who it offers; the administrator types his password and Enter.
  void logIn(vb::Form& form, const QString& picture) {
    auto& f = static_cast<frmPassword&>(form);
    offered.clear();
    for (int i = 0; i < f.cbUsers->ListCount(); ++i) offered << f.cbUsers->List(i);
    for (int i = 0; i < f.cbUsers->ListCount(); ++i)
      if (f.cbUsers->List(i) == QStringLiteral("Администратор")) f.cbUsers->setListIndex(i);
    f.txtPassword->SetFocus();
    testsupport::typeKeys(kFirstAdministratorPassword);
    shoot(f, picture);
    testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(waitFor([] { return !vb::IsFormLoaded(QStringLiteral("frmPassword")); }));
  }
  frmStartN* mainWindow() {
    frmStartN* w = nullptr;
    waitFor([&] {
      w = dynamic_cast<frmStartN*>(vb::Forms::find(QStringLiteral("frmStartN")));
      return w && w->isVisible() && !vb::IsFormLoaded(QStringLiteral("frmLoad"));
    });
    return w;
  }
  testsupport::WalkPictures pictures;
  vb::ScriptedDialogs dialogs;
  // What the walk does in each modal window it meets, by the window's name.
  std::map<QString, std::function<void(vb::Form&)>> modal;
  QStringList offered;
  // Beside the build's program folder, so that the copies may be hard links.
  QTemporaryDir first{built().absoluteFilePath(QStringLiteral("../first-workstation-XXXXXX"))};
  QTemporaryDir second{built().absoluteFilePath(QStringLiteral("../second-workstation-XXXXXX"))};
};

TEST_F(FirstDayWalk, ANewCentresFirstWorkerAndItsSecondWorkstation) {
  // The installation step in a fresh program folder: the control library registered
  // beside it and the main database with its administrator.
  copyProgram(built(), first.path(), programFiles(built()));
  QProcess install;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("KARVO_ADMIN_PASSWORD"), kFirstAdministratorPassword);
  install.setProcessEnvironment(env);
  install.start(QDir(first.path()).filePath(QStringLiteral("karvo-install")), {});
  install.closeWriteChannel();
  ASSERT_TRUE(install.waitForFinished(60000));
  ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
  const QString mainDatabase = QDir(first.path()).filePath(QStringLiteral("Server/server.yex"));
  ASSERT_TRUE(QFileInfo::exists(mainDatabase));

  // The first start: the administrator logs in, adds the first worker in «Работники»
  // (name, status, password; the centre keeps no warehouse yet) and closes it with «Ok».
  modal[QStringLiteral("frmPassword")] = [this](vb::Form& f) { logIn(f, QStringLiteral("first-day-1-login.png")); };
  modal[QStringLiteral("frmWorkers")] = [](vb::Form& form) {
    auto& f = static_cast<frmWorkers&>(form);
    testsupport::GridEditorHands hands{&f};
    click(f.chNew);
    ASSERT_TRUE(f.txtWork[0]->Visible());
    testsupport::typeKeys(QStringLiteral("Сидоров"));
    testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(f.cbmWork->control()->Visible());
    hands.choose(QStringLiteral("User"));
    ASSERT_TRUE(f.txtWork[0]->Visible());
    testsupport::typeKeys(QStringLiteral("склад"));
    testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_FALSE(f.cbmWork->control()->Visible());
    shoot(f, QStringLiteral("first-day-3-first-worker.png"));
    click(f.cmbDoc[GridEditorForm::kOk]);
    EXPECT_FALSE(vb::IsFormLoaded(QStringLiteral("frmWorkers")));
  };
  start(first.path());
  frmStartN* w = mainWindow();
  ASSERT_NE(w, nullptr);
  shoot(*w, QStringLiteral("first-day-2-main-window.png"));
  w->item(QStringLiteral("mnuWorkers"))->Click();
  EXPECT_EQ(testutils::rowsOf(MainDb, QStringLiteral("SELECT Name, StatusId, WH FROM Workers ORDER BY Id")),
            (QStringList{"Администратор|1|0", "Сидоров|2|0"}));
  endRun();

  // The second workstation: the program folder copied as the README says, on a machine
  // that reaches only the first's shared Server folder (its program files out of sight).
  QStringList copied = programFiles(QDir(first.path()));
  copied << QStringLiteral("ComRegistry.ini");
  copyProgram(QDir(first.path()), second.path(), copied);
  for (const QString& name : copied) {
    const QString file = QDir(first.path()).filePath(name);
    EXPECT_TRUE(QFileInfo(file).isDir() ? QDir(file).removeRecursively() : QFile::remove(file)) << name.toStdString();
  }
  // At its first start it asks for the main database: the first's.
  dialogs.clear();
  dialogs.answerText(mainDatabase);
  modal[QStringLiteral("frmPassword")] = [this](vb::Form& f) { logIn(f, QStringLiteral("first-day-4-second-login.png")); };
  bool seen = false;
  modal[QStringLiteral("frmWorkers")] = [&seen](vb::Form& form) {
    auto& f = static_cast<frmWorkers&>(form);
    seen = true;
    EXPECT_GE(FlexFindRow(f.fgrWork, frmWorkers::kWName, QStringLiteral("Сидоров")), 1);
    shoot(f, QStringLiteral("first-day-5-second-workers.png"));
    click(f.cmbDoc[GridEditorForm::kExit]);
  };
  start(second.path());
  ASSERT_FALSE(dialogs.asked().empty());
  EXPECT_EQ(dialogs.asked()[0].prompt, QStringLiteral("Выбор файла серверной базы"));
  EXPECT_EQ(ReadPar(1, QString()), mainDatabase);
  EXPECT_EQ(offered, (QStringList{"Администратор", "Сидоров"}));
  w = mainWindow();
  ASSERT_NE(w, nullptr);
  w->item(QStringLiteral("mnuWorkers"))->Click();
  // The window opened, its list editor's library found in the copy (no error 339).
  EXPECT_TRUE(seen);
  for (const auto& m : dialogs.messages()) EXPECT_NE(m.style, vb::vbCritical) << m.prompt.toStdString();
  EXPECT_FALSE(vb::IsFormLoaded(QStringLiteral("frmWorkers")));
}

}  // namespace
