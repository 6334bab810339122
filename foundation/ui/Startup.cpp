#include "foundation/ui/Startup.h"

#include <QDir>
#include <QFileInfo>

#include "Database.h"
#include "Dialogs.h"
#include "Form.h"
#include "JetErrors.h"
#include "Label.h"
#include "TableDefs.h"
#include "VbError.h"
#include "foundation/DataBase.h"
#include "foundation/FileUtils.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/ui/frmLoad.h"
#include "foundation/ui/frmPassword.h"

using vb::Variant;

namespace {

// Every open of the main database brings its schema up to date first.
std::function<void()> g_schemaUpgrade = NewDatabaseObjects;
// Set the first time DetermConnection recovers from a failed open, whatever the
// recovery: it is offered once per run.
bool g_connectionRetried = false;
// Set when the file named as the main database is a database of something else: the
// start ends after saying so once, and nothing is written into the file.
bool g_foreignDatabase = false;

// Tables every main database holds from its installation on: a file without them is
// another program's database, or an empty one.
const char* const kMainTables[] = {"CartPar", "Workers"};

// Why the open MainDb is no main database of the program, "" when it is one.
QString foreignDatabaseReason() {
  const QStringList tables = dao::TableDefs(MainDb).Names();
  if (tables.isEmpty()) return QStringLiteral("в нём нет ни одной таблицы");
  QStringList missing;
  for (const char* table : kMainTables)
    if (!tables.contains(QLatin1String(table))) missing << QLatin1String(table);
  if (missing.isEmpty()) return QString();
  return (missing.size() == 1 ? QStringLiteral("в нём нет таблицы ") : QStringLiteral("в нём нет таблиц ")) +
         missing.join(QStringLiteral(", "));
}

QString databasePath() { return ReadPar(1, Variant(QString())); }

QString startTitle(const char* procedure) { return vb::appTitle() + QLatin1Char(' ') + QLatin1String(procedure); }

void openMainDatabase() { MainDb = dao::OpenDatabase(databasePath(), false, false); }

void releaseMainDatabase() { MainDb = dao::Database(); }

}  // namespace

void setSchemaUpgrade(std::function<void()> upgrade) { g_schemaUpgrade = std::move(upgrade); }

void resetStartupFlags() {
  g_connectionRetried = false;
  g_foreignDatabase = false;
}


void Main() {
  try {
    vb::setAppTitle(QStringLiteral("Karvo"));

    // The settings file, held exclusively for the whole run, is also the guard against
    // a second copy of the program in the same folder: that copy cannot open it. After a
    // compaction the start runs again in a run that holds the file already.
    // Without the settings file there is nothing to start with (its failure is told).
    if (!SettingsDb.isOpen() && !OpenParFile()) return;

    const QString path = databasePath().trimmed();
    if (path.isEmpty()) {
      PathToServerBase();
    } else if (!FileExists(path)) {
      if (PathToServerBase().isEmpty()) return;
    }
    const QString chosen = databasePath().trimmed();
    if (chosen.isEmpty() || !FileExists(chosen)) {
      vb::MsgBox(QStringLiteral("не указан путь к базе данных!"), vb::vbCritical, vb::appTitle());
      return;
    }

    // The first connection may repair the file or take a new path from the user; the
    // second opens what is there now, and its answer counts.
    // A file that is no main database was named once, with the reason: the start ends.
    if (!DetermConnection() && g_foreignDatabase) return;
    if (!DetermConnection()) {
      vb::MsgBox(QStringLiteral("Не удалось подключиться к базе"), vb::vbInformation, vb::appTitle());
    } else {
      // Ukrainian forms are a choice of the workstation, and only in Ukraine.
      if (Variant(ReadParTotal(37, Variant(QStringLiteral("1")))).toInt() == 3)
        DocLanguage = Variant(ReadPar(47, Variant(0))).toInt();
      else
        DocLanguage = 0;
      vb::Forms::get<frmPassword>().Show(vb::vbModal);
    }
    CurrentClient = Variant(ReadPar(16, Variant(0))).toLong();
  } catch (const vb::Error& e) {
    if (e.number() == dao::err::FileInUse) {
      vb::MsgBox(QStringLiteral("Karvo 3.1 уже запущена!"), vb::vbInformation, startTitle("Main"));
      releaseMainDatabase();
      return;
    }
    vb::showError(e, startTitle("Main"));
    vb::Forms::unloadAll();
    releaseMainDatabase();
  }
}

bool DetermConnection() {
  try {
    openMainDatabase();
    // The upgrade would fill any database with the program's tables: a file that is not
    // a main database is refused before anything is written into it.
    if (const QString reason = foreignDatabaseReason(); !reason.isEmpty()) {
      const QString path = MainDb.Name();
      MainDb.Close();
      releaseMainDatabase();
      g_foreignDatabase = true;
      // The next start asks for the file instead of refusing the same one again.
      SetPar(1, QString());
      vb::MsgBox(QStringLiteral("Файл ") + QDir::toNativeSeparators(path) +
                     QStringLiteral(" не является базой данных программы: ") + reason +
                     QStringLiteral(".\r\nПри следующем запуске программа спросит файл основной базы. Работа программы "
                                    "будет завершена."),
                 vb::vbCritical, vb::appTitle());
      return false;
    }
    if (g_schemaUpgrade) g_schemaUpgrade();
    return true;
  } catch (const vb::Error& e) {
    if (g_connectionRetried) {
      vb::showError(e, startTitle("DetermConnection"));
      return false;
    }
    g_connectionRetried = true;
    if (e.number() == dao::err::UnrecognizedFormat) {
      CompactRepareDatabase();
      // The repaired file is opened as it is; a failure here is the caller's to show.
      openMainDatabase();
      return true;
    }
    // A chosen file is in local setting 1 already.
    PathToServerBase();
    return DetermConnection();
  }
}

QString PathToServerBase() {
  try {
    const QString root = QDir::rootPath();
    const QString current = ReadPar(1, Variant(root));
    QString folder = root;
    QString file;
    if (current != root) {
      const qsizetype cut = current.lastIndexOf(QLatin1Char('/'));
      folder = current.left(cut + 1);
      file = current.mid(cut + 1);
    }
    const QString chosen = ShowOpenFileDialog(QStringLiteral("Выбор файла серверной базы"), folder,
                                              file.isEmpty() ? std::nullopt : std::optional<QString>(file),
                                              QStringLiteral("server.yex;server.yex"));
    if (chosen.isEmpty()) return QString();
    SetPar(1, chosen);
    vb::MsgBox(QStringLiteral("Подключено к ") + chosen, vb::vbInformation, vb::appTitle());
    return chosen;
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("Work:PathToServerBase"));
    return QString();
  }
}

void CompactRepareDatabase() {
  try {
    vb::Forms::unloadAll();
    frmLoad& load = vb::Forms::get<frmLoad>();
    load.Show();
    load.lbRegime->setCaption(QStringLiteral("Восстановление базы данных"));
    load.lbInfor->setCaption(QString());
    load.lbInfor->Refresh();
    // Compaction needs the file to itself: this workstation lets go of it first.
    MainDb.Close();
    releaseMainDatabase();

    QString path = databasePath();
    if (path.size() < 2) {
      path = PathToServerBase();
      if (path.size() < 2) {
        load.Unload();
        return;
      }
    }
    const QString scratch = QFileInfo(path).absoluteDir().filePath(QStringLiteral("ServerRep.yex"));
    load.lbInfor->setCaption(QStringLiteral("Создание рабочей копии"));
    load.lbInfor->Refresh();
    // The compacted copy takes the file's place in one step while the file is held,
    // so no workstation can open the old file in between and no half-copied file can
    // be left behind.
    dao::CompactInPlace(path, scratch);
    load.lbInfor->setCaption(QStringLiteral("Удаление рабочей копии"));
    load.lbInfor->Refresh();
    load.Unload();
  } catch (const vb::Error& e) {
    // The splash must not stay on the screen over a repair that did not happen.
    if (vb::Form* load = vb::Forms::find(QString::fromLatin1(frmLoad::FormName))) load->Unload();
    if (e.number() == dao::err::ExclusivelyOpenedByOther)
      vb::MsgBox(QStringLiteral("К базе подключены пользователи.Для выполнения процедуры подключение должно быть "
                                "единственным!"),
                 vb::vbInformation, vb::appTitle());
    else
      vb::showError(e, QStringLiteral("CompactRepareDatabase"));
  }
}

void UnloadAll() {
  releaseMainDatabase();
  vb::Forms::unloadAll();
}

void CloseMainDatabase() {
  if (MainDb.isOpen()) MainDb.Close();
  releaseMainDatabase();
}
