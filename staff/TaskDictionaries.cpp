/*
 * Keeps the three small dictionaries of the task tracker through one set of functions, with the
 * dictionary's number choosing the table, the clash message and the task field. That number is
 * checked before it becomes part of any SQL text. Adding and renaming write first and look for
 * repeated names afterwards, relying on the transaction to undo a refused change. Deleting asks
 * TaskDictionaryRowKept inside its own transaction, so the answer the window got earlier is not
 * relied on.
 */
#include "staff/TaskDictionaries.h"

#include "Dialogs.h"
#include "VbError.h"
#include "foundation/RowAsRead.h"
#include "foundation/UniqueRows.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"

namespace staff {

namespace {

[[noreturn]] void badDictionaryCall(const QString& description) { throw vb::Error(vb::err::InvalidProcedureCall, description); }

// Returns the number it checked, so it can stand directly in a switch. The range test relies on
// the enum running without gaps from types (0) to statuses (2): 3 or -1 raises.
int requireDictionary(int dictionary) {
  if (dictionary < kTaskTypes || dictionary > kTaskStatuses) badDictionaryCall(QStringLiteral("Справочник заданий %1 не найден").arg(dictionary));
  return dictionary;
}

// Trimming serves the test only; the name is stored with the blanks it came with.
void requireRowName(const QString& name) {
  if (name.trimmed().isEmpty()) badDictionaryCall(QStringLiteral("Название не указано"));
}

const QString kNoRow = QStringLiteral("Запись № %1 справочника не найдена");

// The dictionary's name, which no two of its rows share.
UniqueKey nameKey(int dictionary) {
  // The key carries its own clash text, so adding and renaming refuse with the same words.
  return {TaskDictionaryTable(dictionary), {QStringLiteral("Name")}, RepeatedTaskDictionaryName(dictionary)};
}


// The field of tsk_Main that names a row of the dictionary.
QString taskField(int dictionary) {
  // No check here: any other number would fall to "Status", so callers must have passed
  // requireDictionary first.
  switch (dictionary) {
    case kTaskTypes: return QStringLiteral("Type");
    case kTaskPriorities: return QStringLiteral("Priority");
    default: return QStringLiteral("Status");
  }
}

}  // namespace

QString TaskDictionaryTable(int dictionary) {
  // After the check the default branch can only mean the statuses.
  switch (requireDictionary(dictionary)) {
    case kTaskTypes: return QStringLiteral("tsk_Type");
    case kTaskPriorities: return QStringLiteral("tsk_Priority");
    default: return QStringLiteral("tsk_Status");
  }
}

QString RepeatedTaskDictionaryName(int dictionary) {
  switch (requireDictionary(dictionary)) {
    case kTaskTypes: return QStringLiteral("Название типа не может повторяться!");
    case kTaskPriorities: return QStringLiteral("Название приоритета не может повторяться!");
    default: return QStringLiteral("Название статуса не может повторяться!");
  }
}

Result<std::int32_t> AddTaskDictionaryRow(int dictionary, const QString& name) {
  // Taking the table name first also rejects an unknown dictionary before a transaction opens.
  const QString table = TaskDictionaryTable(dictionary);
  requireRowName(name);
  Result<std::int32_t> result;
  result = InOneTransaction([&] {
    const std::int32_t id = AddRecord(table, {{"Name", name}});
    // The new row is already in the table, so its id is passed to tell it from the others; a
    // refusal takes the insertion back.
    if (RowRepeated(nameKey(dictionary), id)) return refuse(RepeatedRowRefusal(nameKey(dictionary)));
    AppendJournalRow(id, 0, QStringLiteral("Добавление в ") + table + QStringLiteral(": ") + name);
    result.value = id;
    return true;
  });
  return result;
}

Outcome RenameTaskDictionaryRows(int dictionary, const std::vector<DictionaryName>& rows) {
  const QString table = TaskDictionaryTable(dictionary);
  // Blank names are caught for the whole list before the first row is written.
  for (const DictionaryName& r : rows) requireRowName(r.name);
  return InOneTransaction([&] {
    for (const DictionaryName& r : rows) {
      bounds::requireRow(table, r.id, kNoRow);
      WriteChangedFields(table, r.id, r.asRead, {{QStringLiteral("Name"), r.name}});
    }
    // Checked once all are written, so that two rows may swap their names.
    for (const DictionaryName& r : rows)
      if (RewriteRepeats(nameKey(dictionary), r.id, r.asRead, {{QStringLiteral("Name"), r.name}}))
        return refuse(RepeatedRowRefusal(nameKey(dictionary)));
    // One entry with id 0 stands for the whole list, as no single row is meant.
    AppendJournalRow(0, 0, QStringLiteral("Изменение ") + table);
    return true;
  });
}

Outcome SetTaskStatusColor(std::int32_t statusId, std::int64_t color, const FieldValues& asRead) {
  if (color <= 0) return Outcome{};
  // Tested on the 64-bit value, before the cast to 32 bits below: 16777215 passes and 16777216
  // raises.
  if (color > 0xFFFFFF) badDictionaryCall(QStringLiteral("Цвет %1 вне допустимых значений").arg(color));
  return InOneTransaction([&] {
    // This check goes first, so that a status deleted since it was read is reported as 3167 and
    // not as a row that was not found.
    RequireRowStillThere(QStringLiteral("tsk_Status"), statusId, asRead);
    bounds::requireRow(QStringLiteral("tsk_Status"), statusId, kNoRow);
    WriteChangedFields(QStringLiteral("tsk_Status"), statusId, asRead,
                       {{QStringLiteral("Color"), static_cast<std::int32_t>(color)}});
    AppendJournalRow(statusId, 0, QStringLiteral("Цвет статуса заданий"));
    return true;
  });
}

std::optional<Refusal> TaskDictionaryRowKept(int dictionary, std::int32_t id) {
  requireDictionary(dictionary);
  const QString title = QStringLiteral("Удаление запрещено!");
  // The fixed ids are tested before any query, so they stay even when no task uses them, and their
  // message wins over the one about references.
  if (dictionary == kTaskTypes && id >= 1 && id <= 4)
    return Refusal{QStringLiteral("Нельзя удалять фиксированные типы!"), vb::vbInformation, title};
  // What a new task is given.
  if ((dictionary == kTaskPriorities && id == 2) || (dictionary == kTaskStatuses && id == 1))
    return Refusal{QStringLiteral("Нельзя удалять значения новых заданий!"), vb::vbInformation, title};
  const QString field = taskField(dictionary);
  // Only the field name is put into the text, and it comes from taskField's fixed choices; the id
  // is bound as a parameter.
  std::int32_t uses = CountOf(
      QStringLiteral("SELECT Count(tsk_Main.Id) AS [Count] From tsk_Main WHERE tsk_Main.%1 = ?").arg(field), {id});
  // Stages hold a status but neither a type nor a priority, so the second count is for statuses
  // alone, and only when no task has settled the matter.
  if (uses == 0 && dictionary == kTaskStatuses)
    uses = CountOf(QStringLiteral("SELECT Count(tsk_MainStadies.Id) AS [Count] From tsk_MainStadies WHERE "
                                  "tsk_MainStadies.Status = ?"),
                   {id});
  if (uses != 0) return Refusal{QStringLiteral("Есть ссылки на задания!"), vb::vbInformation, title};
  return std::nullopt;
}

Outcome DeleteTaskDictionaryRow(int dictionary, std::int32_t id) {
  const QString table = TaskDictionaryTable(dictionary);
  return InOneTransaction([&] {
    // A row already gone is reported as missing before the reasons for keeping it are asked.
    bounds::requireRow(table, id, kNoRow);
    if (auto kept = TaskDictionaryRowKept(dictionary, id)) return refuse(*kept);
    MainDb.Execute(QStringLiteral("DELETE  From %1 WHERE Id = ?").arg(table), dao::dbSeeChanges, {id});
    AppendJournalRow(id, 0, QStringLiteral("Удаление из ") + table);
    return true;
  });
}

}  // namespace staff
