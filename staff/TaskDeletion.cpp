#include "staff/TaskDeletion.h"

#include "foundation/Journal.h"

Outcome DeleteTask(std::int32_t taskId) {
  return InOneTransaction([&] {
    MainDb.Execute(QStringLiteral("DELETE  From tsk_Main  WHERE Id = ?"), dao::dbSeeChanges, {taskId});
    // Tasks have no document type of their own: the entry names the task.
    WriteJRN(taskId, 0, QStringLiteral("Удаление задания № ") + QString::number(taskId));
    return true;
  });
}
