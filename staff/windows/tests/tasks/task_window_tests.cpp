// The task card and the task dictionaries' window driven through their own handlers: a
// new card and what Ok and the tabs store, the task and its latest stage kept in step,
// the creator's rights, the done marks, the route points' chain through the client
// picker, the route sheet it prints, a second opening, a task whose rows went meanwhile,
// and the dictionaries' deletions and colours.
#include <gtest/gtest.h>

#include <deque>
#include <utility>

#include "Clock.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "Menu.h"
#include "Runtime.h"
#include "SSTab.h"
#include "foundation/report_sources/SourceFinder.h"
#include "foundation/ui/JournalRefresh.h"
#include "printing/windows/frmCont.h"
#include "reports/ReportDocuments.h"
#include "staff/windows/TaskPage.h"
#include "staff/windows/TaskRouteReportSource.h"
#include "staff/windows/frmSetupTask.h"
#include "staff/windows/frmTask.h"
#include "staff/tests/tasks/tasks_fixture.h"

namespace {

// The client card as the picker: it chooses the next client queued, 0 for none, and
// closes at once.
class PickerStandIn : public vb::Form {
 public:
  static constexpr auto FormName = "frmClient";
  static inline std::deque<std::int32_t> choices;
  PickerStandIn() : Form(QString::fromLatin1(FormName)) {}
  void Form_Activate() override {
    if (std::exchange(chosen_, true)) return;
    CurrentClient = choices.empty() ? 0 : choices.front();
    if (!choices.empty()) choices.pop_front();
    Unload();
  }

 private:
  bool chosen_ = false;
};

class TaskWindowTest : public TasksFixture {
 protected:
  void SetUp() override {
    vb::Forms::registerForm<frmTask>();
    vb::Forms::registerForm<frmSetupTask>();
    vb::Forms::registerForm<PickerStandIn>();
    EditCell = {};
    CurrentTask = 0;
  }
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
    PickerStandIn::choices.clear();
    setMainViewRefresher(nullptr);
    printing::setSource<printing::TaskRouteSource>({});
  }
  frmTask& open(std::int32_t task) {
    CurrentTask = task;
    f = &vb::Forms::get<frmTask>();
    hands.form = f;
    f->Show(vb::vbModeless);
    return *f;
  }
  void doubleClick(int row, int col) {
    hands.click(row, col);
    f->fgrWork_DblClick();
  }
  static void choose(myComboBox* combo, std::int32_t code, const QString& text) {
    combo->setCode(code);
    combo->setText(text);
    combo->Find();
  }
  bool cardLoaded() const { return vb::Forms::find(QStringLiteral("frmTask")) != nullptr; }

  frmTask* f = nullptr;
  testsupport::GridEditorHands hands;
};

TEST_F(TaskWindowTest, ANewCardAndWhatOkStores) {
  testsupport::FixedClock clock(*vb::Date::parse(u"2026-03-10 09:15:00"));
  open(0);
  EXPECT_EQ(f->txId->Text(), "0");
  EXPECT_EQ(f->txUser->Text(), "Петров");
  EXPECT_EQ(f->txUser->Tag(), "3");
  EXPECT_EQ(f->txDateTask->Text(), vb::Variant(vb::Now()).toString());
  EXPECT_EQ(f->dpDateExecute->Value().toDate(), *vb::Date::parse(u"2026-03-11"));
  const std::pair<myComboBox*, QString> defaults[] = {
      {f->cbmModule, "1|Картриджи"}, {f->cbmType, "1|Заказ"}, {f->cbmPriority, "2|Обычный"}, {f->cbmStatus, "1|Прием"}};
  for (const auto& [combo, shown] : defaults)
    EXPECT_EQ(QString::number(combo->Code()) + u'|' + combo->Text(), shown) << combo->objectName().toStdString();
  EXPECT_EQ(f->cbmWorker->Text(), "");
  EXPECT_EQ(f->txClient->Text(), "");
  EXPECT_EQ(f->txClient->Tag(), "0");
  EXPECT_TRUE(f->chExecute->Enabled());

  f->txContent->setText(QStringLiteral("Забрать принтер"));
  f->cmbDoc_Click(GridEditorForm::kOk);
  EXPECT_FALSE(cardLoaded());
  EXPECT_EQ(rows("SELECT Client, [User], Worker, Status, Content, Format(DateTask, 'yyyy-mm-dd hh:nn') FROM tsk_Main"),
            QStringList{"0|3|0|1|Забрать принтер|2026-03-10 09:15"});
  // One stage, of the worker who recorded the task.
  EXPECT_EQ(rows("SELECT Status, Worker FROM tsk_MainStadies"), QStringList{"1|3"});
  EXPECT_EQ(messages(), QStringList());
}

// A due date years before the task was recorded is asked about when it is set: No
// stores nothing and the card stays; Yes stores it, and it is not asked again.
TEST_F(TaskWindowTest, ADueDateBeforeTheTaskWasRecordedIsAskedAbout) {
  testsupport::FixedClock clock(*vb::Date::parse(u"2026-03-10 09:15:00"));
  open(0);
  f->txContent->setText(QStringLiteral("Забрать принтер"));
  f->dpDateExecute->setValue(vb::Variant(vb::Date::fromParts(2023, 3, 11)));
  dialogs.answer(vb::vbNo);
  f->cmbDoc_Click(GridEditorForm::kOk);
  ASSERT_EQ(messages(), QStringList{QStringLiteral("Дата выполнения 11.03.2023 раньше даты задания 10.03.2026. "
                                                   "Сохранить задание с этой датой выполнения?")});
  EXPECT_EQ(dialogs.messages().front().style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
  EXPECT_TRUE(cardLoaded());
  EXPECT_EQ(rows("SELECT Count(*) FROM tsk_Main"), QStringList{"0"});

  dialogs.clear();
  dialogs.answer(vb::vbYes);
  f->cmbDoc_Click(GridEditorForm::kOk);
  EXPECT_FALSE(cardLoaded());
  EXPECT_EQ(rows("SELECT Format(DateExecute, 'yyyy-mm-dd') FROM tsk_Main"), QStringList{"2023-03-11"});

  // Stored so, the date asks nothing when the task is edited again; today passes silently.
  dialogs.clear();
  open(rows("SELECT Id FROM tsk_Main").front().toInt());
  f->txContent->setText(QStringLiteral("Забрать принтер и картриджи"));
  f->cmbDoc_Click(GridEditorForm::kOk);
  open(0);
  f->txContent->setText(QStringLiteral("Позвонить"));
  f->dpDateExecute->setValue(vb::Variant(vb::Date::fromParts(2026, 3, 10)));
  f->cmbDoc_Click(GridEditorForm::kOk);
  EXPECT_EQ(messages(), QStringList());
  EXPECT_EQ(rows("SELECT Count(*) FROM tsk_Main"), QStringList{"2"});
}

// No to the question about the due date when a new task's card leaves "Задание" keeps
// the card as typed, on its tab, as No after "Ok" does; Yes stores it and the tab opens.
TEST_F(TaskWindowTest, NoToTheDueDateOnATabSwitchKeepsTheNewCardAsTyped) {
  testsupport::FixedClock clock(*vb::Date::parse(u"2026-03-10 09:15:00"));
  open(0);
  f->txContent->setText(QStringLiteral("Забрать принтер"));
  choose(f->cbmPriority, 3, QStringLiteral("Высокий"));
  f->dpDateExecute->setValue(vb::Variant(vb::Date::fromParts(2023, 3, 11)));
  dialogs.answer(vb::vbNo);
  testsupport::clickTab(f->tbDoc, frmTask::kStages);
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Дата выполнения 11.03.2023 раньше даты задания 10.03.2026. "
                                                   "Сохранить задание с этой датой выполнения?")});
  EXPECT_EQ(f->tbDoc->Tab(), frmTask::kTask);
  EXPECT_EQ(f->txContent->Text(), "Забрать принтер");
  EXPECT_EQ(f->cbmPriority->Code(), 3);
  EXPECT_EQ(f->dpDateExecute->Value().toDate(), vb::Date::fromParts(2023, 3, 11));
  EXPECT_EQ(rows("SELECT Count(*) FROM tsk_Main"), QStringList{"0"});

  dialogs.clear();
  dialogs.answer(vb::vbYes);
  testsupport::clickTab(f->tbDoc, frmTask::kStages);
  EXPECT_EQ(f->tbDoc->Tab(), frmTask::kStages);
  EXPECT_EQ(rows("SELECT Content, Priority, Format(DateExecute, 'yyyy-mm-dd') FROM tsk_Main"),
            QStringList{"Забрать принтер|3|2023-03-11"});
}

TEST_F(TaskWindowTest, OpeningTheStagesStoresANewTaskAndExitKeepsIt) {
  open(0);
  f->tbDoc->setTab(frmTask::kStages);
  const QString id = one("SELECT Id FROM tsk_Main");
  ASSERT_FALSE(id.isEmpty());
  EXPECT_EQ(QString::number(CurrentTask), id);
  EXPECT_EQ(f->txId->Text(), id);
  EXPECT_EQ(hands.column(kStStatus), QStringList{"Прием"});
  f->cmbDoc_Click(GridEditorForm::kExit);
  EXPECT_FALSE(cardLoaded());
  EXPECT_EQ(one("SELECT Id FROM tsk_Main"), id);
  // The creator of a task just stored deletes it at once.
  open(id.toInt());
  dialogs.answer(vb::vbYes);
  f->cmbDoc_Click(GridEditorForm::kDelete);
  EXPECT_EQ(rows("SELECT Id FROM tsk_Main"), QStringList());
}

TEST_F(TaskWindowTest, TheTaskTabRewritesOnlyTheLatestStage) {
  taskFive();
  open(5);
  choose(f->cbmStatus, 4, QStringLiteral("Оплачено"));
  choose(f->cbmWorker, 2, QStringLiteral("Иванов"));
  f->tbDoc->setTab(frmTask::kStages);
  EXPECT_EQ(stages(5), (QStringList{"11|1|2", "12|4|2"}));
  EXPECT_EQ(statusAndWorker(5), "4|2");
  EXPECT_EQ(hands.column(kStStatus), (QStringList{"Прием", "Оплачено"}));
}

TEST_F(TaskWindowTest, OnlyTheCreatorMarksDoneOrDeletes) {
  taskFive();  // recorded by Иванов; Петров works here
  open(5);
  EXPECT_FALSE(f->chExecute->Enabled());
  f->cmbDoc_Click(GridEditorForm::kDelete);
  EXPECT_EQ(messages(), QStringList{"Удалить задание № 5 может только Иванов!"});
  EXPECT_EQ(one("SELECT Count(*) FROM tsk_Main"), "1");
  vb::Forms::destroyAll();

  // The creator deletes it from the card the main window opened: its stages and points
  // go, and the task journal is brought up to date.
  loginAs(2);
  std::vector<MainView> refreshed;
  setMainViewRefresher([&](MainView view, std::int32_t) { refreshed.push_back(view); });
  CurrentTask = 5;
  ShowFormRefreshing(QStringLiteral("frmTask"), vb::vbModeless, {MainView::TaskJournal});
  f = dynamic_cast<frmTask*>(vb::Forms::find(QStringLiteral("frmTask")));
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->chExecute->Enabled());
  dialogs.answer(vb::vbYes);
  f->cmbDoc_Click(GridEditorForm::kDelete);
  runWaitingRefreshes();
  EXPECT_FALSE(cardLoaded());
  EXPECT_EQ(rows("SELECT Count(*) FROM tsk_Main"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT Count(*) FROM tsk_MainStadies"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT Count(*) FROM tsk_Routes"), QStringList{"0"});
  EXPECT_EQ(refreshed, std::vector<MainView>{MainView::TaskJournal});
}

TEST_F(TaskWindowTest, ANewStageMovesTheTaskAnEarlierOneDoesNot) {
  taskFive();
  open(5);
  f->tbDoc->setTab(frmTask::kStages);
  f->chNew->setValue(vb::vbChecked);
  hands.choose(QStringLiteral("Обработка"));
  hands.choose(QStringLiteral("Иванов"));
  EXPECT_EQ(f->chNew->Value(), vb::vbUnchecked);
  EXPECT_EQ(hands.column(kStDone).last(), "Нет");
  EXPECT_EQ(statusAndWorker(5), "5|2");
  // The first stage's status changed and the tab left: the task stays.
  doubleClick(1, kStStatus);
  hands.choose(QStringLiteral("Доставка"));
  f->tbDoc->setTab(frmTask::kTask);
  EXPECT_EQ(one("SELECT Status FROM tsk_MainStadies WHERE Id = 11"), "3");
  EXPECT_EQ(statusAndWorker(5), "5|2");
  EXPECT_EQ(f->cbmStatus->Text(), "Обработка");
}

TEST_F(TaskWindowTest, DoneMarksOfStages) {
  testsupport::FixedClock clock(*vb::Date::parse(u"2026-03-04 16:20:00"));
  taskFive();
  open(5);  // Петров: neither the creator nor the first stage's executor
  f->tbDoc->setTab(frmTask::kStages);
  doubleClick(1, kStDone);
  EXPECT_EQ(messages(), QStringList{"Отсутствуют права!"});
  EXPECT_FALSE(f->cbmWork->control()->Visible());
  // His own stage: "Да" fills the date, stored on leaving the tab.
  doubleClick(2, kStDone);
  hands.choose(QStringLiteral("Да"));
  EXPECT_EQ(f->fgrWork->TextMatrix(2, kStDate), vb::Variant(vb::Now()).toString());
  f->tbDoc->setTab(frmTask::kRoutes);
  EXPECT_EQ(one("SELECT Execute, Format(DateExecute, 'yyyy-mm-dd hh:nn') FROM tsk_MainStadies WHERE Id = 12"),
            "-1|2026-03-04 16:20");
  // "Нет" empties it: stored as none.
  f->tbDoc->setTab(frmTask::kStages);
  doubleClick(2, kStDone);
  hands.choose(QStringLiteral("Нет"));
  EXPECT_EQ(f->fgrWork->TextMatrix(2, kStDate), "");
  f->cmbDoc_Click(GridEditorForm::kOk);
  EXPECT_EQ(one("SELECT Execute, DateExecute FROM tsk_MainStadies WHERE Id = 12"), "0|Null");
}

TEST_F(TaskWindowTest, RoutePointsOneAfterAnother) {
  taskFive();
  open(5);
  f->tbDoc->setTab(frmTask::kRoutes);
  EXPECT_TRUE(f->cmbDoc[frmTask::kPrint]->Visible());
  EXPECT_EQ(hands.column(kRtAddress), (QStringList{"ул. Луговая, 3", "пр. Полевой, 10"}));
  // Client, the time offered as "00:00", Enter; the picker again, left without a choice.
  PickerStandIn::choices = {8, 0};
  f->chNew->setValue(vb::vbChecked);
  ASSERT_TRUE(f->txtWork[0]->Visible());
  EXPECT_EQ(f->txtWork[0]->Text(), "00:00");
  EXPECT_EQ(f->fgrWork->TextMatrix(3, kRtClient), "Лютик");
  hands.type("9.30");
  EXPECT_EQ(f->chNew->Value(), vb::vbUnchecked);
  EXPECT_EQ(f->fgrWork->Rows(), 4);  // the empty row went with the picker
  EXPECT_EQ(rows("SELECT Client, [Time] FROM tsk_Routes WHERE Id_main = 5 ORDER BY Id").last(), "8|09:30");
  // A remark typed is stored with the tab.
  doubleClick(1, kRtRemark);
  hands.type(QString(128, u'р'));
  f->cmbDoc_Click(GridEditorForm::kOk);
  EXPECT_EQ(one("SELECT Len(Remark) FROM tsk_Routes WHERE Id = 21"), "127");

  // "Печать" only while the route has points.
  open(0);
  f->tbDoc->setTab(frmTask::kRoutes);
  EXPECT_FALSE(f->cmbDoc[frmTask::kPrint]->Visible());
}

// The time of a visit is hours and minutes, typed as the worker types it over the
// "00:00" offered: digits typed in front of it are refused with the cell's message and
// nothing is stored; "930" is taken as 09:30.
TEST_F(TaskWindowTest, ARouteTimeIsTakenAsHoursAndMinutesOrRefused) {
  taskFive();
  open(5);
  f->tbDoc->setTab(frmTask::kRoutes);
  PickerStandIn::choices = {8, 0};
  f->chNew->setValue(vb::vbChecked);
  vb::TextBox* editor = f->txtWork[0];
  ASSERT_TRUE(editor->Visible());
  ASSERT_EQ(editor->Text(), "00:00");
  testsupport::pressKeyOn(editor, Qt::Key_Home);
  testsupport::typeInto(editor, QStringLiteral("01"));
  testsupport::pressKeyOn(editor, Qt::Key_Return);
  EXPECT_EQ(messages(), QStringList{"Укажите время в часах и минутах, например 09:30!"});
  EXPECT_EQ(rows("SELECT Count(*) FROM tsk_Routes WHERE Id_main = 5"), QStringList{"2"});
  ASSERT_TRUE(editor->Visible());
  EXPECT_EQ(editor->Text(), "0100:00");

  editor->setSelStart(0);
  editor->setSelLength(static_cast<int>(editor->Text().size()));
  testsupport::typeInto(editor, QStringLiteral("930"));
  testsupport::pressKeyOn(editor, Qt::Key_Return);
  EXPECT_EQ(rows("SELECT Client, [Time] FROM tsk_Routes WHERE Id_main = 5 ORDER BY Id").last(), "8|09:30");
  EXPECT_EQ(f->fgrWork->TextMatrix(3, kRtTime), "09:30");
}

TEST_F(TaskWindowTest, TheRouteSheetReadsTheRoutePageOnly) {
  EXPECT_EQ(TaskRouteReportSource::find(), nullptr) << "no card, no sheet";
  taskFive();
  open(5);
  printing::TaskRouteSource* card = TaskRouteReportSource::find();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->txId(), "5");
  EXPECT_EQ(vb::Date::parse(card->txDateTask())->toQDate(), QDate(2026, 3, 1));
  // The grid holds the stages on their page: none of them is a point.
  f->tbDoc->setTab(frmTask::kStages);
  EXPECT_TRUE(card->routePoints().empty());
  f->tbDoc->setTab(frmTask::kRoutes);
  const std::vector<printing::RoutePointRow> points = card->routePoints();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].address, "ул. Луговая, 3");
  EXPECT_EQ(points[0].time, "10:00");
  EXPECT_EQ(points[0].remark, "с пропуском");
  EXPECT_EQ(points[1].client, f->fgrWork->TextMatrix(2, kRtClient));
  EXPECT_EQ(points[1].time, "12:30");
}

TEST_F(TaskWindowTest, PrintOnTheRoutePageOpensTheRouteSheet) {
  frmCont::Register();
  RegisterReportDocuments();
  printing::setSource<printing::TaskRouteSource>(&TaskRouteReportSource::find);
  taskFive();
  open(5);
  f->tbDoc->setTab(frmTask::kRoutes);
  // A remark typed just before "Печать" is on the sheet.
  doubleClick(2, kRtRemark);
  hands.type(QStringLiteral("ключи у охраны"));
  f->cmbDoc_Click(frmTask::kPrint);
  auto* cont = dynamic_cast<frmCont*>(vb::Forms::find(QStringLiteral("frmCont")));
  ASSERT_NE(cont, nullptr);
  EXPECT_FALSE(f->Visible());
  EXPECT_EQ(one("SELECT Remark FROM tsk_Routes WHERE Id = 22"), "ключи у охраны");
  ASSERT_FALSE(cont->container().pages().empty());
  print::Page& page = *cont->container().pages().front();
  EXPECT_EQ(page(u"lbHeader", 0).Caption(), "Маршрутный лист № 5 от 01.03.2026");
  EXPECT_EQ(page(u"lbData1", 1).Caption().trimmed(), "2");
  EXPECT_EQ(page(u"lbData4", 0).Caption().trimmed(), "10:00");
  EXPECT_EQ(page(u"lbData5", 1).Caption().trimmed(), "ключи у охраны");
}

TEST_F(TaskWindowTest, OpenedAgainForAnotherTask) {
  taskFive();
  run({"INSERT INTO tsk_Main (Id, Type, Status, Priority, Module, [User], Content) VALUES (6, 1, 1, 2, 1, 3, 'Купить бумагу')"});
  open(5);
  f->txContent->setText(QStringLiteral("Заправить три картриджа"));
  // The main window opens task 6 meanwhile.
  CurrentTask = 6;
  f->Form_Activate();
  EXPECT_EQ(one("SELECT Content FROM tsk_Main WHERE Id = 5"), "Заправить три картриджа");
  EXPECT_EQ(f->txId->Text(), "6");
  EXPECT_EQ(f->txContent->Text(), "Купить бумагу");
  f->tbDoc->setTab(frmTask::kStages);
  EXPECT_EQ(f->fgrWork->Rows(), 1);  // task 6 has no stages
}

TEST_F(TaskWindowTest, ATaskWhoseRowsWentMeanwhile) {
  taskFive();
  run({"DELETE FROM tsk_Type WHERE Id = 2"});
  open(5);
  EXPECT_EQ(f->txId->Text(), "5");
  EXPECT_EQ(f->cbmType->Text(), "");
  f->txContent->setText(QStringLiteral("Заправить три картриджа"));
  f->cmbDoc_Click(GridEditorForm::kOk);
  EXPECT_EQ(one("SELECT Type, Content FROM tsk_Main WHERE Id = 5"), "2|Заправить три картриджа");

  // Deleted by another workstation while its card is open: not written again, and the
  // worker is told so (3167, as every saving of a row gone), the card read again.
  open(5);
  f->txContent->setText(QStringLiteral("Заправить четыре картриджа"));
  run({"DELETE FROM tsk_Main WHERE Id = 5"});
  f->cmbDoc_Click(GridEditorForm::kOk);
  EXPECT_EQ(rows("SELECT Count(*) FROM tsk_Main"), QStringList{"0"});
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("3167 "))) << messages()[0].toStdString();
  EXPECT_TRUE(cardLoaded());
  EXPECT_FALSE(f->HasUnsavedChanges());
}

// Task 5 open at this workstation on one of its tabs; another workstation then changes
// what the tab read: the task's content, a stage's status, a route point's remark. What
// this card then saves of it is refused as a stale edit (3197): the other's change stays,
// nothing of this card's is written, and the card shows the tab as it is stored now,
// nothing left to ask on closing.
TEST_F(TaskWindowTest, ATabReadBeforeAnotherWorkstationChangedItsRowWritesNothing) {
  struct Case {
    const char* name;
    int tab;
    const char* other;   // the other workstation's change
    const char* stored;  // a query of the row changed, and what it holds after the refusal
    const char* holds;
  };
  const Case cases[] = {
      {"task", frmTask::kTask, "UPDATE tsk_Main SET Content = 'чужое' WHERE Id = 5",
       "SELECT Content FROM tsk_Main WHERE Id = 5", "чужое"},
      {"stage", frmTask::kStages, "UPDATE tsk_MainStadies SET Status = 4 WHERE Id = 12",
       "SELECT Status, Execute FROM tsk_MainStadies WHERE Id = 12", "4|0"},
      {"route point", frmTask::kRoutes, "UPDATE tsk_Routes SET Remark = 'чужое' WHERE Id = 21",
       "SELECT Remark FROM tsk_Routes WHERE Id = 21", "чужое"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run({"DELETE FROM tsk_Main", "DELETE FROM tsk_MainStadies", "DELETE FROM tsk_Routes"});
    taskFive();
    open(5);
    if (c.tab != frmTask::kTask) f->tbDoc->setTab(c.tab);
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(c.other)}));
    dialogs.clear();
    if (c.tab == frmTask::kTask) {
      f->txContent->setText(QStringLiteral("моё"));
    } else if (c.tab == frmTask::kStages) {
      doubleClick(2, kStDone);
      hands.choose(QStringLiteral("Да"));
    } else {
      doubleClick(1, kRtRemark);
      hands.type(QStringLiteral("моё"));
    }
    f->cmbDoc_Click(GridEditorForm::kOk);
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
    EXPECT_EQ(one(QString::fromUtf8(c.stored)), QString::fromUtf8(c.holds));
    ASSERT_TRUE(cardLoaded());
    const QString shown = c.tab == frmTask::kTask     ? f->txContent->Text()
                          : c.tab == frmTask::kStages ? f->fgrWork->TextMatrix(2, kStDone)
                                                      : f->fgrWork->TextMatrix(1, kRtRemark);
    EXPECT_EQ(shown, c.tab == frmTask::kStages ? QStringLiteral("Нет") : QStringLiteral("чужое"));
    EXPECT_FALSE(f->HasUnsavedChanges());
    vb::Forms::destroyAll();
  }
}

// ---------------------------------------------------------------------------------------
// The dictionaries' window.

class SetupTaskWindowTest : public TaskWindowTest {
 protected:
  frmSetupTask& openSetup(int tab) {
    s = &vb::Forms::get<frmSetupTask>();
    hands.form = s;
    s->Show(vb::vbModeless);
    if (tab != s->tbDoc->Tab()) s->tbDoc->setTab(tab);
    return *s;
  }
  int rowOf(const QString& name) { return FlexFindRow(s->fgrWork, frmSetupTask::kName, name); }
  frmSetupTask* s = nullptr;
};

// Another workstation renames a priority this tab has renamed too since it read it: "Ok"
// writes nothing, tells 3197 and shows the names as stored.
TEST_F(SetupTaskWindowTest, ANameChangedOnAnotherWorkstationIsNotRenamedBack) {
  openSetup(1);
  hands.click(rowOf(one("SELECT Name FROM tsk_Priority WHERE Id = 3")), frmSetupTask::kName);
  s->fgrWork_DblClick();
  hands.type(QStringLiteral("Срочный"));
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({"UPDATE tsk_Priority SET Name = 'Несрочный' WHERE Id = 3"}));
  s->cmbDoc_Click(GridEditorForm::kOk);
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmSetupTask")));
  EXPECT_EQ(one("SELECT Name FROM tsk_Priority WHERE Id = 3"), "Несрочный");
  EXPECT_GT(rowOf(QStringLiteral("Несрочный")), 0);
  EXPECT_EQ(rowOf(QStringLiteral("Срочный")), 0);
}

// A colour goes onto a status only as the list read it: one another workstation changed
// meanwhile refuses it (3197), nothing written, and the list shows the statuses as stored.
TEST_F(SetupTaskWindowTest, AColourOfAStatusRenamedOnAnotherWorkstationIsRefused) {
  openSetup(2);
  const int row = rowOf("Доставка");
  ASSERT_GT(row, 0);
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({"UPDATE tsk_Status SET Name = 'В пути' WHERE Id = 3"}));
  dialogs.answerColor(0x0000FF);
  hands.click(row, frmSetupTask::kColor);
  s->fgrWork_DblClick();
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 "))) << messages().join(u'/').toStdString();
  EXPECT_EQ(rows("SELECT Name, Color FROM tsk_Status WHERE Id = 3"), QStringList{"В пути|Null"});
  EXPECT_GT(rowOf(QStringLiteral("В пути")), 0);
}

TEST_F(SetupTaskWindowTest, DeletionsNamesAndColours) {
  taskFive();  // priority 3, status 2
  openSetup(0);
  // A fixed type is renamed, never deleted.
  hands.click(rowOf("Заказ"), frmSetupTask::kName);
  s->fgrWork_DblClick();
  hands.type(QStringLiteral("Заказ клиента"));
  s->cmbDoc_Click(GridEditorForm::kDelete);
  s->tbDoc->setTab(1);
  EXPECT_EQ(one("SELECT Name FROM tsk_Type WHERE Id = 1"), "Заказ клиента");
  hands.click(rowOf("Высокий"), frmSetupTask::kName);
  s->cmbDoc_Click(GridEditorForm::kDelete);
  EXPECT_EQ(messages(), (QStringList{"Нельзя удалять фиксированные типы!", "Есть ссылки на задания!"}));
  EXPECT_EQ(one("SELECT Count(*) FROM tsk_Priority"), "3");

  // A colour is stored at once and stays after "Выход"; a name typed does not. Black
  // changes nothing.
  s->tbDoc->setTab(2);
  dialogs.answerColor(0x0000FF);
  hands.click(rowOf("Доставка"), frmSetupTask::kColor);
  s->fgrWork_DblClick();
  dialogs.answerColor(0);
  hands.click(rowOf("Работа"), frmSetupTask::kColor);
  s->fgrWork_DblClick();
  hands.click(rowOf("Доставка"), frmSetupTask::kName);
  s->fgrWork_DblClick();
  hands.type(QStringLiteral("В пути"));
  dialogs.answer(vb::vbNo);  // "Сохранить изменения?"
  s->cmbDoc_Click(GridEditorForm::kExit);
  EXPECT_EQ(rows("SELECT Name, Color FROM tsk_Status WHERE Id IN (2, 3) ORDER BY Id"), (QStringList{"Работа|Null", "Доставка|255"}));
}

}  // namespace

// "Удалить" on the stages and route tabs: the pointed row goes only after the question.
TEST_F(TaskWindowTest, AStageOrARoutePointGoesAfterTheQuestion) {
  taskFive();
  open(5);
  f->tbDoc->setTab(frmTask::kStages);
  f->fgrWork->setRow(1);
  dialogs.answer(vb::vbNo);
  f->cmbDoc_Click(GridEditorForm::kDelete);
  EXPECT_EQ(rows("SELECT Count(*) FROM tsk_MainStadies WHERE Id_main = 5"), QStringList{"2"});
  dialogs.answer(vb::vbYes);
  f->cmbDoc_Click(GridEditorForm::kDelete);
  EXPECT_EQ(rows("SELECT Count(*) FROM tsk_MainStadies WHERE Id_main = 5"), QStringList{"1"});
  f->tbDoc->setTab(frmTask::kRoutes);
  f->fgrWork->setRow(1);
  dialogs.answer(vb::vbYes);
  f->cmbDoc_Click(GridEditorForm::kDelete);
  EXPECT_EQ(rows("SELECT Count(*) FROM tsk_Routes WHERE Id_main = 5"), QStringList{"1"});
  EXPECT_EQ(messages(), QStringList(3, QStringLiteral("Подтверждаете удаление записи?")));  // and no refusal
}
