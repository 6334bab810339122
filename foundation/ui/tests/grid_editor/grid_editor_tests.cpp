// The grid editor pattern through a small window of it: editing in place, adding rows,
// saving on leaving a tab or on "Ok", deleting, the popup, the wheel, the list editor's
// rows and the window's geometry.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>

#include "BoundCombo.h"
#include "GridEditorHands.h"
#include "CommandButton.h"
#include <QFontMetrics>
#include "Clipboard.h"
#include "ComRegistry.h"
#include "Keys.h"
#include "Menu.h"
#include "ProgramFolder.h"
#include "TempDatabase.h"
#include "foundation/ui/Controls.h"
#include "foundation/Settings.h"
#include "probe_editor.h"

namespace {

class GridEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.useMain(db.db());
    EditCell = {};
    form = &vb::Forms::get<frmProbeEditor>();
  }
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
  }

 public:
  // A left click on a cell, as the grid raises it: MouseDown at the column, then Click.
  void click(int row, int col) { testsupport::GridEditorHands{form}.click(row, col); }
  void edit(int row, int col) {
    click(row, col);
    form->fgrWork_DblClick();
  }
  void type(const QString& text) { form->txtWork[0]->setText(text); }
  void key(int code) { form->txtWork_KeyDown(0, code, 0); }
  // Tab as the keyboard sends it to the editor's text box (not through its handler).
  void pressTab() {
    QWidget* box = form->txtWork[0]->focusProxy() ? form->txtWork[0]->focusProxy() : form->txtWork[0];
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(box, &press);
  }
  void switchTab(int tab) { form->tbDoc->setTab(tab); }
  // A new row's name typed, its number cell left with Escape: the row stays unsaved.
  void leaveANewRowHalfTyped() {
    form->chNew->setValue(vb::vbChecked);
    type("Кг");
    key(vb::vbKeyReturn);
    key(vb::vbKeyEscape);
  }
  bool editorOpen() const { return form->txtWork[0]->Visible(); }
  QStringList units() { return db.rows(QStringLiteral("SELECT Id, Name, Qty FROM Units ORDER BY Id")); }
  QStringList messages() const {
    QStringList out;
    for (const auto& m : dialogs.messages()) out << m.prompt;
    return out;
  }

  testutils::TempDatabase db{{
      QStringLiteral("CREATE TABLE Units (Id COUNTER, Name TEXT(50), Qty DOUBLE, Flag BIT)"),
      QStringLiteral("INSERT INTO Units (Name, Qty, Flag) VALUES ('Грамм', 5, False)"),
      QStringLiteral("INSERT INTO Units (Name, Qty, Flag) VALUES ('Литр', 150, True)"),
      QStringLiteral("INSERT INTO Units (Name, Qty, Flag) VALUES ('Штука', 1, False)"),
      QStringLiteral("CREATE TABLE Places (Id COUNTER, Name TEXT(50))"),
      QStringLiteral("INSERT INTO Places (Name) VALUES ('Склад')"),
  }};
  testsupport::ProgramFolder folder;
  vb::ScriptedDialogs dialogs;
  frmProbeEditor* form = nullptr;
};

const QStringList kUnits = {"1|Грамм|5", "2|Литр|150", "3|Штука|1"};

// One edge case: what the worker does, and what the database, the grid and the
// message boxes then show.
struct EditCase {
  const char* name;
  std::function<void(GridEditorTest&)> act;
  QStringList units;          // the Units table afterwards
  int gridRows;               // header included; -1 when the window is closed
  QStringList messages;
  std::function<void(GridEditorTest&)> alsoCheck = nullptr;
};

class EditCases : public GridEditorTest, public ::testing::WithParamInterface<EditCase> {};

const EditCase kEditCases[] = {
    {"EnterOnEmptyLeavesTheEditorOpen",
     [](GridEditorTest& t) {
       t.edit(1, 2);
       t.type("");
       t.key(vb::vbKeyReturn);
     },
     kUnits, 4, {},
     [](GridEditorTest& t) { EXPECT_TRUE(t.editorOpen()); }},
    {"EscapeWritesNothingEvenWhenTheTabIsLeft",
     [](GridEditorTest& t) {
       t.edit(1, 2);
       t.type("Кг");
       t.key(vb::vbKeyEscape);
       EXPECT_FALSE(t.editorOpen());
       EXPECT_EQ(t.form->fgrWork->TextMatrix(1, 2), "Грамм");
       EXPECT_TRUE(t.form->isDirty(0));
       t.switchTab(1);
       t.switchTab(0);
     },
     kUnits, 4, {}},
    {"EscapeOnANewRowKeepsItAndTheToggleRemovesIt",
     [](GridEditorTest& t) {
       t.form->chNew->setValue(vb::vbChecked);
       t.key(vb::vbKeyEscape);
       EXPECT_EQ(t.form->fgrWork->Rows(), 5);
       EXPECT_EQ(t.form->fgrWork->TextMatrix(4, 1), "4");
       t.form->chNew->setValue(vb::vbUnchecked);
     },
     kUnits, 4, {}},
    // The name in the open editor counts as typed: the row is asked about first, and
    // Yes lets it go.
    {"ATabSwitchRemovesTheUnsavedRow",
     [](GridEditorTest& t) {
       t.form->mnuAdd_Click();
       t.type("Кг");
       t.dialogs.answer(vb::vbYes);
       t.switchTab(1);
       t.switchTab(0);
     },
     kUnits, 4, {"В новой строке не заполнен столбец «Кол-во»: строка не будет сохранена. Продолжить без нее?"},
     [](GridEditorTest& t) { EXPECT_EQ(t.form->chNew->Value(), vb::vbUnchecked); }},
    // A new row whose name was entered is asked about on a tab switch as "Ok" asks: Yes
    // goes on without it, No keeps the tab, the row and the add mode, on the empty cell.
    {"ATabSwitchOverAHalfTypedRowAsksAndYesRemovesIt",
     [](GridEditorTest& t) {
       t.leaveANewRowHalfTyped();
       t.dialogs.answer(vb::vbYes);
       t.switchTab(1);
       EXPECT_EQ(t.form->currentTab(), 1);
       t.switchTab(0);
     },
     kUnits, 4, {"В новой строке не заполнен столбец «Кол-во»: строка не будет сохранена. Продолжить без нее?"},
     [](GridEditorTest& t) { EXPECT_EQ(t.form->chNew->Value(), vb::vbUnchecked); }},
    {"ATabSwitchOverAHalfTypedRowAndNoKeepsTheTabAndTheRow",
     [](GridEditorTest& t) {
       t.leaveANewRowHalfTyped();
       t.dialogs.answer(vb::vbNo);
       t.switchTab(1);
       EXPECT_EQ(t.form->tbDoc->Tab(), 0);
       EXPECT_EQ(t.form->currentTab(), 0);
       EXPECT_EQ(t.form->chNew->Value(), vb::vbChecked);
       ASSERT_TRUE(t.editorOpen());
       EXPECT_EQ(t.form->txtWork[0]->Tag(), "3");
       t.type("7");
       t.key(vb::vbKeyReturn);
       t.form->chNew->setValue(vb::vbUnchecked);
     },
     {"1|Грамм|5", "2|Литр|150", "3|Штука|1", "4|Кг|7"}, 5,
     {"В новой строке не заполнен столбец «Кол-во»: строка не будет сохранена. Продолжить без нее?"}},
    {"ExitWithEditsAsksAndNoClosesWithoutSaving",
     [](GridEditorTest& t) {
       t.edit(1, 2);
       t.type("Кг");
       t.key(vb::vbKeyReturn);
       EXPECT_EQ(t.form->fgrWork->TextMatrix(1, 2), "Кг");
       EXPECT_TRUE(t.form->HasUnsavedChanges());
       t.dialogs.answer(vb::vbNo);
       t.form->cmbDoc_Click(GridEditorForm::kExit);
     },
     kUnits, -1, {"Сохранить изменения?"}},
    {"TheCloseBoxWithEditsAsksAndCancelKeepsTheWindowAndTheEdit",
     [](GridEditorTest& t) {
       t.edit(1, 2);
       t.type("Кг");
       t.key(vb::vbKeyReturn);
       t.dialogs.answer(vb::vbCancel);
       EXPECT_FALSE(t.form->Unload(vb::vbFormControlMenu));
       EXPECT_EQ(t.form->fgrWork->TextMatrix(1, 2), "Кг");
     },
     kUnits, 4, {"Сохранить изменения?"}},
    {"TheCloseBoxWithATextTypedAndNotEnteredAsksAndYesStoresItAsEnterAndOkWould",
     [](GridEditorTest& t) {
       t.edit(2, 3);
       t.type("2.5");
       t.dialogs.answer(vb::vbYes);
       EXPECT_TRUE(t.form->Unload(vb::vbFormControlMenu));
     },
     {"1|Грамм|5", "2|Литр|2,5", "3|Штука|1"}, -1, {"Сохранить изменения?"}},
    {"ExitAfterAnEditorWasOpenedAndLeftWithEscapeAsksNothing",
     [](GridEditorTest& t) {
       t.edit(1, 2);
       t.type("Кг");
       t.key(vb::vbKeyEscape);
       EXPECT_FALSE(t.form->HasUnsavedChanges());
       t.form->cmbDoc_Click(GridEditorForm::kExit);
     },
     kUnits, -1, {}},
    {"OkSavesTheEditedRows",
     [](GridEditorTest& t) {
       t.edit(1, 2);
       t.type("Кг");
       t.key(vb::vbKeyReturn);
       t.edit(2, 3);
       t.type("2.5");
       t.key(vb::vbKeyReturn);
       t.form->cmbDoc_Click(GridEditorForm::kOk);
     },
     {"1|Кг|5", "2|Литр|2,5", "3|Штука|1"}, -1, {}},
    {"ATabSwitchSavesAnOpenTextThatPassesItsCheck",
     [](GridEditorTest& t) {
       t.edit(1, 3);
       t.type("7.25");
       t.switchTab(1);
     },
     {"1|Грамм|7,25", "2|Литр|150", "3|Штука|1"}, 2, {}},
    {"ATabSwitchDropsARepeatedNameWithItsMessage",
     [](GridEditorTest& t) {
       t.edit(1, 2);
       t.type("Литр");
       t.switchTab(1);
       t.switchTab(0);
     },
     kUnits, 4, {"Название не может повторяться!"}},
    {"ATabSwitchDropsLettersInANumber",
     [](GridEditorTest& t) {
       t.edit(1, 3);
       t.type("пять");
       t.switchTab(1);
       t.switchTab(0);
     },
     kUnits, 4, {"Количество должно быть цифровым!"}},
    {"EnterRefusesLettersInANumberAndLeavesZero",
     [](GridEditorTest& t) {
       t.edit(1, 3);
       t.type("abc");
       t.key(vb::vbKeyReturn);
     },
     kUnits, 4, {"Количество должно быть цифровым!"},
     [](GridEditorTest& t) {
       EXPECT_TRUE(t.editorOpen());
       EXPECT_EQ(t.form->txtWork[0]->Text(), "0");
       EXPECT_EQ(t.form->fgrWork->TextMatrix(1, 3), "5");
     }},
    {"EnterRefusesARepeatedNameAndEmptiesTheBox",
     [](GridEditorTest& t) {
       t.edit(3, 2);
       t.type("Грамм");
       t.key(vb::vbKeyReturn);
     },
     kUnits, 4, {"Название не может повторяться!"},
     [](GridEditorTest& t) { EXPECT_EQ(t.form->txtWork[0]->Text(), ""); }},
    {"AnotherWorkstationsChangeToAnUneditedRowStays",
     [](GridEditorTest& t) {
       t.db.run({"UPDATE Units SET Name = 'Тонна' WHERE Id = 3"});
       t.edit(1, 2);
       t.type("Кг");
       t.key(vb::vbKeyReturn);
       t.form->cmbDoc_Click(GridEditorForm::kOk);
     },
     {"1|Кг|5", "2|Литр|150", "3|Тонна|1"}, -1, {}},
    {"ANewRowVisitsItsCellsAndIsStoredAfterTheLast",
     [](GridEditorTest& t) {
       t.form->chNew->setValue(vb::vbChecked);
       t.type("Кг");
       t.key(vb::vbKeyReturn);
       EXPECT_EQ(t.form->txtWork[0]->Text(), "0");  // the number cell opens next, as "0"
       t.type("7");
       t.key(vb::vbKeyReturn);
     },
     {"1|Грамм|5", "2|Литр|150", "3|Штука|1", "4|Кг|7"}, 6, {},
     [](GridEditorTest& t) {
       EXPECT_EQ(t.form->fgrWork->TextMatrix(4, 0), "4");
       EXPECT_TRUE(t.form->fgrWork->TextMatrix(5, 0).isEmpty());  // the next new row waits
       EXPECT_TRUE(t.editorOpen());
     }},
    {"TabStoresANewRowsCellsAsEnterDoes",
     [](GridEditorTest& t) {
       t.form->chNew->setValue(vb::vbChecked);
       t.type("Кг");
       t.pressTab();
       EXPECT_EQ(t.form->txtWork[0]->Text(), "0");  // on to the number cell
       t.type("7");
       t.pressTab();
     },
     // Tab from the last cell moves on within the row: no next row begins.
     {"1|Грамм|5", "2|Литр|150", "3|Штука|1", "4|Кг|7"}, 5, {}},
    {"TabRefusesWhatEnterRefusesAndKeepsTheEditor",
     [](GridEditorTest& t) {
       t.edit(1, 3);
       t.type("abc");
       t.pressTab();
       EXPECT_TRUE(t.editorOpen());
       EXPECT_EQ(t.form->txtWork[0]->Text(), "0");
       t.type("8");
       t.pressTab();
       EXPECT_FALSE(t.editorOpen());
       t.form->cmbDoc_Click(GridEditorForm::kOk);
     },
     {"1|Грамм|8", "2|Литр|150", "3|Штука|1"}, -1, {"Количество должно быть цифровым!"}},
    // A new row typed and left before its chain ended is never dropped without a word.
    {"OkOverATypedRowWithAnEmptyCellAsksAndNoKeepsTheWindowOnThatCell",
     [](GridEditorTest& t) {
       t.leaveANewRowHalfTyped();
       t.dialogs.answer(vb::vbNo);
       t.form->cmbDoc_Click(GridEditorForm::kOk);
       ASSERT_TRUE(t.editorOpen());
       EXPECT_EQ(t.form->txtWork[0]->Tag(), "3");
       t.type("7");
       t.key(vb::vbKeyReturn);
       t.form->cmbDoc_Click(GridEditorForm::kOk);
     },
     {"1|Грамм|5", "2|Литр|150", "3|Штука|1", "4|Кг|7"}, -1,
     {"В новой строке не заполнен столбец «Кол-во»: строка не будет сохранена. Продолжить без нее?"},
     [](GridEditorTest& t) {
       ASSERT_FALSE(t.dialogs.messages().empty());
       EXPECT_EQ(t.dialogs.messages()[0].style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
     }},
    {"OkOverATypedRowWithAnEmptyCellAndYesClosesWithoutIt",
     [](GridEditorTest& t) {
       t.leaveANewRowHalfTyped();
       t.dialogs.answer(vb::vbYes);
       t.form->cmbDoc_Click(GridEditorForm::kOk);
     },
     kUnits, -1, {"В новой строке не заполнен столбец «Кол-во»: строка не будет сохранена. Продолжить без нее?"}},
    {"ClosingOverATypedRowAsksToSaveThenForItsEmptyCell",
     [](GridEditorTest& t) {
       t.leaveANewRowHalfTyped();
       t.dialogs.answer(vb::vbYes).answer(vb::vbNo);
       EXPECT_FALSE(t.form->Unload(vb::vbFormControlMenu));
       EXPECT_TRUE(t.editorOpen());
     },
     kUnits, 5,
     {"Сохранить изменения?", "В новой строке не заполнен столбец «Кол-во»: строка не будет сохранена. Продолжить без нее?"}},
    {"AListChoiceWritesItsNameAndIsSaved",
     [](GridEditorTest& t) {
       t.edit(1, 4);
       EXPECT_TRUE(t.form->cbmWork->control()->Visible());
       t.form->cbmWork->setText("Да");
       t.form->cbmWork_Find();
       EXPECT_FALSE(t.form->cbmWork->control()->Visible());
       EXPECT_EQ(t.form->fgrWork->TextMatrix(1, 4), "Да");
       t.form->cmbDoc_Click(GridEditorForm::kOk);
       EXPECT_EQ(t.db.rows("SELECT Flag FROM Units WHERE Id = 1"), QStringList{"True"});
     },
     kUnits, -1, {}},
};

TEST_P(EditCases, Run) {
  const EditCase& c = GetParam();
  c.act(*this);
  EXPECT_EQ(units(), c.units);
  if (c.gridRows < 0)
    EXPECT_FALSE(vb::Forms::IsFormLoaded(QString::fromLatin1(frmProbeEditor::FormName)));
  else
    EXPECT_EQ(form->fgrWork->Rows(), c.gridRows);
  EXPECT_EQ(messages(), c.messages);
  if (c.alsoCheck) c.alsoCheck(*this);
}

INSTANTIATE_TEST_SUITE_P(GridEditor, EditCases, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridEditorTest, ASavingThatFailsWritesNoneOfItsRowsAndKeepsTheWindowOpen) {
  // The second row's update fails, after the first one was written.
  ASSERT_EQ(sqlite3_exec(MainDb.handle(),
                         "CREATE TRIGGER refuse BEFORE UPDATE ON Units WHEN NEW.Name = 'Бум' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  edit(1, 2);
  type("Кг");
  key(vb::vbKeyReturn);
  edit(2, 2);
  type("Бум");
  key(vb::vbKeyReturn);
  form->cmbDoc_Click(GridEditorForm::kOk);
  EXPECT_EQ(units(), kUnits);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbCritical);
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QString::fromLatin1(frmProbeEditor::FormName)));
  // The edits are still there: once the cause is gone, they are saved.
  ASSERT_EQ(sqlite3_exec(MainDb.handle(), "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
  edit(2, 2);
  type("Ведро");
  key(vb::vbKeyReturn);
  form->cmbDoc_Click(GridEditorForm::kOk);
  EXPECT_EQ(units(), (QStringList{"1|Кг|5", "2|Ведро|150", "3|Штука|1"}));
}

// A tab whose saving fails as the worker leaves it stays shown, with what he typed in
// it: nothing is loaded over his edits; once the cause is gone the switch saves them.
TEST_F(GridEditorTest, ATabWhoseSavingFailsOnASwitchStaysWithItsEdits) {
  ASSERT_EQ(sqlite3_exec(MainDb.handle(),
                         "CREATE TRIGGER refuse BEFORE UPDATE ON Units WHEN NEW.Name = 'Бум' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  edit(1, 2);
  type("Кг");
  key(vb::vbKeyReturn);
  edit(2, 2);
  type("Бум");
  key(vb::vbKeyReturn);
  form->tbDoc->setTab(1);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbCritical);
  EXPECT_EQ(form->tbDoc->Tab(), 0);
  EXPECT_EQ(form->currentTab(), 0);
  EXPECT_EQ(form->fgrWork->TextMatrix(1, 2), "Кг");
  EXPECT_EQ(form->fgrWork->TextMatrix(2, 2), "Бум");
  EXPECT_TRUE(form->HasUnsavedChanges());
  EXPECT_EQ(units(), kUnits);
  ASSERT_EQ(sqlite3_exec(MainDb.handle(), "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
  form->tbDoc->setTab(1);
  EXPECT_EQ(form->currentTab(), 1);
  EXPECT_EQ(units(), (QStringList{"1|Кг|5", "2|Бум|150", "3|Штука|1"}));
}

// The inserter failed at the end of the chain (its error shown): the row keeps its cells,
// and "Ok" stores it once the cause is gone, without starting another.
TEST_F(GridEditorTest, OkStoresATypedRowWhoseCellsAreFilled) {
  ASSERT_EQ(sqlite3_exec(MainDb.handle(),
                         "CREATE TRIGGER refuse BEFORE INSERT ON Units BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  form->chNew->setValue(vb::vbChecked);
  type("Кг");
  key(vb::vbKeyReturn);
  type("7");
  key(vb::vbKeyReturn);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbCritical);
  ASSERT_EQ(form->fgrWork->Rows(), 5);
  ASSERT_EQ(sqlite3_exec(MainDb.handle(), "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
  form->cmbDoc_Click(GridEditorForm::kOk);
  EXPECT_EQ(units(), (QStringList{"1|Грамм|5", "2|Литр|150", "3|Штука|1", "4|Кг|7"}));
  EXPECT_EQ(dialogs.messages().size(), 1u);
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QString::fromLatin1(frmProbeEditor::FormName)));
}

TEST_F(GridEditorTest, DeletingChecksAsksSavesFirstAndReselects) {
  // An unsaved row: the window's own text, nothing else.
  form->chNew->setValue(vb::vbChecked);
  form->mnuDelete_Click();
  form->chNew->setValue(vb::vbUnchecked);
  // A record in use: its count under the refusal's title.
  click(2, 2);
  form->mnuDelete_Click();
  // A pending edit of another row is saved before the deletion; the answer No keeps all.
  edit(1, 3);
  type("6");
  key(vb::vbKeyReturn);
  click(3, 2);
  dialogs.answer(vb::vbNo).answer(vb::vbYes);
  form->cmbDoc_Click(GridEditorForm::kDelete);
  form->cmbDoc_Click(GridEditorForm::kDelete);

  const auto asked = dialogs.messages();
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[0].prompt, "Выберите запись!");
  EXPECT_EQ(asked[0].style, vb::vbInformation);
  EXPECT_EQ(asked[1].prompt, "Количество больше ста - 150");
  EXPECT_EQ(asked[1].title, "Удаление невозможно!");
  EXPECT_EQ(asked[1].style, vb::vbExclamation);
  EXPECT_EQ(asked[2].prompt, "Подтверждаете удаление записи  \"Штука\" ?");
  EXPECT_EQ(asked[2].style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
  EXPECT_EQ(units(), (QStringList{"1|Грамм|6", "2|Литр|150"}));
  // The last row went: the row before it is selected, up to the window's last column.
  EXPECT_EQ(form->fgrWork->Rows(), 3);
  EXPECT_EQ(form->fgrWork->Row(), 2);
  EXPECT_EQ(form->fgrWork->ColSel(), 4);
}

TEST_F(GridEditorTest, ThePopupServesTheRowSelectedLast) {
  QStringList seen;
  vb::Menu::setPopupRunner([&](vb::Menu&) {
    seen << QStringLiteral("row %1 delete %2").arg(form->fgrWork->Row()).arg(form->mnuDelete->Enabled() ? "on" : "off");
  });
  form->show();
  click(1, 2);
  // The right button pressed over row 3, as the grid gets it from the mouse.
  QTableView* view = form->fgrWork->view();
  const QPoint at = view->visualRect(view->model()->index(2, 2)).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(view->viewport(), &press);
  // On an unsaved row "Удалить" is disabled.
  form->chNew->setValue(vb::vbChecked);
  key(vb::vbKeyEscape);
  form->fgrWork_MouseDown(vb::vbRightButton, 0, 10, 10);
  EXPECT_EQ(seen, (QStringList{"row 1 delete on", "row 4 delete off"}));
}

TEST_F(GridEditorTest, TheWheelMovesOneRowANotchWithinTheDataRows) {
  for (int i = 0; i < 40; ++i) db.run({QStringLiteral("INSERT INTO Places (Name) VALUES ('Место %1')").arg(i, 2, 10, QChar(u'0'))});
  switchTab(1);
  vb::FlexGrid* g = form->fgrWork;
  ASSERT_EQ(g->Rows(), 42);
  struct Turn {
    int rotation;
    int topBefore;
    int topAfter;
  };
  const Turn turns[] = {{120, 1, 1}, {120, 5, 4}, {-120, 5, 6}, {-480, 5, 6}, {-120, 41, 41}};
  for (const Turn& t : turns) {
    g->setTopRow(t.topBefore);
    form->MouseWheel(0, t.rotation, 0, 0);
    EXPECT_EQ(g->TopRow(), t.topAfter) << t.rotation << " from " << t.topBefore;
  }
  // A grid without data rows stays as it is.
  db.run({"DELETE FROM Places"});
  switchTab(0);
  switchTab(1);
  form->MouseWheel(0, 120, 0, 0);
  form->MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(g->Rows(), 1);
}

TEST_F(GridEditorTest, TheListShowsEightRowsNearTheTopAndWhatIsLeftBelowFurtherDown) {
  for (int i = 0; i < 60; ++i)
    db.run({QStringLiteral("INSERT INTO Units (Name, Qty, Flag) VALUES ('Я%1', 1, False)").arg(i, 2, 10, QChar(u'0'))});
  form->show();
  switchTab(1);
  switchTab(0);
  vb::FlexGrid* g = form->fgrWork;
  const int visible = FlexVisibleRowsCount(g);
  ASSERT_GE(visible, 11);
  edit(3, 4);
  EXPECT_EQ(form->cbmWork->FlexRows(), 8);
  g->setTopRow(20);
  const int row = 20 + visible - 4;
  edit(row, 4);
  EXPECT_EQ(form->cbmWork->FlexRows(), FlexVisibleRowsCount(g) + g->TopRow() - row + 2);
}

TEST_F(GridEditorTest, GeometryIsKeptAndAShortSettingPutsTheWindowAtAQuarterOfTheScreen) {
  form->Move(600, 705, 9510, 7005);
  form->cmbDoc_Click(GridEditorForm::kExit);
  const QStringList stored = ReadPar(frmProbeEditor::kGeometry, QString()).split(u'/');
  ASSERT_EQ(stored.size(), 4);
  EXPECT_EQ(stored[2], "9510");
  EXPECT_EQ(stored[3], "7005");

  SetPar(frmProbeEditor::kGeometry, QStringLiteral("1/2"));
  frmProbeEditor& again = vb::Forms::get<frmProbeEditor>();
  EXPECT_EQ(again.Top(), vb::Screen::Height() / 4);
  EXPECT_EQ(again.Left(), vb::Screen::Width() / 4);
}

TEST_F(GridEditorTest, ADialogAfterThePopupOpensOnceEvenWhenAskedAgainMeanwhile) {
  int opened = 0;
  form->openAfterPopup([&] {
    ++opened;
    // Asked again while it is open: not taken.
    form->openAfterPopup([&] { ++opened; });
    form->tmWork_Timer();
  });
  EXPECT_TRUE(form->tmWork->Enabled());
  form->tmWork_Timer();
  EXPECT_FALSE(form->tmWork->Enabled());
  EXPECT_EQ(opened, 1);
  form->tmWork_Timer();
  EXPECT_EQ(opened, 1);
}

TEST_F(GridEditorTest, TheControlLibrarysComboServesAsTheListEditorToo) {
  QTemporaryDir registry;
  com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
  RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
  vb::Forms::destroyAll();
  form = &vb::Forms::get<frmProbeOcxEditor>();
  form->show();
  QApplication::setActiveWindow(form);
  edit(1, 4);
  vb::BoundCombo* combo = form->cbmWork->core();
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(form->cbmWork->control()->Visible());
  // The worker clicks "Да" in the open list.
  vb::FlexGrid* list = combo->fgrSeek();
  ASSERT_TRUE(list->Visible());
  const int yes = FlexFindRow(list, 1, QStringLiteral("Да"));
  ASSERT_GE(yes, 0);
  list->setRow(yes);
  combo->fgrSeek_MouseDown(vb::vbLeftButton, 0, 0, 0);
  EXPECT_EQ(form->fgrWork->TextMatrix(1, 4), "Да");
  EXPECT_FALSE(form->cbmWork->control()->Visible());
  vb::Forms::destroyAll();
  com::setRegistryPath(QString());
}

}  // namespace

TEST_F(GridEditorTest, TheListOverACellOpensAsWideAsItsLongestItemAndItsButtonOpensIt) {
  form->Show(vb::vbModeless);
  edit(1, 4);
  vb::BoundCombo* list = form->cbmWork->core();
  ASSERT_TRUE(form->cbmWork->control()->Visible());
  ASSERT_TRUE(list->isOpen());
  // Every name of the list fits its column, wider than the cell when it must be.
  vb::FlexGrid* rows = list->fgrSeek();
  const QFontMetrics metrics(rows->view()->font());
  for (int r = 0; r < rows->Rows(); ++r)
    EXPECT_GE(rows->ColWidth(1), metrics.horizontalAdvance(rows->TextMatrix(r, 1)) * 15) << r;
  // The button closes the open list and opens it again.
  ASSERT_NE(list->cmbOpen(), nullptr);
  list->cmbOpen()->press();
  EXPECT_FALSE(list->isOpen());
  list->cmbOpen()->press();
  EXPECT_TRUE(list->isOpen());
  EXPECT_TRUE(list->fgrSeek()->isVisible());
}

TEST_F(GridEditorTest, WithAValueChosenAClickOnTheListsButtonStillOpensIt) {
  form->Show(vb::vbModeless);
  edit(1, 4);
  vb::BoundCombo* list = form->cbmWork->core();
  ASSERT_TRUE(form->cbmWork->control()->Visible());
  list->FlexClose();
  // A chosen value shows the clear button; it must not cover the ▼.
  list->setCode(1);
  ASSERT_TRUE(list->cmbClear()->Visible());
  const QRect open = list->cmbOpen()->geometry();
  EXPECT_FALSE(open.intersects(list->cmbClear()->geometry()));
  // The mouse pressed and released where the ▼ is drawn, as the worker's click comes.
  QWidget* under = list->childAt(open.center());
  ASSERT_NE(under, nullptr);
  EXPECT_TRUE(under == list->cmbOpen() || list->cmbOpen()->isAncestorOf(under));
  const QPoint at = under->mapFrom(list, open.center());
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, under->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(under, &event);
  }
  EXPECT_TRUE(list->isOpen());
  EXPECT_EQ(list->Code(), 1);
}
