// The workers' window driven through its own handlers: what the administrator and a
// worker of the counter may change, the last administrator's status, passwords typed
// hidden and kept as hashes, the worker's own warehouse, the grades' names and rates,
// deleting, and a second workstation changing a row meanwhile.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "ComRegistry.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "Menu.h"
#include "Runtime.h"
#include "SSTab.h"
#include "foundation/ui/Controls.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "staff/windows/frmWorkers.h"
#include "staff/tests/workers/workers_fixture.h"

namespace {

class WorkersWindowTest : public WorkersFixture {
 protected:
  void SetUp() override {
    com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    vb::Forms::registerForm<frmWorkers>();
    EditCell = {};
    UserWH = 0;
    loginAs(1);
  }
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
    setCurrentWorkerSource(nullptr, nullptr);
    com::setRegistryPath(QString());
  }
  // The worker who logged in last at this workstation (the window reads his status).
  void loginAs(int id) {
    SetPar(25, QString::number(id));
    setCurrentWorkerSource([id] { return QString::number(id); }, [] { return QStringLiteral("Администратор"); });
    UserStatus = static_cast<std::int16_t>(one("SELECT StatusId FROM Workers WHERE Id = ?", {id}).toInt());
  }

  frmWorkers& open(int tab = frmWorkers::kWorkers) {
    f = &vb::Forms::get<frmWorkers>();
    hands.form = f;
    f->Show(vb::vbModeless);
    if (tab != f->tbDoc->Tab()) f->tbDoc->setTab(tab);
    return *f;
  }
  void doubleClick(int row, int col) {
    hands.click(row, col);
    f->fgrWork_DblClick();
  }
  void edit(int row, int col, const QString& text) {
    doubleClick(row, col);
    hands.type(text);
  }
  bool listOpen() const { return f->cbmWork->control()->Visible(); }
  bool editorOpen() const { return f->txtWork[0]->Visible(); }
  int rowOf(const QString& name) const { return FlexFindRow(f->fgrWork, 2, name); }
  QStringList column(int col) const { return hands.column(col); }
  QStringList listed() const {
    QStringList out;
    vb::FlexGrid* list = f->cbmWork->core()->fgrSeek();
    for (int r = 0; r < list->Rows(); ++r) out << list->TextMatrix(r, 1);
    return out;
  }

  QTemporaryDir registry;
  testsupport::GridEditorHands hands;
  frmWorkers* f = nullptr;
};

TEST_F(WorkersWindowTest, TheAdministratorSeesEveryColumnAndNoPassword) {
  open();
  EXPECT_EQ(f->Caption(), "Работники");
  EXPECT_EQ(column(frmWorkers::kWName), (QStringList{"Администратор", "Иванов", "Петров"}));
  EXPECT_EQ(column(frmWorkers::kWStatus), (QStringList{"ADMIN", "User", "User"}));
  EXPECT_EQ(column(frmWorkers::kWPassword), (QStringList{frmWorkers::kPasswordMask, frmWorkers::kPasswordMask, ""}));
  EXPECT_EQ(column(frmWorkers::kWWH), (QStringList{"", "Основной", "Выездной"}));
  EXPECT_EQ(column(frmWorkers::kWGrade), (QStringList{"", "Мастер", ""}));
  for (int col : {frmWorkers::kWPassword, frmWorkers::kWGrade}) EXPECT_GT(f->fgrWork->ColWidth(col), 0) << col;
  EXPECT_TRUE(f->chNew->Visible());
  EXPECT_TRUE(f->cmbDoc[frmWorkers::kDelete]->Visible());
  EXPECT_TRUE(f->tbDoc->TabVisible(frmWorkers::kGrades));
  EXPECT_EQ(f->cmbDoc[frmWorkers::kReport]->Caption(), "Отчет");
}

// The only administrator's status does not open; with a second one either may change.
TEST_F(WorkersWindowTest, TheOnlyAdministratorsStatusDoesNotOpen) {
  open();
  doubleClick(1, frmWorkers::kWStatus);
  EXPECT_FALSE(listOpen());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, "Среди работников обязательно должен быть один со статусом ADMIN!");
  EXPECT_EQ(dialogs.messages()[0].title, "Изменение статуса запрещено!");
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbInformation);

  doubleClick(rowOf("Иванов"), frmWorkers::kWStatus);
  ASSERT_TRUE(listOpen());
  EXPECT_EQ(listed(), (QStringList{"ADMIN", "User", "User_blind", "User_hidden"}));
  hands.choose("ADMIN");
  doubleClick(1, frmWorkers::kWStatus);
  ASSERT_TRUE(listOpen());
  hands.choose("User");
  // Now Иванов is the only one.
  dialogs.clear();
  doubleClick(rowOf("Иванов"), frmWorkers::kWStatus);
  EXPECT_FALSE(listOpen());
  EXPECT_EQ(messages().size(), 1);
  f->cmbDoc_Click(frmWorkers::kOk);
  EXPECT_EQ(rows("SELECT Id FROM Workers WHERE StatusId = 1"), QStringList{"2"});
}

TEST_F(WorkersWindowTest, AWorkerOfTheCounterRenamesAndMovesWorkersAndNothingMore) {
  loginAs(3);
  open();
  EXPECT_EQ(f->fgrWork->ColWidth(frmWorkers::kWPassword), 0);
  EXPECT_EQ(f->fgrWork->ColWidth(frmWorkers::kWGrade), 0);
  EXPECT_FALSE(f->chNew->Visible());
  EXPECT_FALSE(f->cmbDoc[frmWorkers::kDelete]->Visible());
  EXPECT_FALSE(f->tbDoc->TabVisible(frmWorkers::kGrades));
  bool popped = false;
  vb::Menu::setPopupRunner([&](vb::Menu&) { popped = true; });
  hands.click(2, frmWorkers::kWName);
  f->fgrWork_MouseDown(vb::vbRightButton, 0, 10, 10);
  EXPECT_FALSE(popped);
  for (int col : {frmWorkers::kWPassword, frmWorkers::kWGrade}) {
    doubleClick(2, col);
    EXPECT_FALSE(editorOpen() || listOpen()) << col;
  }
  doubleClick(1, frmWorkers::kWStatus);  // the administrator's status
  EXPECT_FALSE(listOpen());
  f->mnuAdd_Click();
  EXPECT_EQ(f->fgrWork->Rows(), 4);
  f->chNew->setValue(vb::vbUnchecked);

  const int petrov = rowOf("Петров");
  doubleClick(petrov, frmWorkers::kWStatus);
  ASSERT_TRUE(listOpen());
  EXPECT_EQ(listed(), (QStringList{"User", "User_blind", "User_hidden"}));
  hands.choose("User_blind");
  edit(petrov, frmWorkers::kWName, "Петров П.");
  doubleClick(petrov, frmWorkers::kWWH);
  ASSERT_TRUE(listOpen());
  hands.choose("Основной");
  f->cmbDoc_Click(frmWorkers::kOk);
  EXPECT_EQ(one("SELECT Name, StatusId, WH FROM Workers WHERE Id = 3"), "Петров П.|4|1");
  // His own warehouse is the one he works from at once.
  EXPECT_EQ(UserWH, 1);
}

TEST_F(WorkersWindowTest, APasswordIsTypedHiddenAndKeptOnlyAsAHashTheLoginAccepts) {
  open();
  const int petrov = rowOf("Петров");
  doubleClick(petrov, frmWorkers::kWPassword);
  ASSERT_TRUE(editorOpen());
  EXPECT_EQ(f->txtWork[0]->Text(), "");
  EXPECT_EQ(f->txtWork[0]->PasswordChar(), "*");
  hands.type("выезд");
  EXPECT_EQ(f->fgrWork->TextMatrix(petrov, frmWorkers::kWPassword), frmWorkers::kPasswordMask);
  EXPECT_EQ(f->txtWork[0]->PasswordChar(), "");
  // Иванов's password emptied: he leaves the login list.
  const int ivanov = rowOf("Иванов");
  doubleClick(ivanov, frmWorkers::kWPassword);
  hands.type("");
  EXPECT_EQ(f->fgrWork->TextMatrix(ivanov, frmWorkers::kWPassword), "");
  // The name opens in the clear.
  doubleClick(ivanov, frmWorkers::kWName);
  EXPECT_EQ(f->txtWork[0]->PasswordChar(), "");
  hands.type("", vb::vbKeyEscape);
  f->cmbDoc_Click(frmWorkers::kOk);
  EXPECT_TRUE(IsPasswordHash(storedPassword(3)));
  EXPECT_TRUE(VerifyPassword(storedPassword(3), QStringLiteral("выезд")));
  EXPECT_EQ(storedPassword(2), "Null");
  EXPECT_EQ(rows("SELECT Name FROM Workers WHERE StatusId <> 3 AND Len(Password) > 0 ORDER BY Name"),
            (QStringList{"Администратор", "Петров"}));
}

TEST_F(WorkersWindowTest, ANewWorkerIsTypedNameStatusPasswordWarehouseAndStoredAtOnce) {
  open();
  f->chNew->setValue(vb::vbChecked);
  ASSERT_TRUE(editorOpen());
  hands.type("Иванов");  // a name taken
  EXPECT_EQ(messages(), QStringList{"Инициалы работника не могут повторяться!"});
  EXPECT_TRUE(editorOpen());
  EXPECT_EQ(f->txtWork[0]->Text(), "");
  dialogs.clear();
  hands.type("   ");
  EXPECT_EQ(messages(), QStringList{"Укажите инициалы работника!"});
  hands.type("Сидоров");
  ASSERT_TRUE(listOpen());
  hands.choose("User");
  ASSERT_TRUE(editorOpen());
  EXPECT_EQ(f->txtWork[0]->PasswordChar(), "*");
  hands.type("склад");
  ASSERT_TRUE(listOpen());
  hands.choose("Выездной");
  const QString id = one("SELECT Id FROM Workers WHERE Name = 'Сидоров'");
  ASSERT_FALSE(id.isEmpty());
  EXPECT_EQ(one("SELECT StatusId, WH, Works, Class FROM Workers WHERE Id = ?", {id.toInt()}), "2|2|0|0");
  EXPECT_TRUE(VerifyPassword(storedPassword(id.toInt()), QStringLiteral("склад")));
  const int row = rowOf("Сидоров");
  EXPECT_EQ(f->fgrWork->TextMatrix(row, 0), id);
  EXPECT_EQ(f->fgrWork->TextMatrix(row, frmWorkers::kWWorks), "0");
  EXPECT_EQ(f->fgrWork->TextMatrix(row, frmWorkers::kWGrade), "");
  EXPECT_EQ(f->fgrWork->TextMatrix(row, frmWorkers::kWPassword), frmWorkers::kPasswordMask);
  EXPECT_TRUE(editorOpen());  // the next new worker's name
  EXPECT_EQ(f->txtWork[0]->PasswordChar(), "");
  f->chNew->setValue(vb::vbUnchecked);
  f->cmbDoc_Click(frmWorkers::kOk);
  EXPECT_EQ(one("SELECT Count(*) FROM Workers"), "4");
}

// A fresh database keeps no warehouse: the new worker is stored after his password,
// with none, as the administrator has.
TEST_F(WorkersWindowTest, WithoutAnyWarehouseANewWorkerIsStoredAfterHisPassword) {
  run({"UPDATE Workers SET WH = 0", "DELETE FROM WH"});
  open();
  f->chNew->setValue(vb::vbChecked);
  hands.type("Сидоров");
  hands.choose("User");
  hands.type("склад");
  EXPECT_FALSE(listOpen());
  const QString id = one("SELECT Id FROM Workers WHERE Name = 'Сидоров'");
  ASSERT_FALSE(id.isEmpty());
  EXPECT_EQ(one("SELECT StatusId, WH FROM Workers WHERE Id = ?", {id.toInt()}), "2|0");
  EXPECT_EQ(f->fgrWork->TextMatrix(rowOf("Сидоров"), 0), id);
  EXPECT_TRUE(editorOpen());  // the next new worker's name
  EXPECT_TRUE(messages().isEmpty());
}

// A new worker left before the end of his row is stored by "Ok" once he has a name and
// a status; without a status the window asks first.
TEST_F(WorkersWindowTest, OkStoresANewWorkerLeftWithoutPasswordOrWarehouse) {
  open();
  f->chNew->setValue(vb::vbChecked);
  hands.type("Сидоров");
  ASSERT_TRUE(listOpen());
  f->cbmWork_NoFind();
  dialogs.answer(vb::vbNo);
  f->cmbDoc_Click(frmWorkers::kOk);
  EXPECT_EQ(messages(), QStringList{"В новой строке не заполнен столбец «Статус»: строка не будет сохранена. "
                                    "Продолжить без нее?"});
  ASSERT_TRUE(listOpen());
  hands.choose("User");
  ASSERT_TRUE(editorOpen());
  hands.type("", vb::vbKeyEscape);  // no password
  f->cmbDoc_Click(frmWorkers::kOk);
  EXPECT_EQ(one("SELECT StatusId, WH, Password FROM Workers WHERE Name = 'Сидоров'"), "2|0|Null");
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmWorkers")));
}

// A new worker typed up to his status and left by a tab switch is asked about as "Ok"
// asks: No keeps the tab and the row with its status list open; once he has a status
// the switch stores him; Yes goes on without a row that has none.
TEST_F(WorkersWindowTest, ATabSwitchOverAHalfTypedWorkerAsksAsOkDoes) {
  open();
  f->chNew->setValue(vb::vbChecked);
  ASSERT_TRUE(editorOpen());
  testsupport::typeInto(f->txtWork[0], QStringLiteral("Сидоров"));
  testsupport::pressKeyOn(f->txtWork[0], Qt::Key_Return);
  ASSERT_TRUE(listOpen());
  const QString question =
      QStringLiteral("В новой строке не заполнен столбец «Статус»: строка не будет сохранена. Продолжить без нее?");
  dialogs.answer(vb::vbNo);
  testsupport::clickTab(f->tbDoc, frmWorkers::kGrades);
  EXPECT_EQ(messages(), QStringList{question});
  EXPECT_EQ(f->tbDoc->Tab(), frmWorkers::kWorkers);
  EXPECT_EQ(f->currentTab(), frmWorkers::kWorkers);
  ASSERT_GE(rowOf("Сидоров"), 1);
  ASSERT_TRUE(listOpen());
  hands.choose("User");
  testsupport::clickTab(f->tbDoc, frmWorkers::kGrades);
  EXPECT_EQ(f->tbDoc->Tab(), frmWorkers::kGrades);
  EXPECT_EQ(one("SELECT StatusId FROM Workers WHERE Name = 'Сидоров'"), "2");

  testsupport::clickTab(f->tbDoc, frmWorkers::kWorkers);
  dialogs.clear();
  f->chNew->setValue(vb::vbChecked);
  testsupport::typeInto(f->txtWork[0], QStringLiteral("Кузнецов"));
  testsupport::pressKeyOn(f->txtWork[0], Qt::Key_Return);
  dialogs.answer(vb::vbYes);
  testsupport::clickTab(f->tbDoc, frmWorkers::kGrades);
  EXPECT_EQ(messages(), QStringList{question});
  EXPECT_EQ(f->tbDoc->Tab(), frmWorkers::kGrades);
  EXPECT_EQ(one("SELECT Count(*) FROM Workers WHERE Name = 'Кузнецов'"), "0");
}

// A warehouse deleted in the goods reference and a grade whose row is gone read as none:
// the worker is saved, and the administrator gives him a new warehouse.
TEST_F(WorkersWindowTest, AWorkerWhoseWarehouseOrGradeIsGoneIsSaved) {
  run({"DELETE FROM WH WHERE Id = 2", "UPDATE Workers SET Class = 9 WHERE Id = 3"});
  open();
  const int petrov = rowOf("Петров");
  EXPECT_EQ(f->fgrWork->TextMatrix(petrov, frmWorkers::kWWH), "");
  EXPECT_EQ(f->fgrWork->TextMatrix(petrov, frmWorkers::kWGrade), "");
  edit(petrov, frmWorkers::kWName, "Петров П.");
  f->cmbDoc_Click(frmWorkers::kOk);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(one("SELECT Name, WH, Class FROM Workers WHERE Id = 3"), "Петров П.|0|0");

  run({"UPDATE Workers SET WH = 2 WHERE Id = 3"});
  open();
  doubleClick(rowOf("Петров П."), frmWorkers::kWWH);
  hands.choose("Основной");
  f->cmbDoc_Click(frmWorkers::kOk);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(one("SELECT WH FROM Workers WHERE Id = 3"), "1");
}

TEST_F(WorkersWindowTest, AGradeTakenAwayIsStoredAsNone) {
  open();
  const int ivanov = rowOf("Иванов");
  hands.click(ivanov, frmWorkers::kWName);
  f->mnuDeleteTarif_Click();
  EXPECT_EQ(f->fgrWork->TextMatrix(ivanov, frmWorkers::kWGradeId), "0");
  EXPECT_EQ(f->fgrWork->TextMatrix(ivanov, frmWorkers::kWGrade), "");
  f->cmbDoc_Click(frmWorkers::kOk);
  EXPECT_EQ(one("SELECT Class FROM Workers WHERE Id = 2"), "0");
}

TEST_F(WorkersWindowTest, RatesAreNumbersWithAPointOrACommaAndGradeNamesAreUnique) {
  open(frmWorkers::kGrades);
  EXPECT_EQ(column(frmWorkers::kGName), (QStringList{"Мастер", "Ученик"}));
  EXPECT_EQ(column(frmWorkers::kGWorkers), (QStringList{"1", "0"}));
  const int apprentice = rowOf("Ученик");
  const struct {
    int col;
    QString typed;
    const char* message;  // nullptr: taken
    const char* cellAfter;
    const char* boxAfter;
  } cases[] = {
      {frmWorkers::kGWage, "12,5", nullptr, "12,5", ""},
      {frmWorkers::kGWage, "12.75", nullptr, "12,75", ""},
      {frmWorkers::kGWage, "двенадцать", "Тарифная ставка должна иметь числовое значение!", "12,75", ""},
      {frmWorkers::kGWage, "", "Тарифная ставка должна иметь числовое значение!", "12,75", ""},
      {frmWorkers::kGWage, "-3", "Значение должно быть положительным!", "12,75", "-3"},
      // No wage could hold what a month at such a rate comes to.
      {frmWorkers::kGWage, "99999999999", "Часовая ставка не может быть больше 1 000 000 000!", "12,75", "99999999999"},
      {frmWorkers::kGName, "Мастер", "Название тарифа не может повторяться!", "Ученик", ""},
      {frmWorkers::kGName, "  ", "Укажите название тарифа!", "Ученик", "  "},
      {frmWorkers::kGRemark, "", nullptr, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    dialogs.clear();
    edit(apprentice, c.col, c.typed);
    EXPECT_EQ(messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
    EXPECT_EQ(f->fgrWork->TextMatrix(apprentice, c.col), QString::fromUtf8(c.cellAfter));
    EXPECT_EQ(editorOpen(), c.message != nullptr);
    if (c.message) {
      EXPECT_EQ(f->txtWork[0]->Text(), QString::fromUtf8(c.boxAfter));
    }
    hands.type("", vb::vbKeyEscape);
  }
  // Leaving the tab stores the grades.
  f->tbDoc->setTab(frmWorkers::kWorkers);
  EXPECT_EQ(one("SELECT Wage, Remark FROM WorkerClass WHERE Id = 2"), "12,75|");
}

TEST_F(WorkersWindowTest, DeletingAsksAndKeepsWhatIsInUse) {
  run({"INSERT INTO CartCards (ID, Model) VALUES (1, 1)", "INSERT INTO CartCardsTable (Id_main, Spec, Worker) VALUES (1, 1, 2)"});
  open();
  hands.click(rowOf("Иванов"), frmWorkers::kWName);
  f->cmbDoc_Click(frmWorkers::kDelete);
  EXPECT_EQ(messages(), QStringList{"Удаление невозможно!\r\nВыполнено работ: 1\r\n"});
  dialogs.clear();
  const int petrov = rowOf("Петров");
  hands.click(petrov, frmWorkers::kWName);
  dialogs.answer(vb::vbYes);
  f->cmbDoc_Click(frmWorkers::kDelete);
  EXPECT_EQ(messages(), QStringList{"Подтверждаете удаление работника  \"Петров\" ?"});
  EXPECT_EQ(rows("SELECT Id FROM Workers ORDER BY Id"), (QStringList{"1", "2"}));
  EXPECT_EQ(f->fgrWork->Rows(), 3);
  EXPECT_EQ(f->fgrWork->Row(), 2);  // the last row went: the one before it

  // A grade a worker has stays; the other goes after the question.
  f->tbDoc->setTab(frmWorkers::kGrades);
  dialogs.clear();
  hands.click(rowOf("Мастер"), frmWorkers::kGName);
  f->cmbDoc_Click(frmWorkers::kDelete);
  EXPECT_TRUE(messages().isEmpty());
  hands.click(rowOf("Ученик"), frmWorkers::kGName);
  dialogs.answer(vb::vbYes);
  f->cmbDoc_Click(frmWorkers::kDelete);
  EXPECT_EQ(messages(), QStringList{"Подтверждаете удаление тарифного разряда  \"Ученик\" ?"});
  EXPECT_EQ(rows("SELECT Class FROM WorkerClass"), QStringList{"Мастер"});
}

// Another workstation moved Иванов to the second warehouse while the window was open:
// the window's rename of him stops with 3197 and writes nothing; the window stays, the
// list read again as every saving of a row as read does.
TEST_F(WorkersWindowTest, ARowChangedOnAnotherWorkstationIsNotOverwritten) {
  open();
  edit(rowOf("Иванов"), frmWorkers::kWName, "Иванов И.");
  {
    dao::Database other = dao::OpenDatabase(MainDb.Name());
    other.Execute(QStringLiteral("UPDATE Workers SET WH = 2 WHERE Id = 2"), 0);
  }
  f->cmbDoc_Click(frmWorkers::kOk);
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 ")));
  EXPECT_EQ(dialogs.messages().back().title, "frmWorkers SaveChanges");
  EXPECT_EQ(one("SELECT Name, WH FROM Workers WHERE Id = 2"), "Иванов|2");
  EXPECT_GT(rowOf("Иванов"), 0);
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmWorkers")));
}

TEST_F(WorkersWindowTest, RecountingWritesEachWorkersWorks) {
  run({"INSERT INTO CartCards (ID, Model) VALUES (1, 1)", "INSERT INTO CartCardsTable (Id_main, Spec, Worker) VALUES (1, 1, 3)",
       "INSERT INTO CartCardsTable (Id_main, Spec, Worker) VALUES (1, 1, 3)"});
  open();
  f->mnuRecalcTotal_Click();
  EXPECT_EQ(column(frmWorkers::kWWorks), (QStringList{"0", "0", "2"}));
  EXPECT_EQ(rows("SELECT Works FROM Workers ORDER BY Id"), (QStringList{"0", "0", "2"}));
}

TEST_F(WorkersWindowTest, TheReportAsksForTheWorkersBarcodes) {
  open();
  edit(rowOf("Петров"), frmWorkers::kWName, "Петров П.");
  ReportCode = 0;
  f->cmbDoc_Click(frmWorkers::kReport);
  EXPECT_EQ(ReportMode, 2);
  EXPECT_EQ(ReportCode, 45);
  EXPECT_EQ(ReportTitle, "Работники");
  EXPECT_EQ(one("SELECT Name FROM Workers WHERE Id = 3"), "Петров П.");  // saved first
}

// What the administrator sees, under a display (KARVO_SCREENSHOT_DIR set).
TEST_F(WorkersWindowTest, Pictures) {
  if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "no display to look at";
  open();
  f->resize(760, 520);
  doubleClick(rowOf("Петров"), frmWorkers::kWStatus);
  ASSERT_TRUE(testsupport::shoot(*f, QStringLiteral("workers.png")));
  f->cbmWork->control()->setVisible(false);
  f->tbDoc->setTab(frmWorkers::kGrades);
  ASSERT_TRUE(testsupport::shoot(*f, QStringLiteral("grades.png")));
}

}  // namespace
