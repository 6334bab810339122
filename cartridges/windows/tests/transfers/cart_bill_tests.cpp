// The transfer bill: a new bill waits for its receiver, scans become lines (type 1 or 2
// by the code's length, the card's own barcode shown, one line a card), an unknown code
// goes to the card window, read-only bills, saving, deleting lines, and what is left of
// a bill that is closed.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "ComRegistry.h"
#include "Form.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "MainDatabase.h"
#include "Menu.h"
#include "clients/CentreRecord.h"
#include "cartridges/windows/frmCartBill.h"
#include "foundation/ui/Controls.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"

namespace {

// The card window as the bill sees it: it takes the cartridge in (or not) and closes.
class CardWindow : public vb::Form {
 public:
  explicit CardWindow(std::function<void()> onLoad) : Form(QStringLiteral("frmCart")), onLoad_(std::move(onLoad)) {}
  void Form_Load() override {
    onLoad_();
    QTimer::singleShot(0, this, [this] { Unload(); });
  }

 private:
  std::function<void()> onLoad_;
};

class CartBillTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    vb::Forms::registerForm<frmCartBill>();
    setCurrentWorkerSource([this] { return worker; }, [this] { return workerName; });
    BarCodePrefix = QStringLiteral("TST");
    run({"INSERT INTO Workers (Id, Name, StatusId) VALUES (11, 'Иванов', 1)",
         "INSERT INTO Workers (Id, Name, StatusId) VALUES (12, 'Петров', 1)",
         "INSERT INTO Workers (Id, Name, StatusId) VALUES (13, 'Сидоров', 3)",
         "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
         "INSERT INTO CartType (Id, Name, BarCodeType) VALUES (1, 'Лазерный', 'Последовательная')",
         "INSERT INTO CartType (Id, Name, BarCodeType) VALUES (2, 'Струйный', 'Произвольная')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (1, 'Q2612A', 1, 1)",
         "INSERT INTO Clients (ID, Name) VALUES (1, 'Ромашка')"});
    card(1, "TST000042");
    card(2, "INK-ABCDEFGH-77");
  }
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
    vb::Forms::registerFactory(QStringLiteral("frmCart"), nullptr);
    setCurrentWorkerSource({}, {});
    com::setRegistryPath(QString());
  }
  // A card with one work, so that its code finds it.
  static void card(int id, const char* barCode) {
    run({QStringLiteral("INSERT INTO CartCards (ID, BarCode, Model, Client) VALUES (%1, '%2', 1, 1)")
             .arg(id)
             .arg(QString::fromUtf8(barCode)),
         QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, Spec) VALUES (%1, #12/01/2026#, 0)").arg(id)});
  }
  frmCartBill& open(std::int32_t bill = 0) {
    CurrentCartBill = bill;
    f = &vb::Forms::get<frmCartBill>();
    return *f;
  }
  void chooseReceiver(const QString& name) {
    vb::BoundCombo* combo = f->cbmWorkerTo->core();
    combo->FlexOpen();
    testsupport::chooseInList(combo, name);
  }
  void scan(const QString& code) {
    ASSERT_TRUE(f->txtWork->Visible());
    f->txtWork->setText(code);
    int key = vb::vbKeyReturn;
    f->txtWork_KeyDown(key, 0);
  }
  QStringList column(int col) const {
    QStringList out;
    for (int r = 1; r < f->fgrWork->Rows(); ++r) out << f->fgrWork->TextMatrix(r, col);
    return out;
  }
  void newCardWindow(std::function<void()> onLoad) {
    vb::Forms::registerFactory(QStringLiteral("frmCart"),
                               [onLoad] { return static_cast<vb::Form*>(new CardWindow(onLoad)); });
  }

  QTemporaryDir registry;
  testsupport::FixedClock clock{vb::Date::fromParts(2026, 12, 10, 10, 0, 0)};
  QString worker = QStringLiteral("11");
  QString workerName = QStringLiteral("Иванов");
  frmCartBill* f = nullptr;
};

TEST_F(CartBillTest, ANewBillWaitsForItsReceiverThenScansBecomeLines) {
  open();
  EXPECT_EQ(f->txtID->Text(), "0");
  EXPECT_EQ(f->txtWorkerFrom->Text(), "Иванов");
  f->chNew->setValue(vb::vbChecked);
  EXPECT_EQ(messages(), QStringList{"Укажите работника принявшего накладную!"});
  EXPECT_EQ(f->chNew->Value(), vb::vbUnchecked);
  EXPECT_EQ(rows("SELECT Count(*) FROM CartBillT"), QStringList{"0"});

  // The dismissed worker is not offered.
  vb::BoundCombo* combo = f->cbmWorkerTo->core();
  combo->FlexOpen();
  QStringList offered;
  for (int r = 0; r < combo->fgrSeek()->Rows(); ++r) offered << combo->fgrSeek()->TextMatrix(r, 1);
  EXPECT_TRUE(offered.contains(QStringLiteral("Петров")));
  EXPECT_FALSE(offered.contains(QStringLiteral("Сидоров")));
  chooseReceiver(QStringLiteral("Петров"));
  const QString bill = rows("SELECT Id FROM CartBillT").value(0);
  EXPECT_EQ(f->txtID->Text(), bill);
  EXPECT_EQ(QString::number(CurrentCartBill), bill);
  EXPECT_EQ(rows("SELECT WorkerFrom, WorkerTo FROM CartBillT"), QStringList{"11|12"});

  // A short scan is looked up as type 1 (its digits), a long one as type 2 (the text).
  scan(QStringLiteral("42"));
  scan(QStringLiteral("INK-ABCDEFGH-77"));
  EXPECT_EQ(column(frmCartBill::kBarCode), (QStringList{"TST000042", "INK-ABCDEFGH-77", ""}));
  EXPECT_EQ(column(frmCartBill::kModel), (QStringList{"Q2612A", "Q2612A", ""}));
  EXPECT_EQ(column(frmCartBill::kOwner), (QStringList{"Ромашка", "Ромашка", ""}));
  EXPECT_EQ(rows("SELECT Id_main, Card FROM CartBill ORDER BY Id"), (QStringList{bill + "|1", bill + "|2"}));

  // The same cartridge again adds nothing.
  scan(QStringLiteral("TST000042"));
  EXPECT_EQ(messages().last(), "Картридж со штрих-кодом TST000042 уже передан в этой накладной!");
  EXPECT_EQ(rows("SELECT Count(*) FROM CartBill"), QStringList{"2"});

  // The line left open goes when adding stops; Ok keeps the bill and its remarks.
  f->chNew->setValue(vb::vbUnchecked);
  EXPECT_EQ(f->fgrWork->Rows(), 3);
  f->fgrWork->setRow(2);
  f->fgrWork_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(f->fgrWork, frmCartBill::kRemark), 0);
  f->fgrWork_DblClick();
  scan(QStringLiteral("треснул"));
  f->txtRem->setText(QStringLiteral("на склад"));
  EXPECT_TRUE(f->HasUnsavedChanges());
  f->cmbDoc_Click(frmCartBill::kOk);
  EXPECT_EQ(rows("SELECT Remark FROM CartBill ORDER BY Id"), (QStringList{"", "треснул"}));
  EXPECT_EQ(rows("SELECT Remark FROM CartBillT"), QStringList{"на склад"});
}

TEST_F(CartBillTest, CardsOfTheFreeKindWithoutDigitsAreTwoLines) {
  run({"UPDATE CartType SET BarCodeType = 'Произвольная' WHERE Id = 1"});
  card(3, "ABC");
  card(4, "XYZ");
  open();
  chooseReceiver(QStringLiteral("Петров"));
  scan(QStringLiteral("ABC"));
  scan(QStringLiteral("XYZ"));
  EXPECT_EQ(column(frmCartBill::kBarCode), (QStringList{"ABC", "XYZ", ""}));
  EXPECT_EQ(rows("SELECT Card FROM CartBill ORDER BY Id"), (QStringList{"3", "4"}));
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CartBillTest, AnUnknownCodeGoesToTheCardWindowCancellingAddsNoLine) {
  QString handed;
  newCardWindow([&handed] { handed = ScannedBarCode; });
  open();
  chooseReceiver(QStringLiteral("Петров"));
  scan(QStringLiteral("777"));
  EXPECT_EQ(handed, "TST777");
  EXPECT_EQ(rows("SELECT Count(*) FROM CartBill"), QStringList{"0"});
  EXPECT_TRUE(ScannedBarCode.isEmpty());
  EXPECT_TRUE(f->txtWork->Visible());

  // The card window takes the cartridge in: the line follows.
  newCardWindow([] {
    card(9, ScannedBarCode.toUtf8().constData());
    CurrentCartCard = 9;
  });
  scan(QStringLiteral("777"));
  EXPECT_EQ(rows("SELECT Card FROM CartBill"), QStringList{"9"});
  EXPECT_EQ(column(frmCartBill::kBarCode).value(0), "TST777");
}

TEST_F(CartBillTest, BillsOfAClosedPeriodOrAnotherWorkerOnlyShowAndStay) {
  run({"INSERT INTO CartBillT (Id, DateBill, WorkerFrom, WorkerTo, Remark) VALUES (5, #01/05/2025#, 11, 12, '')",
       "INSERT INTO CartBillT (Id, DateBill, WorkerFrom, WorkerTo, Remark) VALUES (6, #12/05/2026#, 12, 11, '')",
       // A bill whose handing worker is gone, and one line of it whose card is gone too.
       "INSERT INTO CartBillT (Id, DateBill, WorkerFrom, WorkerTo, Remark) VALUES (7, #12/05/2026#, 99, 11, '')",
       "INSERT INTO CartBill (Id_main, Card, Remark) VALUES (7, 555, '')"});
  for (int bill : {5, 6, 7}) {
    open(bill);
    EXPECT_TRUE(f->readOnly()) << bill;
    EXPECT_FALSE(f->chNew->Visible()) << bill;
    EXPECT_FALSE(f->fgrWork->Enabled()) << bill;
    EXPECT_EQ(f->fgrWork->Rows(), 1) << bill;
    f->cmbDoc_Click(frmCartBill::kOk);
  }
  EXPECT_EQ(rows("SELECT Id FROM CartBillT ORDER BY Id"), (QStringList{"5", "6", "7"}));
  EXPECT_TRUE(messages().isEmpty());
  open(7);
  EXPECT_EQ(f->txtWorkerFrom->Text(), "");
  EXPECT_EQ(f->cbmWorkerTo->Text(), "Иванов");
}

// Bill 8 with one line open at this workstation; another workstation then changes what
// the window read: the bill's receiver, or the line's remark. The remark this window then
// writes with «Ok» (on the bill, the line, or both) is refused as a stale edit (3197): the
// other's change stays, nothing of this window's is written (the bill's remark neither
// when the line is refused), and the window shows the bill as stored now, nothing left
// to ask on closing.
TEST_F(CartBillTest, ABillReadBeforeAnotherWorkstationChangedItWritesNothing) {
  enum Typed { kBill = 1, kLine = 2 };
  struct Case {
    const char* name;
    const char* other;
    int typed;           // where the remark is typed: kBill, kLine or both
    const char* stored;  // the bill's receiver and remark, the line's remark
  };
  const Case cases[] = {
      {"bill", "UPDATE CartBillT SET WorkerTo = 11 WHERE Id = 8", kBill, "11||"},
      {"line", "UPDATE CartBill SET Remark = 'чужое' WHERE ID = 80", kLine, "12||чужое"},
      {"line, both typed", "UPDATE CartBill SET Remark = 'чужое' WHERE ID = 80", kBill | kLine, "12||чужое"},
  };
  const QString stored = QStringLiteral(
      "SELECT CartBillT.WorkerTo, CartBillT.Remark, CartBill.Remark FROM CartBillT INNER JOIN CartBill ON "
      "CartBill.Id_main = CartBillT.Id WHERE CartBillT.Id = 8");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run({"DELETE FROM CartBillT", "DELETE FROM CartBill",
         "INSERT INTO CartBillT (Id, DateBill, WorkerFrom, WorkerTo, Remark) VALUES (8, #12/05/2026#, 11, 12, '')",
         "INSERT INTO CartBill (ID, Id_main, Card, Remark) VALUES (80, 8, 1, '')"});
    open(8);
    ASSERT_EQ(f->fgrWork->TextMatrix(1, frmCartBill::kBarCode), QStringLiteral("TST000042"));
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(c.other)}));
    dialogs.clear();
    if (c.typed & kBill) f->txtRem->setText(QStringLiteral("на склад"));
    if (c.typed & kLine) {
      f->fgrWork->setRow(1);
      f->fgrWork_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(f->fgrWork, frmCartBill::kRemark), 0);
      f->fgrWork_DblClick();
      scan(QStringLiteral("треснул"));
    }
    ASSERT_TRUE(f->HasUnsavedChanges());
    f->cmbDoc_Click(frmCartBill::kOk);
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("3197 "))) << messages()[0].toStdString();
    EXPECT_EQ(rows(stored), QStringList{QString::fromUtf8(c.stored)});
    ASSERT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmCartBill")));
    EXPECT_EQ(f->txtRem->Text(), QString());
    EXPECT_EQ(f->fgrWork->TextMatrix(1, frmCartBill::kRemark), QString::fromUtf8(c.stored).section(u'|', 2));
    EXPECT_FALSE(f->HasUnsavedChanges());
    vb::Forms::destroyAll();
  }
}

TEST_F(CartBillTest, NoEmptyBillIsLeftOneWithLinesTheGridCannotShowStays) {
  open();
  chooseReceiver(QStringLiteral("Петров"));
  f->cmbDoc_Click(frmCartBill::kExit);
  EXPECT_EQ(rows("SELECT Count(*) FROM CartBillT"), QStringList{"0"});

  // Its line's card was deleted elsewhere: the grid is empty, the bill is not.
  run({"INSERT INTO CartBillT (Id, DateBill, WorkerFrom, WorkerTo, Remark) VALUES (8, #12/05/2026#, 11, 12, '')",
       "INSERT INTO CartBill (Id_main, Card, Remark) VALUES (8, 555, '')"});
  open(8);
  EXPECT_FALSE(f->readOnly());
  EXPECT_EQ(f->fgrWork->Rows(), 1);
  f->cmbDoc_Click(frmCartBill::kExit);
  EXPECT_EQ(rows("SELECT Id FROM CartBillT"), QStringList{"8"});
}

TEST_F(CartBillTest, DeletingALineAsksFirstAnUnwrittenLineIsOnlyTheGrids) {
  open();
  chooseReceiver(QStringLiteral("Петров"));
  scan(QStringLiteral("42"));
  ASSERT_EQ(f->fgrWork->Rows(), 3);
  // The open row: dropped from the grid, nothing in the database.
  f->txtWork_KeyDown(*std::make_unique<int>(vb::vbKeyEscape), 0);
  f->fgrWork->setRow(2);
  f->fgrWork_MouseDown(vb::vbLeftButton, 0, 10, 0);
  dialogs.answer(vb::vbYes);
  f->DeleteLine();
  EXPECT_EQ(f->fgrWork->Rows(), 2);
  EXPECT_EQ(rows("SELECT Count(*) FROM CartBill"), QStringList{"1"});

  f->fgrWork->setRow(1);
  f->fgrWork_MouseDown(vb::vbLeftButton, 0, 10, 0);
  dialogs.answer(vb::vbNo);
  f->DeleteLine();
  EXPECT_EQ(messages().last(), "Вы подтверждаете удаление перемещения картриджа 'TST000042'?");
  EXPECT_EQ(rows("SELECT Count(*) FROM CartBill"), QStringList{"1"});
  dialogs.answer(vb::vbYes);
  vb::Menu::setPopupRunner([this](vb::Menu&) { f->mnuDelete->Click(); });
  f->fgrWork_MouseDown(vb::vbRightButton, 0, 10, 0);
  EXPECT_EQ(rows("SELECT Count(*) FROM CartBill"), QStringList{"0"});
  EXPECT_EQ(f->fgrWork->Rows(), 1);
}

TEST_F(CartBillTest, TheReportSavesAndStaysWithoutAPrintContainer) {
  open();
  chooseReceiver(QStringLiteral("Петров"));
  f->txtRem->setText(QStringLiteral("срочно"));
  f->cmbDoc_Click(frmCartBill::kReport);
  EXPECT_EQ(rows("SELECT Remark FROM CartBillT"), QStringList{"срочно"});
  EXPECT_EQ(QString::number(CurrentCartBill), f->txtID->Text());
  EXPECT_EQ(messages().size(), 1);
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmCartBill")));
}

}  // namespace

TEST_F(CartBillTest, TheBillAsAWorkerSeesIt) {
  if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "only under a real display with KARVO_SCREENSHOT_DIR";
  open();
  f->Show(vb::vbModeless);
  chooseReceiver(QStringLiteral("Петров"));
  scan(QStringLiteral("42"));
  scan(QStringLiteral("INK-ABCDEFGH-77"));
  f->txtRem->setText(QStringLiteral("на склад"));
  EXPECT_TRUE(testsupport::shoot(*f, QStringLiteral("frmCartBill.png")));
}
