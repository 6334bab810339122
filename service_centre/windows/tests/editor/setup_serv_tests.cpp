// The apparatus reference editor driven through its own handlers as a worker drives it:
// its place, typing names and the checks on them, adding rows one after another, the
// models of a manufacturer with their types, remarks, moves and recounts, the states'
// colours, saving and dropping edits, deleting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ComRegistry.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "MainDatabase.h"
#include "Menu.h"
#include "Runtime.h"
#include "SSTab.h"
#include "Walk.h"
#include "foundation/ui/Controls.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "foundation/ui/myComboBox.h"
#include "service_centre/windows/frmSetupServ.h"

namespace {

// Makers 1 (HP) and 2 (Canon); types 1 (Принтер) and 2 (МФУ); HP's models 10 (LJ 1020,
// two cards) and 11 (LJ M1132); the repair states as the schema upgrade seeds them; the
// exchange's counter at 6; HP chosen for the models page.
class SetupServTest : public testsupport::MainDatabaseTest {
 protected:
  // The order matters: the registry path points into the test's own temporary folder before the
  // controls are registered, and the form class is registered before a test asks for it.
  void SetUp() override {
    // The editor's cell list is the control library's combo box, registered as setup does.
    com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    vb::Forms::registerForm<frmSetupServ>();
    // EditCell is a global that outlives the form, so it is reset here; otherwise a test would
    // start with the cell the previous one was editing.
    EditCell = {};
    // The counts and stamps start at 0, although model 10 really has two cards. A recount or a
    // stamp therefore shows as a change from 0.
    run({"INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')", "INSERT INTO CartManuf (Id, Name) VALUES (2, 'Canon')",
         "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')", "INSERT INTO AppTypes (Id, Name) VALUES (2, 'МФУ')",
         "INSERT INTO AppModels (Id, Name, Manuf, Type, TotalCards, SynhUpd) VALUES (10, 'LJ 1020', 1, 1, 0, 0)",
         "INSERT INTO AppModels (Id, Name, Manuf, Type, TotalCards, SynhUpd) VALUES (11, 'LJ M1132', 1, 2, 0, 0)",
         "INSERT INTO AppCards (Model, Serial) VALUES (10, 'A')", "INSERT INTO AppCards (Model, Serial) VALUES (10, 'B')",
         "UPDATE AppState SET SynhUpd = 0, Color = 0"});
    // With the counter at 6, a row stamped during a test carries 6 + 1 = 7. That is the 7 expected
    // in SynhAdd and SynhUpd below.
    SetParTotal(30, QStringLiteral("6"));
    // Parameters 19 and 20 hold the Id and the name of the manufacturer chosen on the models page.
    // They belong together and are changed as a pair.
    SetPar(19, QStringLiteral("1"));
    SetPar(20, QStringLiteral("HP"));
  }
  // The popup runner goes first, because it may still hold a callback that refers to a finished
  // test's local variables. The forms are destroyed while the registry path is still set.
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
    com::setRegistryPath(QString());
  }

  // Points both f and the hands at the current form. Call it again after "Ok", "Выход" or
  // destroyAll: those unload the form, and the earlier pointer must not be used any more. The tab
  // is set only when it differs from the one already shown.
  frmSetupServ& open(int tab = frmSetupServ::kManuf) {
    f = &vb::Forms::get<frmSetupServ>();
    hands.form = f;
    f->Show(vb::vbModeless);
    if (tab != f->tbDoc->Tab()) f->tbDoc->setTab(tab);
    return *f;
  }
  void click(int row, int col) { hands.click(row, col); }
  // Goes the worker's way: the click selects the cell, the double click opens its editor, and the
  // text is typed into it and entered. The double click handler takes no cell, so the click has to
  // come first.
  void edit(int row, int col, const QString& text) {
    click(row, col);
    f->fgrWork_DblClick();
    hands.type(text);
  }
  void type(const QString& text, int key = vb::vbKeyReturn) { hands.type(text, key); }
  void choose(const QString& text) { hands.choose(text); }
  QStringList column(int col) const { return hands.column(col); }
  // Column 2 holds the name on the pages of manufacturers and states. The models page keeps it in
  // kMName, which has to be passed. Row 0 is the heading, so a found row is greater than 0.
  int rowOf(const QString& name, int col = 2) const { return FlexFindRow(f->fgrWork, static_cast<std::int16_t>(col), name); }
  // Right click on the row; the popup runner sees the menu.
  void rightClick(int row, std::function<void()> inMenu) {
    // The runner stands in for showing the popup, so the callback can look at the items and
    // trigger them while the menu is up.
    vb::Menu::setPopupRunner([inMenu](vb::Menu&) { inMenu(); });
    // The coordinates passed below are the same for every row, so it is this click that picks the
    // row the menu is for.
    click(row, 2);
    f->fgrWork_MouseDown(vb::vbRightButton, 0, 10, 10);
  }
  // Gives the first row with its columns joined by "|", or an empty string when the query finds
  // none. A missing row thus fails the comparison with an expected value instead of stopping the
  // test.
  static QString one(const QString& sql, const dao::Params& params = {}) {
    const QStringList r = rows(sql, params);
    return r.isEmpty() ? QString() : r.first();
  }

  QTemporaryDir registry;
  testsupport::GridEditorHands hands;
  frmSetupServ* f = nullptr;
};

TEST_F(SetupServTest, ItOpensOnTheManufacturersWhereEitherReferenceEditorWasLeft) {
  // The saved place reads top/left/width/height, so 600 is the top and 900 the left.
  SetPar(5, QStringLiteral("600/900/10500/7200"));
  open();
  EXPECT_EQ(f->Caption(), "Установки");
  EXPECT_EQ(f->tbDoc->Tab(), frmSetupServ::kManuf);
  // Sorted by name, not by Id: Canon has Id 2 and still comes first.
  EXPECT_EQ(column(2), (QStringList{"Canon", "HP"}));
  EXPECT_EQ(f->Top(), 600);
  EXPECT_EQ(f->Left(), 900);
  EXPECT_EQ(f->Width(), 10500);
  EXPECT_EQ(f->Height(), 7200);
  // Move takes the left before the top, the reverse of the stored order: left 300 and top 450 are
  // written as "450/300/...".
  f->Move(300, 450, 9900, 7050);
  f->cmbDoc_Click(frmSetupServ::kExit);
  EXPECT_EQ(ReadPar(5, vb::Variant(QString())), "450/300/9900/7050");
}

TEST_F(SetupServTest, BadNamesGetTheirMessagesAndChangeNothing) {
  const struct {
    int tab, row, col;
    QString typed;
    const char* message;
    // What the edit box holds after the refusal: an empty string means it was cleared, nullptr
    // that the typed text stays for correction, as with the name of 101 characters, one over the
    // limit.
    const char* boxAfter;
  } cases[] = {
      {frmSetupServ::kManuf, 1, 2, QStringLiteral("HP"), "Название производителя не может повторяться!", ""},
      {frmSetupServ::kManuf, 1, 2, QString(101, u'я'), "Название производителя не может быть длиннее 100 символов!", nullptr},
      {frmSetupServ::kTypes, 1, 2, QStringLiteral("Принтер"), "Название типа техники не может повторяться!", ""},
      {frmSetupServ::kModels, 1, 4, QStringLiteral("LJ 1020"), "Название аппарата не может повторяться!", ""},
      {frmSetupServ::kStates, 1, 2, QStringLiteral("  "), "Название состояния ремонта не может быть пустым!", ""},
      {frmSetupServ::kStates, 1, 2, QStringLiteral("Ремонт"), "Название состояния ремонта не может повторяться!", ""},
  };
  run({"INSERT INTO AppAccess (Id, Name) VALUES (1, 'Кабель')"});
  // UNION ALL keeps equal names, so a name stored twice would also make the lists differ at the
  // end.
  const QStringList before = rows("SELECT Name FROM CartManuf UNION ALL SELECT Name FROM AppTypes UNION ALL SELECT Name "
                                  "FROM AppModels UNION ALL SELECT Name FROM AppState");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    open(c.tab);
    // The messages pile up in the dialogs object from case to case, so they are cleared for each
    // one to expect exactly its own.
    dialogs.clear();
    const QString cell = f->fgrWork->TextMatrix(c.row, c.col);
    edit(c.row, c.col, c.typed);
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_TRUE(f->txtWork[0]->Visible());
    EXPECT_EQ(f->txtWork[0]->Text(), c.boxAfter ? QString::fromUtf8(c.boxAfter) : c.typed);
    EXPECT_EQ(f->fgrWork->TextMatrix(c.row, c.col), cell);
    // Escape abandons the refused text, so that "Ok" has no open editor to deal with and unloads
    // the form. The next case then opens a fresh one on its own tab.
    type("", vb::vbKeyEscape);
    f->cmbDoc_Click(frmSetupServ::kOk);
    EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmSetupServ")));
  }
  // Enter on an empty editor does nothing.
  open(frmSetupServ::kAccess);
  // An empty box gets no message here, unlike the name of two spaces above, which is refused as
  // empty.
  dialogs.clear();
  edit(1, 2, "");
  EXPECT_TRUE(f->txtWork[0]->Visible());
  EXPECT_TRUE(messages().isEmpty());
  f->cmbDoc_Click(frmSetupServ::kOk);
  EXPECT_EQ(rows("SELECT Name FROM CartManuf UNION ALL SELECT Name FROM AppTypes UNION ALL SELECT Name FROM AppModels "
                 "UNION ALL SELECT Name FROM AppState"),
            before);
}

TEST_F(SetupServTest, NamesTypedOneAfterAnotherAreStoredAtOnce) {
  open(frmSetupServ::kManuf);
  // Pressing "Добавить" appends an empty row and opens its name for typing. It stays pressed, so
  // each Enter stores a name and opens another row.
  f->chNew->setValue(vb::vbChecked);
  ASSERT_TRUE(f->txtWork[0]->Visible());
  type("Xerox");
  // Stored, its Id in the hidden column, and the next new row open.
  EXPECT_EQ(one("SELECT Id, Name FROM CartManuf WHERE Name = 'Xerox'"), f->fgrWork->TextMatrix(3, 0) + "|Xerox");
  // The heading, Canon, HP, Xerox and the new empty row make 5, and since rows count from 0 the
  // open one is row 4.
  EXPECT_EQ(f->fgrWork->Rows(), 5);
  EXPECT_TRUE(f->txtWork[0]->Visible());
  EXPECT_EQ(EditCell.Row, 4);
  type("Ricoh");
  EXPECT_EQ(f->fgrWork->Rows(), 6);
  // Releasing the button removes the empty row that was waiting for a name: 6 rows become 5.
  f->chNew->setValue(vb::vbUnchecked);
  EXPECT_EQ(f->fgrWork->Rows(), 5);
  // Added rows stay where they were typed, so Ricoh follows Xerox; the page is not sorted again
  // after each name.
  EXPECT_EQ(column(2), (QStringList{"Canon", "HP", "Xerox", "Ricoh"}));
  EXPECT_EQ(rows("SELECT Name FROM CartManuf ORDER BY Id"), (QStringList{"HP", "Canon", "Xerox", "Ricoh"}));

  // A state starts without e-mail and is stamped; a type shows 0.
  f->tbDoc->setTab(frmSetupServ::kStates);
  f->chNew->setValue(vb::vbChecked);
  type("Диагностика");
  f->chNew->setValue(vb::vbUnchecked);
  const int row = rowOf("Диагностика");
  EXPECT_EQ(f->fgrWork->TextMatrix(row, frmSetupServ::kSEmail), "Нет");
  EXPECT_EQ(one("SELECT Email, SynhAdd FROM AppState WHERE Name = 'Диагностика'"), "0|7");
}

TEST_F(SetupServTest, ANewModelNeedsItsTypeAndGetsItsStampAndNoCards) {
  open(frmSetupServ::kModels);
  EXPECT_EQ(f->cbmManuf->Text(), "HP");
  EXPECT_TRUE(f->cbmManuf->isVisibleTo(f));
  EXPECT_EQ(column(4), (QStringList{"LJ M1132", "LJ 1020"}));  // by type name, then name
  f->chNew->setValue(vb::vbChecked);
  // A model is entered in two steps, the type from the list and then the name. The name box stays
  // hidden until a type is chosen.
  ASSERT_TRUE(f->cbmWork->control()->Visible());
  EXPECT_FALSE(f->txtWork[0]->Visible());
  choose("Принтер");
  ASSERT_TRUE(f->txtWork[0]->Visible());
  EXPECT_EQ(one("SELECT Count(*) FROM AppModels"), "2");  // nothing stored before the name
  type("LJ P1102");
  // The manufacturer is not asked for: 1 comes from HP chosen above the grid. The type 1 is
  // Принтер from the list, and 7 is the stamp.
  EXPECT_EQ(one("SELECT Name, Manuf, Type, TotalCards, SynhAdd FROM AppModels WHERE Id > 11"), "LJ P1102|1|1|0|7");
  const int row = rowOf("LJ P1102", frmSetupServ::kMName);
  EXPECT_EQ(f->fgrWork->TextMatrix(row, frmSetupServ::kMCards), "0");
  EXPECT_EQ(f->fgrWork->TextMatrix(row, frmSetupServ::kMType), "Принтер");
  EXPECT_TRUE(f->cbmWork->control()->Visible()) << "the next new model begins with its type";

  // Without a manufacturer there is nowhere to add.
  SetPar(19, QStringLiteral("0"));
  SetPar(20, QString());
  // The form is destroyed so that the next open builds a new one from the changed parameters.
  vb::Forms::destroyAll();
  open(frmSetupServ::kModels);
  EXPECT_EQ(f->fgrWork->Rows(), 1);
  dialogs.clear();
  f->chNew->setValue(vb::vbChecked);
  EXPECT_EQ(messages(), QStringList{"Выберите производителя!"});
  // The button springs back after the refusal, since no row was opened for it to stand for.
  EXPECT_EQ(f->chNew->Value(), vb::vbUnchecked);
}

TEST_F(SetupServTest, OnlyTheRowsEditedAreSavedAndStampedAndExitDropsTheEdits) {
  open(frmSetupServ::kModels);
  const int lj1020 = rowOf("LJ 1020", frmSetupServ::kMName);
  edit(lj1020, frmSetupServ::kMName, "LJ 1022");
  // Another workstation renames the other model meanwhile.
  run({"UPDATE AppModels SET Name = 'LJ M1132 MFP' WHERE Id = 11"});
  // Changing the tab saves the page being left. Only the edited model is written and stamped;
  // writing every row would put the old "LJ M1132" back over the other workstation's name.
  f->tbDoc->setTab(frmSetupServ::kManuf);
  EXPECT_EQ(rows("SELECT Name, SynhUpd FROM AppModels ORDER BY Id"), (QStringList{"LJ 1022|7", "LJ M1132 MFP|0"}));

  edit(rowOf("Canon"), 2, "Canon Inc");
  // "Выход" drops the edits of the page shown. The model renamed earlier was already saved by the
  // change of tab and is not affected.
  f->cmbDoc_Click(frmSetupServ::kExit);
  EXPECT_EQ(rows("SELECT Name FROM CartManuf ORDER BY Id"), (QStringList{"HP", "Canon"}));
  open(frmSetupServ::kStates);
  const int repair = rowOf("Ремонт");
  click(repair, frmSetupServ::kSEmail);
  f->fgrWork_DblClick();
  choose("Да");
  f->cmbDoc_Click(frmSetupServ::kOk);
  // The condition would also catch any other state that had been stamped or given e-mail, so a
  // single row proves that the rest were left alone.
  EXPECT_EQ(rows("SELECT Name, Email, SynhUpd FROM AppState WHERE Email = 1 OR SynhUpd <> 0"), QStringList{"Ремонт|1|7"});
}

// The other workstation changes a row this page has edited since it read it: "Ok"
// writes nothing, tells 3197, and the page shows what is stored; edited again, only the
// worker's change goes in, the other's stays.
TEST_F(SetupServTest, ARowChangedOnAnotherWorkstationIsRefusedAndShownAsStored) {
  open(frmSetupServ::kModels);
  edit(rowOf("LJ 1020", frmSetupServ::kMName), frmSetupServ::kMName, "LJ 1022");
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({"UPDATE AppModels SET Remark = 'A4, 14 стр/мин' WHERE Id = 10"}));
  f->cmbDoc_Click(frmSetupServ::kOk);
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmSetupServ")));
  // The row is looked up under its old name: after the refusal the page has been read again and
  // the typed "LJ 1022" is gone from it.
  const int row = rowOf("LJ 1020", frmSetupServ::kMName);
  ASSERT_GT(row, 0);
  EXPECT_EQ(f->fgrWork->TextMatrix(row, frmSetupServ::kMRemark), "A4, 14 стр/мин");
  EXPECT_EQ(rows("SELECT Name, Remark, SynhUpd FROM AppModels WHERE Id = 10"), QStringList{"LJ 1020|A4, 14 стр/мин|0"});
  dialogs.clear();
  // The second edit starts from the row as just read, with the new remark in it, so this time
  // nothing differs from the table when "Ok" writes it.
  edit(row, frmSetupServ::kMName, "LJ 1022");
  f->cmbDoc_Click(frmSetupServ::kOk);
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
  EXPECT_EQ(rows("SELECT Name, Remark, SynhUpd FROM AppModels WHERE Id = 10"), QStringList{"LJ 1022|A4, 14 стр/мин|7"});
}

TEST_F(SetupServTest, AnotherManufacturerChosenSavesTheEditsOfTheOneShown) {
  run({"INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (12, 'MF3010', 2, 2)"});
  open(frmSetupServ::kModels);
  edit(rowOf("LJ 1020", frmSetupServ::kMName), frmSetupServ::kMName, "LJ 1022");
  // Code and text are set first and the handler called after them, because it takes the new choice
  // from the box. The edited name must be written under HP before the grid is filled with Canon's
  // models.
  f->cbmManuf->setCode(2);
  f->cbmManuf->setText(QStringLiteral("Canon"));
  f->cbmManuf_Find();
  EXPECT_EQ(rows("SELECT Name, Manuf FROM AppModels ORDER BY Id"), (QStringList{"LJ 1022|1", "LJ M1132|1", "MF3010|2"}));
  EXPECT_EQ(column(4), QStringList{"MF3010"});
  // The new choice is remembered at once in both parameters, without waiting for "Ok".
  EXPECT_EQ(ReadPar(19, vb::Variant(0)), "2");
  EXPECT_EQ(ReadPar(20, vb::Variant(QString())), "Canon");
}

TEST_F(SetupServTest, TheRemarkIsEditedOverTheGridAndEnterKeepsIt) {
  open(frmSetupServ::kModels);
  const int row = rowOf("LJ 1020", frmSetupServ::kMName);
  click(row, frmSetupServ::kMRemark);
  f->fgrWork_DblClick();
  // The remark has a mode of its own: a box as wide as the grid lies over it, the caption names
  // the model, and the tabs and "Добавить" are out of reach until the remark is finished, so the
  // page cannot change underneath it.
  ASSERT_TRUE(f->commentMode());
  EXPECT_EQ(f->Caption(), "Установки/Технические характеристики аппарата LJ 1020");
  EXPECT_FALSE(f->tbDoc->Enabled());
  EXPECT_FALSE(f->chNew->Visible());
  EXPECT_EQ(f->txtWork[1]->Width(), f->fgrWork->Width());
  f->txtWork[1]->setText(QStringLiteral("A4, 14 стр/мин"));
  int key = vb::vbKeyReturn;
  f->txtRemark_KeyDown(key, 0);
  // Enter ends the mode and puts the text into the grid's cell; the table is checked after "Ok".
  EXPECT_FALSE(f->commentMode());
  EXPECT_EQ(f->Caption(), "Установки");
  EXPECT_EQ(f->fgrWork->TextMatrix(row, frmSetupServ::kMRemark), "A4, 14 стр/мин");
  f->cmbDoc_Click(frmSetupServ::kOk);
  EXPECT_EQ(one("SELECT Remark FROM AppModels WHERE Id = 10"), "A4, 14 стр/мин");

  // "Выход" in remark mode leaves the remark as it was.
  open(frmSetupServ::kModels);
  // The row number found earlier still holds, because the remark does not affect the order, which
  // goes by type and name.
  click(row, frmSetupServ::kMRemark);
  f->fgrWork_DblClick();
  f->txtWork[1]->setText(QStringLiteral("другое"));
  // In this mode "Выход" closes only the remark and the form stays loaded. Outside it the same
  // button leaves the editor.
  f->cmbDoc_Click(frmSetupServ::kExit);
  EXPECT_FALSE(f->commentMode());
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmSetupServ")));
  EXPECT_EQ(f->fgrWork->TextMatrix(row, frmSetupServ::kMRemark), "A4, 14 стр/мин");
}

TEST_F(SetupServTest, AMovedModelLeavesThePageRenumbered) {
  run({"INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (12, 'LJ P2055', 1, 2)"});
  open(frmSetupServ::kModels);
  // МФУ comes before Принтер, so the two models of type 2 stand above LJ 1020, and row 1 is LJ
  // M1132 with Id 11.
  ASSERT_EQ(column(4), (QStringList{"LJ M1132", "LJ P2055", "LJ 1020"}));
  QStringList offered;
  rightClick(1, [&] {
    EXPECT_TRUE(f->mnuRecalcTotal->Visible());
    EXPECT_FALSE(f->mnuDeleteColor->Visible());
    // The menu offers the manufacturers a model can move to, each with its Id in the tag. HP is
    // absent because the model already belongs to it.
    for (vb::Menu* item : f->mnuManuf)
      if (item->Visible()) offered << item->Caption() + u'|' + item->Tag();
    f->mnuManuf[0]->trigger();
  });
  EXPECT_EQ(offered, QStringList{"Canon|2"});
  // The move is written at once, without "Ok", and leaves SynhUpd at 0.
  EXPECT_EQ(one("SELECT Manuf, SynhUpd FROM AppModels WHERE Id = 11"), "2|0");
  EXPECT_EQ(column(4), (QStringList{"LJ P2055", "LJ 1020"}));
  // Column 1 holds the running numbers: with the first row gone, the remaining two are numbered 1
  // and 2 again.
  EXPECT_EQ(column(1), (QStringList{"1", "2"}));
}

TEST_F(SetupServTest, RecountsCountModelsOfATypeAndCardsOfAModel) {
  run({"INSERT INTO AppModels (Id, Name, Manuf, Type, TotalCards, SynhUpd) VALUES (12, 'MF3010', 2, 2, 0, 0)"});
  open(frmSetupServ::kTypes);
  click(1, 2);
  // One call recounts all the types, though only row 1 is selected. МФУ gets 2, from LJ M1132 and
  // Canon's MF3010, so the count goes across manufacturers.
  f->mnuRecalc_Click();
  EXPECT_EQ(column(3), (QStringList{"2", "1"}));  // МФУ, Принтер: models, not cards
  // Leaving the page stores the counts it shows.
  f->tbDoc->setTab(frmSetupServ::kModels);
  EXPECT_EQ(rows("SELECT Name, TotalCards FROM AppTypes ORDER BY Id"), (QStringList{"Принтер|1", "МФУ|2"}));

  const int lj1020 = rowOf("LJ 1020", frmSetupServ::kMName);
  click(lj1020, frmSetupServ::kMName);
  f->mnuRecalc_Click();
  EXPECT_EQ(f->fgrWork->TextMatrix(lj1020, frmSetupServ::kMCards), "2");
  // On the models page the recount takes the selected model alone and writes it at once: its two
  // cards and the stamp 7. The others keep 0.
  EXPECT_EQ(rows("SELECT TotalCards, SynhUpd FROM AppModels ORDER BY Id"), (QStringList{"2|7", "0|0", "0|0"}));
  run({"INSERT INTO AppCards (Model, Serial) VALUES (11, 'C')"});
  dialogs.answer(vb::vbYes);
  // The recount of the whole manufacturer asks first. It picks up the card just added to model 11,
  // giving 2 and 1.
  f->mnuRecalcTotal_Click();
  EXPECT_EQ(messages(), QStringList{"Подтверждаете пересчет количества карт  у всех аппаратов производителя?"});
  EXPECT_EQ(rows("SELECT TotalCards FROM AppModels WHERE Manuf = 1 ORDER BY Id"), (QStringList{"2", "1"}));
}

TEST_F(SetupServTest, DeletionsAreRefusedWithTheirCountsAndAskFirst) {
  run({"INSERT INTO CartModels (Name, Manuf, Type) VALUES ('CE285A', 1, 1)",
       "INSERT INTO AppRepair (Id, Cart, Id_state) VALUES (8, 1, 0)"});
  // The schema upgrade gives the states their Ids, so they are looked up by name instead of being
  // written here as numbers.
  const std::int32_t inRepair = one("SELECT Id FROM AppState WHERE Name = 'Ремонт'").toInt();
  const std::int32_t history = one("SELECT Id FROM AppState WHERE Name = 'Прогон'").toInt();
  run({QStringLiteral("UPDATE AppRepair SET Id_state = %1").arg(inRepair),
       QStringLiteral("INSERT INTO AppRepairStates (Id_main, Id_state) VALUES (8, %1)").arg(history)});
  open(frmSetupServ::kManuf);
  // Right after the page opened no row is chosen: Delete does nothing.
  f->fgrWork->setRow(2);
  int key = vb::vbKeyDelete;
  f->fgrWork->KeyDown(key, 0);
  EXPECT_TRUE(dialogs.messages().empty());
  click(rowOf("HP"), 2);
  f->cmbDoc_Click(frmSetupServ::kDelete);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  // One line for each kind of reference: the cartridge model CE285A makes 1, the apparatus models
  // 10 and 11 make 2. With references left there is no question, only the refusal.
  EXPECT_EQ(dialogs.messages()[0].prompt,
            "Количество ссылок в моделях картриджей - 1\r\nКоличество ссылок в моделях аппаратов - 2");
  EXPECT_EQ(dialogs.messages()[0].title, "Удаление невозможно!");

  f->tbDoc->setTab(frmSetupServ::kStates);
  dialogs.clear();
  click(rowOf("Ремонт"), 2);
  f->cmbDoc_Click(frmSetupServ::kDelete);
  EXPECT_EQ(messages(), QStringList{"Количество ссылок в ремонтах - 1"});
  // A state only in a repair's history goes, once the worker says Yes.
  dialogs.clear();
  dialogs.answer(vb::vbNo);
  click(rowOf("Прогон"), 2);
  f->cmbDoc_Click(frmSetupServ::kDelete);
  EXPECT_EQ(messages(), QStringList{"Подтверждаете удаление состояние ремонта \"Прогон\" ?"});
  // The second button, "No", is the default, so an Enter pressed in haste deletes nothing.
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
  EXPECT_TRUE(column(2).contains("Прогон"));
  dialogs.answer(vb::vbYes);
  // The row is still chosen after the "No", so Delete works again without another click.
  f->cmbDoc_Click(frmSetupServ::kDelete);
  EXPECT_FALSE(column(2).contains("Прогон"));
  EXPECT_EQ(one("SELECT Count(*) FROM AppState WHERE Name = 'Прогон'"), "0");
}

TEST_F(SetupServTest, AStateColourIsWrittenAtOnceBlackChangesNothing) {
  open(frmSetupServ::kStates);
  const int row = rowOf("Ремонт");
  const QString id = f->fgrWork->TextMatrix(row, 0);
  click(row, frmSetupServ::kSColor);
  // Black is 0, the same value as a state without a colour, so choosing it leaves the column as it
  // was.
  dialogs.answerColor(0);  // black
  f->fgrWork_DblClick();
  EXPECT_EQ(one("SELECT Color FROM AppState WHERE Id = ?", {id}), "0");
  dialogs.answerColor(0x66CC99u);
  f->fgrWork_DblClick();
  // The table returns the colour as a decimal number, 6737049 for 0x66CC99, hence QString::number.
  // The colour alone does not stamp the state: SynhUpd stays 0.
  EXPECT_EQ(one("SELECT Color, SynhUpd FROM AppState WHERE Id = ?", {id}), QString::number(0x66CC99) + "|0");
  vb::Forms::destroyAll();
  open(frmSetupServ::kStates);
  // CellBackColor speaks of the current cell, so the row and column are set first. The form was
  // built anew, so the colour can only come from the table.
  f->fgrWork->setRow(row);
  f->fgrWork->setCol(frmSetupServ::kSColor);
  EXPECT_EQ(f->fgrWork->CellBackColor(), 0x66CC99u);
  EXPECT_EQ(f->fgrWork->TextMatrix(row, frmSetupServ::kSColor), "");

  bool colourItem = false;
  rightClick(row, [&] {
    colourItem = f->mnuDeleteColor->Visible();
    f->mnuDeleteColor->trigger();
  });
  EXPECT_TRUE(colourItem);
  EXPECT_EQ(one("SELECT Color FROM AppState WHERE Id = ?", {id}), "0");
  f->tbDoc->setTab(frmSetupServ::kManuf);
  // colourItem is still true from the state's menu, so false afterwards also proves that this menu
  // was really shown.
  rightClick(1, [&] { colourItem = f->mnuDeleteColor->Visible(); });
  EXPECT_FALSE(colourItem);
}

// A colour goes onto the state only as the page read it: one another workstation changed
// meanwhile refuses it (3197), nothing written, and the page shows the states as stored;
// chosen again, it goes in.
TEST_F(SetupServTest, AColourOfAStateChangedOnAnotherWorkstationIsRefused) {
  open(frmSetupServ::kStates);
  const QString id = f->fgrWork->TextMatrix(rowOf("Ремонт"), 0);
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QStringLiteral("UPDATE AppState SET Email = 1 WHERE Id = %1").arg(id)}));
  click(rowOf("Ремонт"), frmSetupServ::kSColor);
  dialogs.answerColor(0x66CC99u);
  f->fgrWork_DblClick();
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_TRUE(messages().back().startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
  EXPECT_EQ(one("SELECT Color FROM AppState WHERE Id = ?", {id}), "0");
  dialogs.clear();
  // The refusal read the page again, so the state is looked up anew, and its colour is now
  // compared with the row as it stands.
  click(rowOf("Ремонт"), frmSetupServ::kSColor);
  dialogs.answerColor(0x66CC99u);
  f->fgrWork_DblClick();
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
  EXPECT_EQ(one("SELECT Color FROM AppState WHERE Id = ?", {id}), QString::number(0x66CC99));
}

TEST_F(SetupServTest, EditOpensTheNameOfAnAccessory) {
  run({"INSERT INTO AppAccess (Id, Name) VALUES (1, 'Кабель')"});
  open(frmSetupServ::kAccess);
  // Column 1 is not the name's column; "Edit" opens the name whichever cell of the row was
  // clicked.
  click(1, 1);
  f->mnuEdit->trigger();
  ASSERT_TRUE(f->txtWork[0]->Visible());
  EXPECT_EQ(f->txtWork[0]->Text(), "Кабель");
  type("Кабель USB");
  f->cmbDoc_Click(frmSetupServ::kOk);
  EXPECT_EQ(one("SELECT Name FROM AppAccess"), "Кабель USB");
}

// A worker's session under a real display, with the keys a worker presses, while
// another workstation changes the same table; and pictures of the editor for a person
// to look at (kept when the walk fails).
TEST_F(SetupServTest, AWorkersSessionUnderADisplay) {
  KARVO_WALK_NEEDS_DISPLAY();
  testsupport::WalkPictures pictures;
  run({"INSERT INTO AppModels (Id, Name, Manuf, Type, TotalCards, Remark) VALUES (12, 'LJ P2055', 1, 1, 0, "
       "'A4, 35 стр/мин, дуплекс')",
       "UPDATE AppState SET Color = 13434828, Email = 1 WHERE Name = 'Ремонт'",
       "UPDATE AppState SET Color = 16764057 WHERE Name = 'Тестирование'"});
  frmSetupServ& w = open(frmSetupServ::kManuf);
  using testsupport::typeKeys;
  const auto press = [](int key) { testsupport::pressKey(key); };
  const auto clickAt = testsupport::clickAt;
  const auto clickTab = [&](int tab) { testsupport::clickTab(w.tbDoc, tab); };
  w.Move(0, 0, 10400, 6720);
  // The keys below go to the window that has the focus, so the editor must be active before the
  // first of them.
  ASSERT_TRUE(testsupport::activate(&w));
  // A new manufacturer typed and Enter; Escape leaves the next new row.
  w.chNew->setValue(vb::vbChecked);
  typeKeys(QStringLiteral("Xerox"));
  press(Qt::Key_Return);
  EXPECT_EQ(one("SELECT Count(*) FROM CartManuf WHERE Name = 'Xerox'"), "1");
  press(Qt::Key_Escape);
  w.chNew->setValue(vb::vbUnchecked);
  EXPECT_EQ(column(2), (QStringList{"Canon", "HP", "Xerox"}));

  // The models page opened by a click on its tab; a new model: "Добавить" pressed, the
  // type chosen in the list with the arrow keys and Enter, its name typed and Enter;
  // Escape leaves the next new model, and releasing "Добавить" removes that row.
  clickTab(frmSetupServ::kModels);
  ASSERT_EQ(w.tbDoc->Tab(), frmSetupServ::kModels);
  clickAt(w.chNew, w.chNew->rect().center());
  ASSERT_EQ(w.chNew->Value(), vb::vbChecked);
  ASSERT_TRUE(w.cbmWork->control()->Visible());
  // The list already has the focus when "Добавить" is pressed. If it had not, the arrow and Enter
  // would go elsewhere and the name box would not open.
  press(Qt::Key_Down);
  press(Qt::Key_Return);
  ASSERT_TRUE(w.txtWork[0]->Visible());
  typeKeys(QStringLiteral("LJ P1005"));
  press(Qt::Key_Return);
  EXPECT_EQ(one("SELECT Manuf, SynhAdd, TotalCards FROM AppModels WHERE Name = 'LJ P1005'"), "1|7|0");
  press(Qt::Key_Escape);
  clickAt(w.chNew, w.chNew->rect().center());
  EXPECT_EQ(w.chNew->Value(), vb::vbUnchecked);
  // The heading and HP's four models: LJ 1020, LJ M1132, LJ P2055 and the new LJ P1005. The
  // unfinished row is gone.
  EXPECT_EQ(w.fgrWork->Rows(), 5);

  // A name edited and left with Tab; another workstation renames another model
  // meanwhile; "Ok" keeps both.
  const int row = rowOf("LJ 1020", frmSetupServ::kMName);
  click(row, frmSetupServ::kMName);
  w.fgrWork_DblClick();
  ASSERT_TRUE(w.txtWork[0]->Visible());
  // End puts the cursor behind the existing text, so the letter is added to the name: "LJ 1020"
  // becomes "LJ 1020n".
  press(Qt::Key_End);
  typeKeys(QStringLiteral("n"));
  EXPECT_TRUE(testsupport::shoot(w, QStringLiteral("setupserv-editing.png")));
  press(Qt::Key_Tab);
  EXPECT_EQ(w.fgrWork->TextMatrix(row, frmSetupServ::kMName), "LJ 1020n");
  {
    // A second connection to the same file plays the other workstation. The block closes it before
    // the session goes on.
    dao::Database elsewhere = dao::OpenDatabase(folder.filePath(QStringLiteral("Server/server.yex")));
    elsewhere.Execute(QStringLiteral("UPDATE AppModels SET Name = 'LJ P2055dn' WHERE Id = 12"), dao::dbFailOnError);
  }
  dialogs.answer(vb::vbYes);
  // The recount covers all the manufacturer's models, among them the one just renamed elsewhere;
  // its new name must survive this as well.
  w.mnuRecalcTotal_Click();
  click(2, frmSetupServ::kMName);
  EXPECT_TRUE(testsupport::shoot(w, QStringLiteral("setupserv-models.png")));
  // The click on the tab leaves the models page and so saves it, before "Ok" closes the editor on
  // the states page.
  clickTab(frmSetupServ::kStates);
  EXPECT_EQ(w.tbDoc->Tab(), frmSetupServ::kStates);
  EXPECT_TRUE(testsupport::shoot(w, QStringLiteral("setupserv-states.png")));
  w.cmbDoc_Click(frmSetupServ::kOk);
  EXPECT_EQ(rows("SELECT Name FROM AppModels ORDER BY Id"),
            (QStringList{"LJ 1020n", "LJ M1132", "LJ P2055dn", "LJ P1005"}));
}

}  // namespace
