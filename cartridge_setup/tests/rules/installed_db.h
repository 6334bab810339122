#pragma once
// A main database as the program keeps it after its first start (installed, then
// brought up to date by the schema upgrade) opened as MainDb in a program folder of its
// own, with a few helpers to put rows in and read them back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Dialogs.h"
#include "TempDatabase.h"
#include "app/Catalogue.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"
#include "foundation/Settings.h"

class InstalledDbTest : public ::testing::Test {
 protected:
  // Made once per build of the test program and kept beside it: every test process of
  // a run only copies it.
  static void SetUpTestSuite() {
    const QFileInfo exe(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    made_ = exe.dir().filePath(QStringLiteral("installed-%1-%2.yex")
                                   .arg(exe.completeBaseName())
                                   .arg(exe.lastModified().toMSecsSinceEpoch()));
    if (QFileInfo::exists(made_)) return;
    QTemporaryDir work;
    setProgramFolder(work.path());
    CreateParFile(QStringLiteral("mdb"));
    InstallMainDatabase(InstalledMainDatabasePath(), QStringLiteral("Пароль"));
    MainDb = dao::OpenDatabase(InstalledMainDatabasePath());
    {
      vb::ScriptedDialogs quiet;
      quiet.answer(vb::vbNo);  // an empty database has no works to date
      ConnectSchemaConversions();
      NewDatabaseObjects();
    }
    close();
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
  }
  void TearDown() override { close(); }

  static void run(const QStringList& statements) {
    for (const QString& sql : statements) MainDb.Execute(sql, dao::dbFailOnError);
  }
  static QStringList rows(const QString& sql, const dao::Params& params = {}) {
    return testutils::rowsOf(MainDb, sql, params);
  }
  static QString one(const QString& sql, const dao::Params& params = {}) {
    const QStringList r = rows(sql, params);
    return r.isEmpty() ? QString() : r.first();
  }

  QTemporaryDir folder;
  vb::ScriptedDialogs dialogs;

 private:
  static void close() {
    MainDb.Close();
    MainDb = dao::Database();
    SettingsDb.Close();
    SettingsDb = dao::Database();
    setProgramFolder(QString());
  }
  static inline QString made_;
};
