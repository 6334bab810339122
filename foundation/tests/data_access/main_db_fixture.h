/*
 * Gives each test a fresh temporary database with the tables Items and Jrn, set as the main
 * database in SetUp, and scripted dialogs that record message boxes. A derived fixture with its
 * own SetUp must call this one first.
 */
#pragma once
// A main database with a small table of items and the event journal, as MainDb.
#include <gtest/gtest.h>

#include "Dialogs.h"
#include "ProgramFolder.h"
#include "TempDatabase.h"
#include "foundation/Globals.h"

class MainDbTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.useMain(t.db()); }

  testsupport::ProgramFolder folder{testsupport::ProgramFolder::Settings::Leave};
  // Items get Ids 1 to 3 in this order; tests rely on the Null quantity and the repeated code.
  testutils::TempDatabase t{{
      QStringLiteral("CREATE TABLE Items (Id COUNTER, Name TEXT(50), Code TEXT(20), Qty LONG)"),
      QStringLiteral("INSERT INTO Items (Name, Code, Qty) VALUES ('Тонер', 'ABC', 5)"),
      QStringLiteral("INSERT INTO Items (Name, Code, Qty) VALUES ('Барабан', '15', Null)"),
      QStringLiteral("INSERT INTO Items (Name, Code, Qty) VALUES ('O''Brien', 'ABC', 7)"),
      QStringLiteral("CREATE TABLE Jrn (Id COUNTER, DocId LONG, DocType SHORT, TextG TEXT(255), "
                     "Worker TEXT(50), Computer TEXT(50), Init DATETIME DEFAULT Now())"),
  }};
  vb::ScriptedDialogs dialogs;
};
