#pragma once
// A program folder with its settings file and a freshly installed main database
// (copied from one installation made for the whole test suite), opened as MainDb.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Dialogs.h"
#include "Recordset.h"
#include "app/Catalogue.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"
#include "foundation/Settings.h"
#include "qt_print.h"

class InstalledDatabaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ConnectSchemaConversions();
    installed_ = new QTemporaryDir;
    InstallMainDatabase(installed_->filePath(QStringLiteral("server.yex")), QStringLiteral("Первый пароль"));
  }
  static void TearDownTestSuite() {
    delete installed_;
    installed_ = nullptr;
  }

  void SetUp() override {
    setProgramFolder(folder.path());
    CreateParFile(QStringLiteral("mdb"));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("Server"))));
    ASSERT_TRUE(QFile::copy(installed_->filePath(QStringLiteral("server.yex")), InstalledMainDatabasePath()));
    MainDb = dao::OpenDatabase(InstalledMainDatabasePath());
  }
  void TearDown() override {
    MainDb.Close();
    MainDb = dao::Database();
    SettingsDb.Close();
    SettingsDb = dao::Database();
    setProgramFolder(QString());
  }

  // The rows of a query, each as its fields' texts joined by "|" ("Null" for Null).
  static QStringList rows(const QString& sql, dao::Database db = MainDb) {
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList cells;
      for (int i = 0; i < rs.FieldCount(); ++i) {
        const vb::Variant v = rs.Fields(i).Value();
        cells << (v.isNull() ? QStringLiteral("Null") : v.toString());
      }
      out << cells.join(u'|');
    }
    return out;
  }
  // The error boxes shown so far, as "title: text".
  QStringList errorBoxes() const {
    QStringList out;
    for (const auto& m : dialogs.messages())
      if (m.style & vb::vbCritical) out << m.title + QStringLiteral(": ") + m.prompt;
    return out;
  }

  QTemporaryDir folder;
  vb::ScriptedDialogs dialogs;

 private:
  static inline QTemporaryDir* installed_ = nullptr;
};
