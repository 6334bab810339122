// The batch window: scans in reception and in work, and what it refuses.
#include <QDir>
#include <QTimer>

#include "Clock.h"
#include "Runtime.h"
#include "Keys.h"
#include "clients/CentreRecord.h"
#include "foundation/Work.h"
#include "main_window/frmPack.h"
#include "main_window/tests/window/main_window_fixture.h"

namespace {

// Tests drive the real batch window: open() loads it in one of two regimes, scan() types a barcode
// and presses Enter, and then the works, the stock and the window's list are compared. Regime 2 is
// reception and regime 1 is work. The three cards differ only in their latest work, which decides
// how a scan is treated.
class PackTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The base tables are dropped and created again with the columns the batch reads. The rows
    // depend on their insertion order: the counters give cards, works and stock batches their Ids
    // 1, 2, 3, and later rows refer to these numbers.
    main.run({
        "DROP TABLE CartModels",
        "DROP TABLE CartCards",
        "DROP TABLE CartCardsTable",
        "DROP TABLE TovarsSpec",
        "DROP TABLE TovarsSpecType",
        "DROP TABLE Tovars",
        "DROP TABLE TovarsGroupe",
        "DROP TABLE WHInputT",
        "DROP TABLE WHInput",
        "INSERT INTO CartManuf (Name) VALUES ('HP')",
        "CREATE TABLE CartType (Id COUNTER, Name TEXT(50), BarCodeType TEXT(20))",
        "INSERT INTO CartType (Name, BarCodeType) VALUES ('Лазерный', 'Последовательная')",
        "CREATE TABLE CartModels (Id COUNTER, Name TEXT(50), Type LONG, Manuf LONG)",
        "INSERT INTO CartModels (Name, Type, Manuf) VALUES ('Q2612A', 1, 1)",
        "CREATE TABLE CartCards (ID COUNTER, BarCode TEXT(50), Model LONG, Eternal BIT, Remark TEXT(255), Client LONG, "
        "DatePlan TEXT(10))",
        "INSERT INTO CartCards (BarCode, Model, Eternal, Client) VALUES ('TST000001', 1, False, 1)",
        "INSERT INTO CartCards (BarCode, Model, Eternal, Client) VALUES ('TST000002', 1, False, 1)",
        "INSERT INTO CartCards (BarCode, Model, Eternal, Client) VALUES ('TST000003', 1, False, 1)",
        "CREATE TABLE CartCardsTable (Id COUNTER, Id_main LONG, FirstDate DATETIME, LastDate DATETIME, WorkDate DATETIME, "
        "Spec LONG, Advice TEXT(100), Worker LONG, DatePlan TEXT(10), Client LONG, Id_actT LONG)",
        // Card 1 was received yesterday, card 2 recommended for write-off, card 3 is in
        // work without a спецификация.
        "INSERT INTO CartCardsTable (Id_main, FirstDate, Spec, Advice) VALUES (1, #03/09/2025 10:00:00#, 1, 'Заправка')",
        "INSERT INTO CartCardsTable (Id_main, FirstDate, Spec, Advice) VALUES (2, #03/01/2025 10:00:00#, 0, 'Списание')",
        "INSERT INTO CartCardsTable (Id_main, FirstDate, Spec, Advice) VALUES (3, #03/09/2025 10:00:00#, 0, '')",
        "CREATE TABLE CartCardsAdvice (Id COUNTER, Name TEXT(100), WriteOff BIT)",
        "INSERT INTO CartCardsAdvice (Name, WriteOff) VALUES ('Заправка', False)",
        "INSERT INTO CartCardsAdvice (Name, WriteOff) VALUES ('Списание', True)",
        "CREATE TABLE TovarsSpecType (Id COUNTER, Name TEXT(50), Color LONG)",
        "INSERT INTO TovarsSpecType (Name, Color) VALUES ('Заправка', 255)",
        "CREATE TABLE TovarsSpec (Id COUNTER, Id_main LONG, Id_type LONG, Id_status LONG)",
        "INSERT INTO TovarsSpec (Id_main, Id_type, Id_status) VALUES (1, 1, 1)",
        // The refill takes 2 of the toner.
        "CREATE TABLE TovarsGroupe (Id COUNTER, Name TEXT(50), Category TEXT(50))",
        "INSERT INTO TovarsGroupe (Name, Category) VALUES ('Тонеры', 'Товар')",
        "CREATE TABLE Tovars (Id COUNTER, Name TEXT(50), Id_main LONG, PriceSale DOUBLE)",
        "INSERT INTO Tovars (Name, Id_main) VALUES ('Тонер', 1)",
        "CREATE TABLE TovarSpecContent (Id COUNTER, Id_main LONG, Id_tovar LONG, QTY DOUBLE, Active SHORT, PriceOut DOUBLE)",
        "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active) VALUES (1, 1, 2, 1)",
        "CREATE TABLE TovarAnalogs (Id COUNTER, Id_tovar LONG, Id_tovar_an LONG, QTY DOUBLE, Rang SHORT)",
        "CREATE TABLE WHInputT (Id COUNTER, [Date] DATETIME, WH LONG)",
        "INSERT INTO WHInputT ([Date], WH) VALUES (#02/01/2025#, 1)",
        "INSERT INTO WHInputT ([Date], WH) VALUES (#02/05/2025#, 1)",
        "CREATE TABLE WHInput (Id COUNTER, Id_main LONG, Id_Tovar LONG, QTY DOUBLE, QTYout DOUBLE, Price DOUBLE, Closed BIT, "
        "DateClosed DATETIME)",
        "INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (2, 1, 5, 0, 12, False)",
        "INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (1, 1, 3, 2, 10, False)",
        "CREATE TABLE WHOutput (Id COUNTER, Id_main LONG, Id_Input LONG, Type SHORT, QTY DOUBLE, PriceOut DOUBLE)",
        "CREATE TABLE WorkOutput (Id COUNTER, Id_main LONG, Type SHORT, Id_Tovar LONG, QTY DOUBLE, Price DOUBLE, "
        "PriceOut DOUBLE, [Sum] DOUBLE)",
        "CREATE TABLE Jrn (Id COUNTER, DocId LONG, DocType SHORT, TextG TEXT(255), Worker TEXT(50), Computer TEXT(50), "
        "Init DATETIME)",
        // The worker's own warehouse, which the batch takes its goods from.
        "INSERT INTO WH (Id, Name) VALUES (1, 'Главный')",
    });
    SetParTotal(24, QStringLiteral("1"));  // the centre keeps a components warehouse
    // Registers the real form, so that ShowForm builds the window itself and get() can return it.
    vb::Forms::registerForm<frmPack>();
    // The barcode prefix is a global; the cards' codes begin with it.
    BarCodePrefix = QStringLiteral("TST");
    UserWH = 1;
  }
  // The prefix and the worker's warehouse are globals that outlive the fixture, so they are put
  // back before the base class tears down.
  void TearDown() override {
    BarCodePrefix.clear();
    UserWH = 0;
    MainWindowTest::TearDown();
  }

  frmPack& open(std::int16_t regime) {
    // The regime is passed through a global, so it must be set before the form is shown.
    PackRegime = regime;
    ShowForm(QStringLiteral("frmPack"), vb::vbModeless);
    return vb::Forms::get<frmPack>();
  }
  // Acts as a barcode scanner does: the text arrives in the box and Enter follows. The handler is
  // called directly, so no focus or event loop is needed.
  void scan(frmPack& f, const QString& text) {
    f.txtBarCode->setText(text);
    int enter = vb::vbKeyReturn;
    f.txtBarCode_KeyDown(enter, 0);
  }
  // The batch's listed cards by barcode, newest work first.
  static QStringList listed(frmPack& f) {
    QStringList out;
    // Starts at 1 to pass over the header; rows with an empty first column hold no work and are
    // skipped. The barcode is in column 2.
    for (int r = 1; r < f.fgrWork->Rows(); ++r)
      if (!f.fgrWork->TextMatrix(r, 0).isEmpty()) out << f.fgrWork->TextMatrix(r, 2);
    return out;
  }
  // Gives each work of a card as advice|type in the order of creation, so the size of the list
  // also tells whether a work was added.
  QStringList worksOf(int card) {
    return main.rows(QStringLiteral("SELECT Advice, Spec FROM CartCardsTable WHERE Id_main = ? ORDER BY Id"), {card});
  }

  // The date is 10 March 2025, which makes the works of 9 March yesterday's. The same-day check
  // depends on this.
  vb::FakeClock clock{vb::Date::fromParts(2025, 3, 10, 9, 0, 0)};
  vb::ScopedClock useClock{clock};
};

}  // namespace

// The check is by day and not by card: yesterday's work does not prevent a reception today, but a
// second scan today is refused.
TEST_F(PackTest, ACartridgeIsAcceptedOnceADay) {
  frmPack& f = open(2);
  // In reception no type is applied, so the choice of the work type is hidden.
  EXPECT_FALSE(f.cbTypeS->Visible());
  scan(f, QStringLiteral("TST000001"));
  // The new work stands beside yesterday's and has type 0, as nothing has been done to the
  // cartridge yet.
  EXPECT_EQ(worksOf(1), (QStringList{"Заправка|1", "Пакетный ввод|0"}));
  EXPECT_EQ(listed(f), QStringList{"TST000001"});
  scan(f, QStringLiteral("TST000001"));
  EXPECT_EQ(messages(dialogs), QStringList{"Дважды один картридж в один принять нельзя!"});
  // The refused scan leaves the two works as they were, and the card keeps its single place in the
  // list.
  EXPECT_EQ(worksOf(1).size(), 2);
  EXPECT_EQ(listed(f), QStringList{"TST000001"});
  // Closing and opening the window starts a new batch.
  f.Unload();
  frmPack& again = open(2);
  // A fresh batch is one element with the value 0, not an empty vector.
  EXPECT_EQ(PackCartIds, std::vector<std::int32_t>{0});
  EXPECT_EQ(listed(again), QStringList());
}

TEST_F(PackTest, AWrittenOffCartridgeIsRefusedInBothRegimes) {
  // The boxes are cleared on each pass and the window is unloaded at its end, so neither messages
  // nor batch carry over from one regime to the other.
  for (std::int16_t regime : {2, 1}) {
    dialogs.clear();
    frmPack& f = open(regime);
    scan(f, QStringLiteral("TST000002"));
    EXPECT_EQ(messages(dialogs), QStringList{"Картридж списан!"}) << regime;
    // The advice marked WriteOff in CartCardsAdvice is what blocks the card; its work must stay
    // unchanged and no new one may appear.
    EXPECT_EQ(worksOf(2), QStringList{"Списание|0"}) << regime;
    EXPECT_EQ(listed(f), QStringList()) << regime;
    f.Unload();
  }
}

// The refill needs 2 of the toner. The receipt of 1 February has 3 - 2 = 1 left and the one of 5
// February has 5, so the withdrawal has to be split over both.
TEST_F(PackTest, WorkAppliesTheChosenTypeAndWritesItsGoodsOffOldestBatchFirst) {
  frmPack& f = open(1);
  // Work needs a type to apply, so here the choice is visible.
  EXPECT_TRUE(f.cbTypeS->Visible());
  scan(f, QStringLiteral("TST000003"));
  EXPECT_EQ(messages(dialogs), QStringList());
  // The open work without a спецификация takes it; no new work.
  EXPECT_EQ(worksOf(3), QStringList{"|1"});
  // One piece comes from batch 2 and then one from batch 1. The older receipt was given the higher
  // batch Id on purpose: taking batches by Id would give the opposite order.
  EXPECT_EQ(main.rows(QStringLiteral("SELECT Id_main, Id_Input, Type, QTY FROM WHOutput ORDER BY Id")),
            (QStringList{"3|2|2|1", "3|1|2|1"}));
  // Batch 2 reaches 3 of 3 and is closed; batch 1 has 1 of 5 taken and stays open.
  EXPECT_EQ(main.rows(QStringLiteral("SELECT QTYout, Closed FROM WHInput ORDER BY Id")),
            (QStringList{"1|False", "3|True"}));
  EXPECT_EQ(listed(f), QStringList{"TST000003"});

  // With one work a cartridge (local setting 35), a second спецификация is refused.
  SetPar(35, QStringLiteral("1"));
  scan(f, QStringLiteral("TST000003"));
  EXPECT_EQ(messages(dialogs), QStringList{"Над картриджем уже выполнена работа Заправка !"});
  // The refusal comes before a work is added, so the card still has its single one.
  EXPECT_EQ(worksOf(3).size(), 1);
}

// The need is raised to 10 while both batches together have 5 + 1 = 6 left. Goods are taken in
// full or not at all.
TEST_F(PackTest, WorkWithoutTheGoodsOnStockWritesNothing) {
  main.run({"UPDATE TovarSpecContent SET QTY = 10"});
  frmPack& f = open(1);
  scan(f, QStringLiteral("TST000001"));  // its newest work has a спецификация: a new work would be needed
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("На складе нет всей комплектовки"));
  // The new work that would have carried the refill must not remain when its goods are lacking,
  // and the card stays out of the list.
  EXPECT_EQ(worksOf(1), QStringList{"Заправка|1"});
  EXPECT_EQ(main.rows(QStringLiteral("SELECT Count(*) FROM WHOutput")), QStringList{"0"});
  EXPECT_EQ(listed(f), QStringList());
}

// The scanned x0042 becomes TST0042: the leading character gives way to the prefix and the digits
// stay.
TEST_F(PackTest, AnUnknownBarcodeOpensANewCardWithTheComposedCode) {
  SetPar(3, QStringLiteral("1"));
  frmPack& f = open(2);
  scan(f, QStringLiteral("x0042"));
  // ASSERT protects the two lines below, which index the first opened form.
  ASSERT_EQ(opened(), QStringList{"frmCart"});
  // Card 0 tells the card form to start a new card; the composed code travels beside it in another
  // global.
  EXPECT_EQ(openedForms()[0].globals.at("CurrentCartCard"), QStringLiteral("0"));
  EXPECT_EQ(openedForms()[0].globals.at("ScannedBarCode"), QStringLiteral("TST0042"));
}

// A picture of the window with a batch for a person to look at: run under a real display
// with KARVO_SCREENSHOT_DIR set (xvfb-run), otherwise skipped.
TEST_F(PackTest, ScreenshotForReview) {
  // Without the variable the test is skipped, so an ordinary run neither needs a display nor
  // writes files.
  const QString dir = qEnvironmentVariable("KARVO_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  QDir().mkpath(dir);
  frmPack& f = open(1);
  scan(f, QStringLiteral("TST000003"));
  f.Show();
  // Painting and layout come through the event queue, so some rounds of events are processed
  // before the picture is taken.
  for (int i = 0; i < 20; ++i) vb::DoEvents();
  EXPECT_TRUE(f.grab().save(dir + QStringLiteral("/pack-work.png")));
}

namespace {
// The cartridge card as batch mode sees it: it saves the new card with an open work,
// hands its id over and is closed by the worker a moment later.
class SavingCartForm : public vb::Form {
 public:
  // Keeps a reference to the fixture's database, so the form must not outlive the test that
  // registered it.
  explicit SavingCartForm(testutils::TempDatabase& db) : Form(QStringLiteral("frmCart")), db_(db) {}
  void Form_Load() override {
    // The code is noted while the form loads, as the test has no pointer to the form and cannot
    // ask it later.
    seenBarCode() = ScannedBarCode;
    // The card's Id is 4 because the fixture has already inserted three. The stored code differs
    // from the scanned one, so the test can tell which of them the batch lists.
    db_.run({"INSERT INTO CartCards (BarCode, Model, Eternal, Client) VALUES ('TST000042', 1, False, 1)",
             "INSERT INTO CartCardsTable (Id_main, FirstDate, Spec, Advice) VALUES (4, #03/10/2025 09:00:00#, 0, '')"});
    PackCartId = 4;
    AddCartToArrey(4);
    // Closing is put off to the event loop, so that Form_Load returns first and the caller sees a
    // form that was open and then closed.
    QTimer::singleShot(0, this, [this] { Unload(); });
  }

  // A static inside a function keeps the value after the form is gone and is shared by all
  // instances.
  static QString& seenBarCode() {
    static QString code;
    return code;
  }

 private:
  testutils::TempDatabase& db_;
};
}  // namespace

// The batch must wait until the card form is closed, then pick up the new card's Id and treat it
// as if it had been scanned.
TEST_F(PackTest, InWorkANewCardGetsTheChosenTypeOnceItIsSavedAndClosed) {
  // The factory puts this form in place of the real card, which lets the scan go on to its end
  // instead of stopping at a recorded opening.
  vb::Forms::registerFactory(QStringLiteral("frmCart"), [this] { return static_cast<vb::Form*>(new SavingCartForm(main)); });
  SetPar(3, QStringLiteral("1"));
  frmPack& f = open(1);
  scan(f, QStringLiteral("x0042"));
  EXPECT_EQ(SavingCartForm::seenBarCode(), QStringLiteral("TST0042"));
  // The card form saved the work with type 0; the batch set it to 1 on that same work and added no
  // other.
  EXPECT_EQ(worksOf(4), QStringList{"|1"});
  // The goods are written off for a new card as well, again in two parts, 1 + 1, from the two
  // batches.
  EXPECT_EQ(main.rows(QStringLiteral("SELECT Count(*) FROM WHOutput WHERE Id_main = 4")), QStringList{"2"});
  // The list shows the code read from the saved card and not the one that was scanned.
  EXPECT_EQ(listed(f), QStringList{"TST000042"});
}
