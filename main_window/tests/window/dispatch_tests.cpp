// Every item of the section menu reaches its window or report with the hand-over values
// set, and refuses what the worker's status does not allow.
#include "main_window_fixture.h"

namespace {

// One click on a menu item by a worker of the given status, and everything it may cause. The list
// of opened windows and the list of messages are both compared whole, so an extra window or an
// unexpected question fails the row just as a missing one does.
struct ItemCase {
  int group;
  int item;
  int status;
  const char* opened;  // "" nothing; "frmX" or "frmX modal"
  // Names and expected texts of the hand-over variables, compared with what was recorded for the
  // first window opened. A row lists only the values that matter to its item.
  std::vector<std::pair<const char*, const char*>> globals;
  // Null means that no message may appear at all, not that the message is left unchecked.
  const char16_t* message;
};

}  // namespace

TEST_F(MainWindowTest, SectionItemsOpenTheirWindowsWithTheHandOverValues) {
  const QString noRights = QStringLiteral("У Вас нет прав для входа в этот режим!");
  // An item stands here once for each status worth telling apart. Item 1.2 opens its window for
  // status 1 and refuses status 4 with a message, while item 1.7 refuses status 4 silently, which
  // is an empty window name together with a null message.
  const ItemCase cases[] = {
      {1, 2, 1, "frmSetupCart modal", {}, nullptr},
      {1, 2, 4, "", {}, u"У Вас нет прав для входа в этот режим!"},
      {1, 3, 4, "frmCart", {{"CurrentCartCard", "0"}, {"ScannedBarCode", ""}}, nullptr},
      {1, 4, 1, "frmCartSpec modal", {}, nullptr},
      {1, 4, 4, "", {}, u"У Вас нет прав для входа в этот режим!"},
      {1, 5, 1, "frmCont", {{"ReportMode", "1"}}, nullptr},
      {1, 6, 2, "frmClient", {}, nullptr},
      {1, 6, 4, "", {}, u"У Вас нет прав для входа в этот режим!"},
      {1, 7, 4, "", {}, nullptr},
      {1, 7, 1, "frmCont", {{"ReportMode", "2"}, {"ReportCode", "5"}}, nullptr},
      {1, 8, 4, "frmCont", {{"ReportCode", "11"}}, nullptr},
      {1, 9, 1, "frmRating modal", {{"RatingKind", "1"}}, nullptr},
      {2, 2, 4, "", {}, nullptr},
      {2, 3, 4, "", {}, nullptr},
      {2, 2, 1, "frmSetupGoods modal", {}, nullptr},
      {2, 3, 1, "frmWHInput modal", {{"CurrentWHInput", "0"}}, nullptr},
      {2, 3, 2, "", {}, u"Вводить в базу комплектовку разрешено только пользователю со статусом администратора!"},
      {2, 4, 2, "frmWHOutput", {{"CurrentWHOutput", "0"}}, nullptr},
      {2, 5, 1, "frmWHInBill", {{"CurrentWHInBill", "0"}}, nullptr},
      {2, 5, 2, "", {}, u"Перемешать комплектовку разрешено только пользователю со статусом администратора!"},
      {2, 6, 1, "frmCont", {{"ReportMode", "2"}, {"ReportCode", "6"}}, nullptr},  // view "Поставки"
      {3, 2, 1, "frmSetupServ", {}, nullptr},
      {3, 3, 4, "", {}, nullptr},
      {3, 3, 1, "frmAppCard", {{"CurrentAppCard", "0"}, {"ScannedBarCode", ""}}, nullptr},
      {3, 4, 4, "", {}, nullptr},
      {3, 5, 2, "frmSetupGoods modal", {}, nullptr},
      {3, 6, 2, "frmCont", {{"ReportCode", "17"}, {"ReportParam", "0"}}, nullptr},
      {3, 7, 2, "frmCont", {{"ReportCode", "18"}}, nullptr},
      {3, 8, 2, "frmRating modal", {{"RatingKind", "2"}}, nullptr},
      {4, 2, 2, "frmSetupMarket", {}, nullptr},
      {4, 3, 2, "frmAccount", {{"CurrentAccount", "0"}}, nullptr},
      {4, 4, 2, "frmCont", {{"ReportCode", "26"}}, nullptr},  // view "Счета"
      {4, 5, 2, "frmDiscount modal", {{"DiscountScaleClient", "0"}}, nullptr},
      {5, 2, 2, "frmSetupTask modal", {}, nullptr},
      {5, 3, 2, "frmTask", {{"CurrentTask", "0"}}, nullptr},
      {5, 4, 2, "frmCont", {{"ReportCode", "44"}}, nullptr},
  };
  frmStartN& w = loadMainWindow();
  // The report items pick their report by the view shown, so the views are fixed before the loop.
  // The rows 2.6 and 4.4 expect reports 6 and 26 because view 0 of either section is chosen here.
  w.opType[0]->setValue(true);
  w.opTypeM[0]->setValue(true);
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.group << "." << c.item << " status " << c.status);
    // Several rows open the same form, frmCont above all, so windows left by the previous row are
    // unloaded first. The record of openings is emptied after that and holds only what this row
    // opens.
    vb::Forms::unloadAllBut(QStringLiteral("frmStartN"));
    openedForms().clear();
    dialogs.clear();
    // Leftovers of an earlier command that the item must overwrite.
    CurrentCartCard = CurrentAppCard = CurrentAccount = CurrentWHInput = CurrentWHOutput = CurrentWHInBill = 77;
    CurrentTask = 77;
    ScannedBarCode = QStringLiteral("old");
    // None of the leftovers 77, 99, 9 and "old" is expected by a row of the table, so a listed
    // value can match only if the item itself wrote it.
    ReportMode = ReportCode = ReportParam = 99;
    RatingKind = 9;
    DiscountScaleClient = 9;
    loginAs(c.status);
    w.vmMain->ShowGroups({1, 2, 3, 4, 5});
    w.vmMain->setOpenMenu(c.group);
    // The click goes straight to the handler with all five groups shown, so a refusal comes from
    // the item's own check of the status and not from a hidden group.
    w.vmMain_MenuItemClick(c.group, c.item);

    const QString want = QString::fromLatin1(c.opened);
    // An empty name has to become an empty list, since a list holding one empty string would not
    // equal it.
    EXPECT_EQ(opened(), want.isEmpty() ? QStringList() : QStringList{want});
    // The check above does not stop the test when it fails, so this guard keeps a row whose window
    // did not open from indexing an empty list.
    if (!openedForms().empty()) {
      for (const auto& [name, value] : c.globals)
        EXPECT_EQ(openedForms()[0].globals.at(QString::fromLatin1(name)), QString::fromUtf8(value)) << name;
    }
    EXPECT_EQ(messages(dialogs), c.message ? QStringList{QString::fromUtf16(c.message)} : QStringList());
  }
  (void)noRights;
}

// Every window of the sections' tables opens from its item for an administrator, modal
// as its row says, and nothing else: a new row needs no case of its own.
TEST_F(MainWindowTest, EveryWindowItemOfTheSectionsOpensItsOwnWindow) {
  frmStartN& w = loadMainWindow();
  int windows = 0;
  for (const SectionInfo& s : Sections())
    for (int item = 1; item <= static_cast<int>(s.items.size()); ++item) {
      // Menu items count from 1 and the table from 0, so item 3 is items[2]. Rows whose action is
      // of another kind give null here and are passed over.
      const auto* row = std::get_if<OpenWindow>(&s.items[item - 1].action);
      if (!row) continue;
      SCOPED_TRACE(testing::Message() << s.group << "." << item);
      ++windows;
      vb::Forms::unloadAllBut(QStringLiteral("frmStartN"));
      openedForms().clear();
      dialogs.clear();
      loginAs(1);
      w.vmMain->ShowGroups({1, 2, 3, 4, 5});
      w.vmMain->setOpenMenu(s.group);
      w.vmMain_MenuItemClick(s.group, item);
      const QString form = QString::fromUtf16(row->form);
      // The expected text is built from the row itself, in the form that opened() reports, so a
      // change of the row's modality needs no change here.
      EXPECT_EQ(opened(), QStringList{row->modal == vb::vbModal ? form + QStringLiteral(" modal") : form});
      EXPECT_EQ(messages(dialogs), QStringList());
    }
  // Without a single window row the loop would check nothing and still pass.
  EXPECT_GT(windows, 0);
}

// «Счет» of the sales group opens a new, empty account whatever the account window still
// holds. Kept loaded and hidden since a printout of account 5, the window is closed and
// loaded afresh on a new account; holding unsaved edits, it asks its question, and kept
// open it is shown as it is, nothing loaded.
TEST_F(MainWindowTest, TheNewAccountItemOpensANewAccountNotTheOneTheWindowStillHolds) {
  frmStartN& w = loadMainWindow();
  w.vmMain->ShowGroups({1, 2, 3, 4, 5});
  w.vmMain->setOpenMenu(4);
  CurrentAccount = 5;
  // Showing and then hiding the form leaves it loaded but invisible, still on account 5.
  vb::Form* printed = vb::Forms::get(QStringLiteral("frmAccount"));
  printed->Show(vb::vbModeless);
  printed->Hide();
  openedForms().clear();
  w.vmMain_MenuItemClick(4, 3);
  EXPECT_EQ(opened(), QStringList{"frmAccount"});
  ASSERT_FALSE(openedForms().empty());
  // The 0 shows that the item replaced the 5 before the window was loaded again.
  EXPECT_EQ(openedForms()[0].globals.at(QStringLiteral("CurrentAccount")), QStringLiteral("0"));
  // The form is looked up anew because the one behind the earlier pointer has been closed. The
  // lines below dereference the result, hence the assertion that stops the test on null.
  auto* shown = static_cast<RecordingForm*>(vb::Forms::find(QStringLiteral("frmAccount")));
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());

  shown->unsaved = true;
  CurrentAccount = 6;
  openedForms().clear();
  dialogs.answer(vb::vbNo);  // "Сохранить изменения?" — No keeps the window open
  w.vmMain_MenuItemClick(4, 3);
  EXPECT_EQ(messages(dialogs), QStringList{QStringLiteral("Сохранить изменения?")});
  EXPECT_EQ(opened(), QStringList());
  EXPECT_EQ(vb::Forms::find(QStringLiteral("frmAccount")), shown);
  // The item asks the window to close in the way its own control menu would, which is what lets
  // the form put its question and refuse.
  EXPECT_EQ(shown->unloadModes.back(), vb::vbFormControlMenu);
  EXPECT_TRUE(shown->isVisible());
}

TEST_F(MainWindowTest, ReportItemsChooseTheReportByTheViewShown) {
  frmStartN& w = loadMainWindow();
  // The code is zeroed before each click because neighbouring pairs often expect the same report.
  // Journal kinds 11, 13, 14 and 15 all expect 23, and a click that did nothing would otherwise
  // pass on the code left by the one before.
  auto reportFor = [&](int group, int item) {
    ReportCode = 0;
    w.vmMain_MenuItemClick(group, item);
    return static_cast<int>(ReportCode);
  };
  const std::pair<int, int> journalKinds[] = {{10, 12}, {11, 23}, {13, 23}, {14, 23}, {15, 23}, {16, 40}, {1, 5}, {19, 5}};
  for (auto [kind, report] : journalKinds) {
    JournalKind = static_cast<std::int16_t>(kind);
    EXPECT_EQ(reportFor(1, 7), report) << "journal kind " << kind;
  }
  // View 3 is absent because its report may first ask through a popup; a separate test below
  // covers it.
  const std::pair<int, int> components[] = {{0, 6}, {1, 7}, {2, 9}, {4, 10}, {5, 13}, {6, 33}, {7, 9}};
  for (auto [view, report] : components) {
    w.opType[view]->setValue(true);
    EXPECT_EQ(reportFor(2, 6), report) << "components view " << view;
    // Views 2 and 7 share report 9, and only ReportParam tells them apart: 0 for view 2 and 1 for
    // view 7.
    if (view == 2 || view == 7) {
      EXPECT_EQ(ReportParam, view == 2 ? 0 : 1);
    }
  }
  // The 0 expected for view 7 means that no report is chosen there, since 0 is what reportFor puts
  // in before the click.
  const std::pair<int, int> sales[] = {{0, 26}, {1, 26}, {2, 53}, {3, 32}, {4, 27}, {5, 26}, {6, 26}, {7, 0}, {8, 43}};
  for (auto [view, report] : sales) {
    w.opTypeM[view]->setValue(true);
    EXPECT_EQ(reportFor(4, 4), report) << "sales view " << view;
  }
  // The first test expects report 18 from this same item without choosing a service view; view 7
  // turns it into 35.
  w.opTypeSr[7]->setValue(true);
  EXPECT_EQ(reportFor(3, 7), 35);
}

TEST_F(MainWindowTest, APrintedBatchJournalMayBeEmptiedAfterwards) {
  frmStartN& w = loadMainWindow();
  for (auto [kind, answer] : {std::pair{12, vb::vbNo}, {18, vb::vbYes}}) {
    SCOPED_TRACE(kind);
    JournalKind = static_cast<std::int16_t>(kind);
    w.fgrWork[0]->setRows(3);
    // The grid and the list run in parallel: row 0 is the heading and element 0 a filler, so three
    // of each stand for two cartridges. Emptying leaves one of each, while the answer No leaves
    // all three.
    PackCartIds = {0, 7, 8};
    dialogs.clear();
    dialogs.answer(answer);
    w.vmMain_MenuItemClick(1, 7);
    EXPECT_EQ(ReportCode, 5);
    EXPECT_EQ(messages(dialogs), QStringList{QStringLiteral("Очистить журнал пакета?")});
    EXPECT_EQ(w.fgrWork[0]->Rows(), answer == vb::vbYes ? 1 : 3);
    EXPECT_EQ(PackCartIds.size(), answer == vb::vbYes ? 1u : 3u);
  }
  // Another view is printed without the question.
  JournalKind = 1;
  dialogs.clear();
  w.vmMain_MenuItemClick(1, 7);
  EXPECT_EQ(messages(dialogs), QStringList());
}

TEST_F(MainWindowTest, CartridgesReportAsksWhichExchangeFundOnlyWhenThereIsOne) {
  frmStartN& w = loadMainWindow();
  w.opType[3]->setValue(true);
  int popups = 0;
  // Stands in for the worker at the popup by picking one fixed item, and counts how often the
  // popup is offered.
  vb::Menu::setPopupRunner([&](vb::Menu& m) {
    ++popups;
    m.item(QStringLiteral("mnuReportCartVK"))->trigger();
  });
  w.vmMain_MenuItemClick(2, 6);
  EXPECT_EQ(popups, 0);
  EXPECT_EQ(ReportCode, 8);
  EXPECT_EQ(ReportParam, 3);

  // A single card marked Eternal is enough to bring up the popup. ReportParam then follows the
  // item picked and becomes 1, where without such a card it was 3.
  main.run({QStringLiteral("INSERT INTO CartCards (Eternal) VALUES (True)")});
  w.vmMain_MenuItemClick(2, 6);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(ReportCode, 8);
  EXPECT_EQ(ReportParam, 1);
}

TEST_F(MainWindowTest, AWindowOrJobNotInTheProgramYetIsReportedAndNothingElse) {
  frmStartN& w = loadMainWindow();
  w.item(QStringLiteral("mnuAdds"))->Click();  // not registered in this fixture
  EXPECT_EQ(messages(dialogs), QStringList{QStringLiteral("«Последние доработки» пока не входит в эту версию программы.")});
  dialogs.clear();
  w.item(QStringLiteral("mnuWeb"))->Click();
  EXPECT_EQ(messages(dialogs), QStringList{QStringLiteral("«Обмен данными» пока не входит в эту версию программы.")});
  dialogs.clear();  // no question first for a job that is not there
  w.item(QStringLiteral("mnuCorrect"))->Click();
  EXPECT_EQ(messages(dialogs),
            QStringList{QStringLiteral("«Откорректировать механизм списания» пока не входит в эту версию программы.")});
  // Only the main window is loaded, so no empty form was left behind by the commands that failed.
  EXPECT_EQ(vb::Forms::loaded().size(), 1);
}

TEST_F(MainWindowTest, MenuBarCommandsAskFirstAndRunTheirJobs) {
  frmStartN& w = loadMainWindow();
  // Registering the jobs makes the commands find them, and each call is noted with its arguments
  // as text. FillCardTableClients is registered too but is missing from the expected calls, so
  // none of the commands below may run it.
  for (const char* name : {"ClearDatabase", "TestOutSpis", "RecalcNextWorkDates", "SynhroWithInetServer",
                           "ArhiveCreate", "FillCardTableClients"})
    recordJob(QString::fromLatin1(name));

  // The answers are used up in order: the first click gets No and runs nothing, the second gets
  // Yes. TestOutSpis therefore appears only once among the calls although the question was asked
  // twice.
  dialogs.answer(vb::vbNo).answer(vb::vbYes);
  w.item(QStringLiteral("mnuCorrect"))->Click();
  w.item(QStringLiteral("mnuCorrect"))->Click();
  dialogs.answer(vb::vbYes);
  w.item(QStringLiteral("mnuPognozYear"))->Click();
  w.item(QStringLiteral("mnuClearAll"))->Click();
  w.item(QStringLiteral("mnuWeb"))->Click();
  dialogs.answer(vb::vbYes);
  w.item(QStringLiteral("mnuArhiv"))->Click();
  EXPECT_EQ(jobCalls, (QStringList{"TestOutSpis()", "RecalcNextWorkDates(True,0)", "ClearDatabase(2,True)",
                                   "SynhroWithInetServer(False)", "ArhiveCreate(True)"}));
  const auto asked = dialogs.messages();
  // Four questions for six clicks: two from mnuCorrect, one for the forecast and one for the
  // archive. Clearing and the exchange ask nothing.
  ASSERT_EQ(asked.size(), 4u);
  // The second button is the default, so pressing Enter without reading answers No.
  EXPECT_EQ(asked[0].style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
  EXPECT_EQ(asked[2].title, QStringLiteral("Прогноз"));
  EXPECT_EQ(asked[3].prompt, QStringLiteral("Включить режим автоархивации базы данных?"));
  // The answer Yes is kept as parameter 33 and also starts the timer at once, with 30000 ms
  // between ticks.
  EXPECT_EQ(ReadPar(33, 0), QStringLiteral("1"));
  EXPECT_TRUE(w.Timer1->running());
  EXPECT_EQ(w.Timer1->Interval(), 30000);
}

TEST_F(MainWindowTest, TalonCostingAndTheClientsNewestAccount) {
  frmStartN& w = loadMainWindow();
  w.item(QStringLiteral("mnuCartTalon"))->Click();
  EXPECT_EQ(messages(dialogs), QStringList{QStringLiteral("Выберите клиента!")});
  EXPECT_TRUE(opened().isEmpty());

  w.cbmGoods[0]->setCode(4);
  w.cbmGoods[0]->setText(QStringLiteral("ООО Ромашка"));
  w.item(QStringLiteral("mnuCartTalon"))->Click();
  ASSERT_EQ(opened(), QStringList{QStringLiteral("frmCont")});
  EXPECT_EQ(openedForms()[0].globals.at("ReportCode"), QStringLiteral("34"));
  EXPECT_EQ(openedForms()[0].globals.at("ReportParam"), QStringLiteral("4"));
  EXPECT_EQ(openedForms()[0].globals.at("ReportTitle"), QStringLiteral("ООО Ромашка"));

  // No account yet: the button opens a new one; then the newest of the client's.
  openedForms().clear();
  // This account belongs to client 3 while client 4 is chosen, so the -1 below shows that another
  // client's account is not taken for his.
  main.run({QStringLiteral("INSERT INTO AccountT (Id_client) VALUES (3)")});
  w.cmbDoc->Click();
  ASSERT_EQ(opened(), QStringList{QStringLiteral("frmAccount modal")});
  EXPECT_EQ(openedForms()[0].globals.at("CurrentAccount"), QStringLiteral("-1"));
  main.run({QStringLiteral("INSERT INTO AccountT (Id_client) VALUES (4)"),
            QStringLiteral("INSERT INTO AccountT (Id_client) VALUES (4)")});
  w.cmbDoc->Click();
  // The accounts of client 4 get the numbers 2 and 3, after the one of client 3, and the higher is
  // the newest. The index is 1 because the record still holds the opening before it.
  EXPECT_EQ(openedForms()[1].globals.at("CurrentAccount"), QStringLiteral("3"));
  // The button carries the account in its Tag: 3 for client 4, while client 5 has no account and
  // gets a hidden button and 0.
  w.documents.SetVisibleDocButton(4);
  EXPECT_TRUE(w.cmbDoc->Visible());
  EXPECT_EQ(w.cmbDoc->Tag(), QStringLiteral("3"));
  w.documents.SetVisibleDocButton(5);
  EXPECT_FALSE(w.cmbDoc->Visible());
  EXPECT_EQ(w.cmbDoc->Tag(), QStringLiteral("0"));

  recordJob(QStringLiteral("clsTovar.SpecPrice"), 10.0);
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  w.item(QStringLiteral("mnuCartSpec"))->Click();
  EXPECT_EQ(messages(dialogs).last(), QStringLiteral("В базе нет активных спецификаций!"));
  // The two specifications differ only in Id_status, and the count of 1 and the single call of the
  // job show that the one with status 2 is left out.
  main.run({QStringLiteral("INSERT INTO CartModels (Name) VALUES ('Q2612A')"),
            QStringLiteral("INSERT INTO TovarsSpec (Id_main, Id_status) VALUES (1, 1)"),
            QStringLiteral("INSERT INTO TovarsSpec (Id_main, Id_status) VALUES (1, 2)")});
  dialogs.answer(vb::vbYes);
  w.item(QStringLiteral("mnuCartSpec"))->Click();
  EXPECT_EQ(messages(dialogs).last(), QStringLiteral("Калькуляция выполнена!\r\nПересчитано спецификаций: 1"));
  EXPECT_EQ(jobCalls, QStringList{QStringLiteral("clsTovar.SpecPrice(1,False)")});
}

TEST_F(MainWindowTest, ShipmentPopupOpensItsActOnceThePopupHasClosed) {
  vb::FakeClock clock(vb::Date::fromParts(2024, 5, 6, 10, 0, 0));
  // Declared after the clock it refers to, so it is destroyed before it.
  vb::ScopedClock useClock(clock);
  frmStartN& w = loadMainWindow();
  vb::Menu::setPopupRunner([](vb::Menu& m) { m.item(QStringLiteral("mnuVCartShip"))->trigger(); });
  // A leftover that has to turn into 0 by the time the window opens.
  CurrentVcart = 12;
  w.vmMain_MenuItemClick(4, 6);
  EXPECT_TRUE(opened().isEmpty());  // not while the popup holds the program
  EXPECT_EQ(w.FormToOpen, QStringLiteral("frmVcartShip"));
  // The popup's item only notes the form's name and leaves the opening to a timer, which fires
  // when the fake clock is moved on. Afterwards the timer is stopped and its interval is back at
  // 0, so the window opens once.
  vb::Timers::advance(clock, 5);
  ASSERT_EQ(opened(), QStringList{QStringLiteral("frmVcartShip")});
  EXPECT_EQ(openedForms()[0].globals.at("CurrentVcart"), QStringLiteral("0"));
  EXPECT_FALSE(w.tmStartFormFromMenu->running());
  EXPECT_EQ(w.tmStartFormFromMenu->Interval(), 0);
}
