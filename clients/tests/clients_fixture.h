#pragma once
// The upgraded main database opened as MainDb in a program folder of the test's own
// (its path in local setting 1, as the program keeps it), an administrator logged in,
// the dialogs scripted.
#include "MainDatabase.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"
#include "foundation/Settings.h"
#include "testutils.h"

class ClientsTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    SetPar(1, InstalledMainDatabasePath());
    UserStatus = 1;
  }
  void TearDown() override { CurrentClient = 0; }
};
