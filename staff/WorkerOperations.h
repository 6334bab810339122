#pragma once
// The workers (table Workers) and their tariff grades (table WorkerClass) as the workers
// window keeps them.
//
// A worker has a name (initials, unique), a status (1 administrator, 2 worker, 3 not
// offered at login, 4 restricted), a password for the login, his own warehouse (0 none)
// and a grade (0 none). Rules every operation keeps, whoever calls it:
// - the centre always keeps an administrator who can log in: no save or deletion may
//   leave no worker of status 1 with a password. It is checked inside the operation's
//   transaction, after its writes, so two workstations demoting the two last
//   administrators at once cannot both get through; the refusal is "Среди работников
//   обязательно должен быть один со статусом ADMIN!";
// - a password is stored only as its salted hash (HashPassword, made by the caller as
//   soon as it is typed, so that the typed text is kept nowhere): a text that is no such
//   hash raises error 5; an empty one takes the password away, and the worker is no
//   longer offered at login;
// - a row is saved only while it still holds what the window loaded: a row another
//   workstation changed meanwhile raises 3197 and nothing of the save stays. A stored
//   warehouse or grade that points at no row (a warehouse deleted in the goods
//   reference) reads as none, as the window loads it: such a worker is saved, and his
//   warehouse or grade stored as none unless a new one is given;
// - a worker who is not an administrator changes names, warehouses and the status of
//   workers who are not administrators, and nothing else;
// - a status outside 1 to 4, a rate that is no number, infinite, negative or beyond
//   kMaxRate, a name of
//   blanks alone, and an id that points nowhere (a warehouse, a grade, a worker or
//   grade another workstation deleted meanwhile) raise error 5 and nothing is written.
//
// Every write is one operation (InOneTransaction), the event journal written inside it;
// a refusal comes back in the outcome for the window to show once it has ended.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "foundation/Operation.h"

namespace staff {

// The window's messages.
QString LastAdministrator();      // "Среди работников обязательно должен быть один со статусом ADMIN!"
QString RepeatedWorkerName();     // "Инициалы работника не могут повторяться!"
QString RepeatedGradeName();      // "Название тарифа не может повторяться!"
QString EmptyGradeName();         // "Укажите название тарифа!"

// The window's lists. The workers: Id, Name, StatusId, Status, Password, Init, Works,
// WH.Id, WH.Name, WorkerClass.Id, WorkerClass.Class, by status and name; a worker whose
// status has no WorkerStatus row is not listed. The grades: Id, Class, Wage, Remark and
// the number of workers of the grade, by name.
QString WorkersListSql();
QString GradesListSql();

// Whether the centre keeps any warehouse a worker could be given.
bool AnyWarehouse();

// A new worker. password: its stored form (HashPassword), "" for none.
struct NewWorker {
  QString name;
  std::int32_t status = 2;
  QString password;
  std::int32_t wh = 0;
};
struct AddedWorker {
  std::int32_t id = 0;
  vb::Date entered;  // Init, the entry date
};
// Refused when another worker has the name.
Result<AddedWorker> AddWorker(const NewWorker& worker);

// A worker as the window saves him, with what the list showed when it was loaded.
struct WorkerRow {
  std::int32_t id = 0;
  QString name;
  std::int32_t status = 0, wh = 0, grade = 0;
  // A new password's stored form (HashPassword; "" takes the password away); none: the
  // password is kept.
  std::optional<QString> newPassword;
  struct Loaded {
    QString name;
    std::int32_t status = 0, wh = 0, grade = 0;
    QString password;  // the stored text, compared only when a new password is given
  } loaded;
};
// Writes name, status, warehouse and grade of each row, and the new passwords; rows
// without an Id are passed over. byAdministrator: whether the worker saving is one.
// Refused, with nothing written, when a name repeats another worker's or no
// administrator with a password would be left.
Outcome SaveWorkers(const std::vector<WorkerRow>& rows, bool byAdministrator);

// Deletes the worker; refused while a work, a goods receipt, a stock issue or an
// apparatus repair names him (the message lists them), or when he is the last
// administrator with a password.
Outcome DeleteWorker(std::int32_t id);

// Counts the cartridge works of each worker and stores the count in his Works; the
// counts come back in the order of the ids given.
Result<std::vector<std::int32_t>> RecountWorkerWorks(const std::vector<std::int32_t>& ids);

// The highest hourly rate a grade takes: a month of work round the clock at it (744
// hours) still comes to a sum the program holds (bounds::kMaxMoney), so that no wage
// worked out from it overflows its column or its document.
inline constexpr double kMaxRate = 1'000'000'000;
// The worker's refusal of a typed rate, "" when it is good: that of a sum (no number, a
// negative), or "Часовая ставка не может быть больше 1 000 000 000!".
QString RateRefusal(double rate);

// A new grade with its hourly rate; refused when another grade has the name.
Result<std::int32_t> AddGrade(const QString& name, double wage);

struct GradeRow {
  std::int32_t id = 0;
  QString name;
  double wage = 0;
  QString remark;
  struct Loaded {
    QString name;
    double wage = 0;
    QString remark;
  } loaded;
};
// Writes name, rate and remark of each row; rows without an Id are passed over.
// Refused, with nothing written, for a name that is empty or repeats another grade's.
// A rate changed beyond kMaxRate raises error 5, as a rate that is no number does.
Outcome SaveGrades(const std::vector<GradeRow>& rows);

// Deletes the grade; refused without a message while a worker has it.
Outcome DeleteGrade(std::int32_t id);

}  // namespace staff
