// The main window's barcode field: what a scan opens in each section.
#include <QCoreApplication>
#include <QKeyEvent>

#include "Keys.h"
#include "clients/CentreRecord.h"
#include "cartridges/clsRegBarCode.h"
#include "main_window/tests/window/main_window_fixture.h"

namespace {

class BarCodeFieldTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    main.run({
        "CREATE TABLE CartType (Id COUNTER, BarCodeType TEXT(20))",
        "INSERT INTO CartType (BarCodeType) VALUES ('Последовательная')",
        "ALTER TABLE CartModels ADD COLUMN Type LONG",
        "INSERT INTO CartModels (Name, Type) VALUES ('Q2612A', 1)",
        "ALTER TABLE CartCards ADD COLUMN BarCode TEXT(50)",
        "ALTER TABLE CartCards ADD COLUMN Model LONG",
        "INSERT INTO CartCards (BarCode, Model) VALUES ('TST000777', 1)",
        "INSERT INTO CartCardsTable (Id_main) VALUES (1)",
        "INSERT INTO AppCards (Serial) VALUES ('SN-100')",
        "ALTER TABLE AccountT ADD COLUMN [Number] TEXT(50)",
        "ALTER TABLE AccountT ADD COLUMN [Date] DATETIME",
        "INSERT INTO AccountT (Id_client, [Number], [Date]) VALUES (1, '15', #01/10/2024#)",
        "INSERT INTO AccountT (Id_client, [Number], [Date]) VALUES (1, '15', #03/10/2025#)",
        "INSERT INTO AccountT (Id_client, [Number], [Date]) VALUES (1, '16', #03/11/2025#)",
        "CREATE TABLE AccountActT (Id COUNTER, Id_main LONG, [Number] TEXT(50), [Date] DATETIME)",
        "INSERT INTO AccountActT (Id_main, [Number], [Date]) VALUES (3, '40', #03/11/2025#)",
    });
    w = &loadMainWindow();
    BarCodePrefix = QStringLiteral("TST");
    SetPar(3, QStringLiteral("1"));
  }
  void TearDown() override {
    RegBarCode.reset();
    WorkRegime = 1;
    BarCodePrefix.clear();
    MainWindowTest::TearDown();
  }

  // The scanner types the text, key by key, and Enter.
  void scan(const QString& text) {
    w->txtBarCode->setText(QString());
    QWidget* keys = w->txtBarCode->focusProxy() ? w->txtBarCode->focusProxy() : w->txtBarCode;
    for (QChar c : text) {
      QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(keys, &down);
    }
    ASSERT_EQ(w->txtBarCode->Text().size(), text.size()) << "every key reached the field";
    int enter = vb::vbKeyReturn;
    w->barCode.txtBarCode_KeyDown(enter, 0);
  }
  QStringList boxes() {
    QStringList out;
    for (const auto& m : dialogs.messages())
      if (!m.title.contains(QStringLiteral("LoadToForm"))) out << m.prompt;
    return out;
  }

  frmStartN* w = nullptr;
};

}  // namespace

TEST_F(BarCodeFieldTest, AScanThatFindsNoCardOpensANewCardWithTheComposedCode) {
  ActiveModule = 1;
  CurrentCartCard = 5;
  // Typed with the Russian layout on: the same keys give the Latin code.
  scan(QStringLiteral(" ее0042 "));
  EXPECT_EQ(w->txtBarCode->Text(), QStringLiteral("tt0042"));
  ASSERT_EQ(opened(), QStringList{"frmCart"});
  EXPECT_EQ(openedForms()[0].globals.at("CurrentCartCard"), QStringLiteral("0"));
  EXPECT_EQ(openedForms()[0].globals.at("ScannedBarCode"), QStringLiteral("TST0042"));
  EXPECT_EQ(w->fgrWork[0]->Rows(), 1);
}

TEST_F(BarCodeFieldTest, AScanOfAKnownCardOpensNoNewCard) {
  ActiveModule = 1;
  ScannedBarCode = QStringLiteral("old");
  scan(QStringLiteral("TST000777"));
  EXPECT_EQ(ScannedBarCode, QString());
  EXPECT_EQ(CurrentCartCard, 1);
  openedForms().clear();
  // A short scan ending the codes of two cards opens a new card instead of a stranger's.
  main.run({"INSERT INTO CartCards (BarCode, Model) VALUES ('TST100777', 1)",
            "INSERT INTO CartCardsTable (Id_main) VALUES (2)"});
  scan(QStringLiteral("777"));
  ASSERT_EQ(opened(), QStringList{"frmCart"});
  EXPECT_EQ(openedForms()[0].globals.at("CurrentCartCard"), QStringLiteral("0"));
  EXPECT_EQ(main.rows(QStringLiteral("SELECT Count(*) FROM CartCards")), QStringList{"2"});
  // Ten characters are a maker's code, matched as a whole (type 2): its digits do not
  // find the numbered card.
  if (vb::Form* card = vb::Forms::find(QStringLiteral("frmCart"))) card->Unload();
  openedForms().clear();
  scan(QStringLiteral("XTST000777"));
  ASSERT_EQ(opened(), QStringList{"frmCart"});
  EXPECT_EQ(openedForms()[0].globals.at("ScannedBarCode"), QStringLiteral("XTST000777"));
}

TEST_F(BarCodeFieldTest, InTheBarCodeModeAWorkersCodeChangesTheWorkerAndAnotherCodeIsACartridge) {
  ActiveModule = 1;
  w->item(QStringLiteral("mnuRegBarCode"))->Click();
  ASSERT_TRUE(RegBarCode);
  ScannedWorker = 0;
  scan(QStringLiteral("2$Workers"));
  EXPECT_EQ(ScannedWorker, 2);
  EXPECT_EQ(w->txtBarCode->Text(), QString());
  EXPECT_EQ(opened(), QStringList{"frmPassword modal"});

  // The login kept the barcode mode.
  ASSERT_TRUE(RegBarCode);
  openedForms().clear();
  dialogs.clear();
  scan(QStringLiteral("1$CartModels"));
  EXPECT_EQ(boxes(), QStringList{"Не правильный штрих-код!"});
  ASSERT_EQ(opened(), QStringList{"frmCart"});
  EXPECT_EQ(openedForms()[0].globals.at("ScannedBarCode"), QStringLiteral("1$CartModels"));
  EXPECT_EQ(RegBarCode->regime(), 1);
  EXPECT_EQ(RegBarCode->step(), 2);
}

TEST_F(BarCodeFieldTest, AnApparatusIsFoundByItsSerialOrOpensNewWithIt) {
  ActiveModule = 3;
  scan(QStringLiteral("SN-100"));
  ASSERT_EQ(opened(), QStringList{"frmAppCard"});
  EXPECT_EQ(openedForms()[0].globals.at("CurrentAppCard"), QStringLiteral("1"));
  // The card window open from the first scan is closed before the next one opens.
  scan(QStringLiteral("SN-1"));
  ASSERT_EQ(opened(), (QStringList{"frmAppCard", "frmAppCard"}));
  EXPECT_EQ(openedForms()[1].globals.at("CurrentAppCard"), QStringLiteral("0"));
  EXPECT_EQ(openedForms()[1].globals.at("ScannedBarCode"), QStringLiteral("SN-1"));
}

// An identifier is looked up as typed, then as the same keys read with the Latin
// layout; a new card takes only what the worker typed.
TEST_F(BarCodeFieldTest, AnIdentifierIsFoundAsTypedThenByItsLatinKeysAndNeverMadeUp) {
  main.run({"INSERT INTO AppCards (Serial) VALUES ('SN-ТЕСТ-001')"});
  ActiveModule = 3;
  struct Case {
    const char* typed;
    const char* card;     // the card opened, "0" for a new one
    const char* scanned;  // the identifier a new card takes
  } cases[] = {
      {"SN-ТЕСТ-001", "2", ""},
      {" SN-ТЕСТ-001 ", "2", ""},
      {"ЫТ-100", "1", ""},  // SN-100 with the Russian layout on
      {"SN-100", "1", ""},
      {"SN-ТЕСТ-002", "0", "SN-ТЕСТ-002"},
      {"ЫТ-999", "0", "ЫТ-999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    openedForms().clear();
    ScannedBarCode.clear();
    scan(QString::fromUtf8(c.typed));
    EXPECT_EQ(w->txtBarCode->Text(), QString::fromUtf8(c.typed).trimmed()) << "the box keeps what was typed";
    ASSERT_EQ(opened(), QStringList{"frmAppCard"});
    EXPECT_EQ(openedForms()[0].globals.at("CurrentAppCard"), QString::fromLatin1(c.card));
    EXPECT_EQ(openedForms()[0].globals.at("ScannedBarCode"), QString::fromUtf8(c.scanned));
  }
  EXPECT_EQ(main.rows(QStringLiteral("SELECT Count(*) FROM AppCards")), QStringList{"2"});
}

TEST_F(BarCodeFieldTest, SalesCodesAndBareNumbersOpenTheirAccount) {
  ActiveModule = 6;
  const struct {
    const char* scan;
    bool accountOption;
    bool debtsView;
    const char* opens;  // "" nothing
    int account;
    const char* box;
  } cases[] = {
      {"5|2|10.03.2025", true, false, "frmAccount", 2, ""},
      {"5|2", true, false, "", 0, ""},                        // two parts only
      {"9|2|10.03.2025", true, false, "", 0, ""},             // not a type of ours
      {"15", true, false, "frmAccount", 2, ""},               // the newer of two accounts numbered 15
      {"99", true, false, "", 0, "Счет с номером 99 не найден!"},
      {"41", false, false, "", 0, "Документ с номером 41 не найден!"},
      {"40", false, true, "frmAccount", 3, ""},               // the debts view opens the document's account
      {"6|1|11.03.2025", false, true, "frmAccount", 3, ""},
  };
  for (const auto& c : cases) {
    if (vb::Form* account = vb::Forms::find(QStringLiteral("frmAccount"))) account->Unload();
    openedForms().clear();
    dialogs.clear();
    CurrentAccount = 0;
    OpenedFromJournal = false;
    w->opAcc->setValue(c.accountOption);
    w->Option1->setValue(!c.accountOption);
    w->opTypeM[c.debtsView ? 6 : 2]->setValue(true);
    scan(QString::fromUtf8(c.scan));
    EXPECT_EQ(opened().join(u','), QString::fromUtf8(c.opens)) << c.scan;
    EXPECT_EQ(CurrentAccount, c.account) << c.scan;
    EXPECT_EQ(boxes().join(u','), QString::fromUtf8(c.box)) << c.scan;
    if (c.debtsView && *c.opens) {
      EXPECT_EQ(OpenTab, 1);
      EXPECT_EQ(OpenRowId, 1);
      EXPECT_TRUE(OpenedFromJournal);
    }
    // A refused number stays in the field for the worker to see.
    EXPECT_EQ(w->txtBarCode->Text(), QString::fromUtf8(c.scan));
  }
}
