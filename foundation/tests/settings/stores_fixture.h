#pragma once
// A program folder with a fresh settings file (SettingsDb) and a main database holding
// the shared settings table (MainDb), both put back to closed afterwards.
#include <gtest/gtest.h>

#include "Dialogs.h"
#include "ProgramFolder.h"
#include "Recordset.h"
#include "TempDatabase.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

class StoresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SettingsDb.isOpen());
    folder.useMain(main.db());
  }

  // The rows of a store as "number=value" ("Null" for Null), in table order.
  static QStringList storeRows(dao::Database& db, const char* table, const char* number, const char* value) {
    dao::Recordset rs = db.OpenRecordset(QString::fromLatin1(table), dao::dbOpenSnapshot);
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) {
      const vb::Variant v = rs(value);
      out << rs(number).Value().toString() + u'=' + (v.isNull() ? QStringLiteral("Null") : v.toString());
    }
    return out;
  }
  QStringList localRows() { return storeRows(SettingsDb, "tPar", "Number", "Value"); }
  QStringList sharedRows() { return storeRows(MainDb, "CartPar", "Doc", "Proc"); }

  testsupport::ProgramFolder folder;
  testutils::TempDatabase main{{QStringLiteral("CREATE TABLE CartPar (Id COUNTER, Doc SHORT, Proc TEXT(255))")}};
  vb::ScriptedDialogs dialogs;
};
