#pragma once
// The task tracker of a small centre on the upgraded main database (its dictionaries as
// the upgrade seeds them: types 1 to 4, priorities 1 to 3, statuses 1 to 5): the
// administrator (1), Иванов (2) and Петров (3), who works at this workstation unless a
// test logs in another; the clients 7 "Ромашка" and 8 "Лютик" with their addresses.
#include <QStringList>

#include "MainDatabase.h"
#include "foundation/Globals.h"

class TasksFixture : public testsupport::MainDatabaseTest {
 protected:
  TasksFixture() {
    vb::setAppTitle(QStringLiteral("Karvo"));
    run({"INSERT INTO Workers (Id, Name, StatusId, Works, WH, Class) VALUES (2, 'Иванов', 2, 0, 0, 0)",
         "INSERT INTO Workers (Id, Name, StatusId, Works, WH, Class) VALUES (3, 'Петров', 2, 0, 0, 0)",
         "INSERT INTO Clients (ID, Name, Adress) VALUES (7, 'Ромашка', 'ул. Луговая, 3')",
         "INSERT INTO Clients (ID, Name, Adress) VALUES (8, 'Лютик', 'пр. Полевой, 10')"});
    loginAs(3);
  }
  ~TasksFixture() override { setCurrentWorkerSource(nullptr, nullptr); }

  static void loginAs(int id) {
    const QString name = id == 1 ? QStringLiteral("Администратор") : id == 2 ? QStringLiteral("Иванов") : QStringLiteral("Петров");
    setCurrentWorkerSource([id] { return QString::number(id); }, [name] { return name; });
    UserStatus = id == 1 ? 1 : 2;
  }
  // Task 5 by Иванов (2) for Ромашка, executor Петров (3), status 2, with its stages 11
  // (status 1, Иванов) and 12 (status 2, Петров) and its points 21 and 22.
  static void taskFive() {
    run({"INSERT INTO tsk_Main (Id, DateTask, Module, Type, Status, Priority, Client, Content, [User], Worker, "
         "DateExecute, Execute) VALUES (5, #03/01/2026 10:00:00#, 1, 2, 2, 3, 7, 'Заправить два картриджа', 2, 3, "
         "#03/02/2026#, 0)",
         "INSERT INTO tsk_MainStadies (Id, Id_main, Status, Worker, Execute) VALUES (11, 5, 1, 2, 0)",
         "INSERT INTO tsk_MainStadies (Id, Id_main, Status, Worker, Execute) VALUES (12, 5, 2, 3, 0)",
         "INSERT INTO tsk_Routes (Id, Id_main, Client, [Time], Remark) VALUES (21, 5, 7, '10:00', 'с пропуском')",
         "INSERT INTO tsk_Routes (Id, Id_main, Client, [Time], Remark) VALUES (22, 5, 8, '12:30', '')"});
  }
  static QString one(const QString& sql, const dao::Params& params = {}) {
    const QStringList r = rows(sql, params);
    return r.isEmpty() ? QString() : r.first();
  }
  static QStringList stages(int task) {
    return rows("SELECT Id, Status, Worker FROM tsk_MainStadies WHERE Id_main = ? ORDER BY Id", {task});
  }
  static QString statusAndWorker(int task) { return one("SELECT Status, Worker FROM tsk_Main WHERE Id = ?", {task}); }
};
