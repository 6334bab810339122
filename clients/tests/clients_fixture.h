#pragma once
// The main database as the program keeps it after its first start (installed, then
// upgraded), opened as MainDb in a program folder of its own, the dialogs scripted.
#include <gtest/gtest.h>

#include "Dialogs.h"
#include "MainDatabase.h"
#include "TempDatabase.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"
#include "foundation/Settings.h"
#include "qt_print.h"

class ClientsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.openMainCopy(testsupport::upgradedMainDatabase());
    SetPar(1, InstalledMainDatabasePath());
    UserStatus = 1;
  }
  void TearDown() override { CurrentClient = 0; }

  static void run(const QStringList& statements) { testsupport::runOnMain(statements); }
  static QStringList rows(const QString& sql, const dao::Params& params = {}) {
    return testsupport::mainRows(sql, params);
  }
  QStringList messages() const {
    QStringList out;
    for (const auto& m : dialogs.messages()) out << m.prompt;
    return out;
  }

  testsupport::ProgramFolder folder;
  vb::ScriptedDialogs dialogs;
};
