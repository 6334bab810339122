/*
 * Writes tasks together with their stages and route points. Each operation runs in one transaction
 * that first proves the task exists and that the stage or route row belongs to it, then writes,
 * then adds a journal row under the task's id. The task and its latest stage, the one with the
 * highest Id, hold the same status, and the copy runs both ways: SaveTask pushes the task's values
 * into the stage, while changes to stages go back through copyLatestStageIntoTask. Values as read
 * by the card go along with the saves, so that edits made elsewhere are noticed.
 */
#include "staff/TaskOperations.h"

#include <QRegularExpression>
#include <QStringList>

#include "VbError.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/RowAsRead.h"

namespace staff {

namespace {

[[noreturn]] void badCall(const QString& description) { throw vb::Error(vb::err::InvalidProcedureCall, description); }

std::int32_t currentWorker() { return longOf(CurrentWorkerId()); }

const QString kNoTask = QStringLiteral("Задание № %1 не найдено");

// A missing date passes, as the execution dates are optional; only a date that is given must be in
// range.
void requireDate(const std::optional<vb::Date>& date, const QString& what) {
  if (date && !date->inRange()) badCall(what + QStringLiteral(": дата вне допустимых значений"));
}

// The codes have gaps and no table behind them: 3 and 6 pass, 4 raises. A new section has to be
// added to this list.
void requireModule(std::int32_t module) {
  // The card offers the sections as a fixed list: "Общее", "Картриджи", "Комплектовка",
  // "Сервис", "Сбыт".
  for (std::int32_t code : {-1, 1, 2, 3, 6})
    if (module == code) return;
  badCall(QStringLiteral("Модуль %1 не найден").arg(module));
}

void requireStatus(std::int32_t status) {
  bounds::requireRow(QStringLiteral("tsk_Status"), status, QStringLiteral("Статус № %1 не найден"));
}

// The ids of the task that changed since the card loaded it must exist.
void requireTaskIds(const TaskValues& t, const TaskValues* loaded) {
  // The date is checked on every call, unlike the ids below.
  requireDate(t.dateExecute, QStringLiteral("Дата выполнения"));
  // A null loaded means a new task, and then each id is checked. For a stored task only the
  // changed ids are, so a task whose old type has since been deleted can still have its text
  // saved. The null test comes first in each condition, which keeps loaded from being read when
  // there is none.
  if (!loaded || t.module != loaded->module) requireModule(t.module);
  if (!loaded || t.type != loaded->type)
    bounds::requireRow(QStringLiteral("tsk_Type"), t.type, QStringLiteral("Тип задания № %1 не найден"));
  if (!loaded || t.priority != loaded->priority)
    bounds::requireRow(QStringLiteral("tsk_Priority"), t.priority, QStringLiteral("Приоритет № %1 не найден"));
  if (!loaded || t.status != loaded->status) requireStatus(t.status);
  if (!loaded || t.worker != loaded->worker) bounds::requireWorker(t.worker);
  // The client is the one id here that may be absent; the other rows must exist.
  if (!loaded || t.client != loaded->client)
    bounds::requireRowOrNone(QStringLiteral("Clients"), t.client, QStringLiteral("Клиент № %1 не найден"));
}

// One list serves three uses: the insertion in AddTask, the update in SaveTask and the field names
// in TaskAsStored. A field added here reaches all of them. The creator and the task's date are
// left out, so saving a task cannot change them.
FieldValues taskFields(const TaskValues& t) {
  return {{"Module", t.module},        {"Type", t.type},         {"Status", t.status},
          {"Priority", t.priority},    {"Worker", t.worker},     {"Client", t.client},
          {"Content", t.content},      {"DateExecute", dateOrNull(t.dateExecute)},
          {"Execute", t.execute ? 1 : 0}};
}

// The task's creator; error 5 when the task is gone.
std::int32_t requireTask(std::int32_t taskId) {
  // The empty Variant given as the default is how a missing row shows. User is a reserved word in
  // Access SQL, hence the brackets.
  const vb::Variant user = firstValue(QStringLiteral("SELECT tsk_Main.[User] FROM tsk_Main WHERE tsk_Main.Id = ?"), {taskId},
                                      vb::Variant());
  if (user.isEmpty()) badCall(kNoTask.arg(taskId));
  return longOf(user);
}

// The row of the task's table, or error 5 naming it when it is gone or another task's.
void requireOwnRow(const QString& table, std::int32_t id, std::int32_t taskId, const QString& missing) {
  // Both a row that is gone and a row of another task end in the same error: stage 7 of task 3,
  // asked for under task 4, is "not found". The table name fills each %1, and the id is bound.
  const vb::Variant owner =
      firstValue(QStringLiteral("SELECT %1.Id_main FROM %1 WHERE %1.Id = ?").arg(table), {id}, vb::Variant());
  if (owner.isEmpty() || longOf(owner) != taskId) badCall(missing.arg(id));
}

const QString kNoStage = QStringLiteral("Стадия № %1 этого задания не найдена");
const QString kNoRoute = QStringLiteral("Пункт маршрута № %1 этого задания не найден");

// Latest means the highest Id, not a date. A task without stages gives 0, which callers test for.
std::int32_t latestStage(std::int32_t taskId) {
  return longOf(firstValue(
      QStringLiteral("SELECT TOP 1 tsk_MainStadies.Id FROM tsk_MainStadies WHERE tsk_MainStadies.Id_main = ? "
                     "ORDER BY tsk_MainStadies.Id DESC"),
      {taskId}));
}

// The task takes the status and executor of its latest stage (none left: as it is).
void copyLatestStageIntoTask(std::int32_t taskId) {
  // Call it after the stage rows are written or deleted and within the same transaction, since it
  // reads what the table holds at that moment. With no stage left the task keeps its last status
  // and executor.
  const std::int32_t stage = latestStage(taskId);
  if (stage == 0) return;
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT tsk_MainStadies.Status, tsk_MainStadies.Worker FROM tsk_MainStadies WHERE tsk_MainStadies.Id = ?"),
      dao::dbOpenSnapshot, 0, {stage});
  MainDb.Execute(QStringLiteral("UPDATE tsk_Main SET Status = ?, Worker = ? WHERE Id = ?"), dao::dbSeeChanges,
                 {longOf(rs(0).Value()), longOf(rs(1).Value()), taskId});
}

// Only the link, status and executor are given; Execute and DateExecute are left to the table.
std::int32_t addStageRow(std::int32_t taskId, std::int32_t status, std::int32_t worker) {
  return AddRecord(QStringLiteral("tsk_MainStadies"), {{"Id_main", taskId}, {"Status", status}, {"Worker", worker}});
}

QString number(std::int32_t id) { return QString::number(id); }

}  // namespace

// A longer text is cut to its first 50 characters without a message; the remark below is cut
// likewise at 127.
QString RouteTime(const QString& typed) { return typed.left(50); }
QString RouteRemark(const QString& typed) { return typed.left(127); }

// Reads a time typed freely and returns it as "hh:mm", or nullopt when it is not a time of day.
// "9.30", "9-30" and "930" all give "09:30", and "9" gives "09:00". Empty text fails the digit
// test below.
std::optional<QString> TypedRouteTime(const QString& typed) {
  const QString text = typed.trimmed();
  QString hours, minutes;
  // Only the first separator splits the text, so "9:30:15" leaves "30:15" as minutes and is turned
  // down by the digit test.
  const qsizetype separator = text.indexOf(QRegularExpression(QStringLiteral("[:.,\\- ]")));
  if (separator >= 0) {
    hours = text.left(separator);
    minutes = text.mid(separator + 1);
  } else if (text.size() <= 2) {
    hours = text;  // whole hours
    minutes = QStringLiteral("0");
  } else {
    // The last two characters are the minutes: "930" splits into "9" and "30", while "12345"
    // leaves "123" as hours and fails.
    hours = text.left(text.size() - 2);  // "930", "0930"
    minutes = text.right(2);
  }
  static const QRegularExpression oneOrTwoDigits(QStringLiteral("^[0-9]{1,2}$"));
  // This test also keeps signs and letters away from toInt, so the conversions below cannot fail.
  if (!oneOrTwoDigits.match(hours).hasMatch() || !oneOrTwoDigits.match(minutes).hasMatch()) return std::nullopt;
  // After a separator the minutes need both digits: "9:05" is read, "9:5" is not.
  if (separator >= 0 && minutes.size() != 2) return std::nullopt;
  const int h = hours.toInt();
  const int m = minutes.toInt();
  // The day ends at 23:59, so "24:00" is no time here.
  if (h > 23 || m > 59) return std::nullopt;
  return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------------------------------
// The task.

Result<std::int32_t> AddTask(const TaskValues& task, vb::Date dateTask) {
  // The task's own date is never absent, so this call always tests the range.
  requireDate(dateTask, QStringLiteral("Дата задания"));
  Result<std::int32_t> result;
  result = InOneTransaction([&] {
    // The ids are looked up inside the transaction that uses them, and nothing has been written
    // yet if one is missing.
    requireTaskIds(task, nullptr);
    const std::int32_t user = currentWorker();
    FieldValues fields = taskFields(task);
    // The creator is the current worker, not a value from the caller. SaveTask later compares
    // against it when the execution mark changes.
    fields.insert(fields.begin(), {{"User", user}, {"DateTask", dateTask}});
    const std::int32_t id = AddRecord(QStringLiteral("tsk_Main"), fields);
    // A task recorded through the card has at least one stage.
    addStageRow(id, task.status, task.worker != 0 ? task.worker : user);
    AppendJournalRow(id, 0, QStringLiteral("Создание задания № ") + number(id));
    result.value = id;
    return true;
  });
  return result;
}

FieldValues TaskAsStored(std::int32_t taskId) {
  QStringList names;
  // Only the names are used; the values of the blank task are thrown away. Taking them from
  // taskFields keeps this reading in step with what SaveTask writes.
  for (const auto& [name, value] : taskFields(TaskValues{})) names << name;
  return StoredFields(QStringLiteral("tsk_Main"), taskId, names);
}

Outcome SaveTask(std::int32_t taskId, const TaskValues& task, const TaskValues& loaded, const FieldValues& asRead) {
  return InOneTransaction([&] {
    const vb::Variant user = firstValue(QStringLiteral("SELECT tsk_Main.[User] FROM tsk_Main WHERE tsk_Main.Id = ?"),
                                        {taskId}, vb::Variant());
    // Deleted elsewhere meanwhile: it is not written again, and the card is told so.
    RequireRowStillThere(QStringLiteral("tsk_Main"), taskId, asRead);
    // Reached with an empty creator only when the check above let a missing row pass; then no
    // update and no journal entry follow.
    if (user.isEmpty()) return false;
    requireTaskIds(task, &loaded);
    // The creator alone may set or clear the execution mark. Other workers may save the rest of
    // the task as long as the mark equals the loaded one.
    if (task.execute != loaded.execute && longOf(user) != currentWorker())
      badCall(QStringLiteral("Выполнение задания № %1 отмечает только тот, кто его оформил").arg(taskId));
    WriteChangedFields(QStringLiteral("tsk_Main"), taskId, asRead, taskFields(task));
    // The latest stage carries the task's status and executor.
    if (const std::int32_t stage = latestStage(taskId))
      MainDb.Execute(QStringLiteral("UPDATE tsk_MainStadies SET Status = ?, Worker = ? WHERE Id = ?"), dao::dbSeeChanges,
                     {task.status, task.worker != 0 ? task.worker : currentWorker(), stage});
    AppendJournalRow(taskId, 0, QStringLiteral("Изменение задания № ") + number(taskId));
    return true;
  });
}

// ---------------------------------------------------------------------------------------
// Stages.

std::vector<FieldRead> stageFieldsAsRead() {
  // These are the same four fields that SaveStages hands to WriteChangedFields; keep the two lists
  // matched.
  return {{QStringLiteral("Status"), 1}, {QStringLiteral("Worker"), 3}, {QStringLiteral("Execute"), 5},
          {QStringLiteral("DateExecute"), 6}};
}

std::vector<FieldRead> routeFieldsAsRead() {
  return {{QStringLiteral("Client"), 1}, {QStringLiteral("Time"), 4}, {QStringLiteral("Remark"), 5}};
}

Outcome SaveStages(std::int32_t taskId, const std::vector<StageRow>& rows) {
  return InOneTransaction([&] {
    const std::int32_t creator = requireTask(taskId);
    const std::int32_t me = currentWorker();
    // Found once before the loop, as saving changes no Id and adds no stage.
    const std::int32_t latest = latestStage(taskId);
    bool latestWritten = false;
    for (const StageRow& r : rows) {
      requireDate(r.dateExecute, QStringLiteral("Дата выполнения стадии"));
      // This comes before the ownership check, so a stage deleted since it was read is reported as
      // such and not as a stage of another task.
      RequireRowStillThere(QStringLiteral("tsk_MainStadies"), r.id, r.asRead);
      requireOwnRow(QStringLiteral("tsk_MainStadies"), r.id, taskId, kNoStage);
      dao::Recordset rs = MainDb.OpenRecordset(
          QStringLiteral("SELECT tsk_MainStadies.* FROM tsk_MainStadies WHERE tsk_MainStadies.Id = ?"),
          dao::dbOpenDynaset, dao::dbSeeChanges, {r.id});
      // Status and executor are compared with what the table holds now, and only a changed id has
      // to point to an existing row.
      const std::int32_t status = longOf(rs(QStringLiteral("Status")).Value());
      const std::int32_t worker = longOf(rs(QStringLiteral("Worker")).Value());
      if (r.status != status) requireStatus(r.status);
      if (r.worker != worker) bounds::requireWorker(r.worker);
      // Any value other than 0 counts as done; this function itself writes -1.
      const bool wasDone = longOf(rs(QStringLiteral("Execute")).Value()) != 0;
      // The mark may be changed by the task's creator, the stored executor or the one now being
      // assigned. With creator 5 and a stage passing from worker 7 to worker 9, workers 5, 7 and 9
      // may do it and worker 8 raises, which stops the saving of the whole list.
      if (r.execute != wasDone && me != creator && me != worker && me != r.worker)
        badCall(QStringLiteral("Стадия № %1: выполнение отмечает оформивший задание или исполнитель стадии").arg(r.id));
      // The row was opened only to be read; it is closed before WriteChangedFields writes to it.
      rs.Close();
      WriteChangedFields(QStringLiteral("tsk_MainStadies"), r.id, r.asRead,
                         {{QStringLiteral("Status"), vb::Variant(r.status)},
                          {QStringLiteral("Worker"), vb::Variant(r.worker)},
                          {QStringLiteral("Execute"), vb::Variant(r.execute ? -1 : 0)},
                          {QStringLiteral("DateExecute"), dateOrNull(r.dateExecute)}});
      if (r.id == latest) latestWritten = true;
    }
    // Copied once, after the loop, and only if the latest stage was among the rows. With stages 11
    // and 12, saving 11 alone leaves the task as it is.
    if (latestWritten) copyLatestStageIntoTask(taskId);
    AppendJournalRow(taskId, 0, QStringLiteral("Изменение стадий задания № ") + number(taskId));
    return true;
  });
}

Result<std::int32_t> AddStage(std::int32_t taskId, std::int32_t status, std::int32_t worker) {
  Result<std::int32_t> result;
  result = InOneTransaction([&] {
    requireTask(taskId);
    requireStatus(status);
    bounds::requireWorker(worker);
    result.value = addStageRow(taskId, status, worker);
    // Runs after the insertion, so the new stage, having the highest Id, passes its status and
    // executor to the task.
    copyLatestStageIntoTask(taskId);
    AppendJournalRow(taskId, 0, QStringLiteral("Новая стадия задания № ") + number(taskId));
    return true;
  });
  return result;
}

Outcome DeleteStage(std::int32_t taskId, std::int32_t stageId) {
  return InOneTransaction([&] {
    requireTask(taskId);
    requireOwnRow(QStringLiteral("tsk_MainStadies"), stageId, taskId, kNoStage);
    MainDb.Execute(QStringLiteral("DELETE  From tsk_MainStadies WHERE Id = ?"), dao::dbSeeChanges, {stageId});
    // Deleting stage 12 of 11 and 12 gives the task the status and executor of 11. Deleting 11
    // copies the values of 12 once more.
    copyLatestStageIntoTask(taskId);
    AppendJournalRow(taskId, 0, QStringLiteral("Удаление стадии задания № ") + number(taskId));
    return true;
  });
}

// ---------------------------------------------------------------------------------------
// Route points.

Result<std::int32_t> AddRoute(std::int32_t taskId, std::int32_t client, const QString& time) {
  Result<std::int32_t> result;
  result = InOneTransaction([&] {
    requireTask(taskId);
    // A route point must name an existing client, whereas the task itself may have none.
    bounds::requireRow(QStringLiteral("Clients"), client, QStringLiteral("Клиент № %1 не найден"));
    // The remark is not given here; it comes later through SaveRoutes.
    result.value =
        AddRecord(QStringLiteral("tsk_Routes"), {{"Id_main", taskId}, {"Client", client}, {"Time", RouteTime(time)}});
    AppendJournalRow(taskId, 0, QStringLiteral("Новый пункт маршрута задания № ") + number(taskId));
    return true;
  });
  return result;
}

Outcome SaveRoutes(std::int32_t taskId, const std::vector<RouteRow>& rows) {
  return InOneTransaction([&] {
    requireTask(taskId);
    for (const RouteRow& r : rows) {
      // The same order as for stages: first whether the row is still there, then whose it is, then
      // the client.
      RequireRowStillThere(QStringLiteral("tsk_Routes"), r.id, r.asRead);
      requireOwnRow(QStringLiteral("tsk_Routes"), r.id, taskId, kNoRoute);
      bounds::requireRow(QStringLiteral("Clients"), r.client, QStringLiteral("Клиент № %1 не найден"));
      // The time is stored as text, shortened if need be, and no clock format is asked for at this
      // point.
      WriteChangedFields(QStringLiteral("tsk_Routes"), r.id, r.asRead,
                         {{QStringLiteral("Client"), vb::Variant(r.client)},
                          {QStringLiteral("Time"), vb::Variant(RouteTime(r.time))},
                          {QStringLiteral("Remark"), vb::Variant(RouteRemark(r.remark))}});
    }
    AppendJournalRow(taskId, 0, QStringLiteral("Изменение маршрута задания № ") + number(taskId));
    return true;
  });
}

Outcome DeleteRoute(std::int32_t taskId, std::int32_t routeId) {
  return InOneTransaction([&] {
    requireTask(taskId);
    // Without this check an id from another task's route would be deleted under this task's name
    // in the journal.
    requireOwnRow(QStringLiteral("tsk_Routes"), routeId, taskId, kNoRoute);
    MainDb.Execute(QStringLiteral("DELETE  From tsk_Routes WHERE Id = ?"), dao::dbSeeChanges, {routeId});
    // Route points feed nothing back into the task, so unlike DeleteStage only the journal entry
    // follows.
    AppendJournalRow(taskId, 0, QStringLiteral("Удаление пункта маршрута задания № ") + number(taskId));
    return true;
  });
}

}  // namespace staff
