/*
 * Tests the groups tab of the client window by driving its grid as a worker would and comparing
 * the grid, the messages and the stored rows. Each test opens client 2 on that tab; the data
 * starts with two groups, "Банки" with id 1 and one client, and "Школы" with id 2 and two. Answers
 * to dialogs have to be queued before the action that asks for them, and changes by another
 * workstation are played by SQL run while the tab is open.
 */
#include "client_card_fixture.h"

namespace {

class ClientGroupsTabTest : public ClientCardTest {
 protected:
  void SetUp() override {
    ClientCardTest::SetUp();
    // Gives the warehouse column something to choose; the tests expect its id 4 in the group's WH
    // field.
    run({"INSERT INTO WH (Id, Name) VALUES (4, 'Давальческий склад')"});
  }
  frmClient& openGroups() {
    frmClient& w = open(2);
    tab(frmClient::kGroups);
    return w;
  }
  // Rows are found by name because the grid is in name order, so a rename or a new group shifts
  // them.
  int rowOf(const QString& name) const { return FlexFindRow(form->fgrWork, 2, name); }
  // The cell colour is read from the grid's current cell, so this moves the selection.
  std::uint32_t textColour(int row) const {
    form->fgrWork->setRow(row);
    form->fgrWork->setCol(2);
    return form->fgrWork->CellForeColor();
  }
};

// Colours are stored as 0xBBGGRR, which makes this pure blue and not red.
constexpr std::uint32_t kBlue = 0xFF0000;

}  // namespace

TEST_F(ClientGroupsTabTest, TheGroupWithMostClientsIsBlueTheFirstOfEqualsInNameOrder) {
  run({"INSERT INTO ClientsGroupe (Id, Name) VALUES (3, 'Аптеки')", "INSERT INTO Clients (Name, Id_main) VALUES ('Аптека 1', 3)",
       "INSERT INTO Clients (Name, Id_main) VALUES ('Аптека 2', 3)"});
  frmClient& w = openGroups();
  EXPECT_EQ(column(2), (QStringList{"Аптеки", "Банки", "Школы"}));
  // "Аптеки" and "Школы" tie at 2 clients; row 1 comes first by name and is the only one of the
  // two in blue.
  EXPECT_EQ(column(5), (QStringList{"2", "1", "2"}));
  EXPECT_EQ(textColour(1), kBlue);
  EXPECT_NE(textColour(3), kBlue);
  EXPECT_TRUE(w.chNew->Visible());
  EXPECT_TRUE(w.cmbDoc[GridEditorForm::kDelete]->Visible());
  EXPECT_FALSE(w.cmbDoc[frmClient::kNew]->Visible());
}

TEST_F(ClientGroupsTabTest, ARenameToAnotherGroupsNameIsRefusedToItsOwnAccepted) {
  openGroups();
  edit(rowOf("Банки"), 2);
  enter("Школы");
  EXPECT_EQ(messages(), QStringList{"Название группы клиентов не может повторяться!"});
  // A refusal keeps the editor open but empties it, so the next enter types into the same cell.
  EXPECT_TRUE(editorOpen());
  EXPECT_EQ(form->txtWork[0]->Text(), "");
  enter("Банки");
  EXPECT_FALSE(editorOpen());
  EXPECT_TRUE(rows("SELECT * FROM Jrn").isEmpty()) << "the same name changes nothing";

  // A new name and a warehouse, saved with the tab; the shown client's journal notes it.
  edit(rowOf("Банки"), 2);
  enter("Банки и кассы");
  edit(rowOf("Банки и кассы"), 4);
  choose("Давальческий склад");
  // The tab still shows this group as "Школы". Only group 1 was edited, so "Ok" must leave the
  // other workstation's "Гимназии" standing.
  run({"UPDATE ClientsGroupe SET Name = 'Гимназии' WHERE Id = 2"});  // another workstation
  press(GridEditorForm::kOk);
  EXPECT_EQ(rows("SELECT Id, Name, WH FROM ClientsGroupe ORDER BY Id"), (QStringList{"1|Банки и кассы|4", "2|Гимназии|0"}));
  // Both the name and the warehouse changed, yet one entry is expected, and it tells of the name.
  EXPECT_EQ(rows("SELECT DocId, TextG FROM Jrn"), QStringList{"2|Установка Банки в Банки и кассы"});
}

TEST_F(ClientGroupsTabTest, GroupsAreAddedOneAfterAnotherUntilAddingIsCleared) {
  frmClient& w = openGroups();
  w.chNew->setValue(vb::vbChecked);
  ASSERT_TRUE(editorOpen());
  // Each name entered is stored at once and the editor goes on to a further empty row, so no click
  // is needed in between.
  for (const char* name : {"Аптеки", "Вузы", "Заводы"}) enter(QString::fromUtf8(name));
  EXPECT_EQ(rows("SELECT Name, WH, Color FROM ClientsGroupe WHERE Id > 2 ORDER BY Id"),
            (QStringList{"Аптеки|0|0", "Вузы|0|0", "Заводы|0|0"}));
  // The heading, two groups from the start, three added and the empty row waiting for a name make
  // 7; unticking takes the empty one away.
  EXPECT_EQ(w.fgrWork->Rows(), 7);
  EXPECT_EQ(w.fgrWork->TextMatrix(6, 0), "");
  EXPECT_EQ(w.fgrWork->TextMatrix(5, 5), "0");
  w.chNew->setValue(vb::vbUnchecked);
  EXPECT_EQ(w.fgrWork->Rows(), 6);
  // A new group is offered at once on the properties tab.
  tab(frmClient::kProperties);
  edit(kPropGroup, 3);
  choose("Заводы");
  EXPECT_EQ(value(kPropGroup), "Заводы");
}

TEST_F(ClientGroupsTabTest, AGroupWithClientsIsNotDeletedAnEmptyOneIsAfterYes) {
  run({"INSERT INTO ClientsGroupe (Id, Name) VALUES (3, 'Пустая')"});
  frmClient& w = openGroups();
  click(rowOf("Банки"), 2);
  press(GridEditorForm::kDelete);
  // Just one message: the refusal comes in place of the question, not after it.
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, "Количество клиентов в группе - 1");
  EXPECT_EQ(dialogs.messages()[0].title, "Удаление невозможно!");
  EXPECT_EQ(rows("SELECT Count(*) FROM ClientsGroupe"), QStringList{"3"});

  dialogs.clear();
  click(rowOf("Пустая"), 2);
  dialogs.answer(vb::vbYes);
  press(GridEditorForm::kDelete);
  EXPECT_EQ(messages(), QStringList{"Подтверждаете удаление группы клиентов \"Пустая\" ?"});
  EXPECT_EQ(column(2), (QStringList{"Банки", "Школы"}));
  // "Пустая" stood in row 2 between the other two. The selection stays on that row number, which
  // now holds "Школы".
  EXPECT_EQ(w.fgrWork->Row(), 2);
}

// A colour goes onto a group only as the tab read it: one another workstation changed
// meanwhile refuses it (3197), nothing written, and the tab shows the groups as stored.
TEST_F(ClientGroupsTabTest, AColourOfAGroupChangedOnAnotherWorkstationIsRefused) {
  frmClient& w = openGroups();
  const int row = rowOf("Школы");
  // Changes the warehouse, not the colour: a difference in another field of the group is enough to
  // refuse the colour.
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({"UPDATE ClientsGroupe SET WH = 4 WHERE Id = 2"}));
  dialogs.answerColor(0x80FF80);
  edit(row, 6);
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_TRUE(messages().back().startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
  EXPECT_EQ(rows("SELECT WH, Color FROM ClientsGroupe WHERE Id = 2"), (QStringList{"4|0"}));
  // Proves the tab was read again, as the warehouse was set only by the other workstation.
  EXPECT_EQ(w.fgrWork->TextMatrix(rowOf("Школы"), 4), QStringLiteral("Давальческий склад"));
}

TEST_F(ClientGroupsTabTest, AColourIsWrittenAtOnceAndRemovedFromThePopup) {
  frmClient& w = openGroups();
  const int row = rowOf("Школы");
  dialogs.answerColor(0x80FF80);
  edit(row, 6);
  // Checked without pressing "Ok", since the colour does not wait for the tab to be saved.
  EXPECT_EQ(rows("SELECT Color FROM ClientsGroupe WHERE Id = 2"), QStringList{QString::number(0x80FF80)});
  w.fgrWork->setRow(row);
  w.fgrWork->setCol(6);
  EXPECT_EQ(w.fgrWork->CellBackColor(), 0x80FF80u);
  EXPECT_EQ(w.fgrWork->TextMatrix(row, 6), "");
  // Cancelled, or black: nothing changes.
  dialogs.answerColor(std::nullopt).answerColor(0);
  // The queued answers are used in order: the first edit is cancelled, the second picks 0, the
  // value that stands for no colour in the table.
  edit(row, 6);
  edit(row, 6);
  EXPECT_EQ(rows("SELECT Color FROM ClientsGroupe WHERE Id = 2"), QStringList{QString::number(0x80FF80)});

  // The popup offers the removal for a coloured group only.
  bool offered = false;
  // Takes the place of showing the menu: it notes whether the removal is offered and returns, so
  // the test does not wait for a choice.
  vb::Menu::setPopupRunner([&](vb::Menu&) { offered = w.mnuColorClear->Visible(); });
  click(rowOf("Банки"), 2);
  w.fgrWork->MouseDown(vb::vbRightButton, 0, 10, 10);
  EXPECT_FALSE(offered);
  click(row, 2);
  w.fgrWork->MouseDown(vb::vbRightButton, 0, 10, 10);
  EXPECT_TRUE(offered);
  w.mnuColorClear->Click();
  EXPECT_EQ(rows("SELECT Color FROM ClientsGroupe WHERE Id = 2"), QStringList{"0"});
  // The colour was stored apart from the tab's other changes, which "Выход" drops.
  press(GridEditorForm::kExit);
  EXPECT_EQ(rows("SELECT Color FROM ClientsGroupe WHERE Id = 2"), QStringList{"0"});
}
