// The tab "Задание": the task itself, read and written through the staff core; the tab's
// boxes and lists are the card's (frmTaskTab.cpp), filled and read through its members.
#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "staff/TaskDeletion.h"
#include "staff/windows/TaskPage.h"

namespace {

class TaskMainPage final : public TaskPage {
 public:
  explicit TaskMainPage(frmTask& card);

  void load() override;
  void save() override;
  void deleteRow(int row) override;

 private:
  void loadTask(std::int32_t id);
  void showNewTask();
  staff::TaskValues loaded_;
  // The task's row as read: the saving writes only what the worker changed.
  FieldValues asRead_;
  vb::Date dateTask_;
};

TaskMainPage::TaskMainPage(frmTask& card) : TaskPage(card) {}

// ---------------------------------------------------------------------------------------
// Loading.

void TaskMainPage::load() {
  frmTask& c = card();
  c.resetTaskLists();
  if (c.taskId() != 0) loadTask(c.taskId());
  if (c.taskId() == 0) showNewTask();
}

void TaskMainPage::showNewTask() {
  dateTask_ = vb::Now();
  card().showNewTask(dateTask_);
  loaded_ = card().shownValues();
}

void TaskMainPage::loadTask(std::int32_t id) {
  frmTask& c = card();
  // Left joins: a task whose section, type, priority, status or creator row is gone
  // still opens as itself, with an empty name there.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT tsk_Main.Id, tsk_Main.DateTask, tsk_Main.Module, tsk_Main.Type, tsk_Main.Priority, "
                     "tsk_Main.Status, tsk_Main.Client, tsk_Main.Content, tsk_Main.[User], tsk_Main.Worker, "
                     "tsk_Main.DateExecute, tsk_Main.Execute, Modules.Name, tsk_Type.Name, tsk_Priority.Name, "
                     "tsk_Status.Name, Clients.Name, Workers.Name, Workers_1.Name") +
          QStringLiteral(" FROM (((((((tsk_Main LEFT JOIN Modules ON tsk_Main.Module = Modules.Code) LEFT JOIN tsk_Type ON "
                         "tsk_Main.Type = tsk_Type.Id) LEFT JOIN tsk_Priority ON tsk_Main.Priority = tsk_Priority.Id) "
                         "LEFT JOIN tsk_Status ON tsk_Main.Status = tsk_Status.Id) LEFT JOIN Workers ON tsk_Main.[User] = "
                         "Workers.Id) LEFT JOIN Workers AS Workers_1 ON tsk_Main.Worker = Workers_1.Id) LEFT JOIN Clients "
                         "ON tsk_Main.Client = Clients.ID)") +
          QStringLiteral(" WHERE tsk_Main.Id = ?"),
      dao::dbOpenSnapshot, 0, {id});
  if (rs.Eof()) {
    // Gone meanwhile: the card shows a new task.
    c.taskGone();
    return;
  }
  auto text = [&rs](int i) { return textOf(rs(i).Value()); };
  auto number = [&rs](int i) { return longOf(rs(i).Value()); };
  auto list = [&](int code, int name) { return frmTask::ListValue{number(code), text(name)}; };
  frmTask::ShownTask shown;
  shown.id = number(0);
  shown.recorded = text(1);
  shown.creator = list(8, 17);
  shown.module = list(2, 12);
  shown.type = list(3, 13);
  shown.priority = list(4, 14);
  shown.status = list(5, 15);
  shown.worker = list(9, 18);
  shown.client = list(6, 16);
  shown.content = text(7);
  shown.due = rs(10).Value();
  shown.done = number(11) != 0;
  shown.mayMarkDone = number(8) == longOf(CurrentWorkerId());
  c.showTask(shown);
  const vb::Variant recorded = rs(1).Value();
  dateTask_ = recorded.isDate() ? recorded.toDate() : vb::Now();
  loaded_ = c.shownValues();
  asRead_ = staff::TaskAsStored(id);
}

// ---------------------------------------------------------------------------------------
// Storing.

void TaskMainPage::save() {
  frmTask& c = card();
  const staff::TaskValues v = c.shownValues();
  // A due date before the day the task was recorded is most often a slip of the year:
  // asked once, when the date is set, and nothing is stored on No.
  if (v.dateExecute && v.dateExecute != loaded_.dateExecute && v.dateExecute->dateOnly() < dateTask_.dateOnly() &&
      vb::MsgBox(QStringLiteral("Дата выполнения ") + v.dateExecute->dateOnly().toDisplayText() +
                     QStringLiteral(" раньше даты задания ") + dateTask_.dateOnly().toDisplayText() +
                     QStringLiteral(". Сохранить задание с этой датой выполнения?"),
                 vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
    refuseSaving();
  if (c.taskId() == 0) {
    const Result<std::int32_t> added = staff::AddTask(v, dateTask_);
    if (!shownOutcome(added)) refuseSaving();
    c.taskStored(added.value);
    loaded_ = v;
    asRead_ = staff::TaskAsStored(added.value);
    return;
  }
  const Outcome saved = staff::SaveTask(c.taskId(), v, loaded_, asRead_);
  // A task deleted elsewhere is not written again: its error (3167) reloads the card.
  shownOutcome(saved);
  if (!saved.done) return;
  loaded_ = v;
  asRead_ = staff::TaskAsStored(c.taskId());
}

// ---------------------------------------------------------------------------------------
// The deletion.

void TaskMainPage::deleteRow(int) {
  frmTask& c = card();
  if (c.taskId() == 0) return;
  if (c.creatorId() != longOf(CurrentWorkerId())) {
    vb::MsgBox(QStringLiteral("Удалить задание № ") + c.taskNumber() + QStringLiteral(" может только ") +
                   c.creatorName() + QStringLiteral("!"),
               vb::vbExclamation, vb::appTitle());
    return;
  }
  if (vb::MsgBox(QStringLiteral("Подтверждаете удаления задания?"), vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2,
                 vb::appTitle()) != vb::vbYes)
    return;
  if (!shownOutcome(DeleteTask(c.taskId()))) return;
  // The main window's task journal drops the row when it is brought up to date.
  c.InitCheck();
  c.Unload();
}

}  // namespace

std::unique_ptr<TaskPage> makeTaskMainPage(frmTask& card) { return std::make_unique<TaskMainPage>(card); }
