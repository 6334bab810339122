/*
 * Adds, saves and deletes workers and their tariff grades and recounts workers' works, with one
 * InOneTransaction call per operation. Checks that need just the arguments come before it; those
 * that need stored rows run inside the lambda, and the uniqueness and last-administrator checks
 * run after the writes so that they see the new state. Failures take two paths: bad arguments and
 * row conflicts throw, while what the user can put right comes back as a refusal in the Outcome.
 * The saving functions compare three states of a row (stored, loaded, new), so they depend on the
 * caller filling in loaded from the list it edited.
 */
#include "staff/WorkerOperations.h"

#include <vector>

#include "JetErrors.h"
#include "VbError.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/RowAsRead.h"
#include "foundation/UniqueRows.h"
#include "foundation/PasswordHash.h"
#include "foundation/clsUser.h"

namespace staff {

namespace {

// For refusals with no unique key behind them; a repeated name gets its refusal from
// RepeatedRowRefusal instead.
Refusal informs(const QString& text) { return {text, vb::vbInformation, vb::appTitle()}; }

// Throws error 5 and does not return, so the code after a check can rely on the checked condition.
[[noreturn]] void badCall(const QString& description) { throw vb::Error(vb::err::InvalidProcedureCall, description); }

// Both ends are included: 1 and 4 pass, 0 and 5 throw. A WorkerRow whose status was left at its
// default 0 is therefore stopped here.
void requireStatus(std::int32_t status) {
  if (status < 1 || status > 4) badCall(QStringLiteral("Статус работника %1: от 1 до 4").arg(status));
}

// Empty text passes because it stands for no password. The message leaves out the text received,
// so a password typed in clear does not travel on in the error.
void requirePasswordHash(const QString& stored) {
  if (!stored.isEmpty() && !IsPasswordHash(stored)) badCall(QStringLiteral("Пароль передан не в защищенном виде"));
}

// Blanks are trimmed for the test alone; the name is stored as given, with any blanks around it.
void requireName(const QString& name) {
  if (name.trimmed().isEmpty()) badCall(QStringLiteral("Инициалы работника не указаны"));
}

// A warehouse or a grade given to a worker: none (0), or a row that exists.
void requireOptionalRow(const QString& table, std::int32_t id, const QString& missing) {
  // Called inside the transaction, so the row is looked up in the same operation that stores the
  // reference to it.
  if (id != 0) bounds::requireRow(table, id, missing);
}

// The administrators who can log in.
std::int32_t administrators() {
  // Len of a Null password is Null, which does not satisfy the comparison, so workers with a Null
  // or an empty password both stay out of the count.
  return CountOf(QStringLiteral(
      "SELECT Count(Workers.Id) FROM Workers WHERE Workers.StatusId = 1 AND Len(Workers.Password) > 0"));
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Its message serves both the refusal and RepeatedWorkerName, which keeps the two texts the
// same.
const UniqueKey& workerName() {
  static const UniqueKey key{QStringLiteral("Workers"), {QStringLiteral("Name")},
                             QStringLiteral("Инициалы работника не могут повторяться!")};
  return key;
}
const UniqueKey& gradeName() {
  static const UniqueKey key{QStringLiteral("WorkerClass"), {QStringLiteral("Class")},
                             QStringLiteral("Название тарифа не может повторяться!")};
  return key;
}

// For a row named by its id alone, with no earlier reading to compare. A missing row is a bad
// argument here (error 5), whereas openRowAsRead treats it as a conflict with another workstation.
dao::Recordset openRow(const QString& table, std::int32_t id, const QString& missing) {
  // One arg call fills all three %1 with the table name. The name becomes part of the SQL text, so
  // it must be a constant of the code; the id goes in as a parameter.
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT %1.* FROM %1 WHERE %1.Id = ?").arg(table),
                                           dao::dbOpenDynaset, dao::dbSeeChanges, {id});
  if (rs.Eof()) badCall(missing.arg(id));
  return rs;
}

// A row of a list the window read, opened for its saving: one another workstation deleted
// since is a row gone (3167), and the window reads its list again.
dao::Recordset openRowAsRead(const QString& table, std::int32_t id) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT %1.* FROM %1 WHERE %1.Id = ?").arg(table),
                                           dao::dbOpenDynaset, dao::dbSeeChanges, {id});
  if (rs.Eof()) dao::err::raise(dao::err::RecordDeleted);
  return rs;
}

const QString kNoWorker = QStringLiteral("Работник № %1 не найден");
const QString kNoGrade = QStringLiteral("Тарифный разряд № %1 не найден");
const QString kNoWarehouse = QStringLiteral("Склад № %1 не найден");

// A warehouse or a grade as the window loaded it against the stored one: an id that
// points at no row is none, as the window's list shows it (a warehouse deleted in the
// goods reference, a grade whose row is gone), so the worker stays savable.
bool sameReference(const QString& table, std::int32_t stored, std::int32_t loaded) {
  // Example: stored 7, loaded 0. If warehouse 7 is gone, the two agree; if it exists, someone
  // assigned it after the list was read, and the caller raises a conflict. Stored 7 against loaded
  // 5 differs whether or not row 7 exists. The lookup runs just when the ids differ and loaded is
  // 0.
  return stored == loaded || (loaded == 0 && !bounds::rowExists(table, stored));
}

// A worker who is not an administrator renames workers, moves them to another
// warehouse and changes the status of those who are not administrators.
void requireWorkersRights(const WorkerRow& r) {
  // Moving from 2 to 1 and from 1 to 2 are both barred, while 2 to 4 passes. An empty newPassword
  // counts as a password change too, because the optional is tested and not its text. The loaded
  // values come from the caller; SaveWorkers later compares them with the stored row, so an
  // outdated loaded status does not get through.
  const bool statusChanged = r.status != r.loaded.status;
  if (r.newPassword || r.grade != r.loaded.grade || (statusChanged && (r.status == 1 || r.loaded.status == 1)))
    badCall(QStringLiteral("Работник %1: пароль, разряд и статус администратора меняет только администратор").arg(r.name));
}

}  // namespace

QString LastAdministrator() { return QStringLiteral("Среди работников обязательно должен быть один со статусом ADMIN!"); }
QString RepeatedWorkerName() { return workerName().message; }
QString RepeatedGradeName() { return gradeName().message; }
QString EmptyGradeName() { return QStringLiteral("Укажите название тарифа!"); }

QString WorkersListSql() {
  return QStringLiteral("SELECT Workers.Id, Workers.Name, Workers.StatusId, WorkerStatus.Status, Workers.Password,") +
         QStringLiteral(" Workers.Init, Workers.Works, WH.Id, WH.Name, WorkerClass.Id, WorkerClass.Class") +
         QStringLiteral(" FROM ((WorkerStatus INNER JOIN Workers ON WorkerStatus.Id = Workers.StatusId) LEFT JOIN WH ON "
                        "Workers.WH = WH.Id) LEFT JOIN WorkerClass ON Workers.Class = WorkerClass.Id ") +
         QStringLiteral(" ORDER BY Workers.StatusId, Workers.Name");
}

// Count(Workers.Id) skips Nulls, so a grade nobody has shows 0, where Count(*) would show 1 for
// its unmatched row. Wage and Remark are grouped because they are selected without an aggregate.
QString GradesListSql() {
  return QStringLiteral(
             "SELECT WorkerClass.Id, WorkerClass.Class,WorkerClass.Wage,WorkerClass.Remark, Count(Workers.Id) AS [Count]") +
         QStringLiteral(" FROM WorkerClass LEFT JOIN Workers ON WorkerClass.Id = Workers.Class ") +
         QStringLiteral(" GROUP BY WorkerClass.Id, WorkerClass.Class,WorkerClass.Remark ,WorkerClass.Wage  ") +
         QStringLiteral(" ORDER BY WorkerClass.Class");
}

// ---------------------------------------------------------------------------------------
// Workers.

bool AnyWarehouse() { return CountOf(QStringLiteral("SELECT Count(WH.Id) FROM WH")) > 0; }

Result<AddedWorker> AddWorker(const NewWorker& w) {
  requireName(w.name);
  requireStatus(w.status);
  requirePasswordHash(w.password);
  // No password is stored as Null, the same form SaveWorkers writes when it takes a password away.
  const vb::Variant stored = w.password.isEmpty() ? vb::Variant::null() : vb::Variant(w.password);
  Result<AddedWorker> result;
  // The lambda fills result.value while the call runs, and the assignment then brings in the
  // outcome, so it must leave the value as it is.
  result = InOneTransaction([&] {
    requireOptionalRow(QStringLiteral("WH"), w.wh, kNoWarehouse);
    const std::int32_t id = AddRecord(QStringLiteral("Workers"), {{"Name", w.name},
                                                                  {"StatusId", w.status},
                                                                  {"Password", stored},
                                                                  {"WH", w.wh},
                                                                  {"Works", 0},
                                                                  {"Class", 0}});
    // Looks for another row with the name after the insert, passing the new id so that the row
    // does not count as its own repeat.
    if (RowRepeated(workerName(), id)) return refuse(RepeatedRowRefusal(workerName()));
    result.value.id = id;
    // Init is not among the fields given to AddRecord, so the entry date is read back from the
    // stored row.
    result.value.entered = firstValue(QStringLiteral("SELECT Workers.Init FROM Workers WHERE Workers.Id = ?"), {id}).toDate();
    AppendJournalRow(id, 0, QStringLiteral("Добавление работника ") + w.name);
    return true;
  });
  return result;
}

Outcome SaveWorkers(const std::vector<WorkerRow>& rows, bool byAdministrator) {
  // All rows are checked before the transaction starts, so a bad last row stops the save before
  // the first one is written.
  for (const WorkerRow& r : rows) {
    if (r.id == 0) continue;
    requireName(r.name);
    requireStatus(r.status);
    if (r.newPassword) requirePasswordHash(*r.newPassword);
    if (!byAdministrator) requireWorkersRights(r);
  }
  return InOneTransaction([&] {
    // Taken before any write, to be compared with the count after all of them.
    const std::int32_t before = administrators();
    std::vector<std::int32_t> renamed;
    for (const WorkerRow& r : rows) {
      if (r.id == 0) continue;
      // The comparison below comes before the test for changes, so a row the user left alone still
      // fails the whole save if another workstation altered it.
      dao::Recordset rs = openRowAsRead(QStringLiteral("Workers"), r.id);
      const QString password = textOf(rs("Password").Value());
      // What another workstation changed since the list was loaded is not overwritten.
      if (textOf(rs("Name").Value()) != r.loaded.name || longOf(rs("StatusId").Value()) != r.loaded.status ||
          !sameReference(QStringLiteral("WH"), longOf(rs("WH").Value()), r.loaded.wh) ||
          !sameReference(QStringLiteral("WorkerClass"), longOf(rs("Class").Value()), r.loaded.grade) ||
          (r.newPassword && password != r.loaded.password))
        dao::err::raise(dao::err::WriteConflict);
      const bool changed = r.name != r.loaded.name || r.status != r.loaded.status || r.wh != r.loaded.wh ||
                           r.grade != r.loaded.grade;
      if (!changed && !r.newPassword) continue;
      // Just a newly chosen reference has to exist. A worker loaded with none because his
      // warehouse was deleted passes without a lookup.
      if (r.wh != r.loaded.wh) requireOptionalRow(QStringLiteral("WH"), r.wh, kNoWarehouse);
      if (r.grade != r.loaded.grade) requireOptionalRow(QStringLiteral("WorkerClass"), r.grade, kNoGrade);
      // The row as just compared with the list's reading (a warehouse or grade that is
      // gone read as none), and what the worker changed of it.
      FieldValues asRead{{QStringLiteral("Name"), rs("Name").Value()},
                         {QStringLiteral("StatusId"), rs("StatusId").Value()},
                         {QStringLiteral("WH"), rs("WH").Value()},
                         {QStringLiteral("Class"), rs("Class").Value()}};
      // Example: stored WH 7 points at a deleted row, so loaded.wh and r.wh are both 0. Because
      // asRead holds the stored 7 and not the loaded 0, renaming this worker also shows WH as a
      // difference, 7 to 0, and clears the dead reference.
      FieldValues now{{QStringLiteral("Name"), r.name},
                      {QStringLiteral("StatusId"), r.status},
                      {QStringLiteral("WH"), r.wh},
                      {QStringLiteral("Class"), r.grade}};
      // The password joins both lists or neither, so a save without a new password does not touch
      // the column.
      if (r.newPassword) {
        asRead.emplace_back(QStringLiteral("Password"), rs("Password").Value());
        now.emplace_back(QStringLiteral("Password"),
                         r.newPassword->isEmpty() ? vb::Variant::null() : vb::Variant(*r.newPassword));
      }
      rs.Close();
      WriteChangedFields(QStringLiteral("Workers"), r.id, asRead, now);
      // Repeats are looked for after the last row is written. If two workers swap names in one
      // save, a check right after the first write would find the name twice and refuse a valid
      // result.
      if (r.name != r.loaded.name) renamed.push_back(r.id);
      // A row with both changed data and a new password leaves two journal rows, one for each kind
      // of change.
      if (changed) AppendJournalRow(r.id, 0, QStringLiteral("Изменение работника ") + r.name);
      if (r.newPassword)
        AppendJournalRow(r.id, 0,
                         (r.newPassword->isEmpty() ? QStringLiteral("Удаление пароля работника ")
                                              : QStringLiteral("Смена пароля работника ")) +
                             r.name);
    }
    for (std::int32_t id : renamed)
      if (RowRepeated(workerName(), id)) return refuse(RepeatedRowRefusal(workerName()));
    // Refuses just when this save removed the last one: 2 before and 0 after is refused, while 0
    // before passes, so a database already without such an administrator can still be edited.
    if (before > 0 && administrators() == 0) return refuse(informs(LastAdministrator()));
    return true;
  });
}

Outcome DeleteWorker(std::int32_t id) {
  return InOneTransaction([&] {
    clsUser user;
    user.setInit(id);
    // An Init that does not come back as the id asked for means there is no such worker. Zero is
    // tested separately because it means no worker at all.
    if (id == 0 || user.Init() != id) badCall(kNoWorker.arg(id));
    // What names him tells itself (held until the operation has ended).
    if (!user.TestDeleteUser()) return false;
    // The name is read while the row still exists; the journal entry needs it after the deletion.
    const QString name = user.Name();
    const std::int32_t before = administrators();
    user.DeleteUser();
    if (before > 0 && administrators() == 0) return refuse(informs(LastAdministrator()));
    AppendJournalRow(id, 0, QStringLiteral("Удаление работника ") + name);
    return true;
  });
}

Result<std::vector<std::int32_t>> RecountWorkerWorks(const std::vector<std::int32_t>& ids) {
  Result<std::vector<std::int32_t>> result;
  result = InOneTransaction([&] {
    // Starts from an empty list and adds one count per id, so position n of the result belongs to
    // position n of ids. An id given twice gets two entries.
    result.value.clear();
    for (std::int32_t id : ids) {
      clsUser user;
      user.setInit(id);
      // One unknown id throws and ends the whole recount, including the workers already counted.
      if (id == 0 || user.Init() != id) badCall(kNoWorker.arg(id));
      result.value.push_back(user.TotalWorks());
    }
    // A single worker is journalled under his own id; several share one row under id 0 that gives
    // their number, and an empty list leaves no row.
    if (ids.size() == 1)
      AppendJournalRow(ids.front(), 0, QStringLiteral("Пересчет количества работ работника"));
    else if (!ids.empty())
      AppendJournalRow(0, 0, QStringLiteral("Пересчет количества работ работников: ") + QString::number(ids.size()));
    return true;
  });
  return result;
}

// ---------------------------------------------------------------------------------------
// Tariff grades.

QString RateRefusal(double rate) {
  // The general money check comes first because a value that is no number would pass the
  // comparison below, which is false for it. The limit itself is allowed: 1 000 000 000 passes.
  if (const QString refused = bounds::moneyRefusal(rate); !refused.isEmpty()) return refused;
  if (rate > kMaxRate) return QStringLiteral("Часовая ставка не может быть больше 1 000 000 000!");
  return {};
}

namespace {
// Turns the refusal the window can show into error 5, so an operation enforces the same limits
// whether or not its caller asked RateRefusal first.
void requireRate(double rate) {
  if (const QString refused = RateRefusal(rate); !refused.isEmpty())
    badCall(QStringLiteral("Часовая ставка: ") + refused);
}
}  // namespace

Result<std::int32_t> AddGrade(const QString& name, double wage) {
  requireRate(wage);
  Result<std::int32_t> result;
  // Refused without opening a transaction. The rate is checked earlier, so a bad rate throws even
  // when the name is empty too.
  if (name.trimmed().isEmpty()) return result = Outcome::refused(informs(EmptyGradeName()));
  result = InOneTransaction([&] {
    const std::int32_t id =
        AddRecord(QStringLiteral("WorkerClass"), {{"Class", name}, {"Wage", wage}, {"Remark", QString()}});
    if (RowRepeated(gradeName(), id)) return refuse(RepeatedRowRefusal(gradeName()));
    // Set after the uniqueness check, so a refused grade leaves the value at 0.
    result.value = id;
    AppendJournalRow(id, 0, QStringLiteral("Добавление тарифного разряда ") + name);
    return true;
  });
  return result;
}

Outcome SaveGrades(const std::vector<GradeRow>& rows) {
  for (const GradeRow& r : rows) {
    if (r.id == 0) continue;
    bounds::requireMoney(r.wage, QStringLiteral("Часовая ставка"));
    // A rate stored before the bound stays as long as it is not changed.
    if (r.wage != r.loaded.wage) requireRate(r.wage);
  }
  // A separate loop, so a bad rate in any row throws before an empty name in an earlier row can
  // return a refusal.
  for (const GradeRow& r : rows)
    if (r.id != 0 && r.name.trimmed().isEmpty()) return Outcome::refused(informs(EmptyGradeName()));
  return InOneTransaction([&] {
    std::vector<std::int32_t> renamed;
    for (const GradeRow& r : rows) {
      if (r.id == 0) continue;
      dao::Recordset rs = openRowAsRead(QStringLiteral("WorkerClass"), r.id);
      // The rates are compared exactly, so loaded.wage must keep the value as read; one parsed
      // back from rounded display text would look like another workstation's change.
      if (textOf(rs("Class").Value()) != r.loaded.name || numberOf(rs("Wage").Value()) != r.loaded.wage ||
          textOf(rs("Remark").Value()) != r.loaded.remark)
        dao::err::raise(dao::err::WriteConflict);
      if (r.name == r.loaded.name && r.wage == r.loaded.wage && r.remark == r.loaded.remark) continue;
      rs.Close();
      // The loaded values can serve as the old ones because the comparison above has just matched
      // them with the stored row. Workers cannot do this, since a dead reference is stored as one
      // id and loaded as 0.
      WriteChangedFields(QStringLiteral("WorkerClass"), r.id,
                         {{QStringLiteral("Class"), r.loaded.name}, {QStringLiteral("Wage"), r.loaded.wage},
                          {QStringLiteral("Remark"), r.loaded.remark}},
                         {{QStringLiteral("Class"), r.name}, {QStringLiteral("Wage"), r.wage},
                          {QStringLiteral("Remark"), r.remark}});
      if (r.name != r.loaded.name) renamed.push_back(r.id);
      AppendJournalRow(r.id, 0, QStringLiteral("Изменение тарифного разряда ") + r.name);
    }
    // Left until all grades are written, so that two grades can exchange names in one save.
    for (std::int32_t id : renamed)
      if (RowRepeated(gradeName(), id)) return refuse(RepeatedRowRefusal(gradeName()));
    return true;
  });
}

Outcome DeleteGrade(std::int32_t id) {
  return InOneTransaction([&] {
    // Opened to prove that the grade exists and to keep its name for the journal before the row
    // goes.
    dao::Recordset rs = openRow(QStringLiteral("WorkerClass"), id, kNoGrade);
    const QString name = textOf(rs("Class").Value());
    rs.Close();
    // A grade in use stays, without a word: the window offers it only while nobody has it.
    if (CountOf(QStringLiteral("SELECT Count(Workers.Id) FROM Workers WHERE Workers.Class = ?"), {id}) > 0) return false;
    clsUser().DeleteClass(id);
    AppendJournalRow(id, 0, QStringLiteral("Удаление тарифного разряда ") + name);
    return true;
  });
}

}  // namespace staff
