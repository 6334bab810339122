/*
 * Drives the client card through its buttons, grid cells and lists, then compares the database
 * rows, the journal, the messages shown and `CurrentClient` with what the worker's actions should
 * give. A scenario seeds its own rows if it needs them, opens the card with `open()` or through
 * the picker, acts by the fixture's helpers and reads the tables back with `rows()`. An answer to
 * a question is queued with `dialogs.answer` before the action that asks it. Messages pile up
 * until `dialogs.clear()`, so an expected list covers everything shown since then. Steps within a
 * test share one database and build on one another.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "Clipboard.h"
#include "Label.h"
#include "OptionButton.h"
#include "clients/clsClient.h"
#include "client_card_fixture.h"

namespace {

// The card as a picker shows it, waiting for the worker; `act` runs once it is there.
QString pick(const std::function<void(frmClient&)>& act) {
  // The timer is queued before `GetClientName` starts and fires from the event loop running inside
  // that call, so `act` works on the card while the picker is still waiting. The actions passed
  // here therefore all end by closing the card.
  QTimer::singleShot(0, [act] {
    // The cast gives null both when no such form is loaded and when the form is of another type;
    // `act` is then skipped.
    if (auto* card = dynamic_cast<frmClient*>(vb::Forms::find(QStringLiteral("frmClient")))) act(*card);
  });
  return clsClient().GetClientName();
}

}  // namespace

// SetUp stores 2 in parameter 16, which is why the first pick returns client 2 without any choice.
// The later picks choose 3 and then 1, so the parameter ends as 1.
TEST_F(ClientCardTest, ThePickerGetsTheClientTheCardWasClosedWith) {
  // "Ok" at once: the client the card opened with, the last one chosen here.
  EXPECT_EQ(pick([](frmClient& card) { card.cmbDoc[GridEditorForm::kOk]->press(); }), "Гимназия №1");
  EXPECT_EQ(CurrentClient, 2);
  // "Выход": nobody.
  EXPECT_EQ(pick([](frmClient& card) { card.cmbDoc[GridEditorForm::kExit]->press(); }), "");
  // Exit clears the current client as well as returning an empty name, so a caller reading
  // `CurrentClient` instead of the name also gets nobody.
  EXPECT_EQ(CurrentClient, 0);
  // Another client chosen, then the card closed by its close box or by the main
  // window's section switch: the client shown is the one the picker gets.
  EXPECT_EQ(pick([](frmClient& card) {
              card.ChooseClient(3);
              card.Unload(vb::vbFormControlMenu);
            }),
            "Школа №5");
  EXPECT_EQ(pick([](frmClient& card) {
              card.ChooseClient(1);
              vb::Forms::unloadAllBut(QStringLiteral("frmStartN"));
            }),
            "Альфа-Банк");
  EXPECT_EQ(ReadPar(16, "0"), "1");
  EXPECT_FALSE(loaded());
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ClientCardTest, ANewClientIsWrittenOnceItHasANameAndAGroupAndTheWorkerSaysYes) {
  // `open()` passes client 0, so the card falls back on the client remembered in parameter 16,
  // which is 2.
  frmClient& w = open();
  EXPECT_EQ(value(kPropName), "Гимназия №1");

  // Name first: the group list opens at once; the choice writes the client after Yes.
  press(frmClient::kNew);
  // "New" opens the name editor by itself, which is why `enter()` follows without an `edit()`.
  ASSERT_TRUE(editorOpen());
  EXPECT_EQ(value(kPropId), "");
  EXPECT_EQ(CurrentClient, 0);
  enter("Вектор");
  ASSERT_TRUE(listOpen());
  // The choice in the list is what raises the question, so the answer has to be queued before it.
  dialogs.answer(vb::vbYes);
  choose("Школы");
  EXPECT_EQ(messages(), QStringList{"Подтверждаете ввод в базу клиента Вектор?"});
  const QStringList vector = rows("SELECT ID, Id_main, RefuseEmail FROM Clients WHERE Name = 'Вектор'");
  ASSERT_EQ(vector.size(), 1);
  // The ID is assigned during the insert, so it is read from the row instead of being fixed here.
  // Columns are joined by a bar: a row "4|2|False" would give the ID "4" and leave "2|False",
  // which is group 2, "Школы", with notices not refused.
  const QString id = vector[0].section(u'|', 0, 0);
  EXPECT_EQ(vector[0].section(u'|', 1), "2|False");
  EXPECT_EQ(value(kPropId), id);
  EXPECT_NE(value(kPropInit), "");
  EXPECT_EQ(CurrentClient, id.toInt());
  EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE DocId = " + id), QStringList{"Ввод в базу"});

  // Group first, then an e-mail and "Нет" for the notices, then the name; "No" writes nothing.
  dialogs.clear();
  press(frmClient::kNew);
  // Escape leaves the name that "New" began to ask for, so that the group and the e-mail can be
  // filled in before it.
  int escape = vb::vbKeyEscape;
  w.txtWork_KeyDown(0, escape, 0);
  edit(kPropGroup, 3);
  choose("Банки");
  edit(kPropEmail, 3);
  enter("office@delta.by");
  edit(kPropRefuseEmail, 3);
  choose("Нет");
  // The group, the e-mail and the notices are already set here; the missing name alone holds the
  // question back.
  EXPECT_TRUE(messages().isEmpty()) << "nothing is asked before the name";
  dialogs.answer(vb::vbNo);
  edit(kPropName, 3);
  enter("Дельта");
  EXPECT_EQ(messages(), QStringList{"Подтверждаете ввод в базу клиента Дельта?"});
  EXPECT_TRUE(rows("SELECT ID FROM Clients WHERE Name = 'Дельта'").isEmpty());
  EXPECT_EQ(value(kPropId), "");

  // Asked again on the next change (the group the cell holds already is none): now Yes,
  // and the client does not refuse notices.
  edit(kPropGroup, 3);
  choose("Банки");
  // The list was not cleared after the first question, so a single entry proves that picking
  // "Банки" again asked nothing.
  EXPECT_EQ(messages(), QStringList{"Подтверждаете ввод в базу клиента Дельта?"});
  dialogs.answer(vb::vbYes);
  edit(kPropGroup, 3);
  choose("Школы");
  // Group 2 is the choice that finally brought the Yes; the e-mail entered before the refusal is
  // written along with it, so the No lost nothing typed.
  EXPECT_EQ(rows("SELECT Id_main, EMail, RefuseEmail FROM Clients WHERE Name = 'Дельта'"),
            QStringList{"2|office@delta.by|False"});
}

// No leaves the new client unwritten. "Ok" asks again, as the name and the group did:
// No there keeps the card with him; closed without saving, the card returns nobody.
TEST_F(ClientCardTest, NoAnswerLeavesTheNewClientUnwrittenAndTheCardReturnsNobody) {
  open();
  press(frmClient::kNew);
  enter("Дельта");
  dialogs.answer(vb::vbNo);
  choose("Банки");
  EXPECT_EQ(value(kPropId), "");
  // Drops the question raised by the group choice, so that the one expected below can come from
  // "Ok" alone.
  dialogs.clear();
  dialogs.answer(vb::vbNo);
  press(GridEditorForm::kOk);
  EXPECT_EQ(messages(), QStringList{"Подтверждаете ввод в базу клиента Дельта?"});
  EXPECT_TRUE(loaded());
  EXPECT_EQ(value(kPropName), "Дельта");
  // The No given to "Ok" is used up; Exit gets one of its own.
  dialogs.answer(vb::vbNo);
  press(GridEditorForm::kExit);
  EXPECT_FALSE(loaded());
  EXPECT_EQ(CurrentClient, 0);
  EXPECT_TRUE(rows("SELECT ID FROM Clients WHERE Name = 'Дельта'").isEmpty());
}

TEST_F(ClientCardTest, ANewClientMayNotTakeAnothersNameButARenameMay) {
  open();
  press(frmClient::kNew);
  // The stored name is "Школа №5" with a capital letter, so the comparison has to ignore case to
  // find the duplicate.
  enter("школа №5");
  choose("Школы");
  // The duplicate is reported instead of the usual question, hence no queued answer. The name cell
  // is emptied and the table keeps the fixture's three clients.
  EXPECT_EQ(messages(), QStringList{"Имя клиента 'школа №5' уже присутствует в базе!"});
  EXPECT_EQ(value(kPropName), "");
  EXPECT_EQ(rows("SELECT Count(*) FROM Clients"), QStringList{"3"});
  // Throws away the card with its unfinished client, so that `open(2)` below starts with a new
  // card that reads the row after the UPDATE.
  vb::Forms::destroyAll();

  // An existing client renamed: saved on "Ok", and only what was changed on the card (a
  // change made meanwhile elsewhere refuses the saving: see the last test).
  dialogs.clear();
  run({"UPDATE Clients SET Phone = '99-99' WHERE ID = 2"});  // another workstation, before
  open(2);
  edit(kPropName, 3);
  enter("Школа №5");
  EXPECT_TRUE(messages().isEmpty());
  press(GridEditorForm::kOk);
  // The telephone was "22-22" in SetUp and "99-99" when the card read it; it survives because the
  // saving touches the name alone, and the journal gets one line for that one field.
  EXPECT_EQ(rows("SELECT Name, Phone FROM Clients WHERE ID = 2"), QStringList{"Школа №5|99-99"});
  EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE DocId = 2"), QStringList{"Установка Название в Школа №5"});
  EXPECT_EQ(CurrentClient, 2);
}

TEST_F(ClientCardTest, AnEmailMustBeOneUnlessItIsBlankAndANameMayNotBeEmptied) {
  open(1);
  edit(kPropEmail, 3);
  enter("a@b");
  EXPECT_EQ(messages(), QStringList{"Укажите правильно электронный адресс!"});
  // The refused text leaves the editor open, so the next `enter("")` goes into the same editor;
  // the cell meanwhile keeps the old address.
  EXPECT_TRUE(editorOpen());
  EXPECT_EQ(value(kPropEmail), "bank@alfa.by");
  enter("");
  EXPECT_FALSE(editorOpen());
  EXPECT_EQ(value(kPropEmail), "");

  dialogs.clear();
  edit(kPropName, 3);
  enter("");
  EXPECT_EQ(messages(), QStringList{"Укажите название клиента!"});
  dialogs.clear();
  // The blank name was reported on Enter already, but the worker may still press "Ok". That check
  // is separate, with a message of its own.
  press(GridEditorForm::kOk);
  EXPECT_EQ(messages(), QStringList{"Название клиента не может быть пустым!"});
  EXPECT_TRUE(loaded()) << "the card stays open with what was typed";
  // The e-mail was cleared validly before, yet it is not written either: the empty name holds back
  // the whole row. Once a name is given, both changes go in together, as "Альфа|" shows.
  EXPECT_EQ(rows("SELECT Name, EMail FROM Clients WHERE ID = 1"), QStringList{"Альфа-Банк|bank@alfa.by"});
  edit(kPropName, 3);
  enter("Альфа");
  press(GridEditorForm::kOk);
  EXPECT_EQ(rows("SELECT Name, EMail FROM Clients WHERE ID = 1"), QStringList{"Альфа|"});
}

TEST_F(ClientCardTest, TheRemarkIsEditedOverTheTabAndStoredAsItsFirst254Characters) {
  frmClient& w = open(2);
  // Editing the remark switches the whole card into a mode of its own: the caption gets a suffix,
  // "New" and the chart box disappear and the tabs are disabled until the mode is left.
  edit(kPropRemark, 3);
  ASSERT_TRUE(w.commentMode());
  EXPECT_TRUE(w.Caption().endsWith("/Примечание к клиенту"));
  EXPECT_FALSE(w.cmbDoc[frmClient::kNew]->Visible());
  EXPECT_FALSE(w.chDgrm->Visible());
  EXPECT_FALSE(w.tbDoc->Enabled());
  // The remark has its own box, `txtWork[1]`; the fixture's `enter()` types into `txtWork[0]`, so
  // the text is set directly here.
  w.txtWork[1]->setText(QString(300, u'я'));
  // In remark mode "Ok" puts the text into the cell and returns to the card; the second "Ok"
  // saves. Of the 300 letters the cell holds all, and the cut to 254 shows in the stored row.
  press(GridEditorForm::kOk);
  EXPECT_FALSE(w.commentMode());
  EXPECT_EQ(w.Caption(), "Карта клиента");
  EXPECT_EQ(value(kPropRemark).size(), 300);
  press(GridEditorForm::kOk);
  EXPECT_EQ(rows("SELECT Len(Remark) FROM Clients WHERE ID = 2"), QStringList{"254"});
}

TEST_F(ClientCardTest, OnlyTheChangedRequisiteIsWrittenByOk) {
  // Runs before the card reads the row, so these values count as unchanged on the card and must
  // come through the saving as they are.
  run({"UPDATE Clients SET KPP = '555', SvidNumber = 'B-2' WHERE ID = 2"});  // another workstation, before
  frmClient& w = open(2);
  tab(frmClient::kRequisites);
  EXPECT_FALSE(w.fgrWork->Visible());
  w.requisite("OKPO1")->setText("190");
  press(GridEditorForm::kOk);
  EXPECT_EQ(rows("SELECT OKPO1, KPP, SvidNumber, Contract FROM Clients WHERE ID = 2"), QStringList{"190|555|B-2|False"});
  EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE DocId = 2"), QStringList{"Установка 190"});

  open(2);
  tab(frmClient::kRequisites);
  // `open()` has pointed `form` at the newly opened card; `w` was taken from the earlier opening,
  // so it is not used from here on.
  EXPECT_EQ(form->requisite("SvidNumber")->Text(), "B-2");
  form->requisite("SvidNumber")->setText("B-3");
  form->opContract[0]->setValue(true);
  press(GridEditorForm::kOk);
  EXPECT_EQ(rows("SELECT OKPO1, SvidNumber, Contract FROM Clients WHERE ID = 2"), QStringList{"190|B-3|True"});
}

TEST_F(ClientCardTest, AnotherClientChosenShowsItsApparatusAndRequisitesAndOkReturnsIt) {
  // Serial SN-1 belongs to client 1 and SN-3 to client 3, while client 2, shown first, has no
  // apparatus. A list left over from another client would therefore be noticed.
  run({"INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')", "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')",
       "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'LaserJet 1010', 1, 1)",
       "INSERT INTO AppCards (Id, Serial, Client, Model) VALUES (1, 'SN-1', 1, 1)",
       "INSERT INTO AppCards (Id, Serial, Client, Model) VALUES (2, 'SN-3', 3, 1)",
       "UPDATE Clients SET NameFull = 'ГУО Школа 5' WHERE ID = 3"});
  frmClient& w = open(2);
  tab(frmClient::kRequisites);
  w.requisite("NameFull")->setText("ГУО Гимназия 1");
  // The change is the shown client's, saved before another is shown.
  w.cbmGoods->setCode(3);
  w.cbmGoods->Find();
  EXPECT_EQ(rows("SELECT NameFull FROM Clients WHERE ID = 2"), QStringList{"ГУО Гимназия 1"});
  EXPECT_EQ(w.requisite("NameFull")->Text(), "ГУО Школа 5");
  tab(frmClient::kApparatus);
  EXPECT_EQ(column(2), QStringList{"SN-3"});
  w.cbmGoods->setCode(1);
  w.cbmGoods->Find();
  EXPECT_EQ(column(2), QStringList{"SN-1"});
  EXPECT_EQ(column(5), QStringList{"Принтер"});
  press(GridEditorForm::kOk);
  EXPECT_EQ(CurrentClient, 1);
  // Choosing a client on the card also updates the remembered one, from SetUp's 2 to 1.
  EXPECT_EQ(ReadPar(16, "0"), "1");
}

TEST_F(ClientCardTest, SearchFindsEveryWordAnywhereInTheNameAndAFoundClientIsChosen) {
  // For "ab cd" the first two names match, since the words may stand in any order and inside other
  // text; "abc" has no "cd" and must stay out. The doubled quote stores O'Brien.
  run({"INSERT INTO Clients (ID, Name, Id_main) VALUES (11, 'Xabcd', 1)",
       "INSERT INTO Clients (ID, Name, Id_main) VALUES (12, 'cd-ab', 1)",
       "INSERT INTO Clients (ID, Name, Id_main) VALUES (13, 'abc', 1)",
       "INSERT INTO Clients (ID, Name, Id_main) VALUES (14, 'O''Brien', 2)"});
  frmClient& w = open();
  // The blank is what starts the search. `KeyPress` may change the key it is given, so the lambda
  // returns it: 0 means the blank was swallowed and will not be added to the text.
  auto space = [&](const QString& typed) {
    w.txtSeek->setText(typed);
    int key = u' ';
    w.txtSeek->KeyPress(key);
    return key;
  };
  space("ab cd");
  ASSERT_TRUE(w.fgrSeek->Visible());
  // The list keeps at least ten rows however few names are found, so the number of hits cannot be
  // read from `Rows()`; the blank third row marks their end.
  EXPECT_GE(w.fgrSeek->Rows(), 10);
  EXPECT_EQ(w.fgrSeek->TextMatrix(1, 1), "cd-ab");
  EXPECT_EQ(w.fgrSeek->TextMatrix(2, 1), "Xabcd");
  EXPECT_EQ(w.fgrSeek->TextMatrix(3, 1), "");
  // The apostrophe must not end the text literal in the query, and the lower-case letters still
  // have to find "O'Brien".
  space("o'b");
  EXPECT_EQ(w.fgrSeek->TextMatrix(1, 1), "O'Brien");
  // A blank after the third word cuts the box back and searches nothing.
  EXPECT_EQ(space("ab cd ef "), 0);
  EXPECT_EQ(w.txtSeek->Text(), "ab cd ef");

  // Row 1 still holds O'Brien, because the three-word attempt above did not search again.
  w.fgrSeek->setRow(1);
  w.fgrSeek->Click();
  EXPECT_FALSE(w.fgrSeek->Visible());
  // One click sets everything that depends on the client: the current client, the name cell, both
  // combo boxes (group 2 comes from the inserted row) and the remembered parameter.
  EXPECT_EQ(CurrentClient, 14);
  EXPECT_EQ(value(kPropName), "O'Brien");
  EXPECT_EQ(w.cbmGoods->Text(), "O'Brien");
  EXPECT_EQ(w.cbmGroupe->Code(), 2);
  EXPECT_EQ(ReadPar(16, "0"), "14");
}

TEST_F(ClientCardTest, PastingAddsAClientOfTheChosenGroupForEveryWholeLine) {
  // The text is on the clipboard before the card opens, and the button is then found enabled. The
  // last line ends with a line break too, so three whole lines make three clients and no empty
  // fourth.
  vb::Clipboard::SetText("Альфа\r\nБета\r\nГамма\r\n");
  frmClient& w = open(2);
  ASSERT_TRUE(w.cmbDoc[frmClient::kPasteOrReport]->Enabled());
  EXPECT_EQ(w.cmbDoc[frmClient::kPasteOrReport]->Caption(), "Вставить");
  // With no group the paste is refused and the clipboard stays as it was, so the second press can
  // still add all three names.
  w.cbmGroupe->setCode(0);
  press(frmClient::kPasteOrReport);
  EXPECT_EQ(messages(), QStringList{"Укажите группу клиентов, в которую будут добавляться записи!"});
  w.cbmGroupe->setCode(1);
  press(frmClient::kPasteOrReport);
  // IDs above 3 leave out the fixture's clients. Pasted clients refuse notices (True), unlike a
  // client typed in on the card, who is stored with False.
  EXPECT_EQ(rows("SELECT Name, Id_main, Remark, RefuseEmail FROM Clients WHERE ID > 3 ORDER BY ID"),
            (QStringList{"Альфа|1|Вставка из буфера|True", "Бета|1|Вставка из буфера|True", "Гамма|1|Вставка из буфера|True"}));
  // The clipboard is emptied after the paste and the button goes grey, so the same names cannot be
  // added by a second press.
  EXPECT_EQ(vb::Clipboard::GetText(), "");
  EXPECT_FALSE(w.cmbDoc[frmClient::kPasteOrReport]->Enabled());
}

TEST_F(ClientCardTest, TheCodeLabelsFollowTheCountry) {
  // Country "2" alone changes the first label and country "1" alone the second, so each row of the
  // table checks both.
  const struct {
    const char* country;
    const char* code;
    const char* okpo1;
  } cases[] = {{"1", "ОКПО (ИНН)", "ОГРН"}, {"2", "УНП", "ЕГРПОУ"}, {"3", "ОКПО (ИНН)", "ЕГРПОУ"}, {"4", "ОКПО (ИНН)", "ЕГРПОУ"}};
  for (const auto& c : cases) {
    // The parameter is set before the card opens, and the card is destroyed after each round, so
    // every country gets a newly built card.
    SetParTotal(37, c.country);
    frmClient& w = open(2);
    EXPECT_EQ(w.lbCode->Caption(), QString::fromUtf8(c.code)) << c.country;
    EXPECT_EQ(w.lWork[18]->Caption(), QString::fromUtf8(c.okpo1)) << c.country;
    vb::Forms::destroyAll();
  }
}

TEST_F(ClientCardTest, CardsAndPrintoutsNotInTheProgramLeaveTheCardAsItWas) {
  run({"INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')", "INSERT INTO CartModels (Id, Name, Manuf) VALUES (1, 'Q2612A', 1)",
       "INSERT INTO CartCards (ID, Client, Model, BarCode) VALUES (7, 2, 1, 'TST000007')",
       "INSERT INTO CartCardsTable (Id_main) VALUES (7)", "INSERT INTO CartCardsTable (Id_main) VALUES (7)",
       "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')",
       "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'LaserJet 1010', 1, 1)",
       "INSERT INTO AppCards (Id, Serial, Client, Model) VALUES (1, 'SN-1', 2, 1)"});
  frmClient& w = open(3);
  tab(frmClient::kCartridges);
  // One row is the heading alone: client 3 has no cartridge cards, and the report button is hidden
  // with them.
  EXPECT_EQ(w.fgrWork->Rows(), 1);
  EXPECT_FALSE(w.cmbDoc[frmClient::kPasteOrReport]->Visible()) << "no \"Отчет\" without cards";
  w.ChooseClient(2);
  EXPECT_EQ(column(2), QStringList{"TST000007"});
  // The 2 counts the two `CartCardsTable` rows seeded for card 7.
  EXPECT_EQ(column(6), QStringList{"2"});
  ASSERT_TRUE(w.cmbDoc[frmClient::kPasteOrReport]->Visible());
  EXPECT_EQ(w.cmbDoc[frmClient::kPasteOrReport]->Caption(), "Отчет");

  // Five actions follow, each leaving one message in the order of the list below: double click on
  // a cartridge, report, passport, coupon, double click on an apparatus.
  edit(1, 2);
  press(frmClient::kPasteOrReport);
  w.mnuPassport->Click();
  tab(frmClient::kApparatus);
  click(1, 2);
  w.mnuTalon->Click();
  w.fgrWork->DblClick();
  EXPECT_EQ(messages(), (QStringList{"«Карточка картриджа» пока не входит в эту версию программы.",
                                     "«Печать и отчеты» пока не входит в эту версию программы.",
                                     "«Печать и отчеты» пока не входит в эту версию программы.",
                                     "У этого аппарата еще не было ремонтов!",
                                     "«Карточка аппарата» пока не входит в эту версию программы."}));
  EXPECT_TRUE(loaded());
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(rows("SELECT * FROM Jrn").isEmpty());
}

TEST_F(ClientCardTest, TheWorksChartTakesThePlaceOfTheTabsAndFollowsTheChosenClient) {
  // Both works belong to client 1, one in March and one in April 2024, so his chart has two months
  // with a quantity of 1 in each; client 2 has none.
  run({"INSERT INTO CartCards (ID, Client) VALUES (7, 1)", "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (91, 'З', 1)",
       "INSERT INTO TovarsSpec (Id, Id_type) VALUES (5, 91)",
       "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (7, 5, #03/15/2024#)",
       "INSERT INTO CartCardsTable (Id_main, Spec, FirstDate) VALUES (7, 5, #04/02/2024#)"});
  frmClient& w = open(2);
  w.chDgrm->setValue(vb::vbChecked);
  EXPECT_FALSE(w.tbDoc->Visible());
  EXPECT_FALSE(w.fgrWork->Visible());
  // The braced list must have one element type, so `kNew` is cast to int to match the other
  // constants.
  for (int b : {static_cast<int>(frmClient::kNew), GridEditorForm::kOk, GridEditorForm::kExit, GridEditorForm::kDelete})
    EXPECT_FALSE(w.cmbDoc[b]->Visible()) << b;
  EXPECT_TRUE(ChartMonths.empty()) << "a client without works: nothing to draw";
  // Another client chosen meanwhile is drawn at once.
  w.ChooseClient(1);
  EXPECT_EQ(ChartMonths.size(), 2u);
  EXPECT_EQ(ChartQty, (std::vector<std::int32_t>{1, 1}));
  // Cleared, the card shows the tab of the client now chosen.
  w.chDgrm->setValue(vb::vbUnchecked);
  EXPECT_TRUE(w.tbDoc->Visible());
  EXPECT_TRUE(w.cmbDoc[GridEditorForm::kOk]->Visible());
  EXPECT_EQ(value(kPropName), "Альфа-Банк");
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ClientCardTest, ANewClientTypedBeforeItsGroupWaitsWhileTheGroupIsMade) {
  frmClient& w = open();
  press(frmClient::kNew);
  enter("Вектор");
  ASSERT_TRUE(listOpen());
  // The group it needs is not there yet: the worker makes it on the groups tab.
  tab(frmClient::kGroups);
  // Ticking the box opens the editor for the new group's name, which `enter()` then fills.
  w.chNew->setValue(vb::vbChecked);
  enter("Магазины");
  ASSERT_EQ(rows("SELECT Count(*) FROM ClientsGroupe WHERE Name = 'Магазины'"), QStringList{"1"});
  tab(frmClient::kProperties);
  // The unfinished client outlives the change of tabs: his name is still there, no ID has been
  // given, and the grid stands on the group, the field he lacks.
  EXPECT_EQ(value(kPropName), "Вектор");
  EXPECT_EQ(value(kPropId), "");
  EXPECT_EQ(w.fgrWork->Row(), kPropGroup);
  dialogs.answer(vb::vbYes);
  edit(kPropGroup, 3);
  choose("Магазины");
  // The join proves that the client points at the group just made, whose ID is not known here.
  EXPECT_EQ(rows("SELECT ClientsGroupe.Name FROM Clients INNER JOIN ClientsGroupe ON Clients.Id_main = ClientsGroupe.Id "
                 "WHERE Clients.Name = 'Вектор'"),
            QStringList{"Магазины"});
  EXPECT_FALSE(w.hasUnsavedNewClient());

  // Another client chosen while a new one waits: the worker is asked, and "No" keeps it.
  press(frmClient::kNew);
  enter("Омега");
  // Leaving for another tab asks nothing; the question comes when another client is to replace the
  // waiting one.
  tab(frmClient::kGroups);
  dialogs.clear();
  dialogs.answer(vb::vbNo);
  w.ChooseClient(1);
  EXPECT_EQ(messages(), QStringList{"Новый клиент 'Омега' не записан в базу: не указана группа. Отказаться от него?"});
  tab(frmClient::kProperties);
  EXPECT_EQ(value(kPropName), "Омега");
  // The same choice with Yes drops the new client and goes through, without writing him.
  dialogs.answer(vb::vbYes);
  w.ChooseClient(1);
  EXPECT_EQ(value(kPropName), "Альфа-Банк");
  EXPECT_FALSE(w.hasUnsavedNewClient());
  EXPECT_TRUE(rows("SELECT ID FROM Clients WHERE Name = 'Омега'").isEmpty());
}

TEST_F(ClientCardTest, AClientIsDeletedOnlyWhenNothingRefersToIt) {
  // A single cartridge card is enough to block the deletion. The refusal comes without a question,
  // so no answer is queued for it.
  run({"INSERT INTO CartCards (ID, Client, Model) VALUES (7, 1, 1)"});
  open(1);
  press(GridEditorForm::kDelete);
  EXPECT_EQ(messages(), QStringList{"Удаление невозможно!\r\nНа клиента заведено карт картриджей: 1\r\n"});
  EXPECT_EQ(rows("SELECT Count(*) FROM Clients WHERE ID = 1"), QStringList{"1"});

  dialogs.clear();
  form->ChooseClient(3);
  dialogs.answer(vb::vbYes);
  press(GridEditorForm::kDelete);
  EXPECT_EQ(messages(), QStringList{"Подтверждаете удаление из базы клиента Школа №5?"});
  EXPECT_TRUE(rows("SELECT ID FROM Clients WHERE ID = 3").isEmpty());
  // After a deletion the card does not move to a neighbour: it is blank, with no current client
  // and the name editor open, as after "New".
  EXPECT_EQ(value(kPropId), "");
  EXPECT_EQ(value(kPropName), "");
  EXPECT_EQ(CurrentClient, 0);
  EXPECT_TRUE(editorOpen());
}

TEST_F(ClientCardTest, TheContractOpensOnlyWhenItIsADocument) {
  QTemporaryDir dir;
  const QString document = dir.filePath("Договор.odt");
  const QString program = dir.filePath("setup");
  // Both files have the same content; they differ in the extension and in the execute permission
  // set below.
  for (const QString& path : {document, program}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  // Records what the card asks the desktop to open, so the test can check the paths afterwards.
  xl::RecordingDesktop desktop;
  frmClient& w = open(2);
  tab(frmClient::kRequisites);
  const struct {
    QString path;
    const char* message;  // "" when the document opens
  } cases[] = {
      {QString(), "Укажите файл!"},
      {dir.filePath("нет.odt"), "Файл не найден!"},
      {program, "Файл договора не является документом: программы и папки не открываются!"},
      {document, ""},
  };
  for (const auto& c : cases) {
    dialogs.clear();
    w.requisite("DocFile")->setText(c.path);
    w.cmbFileView->press();
    const QString message = QString::fromUtf8(c.message);
    EXPECT_EQ(messages(), message.isEmpty() ? QStringList{} : QStringList{message}) << c.path.toStdString();
  }
  // Checked after the loop: of the four paths tried, the document alone got as far as the desktop.
  EXPECT_EQ(desktop.opened(), std::vector<QString>{document});

  // "..." puts the chosen file into the box.
  dialogs.answerText(program);
  w.cmbFileFind->press();
  EXPECT_EQ(w.requisite("DocFile")->Text(), program);
}

TEST_F(ClientCardTest, TheMapShowsTheWholeAddressAsTypedIn) {
  xl::RecordingDesktop desktop;
  frmClient& w = open(3);
  // SetUp gives client 3 no address, so the first press has nothing to show and opens no link.
  press(frmClient::kMap);
  EXPECT_EQ(messages(), QStringList{"Заполните поле АДРЕС клиента!"});
  EXPECT_TRUE(desktop.openedUrls().empty());

  edit(kPropAdress, 3);
  // Unencoded, "#" would end the query and "&" would begin another parameter, so the map would get
  // "Минск, ул. Ленина 5 " at most. The address is used as typed, before any "Ok".
  enter("Минск, ул. Ленина 5 #3 & Ко");
  EXPECT_EQ(w.mapAddress(), "Минск, ул. Ленина 5 #3 & Ко");
  press(frmClient::kMap);
  ASSERT_EQ(desktop.openedUrls().size(), 1u);
  EXPECT_EQ(QUrlQuery(desktop.openedUrls()[0]).queryItemValue("q", QUrl::FullyDecoded), "Минск, ул. Ленина 5 #3 & Ко");
  // Another client loaded: its address.
  w.ChooseClient(1);
  press(frmClient::kMap);
  EXPECT_EQ(QUrlQuery(desktop.openedUrls().back()).queryItemValue("q", QUrl::FullyDecoded), "Минск, пр. Победителей 1");
}

TEST_F(ClientCardTest, ScreenshotForReview) {
  const QString dir = qEnvironmentVariable("KARVO_SCREENSHOT_DIR");
  // The pictures are made on request; without a target folder the test is skipped, not failed.
  if (dir.isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  run({"INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')", "INSERT INTO CartModels (Id, Name, Manuf) VALUES (1, 'Q2612A', 1)",
       "INSERT INTO CartCards (ID, Client, Model, BarCode, Init, Remark) VALUES (7, 1, 1, 'TST000007', #03/02/2024#, 'офис')",
       "INSERT INTO CartCards (ID, Client, Model, BarCode, Init) VALUES (8, 1, 1, 'TST000008', #04/12/2024#)",
       "INSERT INTO CartCardsTable (Id_main) VALUES (7)",
       "INSERT INTO tWWW (Id_main, TypeDoc, [Date], IP) VALUES (7, 9, #03/01/2024 10:00:00#, '10.0.0.1')",
       "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')",
       "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'LaserJet 1010', 1, 1)",
       "INSERT INTO AppCards (Id, Serial, Client, Model, Init) VALUES (1, 'SN-1', 1, 1, #05/06/2024#)",
       "INSERT INTO WH (Id, Name) VALUES (1, 'Основной')", "UPDATE ClientsGroupe SET WH = 1, Color = 12648384 WHERE Id = 1",
       "UPDATE Clients SET NameFull = 'ОАО «Альфа-Банк»', IndCode = '100123456', Contract = True, "
       "ContractText = 'Договор № 12 от 01.02.2024' WHERE ID = 1"});
  frmClient& w = open(1);
  // The names follow the order of the tab indexes 0 to 5, since the loop uses one index for both.
  const char* names[] = {"properties", "cartridges", "groups", "web", "apparatus", "requisites"};
  for (int t = 0; t < 6; ++t) {
    tab(t);
    // Lets pending layout and paint events run, so that the picture shows the finished tab.
    for (int i = 0; i < 20; ++i) vb::DoEvents();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/client_%1.png").arg(QString::fromLatin1(names[t]))));
  }
  // The search's list over the card.
  tab(frmClient::kProperties);
  w.txtSeek->setText(QStringLiteral("а"));
  int space = u' ';
  w.txtSeek_KeyPress(space);
  for (int i = 0; i < 20; ++i) vb::DoEvents();
  EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/client_search.png")));
}

// Another workstation changes the client (or its group) after a tab of this card read
// it; this card's change of another field of the same row writes nothing on "Ok": the
// worker is told (3197), the card stays and the tab shows the row as stored.
TEST_F(ClientCardTest, EachTabRefusesARowChangedOnAnotherWorkstationAndShowsItAsStored) {
  // Gives the third case a warehouse for the other workstation to assign to the group.
  run({"INSERT INTO WH (Id, Name) VALUES (4, 'Давальческий склад')"});
  struct Case {
    const char* what;
    int tab;
    // The actions are stored as functions because they must run on the card opened in the loop;
    // through `this` they see the `form` current at that moment.
    std::function<void()> change;  // this card's change
    const char* other;
    const char* check;  // the row as stored afterwards
    const char* stored;
    std::function<QString()> shown;  // what the tab shows of the other's change
    const char* expected;
  } cases[] = {
      {"the telephone here, the address there", frmClient::kProperties,
       [this] {
         // This "33-33" must appear neither in the table nor on the card afterwards; both show
         // "22-22" again.
         edit(kPropPhone, 3);
         enter("33-33");
       },
       "UPDATE Clients SET Adress = 'Гродно' WHERE ID = 2", "SELECT Phone, Adress FROM Clients WHERE ID = 2", "22-22|Гродно",
       [this] { return value(kPropAdress) + u'|' + value(kPropPhone); }, "Гродно|22-22"},
      {"a requisite here, another there", frmClient::kRequisites, [this] { form->requisite("OKPO1")->setText("190"); },
       "UPDATE Clients SET KPP = '555' WHERE ID = 2", "SELECT OKPO1, KPP FROM Clients WHERE ID = 2", "Null|555",
       [this] { return form->requisite("KPP")->Text() + u'|' + form->requisite("OKPO1")->Text(); }, "555|"},
      {"a group's name here, its warehouse there", frmClient::kGroups,
       [this] {
         edit(1, 2);
         enter("Банки и кассы");
       },
       "UPDATE ClientsGroupe SET WH = 4 WHERE Id = 1", "SELECT Name, WH FROM ClientsGroupe WHERE Id = 1", "Банки|4",
       [this] { return form->fgrWork->TextMatrix(1, 2); }, "Банки"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters: a new card reads the row, the worker changes a field, the other
    // workstation writes, and then "Ok" is pressed. Were the other write made before the opening,
    // the card would read it and there would be no conflict.
    vb::Forms::destroyAll();
    open(2);
    if (c.tab != frmClient::kProperties) tab(c.tab);
    c.change();
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(c.other)}));
    dialogs.clear();
    press(GridEditorForm::kOk);
    // Stops here if nothing was shown, since `back()` on an empty list is undefined.
    ASSERT_FALSE(dialogs.messages().empty());
    // Only the number at the start is compared; the rest of the text is left open.
    EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
    EXPECT_TRUE(loaded());
    EXPECT_EQ(rows(QString::fromUtf8(c.check)), QStringList{QString::fromUtf8(c.stored)});
    // The other workstation's value stands beside the old value of this card's field, for example
    // "Гродно|22-22": the tab was read again and the refused change dropped.
    EXPECT_EQ(c.shown(), QString::fromUtf8(c.expected));
  }
}
