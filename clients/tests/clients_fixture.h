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

// Two clients of the group «Банки»: 1 Иванов and 2 Петров.
class TwoClientsTest : public ClientsTest {
 protected:
  void SetUp() override {
    ClientsTest::SetUp();
    run({"INSERT INTO ClientsGroupe (Id, Name) VALUES (1, 'Банки')",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (1, 'Иванов', 1)",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (2, 'Петров', 1)"});
  }
};
