#pragma once
// The task tracker's writes: a task (tsk_Main), its stages (tsk_MainStadies) and its
// route points (tsk_Routes), as the task card keeps them. Deleting a task is DeleteTask
// (TaskDeletion.h): its stages and points go with it through the cascades.
//
// Rules every operation keeps, whoever calls it:
// - a task and its latest stage (the one with the greatest Id) carry the same status and
//   executor. Storing a new task stores its first stage with it; storing a task writes
//   its status and executor into its latest stage; writing, adding or deleting stages
//   copies the latest stage's status and executor back into the task. Each of these is
//   one transaction with the write it follows, so the pair is never left half done.
//   Deleting the only stage leaves the task's status and executor as they were;
// - a stage without an executor is given the worker who stores it (CurrentWorkerId);
// - only the task's creator (tsk_Main.User) marks the task done or not done; only the
//   creator or the stage's executor changes a stage's done mark;
// - a route point's time is kept to its first 50 characters, its remark to 127;
// - a type, priority, status, executor or client named by a write must exist (0 names
//   no executor and no client). Ids are checked only where they change, so that a task
//   whose dictionary row was deleted meanwhile is stored as it is. An id that points
//   nowhere, a stage or point of another task, and a task that is gone (for the stage
//   and point writes) raise error 5 naming it; nothing is written;
// - a task deleted by another workstation while its card was open is not written again:
//   SaveTask raises 3167, as every saving of a row as read, and the card reads the task
//   again.
//
// Every write is one InOneTransaction with its event journal row inside.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "foundation/DataAccess.h"
#include "foundation/RowAsRead.h"
#include "foundation/Operation.h"

namespace staff {

// What the task card's page "Задание" holds.
struct TaskValues {
  std::int32_t module = 1;
  std::int32_t type = 1;
  std::int32_t priority = 2;
  std::int32_t status = 1;
  std::int32_t worker = 0;  // the executor; 0 none
  std::int32_t client = 0;  // 0 none
  QString content;
  std::optional<vb::Date> dateExecute;
  bool execute = false;
};

// A new task, recorded now by the current worker, with its first stage (its status, and
// its executor or else the current worker). The new task's Id.
Result<std::int32_t> AddTask(const TaskValues& task, vb::Date dateTask);

// The task's fields the card writes, as stored now (empty for a task that is not there):
// the card holds them from its reading on.
FieldValues TaskAsStored(std::int32_t taskId);
// Writes what the worker changed of the task since the card read it (asRead, from
// TaskAsStored) and passes its status and executor to its latest stage; a task another
// workstation changed since refuses the saving as a stale edit (3197), nothing written.
// loaded: what the card loaded, so that only changed ids are checked. A task read and
// gone since raises 3167, nothing written; one never read (asRead empty) and gone is not
// done, without a message.
Outcome SaveTask(std::int32_t taskId, const TaskValues& task, const TaskValues& loaded, const FieldValues& asRead);

// A stage as the stage grid holds it.
struct StageRow {
  std::int32_t id = 0;
  std::int32_t status = 0;
  std::int32_t worker = 0;
  bool execute = false;
  std::optional<vb::Date> dateExecute;
  FieldValues asRead{};  // the stage as the card's list read it (stageFieldsAsRead)
};
// The fields of a stage the card writes, and the fields of the stages' list they are
// read from (Id, Status, status name, Worker, worker name, Execute, DateExecute).
std::vector<FieldRead> stageFieldsAsRead();
// Writes what the worker changed of the stages since the card read them; a stage
// another workstation changed since, or took away, refuses the saving whole as a stale
// edit (3197, 3167), nothing written. When the latest stage is among them, its status
// and executor go into the task.
Outcome SaveStages(std::int32_t taskId, const std::vector<StageRow>& rows);
// A new stage, which is the task's latest: the task takes its status and executor.
Result<std::int32_t> AddStage(std::int32_t taskId, std::int32_t status, std::int32_t worker);
// Deletes the stage; the task takes the status and executor of the latest stage left.
Outcome DeleteStage(std::int32_t taskId, std::int32_t stageId);

// A route point as the route grid holds it.
struct RouteRow {
  std::int32_t id = 0;
  std::int32_t client = 0;
  QString time;
  QString remark;
  FieldValues asRead{};  // the point as the card's list read it (routeFieldsAsRead)
};
// The fields of a route point the card writes, and the fields of the points' list they
// are read from (Id, Client, client name, address, Time, Remark). A point another
// workstation changed since the card read it refuses the saving whole (3197, 3167).
std::vector<FieldRead> routeFieldsAsRead();
Result<std::int32_t> AddRoute(std::int32_t taskId, std::int32_t client, const QString& time);
Outcome SaveRoutes(std::int32_t taskId, const std::vector<RouteRow>& rows);
Outcome DeleteRoute(std::int32_t taskId, std::int32_t routeId);

// The texts as the fields keep them.
QString RouteTime(const QString& typed);    // its first 50 characters
QString RouteRemark(const QString& typed);  // its first 127 characters
// A typed time of a visit as hours and minutes, "HH:MM": "9", "930", "9.30" and "09:30"
// all give "09:30". Nullopt for any other text ("0100:00", "25:00", "9:75", "утром").
std::optional<QString> TypedRouteTime(const QString& typed);

}  // namespace staff
