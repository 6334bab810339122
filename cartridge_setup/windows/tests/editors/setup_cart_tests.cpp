// The cartridge reference editor: its tabs for a worker and an administrator, the checks
// of typed values, saving and dropping edits, the one default recommendation, deleting,
// and the models tab with its manufacturer, clipboard, moves, recounts and opening on a
// model from the main window.
#include <gtest/gtest.h>

#include "GridEditorHands.h"
#include "SSTab.h"
#include "editor_fixture.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/ui/myComboBox.h"
#include "cartridge_setup/windows/frmSetupCart.h"

namespace {

// Fixture for the tests of frmSetupCart, built on the installed database and the worker's hands of
// EditorTest. A test first writes its rows, parameters and UserStatus, then calls open(), because
// the form takes them up as it loads. It then drives handlers directly and compares the grid, the
// dialogs and the tables. To see changed settings a test destroys the form and opens it again.
class SetupCartTest : public EditorTest {
 protected:
  // The base SetUp resets the shared globals, so a tab, row or worker status set by one test does
  // not leak into the next. The form is registered here so that Forms::get can build it by type.
  void SetUp() override {
    EditorTest::SetUp();
    vb::Forms::registerForm<frmSetupCart>();
  }

  // Takes f anew and hands the same form to the inherited click, type and choose, which would
  // otherwise work on a form closed by "Ok". The tab is switched when it differs from the one
  // shown, so a repeated open on the same tab causes no switch and no saving.
  frmSetupCart& open(int tab = 0) {
    f = &vb::Forms::get<frmSetupCart>();
    use(f);
    if (tab != f->tbDoc->Tab()) f->tbDoc->setTab(tab);
    return *f;
  }
  // Return ends the typing. When the value is refused the text editor stays open, so a test either
  // types again into it or closes it with Escape before it goes on to another cell.
  void edit(int row, int col, const QString& text) {
    click(row, col);
    f->fgrWork_DblClick();
    type(text);
  }
  // Two manufacturers with a laser type; HP's models given.
  void manufacturers(const QStringList& hpModels = {}) {
    // The Ids are given outright because the tests name them: HP is 1, Canon is 2, the laser type
    // 1 and the inkjet type 2.
    run({"INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')", "INSERT INTO CartManuf (Id, Name) VALUES (2, 'Canon')",
         "INSERT INTO CartType (Id, Name) VALUES (1, 'Лазерный')", "INSERT INTO CartType (Id, Name) VALUES (2, 'Струйный')"});
    // Models get no Id of their own, so in the fresh table the counter numbers them in the order
    // of the list: {"CE285A", "Q2612A"} become 1 and 2. Later queries such as "WHERE Id = 2" rest
    // on that order.
    for (const QString& m : hpModels)
      MainDb.Execute(QStringLiteral("INSERT INTO CartModels (Name, Manuf, Type, Cycles, Norm) VALUES (?, 1, 1, 3, 0)"),
                     dao::dbFailOnError, {m});
  }
  // Parameters 19 and 20 keep the Id and the name of the manufacturer shown on the models tab.
  // Call it before open(); without it the models list starts empty.
  void showManuf(int id, const QString& name) {
    SetPar(19, QString::number(id));
    SetPar(20, name);
  }
  // Right click on the row; the popup runner sees the menu.
  void rightClick(int row, std::function<void()> inMenu) {
    // The runner stands in for the popup, so the test looks at the items at the moment the menu
    // would be shown. It stays set until TearDown, while the callbacks hold references to locals
    // of the test body, so nothing may raise a popup after those locals are gone.
    vb::Menu::setPopupRunner([inMenu](vb::Menu&) { inMenu(); });
    // The row is made current first, since the menu's items and their actions concern the current
    // row.
    click(row, 2);
    f->fgrWork_MouseDown(vb::vbRightButton, 0, 10, 10);
  }

  // Set by open() and owned by vb::Forms. It dangles once the form is closed or destroyAll has
  // run, until the next open().
  frmSetupCart* f = nullptr;
};

// The status is read while the form is built, so the administrator's part needs a new form and not
// just a new UserStatus. Of the seven tab indexes 0 to 6 the worker lacks kNorms, which leaves 6.
TEST_F(SetupCartTest, AWorkerSeesSixTabsWithoutTheNormsAnAdministratorSeven) {
  UserStatus = 2;
  open();
  EXPECT_EQ(f->Caption(), "Установки");
  EXPECT_FALSE(f->tbDoc->TabVisible(frmSetupCart::kNorms));
  int shown = 0;
  for (int t = 0; t < 7; ++t) shown += f->tbDoc->TabVisible(t) ? 1 : 0;
  EXPECT_EQ(shown, 6);
  vb::Forms::destroyAll();
  UserStatus = 1;
  open();
  EXPECT_TRUE(f->tbDoc->TabVisible(frmSetupCart::kNorms));
}

// A norm typed up to its refilling minutes and left by a tab switch is asked about as
// "Ok" asks: No keeps the tab and the row on its first empty cell.
TEST_F(SetupCartTest, ATabSwitchOverAHalfTypedNormAsksAndNoKeepsIt) {
  UserStatus = 1;
  open(frmSetupCart::kNorms);
  // Ticking the box starts a new row with the text editor on its first cell; each Return takes the
  // value and moves on. After "Быстрая" and "12" the recycling minutes are the first empty cell.
  f->chNew->setValue(vb::vbChecked);
  ASSERT_TRUE(f->txtWork[0]->Visible());
  testsupport::typeInto(f->txtWork[0], QStringLiteral("Быстрая"));
  testsupport::pressKeyOn(f->txtWork[0], Qt::Key_Return);
  testsupport::typeInto(f->txtWork[0], QStringLiteral("12"));
  testsupport::pressKeyOn(f->txtWork[0], Qt::Key_Return);
  // Answers are queued ahead, because the question is asked inside clickTab and has to find its
  // answer there.
  dialogs.answer(vb::vbNo);
  testsupport::clickTab(f->tbDoc, frmSetupCart::kManuf);
  EXPECT_EQ(messages(), QStringList{"В новой строке не заполнен столбец «Рециклинг (мин)»: строка не будет сохранена. "
                                    "Продолжить без нее?"});
  EXPECT_EQ(f->tbDoc->Tab(), frmSetupCart::kNorms);
  ASSERT_TRUE(f->txtWork[0]->Visible());
  // The Tag of the text editor holds the grid column it stands on: 4 is the recycling column named
  // in the question, so the worker goes on exactly where the row was left.
  EXPECT_EQ(f->txtWork[0]->Tag(), "4");
  // The two missing values complete the row and it is stored without "Ok": 12 typed before the
  // question, then 20 and 30.
  type("20");
  type("30");
  EXPECT_EQ(rows("SELECT Name, TimeZap, TimeRec, TimeMan FROM CartNorm"), QStringList{"Быстрая|12|20|30"});
}

// The same rename is made twice, left with Exit and then with "Ok". Only the second may reach the
// table.
TEST_F(SetupCartTest, OkSavesRenamedQualityMarksExitDropsThem) {
  open(frmSetupCart::kQuality);
  ASSERT_EQ(column(2), (QStringList{"Отлично", "Хорошо", "Удовлетворительно", "Плохо"}));
  // Row 2 holds "Хорошо", so "Отлично" repeats the name of row 1. The refusal leaves the editor
  // open, and the next type() goes into that same cell.
  edit(2, 2, "Отлично");
  EXPECT_EQ(messages(), QStringList{"Оценка качества не может повторяться!"});
  type("Хорошая");
  f->cmbDoc_Click(frmSetupCart::kExit);
  EXPECT_EQ(rows("SELECT Name FROM CartQuality ORDER BY Id")[1], "Хорошо");
  // A new form is needed here: the row has to be read from the table again, without the rename
  // that was dropped.
  open(frmSetupCart::kQuality);
  edit(2, 2, "Хорошая");
  f->cmbDoc_Click(frmSetupCart::kOk);
  EXPECT_EQ(rows("SELECT Name FROM CartQuality ORDER BY Id"), (QStringList{"Отлично", "Хорошая", "Удовлетворительно", "Плохо"}));
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmSetupCart")));
}

// The list is sorted by name, so Canon with Id 2 stands in row 1 and HP with Id 1 in row 2. Row
// numbers in the manufacturer tests follow this order and not the Ids.
TEST_F(SetupCartTest, ARepeatedManufacturerIsRefusedAndTheEditorStaysOpenAndEmpty) {
  manufacturers();
  open(frmSetupCart::kManuf);
  ASSERT_EQ(column(2), (QStringList{"Canon", "HP"}));
  edit(1, 2, "HP");
  EXPECT_EQ(messages(), QStringList{"Название производителя не может повторяться!"});
  EXPECT_TRUE(f->txtWork[0]->Visible());
  EXPECT_EQ(f->txtWork[0]->Text(), "");
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 2), "Canon");
  // A new one is stored at once.
  type("", vb::vbKeyEscape);
  // The editor still open on Canon was closed with Escape first; now typing belongs to the new
  // row. No "Ok" follows, so the third name in the table proves that the row was stored on Return.
  f->chNew->setValue(vb::vbChecked);
  type("Xerox");
  EXPECT_EQ(rows("SELECT Name FROM CartManuf ORDER BY Id"), (QStringList{"HP", "Canon", "Xerox"}));
}

// First part: a table of typed values, where a fraction with comma or point, a text and a negative
// number are refused and whole numbers pass. Second part: what a new type stores at once and what
// waits for the next save.
TEST_F(SetupCartTest, DayLimitsTakeWholeNumbersAndATypeNeverSavedKeepsItsBarcodeKind) {
  run({"INSERT INTO CartType (Name, DayLimit, BarCodeType) VALUES ('Лазерный', 5, 'Последовательная')",
       "INSERT INTO TovarsSpecType (Name, ClassId, DayLimit) VALUES ('Заправка', 1, 0)"});
  struct Case {
    int tab, col;
    const char* typed;
    bool refused;
  } cases[] = {{frmSetupCart::kTypes, 3, "5,5", true}, {frmSetupCart::kTypes, 3, "abc", true},
               {frmSetupCart::kTypes, 3, "-1", true},  {frmSetupCart::kTypes, 3, "12", false},
               {frmSetupCart::kSpecTypes, 5, "2.5", true}, {frmSetupCart::kSpecTypes, 5, "7", false}};
  // The cases of one tab build on each other: the type's limit stays 5 through three refusals and
  // then becomes 12. Keep the cases grouped by tab, since open() switches tabs between them.
  for (const Case& c : cases) {
    open(c.tab);
    dialogs.clear();
    // Read before the edit, so a refusal is compared with the value of this moment and not with a
    // fixed number.
    const QString before = f->fgrWork->TextMatrix(1, c.col);
    edit(1, c.col, QString::fromUtf8(c.typed));
    if (c.refused) {
      EXPECT_EQ(messages(), QStringList{"Значение должно быть цифровым!"}) << c.typed;
      EXPECT_EQ(f->fgrWork->TextMatrix(1, c.col), before) << c.typed;
      // Closes the refused editor, which would otherwise still be open when the next case clicks
      // its cell.
      type("", vb::vbKeyEscape);
    } else {
      EXPECT_TRUE(messages().isEmpty()) << c.typed;
      EXPECT_EQ(f->fgrWork->TextMatrix(1, c.col), QString::fromUtf8(c.typed));
    }
  }
  // The 12 was entered on the types tab, which the loop has left since, and the 7 on the tab now
  // shown. Both are found in the tables, so neither the tab switch nor "Ok" loses an edit.
  f->cmbDoc_Click(frmSetupCart::kOk);
  EXPECT_EQ(rows("SELECT DayLimit FROM CartType UNION ALL SELECT DayLimit FROM TovarsSpecType"), (QStringList{"12", "7"}));

  // A type added: its name at once; its day limit and barcode kind with the next save.
  for (bool saved : {false, true}) {
    // The first pass leaves the limit unsaved, the second saves it. Both names are stored either
    // way, because the name is written on its own Return.
    open(frmSetupCart::kTypes);
    f->chNew->setValue(vb::vbChecked);
    type(saved ? "Матричный" : "Струйный");
    EXPECT_EQ(f->txtWork[0]->Text(), "0");  // the day limit opens with 0
    type("3");
    // Ends adding before the tab or the form is left, so that no unfinished new row gets in the
    // way of the save under test.
    f->chNew->setValue(vb::vbUnchecked);
    if (saved) {
      // A tab switch is a save too: it writes the limit 3 and the barcode kind of the new type.
      f->tbDoc->setTab(frmSetupCart::kManuf);
    } else {
      dialogs.answer(vb::vbNo);  // "Сохранить изменения?"
      f->cmbDoc_Click(frmSetupCart::kExit);
    }
  }
  // "Id > 1" leaves out the type inserted at the start. The dropped one keeps Null and 0 as its
  // first insert made them; the saved one has 3 and "Произвольная".
  EXPECT_EQ(rows("SELECT Name, DayLimit, BarCodeType FROM CartType WHERE Id > 1 ORDER BY Id"),
            (QStringList{"Струйный|Null|0", "Матричный|3|Произвольная"}));
}

// At most one row carries "Да". Row 2 takes it from row 1; giving it up, row 2 hands it back to
// row 1; row 1 has no row to hand it to, so "Нет" there leaves the list without a default.
TEST_F(SetupCartTest, TheDefaultRecommendationMovesToAndFromTheFirstRow) {
  open(frmSetupCart::kAdvice);
  ASSERT_EQ(column(2), (QStringList{"Заправка", "Рециклинг", "Списание"}));
  ASSERT_EQ(column(5), (QStringList{"Да", "Нет", "Нет"}));
  click(2, 5);
  f->fgrWork_DblClick();
  choose("Да");
  EXPECT_EQ(column(5), (QStringList{"Нет", "Да", "Нет"}));
  click(2, 5);
  f->fgrWork_DblClick();
  choose("Нет");
  EXPECT_EQ(column(5), (QStringList{"Да", "Нет", "Нет"}));
  click(1, 5);
  f->fgrWork_DblClick();
  choose("Нет");
  EXPECT_EQ(column(5), (QStringList{"Нет", "Нет", "Нет"}));
  click(3, 5);
  f->fgrWork_DblClick();
  choose("Да");
  // From "Нет, Нет, Нет" the third row was chosen last, so after "Ok" a single default may be left
  // in the table.
  f->cmbDoc_Click(frmSetupCart::kOk);
  EXPECT_EQ(rows("SELECT Name FROM CartCardsAdvice WHERE [Default] = True"), QStringList{"Списание"});
}

// Type 4 has a TovarsSpec row pointing at it and is deleted all the same, so such a row alone does
// not hold a type. Types 1 to 3 are protected both in the menu and behind the button.
TEST_F(SetupCartTest, TheFirstThreeSpecTypesStayTheFourthGoesWhenNoWorkUsedIt) {
  run({"INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (1, 'Заправка', 1)",
       "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (2, 'Рециклинг', 2)",
       "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (3, 'Производство', 3)",
       "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (4, 'Чистка', 4)",
       "INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (7, 4, 1, 1)"});
  open(frmSetupCart::kSpecTypes);
  ASSERT_EQ(column(4), (QStringList{"Заправка", "Рециклинг", "Производство", "Чистка"}));
  // Column 3 names the class taken from ClassId and column 4 the type's own name. Only row 4 tells
  // them apart: class "Профилактика", name "Чистка".
  EXPECT_EQ(column(3), (QStringList{"Заправка", "Рециклинг", "Производство", "Профилактика"}));
  bool deleteShown = true;
  // deleteShown starts as true, so false proves that the menu was really raised. For row 4 it goes
  // the other way, from false to true.
  rightClick(2, [&] { deleteShown = f->mnuDelete->Visible(); });
  EXPECT_FALSE(deleteShown);
  f->cmbDoc_Click(frmSetupCart::kDelete);
  EXPECT_EQ(messages(), QStringList{"Три первых типа спецификаций фиксированы и не подлежат удалению!"});
  rightClick(4, [&] { deleteShown = f->mnuDelete->Visible(); });
  EXPECT_TRUE(deleteShown);
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  f->cmbDoc_Click(frmSetupCart::kDelete);
  EXPECT_EQ(messages(), QStringList{"Подтверждаете удаление типа спецификации \"Чистка\" ?"});
  EXPECT_EQ(rows("SELECT Id FROM TovarsSpecType ORDER BY Id"), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(column(4), (QStringList{"Заправка", "Рециклинг", "Производство"}));
}

// Three deletions: a row not yet stored goes without a question, a manufacturer with models is
// refused with the number of references, and one without models goes after a Yes.
TEST_F(SetupCartTest, DeletingAnUnsavedRowRemovesItAndARefusedDeletionKeepsTheRow) {
  manufacturers({"CE285A"});
  run({"INSERT INTO CartCards (Model) VALUES (1)"});
  open(frmSetupCart::kManuf);
  f->chNew->setValue(vb::vbChecked);
  // Four rows are the header, Canon, HP and the new one.
  ASSERT_EQ(f->fgrWork->Rows(), 4);
  f->cmbDoc_Click(frmSetupCart::kDelete);
  EXPECT_EQ(f->fgrWork->Rows(), 3);
  EXPECT_TRUE(messages().isEmpty());
  click(2, 2);  // HP
  f->cmbDoc_Click(frmSetupCart::kDelete);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  // The prompt and the title are compared separately here, because the reason stands in the title.
  // The 1 counts models of HP; the card inserted above belongs to that model.
  EXPECT_EQ(dialogs.messages()[0].prompt, "Количество ссылок в моделях картриджей - 1");
  EXPECT_EQ(dialogs.messages()[0].title, "Удаление невозможно!");
  EXPECT_EQ(column(2), (QStringList{"Canon", "HP"}));
  // A manufacturer without models goes; the counter keeps its gap.
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  click(1, 2);
  f->cmbDoc_Click(frmSetupCart::kDelete);
  EXPECT_EQ(messages(), QStringList{"Подтверждаете удаление производителя  \"Canon\" ?"});
  EXPECT_EQ(column(2), QStringList{"HP"});
  // HP has Id 1 and now stands in row 1, so this 2 is the running number it got when the list was
  // filled; a deletion does not renumber the rows left.
  EXPECT_EQ(column(1), QStringList{"2"});
}

TEST_F(SetupCartTest, ASpecTypeColourIsWrittenAtOnceACancelledDialogChangesNothing) {
  run({"INSERT INTO TovarsSpecType (Id, Name, ClassId, Color) VALUES (1, 'Заправка', 1, 0)"});
  open(frmSetupCart::kSpecTypes);
  click(1, 6);
  // An empty optional plays the worker cancelling the colour dialog; the stored 0 must survive it.
  dialogs.answerColor(std::nullopt);
  f->fgrWork_DblClick();
  EXPECT_EQ(one("SELECT Color FROM TovarsSpecType"), "0");
  dialogs.answerColor(0x336699u);
  f->fgrWork_DblClick();
  EXPECT_EQ(one("SELECT Color FROM TovarsSpecType"), QString::number(0x336699));
  // CellBackColor speaks of the current cell, so row and column are set before it is read.
  f->fgrWork->setRow(1);
  f->fgrWork->setCol(6);
  EXPECT_EQ(f->fgrWork->CellBackColor(), 0x336699u);

  // Another workstation changes the type after the tab read it: the next colour is
  // refused (3197), nothing written, and the tab shows the type as stored.
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({"UPDATE TovarsSpecType SET DayLimit = 9 WHERE Id = 1"}));
  dialogs.clear();
  dialogs.answerColor(0x996633u);
  f->fgrWork_DblClick();
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_TRUE(messages().back().startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
  EXPECT_EQ(one("SELECT Color, DayLimit FROM TovarsSpecType"), QString::number(0x336699) + "|9");
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 5), "9");
}

// ---------------------------------------------------------------------------------------
// The models tab.

TEST_F(SetupCartTest, WithoutAManufacturerTheModelsListIsEmptyAndAddingAsksForOne) {
  manufacturers({"CE285A"});
  open(frmSetupCart::kModels);
  EXPECT_EQ(f->fgrWork->Rows(), 1);
  EXPECT_EQ(f->cbmManuf->Text(), "");
  // The form has not been shown, so isVisible() would be false for any child. isVisibleTo asks
  // whether the box would be seen once the form is.
  EXPECT_TRUE(f->cbmManuf->isVisibleTo(f));
  // The refusal also takes the tick back, so the box does not claim an add mode that was not
  // entered. The clipboard path below has its own check and adds nothing either.
  f->chNew->setValue(vb::vbChecked);
  EXPECT_EQ(messages(), QStringList{"Выберите производителя!"});
  EXPECT_EQ(f->chNew->Value(), vb::vbUnchecked);
  vb::Clipboard::SetText(QStringLiteral("A\r\nB\r\n"));
  f->AddFromBuffer();
  EXPECT_EQ(messages().last(), "Выберите производителя!");
  EXPECT_EQ(one("SELECT Count(*) FROM CartModels"), "1");
}

// A line counts when a line break ends it: "A\r\nB" adds A and drops B, and a lone "A" adds
// nothing. The clipboard is emptied after a paste that added something and kept otherwise.
TEST_F(SetupCartTest, TheClipboardAddsEveryLineEndedByALineBreak) {
  manufacturers();
  showManuf(1, "HP");
  struct Case {
    const char* clipboard;
    QStringList added;
    bool emptied;
  } cases[] = {
      {"A\r\nB\r\n", {"A", "B"}, true},
      {"A\r\nB", {"A"}, true},
      {"A", {}, false},
  };
  // Deleting the models and building a new form gives each case an empty list, so the expected
  // names are the whole table.
  for (const Case& c : cases) {
    run({"DELETE FROM CartModels"});
    vb::Forms::destroyAll();
    open(frmSetupCart::kModels);
    vb::Clipboard::SetText(QString::fromUtf8(c.clipboard));
    f->refreshPasteButton();
    // One flag serves twice: text with at least one line break both enables the button and is
    // emptied by the paste.
    EXPECT_EQ(f->cmbDoc[frmSetupCart::kPaste]->Enabled(), c.emptied) << c.clipboard;
    // The handler is called even where the button is disabled, so the third case also shows that
    // the handler itself adds nothing.
    f->cmbDoc_Click(frmSetupCart::kPaste);
    QStringList added;
    // A pasted model gets the manufacturer shown, type 1 and no cycles, so "A" is expected as
    // "A|1|1|0".
    for (const QString& n : c.added) added << n + QStringLiteral("|1|1|0");
    EXPECT_EQ(rows("SELECT Name, Manuf, Type, Cycles FROM CartModels ORDER BY Id"), added)
        << c.clipboard;
    EXPECT_EQ(column(4), c.added) << c.clipboard;
    EXPECT_EQ(vb::Clipboard::GetText().isEmpty(), c.emptied) << c.clipboard;
  }
  // Pasting the same list again adds the models again.
  vb::Clipboard::SetText(QStringLiteral("A\r\n"));
  f->AddFromBuffer();
  vb::Clipboard::SetText(QStringLiteral("A\r\n"));
  f->AddFromBuffer();
  EXPECT_EQ(column(4), (QStringList{"A", "A"}));
}

// Fractions and texts have messages of their own, and both leave the cell as it was. A name has to
// be new within the shown manufacturer, while Canon's C7115A may be used again for HP.
TEST_F(SetupCartTest, CyclesAndMinimumStockAreWholeNumbersAndNamesRepeatOnlyAcrossManufacturers) {
  manufacturers({"CE285A", "Q2612A"});
  run({"INSERT INTO CartModels (Name, Manuf, Type) VALUES ('C7115A', 2, 1)"});
  showManuf(1, "HP");
  open(frmSetupCart::kModels);
  ASSERT_EQ(column(4), (QStringList{"CE285A", "Q2612A"}));
  // A fraction is refused, never cut.
  edit(1, 5, "2,7");
  EXPECT_EQ(messages(), QStringList{"Количество циклов должно быть целым числом!"});
  type("", vb::vbKeyEscape);
  dialogs.clear();
  edit(1, 10, "4.9");
  EXPECT_EQ(messages(), QStringList{"Минимальный запас должен быть целым числом!"});
  type("", vb::vbKeyEscape);
  dialogs.clear();
  edit(1, 5, "2");
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 5), "2");
  edit(1, 10, "4");
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 10), "4");
  edit(1, 5, "три");
  EXPECT_EQ(messages(), QStringList{"Количество цыклов должно быть цифровым!"});
  // After a text the editor is reset to 0 and stays open; the grid cell is not touched until a
  // value is accepted.
  EXPECT_EQ(f->txtWork[0]->Text(), "0");
  type("", vb::vbKeyEscape);
  dialogs.clear();
  edit(2, 10, "x");
  EXPECT_EQ(messages(), QStringList{"Минимальный запас должен быть цифровым!"});
  type("", vb::vbKeyEscape);
  dialogs.clear();
  edit(2, 4, "CE285A");
  EXPECT_EQ(messages(), QStringList{"Название картриджа не может повторяться!"});
  EXPECT_EQ(f->txtWork[0]->Text(), "");
  type("C7115A");  // Canon's name is free for HP
  EXPECT_EQ(f->fgrWork->TextMatrix(2, 4), "C7115A");
  // An empty cycles cell opens with 2 (and is saved as 0).
  f->fgrWork->setTextMatrix(2, 5, QString());
  click(2, 5);
  f->fgrWork_DblClick();
  EXPECT_EQ(f->txtWork[0]->Text(), "2");
  type("", vb::vbKeyEscape);
  // Saving writes the edited rows and stamps every model of HP.
  SetParTotal(30, QStringLiteral("6"));
  // Total parameter 30 holds 6, so this save stamps 7 on both HP models, while Canon's row keeps
  // 0. The emptied cycles cell of the second model is written as 0; Canon's cycles stay Null.
  f->cmbDoc_Click(frmSetupCart::kOk);
  EXPECT_EQ(rows("SELECT Name, Cycles, MinZap, SynhUpd FROM CartModels ORDER BY Id"),
            (QStringList{"CE285A|2|4|7", "C7115A|0|0|7", "C7115A|Null|0|0"}));
}

// The chain runs type, name, cycles, and the cycles editor proposes 2. The row is stored on the
// last Return, without "Ok", with the type as its Id: 2 for "Струйный".
TEST_F(SetupCartTest, AModelAddedByHandAsksTypeNameAndCycles) {
  manufacturers({"CE285A"});
  showManuf(1, "HP");
  open(frmSetupCart::kModels);
  f->chNew->setValue(vb::vbChecked);
  ASSERT_TRUE(f->cbmWork->control()->Visible());
  choose("Струйный");
  type("CB435A");
  EXPECT_EQ(f->txtWork[0]->Text(), "2");
  type("5");
  EXPECT_EQ(one("SELECT Name, Manuf, Type, Cycles, Norm FROM CartModels WHERE Name = 'CB435A'"), "CB435A|1|2|5|0");
  // The row is looked up by name, so the check does not depend on where the new model stands in
  // the list.
  const int row = FlexFindRow(f->fgrWork, 4, QStringLiteral("CB435A"));
  EXPECT_EQ(f->fgrWork->TextMatrix(row, 6), "0");
  EXPECT_EQ(f->fgrWork->TextMatrix(row, 7), "0");
  EXPECT_TRUE(f->cbmWork->control()->Visible());  // the next new row begins
}

TEST_F(SetupCartTest, AModelMovesToAnotherManufacturerAndWithNoneTheOneItemDoesNothing) {
  manufacturers({"CE285A"});
  showManuf(1, "HP");
  open(frmSetupCart::kModels);
  QStringList offered;
  rightClick(1, [&] {
    // Hidden items are passed over, because the menu array may hold more entries than are offered.
    // Each offered item carries the manufacturer's Id in its Tag, which tells the move where to
    // go.
    for (vb::Menu* item : f->mnuManuf)
      if (item->Visible()) offered << item->Caption() + u'|' + item->Tag();
    f->mnuManuf[0]->trigger();
  });
  EXPECT_EQ(offered, QStringList{"Canon|2"});
  EXPECT_EQ(one("SELECT Manuf, SynhUpd FROM CartModels"), "2|0");
  // The model now belongs to Canon, so it leaves the list of HP at once.
  EXPECT_EQ(f->fgrWork->Rows(), 1);  // the header alone
  // Canon alone: the one item does nothing.
  run({"DELETE FROM CartManuf WHERE Id = 1"});
  showManuf(2, "Canon");
  // The parameters were changed under an open form; a new one is needed to show Canon.
  vb::Forms::destroyAll();
  open(frmSetupCart::kModels);
  offered.clear();
  rightClick(1, [&] {
    for (vb::Menu* item : f->mnuManuf)
      if (item->Visible()) offered << item->Caption() + u'|' + item->Tag();
    f->mnuManuf[0]->trigger();
  });
  // The Tag 0 marks an item without a target. Triggering it leaves the model in the list.
  EXPECT_EQ(offered, QStringList{"Нет других производителей|0"});
  EXPECT_EQ(column(4), QStringList{"CE285A"});
}

// Model 1 has two cards and no specification, model 2 no card and one specification, so the
// expected totals are "2|0" and "0|1". The new row has no stored model behind it and must not
// disturb the recount.
TEST_F(SetupCartTest, RecountsWriteCardsAndSpecsAndPassOverAnUnsavedRow) {
  manufacturers({"CE285A", "Q2612A"});
  run({"INSERT INTO CartCards (Model) VALUES (1)", "INSERT INTO CartCards (Model) VALUES (1)",
       "INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (2, 1, 1, 3)"});
  showManuf(1, "HP");
  open(frmSetupCart::kModels);
  f->chNew->setValue(vb::vbChecked);  // a row waits unsaved
  f->cbmWork->control()->setVisible(false);
  dialogs.answer(vb::vbYes);
  f->mnuRecalcTotal_Click();
  EXPECT_EQ(messages(), QStringList{"Подтверждаете пересчет количества карт и спецификаций у всех картриджей производителя?"});
  EXPECT_EQ(rows("SELECT TotalCards, TotaSpec FROM CartModels ORDER BY Id"), (QStringList{"2|0", "0|1"}));
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 6), "2");
  // One row alone.
  run({"INSERT INTO CartCards (Model) VALUES (2)"});
  // Takes the waiting row away before a single row is chosen. The card added above raises the
  // count of model 2 from 0 to 1, and the recount of the current row alone has to find it.
  f->chNew->setValue(vb::vbUnchecked);
  click(2, 4);
  f->mnuRecalc_Click();
  EXPECT_EQ(one("SELECT TotalCards FROM CartModels WHERE Id = 2"), "1");
}

// OpenTab and OpenRowId are set before opening, and Form_Activate, called by hand, acts on them.
// Id 3 and row 3 agree here because the names were inserted in sorted order.
TEST_F(SetupCartTest, OpenedOnAModelFromTheJournalItSelectsItsRowOnEveryActivation) {
  manufacturers({"CE285A", "Q2612A", "Q5949A"});
  showManuf(1, "HP");
  OpenTab = 2;
  OpenRowId = 3;
  open();
  f->Form_Activate();
  EXPECT_EQ(f->tbDoc->Tab(), frmSetupCart::kModels);
  EXPECT_EQ(f->fgrWork->Row(), 3);
  // The selection reaches the last column, so the whole row is marked and not a single cell.
  EXPECT_EQ(f->fgrWork->ColSel(), f->fgrWork->Cols() - 1);
  // The properties dialog is not in this version yet; the row is selected again after it.
  click(1, 4);
  f->cmbDoc_Click(frmSetupCart::kProperties);
  EXPECT_EQ(CurrentCartModel, 1);
  EXPECT_EQ(messages(), QStringList{"«Свойства картриджа» пока не входит в эту версию программы."});
  // The dialog tells the editor a model changed.
  run({"UPDATE CartModels SET Name = 'CE285X', Cycles = 9 WHERE Id = 1"});
  // Reads one model again into its row, so changes made elsewhere show without reloading the tab.
  f->LoadToFormCartr(1);
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 4), "CE285X");
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 5), "9");
  f->Form_Activate();
  EXPECT_EQ(f->fgrWork->Row(), 3);
  // The two globals are left set on purpose of the rule tested: cleared after the first use, the
  // second activation could not return to row 3.
  EXPECT_EQ(OpenTab, 2);
  EXPECT_EQ(OpenRowId, 3);
}

// The edit is saved while the old manufacturer still applies, and the new one is taken up
// afterwards. In the other order CE285X would be written under Canon, giving "CE285X|2".
TEST_F(SetupCartTest, AnotherManufacturerChosenSavesTheEditsUnderTheOneShownBefore) {
  manufacturers({"CE285A"});
  run({"INSERT INTO CartModels (Name, Manuf, Type) VALUES ('C7115A', 2, 1)"});
  showManuf(1, "HP");
  open(frmSetupCart::kModels);
  edit(1, 4, "CE285X");
  // The chooser's code and text are filled as a choice would leave them, then its handler is
  // called.
  f->cbmManuf->setCode(2);
  f->cbmManuf->setText(QStringLiteral("Canon"));
  f->cbmManuf_Find();
  EXPECT_EQ(rows("SELECT Name, Manuf FROM CartModels ORDER BY Id"), (QStringList{"CE285X|1", "C7115A|2"}));
  EXPECT_EQ(column(4), QStringList{"C7115A"});
  EXPECT_EQ(ReadPar(19, vb::Variant(0)), "2");
  EXPECT_EQ(ReadPar(20, vb::Variant(QString())), "Canon");
}

// The other workstation changes a row this editor has edited since it read it: "Ok"
// writes nothing, tells 3197 (3167 for a row deleted), and the tab shows what is stored.
TEST_F(SetupCartTest, ARowChangedOnAnotherWorkstationIsRefusedAndShownAsStored) {
  manufacturers({"CE285A"});
  showManuf(1, "HP");
  // Each case changes a different field from the one typed here, or deletes the row, so it is the
  // whole row that is compared. The cases share one database and their effects add up; the last
  // lines check what the first two left.
  struct Case {
    int tab;
    int row, col;
    const char* typed;
    const char* other;  // the other workstation's statement
    int error;
    const char* check;  // what the database holds then, the same as the tab's column shown
    int shown;
  } cases[] = {
      {frmSetupCart::kTypes, 1, 2, "Лазер", "UPDATE CartType SET DayLimit = 30 WHERE Id = 1", 3197,
       "SELECT Name FROM CartType ORDER BY Name", 2},
      {frmSetupCart::kModels, 1, 5, "4", "UPDATE CartModels SET MinZap = 2", 3197, "SELECT Cycles FROM CartModels", 5},
      {frmSetupCart::kQuality, 1, 2, "Отл", "DELETE FROM CartQuality WHERE Name = 'Отлично'", 3167,
       "SELECT Name FROM CartQuality ORDER BY Id", 2},
  };
  for (const Case& c : cases) {
    vb::Forms::destroyAll();
    dialogs.clear();
    open(c.tab);
    edit(c.row, c.col, QString::fromUtf8(c.typed));
    // The order matters: the editor has read and changed the row already, and "Ok" comes after the
    // other workstation's write.
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(c.other)})) << c.other;
    f->cmbDoc_Click(frmSetupCart::kOk);
    ASSERT_FALSE(dialogs.messages().empty()) << c.other;
    EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QString::number(c.error) + u' ')) << c.other;
    EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmSetupCart"))) << c.other;
    // The tab is compared with a fresh query, which proves that it was read again and no longer
    // shows the typed value.
    EXPECT_EQ(column(c.shown), rows(QString::fromUtf8(c.check))) << c.other;
  }
  EXPECT_EQ(rows("SELECT Name, DayLimit FROM CartType WHERE Id = 1"), QStringList{"Лазерный|30"});
  EXPECT_EQ(rows("SELECT Cycles, MinZap FROM CartModels"), QStringList{"3|2"});
}

TEST_F(SetupCartTest, TheReportIsNotInThisVersionAndTheFormStaysShown) {
  open(frmSetupCart::kAdvice);
  // Shown explicitly, because open() does not show the form and the last check needs isVisible().
  f->Show();
  f->cmbDoc_Click(frmSetupCart::kReport);
  EXPECT_EQ(messages(), QStringList{"«Печать и отчеты» пока не входит в эту версию программы."});
  EXPECT_EQ(ReportCode, 45);
  EXPECT_EQ(ReportTitle, "Рекомендации");
  EXPECT_TRUE(f->isVisible());
}

// Pictures of the editor for a person to look at.
TEST_F(SetupCartTest, ScreenshotsForReview) {
  // Without a target folder the test is skipped and not failed, so ordinary runs need no display
  // folder.
  if (screenshotDir().isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  manufacturers({"CE285A", "Q2612A", "CB435A", "CE278A", "Q5949A"});
  run({"INSERT INTO CartNorm (Name, TimeZap, TimeRec, TimeMan) VALUES ('Стандарт', 15, '40', '90')",
       "UPDATE CartModels SET Norm = 1, MinZap = 2 WHERE Id IN (1, 3)", "UPDATE CartModels SET Type = 2 WHERE Id = 4",
       "INSERT INTO TovarsSpecType (Id, Name, ClassId, DayLimit, Color) VALUES (1, 'Заправка', 1, 20, 65535)",
       "INSERT INTO TovarsSpecType (Id, Name, ClassId, DayLimit, Color) VALUES (2, 'Рециклинг', 2, 5, 8421504)",
       "INSERT INTO CartCards (Model) VALUES (1)", "INSERT INTO CartCards (Model) VALUES (1)"});
  showManuf(1, "HP");
  frmSetupCart& w = open(frmSetupCart::kModels);
  w.Show();
  w.Move(0, 0, 11000, 6720);
  // Lets waiting layout and paint events run before a picture is taken.
  for (int k = 0; k < 20; ++k) vb::DoEvents();
  // The recount asks first; it fills the totals so that the picture shows real counts, 2 cards for
  // CE285A.
  dialogs.answer(vb::vbYes);
  w.mnuRecalcTotal_Click();
  click(2, 4);
  EXPECT_TRUE(shoot(w, QStringLiteral("setupcart-models.png")));
  w.tbDoc->setTab(frmSetupCart::kSpecTypes);
  EXPECT_TRUE(shoot(w, QStringLiteral("setupcart-spectypes.png")));
  w.tbDoc->setTab(frmSetupCart::kAdvice);
  EXPECT_TRUE(shoot(w, QStringLiteral("setupcart-advice.png")));
}

}  // namespace
