// The section menu and top menus by status, the filters each section keeps, and the
// closing of other windows by the section switch.
#include "cartridges/clsRegBarCode.h"
#include "main_window_fixture.h"

namespace {

// Keeps the order of AdministratorMenus(), so comparing the result with that whole list or with an
// empty one also fails when only some of the menus are visible.
QStringList adminMenusShown(frmStartN& w) {
  QStringList out;
  for (const QString& name : AdministratorMenus())
    if (w.item(name)->Visible()) out << name;
  return out;
}

}  // namespace

// One window lives through all five logins, so each case also checks that SetUserInfor undoes what
// the previous status left. The last case repeats the first after status 4, which had hidden menus
// and locked fields.
TEST_F(MainWindowTest, SectionsAndTopMenusFollowTheStatusAtEveryLogin) {
  struct Case {
    int status;
    const char* setting24;
    std::vector<int> groups;
    bool adminMenus;
    bool setupAndUtilities;
  } cases[] = {
      {1, "1", {1, 2, 3, 4, 5}, true, true},
      {1, "0", {1, 3, 4, 5}, true, true},
      {2, "1", {1, 3, 4, 5}, false, true},
      {4, "1", {1}, false, false},
      {1, "1", {1, 2, 3, 4, 5}, true, true},  // an administrator after a restricted worker
  };
  frmStartN& w = loadMainWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << ", setting 24 " << c.setting24);
    // Must be in place before SetUserInfor lays out the sections: for status 1, "1" shows group 2
    // and "0" drops it, while status 2 goes without it even at "1".
    SetParTotal(24, QString::fromLatin1(c.setting24));
    loginAs(c.status);
    w.SetUserInfor();
    EXPECT_EQ(w.vmMain->shownGroups(), c.groups);
    EXPECT_EQ(w.vmMain->OpenMenu(), 1);
    EXPECT_EQ(ActiveModule, 1);
    EXPECT_EQ(adminMenusShown(w), c.adminMenus ? AdministratorMenus() : QStringList());
    EXPECT_EQ(w.item(QStringLiteral("mnuSetup"))->Visible(), c.setupAndUtilities);
    EXPECT_EQ(w.item(QStringLiteral("mnuUtilites"))->Visible(), c.setupAndUtilities);
    EXPECT_TRUE(w.item(QStringLiteral("mnuContact"))->Visible());
    EXPECT_EQ(w.txtSeek->Locked(), c.status == 4);
    EXPECT_EQ(w.cbmGroupe[0]->Locked(), c.status == 4);
    EXPECT_EQ(w.opTypeM[8]->Visible(), c.status == 1);  // the profit view
  }
}

TEST_F(MainWindowTest, AnAdministratorsCommandRefusesAWorkerWhoseMenuWasLeftOver) {
  frmStartN& w = loadMainWindow();
  UserStatus = 2;  // the menus still show what the administrator had
  w.item(QStringLiteral("mnuPeriods"))->Click();
  w.item(QStringLiteral("mnuSetupOrg"))->Click();
  w.item(QStringLiteral("mnuPayRecalc"))->Click();
  EXPECT_TRUE(opened().isEmpty());
  EXPECT_EQ(messages(dialogs), QStringList(3, QStringLiteral("У Вас нет прав для входа в этот режим!")));
  // No new login comes between the refused click on mnuPeriods and this one: the command looks at
  // UserStatus when clicked, so raising it is enough.
  UserStatus = 1;
  w.item(QStringLiteral("mnuPeriods"))->Click();
  EXPECT_EQ(opened(), QStringList{QStringLiteral("frmPeriods modal")});
}

TEST_F(MainWindowTest, WorkModeAndCostingFollowTheSettingsAtLogin) {
  // Both settings are written before the window loads, because loading applies them: 3 in setting
  // 50 gives the barcode mode, 2 in setting 37 enables mnuCartSpec.
  SetPar(50, QStringLiteral("3"));
  SetParTotal(37, QStringLiteral("2"));
  frmStartN& w = loadMainWindow();
  EXPECT_TRUE(w.Caption().endsWith(QStringLiteral("   РЕЖИМ: УПРАВЛЕНИЕ ШТРИХ - КОДАМИ")));
  EXPECT_TRUE(w.item(QStringLiteral("mnuRegBarCode"))->Checked());
  EXPECT_FALSE(w.item(QStringLiteral("mnuRegWork"))->Checked());
  EXPECT_TRUE(w.item(QStringLiteral("mnuCartSpec"))->Enabled());
  EXPECT_NE(RegBarCode, nullptr);

  w.item(QStringLiteral("mnuRegWork"))->Click();
  EXPECT_EQ(RegBarCode, nullptr);
  EXPECT_EQ(ReadPar(50, 1), QStringLiteral("1"));
  // The new mode must replace the old suffix of the caption, not be appended after it.
  EXPECT_EQ(w.Caption().count(QStringLiteral("РЕЖИМ:")), 1);
  EXPECT_TRUE(w.Caption().endsWith(QStringLiteral("   РЕЖИМ: РАБОТА")));
  SetParTotal(37, QStringLiteral("1"));
  // SetUserInfor applies setting 37 to the menu without reloading the window: 2 had enabled the
  // item, 1 disables it.
  w.SetUserInfor();
  EXPECT_FALSE(w.item(QStringLiteral("mnuCartSpec"))->Enabled());
}

TEST_F(MainWindowTest, CartridgeAndComponentFiltersSurviveTheSwitchBetweenThem) {
  frmStartN& w = loadMainWindow();
  const vb::Date d1 = vb::Date::fromParts(2024, 3, 1), d2 = vb::Date::fromParts(2024, 3, 31);
  auto setFilters = [&](int option, int worker, const QString& name, vb::Date b, vb::Date e, const QString& seek) {
    w.opSelect[option]->setValue(true);
    w.cbmWorker->setCode(worker);
    w.cbmWorker->setText(name);
    w.dtBegin->setValue(b);
    w.dtEnd->setValue(e);
    w.txtSeek->setText(seek);
  };
  // Flattens the six filter values to strings so that one comparison covers them; option stays -1
  // when no button is on, which differs from each real choice.
  auto shown = [&] {
    int option = -1;
    for (int i = 0; i < 4; ++i)
      if (w.opSelect[i]->Value()) option = i;
    return QStringList{QString::number(option), QString::number(w.cbmWorker->Code()), w.cbmWorker->Text(),
                       w.dtBegin->Value().toDate().toDisplayText(), w.dtEnd->Value().toDate().toDisplayText(),
                       w.txtSeek->Text()};
  };

  setFilters(2, 5, QStringLiteral("Иванов"), d1, d2, QStringLiteral("тонер"));
  const QStringList cartridges = shown();
  w.vmMain_BClick(2);
  EXPECT_EQ(ActiveModule, 2);
  EXPECT_EQ(w.JournalWidthSetting, 56);
  // Every value differs from section 1's, so a filter carried over shows in the comparison: option
  // 3 against 2, worker 7 against 5, 2 March to 1 April against 1 to 31 March.
  setFilters(3, 7, QStringLiteral("Петров"), d1.addDays(1), d2.addDays(1), QStringLiteral("барабан"));
  const QStringList components = shown();
  w.vmMain_BClick(1);
  EXPECT_EQ(shown(), cartridges);
  w.vmMain_BClick(2);
  EXPECT_EQ(shown(), components);

  // Going 1 → 3 → 1 stores what section 3 showed into the components' record.
  w.vmMain_BClick(1);
  w.vmMain_BClick(3);
  setFilters(1, 9, QStringLiteral("Сидоров"), d1.addDays(2), d2.addDays(2), QStringLiteral("ролик"));
  const QStringList service = shown();
  w.vmMain_BClick(1);
  EXPECT_EQ(shown(), cartridges);
  // Section 2 now has option 1, worker 9 and 3 March to 2 April from section 3, not its earlier
  // option 3 and worker 7.
  w.vmMain_BClick(2);
  EXPECT_EQ(shown(), service);
}

// The order 2, 3, 4, 5, 1 on one window makes each switch hide what the one before had shown, and
// ends with a return to the first section.
TEST_F(MainWindowTest, EachSectionShowsItsJournalViewsAndDashboard) {
  frmStartN& w = loadMainWindow();
  struct Case {
    int group;
    // Not the group number: the two agree for groups 1 to 3, but group 4 is module 6 and group 5
    // is module 7. The grid index below is the group number less one.
    int activeModule;
    int grid;
    // nullptr equals none of the real frames, so for group 5 the loop over the frames expects all
    // four to be hidden.
    vb::Control* frame;
    vb::Control* board;
    bool barcode;
    const char16_t* barcodeCaption;
  } cases[] = {
      {2, 2, 1, w.frSelectType, w.fgrWH, false, nullptr},
      {3, 3, 2, w.frSevice, w.fgrService, true, u"Поиск по идентификатору"},
      {4, 6, 3, w.frMarket, w.fgrBorg, true, u"Поиск по номеру"},
      {5, 7, 4, nullptr, w.fgrTask, false, nullptr},
      {1, 1, 0, w.frSelectState, w.fgrLimits, true, u"Поиск по штрих - коду"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    w.vmMain_BClick(c.group);
    EXPECT_EQ(ActiveModule, c.activeModule);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.fgrWork[i]->Visible(), i == c.grid) << i;
    EXPECT_EQ(w.GridVisible(), c.grid);
    // One view frame at a time; the tasks show none and no model filters.
    for (vb::Control* frame : std::initializer_list<vb::Control*>{w.frSelectState, w.frSelectType, w.frSevice, w.frMarket})
      EXPECT_EQ(frame->Visible(), frame == c.frame) << frame->Name().toStdString();
    EXPECT_EQ(w.cbmManuf->Visible(), c.group != 2 && c.group != 5);
    EXPECT_TRUE(c.board->Visible());
    EXPECT_EQ(w.txtBarCode->Visible(), c.barcode);
    if (c.barcodeCaption) {
      EXPECT_EQ(w.lbWork[3]->Caption(), QString::fromUtf16(c.barcodeCaption));
    }
    EXPECT_EQ(w.cbmWH->Visible(), c.group == 2);
    EXPECT_EQ(w.cbmModule->Visible(), c.group == 5);
    EXPECT_EQ(w.txSeekClient->Visible(), c.group == 4);
    // Group 5 comes right after group 4, so this also checks that the caption changes back.
    EXPECT_EQ(w.lbWork[7]->Caption(), c.group == 4 ? QStringLiteral("Клиент") : QStringLiteral("Работник"));
  }
}

TEST_F(MainWindowTest, TheSectionSwitchClosesOtherWindowsButLetsUnsavedOnesAsk) {
  frmStartN& w = loadMainWindow();
  auto* clean = static_cast<RecordingForm*>(vb::Forms::get(QStringLiteral("frmCart")));
  auto* edited = static_cast<RecordingForm*>(vb::Forms::get(QStringLiteral("frmAccount")));
  edited->unsaved = true;
  // Given before the switch, because the question is asked and answered inside vmMain_BClick.
  dialogs.answer(vb::vbNo);  // "Сохранить изменения?" — No keeps the window open
  w.vmMain_BClick(3);
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmCart")));
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmAccount")));
  EXPECT_EQ(edited->unloadModes, std::vector<int>{vb::vbFormControlMenu});
  EXPECT_EQ(messages(dialogs), QStringList{QStringLiteral("Сохранить изменения?")});
  (void)clean;
}

TEST_F(MainWindowTest, AnItemOfAGroupShownInAnotherPlaceReachesItsOwnSection) {
  SetParTotal(24, QStringLiteral("0"));  // no components section: the service centre is second
  frmStartN& w = loadMainWindow();
  ASSERT_EQ(w.vmMain->shownGroups(), (std::vector<int>{1, 3, 4, 5}));
  w.vmMain->clickGroup(3);
  EXPECT_EQ(ActiveModule, 3);
  // 2 is the place in the menu, not the group number: in {1, 3, 4, 5} the second place holds group
  // 3.
  w.vmMain->clickItem(2, 3);  // "Прием" of the service centre
  EXPECT_EQ(opened(), QStringList{QStringLiteral("frmAppCard")});
  EXPECT_EQ(w.vmMain->CurrentItem(), 3);
}

TEST_F(MainWindowTest, AStatusRaisedElsewhereCountsForReceiptsAtOnceAndForTransfersAfterTheNextReading) {
  loginAs(2);
  frmStartN& w = loadMainWindow();
  main.run({QStringLiteral("UPDATE Workers SET StatusId = 1 WHERE Id = 2")});  // from another workstation
  // Calls the handler itself, which takes the group number; the menu of a status 2 worker does not
  // show group 2. The refusal comes from the status held in memory, still 2.
  w.vmMain_MenuItemClick(2, 5);
  EXPECT_EQ(messages(dialogs),
            QStringList{QStringLiteral("Перемешать комплектовку разрешено только пользователю со статусом администратора!")});
  // Item 3 opens its window by the status in the table, now 1, and leaves that status in memory,
  // so the same item 5 passes on the next call.
  w.vmMain_MenuItemClick(2, 3);  // reads the status again
  w.vmMain_MenuItemClick(2, 5);
  EXPECT_EQ(opened(), (QStringList{QStringLiteral("frmWHInput modal"), QStringLiteral("frmWHInBill")}));
}
