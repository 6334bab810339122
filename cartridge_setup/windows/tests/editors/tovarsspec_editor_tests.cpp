// The TovarsSpec editor of a cartridge model: opening without a model or without
// TovarsSpec, edits stored under the model they belong to, the one active
// TovarsSpec of a type, the template choosers, the model search, what a worker who
// is not an administrator sees, the add chains and the deletion questions.
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "cartridge_setup/SpecLists.h"
#include "cartridge_setup/windows/frmCartSpec.h"
#include "foundation/Settings.h"
#include "foundation/ui/myComboBox.h"

namespace {

// Fixture for frmCartSpec, whose upper grid fgrWork lists the TovarsSpec rows of a model and whose
// lower grid fgrAdd lists the lines of the one shown. Tests set parameters, call open() and then
// use the helpers below, which call the form's own handlers. The inherited click, type and choose
// are not bound to this form, so they must not be used here.
class frmCartSpecTest : public EditorTest {
 protected:
  // The numbers are picked to be told apart. Toner has last price 8, selling price 15 and a batch
  // at 10, so a cost of 10 can come from the batch alone. Model 6 has no TovarsSpec, and model 7
  // carries an apostrophe for the search test.
  void SetUp() override {
    EditorTest::SetUp();
    vb::Forms::registerForm<frmCartSpec>();
    // Two models of HP with a refill and a rebuild; CE285A has the active refill #1 with
    // toner and the refill work, and an inactive refill #2.
    run({"INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')", "INSERT INTO CartType (Id, Name) VALUES (1, 'Лазерный')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (5, 'CE285A', 1, 1)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (6, 'Q2612A', 1, 1)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (7, 'TK''1140 Kyocera', 1, 1)",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (1, 'Заправка')",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (2, 'Восстановление')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Тонеры', 'Товар')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (2, 'Работы', 'Работа')",
         "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'шт')", "INSERT INTO TovarsUnit (Id, Name) VALUES (2, 'г')",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, PriceSale) VALUES (1, 'Тонер', 1, 2, 8, 15)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, PriceSale) VALUES (2, 'Чип', 1, 1, 7, 0)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, PriceSale) VALUES (3, 'Заправка', 2, 1, 0, 300)",
         "INSERT INTO WH (Id, Name) VALUES (1, 'Склад')",
         "INSERT INTO WHInputT (Id, [Date], WH, Type) VALUES (1, #05/01/2024#, 1, 3)",
         "INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Price, Closed) VALUES (1, 1, 50, 0, 10, False)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price, PriceVK, Remark) "
         "VALUES (10, 5, 1, 1, 1, 900, 1000, 'Основная')",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price, PriceVK) VALUES (11, 5, 1, 2, 2, 0, 0)",
         "INSERT INTO TovarSpecContent (Id, Id_main, Id_tovar, QTY, PriceOut, Active) VALUES (20, 10, 1, 60, 15, 1)",
         "INSERT INTO TovarSpecContent (Id, Id_main, Id_tovar, QTY, PriceOut, Active) VALUES (21, 10, 3, 1, 300, 1)"});
  }

  // The editor as the main window opens it on the model last shown.
  frmCartSpec& open(std::int32_t model = 5, const QString& name = QStringLiteral("CE285A")) {
    // Parameters 9 and 10 hold the Id and the name of the model last shown. They must be set
    // before the form is fetched and activated; Id 0 with an empty name stands for no model.
    SetPar(9, QString::number(model));
    SetPar(10, name);
    f = &vb::Forms::get<frmCartSpec>();
    f->Form_Activate();
    return *f;
  }
  // Each grid has its own pair of handlers. The mouse-down gets an x inside the wanted column, and
  // the click follows it as with a real mouse. A grid other than fgrWork is taken for fgrAdd.
  void clickIn(vb::FlexGrid* grid, int row, int col) {
    grid->setRow(row);
    const double x = testsupport::cellX(grid, col);
    if (grid == f->fgrWork) {
      f->fgrWork_MouseDown(vb::vbLeftButton, 0, x, 0);
      f->fgrWork_Click();
    } else {
      f->fgrAdd_MouseDown(vb::vbLeftButton, 0, x, 0);
      f->fgrAdd_Click();
    }
  }
  // EditRecord works on the cell clicked last, so the click has to come first; it decides both the
  // grid and the column.
  void edit(vb::FlexGrid* grid, int row, int col) {
    clickIn(grid, row, col);
    f->EditRecord();
  }
  // Replaces the whole text and sends one key to the handler. A refused value leaves the editor
  // open, so a second typeIn corrects it without another edit().
  void typeIn(const QString& text, int key = vb::vbKeyReturn) {
    f->txtWork->setText(text);
    f->txtWork_KeyDown(key, 0);
  }
  // Chooses the row of the open list editor that reads the text.
  static void chooseIn(GridListEditor& list, const QString& text) {
    // A failed ASSERT leaves this helper and not the test that called it, so the lines after a
    // failed choice still run and may report further failures.
    ASSERT_TRUE(list.control()->Visible()) << text.toStdString();
    testsupport::chooseInList(list.core(), text);
  }
  // Starts at row 1 to pass over the header, so a grid without data gives an empty list.
  static QStringList cells(vb::FlexGrid* grid, int col) {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) out << grid->TextMatrix(r, col);
    return out;
  }
  // Ticks "Добавить"; the add menu shows its items to `inMenu`, which may choose one.
  void tickAdd(std::function<void(frmCartSpec&)> inMenu) {
    // The runner is set before the box is ticked, because ticking raises the menu. If the form
    // refuses before that, the callback does not run, and a test can tell so by a flag.
    vb::Menu::setPopupRunner([this, inMenu](vb::Menu&) { inMenu(*f); });
    f->chNew->setValue(vb::vbChecked);
  }
  // Fills the chooser as a choice would and calls its handler, which is what saves the old model
  // and loads the new one.
  void chooseModel(std::int32_t id, const QString& name) {
    f->cbmCart->setCode(id);
    f->cbmCart->setText(name);
    f->cbmCart_Find();
  }

  // Valid from open() until the form is closed or destroyed; "Ok" without an error closes it.
  frmCartSpec* f = nullptr;
};

// menuShown stays false because the question about the model comes before the menu, and the tick
// is taken back.
TEST_F(frmCartSpecTest, WithoutAModelTheListIsEmptyAndAddingAsksForOne) {
  open(0, QString());
  EXPECT_EQ(f->Caption(), "Спецификации картриджей");
  EXPECT_EQ(f->fgrWork->Rows(), 1);
  bool menuShown = false;
  tickAdd([&](frmCartSpec&) { menuShown = true; });
  EXPECT_EQ(messages(), QStringList{"Выберите картридж!"});
  EXPECT_FALSE(menuShown);
  EXPECT_EQ(f->chNew->Value(), vb::vbUnchecked);
}

// Looking at a model leaves a journal row even when there is nothing to list. shownSpec() is 0
// when no TovarsSpec is shown, and the cost is a plain "0" and not an empty text.
TEST_F(frmCartSpecTest, AModelWithoutTovarsSpecRowsShowsNoLinesAndCostZeroAndItsViewIsJournaled) {
  open(6, QStringLiteral("Q2612A"));
  EXPECT_EQ(f->fgrWork->Rows(), 1);
  EXPECT_EQ(f->fgrAdd->Rows(), 1);
  EXPECT_EQ(f->shownSpec(), 0);
  EXPECT_EQ(f->txtSum->Text(), "0");
  EXPECT_EQ(rows("SELECT DocId, DocType, TextG FROM Jrn"), QStringList{"6|16|Просмотр "});
}

TEST_F(frmCartSpecTest, TheModelsTovarsSpecRowsAndTheFirstOnesLinesAreListedWithTheirCost) {
  open();
  EXPECT_EQ(cells(f->fgrWork, 3), (QStringList{"Заправка", "Заправка"}));
  EXPECT_EQ(cells(f->fgrWork, 6), (QStringList{"АКТИВНА", "НЕАКТИВНА"}));
  // The first row is shown without a click, and the upper grid is the one that the buttons act on
  // at the start.
  EXPECT_EQ(f->shownSpec(), 10);
  EXPECT_EQ(f->EditTarget, frmCartSpec::kSpecs);
  // By group: the work at its selling price, marked and with no stock; 60 g of toner at
  // 10 from its one batch, 50 g in stock.
  EXPECT_EQ(cells(f->fgrAdd, 5), (QStringList{"Заправка    ", "Тонер"}));
  EXPECT_EQ(cells(f->fgrAdd, 6), (QStringList{"шт", "г"}));
  EXPECT_EQ(cells(f->fgrAdd, 8), (QStringList{"300", "10"}));
  EXPECT_EQ(cells(f->fgrAdd, 10), (QStringList{"300", "600"}));
  EXPECT_EQ(cells(f->fgrAdd, 11), (QStringList{"", "50"}));
  EXPECT_EQ(cells(f->fgrAdd, 12), (QStringList{"Да", "Да"}));
  // 1 × 300 for the work and 60 × 10 for the toner. All 60 g are priced from the batch although it
  // holds just 50 g.
  EXPECT_EQ(f->txtSum->Text(), "900");
}

// One price and one quantity are edited and no "Ok" is pressed: choosing another model is the
// save. The edits and their journal rows must go to model 5, which was shown, and not to model 6,
// which was chosen.
TEST_F(frmCartSpecTest, EditsAreStoredUnderThePreviousModelWhenAnotherIsChosen) {
  open();
  // Prices: a point is a comma, a text refused with the editor left open.
  edit(f->fgrWork, 1, 8);
  ASSERT_TRUE(f->txtWork->Visible());
  typeIn("abc");
  EXPECT_EQ(messages(), QStringList{"Цена должна быть числовой!"});
  EXPECT_TRUE(f->txtWork->Visible());
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 8), "900");
  typeIn("950.5");
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 8), "950,5");
  edit(f->fgrAdd, 2, 7);
  typeIn("x");
  EXPECT_EQ(messages().last(), "Значение должно быть числовым!");
  // The toner line becomes 70 × 10, so the cost goes from 900 to 300 + 700 = 1000. The price of
  // the TovarsSpec, typed as 950,5, is a separate value and does not follow it.
  typeIn("70");
  EXPECT_EQ(f->txtSum->Text(), "1000");
  chooseModel(6, QStringLiteral("Q2612A"));
  // Doubling turns 950.5 into the whole number 1901, so the comparison does not depend on the
  // decimal sign.
  EXPECT_EQ(one("SELECT Price * 2 FROM TovarsSpec WHERE Id = 10"), "1901");
  EXPECT_EQ(one("SELECT QTY FROM TovarSpecContent WHERE Id = 20"), "70");
  // Both changes are in the journal of the model they belong to.
  EXPECT_EQ(rows("SELECT DocId FROM Jrn WHERE TextG Like 'Ред*' ORDER BY Id"), (QStringList{"5", "5"}));
  EXPECT_EQ(ReadPar(9, vb::Variant(0)), "6");
  EXPECT_EQ(ReadPar(10, vb::Variant(QString())), "Q2612A");
  EXPECT_EQ(f->fgrWork->Rows(), 1);
}

// The rule holds per model and type: one active refill and one active rebuild may stand side by
// side, two active refills may not. Both ways to break it are tried, by the status and by the
// type.
TEST_F(frmCartSpecTest, ASecondActiveTovarsSpecOfATypeIsRefusedAndTheListReopens) {
  run({"INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (12, 5, 2, 1, 1)"});
  open();
  // Sorted by the type's name and then by version: the rebuild 12 in row 1, the refills 10 and 11
  // in rows 2 and 3. The row numbers below follow from this.
  ASSERT_EQ(cells(f->fgrWork, 0), (QStringList{"12", "10", "11"}));
  // The inactive refill made active.
  edit(f->fgrWork, 3, 6);
  chooseIn(*f->cbmWork1, QStringLiteral("АКТИВНА"));
  EXPECT_EQ(messages(), QStringList{"Уже есть спецификация 'Заправка' с активным статусом"});
  EXPECT_TRUE(f->cbmWork1->control()->Visible());
  // Not just the box but its dropped list is open again, so the worker can choose another status
  // right away.
  EXPECT_TRUE(f->cbmWork1->core()->fgrSeek()->isVisibleTo(f));
  EXPECT_EQ(f->fgrWork->TextMatrix(3, 6), "НЕАКТИВНА");
  // The active rebuild made a refill.
  edit(f->fgrWork, 1, 3);
  chooseIn(*f->cbmWork0, QStringLiteral("Заправка"));
  // Messages add up within the test, so 2 means one new refusal. The same 2 further down proves
  // that the last change was accepted without a message.
  EXPECT_EQ(messages().size(), 2);
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 3), "Восстановление");
  // Switched off by hand first, the other may be activated.
  edit(f->fgrWork, 2, 6);
  // Status 3 on the old refill frees the place of the active one, and the check then looks at the
  // grid as edited, before anything has been saved with "Ok".
  chooseIn(*f->cbmWork1, QStringLiteral("ОТКЛЮЧЕНА"));
  edit(f->fgrWork, 3, 6);
  chooseIn(*f->cbmWork1, QStringLiteral("АКТИВНА"));
  EXPECT_EQ(messages().size(), 2);
  f->cmbDoc_Click(frmCartSpec::kOk);
  EXPECT_EQ(rows("SELECT Id, Id_status FROM TovarsSpec WHERE Id_main = 5 ORDER BY Id"),
            (QStringList{"10|3", "11|1", "12|1"}));
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmCartSpec")));
}

// Parameters 11 and 12 keep the template model. With no TovarsSpec to copy, the two template items
// are hidden and just the plain one is left. The chooser reads as type name, "#" and version, such
// as "Заправка # 1".
TEST_F(frmCartSpecTest, TheTemplateChooserShowsTheFirstTovarsSpecOrNoneAndTheAddMenuFollows) {
  struct Case {
    std::int32_t templateModel;
    const char* name;
    const char* tovarsSpecShown;
    bool templateItems;
  } cases[] = {{6, "Q2612A", "Спецификации отсутсвуют", false}, {5, "CE285A", "Заправка # 1", true}};
  for (const Case& c : cases) {
    SetPar(11, QString::number(c.templateModel));
    SetPar(12, QString::fromUtf8(c.name));
    open(6, QStringLiteral("Q2612A"));
    EXPECT_EQ(f->cbmSpecP->Text(), QString::fromUtf8(c.tovarsSpecShown));
    QStringList offered;
    // The callback chooses nothing, which is the same as the worker dismissing the menu.
    tickAdd([&](frmCartSpec& w) {
      for (vb::Menu* item : w.mnuAddNew->items())
        if (item->Visible()) offered << item->Caption();
    });
    QStringList expected{"Добавить новую спецификацию"};
    if (c.templateItems) expected << "Добавить спецификацию по шаблону" << "Добавить все активные спецификации шаблона";
    EXPECT_EQ(offered, expected) << c.name;
    // Dismissed, the menu leaves the add mode.
    EXPECT_EQ(f->chNew->Value(), vb::vbUnchecked);
    vb::Forms::destroyAll();
  }
  // The template button takes the model shown.
  open();
  f->cmbDoc_Click(frmCartSpec::kTemplate);
  EXPECT_EQ(f->cbmSpecP->Text(), "Заправка # 1");
  EXPECT_EQ(ReadPar(11, vb::Variant(0)), "5");
}

// The copy is not a twin of its source. Version 4 becomes 1, the first of its type in model 6, the
// active status 1 becomes 2, and the remark names the template model.
TEST_F(frmCartSpecTest, AChosenTemplateTovarsSpecIsCopiedWithItsLinesAfterTheQuestion) {
  run({"INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (12, 5, 2, 4, 1)",
       "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, PriceOut, Active) VALUES (12, 2, 1, 0, 1)"});
  SetPar(11, QStringLiteral("5"));
  SetPar(12, QStringLiteral("CE285A"));
  open(6, QStringLiteral("Q2612A"));
  // The list has to be opened before it can be searched. The row is then found by the type's name
  // and chosen with a mouse-down, as a worker would.
  f->cbmSpecP->FlexOpen();
  const int row = FlexFindRow(f->cbmSpecP->fgrSeek(), 2, QStringLiteral("Восстановление"));
  ASSERT_GE(row, 0);
  f->cbmSpecP->fgrSeek()->setRow(row);
  f->cbmSpecP->fgrSeek_MouseDown(vb::vbLeftButton, 0, 0, 0);
  EXPECT_EQ(f->cbmSpecP->Text(), "Восстановление # 4");
  // Queued before the tick, because ticking raises the menu, the menu item asks, and the answer is
  // needed inside that one call.
  dialogs.answer(vb::vbYes);
  tickAdd([](frmCartSpec& w) { w.mnuAddSpecP->trigger(); });
  EXPECT_EQ(messages(), QStringList{"Подтверждаете добавление спецификации Восстановление # 4 картриджа CE285A?"});
  EXPECT_EQ(rows("SELECT Id_type, Version, Id_status, Remark FROM TovarsSpec WHERE Id_main = 6"),
            QStringList{"2|1|2|Шаблон: CE285A"});
  EXPECT_EQ(cells(f->fgrWork, 3), QStringList{"Восстановление"});
  EXPECT_EQ(cells(f->fgrAdd, 5), QStringList{"Чип"});
  EXPECT_EQ(f->chNew->Value(), vb::vbUnchecked);
}

// Clicking the row already shown must not bring back the old lines over the edits. Grid row 1 is
// the work with line Id 21 and row 2 the toner with Id 20, so ordered by Id the table reads "60|0"
// and then "45|1".
TEST_F(frmCartSpecTest, ClickingTheShownTovarsSpecKeepsItsLineEdits) {
  open();
  edit(f->fgrAdd, 1, 7);
  typeIn("45");
  edit(f->fgrAdd, 2, 12);
  chooseIn(*f->cbmWork1, QStringLiteral("Нет"));
  clickIn(f->fgrWork, 1, 3);
  EXPECT_EQ(f->shownSpec(), 10);
  EXPECT_EQ(cells(f->fgrAdd, 7), (QStringList{"45", "60"}));
  EXPECT_EQ(cells(f->fgrAdd, 12), (QStringList{"Да", "Нет"}));
  EXPECT_EQ(rows("SELECT QTY, Active FROM TovarSpecContent ORDER BY Id"), (QStringList{"60|0", "45|1"}));
  // Another one shows its own lines.
  clickIn(f->fgrWork, 2, 3);
  // TovarsSpec 11 has no lines, so the lower grid is left with its header.
  EXPECT_EQ(f->shownSpec(), 11);
  EXPECT_EQ(f->fgrAdd->Rows(), 1);
}

// By the time the text editor loses the focus, the mouse-down has already turned to the other
// grid. The text must still go to the grid and cell where the editor was opened, so that place has
// to be remembered apart from the current grid.
TEST_F(frmCartSpecTest, LeavingTheTextEditorWritesIntoTheGridItWasOpenedOn) {
  open();
  edit(f->fgrAdd, 2, 7);
  f->txtWork->setText(QStringLiteral("61"));
  // The worker clicks the list above: the editor loses the focus after the mouse-down.
  f->fgrWork_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(f->fgrWork, 7), 0);
  f->txtWork->LostFocus();
  EXPECT_FALSE(f->txtWork->Visible());
  EXPECT_EQ(f->fgrAdd->TextMatrix(2, 7), "61");
  // Row 2 and column 7 exist in the upper grid too, so a value sent to the wrong grid would show
  // up here.
  EXPECT_NE(f->fgrWork->TextMatrix(2, 7), "61");
  // Emptied, it writes nothing.
  edit(f->fgrAdd, 1, 7);
  f->txtWork->setText(QString());
  f->txtWork->LostFocus();
  // An emptied editor is taken as no change: the quantity stays 1 and does not become empty or 0.
  EXPECT_EQ(f->fgrAdd->TextMatrix(1, 7), "1");
}

// A model is found when its name holds all the words, in any order and case. The quote must not
// break the query, and "?" and "[Q]" are plain characters: as wildcards "2?12" would find Q2612A,
// and so would "[Q]".
TEST_F(frmCartSpecTest, TheModelSearchTakesThreeWordsAsTheyStand) {
  struct Case {
    const char* typed;
    const char* cut;       // the box's text after a fourth word, nullptr when searched
    QStringList found;
  } cases[] = {{"a b c d", "a b c", {}},
               {"285 ce", nullptr, {"CE285A"}},
               {"TK'1140", nullptr, {"TK'1140 Kyocera"}},
               {"kyocera 1140 tk'", nullptr, {"TK'1140 Kyocera"}},
               {"2?12", nullptr, {}},
               {"[Q]", nullptr, {}}};
  for (const Case& c : cases) {
    const cartridge_setup::specedit::ModelSeek seek = cartridge_setup::specedit::SeekModels(QString::fromUtf8(c.typed));
    // A fourth word gives no query but the text to put back into the box, here "a b c", and the
    // search waits for the next key.
    if (c.cut) {
      EXPECT_FALSE(seek.query.has_value()) << c.typed;
      EXPECT_EQ(seek.cut.value_or(QString()), QString::fromUtf8(c.cut)) << c.typed;
      continue;
    }
    ASSERT_TRUE(seek.query.has_value()) << c.typed;
    QStringList found;
    // Field 1 of the joined row is the model's name; field 0 before it is not compared.
    for (const QString& row : rows(seek.query->sql, seek.query->params)) found << row.section(u'|', 1, 1);
    EXPECT_EQ(found, c.found) << c.typed;
  }
  // Blanks alone hold no word, so there is no query that would list every model.
  EXPECT_FALSE(cartridge_setup::specedit::SeekModels(QStringLiteral("  ")).query.has_value());

  // In the window: the fourth word is cut, Space searches, a found row is chosen.
  open(6, QStringLiteral("Q2612A"));
  f->txtSeek->setText(QStringLiteral("ce 285 hp laser"));
  int space = vb::vbKeySpace;
  f->txtSeek_KeyDown(space, 0);
  // The first Space cuts the text and shows no list. The second, with two words, searches.
  EXPECT_EQ(f->txtSeek->Text(), "ce 285 hp");
  EXPECT_FALSE(f->fgrSeek->Visible());
  f->txtSeek->setText(QStringLiteral("ce 285"));
  f->txtSeek_KeyDown(space, 0);
  ASSERT_TRUE(f->fgrSeek->Visible());
  EXPECT_EQ(cells(f->fgrSeek, 1), QStringList{"CE285A"});
  f->fgrSeek->setRow(1);
  // Choosing a found row does the same as the model chooser: the model becomes 5, its first
  // TovarsSpec is shown and parameter 9 is written.
  f->fgrSeek_Click();
  EXPECT_FALSE(f->fgrSeek->Visible());
  EXPECT_EQ(f->cbmCart->Code(), 5);
  EXPECT_EQ(f->shownSpec(), 10);
  EXPECT_EQ(ReadPar(9, vb::Variant(0)), "5");
}

// Prices are hidden in two ways: grid columns get width 0, and boxes, buttons and labels are made
// invisible. A new price column or field has to be added to both the form and these lists.
TEST_F(frmCartSpecTest, AWorkerWhoIsNotAnAdministratorSeesNoPricesOrCosts) {
  UserStatus = 2;
  open();
  // Needed for the isVisible() checks, which would be false for any control of a form not shown
  // and so prove nothing.
  f->Show();
  for (int col : {8, 9}) EXPECT_EQ(f->fgrWork->ColWidth(col), 0) << col;
  for (int col : {8, 9, 10}) EXPECT_EQ(f->fgrAdd->ColWidth(col), 0) << col;
  for (QWidget* w : std::initializer_list<QWidget*>{f->txtSum, f->frPrice, f->cmbDoc[frmCartSpec::kJournal],
                                                    f->cmbDoc[frmCartSpec::kPrices], f->lbWork[6], f->lbWork[7]})
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  // The administrator's.
  vb::Forms::destroyAll();
  UserStatus = 1;
  open();
  f->Show();
  EXPECT_GT(f->fgrWork->ColWidth(8), 0);
  EXPECT_TRUE(f->txtSum->isVisible());
  EXPECT_TRUE(f->lbWork[7]->isVisible());
}

// The chain runs type, version, status, remark, and the row is stored after the last one. Prices
// are not asked and start at 0.
TEST_F(frmCartSpecTest, ANewTovarsSpecIsAskedTypeVersionStatusAndRemarkAndTheNextBegins) {
  open();
  tickAdd([](frmCartSpec& w) { w.mnuAddSpec->trigger(); });
  ASSERT_EQ(f->fgrWork->Rows(), 4);
  EXPECT_EQ(f->fgrWork->TextMatrix(3, 1), "3");
  chooseIn(*f->cbmWork0, QStringLiteral("Заправка"));
  // The next version of the type is proposed.
  ASSERT_TRUE(f->txtWork->Visible());
  // Versions 1 and 2 of the refill exist, so 3 is proposed once the type is known.
  EXPECT_EQ(f->txtWork->Text(), "3");
  typeIn("3");
  chooseIn(*f->cbmWork1, QStringLiteral("НЕАКТИВНА"));
  EXPECT_EQ(f->fgrWork->TextMatrix(3, 8), "0");
  typeIn("Новая");
  EXPECT_EQ(rows("SELECT Id_type, Version, Id_status, Price, PriceVK, Remark FROM TovarsSpec WHERE Id_main = 5 AND "
                 "Version = 3"),
            QStringList{"1|3|2|0|0|Новая"});
  // Column 0 holds the Id; it is filled once the row is stored, which is how a stored row differs
  // from one still waiting.
  EXPECT_NE(f->fgrWork->TextMatrix(3, 0), "");
  // The next new row waits with its type list open; unticking removes it.
  EXPECT_EQ(f->fgrWork->Rows(), 5);
  EXPECT_TRUE(f->cbmWork0->control()->Visible());
  // Five rows are the header, two old ones, the stored one and the waiting one. Unticking drops
  // the waiting one, and the table keeps 3 rows, since nothing was written for it.
  f->chNew->setValue(vb::vbUnchecked);
  EXPECT_EQ(f->fgrWork->Rows(), 4);
  EXPECT_EQ(one("SELECT Count(*) FROM TovarsSpec"), "3");
}

// The line goes to the TovarsSpec shown, number 10. The chain runs group, item, quantity; the unit
// comes with the item, and the line is stored active without being asked.
TEST_F(frmCartSpecTest, ANewLineIsAskedGroupItemAndQuantityAndStoredActive) {
  open();
  tickAdd([](frmCartSpec& w) { w.mnuAddGoods->trigger(); });
  ASSERT_EQ(f->fgrAdd->Rows(), 4);
  chooseIn(*f->cbmWork0, QStringLiteral("Тонеры"));
  chooseIn(*f->cbmWork1, QStringLiteral("Чип"));
  EXPECT_EQ(f->fgrAdd->TextMatrix(3, 6), "шт");
  ASSERT_TRUE(f->txtWork->Visible());
  typeIn("2");
  EXPECT_EQ(rows("SELECT Id_main, Id_tovar, QTY, Active FROM TovarSpecContent WHERE Id_tovar = 2"),
            QStringList{"10|2|2|1"});
  EXPECT_EQ(f->fgrAdd->TextMatrix(3, 12), "Да");
  EXPECT_TRUE(f->cbmWork0->control()->Visible());  // the next line begins
  f->chNew->setValue(vb::vbUnchecked);
  // The header and three lines are left: the waiting line is gone, the stored one stays, and the
  // journal has one entry for the addition.
  EXPECT_EQ(f->fgrAdd->Rows(), 4);
  EXPECT_EQ(f->fgrAdd->TextMatrix(3, 5), "Чип");
  EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE TextG Like 'Доб*'").size(), 1);
}

// One button deletes from either grid, and the grid clicked last decides which. The clicks before
// each deletion are therefore part of the test and not mere positioning.
TEST_F(frmCartSpecTest, DeletingAsksAboutTheLineOrTheTovarsSpecAndNoKeepsIt) {
  open();
  // A line.
  clickIn(f->fgrAdd, 2, 5);
  dialogs.answer(vb::vbNo);
  f->cmbDoc_Click(frmCartSpec::kDelete);
  EXPECT_EQ(messages(), QStringList{"Потверждаете удаление комплектующей Тонер в кол: 60?"});
  // After No the header and both lines are still there; the second press asks again and gets Yes.
  EXPECT_EQ(f->fgrAdd->Rows(), 3);
  dialogs.answer(vb::vbYes);
  f->cmbDoc_Click(frmCartSpec::kDelete);
  EXPECT_EQ(f->fgrAdd->Rows(), 2);
  EXPECT_EQ(rows("SELECT Id FROM TovarSpecContent"), QStringList{"21"});
  // The TovarsSpec with its lines.
  clickIn(f->fgrWork, 1, 3);
  dialogs.answer(vb::vbYes);
  f->cmbDoc_Click(frmCartSpec::kDelete);
  EXPECT_EQ(messages().last(), "Потверждаете удаление спецификации Заправка № 1?");
  EXPECT_EQ(rows("SELECT Id FROM TovarsSpec"), QStringList{"11"});
  EXPECT_EQ(rows("SELECT Id FROM TovarSpecContent"), QStringList());
  EXPECT_EQ(cells(f->fgrWork, 0), QStringList{"11"});
  EXPECT_EQ(f->shownSpec(), 11);
}

// Model 6 exists but has no TovarsSpec, so prices ask for one. With no model at all, properties
// ask for the model.
TEST_F(frmCartSpecTest, PropertiesAndPricesNeedAModelAndATovarsSpec) {
  open(6, QStringLiteral("Q2612A"));
  f->cmbDoc_Click(frmCartSpec::kPrices);
  EXPECT_EQ(messages(), QStringList{"Выберите спецификацию!"});
  vb::Forms::destroyAll();
  open(0, QString());
  f->cmbDoc_Click(frmCartSpec::kProperties);
  EXPECT_EQ(messages().last(), "Выберите картридж!");
}

}  // namespace

namespace {

// A picture of the window for a person to look at.
TEST_F(frmCartSpecTest, ScreenshotForReview) {
  if (screenshotDir().isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  // The template parameters are set before opening, so the template chooser is filled in the
  // picture.
  SetPar(11, QStringLiteral("5"));
  SetPar(12, QStringLiteral("CE285A"));
  frmCartSpec& w = open();
  w.Show();
  w.Form_Activate();
  // Lets pending layout and paint events run before the picture is taken.
  for (int k = 0; k < 20; ++k) vb::DoEvents();
  EXPECT_TRUE(shoot(w, QStringLiteral("cartspec.png")));
}

}  // namespace

// Another workstation changes a спецификация or one of its lines after this editor read
// it; this editor's change of another field of the same row writes nothing on "Ok": the
// worker is told (3197), the editor stays and shows the rows as stored.
TEST_F(frmCartSpecTest, ARowChangedOnAnotherWorkstationIsNotWrittenBack) {
  // In both cases the two sides change different fields of one row and the change is still
  // refused, so the row is checked as a whole. The price 950 typed here is lost: the table keeps
  // 900 with the new remark, and the grid shows 900 again.
  struct Case {
    const char* what;
    bool line;  // a line of the first спецификация, else the спецификация itself
    int col;
    const char* typed;
    const char* other;
    const char* check;
    const char* stored;
    int shownCol;
    const char* shown;
  } cases[] = {
      {"the price here, the remark there", false, 8, "950", "UPDATE TovarsSpec SET Remark = 'Запасная' WHERE Id = 10",
       "SELECT Price, Remark FROM TovarsSpec WHERE Id = 10", "900|Запасная", 8, "900"},
      {"a line's quantity here, its price there", true, 7, "70", "UPDATE TovarSpecContent SET PriceOut = 18 WHERE Id = 20",
       "SELECT QTY, PriceOut FROM TovarSpecContent WHERE Id = 20", "60|18", 7, "60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh form reads the rows as they are now and drops what the case before left on the
    // screen.
    vb::Forms::destroyAll();
    open();
    vb::FlexGrid* grid = c.line ? f->fgrAdd : f->fgrWork;
    // The toner line is found by its Id 20, because lines are listed by group and the work stands
    // above it.
    const int row = c.line ? FlexFindRow(f->fgrAdd, 0, QStringLiteral("20")) : 1;
    ASSERT_GE(row, 1);
    edit(grid, row, c.col);
    typeIn(QString::fromUtf8(c.typed));
    // Comes between the typing and "Ok", after the editor has read the row, so its copy is out of
    // date at the moment of saving.
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(c.other)}));
    dialogs.clear();
    f->cmbDoc_Click(frmCartSpec::kOk);
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
    EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmCartSpec")));
    EXPECT_EQ(rows(QString::fromUtf8(c.check)), QStringList{QString::fromUtf8(c.stored)});
    vb::FlexGrid* shown = c.line ? f->fgrAdd : f->fgrWork;
    // Looked up anew, since the grid was filled again after the refusal and the earlier row number
    // need not hold.
    const int shownRow = c.line ? FlexFindRow(shown, 0, QStringLiteral("20")) : 1;
    EXPECT_EQ(shown->TextMatrix(shownRow, c.shownCol), QString::fromUtf8(c.shown));
  }
}
