// The timers on the program's clock: the daily version check, the timed web exchange,
// the automatic backup, and the background mode with its tray icon.
#include "Twips.h"
#include "main_window_fixture.h"

namespace {
constexpr std::int64_t kMinute = 60000;
}

struct TimersTest : MainWindowTest {
  vb::FakeClock clock{vb::Date::fromParts(2024, 5, 6, 23, 50, 0)};
  vb::ScopedClock useClock{clock};
};

TEST_F(TimersTest, TheVersionIsCheckedAtMostOnceADayFiveMinutesAfterStart) {
  recordJob(QStringLiteral("WWWVersion"), false);
  SetPar(82, QStringLiteral("06.05.2024"));  // already checked today
  frmStartN& w = loadMainWindow();
  vb::Timers::advance(clock, 9 * kMinute);  // to 23:59
  EXPECT_TRUE(jobCalls.isEmpty());
  EXPECT_EQ(w.VersionTickCount, 0);
  vb::Timers::advance(clock, 4 * kMinute);  // 00:00 … 00:03 of the next day
  EXPECT_TRUE(jobCalls.isEmpty());
  vb::Timers::advance(clock, kMinute);  // 00:04, the fifth minute of the new day
  EXPECT_EQ(jobCalls, QStringList{QStringLiteral("WWWVersion()")});
  EXPECT_EQ(ReadPar(82, QString()), QStringLiteral("07.05.2024"));
  EXPECT_FALSE(w.tmVersion->running());
  vb::Timers::advance(clock, 48 * 60 * kMinute);
  EXPECT_EQ(jobCalls.size(), 1);
}

TEST_F(TimersTest, TheCheckAskedFromTheMenuIsToldWhyTheTimersIsNot) {
  // The timer's check above runs the job without an argument: silent.
  recordJob(QStringLiteral("WWWVersion"), true);
  frmStartN& w = loadMainWindow();
  dialogs.answer(vb::vbYes);
  w.item(QStringLiteral("mnuVersion"))->Click();
  EXPECT_EQ(jobCalls, QStringList{QStringLiteral("WWWVersion(True)")});
  EXPECT_EQ(messages(dialogs).last(), QStringLiteral("Вы работаете с последней версией программы!"));
  EXPECT_EQ(ReadPar(82, QString()), QStringLiteral("06.05.2024"));
  EXPECT_FALSE(w.tmVersion->running());
}

TEST_F(TimersTest, TheDaysCheckCountsAsDoneEvenWhenACardWasOpen) {
  frmStartN& w = loadMainWindow();
  vb::Forms::get(QStringLiteral("frmCart"));
  // The check itself declines with a card open; the day is done all the same.
  recordJob(QStringLiteral("WWWVersion"), false);
  vb::Timers::advance(clock, 5 * kMinute);
  EXPECT_EQ(jobCalls.size(), 1);
  EXPECT_EQ(ReadPar(82, QString()), QStringLiteral("06.05.2024"));
  EXPECT_FALSE(w.tmVersion->running());
}

TEST_F(TimersTest, TheTimedExchangeRunsEveryNHoursForAnAdministratorOnly) {
  recordJob(QStringLiteral("SynhroWithInetServer"));
  SetParTotal(31, QStringLiteral("2"));
  frmStartN& w = loadMainWindow();
  EXPECT_TRUE(w.tmInternet->running());
  vb::Forms::get(QStringLiteral("frmCart"));
  vb::Timers::advance(clock, 119 * kMinute);
  EXPECT_TRUE(jobCalls.isEmpty());
  vb::Timers::advance(clock, kMinute);
  EXPECT_EQ(jobCalls, QStringList{QStringLiteral("SynhroWithInetServer(True)")});
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmCart")));
  vb::Timers::advance(clock, 120 * kMinute);
  EXPECT_EQ(jobCalls.size(), 2);

  SetParTotal(31, QStringLiteral("abc"));
  w.timers.SetWWWtimer();
  EXPECT_FALSE(w.tmInternet->running());
  EXPECT_EQ(ReadParTotal(31, 0), QStringLiteral("0"));

  SetParTotal(31, QStringLiteral("1"));
  UserStatus = 2;
  w.timers.SetWWWtimer();
  EXPECT_FALSE(w.tmInternet->running());
}

TEST_F(TimersTest, TheTimedExchangeWaitsWhileAWindowHoldsUnsavedEdits) {
  recordJob(QStringLiteral("SynhroWithInetServer"));
  SetParTotal(31, QStringLiteral("1"));
  loadMainWindow();
  auto* card = static_cast<RecordingForm*>(vb::Forms::get(QStringLiteral("frmCart")));
  card->unsaved = true;
  vb::Timers::advance(clock, 62 * kMinute);
  EXPECT_TRUE(jobCalls.isEmpty());
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmCart")));
  EXPECT_TRUE(card->unloadModes.empty());
  card->unsaved = false;  // the worker saved
  vb::Timers::advance(clock, kMinute);
  EXPECT_EQ(jobCalls.size(), 1);
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmCart")));
}

TEST_F(TimersTest, AutomaticBackupEveryHundredAndTwentyFirstTick) {
  recordJob(QStringLiteral("ArhiveCreate"));
  SetPar(33, QStringLiteral("1"));
  frmStartN& w = loadMainWindow();
  EXPECT_TRUE(w.item(QStringLiteral("mnuArhiv"))->Checked());
  vb::Timers::advance(clock, 120 * 30000);
  EXPECT_TRUE(jobCalls.isEmpty());
  vb::Timers::advance(clock, 30000);
  EXPECT_EQ(jobCalls.size(), 1);
}

TEST_F(TimersTest, BackgroundModeClosesTheDatabaseAndRefreshesTheTipEveryFiveMinutes) {
  main.run({QStringLiteral("INSERT INTO CartCardsTable (Id_main, LastDate, Spec) VALUES (1, #05/06/2024 10:00:00#, 3)"),
            QStringLiteral("INSERT INTO CartCardsTable (Id_main, LastDate, Spec) VALUES (1, #05/06/2024 11:00:00#, 0)"),
            QStringLiteral("INSERT INTO AppRepair (DateFirst) VALUES (#05/06/2024 09:30:00#)")});
  frmStartN& w = loadMainWindow();
  w.Show();
  dialogs.answer(vb::vbCancel);
  w.item(QStringLiteral("mnuExitFon"))->Click();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.tmTest->Interval(), 0);

  dialogs.answer(vb::vbOK);
  w.item(QStringLiteral("mnuExitFon"))->Click();
  EXPECT_EQ(dialogs.messages().back().style, vb::vbOKCancel | vb::vbInformation);
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(MainDb.isOpen());
  EXPECT_EQ(w.tmTest->Interval(), 60000);
  EXPECT_TRUE(tray.isShown());
  EXPECT_EQ(tray.tip(), QStringLiteral("06.05.2024 23:50:00\r\nКартриджей: 1\r\nАппаратов: 1"));

  // Two minutes in the tray, back to work, and out again: the count goes on from 2.
  vb::Timers::advance(clock, 2 * kMinute);
  EXPECT_EQ(tray.adds(), 1);
  tray.send(vb::WM_LBUTTONDBLCLK);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(MainDb.isOpen());
  EXPECT_FALSE(tray.isShown());
  EXPECT_EQ(w.tmTest->Interval(), 0);

  dialogs.answer(vb::vbOK);
  w.item(QStringLiteral("mnuExitFon"))->Click();
  const int adds = tray.adds();
  vb::Timers::advance(clock, 2 * kMinute);
  EXPECT_EQ(tray.adds(), adds);
  vb::Timers::advance(clock, kMinute);  // the fifth background minute
  EXPECT_EQ(tray.adds(), adds + 1);
  EXPECT_FALSE(MainDb.isOpen());
  EXPECT_EQ(tray.tip(), QStringLiteral("06.05.2024 23:55:00\r\nКартриджей: 1\r\nАппаратов: 1"));

  // The icon's right button offers its menu; "Открыть" brings the window back.
  // "Завершить" with No to the exit question leaves the window hidden with its icon.
  vb::Menu::setPopupRunner([](vb::Menu& m) { m.item(QStringLiteral("mnuIconClose"))->trigger(); });
  dialogs.answer(vb::vbNo);
  tray.send(vb::WM_RBUTTONDOWN);
  EXPECT_EQ(dialogs.messages().back().prompt, QStringLiteral("Подтверждаете выход из программы?"));
  EXPECT_TRUE(w.isLoaded());
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(tray.isShown());

  // "Открыть" brings the window back.
  vb::Menu::setPopupRunner([](vb::Menu& m) { m.item(QStringLiteral("mnuIconLoad"))->trigger(); });
  tray.send(vb::WM_RBUTTONDOWN);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(MainDb.isOpen());
}

// On a desktop without a notification area a hidden window could never be opened again:
// the program says so and stays as it is.
TEST_F(TimersTest, NoBackgroundModeWithoutANotificationArea) {
  frmStartN& w = loadMainWindow();
  w.Show();
  tray.setAvailable(false);
  w.item(QStringLiteral("mnuExitFon"))->Click();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("Фоновый режим недоступен")));
  EXPECT_EQ(dialogs.messages().back().style, vb::vbExclamation);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(MainDb.isOpen());
  EXPECT_FALSE(tray.isShown());
  EXPECT_EQ(w.tmTest->Interval(), 0);
}
