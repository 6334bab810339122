#pragma once
// A program folder with its settings file and a main database as the program keeps it
// after its first start: installed, then brought up to date by the schema upgrade, and
// opened as MainDb. A grid on a
// window of its own takes the journals.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include "DaoConstants.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Recordset.h"
#include "app/Catalogue.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/GridFill.h"
#include "foundation/InstallDatabase.h"
#include "foundation/Settings.h"
#include "main_window/JournalLoading.h"
#include "qt_print.h"

class UpgradedDatabaseTest : public ::testing::Test {
 protected:
  // The upgraded database is made once per build of the test program and kept beside
  // it, so that every test process of a run only copies it.
  static void SetUpTestSuite() {
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    QDir cache(QStringLiteral(UPGRADED_FIXTURE_DIR));
    made_ = cache.filePath(QStringLiteral("upgraded-%1.yex").arg(exe.lastModified().toMSecsSinceEpoch()));
    if (QFileInfo::exists(made_)) return;
    QTemporaryDir work;
    setProgramFolder(work.path());
    CreateParFile(QStringLiteral("mdb"));
    InstallMainDatabase(InstalledMainDatabasePath(), QStringLiteral("Пароль"));
    MainDb = dao::OpenDatabase(InstalledMainDatabasePath());
    {
      vb::ScriptedDialogs quiet;
      quiet.answer(vb::vbNo);  // the works need no dating in an empty database
      ConnectSchemaConversions();
      NewDatabaseObjects();
    }
    MainDb.Close();
    MainDb = dao::Database();
    SettingsDb.Close();
    SettingsDb = dao::Database();
    setProgramFolder(QString());
    // Copies made by older builds go; a process that made it at the same time wins.
    for (const QString& old : cache.entryList({QStringLiteral("upgraded-*.yex")}))
      if (old != QFileInfo(made_).fileName()) cache.remove(old);
    const QString part = made_ + QStringLiteral(".") + QString::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(QFile::copy(work.filePath(QStringLiteral("Server/server.yex")), part));
    if (!QFile::rename(part, made_)) QFile::remove(part);
  }

  void SetUp() override {
    setProgramFolder(folder.path());
    CreateParFile(QStringLiteral("mdb"));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("Server"))));
    ASSERT_TRUE(QFile::copy(made_, InstalledMainDatabasePath()));
    MainDb = dao::OpenDatabase(InstalledMainDatabasePath());
    grid->setWidth(12000);
  }
  void TearDown() override {
    MainDb.Close();
    MainDb = dao::Database();
    SettingsDb.Close();
    SettingsDb = dao::Database();
    setProgramFolder(QString());
  }

  static void run(const QStringList& statements) {
    for (const QString& sql : statements) MainDb.Execute(sql, dao::dbFailOnError);
  }

  // March 2026, no other filter.
  static JournalFilters march() {
    JournalFilters f;
    f.begin = vb::Date::fromParts(2026, 3, 1);
    f.end = vb::Date::fromParts(2026, 3, 31);
    f.userStatus = 1;
    return f;
  }

  // Fills the grid from the query as a journal does.
  void fill(const QString& sql, const std::vector<GridColSpec>& columns, const dao::Params& params = {}) {
    dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
    fillJournal(grid, rs, columns);
  }

  // The texts of the given columns of every data row, joined by "|".
  QStringList rows(std::initializer_list<int> cols) const {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) {
      QStringList cells;
      for (int c : cols) cells << grid->TextMatrix(r, c);
      out << cells.join(u'|');
    }
    return out;
  }
  // The data row whose column holds the text; 0 when none does.
  int rowWith(int col, const QString& text) const {
    for (int r = 1; r < grid->Rows(); ++r)
      if (grid->TextMatrix(r, col) == text) return r;
    return 0;
  }
  std::uint32_t fore(int r, int c) const {
    grid->setRow(r);
    grid->setCol(c);
    return grid->CellForeColor();
  }
  bool bold(int r, int c) const {
    grid->setRow(r);
    grid->setCol(c);
    return grid->CellFontBold();
  }

  QTemporaryDir folder;
  vb::ScriptedDialogs dialogs;
  QWidget host;
  vb::FlexGrid* grid = new vb::FlexGrid(&host);

 private:
  static inline QString made_;
};
