// What the main window runs silently while it loads: the data repairs, the links of works
// and repairs to deleted act lines, the barcode prefix and the web server's settings; and
// the counts of the tray tip.
#include <gtest/gtest.h>

#include "Dialogs.h"
#include "ProgramFolder.h"
#include "TempDatabase.h"
#include "clients/CentreRecord.h"
#include "cartridges/clsCart.h"
#include "exchange/DataRepair.h"
#include "exchange/WebServer.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "service_centre/clsCartApp.h"

namespace {

// Gives each test a small database holding only the tables these repairs and counts touch. The
// tables start empty, so a test inserts just the rows it is about.
struct StartRepairsTest : ::testing::Test {
  void SetUp() override { folder.useMain(db.db()); }
  // The database member is destroyed after TearDown, so the global MainDb is replaced with an
  // empty one first and doesn't outlive it.
  void TearDown() override { MainDb = dao::Database(); }
  // The workstation's settings file: the receipt headers it made and left are listed there.
  testsupport::ProgramFolder folder;
  // COUNTER columns number rows from 1, so the first row inserted without an Id gets 1, the second
  // 2; the expected rows below rely on that.
  testutils::TempDatabase db{{
      "CREATE TABLE CartPar (Id COUNTER, Doc SHORT, Proc TEXT(255))",
      "CREATE TABLE CartModels (Id COUNTER, Name TEXT(50))",
      "CREATE TABLE TovarsSpec (Id COUNTER, Id_main LONG)",
      "CREATE TABLE Tovars (Id COUNTER, Name TEXT(50))",
      "CREATE TABLE WHInputT (Id COUNTER)",
      "CREATE TABLE WHInput (Id COUNTER, Id_main LONG, Id_Tovar LONG)",
      "CREATE TABLE AccountAct (Id COUNTER)",
      "CREATE TABLE AppRepair (Id COUNTER, Id_actT LONG, DateFirst DATETIME)",
      "CREATE TABLE CartCardsTable (Id COUNTER, Id_actT LONG, LastDate DATETIME, Spec LONG)",
      "CREATE TABLE Organization (Id COUNTER, IdBarCode TEXT(10))",
  }};
  vb::ScriptedDialogs dialogs;
};

}  // namespace

// Each table gets one row whose link holds and one whose link is broken. Model 1 exists and model
// 2 doesn't, so the second TovarsSpec row must go; goods 1 exist and goods 5 don't, so the second
// WHInput row must go.
TEST_F(StartRepairsTest, LeftoversOfDeletedModelsGoodsReceiptsAndActsAreCleared) {
  db.run({"INSERT INTO CartModels (Name) VALUES ('CE285A')",
          "INSERT INTO TovarsSpec (Id_main) VALUES (1)", "INSERT INTO TovarsSpec (Id_main) VALUES (2)",
          "INSERT INTO Tovars (Name) VALUES ('Тонер')",
          "INSERT INTO WHInputT (Id) VALUES (1)", "INSERT INTO WHInputT (Id) VALUES (2)",
          "INSERT INTO WHInputT (Id) VALUES (3)",
          "INSERT INTO WHInput (Id_main, Id_Tovar) VALUES (1, 1)", "INSERT INTO WHInput (Id_main, Id_Tovar) VALUES (2, 5)",
          "INSERT INTO AccountAct (Id) VALUES (9)",
          "INSERT INTO AppRepair (Id_actT) VALUES (9)", "INSERT INTO AppRepair (Id_actT) VALUES (8)",
          "INSERT INTO AppRepair (Id_actT) VALUES (0)",
          "INSERT INTO CartCardsTable (Id_actT) VALUES (9)", "INSERT INTO CartCardsTable (Id_actT) VALUES (7)",
          "INSERT INTO CartCardsTable (Id_actT) VALUES (Null)"});
  // The three calls share the same data and the checks come after the last, so they test the
  // combined result.
  ClearEmptyReference();
  Cleaner();
  clsCart().ClearLinksEmptyDocs();
  EXPECT_EQ(db.rows("SELECT Id, Id_main FROM TovarsSpec"), QStringList{"1|1"});
  EXPECT_EQ(db.rows("SELECT Id, Id_Tovar FROM WHInput"), QStringList{"1|1"});
  // The receipts without lines are no headers this workstation left: another window may be
  // filling them, and they stay.
  EXPECT_EQ(db.rows("SELECT Id FROM WHInputT"), (QStringList{"1", "2", "3"}));
  // A lost act link is set to 0 and the repair itself stays: 9 has its act, 8 becomes 0, and 0 is
  // left as it was.
  EXPECT_EQ(db.rows("SELECT Id_actT FROM AppRepair ORDER BY Id"), (QStringList{"9", "0", "0"}));
  // The same rule for cartridge works: 7 becomes 0. Null names no act and must stay Null.
  EXPECT_EQ(db.rows("SELECT Id_actT FROM CartCardsTable ORDER BY Id"), (QStringList{"9", "0", "Null"}));
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(StartRepairsTest, TheTrayCountsTakeTheWholeDay) {
  // Dates between # signs are month first, so 05/06/2024 is 6 May, the day passed to both counts.
  db.run({"INSERT INTO CartCardsTable (LastDate, Spec) VALUES (#05/06/2024 23:59:59#, 1)",
          "INSERT INTO CartCardsTable (LastDate, Spec) VALUES (#05/07/2024 00:00:00#, 1)",
          "INSERT INTO CartCardsTable (LastDate, Spec) VALUES (#05/06/2024 12:00:00#, 0)",  // no TovarsSpec row
          "INSERT INTO AppRepair (DateFirst) VALUES (#05/06/2024#)",
          "INSERT INTO AppRepair (DateFirst) VALUES (#05/06/2024 18:45:00#)"});
  // Of the three rows only the one at 23:59:59 counts: midnight of 7 May belongs to the next day,
  // and the noon row has Spec 0.
  EXPECT_EQ(clsCart().TotalUnitsOnDateLastDate(vb::Date::fromParts(2024, 5, 6)), 1);
  // A date without a time is midnight, the first moment of the day, so it counts along with the
  // one at 18:45.
  EXPECT_EQ(clsCartApp().TotalUnitsOnDate(vb::Date::fromParts(2024, 5, 6)), 2);
}

TEST_F(StartRepairsTest, BarCodePrefixComesFromTheFirstOrganisation) {
  // The global is given a known value first, so that a call that leaves it alone can be told from
  // one that sets it.
  BarCodePrefix = QStringLiteral("OLD");
  LoadBarCodeId();
  EXPECT_EQ(BarCodePrefix, QStringLiteral("OLD"));  // no organisation yet
  // A row with no prefix differs from no row at all: Null gives the fallback TST, where an empty
  // table kept OLD.
  db.run({"INSERT INTO Organization (IdBarCode) VALUES (Null)"});
  LoadBarCodeId();
  EXPECT_EQ(BarCodePrefix, QStringLiteral("TST"));
  db.run({"UPDATE Organization SET IdBarCode = 'KRV'"});
  LoadBarCodeId();
  EXPECT_EQ(BarCodePrefix, QStringLiteral("KRV"));
}

// Two characters, "ab", are too short for an address and give the common host; the longer address
// is taken together with its login and password from settings 43 and 44.
TEST_F(StartRepairsTest, AnOwnServerNeedsAnAddressOfThreeCharacters) {
  SetParTotal(42, QStringLiteral("ab"));
  WWWSetServer();
  EXPECT_EQ(WWWServer, CommonWebServerHost());
  SetParTotal(42, QStringLiteral("web.centre.local"));
  SetParTotal(43, QStringLiteral("centre"));
  SetParTotal(44, QStringLiteral("secret"));
  WWWSetServer();
  EXPECT_EQ(WWWServer, QStringLiteral("web.centre.local"));
  EXPECT_EQ(WWWLoginName, QStringLiteral("centre"));
  EXPECT_EQ(WWWPassword, QStringLiteral("secret"));
}
