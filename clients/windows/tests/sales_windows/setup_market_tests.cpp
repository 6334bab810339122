#include <functional>

#include "CheckBox.h"
#include "ComboBox.h"
#include "CommandButton.h"
#include "DTPicker.h"
#include "Label.h"
#include "SSTab.h"
#include "Runtime.h"
#include "clients/windows/frmSetupMarket.h"
#include "editor_fixture.h"
#include "foundation/ui/myComboBox.h"

namespace {

class SetupMarketTest : public EditorTest<frmSetupMarket> {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    run({"DELETE FROM AccountOrg", "DELETE FROM AccountWork", "DELETE FROM AccountPayType",
         "INSERT INTO AccountOrg (Id, Name, Director, Status, PDV) VALUES (1, 'Картридж-Сервис', 'Орлов', 2, 20)",
         "INSERT INTO AccountOrg (Id, Name, Director, Status, PDV) VALUES (2, 'Вектор', 'Львов', 9, 0)",
         "INSERT INTO AccountWork (Id, Name) VALUES (1, 'Заправка')",
         "INSERT INTO AccountWork (Id, Name) VALUES (2, 'Восстановление')",
         "INSERT INTO AccountWork (Id, Name) VALUES (3, 'Ремонт')",
         "INSERT INTO AccountWork (Id, Name) VALUES (4, 'Доставка')",
         "INSERT INTO AccountPayType (Id, Name) VALUES (1, 'Нал')",
         "INSERT INTO AccountPayType (Id, Name) VALUES (2, 'Безнал')",
         "INSERT INTO AccountPayType (Id, Name) VALUES (3, 'Карта')"});
    SetPar(71, "1");
  }
  static QString box(frmSetupMarket& w, int i) { return w.txField[i]->Text(); }
  // Whether the popup offers "Удалить" on the row.
  bool popupDeletes(int row) {
    bool enabled = false;
    vb::Menu::setPopupRunner([&](vb::Menu&) { enabled = form->mnuDelete->Enabled(); });
    click(row, 2);
    form->fgrWork_MouseDown(vb::vbRightButton, 0, 1, 0);
    return enabled;
  }
};

}  // namespace

TEST_F(SetupMarketTest, TheCountryNamesTheCodesAndShowsTheGoalsTab) {
  const struct {
    const char* country;
    const char* bankCode;
    const char* taxCode;
    bool goals;
  } cases[] = {{"1", "БИК", "ИНН (ОКПО)", false}, {"2", "МФО", "УНП", true}, {"3", "МФО", "ИНН (ОКПО)", false}};
  for (const auto& c : cases) {
    SetParTotal(37, c.country);
    frmSetupMarket& w = open();
    EXPECT_EQ(w.lbField[9]->Caption(), QString::fromUtf8(c.bankCode)) << c.country;
    EXPECT_EQ(w.lbField[8]->Caption(), QString::fromUtf8(c.taxCode)) << c.country;
    EXPECT_EQ(w.tbDoc->TabVisible(4), c.goals) << c.country;
    vb::Forms::destroyAll();
  }
}

TEST_F(SetupMarketTest, TheCurrentOrganisationIsShownAndSavedOnLeavingTheTab) {
  frmSetupMarket& w = open();
  EXPECT_EQ(w.cbmOrgan->Text(), "Картридж-Сервис");
  EXPECT_EQ(box(w, 1), "Картридж-Сервис");
  EXPECT_EQ(w.cbStatus->Text(), "Предприятие");
  w.txField[6]->setText(QString(60, u'Б'));
  w.txField[11]->setText("");
  w.tbDoc->setTab(3);
  EXPECT_EQ(rows("SELECT Len(Bank), PDV FROM AccountOrg WHERE Id = 1"), QStringList{"50|0"});

  // A status that matches no row shows the first of the list and is saved as that one.
  w.cbmOrgan->setCode(2);
  w.cbmOrgan_Find();
  EXPECT_EQ(ReadPar(71, "?"), "2");
  EXPECT_EQ(w.cbStatus->Text(), "Предприниматель");
  w.txField[4]->setText("Волков");
  w.tbDoc->setTab(0);
  EXPECT_EQ(rows("SELECT Director, Status FROM AccountOrg WHERE Id = 2"), QStringList{"Волков|1"});
}

// The currency is what the sums in words print; the window says so beside its box.
TEST_F(SetupMarketTest, TheCurrencySaysWhatItIsFor) {
  frmSetupMarket& w = open();
  for (vb::Control* c : {static_cast<vb::Control*>(w.lbField[13]), static_cast<vb::Control*>(w.txField[13])})
    EXPECT_EQ(c->ToolTipText(), QStringLiteral("Валюта сумм прописью в счетах, актах и накладных организации, "
                                               "например «руб»; если не указана, печатается «руб»"));
}

TEST_F(SetupMarketTest, ChoosingAnotherOrganisationStoresTheChangesOfTheShownOne) {
  frmSetupMarket& w = open();
  w.txField[4]->setText("Соколов");
  w.cbmOrgan->setCode(2);
  w.cbmOrgan_Find();
  EXPECT_EQ(rows("SELECT Director FROM AccountOrg WHERE Id = 1"), QStringList{"Соколов"});
  EXPECT_EQ(box(w, 1), "Вектор");
  EXPECT_EQ(ReadPar(71, "?"), "2");
}

TEST_F(SetupMarketTest, ANewOrganisationNeedsAName) {
  frmSetupMarket& w = open();
  const QStringList before = rows("SELECT Id, Name FROM AccountOrg ORDER BY Id");
  w.chNew->setValue(vb::vbChecked);
  EXPECT_EQ(box(w, 0), "0");
  EXPECT_EQ(box(w, 11), "0");
  EXPECT_EQ(box(w, 1), "");
  w.chNew->setValue(vb::vbUnchecked);
  EXPECT_EQ(messages(), QStringList{"Организация без названия не добавлена!"});
  EXPECT_EQ(rows("SELECT Id, Name FROM AccountOrg ORDER BY Id"), before);
  EXPECT_EQ(ReadPar(71, "?"), "1");

  w.chNew->setValue(vb::vbChecked);
  w.txField[1]->setText("Третья");
  w.chNew->setValue(vb::vbUnchecked);
  const QStringList added = rows("SELECT Id FROM AccountOrg WHERE Name = 'Третья'");
  ASSERT_EQ(added.size(), 1);
  EXPECT_EQ(ReadPar(71, "?"), added[0]) << "a saved organisation is the current one";
  EXPECT_EQ(box(w, 0), added[0]);
}

TEST_F(SetupMarketTest, AnOrganisationWithAccountsIsNotDeletedAndADeletedOneLeavesNothingToSave) {
  run({"INSERT INTO AccountT (Id_organ) VALUES (1)", "INSERT INTO AccountT (Id_organ) VALUES (1)"});
  frmSetupMarket& w = open();
  w.cmbDoc[4]->press();
  EXPECT_EQ(messages(), QStringList{"Удаление невозможно!На организацию выставлено 2 счетов!"});

  dialogs.clear();
  w.cbmOrgan->setCode(2);
  w.cbmOrgan_Find();
  dialogs.answer(vb::vbYes);
  w.cmbDoc[4]->press();
  EXPECT_EQ(messages(), QStringList{"Подтверждаете удаление организации  \"Вектор\" ?"});
  EXPECT_EQ(rows("SELECT Id FROM AccountOrg ORDER BY Id"), QStringList{"1"});
  EXPECT_EQ(box(w, 0), "0");
  w.tbDoc->setTab(1);
  EXPECT_EQ(rows("SELECT Id FROM AccountOrg ORDER BY Id"), QStringList{"1"}) << "no nameless organisation is added";
}

TEST_F(SetupMarketTest, AnOrganisationThatCannotBeSavedKeepsTheWindowOpen) {
  frmSetupMarket& w = open();
  w.txField[11]->setText("двадцать");
  w.cmbDoc[1]->press();
  // Letters as the rate are the worker's slip, told in the window's own words.
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, "Налог на добавленную стоимость должен быть числом!");
  EXPECT_TRUE(vb::Forms::IsFormLoaded("frmSetupMarket"));
  EXPECT_EQ(rows("SELECT PDV FROM AccountOrg WHERE Id = 1"), QStringList{"20"});

  dialogs.clear();
  w.txField[11]->setText("20");
  w.txField[10]->setText("ПРЕФИКС-ДЛИННЫЙ");
  w.cmbDoc[1]->press();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, "frmSetupMarket LoadFromForm(0) Поле Prefix значение ПРЕФИКС-ДЛИННЫЙ");
  EXPECT_TRUE(vb::Forms::IsFormLoaded("frmSetupMarket"));

  w.txField[10]->setText("КС");
  w.cmbDoc[1]->press();
  EXPECT_FALSE(vb::Forms::IsFormLoaded("frmSetupMarket"));
  EXPECT_EQ(rows("SELECT Prefix FROM AccountOrg WHERE Id = 1"), QStringList{"КС"});
}

// What is typed into the organisation's boxes, on its tab or on the price list's, or a new
// organisation, is asked about as the window closes: «Да» stores it as «Ok» does, «Нет»
// leaves the organisation as stored. Untouched, or a new organisation's blank boxes, close
// without a question.
TEST_F(SetupMarketTest, WhatIsTypedIntoTheOrganisationIsAskedAboutOnClosing) {
  const QString save = QStringLiteral("Сохранить изменения?");
  const QString stored = QStringLiteral("SELECT Name, Phones FROM AccountOrg ORDER BY Id");
  const QStringList before = rows(stored);
  struct Case {
    const char* what;
    std::function<void(frmSetupMarket&)> type;
    std::vector<int> answers;
    QStringList asked;
    QStringList after;  // empty: as before
  };
  const Case cases[] = {
      {"phones, Нет", [](frmSetupMarket& w) { w.txField[3]->setText("222-33-44"); }, {vb::vbNo}, {save}, {}},
      {"phones, Да", [](frmSetupMarket& w) { w.txField[3]->setText("222-33-44"); }, {vb::vbYes}, {save},
       {"Картридж-Сервис|222-33-44", "Вектор|Null"}},
      {"the price list's text, Отмена",
       [](frmSetupMarket& w) {
         w.tbDoc->setTab(3);
         w.txField[16]->setText("Цены с НДС");
       },
       {vb::vbCancel}, {save}, {}},
      {"a new organisation, Да",
       [](frmSetupMarket& w) {
         w.chNew->setValue(vb::vbChecked);
         w.txField[1]->setText("Третья");
       },
       {vb::vbYes}, {save}, {"Картридж-Сервис|Null", "Вектор|Null", "Третья|"}},
      {"a new organisation, Нет",
       [](frmSetupMarket& w) {
         w.chNew->setValue(vb::vbChecked);
         w.txField[1]->setText("Третья");
       },
       {vb::vbNo}, {save}, {}},
      {"a new organisation untouched", [](frmSetupMarket& w) { w.chNew->setValue(vb::vbChecked); }, {}, {}, {}},
      {"untouched", [](frmSetupMarket&) {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frmSetupMarket& w = open();
    c.type(w);
    dialogs.clear();
    for (int a : c.answers) dialogs.answer(a);
    const bool closed = w.Unload(vb::vbFormControlMenu);
    EXPECT_EQ(messages(), c.asked);
    EXPECT_EQ(closed, c.answers.empty() || c.answers[0] != vb::vbCancel);
    EXPECT_EQ(rows(stored), c.after.isEmpty() ? before : c.after);
    vb::Forms::destroyAll();
    dialogs.clear();
    run({"UPDATE AccountOrg SET Phones = Null", "DELETE FROM AccountOrg WHERE Id > 2"});
  }
}

// A save refused on a tab switch (letters as the VAT rate) keeps the worker on the tab
// with everything typed there, the address beside the rate too; the rate put right, the
// switch stores both.
TEST_F(SetupMarketTest, ATabWhoseSaveWasRefusedStaysWithWhatWasTyped) {
  frmSetupMarket& w = open();
  w.txField[2]->setText("Минск, Ленина 1");
  w.txField[11]->setText("2o");
  w.tbDoc->setTab(1);
  EXPECT_EQ(messages(), QStringList{"Налог на добавленную стоимость должен быть числом!"});
  EXPECT_EQ(w.tbDoc->Tab(), 0);
  EXPECT_EQ(box(w, 2), "Минск, Ленина 1");
  EXPECT_EQ(box(w, 11), "2o");
  EXPECT_TRUE(w.HasUnsavedChanges());
  EXPECT_EQ(rows("SELECT Adress, PDV FROM AccountOrg WHERE Id = 1"), QStringList{"Null|20"});

  w.txField[11]->setText("10");
  w.tbDoc->setTab(1);
  EXPECT_EQ(w.tbDoc->Tab(), 1);
  EXPECT_EQ(rows("SELECT Adress, PDV FROM AccountOrg WHERE Id = 1"), QStringList{"Минск, Ленина 1|10"});
}

TEST_F(SetupMarketTest, TheCentresOwnWorksAndTheFirstPaymentKindsAreKept) {
  run({"INSERT INTO AccountT (Id) VALUES (1)", "INSERT INTO AccountActT (Id, Id_main) VALUES (1, 1)",
       "INSERT INTO AccountAct (Id_main, Id_work) VALUES (1, 4)"});
  frmSetupMarket& w = open();
  w.tbDoc->setTab(1);
  EXPECT_EQ(column(2), (QStringList{"Заправка", "Восстановление", "Ремонт", "Доставка"}));
  EXPECT_EQ(column(3), (QStringList{"0", "0", "0", "1"}));
  EXPECT_FALSE(popupDeletes(1));
  EXPECT_TRUE(popupDeletes(4));
  click(3, 2);
  EXPECT_FALSE(w.cmbDoc[4]->Visible());
  int del = 46;
  w.fgrWork->KeyDown(del, 0);
  EXPECT_TRUE(messages().isEmpty());
  click(4, 2);
  EXPECT_TRUE(w.cmbDoc[4]->Visible());
  w.cmbDoc[4]->press();
  EXPECT_EQ(messages(), QStringList{"Удаление невозможно!Работа указана в количестве позиций 1 !"});

  // A repeated work name is refused and the editor waits for another.
  dialogs.clear();
  edit(4, 2);
  enter("Ремонт");
  EXPECT_EQ(messages(), QStringList{"Название вида работ не может повторяться!"});
  EXPECT_TRUE(editorOpen());
  enter("Выезд");
  w.tbDoc->setTab(2);
  EXPECT_EQ(rows("SELECT Name FROM AccountWork WHERE Id = 4"), QStringList{"Выезд"});

  // Cash and non-cash are not offered for deletion by the popup; "Удалить" still deletes
  // one that no payment uses.
  EXPECT_FALSE(popupDeletes(1));
  EXPECT_FALSE(popupDeletes(2));
  EXPECT_TRUE(popupDeletes(3));
  dialogs.clear();
  click(1, 2);
  dialogs.answer(vb::vbYes);
  w.cmbDoc[4]->press();
  EXPECT_EQ(messages(), QStringList{"Подтверждаете удаление вида платежа  \"Нал\" ?"});
  EXPECT_EQ(rows("SELECT Name FROM AccountPayType ORDER BY Id"), (QStringList{"Безнал", "Карта"}));
}

TEST_F(SetupMarketTest, NamesTypedOneAfterAnotherAreStoredAtOnce) {
  SetParTotal(37, "2");
  frmSetupMarket& w = open();
  w.tbDoc->setTab(4);
  w.chNew->setValue(vb::vbChecked);
  ASSERT_TRUE(editorOpen());
  enter("Для офиса");
  enter("Для дома");
  EXPECT_EQ(rows("SELECT Name FROM AccountGoal ORDER BY Id"), (QStringList{"Для офиса", "Для дома"}));
  w.chNew->setValue(vb::vbUnchecked);
  EXPECT_EQ(column(2), (QStringList{"Для офиса", "Для дома"}));
}

TEST_F(SetupMarketTest, TheSalesOptionsAreStoredWhenClicked) {
  frmSetupMarket& w = open();
  w.tbDoc->setTab(5);
  EXPECT_FALSE(w.fgrWork->Visible());
  EXPECT_FALSE(w.chNew->Visible());
  w.chFixPrice->setValue(vb::vbChecked);
  w.chParTotal46->setValue(vb::vbChecked);
  EXPECT_EQ(ReadPar(80, "?"), "1");
  EXPECT_EQ(ReadParTotal(46, "?"), "1");
}

// Every workstation's option, ticked on another one after this tab read it: a click here
// meanwhile is refused (3197) as any write over a setting changed since, and the tab
// shows it as stored; unticked then, it goes in.
TEST_F(SetupMarketTest, ASharedOptionSetOnAnotherWorkstationMeanwhileIsShownNotOverwritten) {
  SetParTotal(46, "0");
  frmSetupMarket& w = open();
  w.tbDoc->setTab(5);
  ASSERT_EQ(w.chParTotal46->Value(), vb::vbUnchecked);
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({"UPDATE CartPar SET Proc = '1' WHERE Doc = 46"}));
  dialogs.clear();
  w.chParTotal46->setValue(vb::vbChecked);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
  EXPECT_EQ(ReadParTotal(46, "?"), "1");
  EXPECT_EQ(w.chParTotal46->Value(), vb::vbChecked);
  w.chParTotal46->setValue(vb::vbUnchecked);
  EXPECT_EQ(ReadParTotal(46, "?"), "0");
}

// Pictures of every tab for a person to look at: run under a real display with
// KARVO_SCREENSHOT_DIR set (xvfb-run), otherwise skipped.
TEST_F(SetupMarketTest, ScreenshotsForReview) {
  const QString dir = qEnvironmentVariable("KARVO_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  SetParTotal(37, "2");
  run({"UPDATE AccountOrg SET Adress = 'г. Минск, ул. Ленина, 5', Phones = '+375 17 222-33-44', Bank = 'Беларусбанк', "
       "Valuta = 'BYN', Prefix = 'КС', PriceNumber = '7', PriceHeader = 'Прейскурант на заправку' WHERE Id = 1"});
  frmSetupMarket& w = open();
  for (int tab : {0, 1, 2, 3, 4, 5}) {
    w.tbDoc->setTab(tab);
    for (int i = 0; i < 20; ++i) vb::DoEvents();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/setup-market-tab%1.png").arg(tab)));
  }
}

// Another workstation renames a payment kind this tab has renamed too since it read it:
// "Ok" writes nothing, tells 3197 and shows the names as stored.
TEST_F(SetupMarketTest, ADictionaryNameChangedOnAnotherWorkstationIsNotRenamedBack) {
  frmSetupMarket& w = open();
  w.tbDoc->setTab(2);
  ASSERT_EQ(column(2), (QStringList{"Нал", "Безнал", "Карта"}));
  edit(3, 2);
  enter("Банковская карта");
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({"UPDATE AccountPayType SET Name = 'Карта VISA' WHERE Id = 3"}));
  dialogs.clear();
  w.cmbDoc[1]->press();
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmSetupMarket")));
  EXPECT_EQ(rows("SELECT Name FROM AccountPayType ORDER BY Id"), (QStringList{"Нал", "Безнал", "Карта VISA"}));
  EXPECT_EQ(column(2), (QStringList{"Нал", "Безнал", "Карта VISA"}));
}

// Another workstation types the organisation's phones while this one, open since before,
// changes its address: "Ok" writes nothing, tells 3197 and shows the organisation as
// stored; typed again, only the address goes in and the phones stay.
TEST_F(SetupMarketTest, AnOrganisationChangedOnAnotherWorkstationIsNotWrittenBack) {
  frmSetupMarket& w = open();
  ASSERT_EQ(box(w, 1), "Картридж-Сервис");
  w.txField[2]->setText("Минск, Ленина 1");
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({"UPDATE AccountOrg SET Phones = '222-33-44' WHERE Id = 1"}));
  dialogs.clear();
  w.cmbDoc[1]->press();
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmSetupMarket")));
  EXPECT_EQ(rows("SELECT Adress, Phones, Director FROM AccountOrg WHERE Id = 1"), QStringList{"Null|222-33-44|Орлов"});
  EXPECT_EQ(box(w, 2), "");
  EXPECT_EQ(box(w, 3), "222-33-44");

  dialogs.clear();
  w.txField[2]->setText("Минск, Ленина 1");
  w.cmbDoc[1]->press();
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmSetupMarket")));
  EXPECT_EQ(rows("SELECT Adress, Phones, Director FROM AccountOrg WHERE Id = 1"), QStringList{"Минск, Ленина 1|222-33-44|Орлов"});
}
