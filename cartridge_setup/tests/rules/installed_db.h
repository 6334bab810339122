#pragma once
// A main database as the program keeps it after its first start (installed, then
// brought up to date by the schema upgrade) opened as MainDb in a program folder of its
// own, with a few helpers to put rows in and read them back.
#include <gtest/gtest.h>

#include "Dialogs.h"
#include "MainDatabase.h"
#include "TempDatabase.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

class InstalledDbTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.openMainCopy(testsupport::upgradedMainDatabase()); }

  static void run(const QStringList& statements) { testsupport::runOnMain(statements); }
  static QStringList rows(const QString& sql, const dao::Params& params = {}) {
    return testsupport::mainRows(sql, params);
  }
  static QString one(const QString& sql, const dao::Params& params = {}) {
    const QStringList r = rows(sql, params);
    return r.isEmpty() ? QString() : r.first();
  }

  testsupport::ProgramFolder folder;
  vb::ScriptedDialogs dialogs;
};
