// Loading, activation after a report, the organisation submenu, the traffic lights, the
// what's-new window and the shutdown with its exit question.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "FlexGrid.h"
#include "QueryHook.h"
#include "Runtime.h"
#include "VbError.h"
#include "main_window/ReadAhead.h"
#include "main_window/ShellParts.h"
#include "main_window/frmAdds.h"
#include "main_window_fixture.h"

TEST_F(MainWindowTest, LoadingFillsTheWindowAndOpensTheCartridgeSection) {
  main.run({QStringLiteral("INSERT INTO Organization (IdBarCode) VALUES (Null)")});
  SetPar(28, QStringLiteral("2"));
  SetPar(29, QStringLiteral("Основной"));
  frmStartN& w = loadMainWindow();
  EXPECT_TRUE(dialogs.asked().empty());
  EXPECT_TRUE(w.Caption().startsWith(QStringLiteral("Karvo 3.1.39")));
  EXPECT_EQ(ActiveModule, 1);
  EXPECT_EQ(JournalKind, 1);
  EXPECT_EQ(w.cbmWH->Code(), 2);
  EXPECT_EQ(w.cbmWH->Text(), QStringLiteral("Основной"));
  EXPECT_EQ(w.cbmWorker->SQLstring(),
            QStringLiteral("SELECT Workers.Id, Workers.Name From Workers WHERE (((Workers.StatusId)<>3)) ORDER BY Workers.Name"));
  EXPECT_EQ(w.cbTypeS[2]->ListCount(), 1);
  EXPECT_EQ(w.cbTypeS[2]->ListIndex(), 0);  // the first type, so the view always names one
  EXPECT_EQ(w.cbTypeS[0]->Text(), QStringLiteral("Брак"));
  EXPECT_TRUE(w.opType[0]->Value());
  EXPECT_TRUE(MainFormLoading);  // until the first activation
  EXPECT_EQ(w.dtBegin->Value().toDate(), vb::Today());

  w.Form_Activate();
  EXPECT_FALSE(MainFormLoading);
}

// Counting the open works and every warehouse's movements keeps a busy workstation from
// its window for half a second and more: the first load leaves the works indicator and
// the warehouses' state empty, the login does not count them while the password is
// checked, and they fill in, as the day stands then, once the window's first activation
// is over and it answers.
TEST_F(MainWindowTest, TheWorksIndicatorAndTheWarehousesFillOnceTheWindowIsUp) {
  main.run({QStringLiteral("CREATE TABLE CartType (Id COUNTER, Name TEXT(50), DayLimit LONG)"),
            QStringLiteral("ALTER TABLE CartModels ADD COLUMN Type LONG"),
            QStringLiteral("ALTER TABLE CartCards ADD COLUMN Model LONG"),
            QStringLiteral("ALTER TABLE CartCardsTable ADD COLUMN Advice TEXT(50)"),
            QStringLiteral("ALTER TABLE TovarsSpec ADD COLUMN Id_type LONG"),
            QStringLiteral("INSERT INTO CartType (Name, DayLimit) VALUES ('Лазерный', 5)"),
            QStringLiteral("INSERT INTO CartModels (Name, Type) VALUES ('M1', 1)"),
            QStringLiteral("INSERT INTO CartCards (Eternal, Model) VALUES (0, 1)"),
            QStringLiteral("INSERT INTO CartCardsTable (Id_main, LastDate, Spec) VALUES (1, Null, 0)"),
            QStringLiteral("INSERT INTO CartCardsTable (Id_main, LastDate, Spec) VALUES (1, Null, 0)"),
            QStringLiteral("INSERT INTO WH (Name) VALUES ('Главный')")});
  int counted = 0;
  dao::ScopedQueryHook hook([&](const dao::Database&, const QString& sql, const dao::Params&, bool) {
    if (sql.contains(QStringLiteral(" AS Owed FROM "))) ++counted;
  });
  try {
    ReadAheadMainWindow();
  } catch (const vb::Error&) {
    // This small database lacks what the reading ahead reads; it counts no works anyway.
  }
  EXPECT_EQ(counted, 0);

  auto shown = [](vb::FlexGrid* g) {
    QStringList cells;
    for (int r = 1; r < g->Rows(); ++r)
      for (int c = 0; c < g->Cols(); ++c)
        if (!g->TextMatrix(r, c).isEmpty()) cells << g->TextMatrix(r, c);
    return cells;
  };
  frmStartN& w = loadMainWindow();
  EXPECT_TRUE(w.IndicatorsPending());
  EXPECT_EQ(counted, 0);
  EXPECT_EQ(shown(w.fgrLimits), QStringList());
  EXPECT_EQ(shown(w.fgrWH), QStringList());
  // A work taken in meanwhile is counted.
  main.run({QStringLiteral("INSERT INTO CartCardsTable (Id_main, LastDate, Spec) VALUES (1, Null, 0)")});
  w.Form_Activate();
  EXPECT_FALSE(MainFormLoading);
  EXPECT_EQ(shown(w.fgrLimits), QStringList());  // the activation only queues them
  // Another job's query that runs long repaints the windows while it waits: the fill
  // does not start its own reading in the middle of that one.
  vb::RepaintWhileBusy();
  EXPECT_TRUE(w.IndicatorsPending());
  EXPECT_EQ(counted, 0);

  // Once free, the program fills them (a turn of the event loop later).
  for (int i = 0; i < 100 && w.IndicatorsPending(); ++i) {
    QEventLoop turn;
    QTimer::singleShot(20, &turn, &QEventLoop::quit);
    turn.exec();
  }
  EXPECT_FALSE(w.IndicatorsPending());
  EXPECT_EQ(counted, 1);
  ASSERT_GT(w.fgrLimits->Rows(), 1);
  EXPECT_EQ(w.fgrLimits->TextMatrix(1, 1), QStringLiteral("Лазерный"));
  EXPECT_EQ(w.fgrLimits->TextMatrix(1, 4), QStringLiteral("3"));
  EXPECT_TRUE(shown(w.fgrWH).contains(QStringLiteral("Главный")));

  // Later activations leave them as they are; a refresh counts afresh.
  w.Form_Activate();
  vb::DoEvents();
  EXPECT_EQ(counted, 1);
  w.LoadToFormLimits();
  EXPECT_EQ(counted, 2);
}

// After the database was cleared the worker who cleared is gone: the login comes again,
// its worker's status rules the menus, and the side panels show the cleared base.
TEST_F(MainWindowTest, AfterTheClearingTheLoginComesAgainAndThePanelsShowTheClearedBase) {
  main.run({QStringLiteral("CREATE TABLE CartType (Id COUNTER, Name TEXT(50), DayLimit LONG)"),
            QStringLiteral("ALTER TABLE CartModels ADD COLUMN Type LONG"),
            QStringLiteral("ALTER TABLE CartCards ADD COLUMN Model LONG"),
            QStringLiteral("ALTER TABLE CartCardsTable ADD COLUMN Advice TEXT(50)"),
            QStringLiteral("ALTER TABLE TovarsSpec ADD COLUMN Id_type LONG"),
            QStringLiteral("INSERT INTO CartType (Name, DayLimit) VALUES ('Лазерный', 5)"),
            QStringLiteral("INSERT INTO CartModels (Name, Type) VALUES ('M1', 1)"),
            QStringLiteral("INSERT INTO CartCards (Eternal, Model) VALUES (0, 1)"),
            QStringLiteral("INSERT INTO CartCardsTable (Id_main, LastDate, Spec) VALUES (1, Null, 0)")});
  frmStartN& w = loadMainWindow();
  w.Form_Activate();
  w.LoadToFormLimits();
  ASSERT_GT(w.fgrLimits->Rows(), 1);
  ASSERT_NE(w.fgrLimits->TextMatrix(1, 4), QStringLiteral("0"));

  // The clearing took the works and the workers; the administrator's row is a new one.
  main.run({QStringLiteral("DELETE FROM CartCardsTable"), QStringLiteral("DELETE FROM Workers"),
            QStringLiteral("INSERT INTO Workers (Name, StatusId) VALUES ('Администратор', 1)")});
  const QString administrator = main.rows("SELECT Id FROM Workers").value(0);
  int logins = 0;
  vb::Forms::setModalRunner([&](vb::Form& f) {
    // The login makes the worker chosen the one who logged in last.
    if (f.Name() == QLatin1String("frmPassword")) {
      ++logins;
      SetPar(25, administrator);
    }
    f.Unload();
  });
  LoginAfterClearing();
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(UserStatus, 1);
  EXPECT_TRUE(w.item(QStringLiteral("mnuClear"))->Visible()) << "the administrator's menus";
  ASSERT_GT(w.fgrLimits->Rows(), 1);
  EXPECT_EQ(w.fgrLimits->TextMatrix(1, 4), QStringLiteral("0"));
}

// A busy centre always has a task overdue: closing the list once lets the worker in.
// Closing it activates the main window again while its first activation is still under
// way; that must not show the list a second time.
TEST_F(MainWindowTest, TheOverdueTaskListShowsOnceAtTheFirstActivationAndLetsGo) {
  main.run({QStringLiteral("CREATE TABLE tsk_Main (Id COUNTER, Worker LONG, DateExecute DATETIME, Execute SHORT)"),
            QStringLiteral("INSERT INTO tsk_Main (Worker, DateExecute, Execute) VALUES (2, #01/01/2020#, 0)")});
  frmStartN& w = loadMainWindow();
  w.mnuWorker->setTag(QStringLiteral("1"));
  int shown = 0;
  vb::Forms::setModalRunner([&](vb::Form& f) {
    if (f.Name() == QLatin1String("frmTaskBorgs") && ++shown > 3) return;  // a loop would go on for ever
    f.Unload();
  });
  w.Show();  // visible, so the closed list hands the activation back to it
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(MainFormLoading);
  EXPECT_EQ(vb::Forms::activeForm(), &w);
  EXPECT_EQ(vb::Forms::find(QStringLiteral("frmTaskBorgs")), nullptr);

  // Later activations do not ask again.
  vb::Forms::activate(nullptr);
  vb::Forms::activate(&w);
  EXPECT_EQ(shown, 1);
}

TEST_F(MainWindowTest, OneOrganisationCreatesDirectlyThreeOfferAChoice) {
  frmStartN& w = loadMainWindow();
  EXPECT_TRUE(w.item(QStringLiteral("mnuDocNew"))->Enabled());
  EXPECT_FALSE(w.mnuDocNewOrgan[0]->Enabled());
  main.run({QStringLiteral("INSERT INTO AccountOrg (Name) VALUES ('ИП Петров')"),
            QStringLiteral("INSERT INTO AccountOrg (Name) VALUES ('')"),
            QStringLiteral("INSERT INTO AccountOrg (Name) VALUES ('ЧУП Сидоров')")});
  w.documents.CreateDocNewOrgan();
  EXPECT_FALSE(w.item(QStringLiteral("mnuDocNew"))->Enabled());
  ASSERT_EQ(w.mnuDocNewOrgan.Count(), 3);
  EXPECT_EQ(w.mnuDocNewOrgan[0]->Caption(), QStringLiteral("Организация: ООО Ромашка"));
  EXPECT_EQ(w.mnuDocNewOrgan[2]->Caption(), QStringLiteral("Организация: ЧУП Сидоров"));
  EXPECT_EQ(w.mnuDocNewOrgan[2]->Tag(), QStringLiteral("4"));
  EXPECT_TRUE(w.mnuDocNewOrgan[1]->Enabled());
}

TEST_F(MainWindowTest, AfterAReportTheFirstCallingWindowStillOpenComesBack) {
  frmStartN& w = loadMainWindow();
  w.Form_Activate();  // the first activation
  auto* client = vb::Forms::get(QStringLiteral("frmClient"));
  auto* card = vb::Forms::get(QStringLiteral("frmCart"));
  client->hide();
  card->hide();
  ReportJustClosed = true;
  vb::Forms::get(QStringLiteral("frmCont"));
  w.Form_Activate();
  EXPECT_TRUE(ReportJustClosed);  // the print window is still open
  vb::Forms::find(QStringLiteral("frmCont"))->Unload();
  w.Form_Activate();
  EXPECT_FALSE(ReportJustClosed);
  EXPECT_TRUE(card->isVisible());
  EXPECT_FALSE(client->isVisible());

  // None of the calling windows is open: the flag waits for one.
  vb::Forms::unloadAllBut(QStringLiteral("frmStartN"));
  ReportJustClosed = true;
  w.Form_Activate();
  EXPECT_TRUE(ReportJustClosed);
}

TEST_F(MainWindowTest, TrafficLightsOfTheSalesJournal) {
  frmStartN& w = loadMainWindow();
  vb::FlexGrid* g = w.fgrWork[3];
  g->setCols(9);
  g->setRows(4);
  const char* rows[][3] = {{"0", "0", "0"}, {"100", "0", "99,96"}, {"100", "50", "50"}};
  for (int r = 1; r <= 3; ++r)
    for (int c = 0; c < 3; ++c) g->setTextMatrix(r, 6 + c, QString::fromLatin1(rows[r - 1][c]));
  w.SetLights();
  const char* expected[] = {"RR", "GR", "YY"};
  for (int r = 1; r <= 3; ++r) {
    g->setRow(r);
    g->setCol(2);
    EXPECT_EQ(g->CellPicture().toImage(), w.light(QString::fromLatin1(expected[r - 1]))->Picture().toImage()) << r;
  }
}

TEST_F(MainWindowTest, ShutdownAsksAndNoKeepsEverythingAsItWas) {
  frmStartN& w = loadMainWindow();
  w.cbmWH->setCode(3);
  w.cbmWH->setText(QStringLiteral("Склад 3"));
  vb::Forms::get(QStringLiteral("frmCart"));
  dialogs.answer(vb::vbNo);
  EXPECT_FALSE(w.Unload());
  const auto asked = dialogs.messages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].prompt, QStringLiteral("Подтверждаете выход из программы?"));
  EXPECT_EQ(asked[0].style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton1);
  EXPECT_TRUE(w.isLoaded());
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmCart")));
  EXPECT_TRUE(MainDb.isOpen());
  EXPECT_EQ(ReadPar(28, 0), QStringLiteral("3"));  // the warehouse is stored all the same
  EXPECT_EQ(ReadPar(29, QString()), QStringLiteral("Склад 3"));

  dialogs.answer(vb::vbYes);
  EXPECT_TRUE(w.Unload());
  EXPECT_TRUE(vb::Forms::loaded().isEmpty());
  EXPECT_FALSE(MainDb.isOpen());
  EXPECT_FALSE(tray.isShown());
}

// Quitting right after the window first came up: what its first activation queued for
// when the program is free finds the database closed, and is dropped without a word.
TEST_F(MainWindowTest, QuittingRightAfterTheFirstActivationLeavesItsQueuedReadingsUndone) {
  frmStartN& w = loadMainWindow();
  w.Form_Activate();
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  EXPECT_TRUE(w.Unload());
  EXPECT_FALSE(MainDb.isOpen());
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(messages(dialogs), QStringList{"Подтверждаете выход из программы?"});
}

// Quitting closes each open window as its own close box does: one holding unsaved edits
// asks its question, and one the worker keeps keeps the program open, its database too.
TEST_F(MainWindowTest, QuittingAsksEachWindowHoldingEditsAndOneKeptKeepsTheProgram) {
  frmStartN& w = loadMainWindow();
  vb::Forms::get(QStringLiteral("frmCart"));
  auto* edited = static_cast<RecordingForm*>(vb::Forms::get(QStringLiteral("frmAccount")));
  edited->unsaved = true;
  dialogs.answer(vb::vbYes);  // "Подтверждаете выход из программы?"
  dialogs.answer(vb::vbNo);   // the account's own question: the stand-in stays
  EXPECT_FALSE(w.Unload());
  EXPECT_EQ(messages(dialogs), (QStringList{"Подтверждаете выход из программы?", "Сохранить изменения?"}));
  EXPECT_EQ(edited->unloadModes, std::vector<int>{vb::vbFormControlMenu});
  EXPECT_TRUE(w.isLoaded());
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmAccount")));
  EXPECT_TRUE(MainDb.isOpen());

  dialogs.clear();
  edited->unsaved = false;
  dialogs.answer(vb::vbYes);
  EXPECT_TRUE(w.Unload());
  EXPECT_EQ(messages(dialogs), QStringList{"Подтверждаете выход из программы?"});
  EXPECT_TRUE(vb::Forms::loaded().isEmpty());
  EXPECT_FALSE(MainDb.isOpen());
}

TEST_F(MainWindowTest, CompactionUnloadsWithoutTheExitQuestion) {
  recordJob(QStringLiteral("CompactRepareDatabase"));
  recordJob(QStringLiteral("Main"));
  frmStartN& w = loadMainWindow();
  w.item(QStringLiteral("mnuUtilitesCompactRepareDatabase"))->Click();
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmStartN")));
  EXPECT_EQ(jobCalls, (QStringList{"CompactRepareDatabase()", "Main()"}));
  EXPECT_EQ(SkipExitQuestion, 0);
}

TEST_F(MainWindowTest, TheWhatsNewWindowListsTheNotesNewestFirst) {
  auto& f = vb::Forms::get<frmAdds>();
  vb::FlexGrid* g = f.fgrWork;
  ASSERT_EQ(g->Rows(), static_cast<int>(ReleaseNotes().size()) + 1);
  EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Дата"));
  EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("15.12.2012"));
  EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("Добавлен отчет: Верхнее меню - Картриджи - Детализация работ"));
  EXPECT_EQ(g->Row(), g->Rows() - 1);
  for (int r = 1; r <= 2; ++r) {
    g->setRow(r);
    g->setCol(1);
    EXPECT_EQ(g->CellBackColor(), r == 1 ? 0xFFFFFFu : 0xEBEBEBu);
  }
  // Newest first: every date is on or before the one above it.
  for (int r = 2; r < g->Rows(); ++r)
    EXPECT_LE(vb::Date::parse(g->TextMatrix(r, 0))->serial(), vb::Date::parse(g->TextMatrix(r - 1, 0))->serial());
  f.MouseWheel(0, 120, 0, 0);
  EXPECT_EQ(g->TopRow(), 1);
}

TEST_F(MainWindowTest, TheWheelMovesTheOpenSectionsJournalOneRowAndStopsAtItsEnds) {
  SetParTotal(24, QStringLiteral("0"));  // the service centre stands second in the menu
  frmStartN& w = loadMainWindow();
  w.vmMain->clickGroup(3);
  vb::FlexGrid* g = w.fgrWork[2];
  g->setRows(1);
  w.MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(g->Rows(), 1);  // a grid with its header only is left alone
  g->setRows(4);
  g->setTopRow(1);
  vb::FlexGrid* hidden = w.fgrWork[1];
  hidden->setRows(4);
  hidden->setTopRow(1);
  w.MouseWheel(0, -360, 0, 0);  // one row whatever the distance
  EXPECT_EQ(g->TopRow(), 2);
  EXPECT_EQ(hidden->TopRow(), 1);  // not the hidden components journal at the menu's second place
  w.MouseWheel(0, 120, 0, 0);
  w.MouseWheel(0, 120, 0, 0);
  EXPECT_EQ(g->TopRow(), 1);

  // A filter combo with the focus takes the wheel for its own list.
  w.Show();
  w.cbmWorker->SetFocus();
  vb::DoEvents();
  ASSERT_EQ(w.ActiveControl(), w.cbmWorker);
  w.MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(g->TopRow(), 1);
}
