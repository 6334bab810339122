#pragma once
// A program folder with its settings file and a freshly installed main database
// (copied from one installation made for the whole test program), opened as MainDb. The
// upgrade runs with the program's own conversions of old rows.
#include <gtest/gtest.h>

#include "Dialogs.h"
#include "MainDatabase.h"
#include "Recordset.h"
#include "TempDatabase.h"
#include "app/Catalogue.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"
#include "foundation/Settings.h"
#include "qt_print.h"

class InstalledDatabaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ConnectSchemaConversions(); }
  InstalledDatabaseTest() { folder.openMainCopy(testsupport::installedMainDatabase()); }

  // The rows of a query, each as its fields' texts joined by "|" ("Null" for Null).
  static QStringList rows(const QString& sql, dao::Database db = MainDb) { return testutils::rowsOf(db, sql); }
  // The error boxes shown so far, as "title: text".
  QStringList errorBoxes() const {
    QStringList out;
    for (const auto& m : dialogs.messages())
      if (m.style & vb::vbCritical) out << m.title + QStringLiteral(": ") + m.prompt;
    return out;
  }

  testsupport::ProgramFolder folder;
  vb::ScriptedDialogs dialogs;
};
