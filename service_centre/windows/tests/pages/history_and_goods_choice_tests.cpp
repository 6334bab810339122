// The card's second grid and the parts page's choosers as a worker uses them: the state
// history's own editors, a state's colour, the group and goods lists with the goods
// search, the view by repair and the popups of the lines and the issues.
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTableView>

#include "CheckBox.h"
#include "DTPicker.h"
#include "Label.h"
#include "Menu.h"
#include "TextBox.h"
#include "card_window_fixture.h"
#include "foundation/ui/GoodsSearchBox.h"
#include "foundation/ui/myComboBox.h"
#include "service_centre/clsCartApp.h"
#include "service_centre/windows/AppCardSecondGrid.h"
#include "warehouse/windows/SeekTovar.h"

namespace {

// A press of the mouse's button on a cell, as Qt delivers it to the grid.
void pressOnCell(vb::FlexGrid* grid, int row, int col, Qt::MouseButton button) {
  // visualRect gives viewport coordinates, so the events go to the viewport and not to the view
  // itself. A cell scrolled out of sight has no usable centre there.
  QTableView* view = grid->view();
  QWidget* port = view->viewport();
  // The view's model is indexed without the fixed rows: with one header row, grid row 1 is model
  // row 0. Columns are not shifted.
  const QPoint at = view->visualRect(view->model()->index(row - grid->FixedRows(), col)).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, port->mapToGlobal(at), button, button, Qt::NoModifier);
  QCoreApplication::sendEvent(port, &press);
  // The button is named as the one that changed, while the held buttons are already none, which is
  // how Qt describes a release. sendEvent is synchronous, so the handlers have run when this
  // function returns.
  QMouseEvent release(QEvent::MouseButtonRelease, at, port->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(port, &release);
}

// CellBackColor speaks of the current cell, so the cell is made current first and stays so
// afterwards. A test that relies on the grid's selection has to set it again after this call.
std::uint32_t cellColour(vb::FlexGrid* grid, int row, int col) {
  grid->setRow(row);
  grid->setCol(col);
  return grid->CellBackColor();
}

// Reads the names from column 1 of the combo's drop-down grid in the order shown. Blank rows are
// skipped, so an unfilled list comes back empty.
QStringList listed(vb::BoundCombo* combo) {
  QStringList out;
  vb::FlexGrid* g = combo->fgrSeek();
  for (int r = 0; r < g->Rows(); ++r)
    if (!g->TextMatrix(r, 1).isEmpty()) out << g->TextMatrix(r, 1);
  return out;
}

// Adds to the card's fixture what the second grid needs: its editors opened by mouse, child
// controls found by name, and popups answered without a person at the screen.
class SecondGridTest : public AppCardPagesTest {
 protected:
  // The history's editors: the column marked by the left button, then the double click.
  void historyDblClick(int row, int col) {
    // The column reaches the grid as an x position, but the y passed is 0, so the row has to be
    // set beforehand.
    secondGrid(*f)->setRow(row);
    secondGrid(*f)->MouseDown(vb::vbLeftButton, 0, testsupport::cellX(secondGrid(*f), col), 0);
    secondGrid(*f)->Click();
    secondGrid(*f)->DblClick();
  }
  // An ASSERT cannot stand in a function that returns a value, so a missing control is reported by
  // name through EXPECT and null is returned.
  template <class T>
  T* part(const char* name) {
    T* found = f->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // The visible items of the next popup, and the one to choose.
  void notePopup(QStringList& shown, const QString& choose = {}) {
    // The list is captured by reference and only appended to, so it must outlive the popup and be
    // cleared between popups that are compared separately. The runner stays in place until another
    // replaces it or TearDown removes it.
    vb::Menu::setPopupRunner([&shown, choose](vb::Menu& menu) {
      for (vb::Menu* item : menu.items())
        if (item->Visible()) shown << item->Caption() + (item->Enabled() ? "" : " (нет)");
      // The choice is made in a second pass, so all visible captions are noted before the chosen
      // item's handler changes anything.
      for (vb::Menu* item : menu.items())
        if (item->Visible() && item->Caption() == choose) item->trigger();
    });
  }
  // The runner refers to a list local to the test's body, which is gone by now, so it is removed
  // before the base class destroys the forms.
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    AppCardPagesTest::TearDown();
  }
};

// Starts with repair 50 in state 101 and one matching history entry, 900, with neither end date
// nor note. Worker 8 differs from the others by status 3 and serves as the one who has left.
class StateHistoryTest : public SecondGridTest {
 protected:
  void SetUp() override {
    SecondGridTest::SetUp();
    run({"INSERT INTO Workers (Id, Name, StatusId) VALUES (4, 'Петров', 1)",
         "INSERT INTO Workers (Id, Name, StatusId) VALUES (8, 'Уволенный', 3)",
         "UPDATE AppRepair SET Id_state = 101, Date_state = #03/02/2026 09:00# WHERE Id = 50",
         "INSERT INTO AppRepairStates (Id, Id_main, Id_state, Date_start, Worker_state) "
         "VALUES (900, 50, 101, #03/02/2026 09:00#, 3)"});
  }
};

// Walks through the three editors of one history row, then checks that the database changes only
// when the page is saved.
TEST_F(StateHistoryTest, TheHistoryEditorsWriteEndWorkerAndNoteWithThePage) {
  open(frmAppCard::kStates);
  ASSERT_EQ(secondGrid(*f)->Rows(), 2);
  EXPECT_EQ(part<vb::Label>("lbHistory")->Caption(), QStringLiteral("История смены состояния ремонта"));

  // "Дата окончания": a day of a closed period is refused, one of an open period goes in.
  run({"DELETE FROM Periods WHERE [Year] = 2026 AND [Month] = 2",
       "INSERT INTO Periods ([Year], [Month], Closed) VALUES (2026, 2, 1)"});
  // February 2026 has just been closed, so the 15th is a day the calendar must refuse. The refusal
  // leaves the cell empty, and the editor is opened again for the second try.
  historyDblClick(1, 5);
  auto* calendar = part<vb::MonthView>("ocxCalendarWH");
  ASSERT_TRUE(calendar->Visible());
  calendar->DateClick(vb::Date::fromParts(2026, 2, 15));
  ASSERT_EQ(messages().size(), 1);
  EXPECT_EQ(messages()[0], QStringLiteral("На 15.02.2026 период редактирования документов закрыт!"));
  EXPECT_EQ(secondGrid(*f)->TextMatrix(1, 5), QString());
  // The refusal is dropped from the list so that the check after the save can demand no messages
  // at all.
  dialogs.clear();
  historyDblClick(1, 5);
  calendar->DateClick(vb::Date::fromParts(2026, 3, 5));
  EXPECT_EQ(secondGrid(*f)->TextMatrix(1, 5), QStringLiteral("05.03.2026"));

  // "Ответственный": the workers who still work, for any worker on this page.
  UserStatus = 2;
  historyDblClick(1, 7);
  auto* workers = part<vb::BoundCombo>("cbmWorkWH");
  ASSERT_TRUE(workers->Visible());
  EXPECT_EQ(listed(workers), (QStringList{"Администратор", "Иванов", "Петров"})) << "not the one who left";
  testsupport::chooseInList(workers, QStringLiteral("Петров"));
  EXPECT_EQ(secondGrid(*f)->TextMatrix(1, 7), QStringLiteral("Петров"));

  // "Примечание": typed text, no journal line.
  historyDblClick(1, 8);
  auto* note = part<vb::TextBox>("txtWH");
  ASSERT_TRUE(note->Visible());
  note->setText(QStringLiteral("ждём <ролик>"));
  int enter = vb::vbKeyReturn;
  note->KeyDown(enter, 0);
  EXPECT_FALSE(note->Visible());

  // The editors have changed the grid alone so far: worker 3 is still stored although the cell
  // already shows Петров, who is worker 4.
  EXPECT_EQ(rows("SELECT Date_end, Worker_state, Remark FROM AppRepairStates"), QStringList{"Null|3|Null"})
      << "nothing stored before the page is";
  f->cmbDoc_Click(1);  // "Ok"
  EXPECT_EQ(messages(), QStringList());
  EXPECT_EQ(rows("SELECT Id, Date_end, Worker_state, Remark FROM AppRepairStates"),
            QStringList{"900|05.03.2026|4|ждём <ролик>"});
  // The save journals the end date and the worker as two separate lines. The edited note adds
  // none.
  EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE TextG LIKE 'Ремонт*' ORDER BY Id"),
            (QStringList{"Ремонт 1: Установка  даты окончания сост. Диагностика в 05.03.2026",
                         "Ремонт 1: Установка ответственного Диагностика в Петров"}));
  // UserStatus is a global and outlives the window, so the test puts it back itself.
  UserStatus = 0;
}

// Covers both directions of the colouring: a repair gaining a coloured state, and one passing from
// a coloured state to a plain one.
TEST_F(StateHistoryTest, ANewStateShowsItsColourAtOnceAndPushesTheHistoryDown) {
  open(frmAppCard::kStates);
  click(2, 5);
  f->fgrWork_DblClick();
  // The answer is given ahead because choosing a state asks for confirmation before the call
  // returns.
  dialogs.answer(vb::vbYes);
  hands.choose(QStringLiteral("Диагностика"));
  EXPECT_EQ(cellColour(f->fgrWork, 2, 1), 255u);
  // The history grid follows the repair clicked in the first grid, so its row 1 is the entry just
  // made for the second repair.
  EXPECT_EQ(cellColour(secondGrid(*f), 1, 1), 255u);

  // On the repair that had it already, "Старое" (no colour) goes on top of the stored entry.
  click(1, 5);
  f->fgrWork_DblClick();
  dialogs.answer(vb::vbYes);
  hands.choose(QStringLiteral("Старое"));
  // Three rows are the header, the new entry and the stored one. New entries go in at row 1, which
  // moves entry 900 to row 2.
  ASSERT_EQ(secondGrid(*f)->Rows(), 3);
  EXPECT_EQ(secondGrid(*f)->TextMatrix(1, 4), QStringLiteral("Старое"));
  EXPECT_EQ(secondGrid(*f)->TextMatrix(2, 0), QStringLiteral("900"));
  EXPECT_NE(cellColour(f->fgrWork, 1, 1), 255u);
  EXPECT_NE(cellColour(secondGrid(*f), 1, 1), 255u);
  EXPECT_EQ(cellColour(secondGrid(*f), 2, 1), 255u) << "the stored entry keeps its state's colour";
}

// The flag is set before the card opens. Each column that has an editor is then tried, and the
// popup as well, and none of them may appear.
TEST_F(StateHistoryTest, ACardOpenedFromAnAccountEditsNoHistory) {
  AppCardFromAccount = true;
  open(frmAppCard::kStates);
  QStringList shown;
  notePopup(shown);
  for (int col : {5, 7, 8}) historyDblClick(1, col);
  pressOnCell(secondGrid(*f), 1, 4, Qt::RightButton);
  EXPECT_FALSE(part<vb::MonthView>("ocxCalendarWH")->Visible());
  EXPECT_FALSE(part<vb::BoundCombo>("cbmWorkWH")->Visible());
  EXPECT_FALSE(part<vb::TextBox>("txtWH")->Visible());
  EXPECT_EQ(shown, QStringList());
  // The flag is global, so it is cleared for the tests that follow.
  AppCardFromAccount = false;
}

// Deleting from the popup works on the database at once, without the page's "Ok".
TEST_F(StateHistoryTest, TheNewestEntryIsDeletedFromItsPopup) {
  open(frmAppCard::kStates);
  QStringList shown;
  // The confirmation is answered in advance, since the popup's item is triggered inside the mouse
  // press below.
  dialogs.answer(vb::vbYes);
  notePopup(shown, QStringLiteral("Удалить"));
  pressOnCell(secondGrid(*f), 1, 4, Qt::RightButton);
  EXPECT_EQ(shown, QStringList{"Удалить"});
  EXPECT_EQ(rows("SELECT Count(*) FROM AppRepairStates"), QStringList{"0"});
  // With its only history entry gone, the repair shows no state in the first grid either.
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 5), QString());
}

// The parts page and the states page write back only what the worker changed: a line,
// a repair or a history entry another workstation changed after the page read it
// refuses the saving (3197), nothing of this page's is written, and the page shows its
// rows as stored, nothing left to ask on closing.
TEST_F(StateHistoryTest, ARowChangedOnAnotherWorkstationIsNotWrittenBackByThePartsOrStatesPage) {
  // Gives repair 50 a part line, so that the parts page has a row to conflict over beside the
  // repair and the history entry.
  run({"INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Детали', 'Товар')",
       "INSERT INTO Tovars (Id, Name, Id_main) VALUES (1, 'Ролик', 1)",
       "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, QTYout) VALUES (200, 5, 50, 1, 3, 9, 0)"});
  // One conflict: the statement the other workstation runs, the worker's own edit, and what the
  // database and the page must hold once the saving is refused.
  struct Case {
    const char* name;
    int page;
    const char* other;
    std::function<void()> edit;
    const char* stored;  // a query of the row, and what it holds after the refusal
    const char* holds;
    bool history;        // the cell below is the history grid's, else fgrWork's
    int row, col;        // a cell of the page, and what it shows after the refusal
    const char* shows;
  };
  // The worker and the other workstation change different columns of the same row. In the first
  // case the quantity goes from 3 to 4 here while the price goes from 9 to 12 there; after the
  // refusal the row holds 3 and 12, so neither column was overwritten.
  const Case cases[] = {
      {"a part's quantity, after its price", frmAppCard::kGoods, "UPDATE AppRepaireTovars SET Price = 12 WHERE Id = 200",
       [this] { edit(1, 9, QStringLiteral("4")); }, "SELECT QTY, Price FROM AppRepaireTovars WHERE Id = 200", "3|12",
       false, 1, 12, "12"},
      {"a repair's state, after its inspection", frmAppCard::kStates,
       "UPDATE AppRepair SET InspectResult = 'чужое' WHERE Id = 50",
       [this] {
         click(1, 5);
         f->fgrWork_DblClick();
         dialogs.answer(vb::vbYes);
         hands.choose(QStringLiteral("Старое"));
       },
       "SELECT Id_state, InspectResult FROM AppRepair WHERE Id = 50", "101|чужое", false, 1, 7, "чужое"},
      {"a history entry's end, after its note", frmAppCard::kStates,
       "UPDATE AppRepairStates SET Remark = 'чужое' WHERE Id = 900",
       [this] {
         historyDblClick(1, 5);
         part<vb::MonthView>("ocxCalendarWH")->DateClick(vb::Date::fromParts(2026, 3, 5));
       },
       "SELECT Date_end, Remark FROM AppRepairStates WHERE Id = 900", "Null|чужое", true, 1, 8, "чужое"},
  };
  // The cases share one database and run in turn. Each conflicts over a row of its own, so what an
  // earlier case left behind does not disturb a later one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.page);
    // Runs after the page has read its rows and before the worker's edit. Done earlier, the page
    // would simply read the new value and there would be no conflict.
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(c.other)}));
    dialogs.clear();
    c.edit();
    f->cmbDoc_Click(1);  // "Ok"
    ASSERT_FALSE(messages().isEmpty());
    // The last message is checked because the state's case shows its confirmation question first.
    EXPECT_TRUE(messages().back().startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
    EXPECT_EQ(rows(QString::fromUtf8(c.stored)), QStringList{QString::fromUtf8(c.holds)});
    // A new state would add a second history entry, so a count of one shows that no part of the
    // refused saving remained.
    EXPECT_EQ(rows("SELECT Count(*) FROM AppRepairStates"), QStringList{"1"});
    ASSERT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmAppCard")));
    EXPECT_EQ(f->tbDoc->Tab(), c.page);
    // The cell shows the other workstation's value, which proves that the page was read again and
    // did not keep its old rows.
    EXPECT_EQ((c.history ? secondGrid(*f) : f->fgrWork)->TextMatrix(c.row, c.col), QString::fromUtf8(c.shows));
    EXPECT_FALSE(f->HasUnsavedChanges());
    // The next case must open a new window that reads the database afresh.
    vb::Forms::destroyAll();
  }
}

// A new state stores its repair and its new entry: the older entries, which the worker did
// not touch, keep what another workstation wrote into them meanwhile.
TEST_F(StateHistoryTest, ANewStateLeavesAnotherWorkstationsNoteOnTheOlderEntry) {
  // The page is opened first, so it holds entry 900 without the note written on the next line.
  open(frmAppCard::kStates);
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QStringLiteral("UPDATE AppRepairStates SET Remark = 'чужое' WHERE Id = 900")}));
  click(1, 5);
  f->fgrWork_DblClick();
  dialogs.answer(vb::vbYes);
  hands.choose(QStringLiteral("Старое"));
  f->cmbDoc_Click(1);  // "Ok"
  // The confirmation is the only message: a note on an entry the worker did not edit is no
  // conflict and brings no 3197.
  EXPECT_EQ(messages(), QStringList{"Подтверждаете установку состояния ремонта в Старое ?"});
  EXPECT_EQ(rows("SELECT Id_state, Remark FROM AppRepairStates WHERE Id = 900"), QStringList{"101|чужое"});
  // The new entry's number is not fixed, so it is found as the one that is not 900.
  EXPECT_EQ(rows("SELECT Id_state FROM AppRepairStates WHERE Id <> 900"), QStringList{"103"});
  EXPECT_EQ(rows("SELECT Id_state FROM AppRepair WHERE Id = 50"), QStringList{"103"});
}

// Leaving the page by another tab saves the reading and journals it, while "Выход" drops the edit
// together with its journal line.
TEST_F(AppCardPagesTest, AnEditedReadingIsJournaledWithItsSaveAndNotOnExit) {
  run({"INSERT INTO AppCounters (Id, Id_main, Id_worker, [Date], Counter) VALUES (70, 5, 3, #03/01/2026#, '100')"});
  const QString journaled = QStringLiteral("SELECT TextG FROM Jrn WHERE TextG LIKE 'Изменение*'");
  open(frmAppCard::kCounters);
  edit(1, 5, QStringLiteral("120"));
  // Typing alone journals nothing; the line appears with the save caused by the change of tab
  // below.
  EXPECT_EQ(rows(journaled), QStringList());
  f->tbDoc->setTab(frmAppCard::kAccessories);
  EXPECT_EQ(rows("SELECT Counter FROM AppCounters"), QStringList{"120"});
  EXPECT_EQ(rows(journaled), QStringList{"Изменение показания счетчика в 120"});

  f->tbDoc->setTab(frmAppCard::kCounters);
  edit(1, 5, QStringLiteral("130"));
  f->cmbDoc_Click(2);  // "Выход"
  // 130 was typed but 120 stays stored, because the exit discards the page's edit.
  EXPECT_EQ(rows("SELECT Counter FROM AppCounters"), QStringList{"120"});
  EXPECT_EQ(rows(journaled).size(), 1) << "an edit dropped on exit is not journaled";
}

// ---------------------------------------------------------------------------------------
// The parts page.

class PartsChoiceTest : public SecondGridTest {
 protected:
  // Sets up two groups with goods and one without, and a batch of nine rollers with none issued,
  // from which the stock figures in the tests follow. The search maker is installed before any
  // test opens the card.
  void SetUp() override {
    SecondGridTest::SetUp();
    setGoodsSearchMaker([](QWidget* c, const QString& n) -> GoodsSearchBox* { return new SeekTovar(c, n); });
    run({"INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Детали', 'Товар')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (2, 'Работы', 'Работа')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (3, 'Пустая', 'Товар')",
         "INSERT INTO Tovars (Id, Name, Id_main, LastPrice, PriceSale) VALUES (1, 'Ролик', 1, 7, 12)",
         "INSERT INTO Tovars (Id, Name, Id_main, LastPrice, PriceSale) VALUES (2, 'Тефлон', 1, 3, 5)",
         "INSERT INTO Tovars (Id, Name, Id_main, LastPrice, PriceSale) VALUES (3, 'Чистка', 2, 0, 30)",
         "INSERT INTO WH (Id, Name) VALUES (1, 'Главный')",
         "INSERT INTO WHInputT (Id, [Date], WH, Type) VALUES (1, #02/01/2026#, 1, 1)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (10, 1, 1, 9, 0, 2, False)"});
    // The batch lies in warehouse 1, so the worker is placed in that warehouse.
    UserWH = 1;
  }
  // The globals go back to zero, and the search maker is removed only after the base class has
  // destroyed the forms.
  void TearDown() override {
    UserWH = 0;
    UserStatus = 0;
    SecondGridTest::TearDown();
    setGoodsSearchMaker(nullptr);
  }
  // Two lines for repair 50 and one for repair 51, worth 2 × 12 = 24, 1 × 30 = 30 and 3 × 5 = 15,
  // or 69 in all. The Init dates rise with the numbers.
  void lines() {
    run({"INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, QTYout, Init) "
         "VALUES (200, 5, 50, 1, 2, 12, 0, #03/01/2026#)",
         "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, QTYout, Init) "
         "VALUES (201, 5, 50, 3, 1, 30, 0, #03/02/2026#)",
         "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, QTYout, Init) "
         "VALUES (202, 5, 51, 2, 3, 5, 0, #03/03/2026#)"});
  }
  myComboBox* groups() { return part<myComboBox>("cbmGroupe"); }
  myComboBox* goods() { return part<myComboBox>("cbmGoods"); }
};

TEST_F(PartsChoiceTest, TheGoodsListFollowsTheGroupAndAddingChargesTheChosenItem) {
  open(frmAppCard::kGoods);
  EXPECT_EQ(listed(groups()), (QStringList{"Детали", "Работы"})) << "a group without goods is not offered";
  // Ticking the box is the command to add a line. With no item chosen it only asks for one.
  f->chNew->setValue(vb::vbChecked);
  EXPECT_EQ(messages(), QStringList{"Выберите деталь/услугу!"});
  dialogs.clear();

  // The first group comes round again at the end, so the list must be seen to change back as well
  // as forward.
  const struct {
    const char* group;
    QStringList goods;
  } cases[] = {{"Детали", {"Ролик", "Тефлон"}}, {"Работы", {"Чистка"}}, {"Детали", {"Ролик", "Тефлон"}}};
  for (const auto& c : cases) {
    // A choice is planted first; otherwise a code of 0 would prove nothing about the change of
    // group.
    goods()->setCode(1);
    testsupport::chooseInList(groups(), QString::fromUtf8(c.group));
    EXPECT_EQ(goods()->Code(), 0) << "a new group empties the goods' choice";
    // The list is examined after the field gets the focus, as a worker would open it.
    goods()->GotFocus();
    EXPECT_EQ(listed(goods()), c.goods) << c.group;
  }
  testsupport::chooseInList(goods(), QStringLiteral("Тефлон"));
  f->chNew->setValue(vb::vbChecked);
  // The new line takes quantity 1 and the sale price 5, not the last purchase price 3.
  EXPECT_EQ(rows("SELECT Id_repair, Tovar, QTY, Price, QTYout FROM AppRepaireTovars"), QStringList{"51|2|1|5|0"});
  EXPECT_EQ(f->fgrWork->Rows(), 3) << "the line and the total row";
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 4), vb::Variant(vb::Today()).toString()) << "the day, without the time";
  // The box unticks itself, so the next tick is again a change and adds another line.
  EXPECT_EQ(f->chNew->Value(), vb::vbUnchecked);
}

// Quantities typed into two lines and then two items added: the page fills again from
// the database after each addition, and what was typed is stored first, journaled once
// and billed with the repair.
TEST_F(PartsChoiceTest, QuantitiesTypedBeforeAnAdditionAreStoredAndBilled) {
  lines();
  open(frmAppCard::kGoods);
  edit(1, 9, QStringLiteral("4"));
  edit(3, 9, QStringLiteral("6"));
  // 4 × 12 + 30 + 6 × 5 = 108, so the total follows the typed quantities before they are saved.
  EXPECT_EQ(hands.column(13).last(), QStringLiteral("108"));
  testsupport::chooseInList(groups(), QStringLiteral("Детали"));
  for (const char* item : {"Тефлон", "Ролик"}) {
    goods()->GotFocus();
    testsupport::chooseInList(goods(), QString::fromUtf8(item));
    f->chNew->setValue(vb::vbChecked);
  }
  EXPECT_EQ(messages(), QStringList());
  EXPECT_EQ(rows("SELECT Id_repair, Tovar, QTY, Price FROM AppRepaireTovars ORDER BY Id"),
            (QStringList{"50|1|4|12", "50|3|1|30", "51|2|6|5", "51|2|1|5", "51|1|1|12"}));
  // The grid was filled twice since the typing, and 4 and 6 are still there because they were
  // stored before each refill. The blank last entry is the total row.
  EXPECT_EQ(hands.column(9), (QStringList{"4", "1", "6", "1", "1", ""}));
  // The two additions bring 5 and 12 on top of 108.
  EXPECT_EQ(hands.column(13).last(), QStringLiteral("125"));
  EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE TextG LIKE 'Установка*' ORDER BY Id"),
            (QStringList{"Установка Ролик кол: 4", "Установка Тефлон кол: 6"}));
  // The bill of each repair: its lines as stored.
  clsCartApp app;
  // Repair 50 comes to 4 × 12 + 30 = 78, and repair 51 to 6 × 5 + 5 + 12 = 47.
  EXPECT_DOUBLE_EQ(app.PriceRepareTotal(50), 78);
  EXPECT_DOUBLE_EQ(app.PriceRepareTotal(51), 47);
  // Nothing is left to write: leaving the page stores nothing more.
  f->tbDoc->setTab(frmAppCard::kCounters);
  // The count would rise if the page still took the quantities for unsaved edits.
  EXPECT_EQ(rows("SELECT Count(*) FROM Jrn WHERE TextG LIKE 'Установка*'"), QStringList{"2"});
}

// Another workstation deleted a line the worker edited: the page is left with the other
// edits stored, the lost one named, and nothing journaled of it.
TEST_F(PartsChoiceTest, AnEditOfALineDeletedElsewhereIsToldAndNotJournaled) {
  // Unlike a line changed elsewhere, which refuses the whole saving, a deleted line costs only its
  // own edit.
  lines();
  open(frmAppCard::kGoods);
  edit(1, 9, QStringLiteral("4"));
  edit(2, 12, QStringLiteral("35"));
  run({"DELETE FROM AppRepaireTovars WHERE Id = 201"});
  f->tbDoc->setTab(frmAppCard::kCounters);
  EXPECT_EQ(messages(), QStringList{"«Чистка»: строка удалена на другом рабочем месте, её изменение не сохранено."});
  // The change of tab is not held back by the lost line.
  EXPECT_EQ(f->tbDoc->Tab(), frmAppCard::kCounters);
  EXPECT_EQ(rows("SELECT Id, QTY, Price FROM AppRepaireTovars ORDER BY Id"), (QStringList{"200|4|12", "202|3|5"}));
  EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE TextG LIKE 'Установка*'"), QStringList{"Установка Ролик кол: 4"});
}

TEST_F(PartsChoiceTest, ANameNotInTheListEntersTheCatalogueUnderTheChosenGroup) {
  open(frmAppCard::kGoods);
  // NotInList is called directly, as the combo raises it for a text it cannot find. Without a
  // group the new item would have no place, so the text is cleared and nothing is asked.
  goods()->setText(QStringLiteral("Шестерня"));
  goods()->NotInList();
  EXPECT_EQ(messages(), QStringList{"Выберите группу!"});
  EXPECT_EQ(goods()->Text(), QString());
  dialogs.clear();

  testsupport::chooseInList(groups(), QStringLiteral("Детали"));
  goods()->GotFocus();
  goods()->setText(QStringLiteral("Шестерня"));
  dialogs.answer(vb::vbNo);
  goods()->NotInList();
  // After "no" the catalogue still has its three items and the typed name stays in the field, so
  // the same event can be repeated with "yes".
  EXPECT_EQ(rows("SELECT Count(*) FROM Tovars"), QStringList{"3"});
  dialogs.answer(vb::vbYes);
  goods()->NotInList();
  EXPECT_EQ(messages(), (QStringList{"Добавить в базу позицию  \"Шестерня\" ?", "Добавить в базу позицию  \"Шестерня\" ?"}));
  // The combo already holds the new item's number, which is used to find the row. Id_main 1 is the
  // group Детали.
  EXPECT_EQ(rows("SELECT Name, Id_main, Id_unit, LastPrice FROM Tovars WHERE Id = " + QString::number(goods()->Code())),
            QStringList{"Шестерня|1|0|0"});
  EXPECT_EQ(goods()->Text(), QStringLiteral("Шестерня"));
}

TEST_F(PartsChoiceTest, AnItemFoundBySearchChoosesItsGroupAndItself) {
  open(frmAppCard::kGoods);
  auto* seek = part<SeekTovar>("stWork");
  ASSERT_TRUE(seek->Visible());
  seek->txtSeek->setText(QStringLiteral("Тефл"));
  seek->FillSeek(false);
  // One header row and one match.
  ASSERT_EQ(seek->GridRows(), 2);
  seek->fgrSeek->setRow(1);
  seek->fgrSeek_Click();
  // Choosing a match folds the search box back to its resting height.
  EXPECT_EQ(seek->Height(), GoodsSearchBox::InitHeight());
  EXPECT_EQ(QString::number(groups()->Code()) + "|" + groups()->Text(), QStringLiteral("1|Детали"));
  // A change of group empties the goods' choice, so the item can stand here only if it was set
  // after its group.
  EXPECT_EQ(QString::number(goods()->Code()) + "|" + goods()->Text(), QStringLiteral("2|Тефлон"));
  f->chNew->setValue(vb::vbChecked);
  EXPECT_EQ(rows("SELECT Tovar FROM AppRepaireTovars"), QStringList{"2"});
}

// Checks the switch to the view by repair and back, and that the view is not remembered between
// visits to the page.
TEST_F(PartsChoiceTest, TheViewByRepairSumsEachRepairAndOnlyShows) {
  lines();
  open(frmAppCard::kGoods);
  EXPECT_EQ(hands.column(13), (QStringList{"24", "30", "15", "69"}));
  EXPECT_EQ(hands.column(8), (QStringList{"Ролик", "Чистка    ", "Тефлон", ""})) << "a work marked as one";
  auto* sums = part<vb::CheckBox>("chSum");
  sums->setValue(vb::vbChecked);
  // The numbering restarts with each repair, and the blank entries are the rows of the repairs'
  // sums.
  EXPECT_EQ(hands.column(1), (QStringList{"1", "2", "", "1", ""}));
  // 24 + 30 = 54 closes the first repair and 15 the second; there is no grand total in this view.
  EXPECT_EQ(hands.column(13), (QStringList{"24", "30", "54", "15", "15"}));
  EXPECT_FALSE(hands.column(12).contains(QStringLiteral("ИТОГО")));
  EXPECT_FALSE(f->cmbDoc[4]->Visible());
  EXPECT_FALSE(f->cmbDoc[frmAppCard::kIssue]->Visible());
  EXPECT_FALSE(f->chNew->Visible());
  click(1, 9);
  f->fgrWork_DblClick();
  EXPECT_FALSE(f->txtWork[0]->Visible()) << "the view by repair edits nothing";

  sums->setValue(vb::vbUnchecked);
  EXPECT_EQ(hands.column(12).last(), QStringLiteral("ИТОГО"));
  EXPECT_TRUE(f->cmbDoc[4]->Visible());
  EXPECT_TRUE(f->cmbDoc[frmAppCard::kIssue]->Visible());

  // The page opens in the plain view whatever it was left in.
  sums->setValue(vb::vbChecked);
  f->tbDoc->setTab(frmAppCard::kCounters);
  f->tbDoc->setTab(frmAppCard::kGoods);
  // The box was ticked when the page was left, so the page itself must have cleared it on return.
  EXPECT_EQ(sums->Value(), vb::vbUnchecked);
  EXPECT_EQ(hands.column(12).last(), QStringLiteral("ИТОГО"));
}

TEST_F(PartsChoiceTest, ThePopupsTellTheStockAndOpenTheBatchHistory) {
  lines();
  open(frmAppCard::kGoods);
  f->cmbDoc_Click(frmAppCard::kIssue);
  ASSERT_EQ(rows("SELECT QTYout FROM AppRepaireTovars WHERE Id = 200"), QStringList{"2"});
  dialogs.clear();

  QStringList shown;
  notePopup(shown);
  f->fgrWork->setRow(1);
  f->fgrWork_MouseDown(vb::vbRightButton, 0, 1, 0);
  EXPECT_TRUE(shown.contains(QStringLiteral("На складе: 7"))) << shown.join(u'/').toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Удалить (нет)"))) << "a line with goods issued stays";

  // An issue row: its item's stock, and the batch history for an administrator only.
  for (int status : {2, 1}) {
    UserStatus = static_cast<std::int16_t>(status);
    shown.clear();
    pressOnCell(secondGrid(*f), 1, 6, Qt::RightButton);
    EXPECT_EQ(shown, status == 1 ? (QStringList{"На складе: 7", "История партии", "Удалить"})
                                 : (QStringList{"На складе: 7", "Удалить"}));
  }
  // The popup notes the row's batch as it opens: nothing has been chosen yet, and batch 10 is
  // already set.
  EXPECT_EQ(HistoryParty, 10);
  notePopup(shown, QStringLiteral("История партии"));
  pressOnCell(secondGrid(*f), 1, 6, Qt::RightButton);
  // The chosen item does its work from the timer's handler, which is called here directly so that
  // the test need not wait.
  f->tmWork_Timer();
  EXPECT_EQ(messages(), QStringList{"«История партии» пока не входит в эту версию программы."});
}

// Takes pictures for a person to look at. The steps build on each other, so each picture shows the
// state left by those before it.
TEST_F(PartsChoiceTest, PartsAndStatesAsAWorkerSeesThem) {
  if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "only under a real display with KARVO_SCREENSHOT_DIR";
  lines();
  run({"UPDATE AppRepair SET Id_state = 101, Date_state = #03/02/2026 09:00# WHERE Id = 50",
       "INSERT INTO AppRepairStates (Id, Id_main, Id_state, Date_start, Worker_state, Remark) "
       "VALUES (900, 50, 101, #03/02/2026 09:00#, 3, 'ждём ролик')"});
  open(frmAppCard::kGoods);
  f->cmbDoc_Click(frmAppCard::kIssue);
  testsupport::chooseInList(groups(), QStringLiteral("Детали"));
  EXPECT_TRUE(testsupport::shoot(*f, QStringLiteral("frmAppCard_parts.png")));
  part<vb::CheckBox>("chSum")->setValue(vb::vbChecked);
  EXPECT_TRUE(testsupport::shoot(*f, QStringLiteral("frmAppCard_parts_by_repair.png")));
  f->tbDoc->setTab(frmAppCard::kStates);
  EXPECT_TRUE(testsupport::shoot(*f, QStringLiteral("frmAppCard_states.png")));
  // Opens the worker list on the history row and leaves it open for the last picture.
  secondGrid(*f)->setRow(1);
  secondGrid(*f)->MouseDown(vb::vbLeftButton, 0, testsupport::cellX(secondGrid(*f), 7), 0);
  secondGrid(*f)->DblClick();
  EXPECT_TRUE(testsupport::shoot(*f, QStringLiteral("frmAppCard_states_worker_list.png")));
}

}  // namespace
