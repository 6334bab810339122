// The program's start: the settings file, the main database's path, the connection with
// its recoveries, the language of printed forms and the login dialog, and one running
// copy per program folder.
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "ComboBox.h"
#include "JetErrors.h"
#include "TableDefs.h"
#include "VbError.h"
#include "foundation/InstallDatabase.h"
#include "start_fixture.h"

using starttest::kAdminPassword;
using starttest::makeMainDatabase;

namespace {

const QString kNoPath = QStringLiteral("не указан путь к базе данных!");
const QString kNoConnection = QStringLiteral("Не удалось подключиться к базе");

class MainTest : public starttest::StartTest {
 protected:
  // Main, with the login dialog answered by `login` (hidden when none is given).
  void runMain(std::function<void(frmPassword&)> login = {}) {
    loginShown = false;
    vb::Forms::setModalRunner([this, login](vb::Form& f) {
      auto* dialog = dynamic_cast<frmPassword*>(&f);
      ASSERT_NE(dialog, nullptr) << f.Name().toStdString();
      loginShown = true;
      if (login)
        login(*dialog);
      else
        f.Hide();
    });
    Main();
  }
  // The message boxes shown, as "title|text|style".
  QStringList shown() const {
    QStringList out;
    for (const auto& m : dialogs.messages()) out << m.title + u'|' + m.prompt + u'|' + QString::number(m.style);
    return out;
  }
  // Ends a run as the program's exit would, so that Main can run again.
  void endRun() {
    vb::Forms::destroyAll();
    SettingsDb.Close();
    SettingsDb = dao::Database();
    MainDb = dao::Database();
    resetStartupFlags();
    dialogs.clear();
  }
  void setShared(int number, const QString& value) {
    dao::Database db = dao::OpenDatabase(serverPath());
    db.Execute(QStringLiteral("DELETE FROM CartPar WHERE Doc = ?"), 0, {number});
    db.Execute(QStringLiteral("INSERT INTO CartPar (Doc, Proc) VALUES (?, ?)"), 0, {number, value});
    db.Close();
  }

  bool loginShown = false;
};

TEST_F(MainTest, AFreshProgramFolderGoesFromTheStartToAWorkerInTheMainWindow) {
  makeMainDatabase(serverPath());
  int upgrades = 0;
  setSchemaUpgrade([&] {
    EXPECT_TRUE(MainDb.isOpen());
    ++upgrades;
  });
  QStringList offered;
  runMain([&](frmPassword& login) {
    for (int i = 0; i < login.cbUsers->ListCount(); ++i) offered << login.cbUsers->List(i);
    typeAndPress(login, kAdminPassword);
    vb::Timers::advance(clock, 500);
  });

  // The settings file was made with the database's usual place, which was there: no
  // dialog of any kind on the way.
  EXPECT_TRUE(QFileInfo::exists(settingsPath()));
  EXPECT_EQ(ReadPar(1, QString()), serverPath());
  EXPECT_TRUE(dialogs.asked().empty());
  EXPECT_EQ(vb::appTitle(), QStringLiteral("Karvo"));
  // Each of the two connections upgrades the schema.
  EXPECT_EQ(upgrades, 2);
  EXPECT_EQ(MainDb.Name(), serverPath());
  EXPECT_EQ(offered, (QStringList{"Администратор", "Иванов"}));
  EXPECT_FALSE(vb::IsFormLoaded(QStringLiteral("frmPassword")));
  EXPECT_TRUE(vb::IsFormLoaded(QStringLiteral("frmStartN")));
  EXPECT_EQ(CurrentWorkerName(), QStringLiteral("Администратор"));
  EXPECT_EQ(CurrentClient, 0);
}

// The installation step's database, the real upgrade at both opens of a start, and its
// administrator in the main window; the next start finds a current database.
TEST_F(MainTest, AnInstalledDatabaseIsUpgradedAtTheFirstStartAndItsAdministratorLogsIn) {
  InstallMainDatabase(serverPath(), QStringLiteral("Первый-1"));
  setSchemaUpgrade(NewDatabaseObjects);
  auto login = [&](frmPassword& dialog) {
    typeAndPress(dialog, QStringLiteral("Первый-1"));
    vb::Timers::advance(clock, 500);
  };
  runMain(login);
  ASSERT_EQ(shown().size(), 1) << shown().join(u'\n').toStdString();
  EXPECT_TRUE(shown()[0].contains(QStringLiteral("Подтверждаете пересчет даты работы картриджей?")));
  EXPECT_TRUE(vb::IsFormLoaded(QStringLiteral("frmStartN")));
  EXPECT_EQ(CurrentWorkerName(), QStringLiteral("Администратор"));
  EXPECT_EQ(UserStatus, 1);
  EXPECT_TRUE(dao::TableDefs(MainDb).contains(u"TovarsSpecPrice"));
  // Each open ran the upgrade: two batches of document types.
  EXPECT_EQ(mainRows(QStringLiteral("SELECT Count(*) FROM DocsTypes")), QStringList{"17"});
  endRun();

  runMain(login);
  EXPECT_TRUE(shown().isEmpty()) << shown().join(u'\n').toStdString();
  EXPECT_TRUE(vb::IsFormLoaded(QStringLiteral("frmStartN")));
  EXPECT_EQ(mainRows(QStringLiteral("SELECT Count(*) FROM DocsTypes")), QStringList{"18"});
}

TEST_F(MainTest, PrintedFormsAreUkrainianOnlyInUkraineAndWhenTheWorkstationSaysSo) {
  makeMainDatabase(serverPath());
  prepareSettings(serverPath());
  struct Case {
    const char* country;
    const char* workstation;
    std::int16_t language;
  } cases[] = {{"1", "1", 0}, {"2", "1", 0}, {"3", "0", 0}, {"3", "1", 1}};
  for (const Case& c : cases) {
    setShared(37, QString::fromLatin1(c.country));
    SettingsDb = dao::OpenDatabase(settingsPath(), true);
    SetPar(47, QString::fromLatin1(c.workstation));
    SetPar(16, QStringLiteral("42"));
    SettingsDb.Close();
    DocLanguage = -1;
    runMain();
    EXPECT_TRUE(loginShown);
    EXPECT_EQ(DocLanguage, c.language) << c.country << " " << c.workstation;
    EXPECT_EQ(CurrentClient, 42);
    endRun();
  }
}

TEST_F(MainTest, AMissingDatabaseIsAskedForAndACancelledDialogEndsTheStart) {
  makeMainDatabase(serverPath());
  const QString gone = dir.filePath(QStringLiteral("Server/gone.yex"));
  struct Case {
    QString setting;
    std::optional<QString> chosen;
    QStringList messages;
    bool connects;
  } cases[] = {
      // The stored file is gone and the user gives up: the start ends without a word.
      {gone, std::nullopt, {}, false},
      // No file was ever named: the user is told why nothing happens.
      {QString(), std::nullopt, {QStringLiteral("Karvo|") + kNoPath + QStringLiteral("|16")}, false},
      // The user finds the file: it is kept for the next start.
      {gone, serverPath(), {QStringLiteral("Karvo|Подключено к ") + serverPath() + QStringLiteral("|64")}, true},
  };
  for (const Case& c : cases) {
    QFile::remove(settingsPath());
    prepareSettings(c.setting);
    dialogs.answerText(c.chosen);
    runMain();
    ASSERT_FALSE(dialogs.asked().empty());
    EXPECT_EQ(dialogs.asked()[0].kind, vb::ScriptedDialogs::Kind::OpenFile);
    EXPECT_EQ(dialogs.asked()[0].prompt, QStringLiteral("Выбор файла серверной базы"));
    EXPECT_EQ(shown(), c.messages) << c.setting.toStdString();
    EXPECT_EQ(loginShown, c.connects);
    EXPECT_EQ(MainDb.isOpen(), c.connects);
    if (c.connects) { EXPECT_EQ(ReadPar(1, QString()), serverPath()); }
    endRun();
  }
}

TEST_F(MainTest, AFileThatIsNotADatabaseIsLeftAsItWasWhenItCannotBeRepaired) {
  QFile f(serverPath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QByteArray junk(8192, 'x');
  f.write(junk);
  f.close();

  runMain();
  const QStringList messages = shown();
  ASSERT_EQ(messages.size(), 2) << messages.join(u'\n').toStdString();
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("CompactRepareDatabase|3343 ")));
  EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Karvo Main|3343 ")));
  EXPECT_FALSE(loginShown);
  EXPECT_TRUE(vb::Forms::loaded().isEmpty());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), junk);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Server/ServerRep.yex"))));
}

TEST_F(MainTest, ADamagedDatabaseIsCompactedOnceAndReopened) {
  makeMainDatabase(serverPath());
  {
    // Free pages that a compaction gives back.
    dao::Database db = dao::OpenDatabase(serverPath());
    db.Execute(QStringLiteral("CREATE TABLE Junk (Body MEMO)"));
    db.Execute(QStringLiteral("INSERT INTO Junk (Body) VALUES (?)"), 0, {QString(300000, QLatin1Char('z'))});
    db.Execute(QStringLiteral("DROP TABLE Junk"));
    db.Close();
  }
  const qint64 before = QFileInfo(serverPath()).size();

  // The upgrade finds the file damaged the first time only.
  int upgrades = 0;
  setSchemaUpgrade([&] {
    if (++upgrades == 1) dao::err::raise(dao::err::UnrecognizedFormat, serverPath());
  });
  runMain();
  EXPECT_TRUE(shown().isEmpty()) << shown().join(u'\n').toStdString();
  EXPECT_TRUE(loginShown);
  EXPECT_EQ(upgrades, 2);  // the repaired file is reopened without it, then upgraded
  EXPECT_LT(QFileInfo(serverPath()).size(), before);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Server/ServerRep.yex"))));
  EXPECT_EQ(mainRows(QStringLiteral("SELECT Count(*) FROM Workers")), QStringList{"5"});
  endRun();

  // Damaged for good: the repair is not tried twice in a run.
  makeMainDatabase(dir.filePath(QStringLiteral("Server/other.yex")));
  setSchemaUpgrade([&] { dao::err::raise(dao::err::UnrecognizedFormat, serverPath()); });
  runMain();
  const QStringList messages = shown();
  ASSERT_EQ(messages.size(), 2) << messages.join(u'\n').toStdString();
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Karvo DetermConnection|3343 ")));
  EXPECT_EQ(messages[1], QStringLiteral("Karvo|") + kNoConnection + QStringLiteral("|64"));
  EXPECT_FALSE(loginShown);
}

// A database that is not the program's (an empty file, another program's tables) would
// be filled by the upgrade: it is refused with one message before anything is written,
// the start ends, and the next start asks for the file.
TEST_F(MainTest, AFileThatIsNoMainDatabaseIsRefusedOnceAndLeftAsItWas) {
  const auto withTables = [this](const QStringList& statements) {
    dao::Database db = dao::CreateDatabase(serverPath());
    for (const QString& sql : statements) db.Execute(sql, dao::dbFailOnError);
    db.Close();
  };
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;
  } cases[] = {
      {"an empty file", [this] { QFile f(serverPath()); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); },
       "в нём нет ни одной таблицы"},
      {"another program's database",
       [&] { withTables({"CREATE TABLE Customers (Id COUNTER, Name TEXT(50))", "INSERT INTO Customers (Name) VALUES ('A')"}); },
       "в нём нет таблиц CartPar, Workers"},
      {"settings without workers", [&] { withTables({"CREATE TABLE CartPar (Id COUNTER, Doc SHORT, Proc TEXT(255))"}); },
       "в нём нет таблицы Workers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(settingsPath());
    prepareSettings(serverPath());
    QFile::remove(serverPath());
    c.make();
    QFile file(serverPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    int upgrades = 0;
    setSchemaUpgrade([&] { ++upgrades; });

    runMain();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Karvo|Файл ") + serverPath() +
                                   QStringLiteral(" не является базой данных программы: ") + QString::fromUtf8(c.reason) +
                                   QStringLiteral(".\r\nПри следующем запуске программа спросит файл основной базы. "
                                                  "Работа программы будет завершена.|16")});
    EXPECT_EQ(upgrades, 0);
    EXPECT_FALSE(loginShown);
    EXPECT_FALSE(MainDb.isOpen());
    EXPECT_TRUE(vb::Forms::loaded().isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    EXPECT_EQ(ReadPar(1, QString()), QString());
    endRun();

    // The next start asks for the main database instead of refusing the file again.
    runMain();
    ASSERT_FALSE(dialogs.asked().empty());
    EXPECT_EQ(dialogs.asked()[0].kind, vb::ScriptedDialogs::Kind::OpenFile);
    EXPECT_FALSE(loginShown);
    endRun();
  }
}

// A refused start leaves no lock file beside the databases, and one that a killed run
// left does not have to be removed by hand.
TEST_F(MainTest, ARefusedStartLeavesNoLockFileBehind) {
  const auto lockFiles = [this] {
    QStringList found;
    for (const QString& folder : {dir.path(), dir.filePath(QStringLiteral("Server"))})
      for (const QString& name : QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files)) found << name;
    return found;
  };
  prepareSettings(serverPath());
  QFile empty(serverPath());
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  QFile killed(serverPath() + QStringLiteral(".lock"));
  ASSERT_TRUE(killed.open(QIODevice::WriteOnly));
  killed.close();

  runMain();
  ASSERT_EQ(shown().size(), 1);
  EXPECT_TRUE(shown()[0].contains(QStringLiteral("не является базой данных программы"))) << shown()[0].toStdString();
  endRun();
  EXPECT_EQ(lockFiles(), QStringList{});
}

TEST_F(MainTest, AnotherOpenFailureAsksForTheFileOnce) {
  makeMainDatabase(serverPath());
  const QString wrong = dir.filePath(QStringLiteral("Server/wrong.yex"));
  makeMainDatabase(wrong);
  setSchemaUpgrade([&] {
    if (MainDb.Name() == wrong) dao::err::raise(dao::err::TableNotFound, QStringLiteral("CartPar"));
  });

  // The user points at the right file: the start goes on to the login.
  prepareSettings(wrong);
  dialogs.answerText(serverPath());
  runMain();
  EXPECT_EQ(shown(), QStringList{QStringLiteral("Karvo|Подключено к ") + serverPath() + QStringLiteral("|64")});
  EXPECT_TRUE(loginShown);
  EXPECT_EQ(MainDb.Name(), serverPath());
  endRun();

  // The user gives up: the failure is shown and the start ends.
  QFile::remove(settingsPath());
  prepareSettings(wrong);
  runMain();
  const QStringList messages = shown();
  ASSERT_EQ(messages.size(), 3) << messages.join(u'\n').toStdString();
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Karvo DetermConnection|3078 ")));
  EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Karvo DetermConnection|3078 ")));
  EXPECT_EQ(messages[2], QStringLiteral("Karvo|") + kNoConnection + QStringLiteral("|64"));
  EXPECT_FALSE(loginShown);
}

TEST_F(MainTest, CompactionWaitsForEveryOtherWorkstationToLetGo) {
  makeMainDatabase(serverPath());
  prepareSettings(serverPath());
  SettingsDb = dao::OpenDatabase(settingsPath(), true);
  MainDb = dao::OpenDatabase(serverPath());
  dao::Database elsewhere = dao::OpenDatabase(serverPath());
  CompactRepareDatabase();
  EXPECT_EQ(shown(), QStringList{QStringLiteral(
                         "Karvo|К базе подключены пользователи.Для выполнения процедуры подключение должно быть "
                         "единственным!|64")});
  EXPECT_FALSE(vb::IsFormLoaded(QStringLiteral("frmLoad")));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Server/ServerRep.yex"))));
  EXPECT_EQ(elsewhere.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Workers"), dao::dbOpenSnapshot)(0).Value().toLong(), 5);
}

// The compaction command of the main window unloads it, compacts and runs the whole start
// again, login included, in the same run.
TEST_F(MainTest, AfterACompactionTheStartRunsAgainToTheLogin) {
  makeMainDatabase(serverPath());
  int logins = 0;
  auto login = [&](frmPassword& dialog) {
    ++logins;
    typeAndPress(dialog, kAdminPassword);
    vb::Timers::advance(clock, 500);
  };
  runMain(login);
  ASSERT_TRUE(vb::IsFormLoaded(QStringLiteral("frmStartN")));
  // The window goes without its exit question and keeps the run's settings file.
  vb::Forms::find(QStringLiteral("frmStartN"))->Unload();
  CompactRepareDatabase();
  runMain(login);
  EXPECT_EQ(logins, 2);
  EXPECT_TRUE(shown().isEmpty()) << shown().join(u'\n').toStdString();
  EXPECT_TRUE(vb::IsFormLoaded(QStringLiteral("frmStartN")));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Server/ServerRep.yex"))));
}

// A second copy of the program, started from the same folder while the first waits at
// its login, is refused; the first goes on as if nothing happened.
TEST_F(MainTest, ASecondCopyFromTheSameFolderIsRefused) {
  makeMainDatabase(serverPath());
  auto startSecondCopy = [&] {
    QProcess copy;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    copy.setProcessEnvironment(env);
    copy.start(QStringLiteral(START_PROBE), {dir.path()});
    EXPECT_TRUE(copy.waitForFinished(60000));
    return QString::fromUtf8(copy.readAllStandardOutput());
  };
  QString second;
  runMain([&](frmPassword& login) {
    second = startSecondCopy();
    typeAndPress(login, kAdminPassword);
    vb::Timers::advance(clock, 500);
  });
  EXPECT_EQ(second, QStringLiteral("Karvo Main|Karvo 3.1 уже запущена!|64\n"));
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_TRUE(vb::IsFormLoaded(QStringLiteral("frmStartN")));
  EXPECT_EQ(ReadPar(29, QString()), QStringLiteral("Главный"));

  // Once the first copy has ended, a new one starts.
  endRun();
  EXPECT_EQ(startSecondCopy(), QStringLiteral("login\n"));
}

}  // namespace
