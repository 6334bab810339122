// The task tracker's writes without a window: a task and its stages kept in step, the
// done marks' rights, the route texts' lengths and a typed time, a task deleted or a dictionary row gone
// meanwhile, and the dictionaries' names, colours and deletions; every write whole or
// not at all.
#include <gtest/gtest.h>

#include <cmath>

#include "CarelessCallers.h"
#include "FailingWrites.h"
#include "JetErrors.h"
#include "MainDatabase.h"
#include "testutils.h"
#include "VbError.h"
#include "foundation/Bounds.h"
#include "staff/TaskDictionaries.h"
#include "staff/TaskOperations.h"
#include "tasks_fixture.h"

namespace {

using namespace staff;

// The tests share one starting point, task 5, and one list of tables in which writes are made to
// fail.
class TaskOperationsTest : public TasksFixture {
 protected:
  // Task 5 as its card loads it.
  static TaskValues fiveLoaded() {
    // These values go to SaveTask as what the card loaded, so they have to match the row that
    // taskFive stores. A test copies them and changes a field, and that field is then the only
    // edit.
    TaskValues v;
    v.module = 1;
    v.type = 2;
    v.priority = 3;
    v.status = 2;
    v.worker = 3;
    v.client = 7;
    v.content = QStringLiteral("Заправить два картриджа");
    v.dateExecute = vb::Date::parse(u"2026-03-02");
    return v;
  }
  // The tables the task operations write to, the journal included; failEachWriteInTurn gets this
  // list.
  static const QStringList& taskTables() {
    static const QStringList t{"tsk_Main", "tsk_MainStadies", "tsk_Routes", "Jrn"};
    return t;
  }
};

// Only the content is given, so the row also shows the defaults: module 1, type 1, priority 2,
// status 1. The task's Worker stays 0 while its first stage gets worker 3, who is logged in.
TEST_F(TaskOperationsTest, ANewTaskComesWithItsFirstStage) {
  TaskValues task;
  task.content = QStringLiteral("Позвонить");
  const Result<std::int32_t> added = AddTask(task, *vb::Date::parse(u"2026-03-05 09:30:00"));
  ASSERT_TRUE(added.done);
  // No client and no executor: the stage is the worker's who recorded it.
  EXPECT_EQ(rows("SELECT Module, Type, Priority, Status, Client, [User], Worker, Execute, Content FROM tsk_Main WHERE Id = ?",
                 {added.value}),
            QStringList{"1|1|2|1|0|3|0|0|Позвонить"});
  EXPECT_EQ(one("SELECT Format(DateTask, 'yyyy-mm-dd hh:nn') FROM tsk_Main WHERE Id = ?", {added.value}), "2026-03-05 09:30");
  EXPECT_EQ(rows("SELECT Status, Worker FROM tsk_MainStadies WHERE Id_main = ?", {added.value}), QStringList{"1|3"});

  // With an executor named, the first stage takes that worker and the task's own status, so it
  // reads 4 and 2.
  task.worker = 2;
  task.status = 4;
  const Result<std::int32_t> second = AddTask(task, vb::Now());
  EXPECT_EQ(rows("SELECT Status, Worker FROM tsk_MainStadies WHERE Id_main = ?", {second.value}), QStringList{"4|2"});
  // One journal entry for each task added; the first stage gets none of its own.
  EXPECT_EQ(rows("SELECT Count(*) FROM Jrn"), QStringList{"2"});
}

TEST_F(TaskOperationsTest, StoringATaskRewritesOnlyItsLatestStage) {
  taskFive();
  TaskValues v = fiveLoaded();
  v.status = 3;
  v.worker = 0;  // no executor: the stage gets the worker who stores it
  // SaveTask gets the new values, those the card loaded, and the row as it was read. Here the row
  // is read just before the call, so no change by others can come between.
  ASSERT_TRUE(SaveTask(5, v, fiveLoaded(), TaskAsStored(5)).done);
  // The task keeps 0 as its executor; only the stage is given a real worker.
  EXPECT_EQ(statusAndWorker(5), "3|0");
  // Stage 11 keeps its status and worker, and stage 12, the one with the highest id, is rewritten.
  EXPECT_EQ(stages(5), (QStringList{"11|1|2", "12|3|3"}));
}

TEST_F(TaskOperationsTest, StagesMoveTheTaskOnlyFromTheLatestOne) {
  taskFive();
  // An earlier stage changed: the task stays.
  ASSERT_TRUE(SaveStages(5, {{11, 4, 1, false, std::nullopt}}).done);
  // Stage 11 now holds 4 and 1. The task takes these over only at the end, when stage 11 has
  // become the latest.
  EXPECT_EQ(statusAndWorker(5), "2|3");
  // The latest one: the task follows.
  ASSERT_TRUE(SaveStages(5, {{12, 5, 2, false, std::nullopt}}).done);
  EXPECT_EQ(statusAndWorker(5), "5|2");
  // A new stage is the latest.
  const Result<std::int32_t> added = AddStage(5, 3, 1);
  ASSERT_TRUE(added.done);
  EXPECT_EQ(statusAndWorker(5), "3|1");
  // Deleting it gives the task back the one before; deleting every stage leaves it.
  ASSERT_TRUE(DeleteStage(5, added.value).done);
  // Stage 12 is the latest again, with the 5 and 2 stored above.
  EXPECT_EQ(statusAndWorker(5), "5|2");
  ASSERT_TRUE(DeleteStage(5, 12).done);
  ASSERT_TRUE(DeleteStage(5, 11).done);
  // Deleting stage 12 handed the task 4 and 1 from stage 11. Deleting stage 11 left no stage to
  // copy from, so the task keeps these values.
  EXPECT_EQ(statusAndWorker(5), "4|1");
  EXPECT_EQ(stages(5), QStringList());
}

TEST_F(TaskOperationsTest, DoneMarksAndTheirDates) {
  taskFive();
  // Петров (3) did not record task 5: he may not mark it done.
  TaskValues done = fiveLoaded();
  done.execute = true;
  const QStringList before = testsupport::wholeMainDatabase();
  // Lack of the right raises an error and does not come back as an Outcome, so a caller has to be
  // ready to catch it.
  EXPECT_THROW(SaveTask(5, done, fiveLoaded(), TaskAsStored(5)), vb::Error);
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
  // Worker 2 recorded task 5, so the same save that was refused to worker 3 now goes through.
  loginAs(2);
  EXPECT_TRUE(SaveTask(5, done, fiveLoaded(), TaskAsStored(5)).done);
  // A task's mark is stored as 1, while a stage's reads -1 below. A condition on either should
  // compare with 0, as TaskDebtCondition does.
  EXPECT_EQ(one("SELECT Execute FROM tsk_Main WHERE Id = 5"), "1");

  // A stage's mark: the creator's or the stage executor's, nobody else's.
  const StageRow marked{11, 1, 2, true, vb::Date::parse(u"2026-03-03 15:00:00")};
  // Worker 1 neither recorded task 5 nor carries out stage 11; worker 2 is both.
  loginAs(1);
  EXPECT_THROW(SaveStages(5, {marked}), vb::Error);
  loginAs(2);
  ASSERT_TRUE(SaveStages(5, {marked}).done);
  EXPECT_EQ(one("SELECT Execute, Format(DateExecute, 'yyyy-mm-dd hh:nn') FROM tsk_MainStadies WHERE Id = 11"),
            "-1|2026-03-03 15:00");
  // "Нет" empties the date: stored as Null.
  ASSERT_TRUE(SaveStages(5, {{11, 1, 2, false, std::nullopt}}).done);
  EXPECT_EQ(one("SELECT Execute, DateExecute FROM tsk_MainStadies WHERE Id = 11"), "0|Null");
}

TEST_F(TaskOperationsTest, RouteTextsAreCutToTheirFields) {
  taskFive();
  // One character longer than the field keeps: the text must be cut to 50 and not refused.
  const QString time = QString(51, u'9');
  const Result<std::int32_t> added = AddRoute(5, 8, time);
  ASSERT_TRUE(added.done);
  EXPECT_EQ(one("SELECT [Time] FROM tsk_Routes WHERE Id = ?", {added.value}), time.left(50));
  ASSERT_TRUE(SaveRoutes(5, {{21, 8, QString(60, u'1'), QString(130, u'ж')}}).done);
  // 60 characters of time become 50, and 130 of remark become 127.
  EXPECT_EQ(one("SELECT Client, Len([Time]), Len(Remark) FROM tsk_Routes WHERE Id = 21"), "8|50|127");
  ASSERT_TRUE(DeleteRoute(5, 22).done);
  EXPECT_EQ(rows("SELECT Id FROM tsk_Routes WHERE Id_main = 5 ORDER BY Id"), (QStringList{"21", QString::number(added.value)}));
}

// A lone "9" is an hour. Three or four digits split before the last two, so "930" gives 09:30. A
// dot, colon or dash may separate the parts, and outer spaces are dropped. After a separator the
// minutes need two digits, so "9:5" and "9:" are refused, as are hour 24, minute 75 and empty
// text.
TEST(TypedRouteTime, HoursAndMinutesOrNothing) {
  const struct {
    const char* typed;
    const char* time;  // nullptr: refused
  } cases[] = {
      {"9", "09:00"},      {"930", "09:30"},   {"0930", "09:30"},  {"9.30", "09:30"}, {"09:30", "09:30"},
      {" 23-59 ", "23:59"}, {"0", "00:00"},     {"0100:00", nullptr}, {"24:00", nullptr}, {"9:75", nullptr},
      {"9:5", nullptr},     {"12345", nullptr}, {"утром", nullptr},   {"", nullptr},      {"9:", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<QString> time = TypedRouteTime(QString::fromUtf8(c.typed));
    EXPECT_EQ(time.has_value(), c.time != nullptr);
    // The check above has already reported a mismatch; this guard keeps an empty result from being
    // read and a null expectation from being converted.
    if (time && c.time) {
      EXPECT_EQ(*time, QString::fromLatin1(c.time));
    }
  }
}

TEST_F(TaskOperationsTest, ATaskGoneOrWithItsRowsGone) {
  taskFive();
  // Its type and priority rows deleted meanwhile: the task is stored as it is.
  run({"DELETE FROM tsk_Type WHERE Id = 2", "DELETE FROM tsk_Priority WHERE Id = 3"});
  // Type 2 and priority 3 stay as loaded, and therefore pass although their rows are gone. A value
  // that was changed to a missing row, such as priority 99, is refused in
  // CarelessCallsAreRefusedWithErrorFive.
  TaskValues v = fiveLoaded();
  v.content = QStringLiteral("Заправить три картриджа");
  ASSERT_TRUE(SaveTask(5, v, fiveLoaded(), TaskAsStored(5)).done);
  EXPECT_EQ(one("SELECT Type, Priority, Content FROM tsk_Main WHERE Id = 5"), "2|3|Заправить три картриджа");

  // Deleted by another workstation after the card read it: a row gone (3167), nothing
  // written again, and the card reads the task again.
  const FieldValues asRead = TaskAsStored(5);
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QStringLiteral("DELETE FROM tsk_Main WHERE Id = 5")}));
  const QStringList before = testsupport::wholeMainDatabase();
  // asRead was taken while the task still existed, and that is how SaveTask can tell a deletion by
  // others from a task that was not there when it was read. The second save below reads after the
  // deletion and so ends quietly, not done.
  EXPECT_EQ(testutils::errorOf([&] { SaveTask(5, v, fiveLoaded(), asRead); }), dao::err::RecordDeleted);
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
  // A task never read that is not there is not written, and nothing is said.
  const Outcome saved = SaveTask(5, v, fiveLoaded(), TaskAsStored(5));
  EXPECT_FALSE(saved.done);
  EXPECT_TRUE(saved.messages.empty());
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

TEST_F(TaskOperationsTest, EveryWriteIsWholeOrNothing) {
  taskFive();
  TaskValues v = fiveLoaded();
  // A changed status makes the save touch both the task and its latest stage, so there is a pair
  // of writes to break apart.
  v.status = 4;
  EXPECT_GT(testsupport::failEachWriteInTurn([] { AddTask(TaskValues{}, vb::Now()); }, taskTables()), 0);
  // The row is read inside the lambda, so each attempt compares with the task as it stands at that
  // moment.
  EXPECT_GT(testsupport::failEachWriteInTurn([&] { SaveTask(5, v, fiveLoaded(), TaskAsStored(5)); }, taskTables()), 0);
  // Stage 12 is the latest, so this save has to carry its status and worker over to the task as
  // well.
  EXPECT_GT(testsupport::failEachWriteInTurn([] { SaveStages(5, {{11, 3, 2, false, {}}, {12, 5, 3, false, {}}}); }, taskTables()),
            0);
  EXPECT_GT(testsupport::failEachWriteInTurn([] { AddStage(5, 1, 2); }, taskTables()), 0);
  // Stage 12 is no longer the latest, since the call above has added a newer one.
  EXPECT_GT(testsupport::failEachWriteInTurn([] { DeleteStage(5, 12); }, taskTables()), 0);
  EXPECT_GT(testsupport::failEachWriteInTurn([] { AddRoute(5, 7, QStringLiteral("9:00")); }, taskTables()), 0);
  EXPECT_GT(testsupport::failEachWriteInTurn([] { SaveRoutes(5, {{21, 8, QStringLiteral("11:00"), QStringLiteral("x")}}); },
                                             taskTables()),
            0);
  EXPECT_GT(testsupport::failEachWriteInTurn([] { DeleteRoute(5, 22); }, taskTables()), 0);
  // Each pair ended whole: the task carries its latest stage.
  const QString latest = one("SELECT TOP 1 Status, Worker FROM tsk_MainStadies WHERE Id_main = 5 ORDER BY Id DESC");
  // Compared with the stage itself instead of fixed numbers: what counts is that the two agree
  // after all the failed and completed writes.
  EXPECT_EQ(statusAndWorker(5), latest);
}

TEST_F(TaskOperationsTest, CarelessCallsAreRefusedWithErrorFive) {
  taskFive();
  // Stage 31 and point 41 exist but belong to task 6. Using them with task 5 must be refused for
  // their owner, which a mere check that the row exists would miss.
  run({"INSERT INTO tsk_Main (Id, [User]) VALUES (6, 3)",
       "INSERT INTO tsk_MainStadies (Id, Id_main, Status, Worker) VALUES (31, 6, 1, 3)",
       "INSERT INTO tsk_Routes (Id, Id_main, Client) VALUES (41, 6, 7)"});
  // Each bad set differs from task 5's valid values in one field, so a refusal can only be due to
  // that field.
  auto with = [](auto change) {
    TaskValues v = fiveLoaded();
    change(v);
    return v;
  };
  const TaskValues badType = with([](TaskValues& v) { v.type = 99; });
  const TaskValues badPriority = with([](TaskValues& v) { v.priority = 99; });
  const TaskValues badStatus = with([](TaskValues& v) { v.status = 99; });
  const TaskValues badWorker = with([](TaskValues& v) { v.worker = 99; });
  const TaskValues badClient = with([](TaskValues& v) { v.client = 99; });
  const TaskValues badModule = with([](TaskValues& v) { v.module = 5; });
  // The new-task cases cover the type and the module; the other fields go through SaveTask, where
  // 99 differs from the loaded value and is therefore checked.
  testsupport::expectEachRefused({
      {"a new task's type", [&] { AddTask(badType, vb::Now()); }},
      {"a new task's module", [&] { AddTask(badModule, vb::Now()); }},
      {"a priority", [&] { SaveTask(5, badPriority, fiveLoaded(), TaskAsStored(5)); }},
      {"a status", [&] { SaveTask(5, badStatus, fiveLoaded(), TaskAsStored(5)); }},
      {"an executor", [&] { SaveTask(5, badWorker, fiveLoaded(), TaskAsStored(5)); }},
      {"a client", [&] { SaveTask(5, badClient, fiveLoaded(), TaskAsStored(5)); }},
      {"another task's stage", [] { SaveStages(5, {{31, 1, 3, false, {}}}); }},
      {"a stage's status", [] { SaveStages(5, {{12, 99, 3, false, {}}}); }},
      {"a stage of a task that is gone", [] { AddStage(77, 1, 3); }},
      {"a stage's executor", [] { AddStage(5, 1, 99); }},
      {"another task's stage deleted", [] { DeleteStage(5, 31); }},
      {"a point's client", [] { AddRoute(5, 99, QStringLiteral("10:00")); }},
      {"another task's point", [] { SaveRoutes(5, {{41, 7, QString(), QString()}}); }},
      {"another task's point deleted", [] { DeleteRoute(5, 41); }},
  });
  // The helper passes unusual numbers in as dates. Zero and negative ones are allowed, because in
  // the date's numeric form they stand for 30 December 1899 and the days before it.
  testsupport::expectEachBadValueRefused({
      {"a task's date", [](double d) { AddTask(TaskValues{}, vb::Date(d)); }, testsupport::Allowed::ZeroAndNegative},
      {"a due date",
       [](double d) {
         // The other fields keep their defaults, so only the due date can be the cause of a
         // refusal.
         TaskValues v;
         v.dateExecute = vb::Date(d);
         AddTask(v, vb::Now());
       },
       testsupport::Allowed::ZeroAndNegative},
      {"a stage's date", [](double d) { SaveStages(5, {{12, 2, 3, true, vb::Date(d)}}); }, testsupport::Allowed::ZeroAndNegative},
  });
}

// ---------------------------------------------------------------------------------------
// The dictionaries.

class TaskDictionariesTest : public TasksFixture {};

TEST_F(TaskDictionariesTest, WhatCanBeDeleted) {
  taskFive();  // type 2, priority 3, status 2; its stages statuses 1 and 2
  // Type 5 is used by no task and may go. Stage 13 is written straight to its table, so task 5
  // keeps status 2 and status 5 is used by a stage alone.
  run({"INSERT INTO tsk_Type (Id, Name) VALUES (5, 'Доставка')",
       "INSERT INTO tsk_MainStadies (Id, Id_main, Status, Worker) VALUES (13, 5, 5, 3)"});
  const QString fixed = QStringLiteral("Нельзя удалять фиксированные типы!");
  // Priority 2 and status 1 are what a new task gets by default, so these rows have to stay even
  // when no task uses them.
  const QString forNew = QStringLiteral("Нельзя удалять значения новых заданий!");
  const QString used = QStringLiteral("Есть ссылки на задания!");
  struct Case {
    int dictionary;
    std::int32_t id;
    QString refusal;
  } cases[] = {
      {kTaskTypes, 1, fixed},      {kTaskTypes, 4, fixed},         {kTaskTypes, 5, {}},
      {kTaskPriorities, 2, forNew}, {kTaskPriorities, 3, used},    {kTaskPriorities, 1, {}},
      {kTaskStatuses, 1, forNew},  {kTaskStatuses, 2, used},
      // Only a stage has status 5: it counts.
      {kTaskStatuses, 5, used},    {kTaskStatuses, 4, {}},
  };
  // Rows deleted by one case stay deleted for the next, so each case names a row of its own.
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.dictionary).arg(c.id).toStdString());
    // Asks whether the row must stay, without deleting it; an empty answer means it may go. The
    // deletion that follows has to come to the same decision.
    const std::optional<Refusal> kept = TaskDictionaryRowKept(c.dictionary, c.id);
    EXPECT_EQ(kept ? kept->text : QString(), c.refusal);
    EXPECT_EQ(kept ? kept->title : QString(), c.refusal.isEmpty() ? QString() : QStringLiteral("Удаление запрещено!"));
    const Outcome deleted = DeleteTaskDictionaryRow(c.dictionary, c.id);
    EXPECT_EQ(deleted.done, c.refusal.isEmpty());
    // The row must still be there exactly when the deletion was refused.
    EXPECT_EQ(bounds::rowExists(TaskDictionaryTable(c.dictionary), c.id), !c.refusal.isEmpty());
  }
  // Once the task has another priority, its old one goes.
  run({"UPDATE tsk_Main SET Priority = 2 WHERE Id = 5"});
  // The same call was refused in the loop while task 5 had priority 3, so a use is looked up at
  // each deletion and not remembered.
  EXPECT_TRUE(DeleteTaskDictionaryRow(kTaskPriorities, 3).done);
}

TEST_F(TaskDictionariesTest, NamesNeverRepeatWithinADictionary) {
  const Result<std::int32_t> added = AddTaskDictionaryRow(kTaskStatuses, QStringLiteral("Заказано"));
  ASSERT_TRUE(added.done);
  // The same name in another dictionary is fine; in this one it is refused.
  EXPECT_TRUE(AddTaskDictionaryRow(kTaskTypes, QStringLiteral("Заказано")).done);
  const QStringList before = testsupport::wholeMainDatabase();
  const Result<std::int32_t> again = AddTaskDictionaryRow(kTaskStatuses, QStringLiteral("Заказано"));
  EXPECT_FALSE(again.done);
  EXPECT_EQ(again.refusal().text, "Название статуса не может повторяться!");
  // Row 3 still holds this name, so renaming row 1 alone is refused. The swap below gives row 1
  // the same name and passes, because row 3 gives it up in the same call: names are compared as
  // they will stand afterwards.
  EXPECT_EQ(RenameTaskDictionaryRows(kTaskPriorities, {{1, QStringLiteral("Высокий")}}).refusal().text,
            "Название приоритета не может повторяться!");
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
  // Two names swapped at once.
  ASSERT_TRUE(RenameTaskDictionaryRows(kTaskPriorities, {{1, QStringLiteral("Высокий")}, {3, QStringLiteral("Низкий")}}).done);
  EXPECT_EQ(rows("SELECT Name FROM tsk_Priority ORDER BY Id"), (QStringList{"Высокий", "Обычный", "Низкий"}));
}

TEST_F(TaskDictionariesTest, AStatusColourAndCarelessCalls) {
  // Black comes back as not done, while a number past white raises error 5 further down.
  EXPECT_FALSE(SetTaskStatusColor(2, 0).done);  // black is no colour
  ASSERT_TRUE(SetTaskStatusColor(2, 0x00FF00).done);
  // 0x00FF00 is 255 * 256 = 65280, stored as a plain number.
  EXPECT_EQ(one("SELECT Color FROM tsk_Status WHERE Id = 2"), "65280");
  const QStringList tables{"tsk_Type", "tsk_Priority", "tsk_Status", "Jrn"};
  EXPECT_GT(testsupport::failEachWriteInTurn([] { AddTaskDictionaryRow(kTaskTypes, QStringLiteral("Ремонт")); }, tables), 0);
  // Two rows are renamed in one call, so a failure at the second must also undo the first.
  EXPECT_GT(testsupport::failEachWriteInTurn(
                [] { RenameTaskDictionaryRows(kTaskTypes, {{1, QStringLiteral("Заказ!")}, {2, QStringLiteral("Звонок")}}); }, tables),
            0);
  EXPECT_GT(testsupport::failEachWriteInTurn([] { SetTaskStatusColor(3, 255); }, tables), 0);
  // Status 5 can go here, since the stage that held it in WhatCanBeDeleted is not part of this
  // test.
  EXPECT_GT(testsupport::failEachWriteInTurn([] { DeleteTaskDictionaryRow(kTaskStatuses, 5); }, tables), 0);
  // 0x1000000 is one more than 0xFFFFFF, the highest colour, and id 99 has no row in either
  // dictionary used here.
  testsupport::expectEachRefused({
      {"a dictionary that is not", [] { AddTaskDictionaryRow(3, QStringLiteral("x")); }},
      {"a blank name", [] { AddTaskDictionaryRow(kTaskTypes, QStringLiteral("  ")); }},
      {"a row that is not", [] { RenameTaskDictionaryRows(kTaskTypes, {{99, QStringLiteral("x")}}); }},
      {"the colour of a status that is not", [] { SetTaskStatusColor(99, 255); }},
      {"a colour past white", [] { SetTaskStatusColor(2, 0x1000000); }},
      {"a row deleted twice", [] { DeleteTaskDictionaryRow(kTaskTypes, 99); }},
  });
}

}  // namespace
