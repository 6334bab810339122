#pragma once
// The task tracker's dictionaries as the window "Установки" keeps them: the task types
// (tsk_Type), priorities (tsk_Priority) and statuses (tsk_Status, with the colour the
// task journal paints a task of that status with; 0 none). The window's tab number
// names the dictionary.
//
// Rules every operation keeps, whoever calls it:
// - two rows of one dictionary never share a name (the same name in two dictionaries is
//   fine); a name of blanks alone raises error 5;
// - the four types created with the table (ids 1 to 4) are renamed but never deleted,
//   and neither are priority 2 and status 1, which a new task gets;
// - a row that a task uses stays; a status counts as used by the stages too, since a
//   stage whose status is gone drops out of the stage list;
// - a colour is a value above 0 of a status that exists.
// Each write is one InOneTransaction with its journal row; the delete checks are read
// again inside the deletion's transaction.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/DataAccess.h"
#include "foundation/Operation.h"

namespace staff {

enum TaskDictionary : int { kTaskTypes = 0, kTaskPriorities = 1, kTaskStatuses = 2 };

QString TaskDictionaryTable(int dictionary);
// "Название типа не может повторяться!", of the priority, of the status.
QString RepeatedTaskDictionaryName(int dictionary);

Result<std::int32_t> AddTaskDictionaryRow(int dictionary, const QString& name);

// A row with its name as the list read it (asRead: its Name field), so that a row
// another workstation renamed since is refused (3197) and not renamed back unseen
// (foundation/RowAsRead.h); without it the name is written as it stands.
struct DictionaryName {
  std::int32_t id = 0;
  QString name;
  FieldValues asRead = {};
};
// Renames the rows whose name changed; refused with the dictionary's clash message,
// nothing written, when two rows would share a name.
Outcome RenameTaskDictionaryRows(int dictionary, const std::vector<DictionaryName>& rows);

// The status's colour, written at once; a colour of 0 or less is not a colour and changes
// nothing. The status as the window read it (asRead): one another workstation changed
// since refuses the colour as a stale edit (3197), nothing written; one deleted
// meanwhile, 3167.
Outcome SetTaskStatusColor(std::int32_t statusId, std::int64_t color, const FieldValues& asRead = {});

// Why the row cannot be deleted: "Нельзя удалять фиксированные типы!", "Нельзя удалять
// значения новых заданий!" or "Есть ссылки на задания!" (title "Удаление запрещено!");
// nullopt when it can.
std::optional<Refusal> TaskDictionaryRowKept(int dictionary, std::int32_t id);
// Deletes the row, refused as above.
Outcome DeleteTaskDictionaryRow(int dictionary, std::int32_t id);

}  // namespace staff
