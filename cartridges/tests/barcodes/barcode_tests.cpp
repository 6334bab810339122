// Finding a card by a scanned code, the code a new card takes, and scanner text typed
// under the Russian keyboard layout.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Dialogs.h"
#include "TempDatabase.h"
#include "cartridges/BarCodes.h"
#include "clients/CentreRecord.h"
#include "foundation/Globals.h"
#include "foundation/KeyboardLayout.h"
#include "foundation/Settings.h"

namespace {

// Type 1 numbers its barcodes, type 2 takes any text. Cards: 1 "123" and 2 "TST000123"
// (both with works), 3 "TST100123" (with a work), 4 "TST555777" without works, 5
// "ORPHAN" without works, 6 "NOMODEL" with model 0, 7 "O'Neil[1]", 8 "A*" and 9 a
// maker's "AB000123" (works).
struct BarCodeTest : ::testing::Test {
  void SetUp() override {
    vb::setAppTitle(QStringLiteral("Karvo"));
    setProgramFolder(folder.path());
    CreateParFile(QStringLiteral("mdb"));
    MainDb = db.db();
    BarCodePrefix = QStringLiteral("TST");
  }
  void TearDown() override {
    SettingsDb.Close();
    SettingsDb = dao::Database();
    MainDb = dao::Database();
    setProgramFolder(QString());
    BarCodePrefix.clear();
  }
  QStringList cards() { return db.rows(QStringLiteral("SELECT ID FROM CartCards ORDER BY ID")); }

  QTemporaryDir folder;
  testutils::TempDatabase db{{
      "CREATE TABLE CartType (Id COUNTER, BarCodeType TEXT(20))",
      "INSERT INTO CartType (BarCodeType) VALUES ('Последовательная')",
      "INSERT INTO CartType (BarCodeType) VALUES ('Произвольная')",
      "CREATE TABLE CartModels (Id COUNTER, Type LONG)",
      "INSERT INTO CartModels (Type) VALUES (1)",
      "INSERT INTO CartModels (Type) VALUES (2)",
      "CREATE TABLE CartCards (ID COUNTER, BarCode TEXT(50), Model LONG)",
      "INSERT INTO CartCards (BarCode, Model) VALUES ('123', 1)",
      "INSERT INTO CartCards (BarCode, Model) VALUES ('TST000123', 1)",
      "INSERT INTO CartCards (BarCode, Model) VALUES ('TST100123', 1)",
      "INSERT INTO CartCards (BarCode, Model) VALUES ('TST555777', 1)",
      "INSERT INTO CartCards (BarCode, Model) VALUES ('ORPHAN', 2)",
      "INSERT INTO CartCards (BarCode, Model) VALUES ('NOMODEL', 0)",
      "INSERT INTO CartCards (BarCode, Model) VALUES ('O''Neil[1]', 2)",
      "INSERT INTO CartCards (BarCode, Model) VALUES ('A*', 2)",
      "INSERT INTO CartCards (BarCode, Model) VALUES ('AB000123', 2)",
      "CREATE TABLE CartCardsTable (Id COUNTER, Id_main LONG)",
      "INSERT INTO CartCardsTable (Id_main) VALUES (1)",
      "INSERT INTO CartCardsTable (Id_main) VALUES (2)",
      "INSERT INTO CartCardsTable (Id_main) VALUES (3)",
      "INSERT INTO CartCardsTable (Id_main) VALUES (6)",
      "INSERT INTO CartCardsTable (Id_main) VALUES (7)",
      "INSERT INTO CartCardsTable (Id_main) VALUES (8)",
      "INSERT INTO CartCardsTable (Id_main) VALUES (9)",
  }};
  vb::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(BarCodeTest, AnExactCodeComesFirstAndATailNamesACardOnlyWhenNoOtherCodeEndsWithIt) {
  const struct {
    const char* scan;
    int type;
    int card;
  } cases[] = {
      {"123", 2, 1},         // the card with this very code, though TST000123 ends with it too
      {"TST000123", 1, 2},   // numbered kind: the digits 000123 end AB000123 too, but the
                             // whole scan is this card's code
      {"100123", 1, 3},      // ends only TST100123
      {"000123", 1, 0},      // ends TST000123 and AB000123: neither is opened
      {"0123", 1, 0},
      {"23", 2, 0},          // free kind, the same
      {"O'Neil[1]", 2, 7},   // quotes and brackets are part of the code
      {"Neil[1]", 2, 7},
      {"*", 2, 8},           // a star is a character of the code, not "anything"
      {"NOMODEL", 2, 0},     // a card without a model is not one
      {"   ", 2, 0},
      {"XYZ", 2, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TestBarCode(QString::fromUtf8(c.scan), c.type), c.card) << c.scan << " as type " << c.type;
  EXPECT_TRUE(dialogs.messages().empty());
  // Nothing found was cleared away: the cards with works and the one without a model stay.
  EXPECT_EQ(cards(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

TEST_F(BarCodeTest, OnlyACardWithoutWorksCarryingTheVeryCodeIsClearedAway) {
  // Reached by its code's tail only: it may be a cartridge being received elsewhere.
  EXPECT_EQ(TestBarCode(QStringLiteral("555777"), 1), 0);
  EXPECT_EQ(TestBarCode(QStringLiteral("PHAN"), 2), 0);
  EXPECT_EQ(cards(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  // Its very code: a leftover of a reception given up.
  EXPECT_EQ(TestBarCode(QStringLiteral("ORPHAN"), 2), 0);
  EXPECT_EQ(cards(), (QStringList{"1", "2", "3", "4", "6", "7", "8", "9"}));
}

TEST_F(BarCodeTest, ANewCardTakesThePrefixAndTheDigitsOfAShortScanOfANumberedType) {
  const struct {
    const char* prefix;
    const char* lastModel;  // local setting 3
    const char* scan;
    const char* barCode;
  } cases[] = {
      {"TST", "1", "ab0042", "TST0042"},
      {"TST", "1", "12345", "TST12345"},
      {"TST", "1", "abc1x", "TST0"},            // ends in a letter
      {"TST", "0", "ab0042", "TST0042"},        // no model used yet: type 1
      {"TST", "2", " ab0042", "ab0042"},        // free type: the trimmed text
      {"TST", "1", "1234567890", "1234567890"},  // ten characters: a maker's code, as it is
      {"", "1", "ab0042", "ab0042"},            // no prefix
  };
  for (const auto& c : cases) {
    BarCodePrefix = QString::fromUtf8(c.prefix);
    SetPar(3, QString::fromUtf8(c.lastModel));
    EXPECT_EQ(BarCodeForNewCard(QString::fromUtf8(c.scan)), QString::fromUtf8(c.barCode)) << c.scan;
  }
}

TEST_F(BarCodeTest, ComposingKeepsTheZerosOfTheTailAndTheDigitTailStopsAtASign) {
  const struct {
    const char* text;
    const char* composed;
  } composed[] = {{"12", "TST12"}, {"TST0007", "TST0007"}, {"TST0", "TST0"}, {"ab1x", "TST0"}, {"", "TST0"}};
  for (const auto& c : composed) {
    ScannedBarCode.clear();
    BarCodeCompose(QString::fromUtf8(c.text));
    EXPECT_EQ(ScannedBarCode, QString::fromUtf8(c.composed)) << c.text;
  }
  const struct {
    const char* code;
    const char* tail;
  } tails[] = {{"TST-0042", "0042"}, {"TST000123", "000123"}, {"123", "123"}, {"12A", ""}, {"", ""}, {"1.5", "5"}};
  for (const auto& c : tails) EXPECT_EQ(BarCodeDigitsTail(QString::fromUtf8(c.code)), QString::fromUtf8(c.tail)) << c.code;
  ScannedBarCode.clear();
}

TEST(KeyboardLayout, RussianKeysGiveTheLatinCharactersOfTheSameKeys) {
  const struct {
    const char* typed;
    const char* read;
  } cases[] = {
      {"ЕЫЕ000123", "TST000123"},
      {"еыеё", "tst`"},
      {"Й№1", "Q#1"},
      {"хъжэбю", "[];',."},
      {"ХЪЖЭБЮЁ", "{}:\"<>~"},
      {"TST-12$Workers", "TST-12$Workers"},  // Latin text and signs stay
      {"12$Цщклукы", "12$Workers"},
  };
  for (const auto& c : cases) EXPECT_EQ(LatinKeysText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.read)) << c.typed;
}
