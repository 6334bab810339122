// The journals as the main window loads them from an installed and upgraded main
// database holding a few cards, works, transfers and tasks: which rows each view lists,
// up to the last second of the period's last day, and how it colours them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CheckBox.h"
#include "Clock.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Form.h"
#include "Recordset.h"
#include "Runtime.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/ui/JournalRefresh.h"
#include "foundation/InstallDatabase.h"
#include "foundation/Settings.h"
#include "main_window/CartridgeJournal.h"
#include "main_window/JournalReportSource.h"
#include "main_window/MainWindowGlobals.h"
#include "main_window/ServiceJournals.h"
#include "main_window/frmStartN.h"
#include "MainDatabase.h"
#include "TempDatabase.h"
#include "caption_fit.h"
#include "testutils.h"

namespace {

constexpr std::uint32_t kSpecTypeColour = 255;       // the TovarsSpecType's colour
constexpr std::uint32_t kClientGroupColour = 65280;  // the client group's colour
constexpr std::uint32_t kTaskStatusColour = 0xFFFF;  // the task status's colour
constexpr std::uint32_t kOverdue = 204;

class JournalRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pictures are taken only under a display asked for them; no installation then.
    if (QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) ==
            QLatin1String("ScreenshotsForReview") &&
        qEnvironmentVariableIsEmpty("KARVO_SCREENSHOT_DIR"))
      GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
    vb::setAppTitle(QStringLiteral("Karvo"));
    // The installation as every start leaves it, copied for every test.
    folder.openMainCopy(testsupport::upgradedMainDatabase());
    SetPar(25, QStringLiteral("1"));  // the installed administrator logged in last
    UserStatus = 1;
    ActiveModule = 0;
    vb::Forms::registerForm<frmStartN>();
  }
  void TearDown() override {
    vb::Forms::destroyAll();
  }

  static void run(const QStringList& statements) {
    for (const QString& sql : statements) MainDb.Execute(sql, dao::dbFailOnError);
  }
  static std::int32_t lastId(const QString& table) {
    dao::Recordset rs = MainDb.OpenRecordset("SELECT Max(Id) FROM " + table, dao::dbOpenSnapshot);
    return rs(0).Value().toLong();
  }

  // The main window on March 2026, as its loading leaves it: no box of its own.
  frmStartN& window() {
    frmStartN& w = vb::Forms::get<frmStartN>();
    EXPECT_EQ(errorBoxes(), QStringList()) << "while loading";
    dialogs.clear();
    w.dtBegin->setValue(vb::Date::fromParts(2026, 3, 1));
    w.dtEnd->setValue(vb::Date::fromParts(2026, 3, 31));
    return w;
  }

  QStringList errorBoxes() const {
    QStringList out;
    for (const auto& m : dialogs.messages()) out << m.title + QStringLiteral(": ") + m.prompt;
    return out;
  }
  static QStringList column(vb::FlexGrid* g, int col) {
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, col);
    return out;
  }
  static std::uint32_t backColour(vb::FlexGrid* g, int row, int col) {
    g->setRow(row);
    g->setCol(col);
    return g->CellBackColor();
  }
  static std::uint32_t foreColour(vb::FlexGrid* g, int row, int col) {
    g->setRow(row);
    g->setCol(col);
    return g->CellForeColor();
  }

  // HP Q2612A cards of one client group; a TovarsSpec row of a coloured type.
  void cardsAndModels() {
    run({"INSERT INTO CartManuf (Name) VALUES ('HP')", "INSERT INTO CartType (Name, DayLimit) VALUES ('Лазерный', 10)",
         "INSERT INTO CartModels (Name, Manuf, Type, MinZap) VALUES ('Q2612A', 1, 1, 2)",
         "INSERT INTO ClientsGroupe (Name, Color) VALUES ('Постоянные', " + QString::number(kClientGroupColour) + ")",
         "INSERT INTO TovarsSpecType (Name, Color) VALUES ('Заправка', " + QString::number(kSpecTypeColour) + ")"});
    run({"INSERT INTO Clients (Name, Id_main) VALUES ('ООО Ромашка', " + QString::number(lastId("ClientsGroupe")) + ")",
         "INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (1, " +
             QString::number(lastId("TovarsSpecType")) + ", 1, 1)"});
    client = lastId("Clients");
    tovarsSpec = lastId("TovarsSpec");
  }
  // A card of that barcode; its id.
  std::int32_t card(const QString& barCode, bool exchangeFund = false) {
    run({"INSERT INTO CartCards (BarCode, Model, Client, Eternal) VALUES ('" + barCode + "', 1, " + QString::number(client) +
         ", " + (exchangeFund ? "True" : "False") + ")"});
    return lastId("CartCards");
  }
  // A work of the card; withSpec: done by the TovarsSpec row; empty dates stay Null.
  std::int32_t work(std::int32_t cardId, bool withSpec, const QString& first, const QString& last = {}) {
    run({"INSERT INTO CartCardsTable (Id_main, Spec, Client, Worker, FirstDate, LastDate) VALUES (" + QString::number(cardId) +
         ", " + QString::number(withSpec ? tovarsSpec : 0) + ", " + QString::number(client) + ", 1, " + first + ", " +
         (last.isEmpty() ? QStringLiteral("Null") : last) + ")"});
    return lastId("CartCardsTable");
  }

  testsupport::ProgramFolder folder;
  vb::ScriptedDialogs dialogs;
  vb::FakeClock clock{vb::Date::fromParts(2026, 3, 31, 12, 0, 0)};
  vb::ScopedClock useClock{clock};
  std::int32_t client = 0;
  std::int32_t tovarsSpec = 0;
};

TEST_F(JournalRowsTest, CartridgeWorksOfThePeriodToItsLastSecondWithTheirColours) {
  cardsAndModels();
  const std::int32_t a1 = card("A001"), a2 = card("A002"), a3 = card("A003");
  const std::int32_t issuedInside = work(a1, true, "#03/05/2026 10:00:00#", "#03/06/2026 11:00:00#");
  const std::int32_t lateOnLastDay = work(a2, true, "#03/31/2026 23:30:00#");
  const std::int32_t nextDay = work(a3, true, "#04/01/2026 00:00:00#");
  const std::int32_t issuedAfter = work(a1, true, "#03/10/2026 09:00:00#", "#04/02/2026 10:00:00#");
  const std::int32_t undone = work(a2, false, "#03/15/2026 09:00:00#");
  frmStartN& w = window();
  vb::FlexGrid* g = w.fgrWork[0];
  auto works = [&](std::int16_t kind) {
    JournalKind = kind;
    w.cartridges.LoadToFormGournal();
    EXPECT_EQ(errorBoxes(), QStringList()) << kind;
    QStringList ids = column(g, 3);
    ids.sort();
    return ids;
  };
  auto ids = [](std::initializer_list<std::int32_t> list) {
    QStringList out;
    for (std::int32_t id : list) out << QString::number(id);
    out.sort();
    return out;
  };

  EXPECT_EQ(works(kJournalAll), ids({issuedInside, lateOnLastDay, issuedAfter, undone}));
  EXPECT_EQ(column(g, 2), (QStringList{"A001", "A001", "A002", "A002"}));  // by barcode
  for (int r = 1; r < g->Rows(); ++r) {
    const bool bySpec = g->TextMatrix(r, 3) != QString::number(undone);
    if (bySpec) {
      EXPECT_EQ(backColour(g, r, 1), kSpecTypeColour) << "row number of row " << r;
    } else {
      EXPECT_NE(backColour(g, r, 1), kSpecTypeColour) << "row number of row " << r;
    }
    EXPECT_EQ(backColour(g, r, 11), kClientGroupColour) << "client of row " << r;
  }
  // Done with a TovarsSpec row and still out at the end of the period; done without one.
  EXPECT_EQ(works(kJournalUnissued), ids({lateOnLastDay, issuedAfter}));
  EXPECT_EQ(works(kJournalUndone), ids({undone}));

  // A scanned barcode lists that card's works whatever the period.
  w.txtBarCode->setText(QStringLiteral("A003"));
  EXPECT_EQ(works(kJournalAll), ids({nextDay}));
  EXPECT_EQ(CurrentCartCard, a3);
}

TEST_F(JournalRowsTest, IssuingFromTheJournalRecordsTheDayOnTheWorkAndInItsRow) {
  cardsAndModels();
  const std::int32_t open = work(card("A001"), true, "#03/20/2026 10:00:00#");
  frmStartN& w = window();
  vb::FlexGrid* g = w.fgrWork[0];
  JournalKind = kJournalAll;
  w.cartridges.LoadToFormGournal();
  ASSERT_EQ(g->Rows(), 2);
  g->setRow(1);
  w.item(QStringLiteral("mnuCartIssue"))->Click();
  EXPECT_EQ(errorBoxes(), QStringList());
  EXPECT_EQ(g->TextMatrix(1, 17), QStringLiteral("31.03.2026"));
  EXPECT_EQ(testutils::rowsOf(MainDb, "SELECT LastDate FROM CartCardsTable WHERE Id = ?", {open}),
            QStringList{QStringLiteral("31.03.2026")});
  EXPECT_EQ(testutils::rowsOf(MainDb, "SELECT DocType, TextG FROM Jrn WHERE TextG Like 'Установка даты выдачи*'"),
            QStringList{"9|Установка даты выдачи 31.03.2026.Работа " + QString::number(open)});
}

// A work taken into an act shows the document's icon before its issue date; the date
// and its time stand whole beside it.
TEST_F(JournalRowsTest, ABilledWorksIssueDateStandsWholeBesideItsIcon) {
  cardsAndModels();
  const std::int32_t billed = work(card("A001"), true, "#03/05/2026 10:00:00#", "#03/06/2026 11:00:00#");
  work(card("A002"), true, "#03/05/2026 10:00:00#", "#03/06/2026 11:00:00#");
  run({"INSERT INTO AccountT (Id) VALUES (1)", "INSERT INTO AccountActT (Id, Id_main) VALUES (1, 1)",
       "INSERT INTO AccountAct (Id, Id_main) VALUES (1, 1)",
       "UPDATE CartCardsTable SET Id_actT = 1 WHERE Id = " + QString::number(billed)});
  frmStartN& w = window();
  vb::FlexGrid* g = w.fgrWork[0];
  JournalKind = kJournalAll;
  w.cartridges.LoadToFormGournal();
  ASSERT_EQ(g->Rows(), 3);
  g->setRow(1);
  g->setCol(17);
  ASSERT_FALSE(g->CellPicture().isNull()) << "the act's icon";
  EXPECT_EQ(testutils::cutDates(g), QStringList());
}

// A work billed from the journal shows the act's icon before its issue date there and
// then: the date and its time stand whole beside it, as in a journal loaded afterwards.
TEST_F(JournalRowsTest, AWorkJustBilledFromTheJournalShowsItsIssueDateWhole) {
  cardsAndModels();
  const std::int32_t open = work(card("A001"), true, "#03/05/2026 10:00:00#");
  work(card("A002"), true, "#03/05/2026 10:00:00#", "#03/06/2026 11:00:00#");
  run({"INSERT INTO AccountOrg (Name) VALUES ('Картридж-Сервис')"});
  frmStartN& w = window();
  vb::FlexGrid* g = w.fgrWork[0];
  JournalKind = kJournalAll;
  w.cartridges.LoadToFormGournal();
  ASSERT_EQ(g->Rows(), 3);
  const int row = column(g, 3).indexOf(QString::number(open)) + 1;
  ASSERT_GE(row, 1);
  ActiveModule = 1;
  g->setRow(row);
  dialogs.answer(vb::vbYes);
  w.documents.CreateDocFromRows(lastId(QStringLiteral("AccountOrg")));
  EXPECT_EQ(errorBoxes(), QStringList{QStringLiteral("Karvo: Подтверждаете создание акта выполненных работ?")});
  g->setRow(row);
  g->setCol(17);
  ASSERT_FALSE(g->CellPicture().isNull()) << "the act's icon";
  EXPECT_EQ(testutils::cutDates(g), QStringList());
}

// A card opened from the journal writes works and spends goods: closed, it leaves the
// journal and the warehouses' dashboard as the database now holds them.
TEST_F(JournalRowsTest, ACardThatWroteLeavesTheJournalAndTheWarehousesUpToDate) {
  cardsAndModels();
  const std::int32_t cardId = card("A001");
  work(cardId, true, "#03/20/2026 10:00:00#");
  frmStartN& w = window();
  w.Form_Activate();  // its loading ends with the first activation
  vb::FlexGrid* g = w.fgrWork[0];
  JournalKind = kJournalAll;
  w.cartridges.LoadToFormGournal();
  w.LoadToFormMoving();
  ASSERT_EQ(g->Rows(), 2);
  const QStringList warehouses = column(w.fgrWH, 1);
  vb::Forms::registerFactory(QStringLiteral("frmCart"), [] { return new vb::Form(QStringLiteral("frmCart")); });
  g->setRow(1);
  w.grids.fgrWork_DblClick(0);
  vb::Form* opened = vb::Forms::find(QStringLiteral("frmCart"));
  ASSERT_NE(opened, nullptr);
  work(cardId, true, "#03/21/2026 10:00:00#");
  run({"INSERT INTO WH (Name) VALUES ('Филиал')"});
  opened->Unload();
  runWaitingRefreshes();
  EXPECT_EQ(errorBoxes(), QStringList());
  EXPECT_EQ(g->Rows(), 3);
  EXPECT_EQ(column(w.fgrWH, 1), warehouses + QStringList{QStringLiteral("Филиал")});
}

TEST_F(JournalRowsTest, TheExchangeFundIsJudgedByEachCardsNewestWork) {
  cardsAndModels();
  const std::int32_t ready = card("F010", true), notReady = card("F011", true), atClient = card("F012", true);
  card("F013", true);  // no works: never listed
  const std::int32_t ordinary = card("F014");
  work(ready, true, "#02/01/2026#", "#02/02/2026#");
  work(ready, true, "#02/10/2026#");
  work(notReady, false, "#02/11/2026#");
  work(atClient, true, "#02/03/2026#");  // an older work left open does not count
  work(atClient, true, "#02/12/2026#", "#02/13/2026#");
  work(ordinary, true, "#02/14/2026#");
  frmStartN& w = window();
  vb::FlexGrid* g = w.fgrWork[0];
  auto barcodes = [&](std::int16_t kind) {
    JournalKind = kind;
    w.cartridges.LoadToFormGournal();
    EXPECT_EQ(errorBoxes(), QStringList()) << kind;
    return column(g, 3);
  };
  EXPECT_EQ(barcodes(kJournalFundAll), (QStringList{"F010", "F011"}));
  EXPECT_EQ(barcodes(kJournalFundReady), QStringList{"F010"});
  EXPECT_EQ(column(g, 10), QStringList{"2"});  // every work of the card counted
  EXPECT_EQ(barcodes(kJournalFundNotReady), QStringList{"F011"});
  EXPECT_EQ(barcodes(kJournalFundAtClient), QStringList{"F012"});
}

TEST_F(JournalRowsTest, TransfersEndWithThePeriodsLastDay) {
  cardsAndModels();
  const std::int32_t a1 = card("A001");
  work(a1, true, "#03/01/2026#");
  for (const char* bill : {"#03/31/2026#, 1, 1, 'в срок'", "#04/01/2026#, 1, 1, 'апрель'"}) {
    run({"INSERT INTO CartBillT (DateBill, WorkerFrom, WorkerTo, Remark) VALUES (" + QString::fromUtf8(bill) + ")"});
    run({"INSERT INTO CartBill (Id_main, Card) VALUES (" + QString::number(lastId("CartBillT")) + ", " + QString::number(a1) + ")"});
  }
  frmStartN& w = window();
  JournalKind = kJournalTransfers;
  w.cartridges.LoadToFormGournal();
  EXPECT_EQ(errorBoxes(), QStringList());
  EXPECT_EQ(column(w.fgrWork[0], 18), QStringList{"в срок"});
}

TEST_F(JournalRowsTest, ASavedTaskIsRefreshedInPlaceOrAppended) {
  cardsAndModels();
  run({"INSERT INTO Modules (Code, Name) VALUES (42, 'Проверка')", "INSERT INTO tsk_Type (Name) VALUES ('Звонок')",
       "INSERT INTO tsk_Priority (Name) VALUES ('Обычный')",
       "INSERT INTO tsk_Status (Name, Color) VALUES ('Новое', " + QString::number(kTaskStatusColour) + ")"});
  const QString dictionaries = QStringLiteral("42, %1, %2, %3")
                                   .arg(lastId("tsk_Type"))
                                   .arg(lastId("tsk_Priority"))
                                   .arg(lastId("tsk_Status"));
  auto task = [&](const QString& recorded, const QString& due, int done, const QString& content) {
    MainDb.Execute("INSERT INTO tsk_Main (DateTask, Module, Type, Priority, Status, Client, Content, [User], Worker, "
                   "DateExecute, Execute) VALUES (" + recorded + ", " + dictionaries + ", " + QString::number(client) +
                       ", ?, 1, 1, " + due + ", " + QString::number(done) + ")",
                   dao::dbFailOnError, {content});
    return lastId("tsk_Main");
  };
  std::int32_t overdue = task("#03/10/2026 10:00:00#", "#03/20/2026#", 0, "Позвонить\r\nзавтра\r\n");
  const std::int32_t dueThisMorning = task("#03/31/2026 18:00:00#", "#03/31/2026 09:00:00#", 0, "Сегодня");
  const std::int32_t doneLate = task("#03/05/2026#", "#03/15/2026#", 1, "Сделано");
  std::int32_t nextMonth = task("#04/01/2026#", "#04/05/2026#", 0, "Первая строка\r\nвторая");
  frmStartN& w = window();
  vb::FlexGrid* g = w.fgrWork[4];
  std::int32_t all = 0;
  w.tasks.LoadToFormTask(all);
  EXPECT_EQ(errorBoxes(), QStringList());
  // The whole last day, newest first; nothing of the next month.
  EXPECT_EQ(column(g, 0), (QStringList{QString::number(dueThisMorning), QString::number(overdue), QString::number(doneLate)}));
  EXPECT_EQ(column(g, 14), (QStringList{"Нет", "Нет", "Да"}));
  EXPECT_EQ(foreColour(g, 1, 9), 0u);  // due today: not late yet
  EXPECT_EQ(foreColour(g, 2, 9), kOverdue);
  EXPECT_EQ(foreColour(g, 3, 9), 0u);  // done, though after its date
  EXPECT_EQ(backColour(g, 2, 1), kTaskStatusColour);
  EXPECT_EQ(column(g, 9), (QStringList{"Сегодня", "Позвонить завтра ", "Сделано"}));  // on one line

  // The card saved the overdue task as done: its row changes where it stands.
  run({"UPDATE tsk_Main SET Execute = 1, Content = 'Дозвонились' WHERE Id = " + QString::number(overdue)});
  w.tasks.LoadToFormTask(overdue);
  EXPECT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->TextMatrix(2, 9), QStringLiteral("Дозвонились"));
  EXPECT_EQ(g->TextMatrix(2, 14), QStringLiteral("Да"));
  EXPECT_EQ(foreColour(g, 2, 9), 0u);

  // A task outside the period still shows once saved: at the end, on one line.
  w.tasks.LoadToFormTask(nextMonth);
  EXPECT_EQ(errorBoxes(), QStringList());
  ASSERT_EQ(g->Rows(), 5);
  EXPECT_EQ(g->TextMatrix(4, 0), QString::number(nextMonth));
  EXPECT_EQ(g->TextMatrix(4, 1), QStringLiteral("4"));
  EXPECT_EQ(g->TextMatrix(4, 9), QStringLiteral("Первая строка вторая"));
}

TEST_F(JournalRowsTest, DefectsWriteOffsOneTovarsSpecTypeAndTheMinimumStock) {
  cardsAndModels();
  run({"INSERT INTO CartCardsDefects (Reason) VALUES ('Трещина барабана')",
       "INSERT INTO CartCardsAdvice (Name, WriteOff) VALUES ('Списать', True)",
       "INSERT INTO TovarsSpecType (Name, Color) VALUES ('Рециклинг', 0)"});
  const std::int32_t defect = lastId("CartCardsDefects");
  run({"INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (1, " + QString::number(lastId("TovarsSpecType")) +
       ", 1, 1)"});
  const std::int32_t otherSpec = lastId("TovarsSpec");
  const std::int32_t refilled = work(card("A001"), true, "#03/02/2026#");
  const std::int32_t broken = work(card("A002"), true, "#03/03/2026#");
  const std::int32_t writtenOff = work(card("A003"), false, "#03/04/2026#");
  const std::int32_t recycled = work(card("A004"), false, "#03/05/2026#");
  run({"UPDATE CartCardsTable SET DefectReason = " + QString::number(defect) + " WHERE Id = " + QString::number(broken),
       "UPDATE CartCardsTable SET Advice = 'Списать' WHERE Id = " + QString::number(writtenOff),
       "UPDATE CartCardsTable SET Spec = " + QString::number(otherSpec) + " WHERE Id = " + QString::number(recycled)});
  frmStartN& w = window();
  vb::FlexGrid* g = w.fgrWork[0];
  auto load = [&](std::int16_t kind) {
    JournalKind = kind;
    w.cartridges.LoadToFormGournal();
    EXPECT_EQ(errorBoxes(), QStringList()) << kind;
  };
  load(kJournalDefects);
  EXPECT_EQ(column(g, 3), QStringList{QString::number(broken)});
  EXPECT_EQ(column(g, 19), QStringList{"Трещина барабана"});
  load(kJournalWrittenOff);
  EXPECT_EQ(column(g, 3), QStringList{QString::number(writtenOff)});
  for (int i = 0; i < w.cbTypeS[2]->ListCount(); ++i)
    if (w.cbTypeS[2]->List(i) == QStringLiteral("Заправка")) w.cbTypeS[2]->setListIndex(i);
  load(kJournalSpecType);
  EXPECT_EQ(column(g, 3), (QStringList{QString::number(refilled), QString::number(broken)}));
  // Two to keep and none ready or in work: the shortfall shows in bold dark red.
  load(kJournalFundMinimum);
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ((QStringList{g->TextMatrix(1, 7), g->TextMatrix(1, 8), g->TextMatrix(1, 9), g->TextMatrix(1, 10)}),
            (QStringList{"0", "2", "2", "0"}));
  EXPECT_EQ(foreColour(g, 1, 10), kOverdue);
  EXPECT_TRUE(g->CellFontBold());
}

// A journal's «Отчет» names the period its rows were loaded for: dates typed into the
// boxes since, not loaded, are no period of those rows. Before a section's first load the
// boxes are all there is.
TEST_F(JournalRowsTest, APrintoutNamesThePeriodItsRowsWereLoadedFor) {
  frmStartN& w = window();
  const printing::JournalSource* source = JournalReportSource::find();
  ASSERT_NE(source, nullptr);
  ActiveModule = 6;
  EXPECT_EQ(source->dtBegin(), QStringLiteral("01.03.2026"));
  w.sales.loadJournal();
  w.dtBegin->setValue(vb::Date::fromParts(2025, 12, 1));
  w.dtEnd->setValue(vb::Date::fromParts(2025, 12, 15));
  EXPECT_EQ(source->dtBegin(), QStringLiteral("01.03.2026"));
  EXPECT_EQ(source->dtEnd(), QStringLiteral("31.03.2026"));
  w.sales.loadJournal();
  EXPECT_EQ(source->dtBegin(), QStringLiteral("01.12.2025"));
  EXPECT_EQ(source->dtEnd(), QStringLiteral("15.12.2025"));
  // A section not loaded yet has only the boxes.
  w.dtBegin->setValue(vb::Date::fromParts(2024, 1, 1));
  EXPECT_EQ(source->dtBegin(), QStringLiteral("01.12.2025"));
  ActiveModule = 5;
  EXPECT_EQ(source->dtBegin(), QStringLiteral("01.01.2024"));
  ActiveModule = 0;
}

// The journal printouts read the loaded grid's rows by the names of their cells.
TEST_F(JournalRowsTest, TheJournalPrintoutsReadAWorkAndAModelByTheirCellsNames) {
  cardsAndModels();
  work(card("A001"), true, "#03/20/2026 10:00:00#", "#03/21/2026 12:00:00#");
  frmStartN& w = window();
  JournalKind = kJournalAll;
  w.cartridges.LoadToFormGournal();
  const printing::JournalSource* source = JournalReportSource::find();
  ASSERT_NE(source, nullptr);
  ASSERT_EQ(source->fgrWorkRows(0), 2);
  const printing::CartridgeWorkRow r = source->cartridgeRow(1);
  EXPECT_EQ((QStringList{r.barCode, r.received, r.model, r.client, r.workDate, r.specification, r.issueDate}),
            (QStringList{"A001", "20.03.2026 10:00", "Q2612A", "ООО Ромашка", "", "Заправка#1", "21.03.2026 12:00"}));
  EXPECT_EQ(source->cartridgeRow(2).barCode, QString());  // past the last row
  // Two to keep and none ready: the minimum stock's model, its minimum and what to make.
  JournalKind = kJournalFundMinimum;
  w.cartridges.LoadToFormGournal();
  const printing::FundMinimumRow m = source->fundMinimumRow(1);
  EXPECT_EQ((QStringList{m.manufacturer, m.type, m.model, m.minimum, m.toProduce}),
            (QStringList{"HP", "Лазерный", "Q2612A", "2", "2"}));
}

TEST_F(JournalRowsTest, RepairsTakeTheColourOfTheirState) {
  cardsAndModels();
  run({"INSERT INTO AppTypes (Name) VALUES ('Принтер')"});
  run({"INSERT INTO AppModels (Name, Manuf, Type) VALUES ('LaserJet 1010', 1, " + QString::number(lastId("AppTypes")) + ")"});
  const std::int32_t model = lastId("AppModels");
  const struct {
    const char* serial;
    bool ready;
    const char* issued;
    std::uint32_t colour;  // 0: the row's zebra colour
  } cases[] = {
      {"SN1", true, "#03/10/2026#", 0xCFFEC7},  // ready and issued
      {"SN2", true, "Null", 0xFFFF},            // ready, waiting
      {"SN3", false, "#03/11/2026#", 0x926CE8},  // issued unrepaired
      {"SN4", false, "Null", 0},                // in work
  };
  int day = 1;
  for (const auto& c : cases) {
    run({"INSERT INTO AppCards (Serial, Model, Client) VALUES ('" + QString::fromLatin1(c.serial) + "', " +
         QString::number(model) + ", " + QString::number(client) + ")"});
    const bool out = QLatin1String(c.issued) != QLatin1String("Null");
    run({QStringLiteral("INSERT INTO AppRepair (Cart, DateFirst, DateLast, Ready, [Out]) VALUES (%1, #03/%2/2026#, %3, %4, %5)")
             .arg(lastId("AppCards"))
             .arg(day++, 2, 10, QLatin1Char('0'))
             .arg(QString::fromLatin1(c.issued))
             .arg(c.ready ? "True" : "False")
             .arg(out ? "True" : "False")});
  }
  frmStartN& w = window();
  w.opTypeSr[kServiceAll]->setValue(true);
  w.service.LoadToFormService();
  EXPECT_EQ(errorBoxes(), QStringList());
  vb::FlexGrid* g = w.fgrWork[2];
  EXPECT_EQ(column(g, 2), (QStringList{"SN4", "SN3", "SN2", "SN1"}));  // newest reception first
  for (int r = 1; r < g->Rows(); ++r) {
    const auto& c = cases[4 - r];
    EXPECT_EQ(backColour(g, r, 1), c.colour ? c.colour : backColour(g, r, 2)) << c.serial;
  }
  w.opTypeSr[kServiceIssuedUnrepaired]->setValue(true);
  w.service.LoadToFormService();
  EXPECT_EQ(column(g, 2), QStringList{"SN3"});
}

// The day's limits loaded again after the first cartridge types were made: the row that
// held the specifications' title before now holds a type's counts, and two equal counts
// side by side stay two cells (only the title joins its cells).
TEST_F(JournalRowsTest, TheLimitsDashboardJoinsOnlyItsTitleAfterAReload) {
  run({"INSERT INTO TovarsSpecType (Name, DayLimit) VALUES ('Заправка', 1)"});
  frmStartN& w = window();
  w.LoadToFormLimits();
  ASSERT_EQ(w.fgrLimits->TextMatrix(1, 1), QStringLiteral("Типы спецификаций"));
  run({"INSERT INTO CartType (Name, DayLimit) VALUES ('Лазерный', 1)", "INSERT INTO CartType (Name, DayLimit) VALUES ('Струйный', 1)"});
  w.LoadToFormLimits();
  ASSERT_EQ(w.fgrLimits->Rows(), 5);
  EXPECT_EQ(column(w.fgrLimits, 1), (QStringList{"Лазерный", "Струйный", "Типы спецификаций", "Заправка"}));
  for (int r = 1; r < w.fgrLimits->Rows(); ++r) EXPECT_EQ(w.fgrLimits->MergeRow(r), r == 3) << r;
  EXPECT_EQ(errorBoxes(), QStringList());
}

// Pictures of the journals with rows in them for a person to look at: run under a real
// display with KARVO_SCREENSHOT_DIR set (xvfb-run), otherwise skipped.
TEST_F(JournalRowsTest, ScreenshotsForReview) {
  const QString dir = qEnvironmentVariable("KARVO_SCREENSHOT_DIR");
  QDir().mkpath(dir);
  cardsAndModels();
  run({"INSERT INTO AccountT (Id) VALUES (1)", "INSERT INTO AccountActT (Id, Id_main) VALUES (1, 1)",
       "INSERT INTO AccountAct (Id, Id_main) VALUES (1, 1)"});
  for (int i = 1; i <= 12; ++i) {
    const std::int32_t c = card(QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), i % 4 == 0);
    const std::int32_t w = work(c, i % 3 != 0, QStringLiteral("#03/%1/2026 10:00:00#").arg(i, 2, 10, QLatin1Char('0')),
                                i % 2 ? QStringLiteral("#03/%1/2026 16:00:00#").arg(i + 1, 2, 10, QLatin1Char('0')) : QString());
    // The first two issued works are taken into an act: its icon stands before their issue dates.
    if (i <= 3 && i % 2) run({"UPDATE CartCardsTable SET Id_actT = 1 WHERE Id = " + QString::number(w)});
  }
  run({"INSERT INTO Modules (Code, Name) VALUES (42, 'Проверка')", "INSERT INTO tsk_Type (Name) VALUES ('Звонок')",
       "INSERT INTO tsk_Priority (Name) VALUES ('Обычный')",
       "INSERT INTO tsk_Status (Name, Color) VALUES ('Новое', " + QString::number(kTaskStatusColour) + ")"});
  for (int i = 1; i <= 5; ++i)
    run({QStringLiteral("INSERT INTO tsk_Main (DateTask, Module, Type, Priority, Status, Client, Content, [User], Worker, "
                        "DateExecute, Execute) VALUES (#03/%1/2026#, 42, %2, %3, %4, %5, 'Задание %1', 1, 1, #03/%6/2026#, %7)")
             .arg(i * 5, 2, 10, QLatin1Char('0'))
             .arg(lastId("tsk_Type"))
             .arg(lastId("tsk_Priority"))
             .arg(lastId("tsk_Status"))
             .arg(client)
             .arg(i * 5 + 1, 2, 10, QLatin1Char('0'))
             .arg(i % 2)});
  frmStartN& w = window();
  w.setWindowState(vb::vbMaximized);
  w.Show();
  auto shoot = [&](const QString& name) {
    for (int i = 0; i < 20; ++i) vb::DoEvents();
    EXPECT_TRUE(w.grab().save(dir + u'/' + name)) << name.toStdString();
  };
  w.vmMain_MenuItemClick(1, 1);
  w.LoadToFormLimits();
  shoot(QStringLiteral("journal-cartridges.png"));
  JournalKind = kJournalFundAll;
  w.cartridges.LoadToFormGournal();
  shoot(QStringLiteral("journal-exchange-fund.png"));
  w.vmMain->clickGroup(5);
  w.dtBegin->setValue(vb::Date::fromParts(2026, 3, 1));
  w.dtEnd->setValue(vb::Date::fromParts(2026, 3, 31));
  w.vmMain_MenuItemClick(5, 1);
  shoot(QStringLiteral("journal-tasks.png"));
  EXPECT_EQ(errorBoxes(), QStringList());
}

}  // namespace
