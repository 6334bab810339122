#pragma once
// The main database as the program keeps it after its first start (installed, then
// upgraded), opened as MainDb in a program folder of its own, the dialogs scripted.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Dialogs.h"
#include "TempDatabase.h"
#include "app/Catalogue.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"
#include "foundation/Settings.h"
#include "qt_print.h"

class ClientsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!made_.isEmpty()) return;
    static QTemporaryDir keep;
    setProgramFolder(keep.path());
    CreateParFile(QStringLiteral("mdb"));
    InstallMainDatabase(InstalledMainDatabasePath(), QStringLiteral("Пароль"));
    MainDb = dao::OpenDatabase(InstalledMainDatabasePath());
    {
      vb::ScriptedDialogs quiet;
      quiet.answer(vb::vbNo);
      ConnectSchemaConversions();
      NewDatabaseObjects();
    }
    MainDb.Close();
    MainDb = dao::Database();
    SettingsDb.Close();
    SettingsDb = dao::Database();
    setProgramFolder(QString());
    made_ = keep.filePath(QStringLiteral("upgraded.yex"));
    ASSERT_TRUE(QFile::copy(keep.filePath(QStringLiteral("Server/server.yex")), made_));
  }

  void SetUp() override {
    setProgramFolder(folder.path());
    CreateParFile(QStringLiteral("mdb"));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("Server"))));
    ASSERT_TRUE(QFile::copy(made_, InstalledMainDatabasePath()));
    MainDb = dao::OpenDatabase(InstalledMainDatabasePath());
    SetPar(1, InstalledMainDatabasePath());
    UserStatus = 1;
  }
  void TearDown() override {
    MainDb.Close();
    MainDb = dao::Database();
    SettingsDb.Close();
    SettingsDb = dao::Database();
    setProgramFolder(QString());
    CurrentClient = 0;
  }

  static void run(const QStringList& statements) {
    for (const QString& sql : statements) MainDb.Execute(sql, dao::dbFailOnError);
  }
  static QStringList rows(const QString& sql, const dao::Params& params = {}) {
    return testutils::rowsOf(MainDb, sql, params);
  }
  QStringList messages() const {
    QStringList out;
    for (const auto& m : dialogs.messages()) out << m.prompt;
    return out;
  }

  QTemporaryDir folder;
  vb::ScriptedDialogs dialogs;

 private:
  static inline QString made_;
};
