// The login dialog: who is offered, when the login runs, what a wrong password gets,
// and what a successful login leaves for the rest of the program.
#include "ComboBox.h"
#include "CommandButton.h"
#include "Label.h"
#include "Menu.h"
#include "foundation/clsUser.h"
#include "start_fixture.h"
#include "staff/windows/frmTaskBorgs.h"

using starttest::kAdminPassword;
using starttest::kOldPassword;

namespace {

// Opens the databases on top of the common start fixture, since the dialog reads its workers from
// MainDb.
class LoginTest : public starttest::StartTest {
 protected:
  void SetUp() override {
    StartTest::SetUp();
    openDatabases();
  }
  // Tests call this again after the dialog has closed rather than keep the old reference.
  frmPassword& dialog() {
    frmPassword& f = vb::Forms::get<frmPassword>();
    f.Show();
    return f;
  }
  static QStringList offered(frmPassword& f) {
    QStringList names;
    for (int i = 0; i < f.cbUsers->ListCount(); ++i) names << f.cbUsers->List(i);
    return names;
  }
  // Asks by name, so it can be used after a login has closed the dialog.
  bool loginOpen() { return vb::IsFormLoaded(QStringLiteral("frmPassword")); }
  // The main window must be loaded: the found pointer is used unchecked, so tests assert that
  // first.
  vb::Menu* workerMenu() { return vb::Forms::find(QStringLiteral("frmStartN"))->menu(QStringLiteral("mnuWorker")); }
  // Selects by the shown name. If the name is not in the list, the selection stays as it was.
  void choose(frmPassword& f, const QString& name) {
    for (int i = 0; i < f.cbUsers->ListCount(); ++i)
      if (f.cbUsers->List(i) == name) f.cbUsers->setListIndex(i);
  }
};

TEST_F(LoginTest, OnlyWorkersWhoMayLogInAreOfferedTheLastOneFirst) {
  frmPassword& f = dialog();
  EXPECT_EQ(offered(f), (QStringList{"Администратор", "Иванов"}));
  EXPECT_EQ(f.cbUsers->Text(), QStringLiteral("Администратор"));
  // OK is disabled as long as no password has been typed; the next test sees it enabled after
  // typing.
  EXPECT_FALSE(f.cmbOK->Enabled());
  f.Unload();

  // Setting 25 holds the Id of the worker who logged in last, here 2 for Иванов. The dialog was
  // unloaded first because the choice is made when it opens.
  SetPar(25, QStringLiteral("2"));
  EXPECT_EQ(dialog().cbUsers->Text(), QStringLiteral("Иванов"));
  vb::Forms::find(QStringLiteral("frmPassword"))->Unload();

  // A scanned worker code wins over the last login, once.
  ScannedWorker = 1;
  EXPECT_EQ(dialog().cbUsers->Text(), QStringLiteral("Администратор"));
  // The code is used up by the opening, so a later dialog goes back to the last login.
  EXPECT_EQ(ScannedWorker, 0);
}

TEST_F(LoginTest, EnterLogsInOnceTheKeyIsHandledAndOpensTheMainWindow) {
  frmPassword& f = dialog();
  typeAndPress(f, kAdminPassword);
  EXPECT_TRUE(f.cmbOK->Enabled());
  // Not inside the key's own handling, and without a wait after it.
  EXPECT_TRUE(loginOpen());
  // Enter only starts the timer, and the login itself runs on its tick. One millisecond is enough
  // to show that no delay is added.
  vb::Timers::advance(clock, 1);
  EXPECT_FALSE(loginOpen());
  EXPECT_TRUE(dialogs.messages().empty());

  ASSERT_TRUE(vb::IsFormLoaded(QStringLiteral("frmStartN")));
  EXPECT_FALSE(vb::IsFormLoaded(QStringLiteral("frmLoad")));
  // The menu item carries the worker's Id in its Tag and his name in its Caption.
  EXPECT_EQ(workerMenu()->Tag(), QStringLiteral("1"));
  EXPECT_EQ(workerMenu()->Caption(), QStringLiteral("Администратор"));
  EXPECT_EQ(CurrentWorkerName(), QStringLiteral("Администратор"));
  EXPECT_EQ(UserStatus, 1);
  EXPECT_EQ(UserWH, 1);
  EXPECT_EQ(UserWHName, QStringLiteral("Главный"));
  // Setting 25 is what the next dialog preselects. Settings 28 and 29 end up equal to UserWH and
  // UserWHName.
  EXPECT_EQ(ReadPar(25, 0), QStringLiteral("1"));
  EXPECT_EQ(ReadPar(28, 0), QStringLiteral("1"));
  EXPECT_EQ(ReadPar(29, QString()), QStringLiteral("Главный"));
  // The worker is known by the time the main window first comes up.
  auto* main = static_cast<starttest::MainWindowDouble*>(vb::Forms::find(QStringLiteral("frmStartN")));
  EXPECT_EQ(main->workerAtFirstActivation, QStringLiteral("Администратор"));
}

TEST_F(LoginTest, OnlyEnterStartsTheLoginAndOkActsAsEnter) {
  frmPassword& f = dialog();
  // Another key: the timer ticks and does nothing.
  typeAndPress(f, kAdminPassword, Qt::Key_End);
  vb::Timers::advance(clock, 2000);
  EXPECT_TRUE(loginOpen());

  // The password typed before is still in the box, so pressing OK is all that is missing.
  f.cmbOK->press();
  vb::Timers::advance(clock, 500);
  EXPECT_FALSE(loginOpen());
  EXPECT_TRUE(dialogs.messages().empty());
}

// Blanks are refused in two places. OK checks them at once, before the timer starts, and asks for
// a password; Enter goes through the timer and gets the wrong password message.
TEST_F(LoginTest, EmptyAndWrongPasswordsAreRefusedAndTheDialogStays) {
  frmPassword& f = dialog();
  f.txtPassword->setText(QStringLiteral("   "));
  f.cmbOK->press();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Укажите пароль!"));
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Karvo"));
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbExclamation);
  EXPECT_FALSE(f.tmStreets->Enabled());

  // Enter with blanks, and passwords that differ from the stored one only in letter
  // case or by a trailing blank: each refused, titled with the chosen worker's name.
  const QString tries[] = {QStringLiteral("   "), QStringLiteral("secret1"), QStringLiteral("SECRET1"),
                           kAdminPassword + QLatin1Char(' ')};
  for (const QString& typed : tries) {
    dialogs.clear();
    typeAndPress(f, typed);
    // Half a second leaves room for further ticks, so exactly one message also proves that the
    // refusal switched the timer off.
    vb::Timers::advance(clock, 500);
    ASSERT_EQ(dialogs.messages().size(), 1u) << typed.toStdString();
    EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Укажите правильный пароль!"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Администратор"));
    EXPECT_EQ(dialogs.messages()[0].style, vb::vbCritical);
    EXPECT_FALSE(f.tmStreets->Enabled());
    EXPECT_TRUE(loginOpen());
  }
  EXPECT_FALSE(vb::IsFormLoaded(QStringLiteral("frmStartN")));
  // The dialog has no close box: closing it is refused.
  EXPECT_FALSE(f.Unload(vb::vbFormControlMenu));
}

TEST_F(LoginTest, EachWrongPasswordMakesTheNextTryWaitLonger) {
  frmPassword& f = dialog();
  // Measures the wait by the test clock, which the refusal itself moves forward. The 1 ms that
  // starts the tick is subtracted: a clock going from 0 to 1001 gives 1000.
  auto refusalTakes = [&](const QString& typed) {
    const std::int64_t before = clock.monotonicMs();
    typeAndPress(f, typed);
    vb::Timers::advance(clock, 1);
    return clock.monotonicMs() - before - 1;
  };
  // The focus is set explicitly so that the check after the wait has a known place to return to.
  f.txtPassword->SetFocus();
  EXPECT_EQ(refusalTakes(QStringLiteral("1")), 1000);
  // The dialog is shut while it waits, and the worker types again where he typed.
  EXPECT_EQ(f.focusWidget(), f.txtPassword->focusProxy());
  // The wait grows by one second with each failure in a row: 1000, 2000, 3000.
  EXPECT_EQ(refusalTakes(QStringLiteral("2")), 2000);
  EXPECT_EQ(refusalTakes(QStringLiteral("3")), 3000);
  EXPECT_EQ(LoginFailuresInARow(), 3);
  // A forgotten password is not a guess.
  EXPECT_EQ(refusalTakes(QStringLiteral(" ")), 0);

  typeAndPress(f, kAdminPassword);
  vb::Timers::advance(clock, 500);
  EXPECT_FALSE(loginOpen());
  // A successful login resets the count, so the next mistake starts at the shortest wait again.
  EXPECT_EQ(LoginFailuresInARow(), 0);
}

TEST_F(LoginTest, APasswordKeptInClearIsAcceptedOnceAndStoredAsAHash) {
  frmPassword& f = dialog();
  choose(f, QStringLiteral("Иванов"));
  typeAndPress(f, kOldPassword);
  vb::Timers::advance(clock, 500);
  ASSERT_FALSE(loginOpen());
  EXPECT_EQ(UserStatus, 2);
  EXPECT_EQ(UserWHName, QStringLiteral("Цех"));
  // Read straight from the table, to show that the login replaced the clear text itself and not
  // just a value in memory.
  const QString stored = mainRows(QStringLiteral("SELECT [Password] FROM Workers WHERE Id = 2")).value(0);
  EXPECT_TRUE(IsPasswordHash(stored)) << stored.toStdString();
  EXPECT_TRUE(VerifyPassword(stored, kOldPassword));

  // From now on the hash decides, exactly as before.
  const QString tries[] = {QStringLiteral("parol"), kOldPassword};
  for (const QString& typed : tries) {
    frmPassword& again = dialog();
    choose(again, QStringLiteral("Иванов"));
    dialogs.clear();
    typeAndPress(again, typed);
    vb::Timers::advance(clock, 500);
    // The dialog must stay open for the wrong password and close for the right one.
    EXPECT_EQ(loginOpen(), typed != kOldPassword) << typed.toStdString();
    // A refused dialog is still loaded. It is closed here so that the next round starts with a
    // fresh one.
    if (loginOpen()) again.Unload();
  }
}

// The first login brings up the main window; the second runs on top of it and has to update that
// same window.
TEST_F(LoginTest, ASecondLoginShowsOverdueTasksAndChangesTheWorker) {
  frmPassword& first = dialog();
  typeAndPress(first, kAdminPassword);
  vb::Timers::advance(clock, 500);
  ASSERT_TRUE(vb::IsFormLoaded(QStringLiteral("frmStartN")));
  // Date literals in this SQL put the month first, so the task was due on 6 March 2026. It belongs
  // to worker 2, who logs in second.
  MainDb.Execute(QStringLiteral("INSERT INTO tsk_Main (Worker, Content, DateExecute, Execute) "
                                "VALUES (2, 'Отвезти', #03/06/2026#, 0)"));

  QStringList shownModal;
  // Stands in for the modal loop: it notes the form's name and closes it at once, so the login can
  // go on without a user.
  vb::Forms::setModalRunner([&](vb::Form& form) {
    shownModal << form.Name();
    form.Unload();
  });
  frmPassword& second = dialog();
  choose(second, QStringLiteral("Иванов"));
  typeAndPress(second, kOldPassword);
  vb::Timers::advance(clock, 500);
  // Exactly one modal window is expected, which also shows that nothing else stopped the second
  // login.
  EXPECT_EQ(shownModal, QStringList{"frmTaskBorgs"});
  EXPECT_EQ(workerMenu()->Caption(), QStringLiteral("Иванов"));
  EXPECT_EQ(workerMenu()->Tag(), QStringLiteral("2"));
  EXPECT_EQ(ReadPar(28, 0), QStringLiteral("2"));
  EXPECT_EQ(ReadPar(29, QString()), QStringLiteral("Цех"));
  EXPECT_TRUE(dialogs.messages().empty());
}

// The scanned text is a worker Id, a dollar sign and the table name. 2$Workers selects Иванов
// instead of being tried as a password, and the box is emptied for the real one.
TEST_F(LoginTest, AScannedWorkerCodeChoosesTheWorkerInTheBarcodeMode) {
  WorkRegime = 3;
  RegBarCode = std::make_unique<clsRegBarCode>();
  frmPassword& f = dialog();
  typeAndPress(f, QStringLiteral("2$Workers"));
  vb::Timers::advance(clock, 500);
  EXPECT_TRUE(loginOpen());
  EXPECT_EQ(f.cbUsers->Text(), QStringLiteral("Иванов"));
  EXPECT_TRUE(f.txtPassword->Text().isEmpty());
  // With the timer off, the choice of a worker does not run on into a login attempt.
  EXPECT_FALSE(f.tmStreets->Enabled());
  EXPECT_EQ(ScannedWorker, 0);
  EXPECT_TRUE(dialogs.messages().empty());

  // Outside the barcode mode the same text is only a wrong password.
  WorkRegime = 1;
  typeAndPress(f, QStringLiteral("1$Workers"));
  vb::Timers::advance(clock, 500);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Укажите правильный пароль!"));
  // The title still names Иванов: 1$Workers did not switch the selection to worker 1.
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Иванов"));
}

TEST_F(LoginTest, AnEmptyListIsAFailureOfTheLoginStep) {
  // The workers are removed before the dialog opens, so its list is empty and there is nobody to
  // check the password against.
  MainDb.Execute(QStringLiteral("DELETE FROM Workers"));
  frmPassword& f = dialog();
  typeAndPress(f, kAdminPassword);
  vb::Timers::advance(clock, 500);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("frmPassword Streets"));
  // The failure also stops the timer; otherwise the same message would return on each tick.
  EXPECT_FALSE(f.tmStreets->Enabled());
  EXPECT_TRUE(loginOpen());
}

TEST_F(LoginTest, AWorkerWithReferencesCannotBeDeleted) {
  MainDb.Execute(QStringLiteral("INSERT INTO CartCardsTable (Worker) VALUES (2)"));
  MainDb.Execute(QStringLiteral("INSERT INTO CartCardsTable (Worker) VALUES (2)"));
  // Worker 2 appears here only as WorkerOut, and that alone counts as one repair for him.
  MainDb.Execute(QStringLiteral("INSERT INTO AppRepair (WorkerIn, WorkerOut) VALUES (1, 2)"));
  clsUser ivanov;
  ivanov.setInit(2);
  EXPECT_FALSE(ivanov.TestDeleteUser());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt,
            QStringLiteral("Удаление невозможно!\r\nВыполнено работ: 2\r\nВыполнено ремонтов: 1\r\n"));
  // The title gives the sum over all kinds of reference: 2 works and 1 repair make 3.
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Всего ссылок: 3"));
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbExclamation);

  clsUser guest;
  guest.setInit(3);
  // Nothing refers to worker 3, so the check passes, and the deletion is then confirmed in the
  // table.
  EXPECT_TRUE(guest.TestDeleteUser());
  guest.DeleteUser();
  EXPECT_EQ(mainRows(QStringLiteral("SELECT Count(*) FROM Workers WHERE Id = 3")), QStringList{"0"});

  // An id that names nobody keeps the object's id.
  clsUser u;
  u.setInit(1);
  u.setInit(99);
  EXPECT_EQ(u.Init(), 1);
  // The failed lookup does reset the status to 0, although the id stays 1.
  EXPECT_EQ(u.StatusCode(), 0);
}

// What the workers editor reads of a worker: his status by name, his works in all and by
// kind of TovarsSpecType over a period, his warehouse; and a tariff grade deleted once.
TEST_F(LoginTest, AWorkerRecordCountsHisWorksAndNamesHisStatusAndWarehouse) {
  const char* setup[] = {
      "CREATE TABLE CartCards (ID COUNTER, Model LONG)",
      "CREATE TABLE TovarsSpec (Id COUNTER, Id_type LONG)",
      "CREATE TABLE WorkerClass (Id COUNTER, Class TEXT(100))",
      "INSERT INTO CartCards (Model) VALUES (1)",
      "INSERT INTO TovarsSpec (Id_type) VALUES (1)",
      "INSERT INTO TovarsSpec (Id_type) VALUES (2)",
      "INSERT INTO TovarsSpec (Id_type) VALUES (3)",
      "INSERT INTO TovarsSpec (Id_type) VALUES (4)",
      "INSERT INTO WorkerClass (Class) VALUES ('Мастер')",
      // The administrator's works: two refills and a recycling in March, a kind that
      // is not counted, and a work of February.
      "INSERT INTO CartCardsTable (Id_main, Worker, Spec, FirstDate) VALUES (1, 1, 1, #03/02/2026 10:00:00#)",
      "INSERT INTO CartCardsTable (Id_main, Worker, Spec, FirstDate) VALUES (1, 1, 1, #03/03/2026#)",
      "INSERT INTO CartCardsTable (Id_main, Worker, Spec, FirstDate) VALUES (1, 1, 2, #03/04/2026#)",
      "INSERT INTO CartCardsTable (Id_main, Worker, Spec, FirstDate) VALUES (1, 1, 4, #03/04/2026#)",
      "INSERT INTO CartCardsTable (Id_main, Worker, Spec, FirstDate) VALUES (1, 1, 3, #02/27/2026#)",
      "INSERT INTO CartCardsTable (Id_main, Worker, Spec, FirstDate) VALUES (1, 2, 3, #03/05/2026#)",
  };
  // The order of the inserts matters: the counters number the TovarsSpec rows 1 to 4, and the Spec
  // values of the works rely on those Ids.
  for (const char* sql : setup) MainDb.Execute(QString::fromUtf8(sql), dao::dbFailOnError);
  const vb::Date from = vb::Date::fromParts(2026, 3, 1);
  const vb::Date to = vb::Date::fromParts(2026, 3, 31);

  clsUser admin;
  admin.setInit(1);
  EXPECT_EQ(admin.StatusName(), QStringLiteral("Администратор"));
  // The three places count kinds 1, 2 and 3. March gives two works of kind 1 and one of kind 2;
  // kind 4 has no place, and the only work of kind 3 is from 27 February.
  EXPECT_EQ(admin.TotalWorksBtweenDates(from, to), (std::array<std::int32_t, 3>{2, 1, 0}));
  // The total knows neither period nor kind, so the February work and the one of kind 4 are
  // included.
  EXPECT_EQ(admin.TotalWorks(), 5);
  // TotalWorks also stores its result in the worker's row.
  EXPECT_EQ(mainRows(QStringLiteral("SELECT Works FROM Workers WHERE Id = 1")), QStringList{"5"});
  admin.setWH(2);
  EXPECT_EQ(admin.WHName(), QStringLiteral("Цех"));
  // No warehouse has the number 7, so the name becomes empty instead of staying Цех.
  admin.setWH(7);
  EXPECT_EQ(admin.WHName(), QString());

  // Every worker's works together.
  clsUser all;
  // An object that was never given an id counts for everybody. Worker 2 adds his work of 5 March,
  // which turns the last 0 into 1.
  EXPECT_EQ(all.TotalWorksBtweenDates(from, to), (std::array<std::int32_t, 3>{2, 1, 1}));

  clsUser ivanov;
  ivanov.setInit(2);
  EXPECT_EQ(ivanov.StatusName(), QStringLiteral("Работник"));
  EXPECT_TRUE(ivanov.DeleteClass(1));
  // The grade is already gone, so the second call reports that nothing was deleted.
  EXPECT_FALSE(ivanov.DeleteClass(1));
}

}  // namespace
