// The workers' and grades' operations: what they store, the administrator the centre
// always keeps, passwords kept only as hashes, rows changed elsewhere since loading,
// the rights of a worker who is not an administrator, two workstations at once, and
// each operation all or nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "CarelessCallers.h"
#include "FailingWrites.h"
#include "JetErrors.h"
#include "MainDatabase.h"
#include "VbError.h"
#include "testutils.h"
#include "staff/WorkerOperations.h"
#include "workers_fixture.h"

namespace {

using namespace staff;

QStringList texts(const Outcome& o) {
  QStringList out;
  for (const Refusal& m : o.messages) out << m.text;
  return out;
}

class WorkerOperationsTest : public WorkersFixture {
 protected:
  // A worker's row as the window loaded it from the database.
  static WorkerRow loaded(int id) {
    const QStringList r = rows("SELECT Name, StatusId, WH, Class, Password FROM Workers WHERE Id = ?", {id});
    const QStringList f = r.first().split(u'|');
    WorkerRow w;
    w.id = id;
    w.name = f[0];
    w.status = f[1].toInt();
    w.wh = f[2].toInt();
    w.grade = f[3] == "Null" ? 0 : f[3].toInt();
    w.loaded = {w.name, w.status, w.wh, w.grade, f[4] == "Null" ? QString() : f[4]};
    return w;
  }
  static GradeRow loadedGrade(int id) {
    const QStringList f = rows("SELECT Class, Wage, Remark FROM WorkerClass WHERE Id = ?", {id}).first().split(u'|');
    GradeRow g{id, f[0], QString(f[1]).replace(u',', u'.').toDouble(), f[2] == "Null" ? QString() : f[2], {}};
    g.loaded = {g.name, g.wage, g.remark};
    return g;
  }
  static int administrators() {
    return one("SELECT Count(*) FROM Workers WHERE StatusId = 1 AND Len(Password) > 0").toInt();
  }
};

TEST_F(WorkerOperationsTest, ANewWorkerIsStoredWithAHashOfHisPasswordAndAUniqueName) {
  const Result<AddedWorker> added = AddWorker({QStringLiteral("Сидоров"), 2, HashPassword(QStringLiteral("склад")), 2});
  ASSERT_TRUE(added.done);
  EXPECT_EQ(one("SELECT Name, StatusId, WH, Works, Class FROM Workers WHERE Id = ?", {added.value.id}), "Сидоров|2|2|0|0");
  const QString stored = storedPassword(added.value.id);
  EXPECT_TRUE(IsPasswordHash(stored));
  EXPECT_TRUE(VerifyPassword(stored, QStringLiteral("склад")));
  EXPECT_EQ(added.value.entered.toQDate(), QDate::currentDate());
  EXPECT_EQ(one("SELECT DocId, TextG FROM Jrn"), QString::number(added.value.id) + "|Добавление работника Сидоров");

  // Without a password he is stored, but not offered at login.
  const Result<AddedWorker> stranger = AddWorker({QStringLiteral("Кузнецов"), 2, QString(), 0});
  ASSERT_TRUE(stranger.done);
  EXPECT_EQ(storedPassword(stranger.value.id), "Null");

  const QStringList before = testsupport::wholeMainDatabase();
  const Result<AddedWorker> twice = AddWorker({QStringLiteral("Сидоров"), 3, QString(), 0});
  EXPECT_EQ(texts(twice), QStringList{"Инициалы работника не могут повторяться!"});
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

TEST_F(WorkerOperationsTest, SavingWritesTheEditedWorkersAndTheirNewPasswords) {
  WorkerRow ivanov = loaded(2), petrov = loaded(3);
  ivanov.name = QStringLiteral("Иванов А.");
  ivanov.wh = 2;
  ivanov.grade = 2;
  ivanov.newPassword = QString();  // taken away
  petrov.status = 4;
  petrov.newPassword = HashPassword(QStringLiteral("выезд"));
  ASSERT_TRUE(SaveWorkers({ivanov, petrov}, true).done);
  EXPECT_EQ(rows("SELECT Name, StatusId, WH, Class FROM Workers WHERE Id > 1 ORDER BY Id"),
            (QStringList{"Иванов А.|2|2|2", "Петров|4|2|0"}));
  EXPECT_EQ(storedPassword(2), "Null");
  EXPECT_TRUE(VerifyPassword(storedPassword(3), QStringLiteral("выезд")));
  EXPECT_EQ(rows("SELECT TextG FROM Jrn ORDER BY Id"),
            (QStringList{"Изменение работника Иванов А.", "Удаление пароля работника Иванов А.", "Изменение работника Петров",
                         "Смена пароля работника Петров"}));

  // A name another worker has, given in the same save or not, is refused.
  WorkerRow clash = loaded(3);
  clash.name = QStringLiteral("Администратор");
  const QStringList before = testsupport::wholeMainDatabase();
  EXPECT_EQ(texts(SaveWorkers({clash}, true)), QStringList{"Инициалы работника не могут повторяться!"});
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

TEST_F(WorkerOperationsTest, NoSaveOrDeletionLeavesTheCentreWithoutAnAdministratorWhoCanLogIn) {
  const QString refusal = QStringLiteral("Среди работников обязательно должен быть один со статусом ADMIN!");
  const QStringList before = testsupport::wholeMainDatabase();
  WorkerRow demoted = loaded(1);
  demoted.status = 2;
  WorkerRow withoutPassword = loaded(1);
  withoutPassword.newPassword = QString();
  EXPECT_EQ(texts(SaveWorkers({demoted}, true)), QStringList{refusal});
  EXPECT_EQ(texts(SaveWorkers({withoutPassword}, true)), QStringList{refusal});
  EXPECT_EQ(texts(DeleteWorker(1)), QStringList{refusal});
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);

  // Made administrator in the same save, another worker with a password lets him go.
  WorkerRow promoted = loaded(2);
  promoted.status = 1;
  ASSERT_TRUE(SaveWorkers({demoted, promoted}, true).done);
  EXPECT_EQ(administrators(), 1);
  // An administrator without a password does not count.
  run({"UPDATE Workers SET StatusId = 1 WHERE Id = 3"});
  EXPECT_EQ(texts(DeleteWorker(2)), QStringList{refusal});
}

// Two workstations at the same moment, one deleting one administrator, the other
// demoting the other: one of them gets through, the other is refused.
TEST_F(WorkerOperationsTest, TwoWorkstationsCannotTakeAwayTheLastTwoAdministrators) {
  run({"UPDATE Workers SET StatusId = 1 WHERE Id = 2"});
  const QString path = MainDb.Name();
  MainDb.Close();
  const auto tallies = testutils::inProcesses(2, [&](int p) {
    MainDb = dao::OpenDatabase(path);
    Outcome o;
    if (p == 0) {
      o = DeleteWorker(1);
    } else {
      WorkerRow demoted = loaded(2);
      demoted.status = 2;
      o = SaveWorkers({demoted}, true);
    }
    return std::vector<int>{o.done ? 1 : 0, texts(o) == QStringList{LastAdministrator()} ? 1 : 0};
  });
  MainDb = dao::OpenDatabase(path);
  ASSERT_EQ(tallies.size(), 2u);
  EXPECT_EQ(tallies[0][0] + tallies[1][0], 1);
  EXPECT_EQ(tallies[0][1] + tallies[1][1], 1);
  EXPECT_EQ(administrators(), 1);
}

// Another workstation moved Петров to the main warehouse after the window loaded him:
// the window's save of him raises 3197, and Иванов, saved with him, stays as he was.
TEST_F(WorkerOperationsTest, ARowChangedByASecondConnectionIsNotOverwritten) {
  WorkerRow ivanov = loaded(2), petrov = loaded(3);
  ivanov.name = QStringLiteral("Иванов И.");
  petrov.status = 3;
  {
    dao::Database other = dao::OpenDatabase(MainDb.Name());
    other.Execute(QStringLiteral("UPDATE Workers SET WH = 1 WHERE Id = 3"), 0);
  }
  const QStringList before = testsupport::wholeMainDatabase();
  EXPECT_EQ(testutils::errorOf([&] { SaveWorkers({ivanov, petrov}, true); }), dao::err::WriteConflict);
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);

  // A password set elsewhere is not replaced either; a rename alone does not touch it.
  MainDb.Execute(QStringLiteral("UPDATE Workers SET Password = ? WHERE Id = 3"), 0, {HashPassword(QStringLiteral("x"))});
  WorkerRow password = loaded(3);
  password.loaded.password.clear();
  password.newPassword = HashPassword(QStringLiteral("y"));
  EXPECT_EQ(testutils::errorOf([&] { SaveWorkers({password}, true); }), dao::err::WriteConflict);
  password.newPassword.reset();
  password.name = QStringLiteral("Петров П.");
  EXPECT_TRUE(SaveWorkers({password}, true).done);
}

// A worker or a grade another workstation deleted after the window loaded it: the save
// raises 3167 (a row gone), nothing written, and the window reads its list again; not
// «Работник № 3 не найден», which would come back at every «Ok».
TEST_F(WorkerOperationsTest, ARowDeletedByASecondConnectionIsARowGone) {
  const struct {
    const char* what;
    const char* other;
    bool worker;  // the workers' tab, else the grades'
  } cases[] = {{"a worker", "DELETE FROM Workers WHERE Id = 3", true},
               {"a grade", "DELETE FROM WorkerClass WHERE Id = 2", false}};
  // What the windows loaded, read before the other workstation deletes it.
  WorkerRow petrov = loaded(3);
  GradeRow pupil = loadedGrade(2);
  petrov.name = QStringLiteral("Петров П.");
  pupil.wage = 7;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(c.other)}));
    const QStringList before = testsupport::wholeMainDatabase();
    EXPECT_EQ(testutils::errorOf([&] {
                if (c.worker) SaveWorkers({petrov}, true);
                else SaveGrades({pupil});
              }),
              dao::err::RecordDeleted);
    EXPECT_EQ(testsupport::wholeMainDatabase(), before);
  }
}

// A warehouse deleted in the goods reference and a grade whose row is gone: the list
// shows none, and the worker loaded so is saved, as none or with a new one.
TEST_F(WorkerOperationsTest, AWarehouseOrGradeThatPointsAtNoRowIsNone) {
  run({"DELETE FROM WH WHERE Id = 2", "UPDATE Workers SET WH = 2 WHERE Id = 2", "UPDATE Workers SET Class = 9 WHERE Id = 3"});
  // As the window's list loads them: none where no row stands behind the id.
  WorkerRow ivanov = loaded(2), petrov = loaded(3);
  ivanov.wh = ivanov.loaded.wh = 0;
  petrov.wh = petrov.loaded.wh = petrov.grade = petrov.loaded.grade = 0;
  ivanov.wh = 1;
  petrov.name = QStringLiteral("Петров П.");
  ASSERT_TRUE(SaveWorkers({ivanov, petrov}, true).done);
  EXPECT_EQ(rows("SELECT Name, WH, Class FROM Workers WHERE Id > 1 ORDER BY Id"),
            (QStringList{"Иванов|1|1", "Петров П.|0|0"}));
}

TEST_F(WorkerOperationsTest, AWorkerWhoIsNoAdministratorChangesNamesWarehousesAndWorkersStatuses) {
  WorkerRow petrov = loaded(3);
  petrov.name = QStringLiteral("Петров П.");
  petrov.wh = 1;
  petrov.status = 3;
  EXPECT_TRUE(SaveWorkers({petrov}, false).done);

  WorkerRow password = loaded(2), grade = loaded(2), promoted = loaded(2), demoted = loaded(1);
  password.newPassword = HashPassword(QStringLiteral("x"));
  grade.grade = 2;
  promoted.status = 1;
  demoted.status = 2;
  testsupport::expectEachRefused({
      {"a password", [&] { SaveWorkers({password}, false); }},
      {"a grade", [&] { SaveWorkers({grade}, false); }},
      {"a worker made administrator", [&] { SaveWorkers({promoted}, false); }},
      {"an administrator demoted", [&] { SaveWorkers({demoted}, false); }},
  });
}

TEST_F(WorkerOperationsTest, AWorkerNamedByWorksOrDocumentsStays) {
  run({"INSERT INTO CartCards (ID, Model) VALUES (1, 1)",
       "INSERT INTO CartCardsTable (Id_main, Spec, Worker) VALUES (1, 1, 3)",
       "INSERT INTO CartCardsTable (Id_main, Spec, Worker) VALUES (1, 2, 3)",
       "INSERT INTO WHInputT (WH, Id_Worker) VALUES (1, 3)"});
  const QStringList before = testsupport::wholeMainDatabase();
  const Outcome refused = DeleteWorker(3);
  ASSERT_EQ(refused.messages.size(), 1u);
  EXPECT_EQ(refused.messages[0].text, "Удаление невозможно!\r\nВыполнено работ: 2\r\nОформлено приходных накладных: 1\r\n");
  EXPECT_EQ(refused.messages[0].title, "Всего ссылок: 3");
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);

  // Recounted, his works are stored with him.
  const Result<std::vector<std::int32_t>> counted = RecountWorkerWorks({3, 2});
  ASSERT_TRUE(counted.done);
  EXPECT_EQ(counted.value, (std::vector<std::int32_t>{2, 0}));
  EXPECT_EQ(rows("SELECT Works FROM Workers WHERE Id IN (2, 3) ORDER BY Id"), (QStringList{"0", "2"}));

  ASSERT_TRUE(DeleteWorker(2).done);
  EXPECT_EQ(rows("SELECT Id FROM Workers ORDER BY Id"), (QStringList{"1", "3"}));
  EXPECT_EQ(one("SELECT DocId, TextG FROM Jrn WHERE TextG LIKE 'Удаление*'"), "2|Удаление работника Иванов");
}

TEST_F(WorkerOperationsTest, GradesKeepUniqueNamesAndStayWhileWorkersHaveThem) {
  const Result<std::int32_t> added = AddGrade(QStringLiteral("Старший мастер"), 15.75);
  ASSERT_TRUE(added.done);
  EXPECT_EQ(one("SELECT Class, Wage, Remark FROM WorkerClass WHERE Id = ?", {added.value}), "Старший мастер|15,75|");
  const QStringList before = testsupport::wholeMainDatabase();
  EXPECT_EQ(texts(AddGrade(QStringLiteral("Мастер"), 1)), QStringList{"Название тарифа не может повторяться!"});
  EXPECT_EQ(texts(AddGrade(QStringLiteral("  "), 1)), QStringList{"Укажите название тарифа!"});
  GradeRow renamed = loadedGrade(2);
  renamed.name = QStringLiteral("Мастер");
  EXPECT_EQ(texts(SaveGrades({renamed})), QStringList{"Название тарифа не может повторяться!"});
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);

  GradeRow apprentice = loadedGrade(2);
  apprentice.wage = 7.25;
  apprentice.remark.clear();
  ASSERT_TRUE(SaveGrades({apprentice}).done);
  EXPECT_EQ(one("SELECT Class, Wage, Remark FROM WorkerClass WHERE Id = 2"), "Ученик|7,25|");

  // Changed elsewhere since loading: 3197.
  run({"UPDATE WorkerClass SET Wage = 8 WHERE Id = 2"});
  apprentice.remark = QStringLiteral("второй год");
  EXPECT_EQ(testutils::errorOf([&] { SaveGrades({apprentice}); }), dao::err::WriteConflict);

  // Иванов's grade stays, without a word; the unused one goes.
  const Outcome kept = DeleteGrade(1);
  EXPECT_FALSE(kept.done);
  EXPECT_TRUE(kept.messages.empty());
  EXPECT_EQ(one("SELECT Count(*) FROM WorkerClass WHERE Id = 1"), "1");
  ASSERT_TRUE(DeleteGrade(2).done);
  EXPECT_EQ(one("SELECT Count(*) FROM WorkerClass WHERE Id = 2"), "0");
}

TEST_F(WorkerOperationsTest, EachOperationLeavesAllOrNothing) {
  run({"UPDATE Workers SET StatusId = 1 WHERE Id = 2"});
  WorkerRow ivanov = loaded(2), petrov = loaded(3);
  ivanov.name = QStringLiteral("Иванов И.");
  ivanov.newPassword = HashPassword(QStringLiteral("новый"));
  petrov.wh = 1;
  GradeRow master = loadedGrade(1), apprentice = loadedGrade(2);
  master.wage = 13;
  apprentice.name = QStringLiteral("Стажер");
  const QStringList tables{"Workers", "WorkerClass", "Jrn"};
  const QString hash = HashPassword(QStringLiteral("п"));
  EXPECT_GT(testsupport::failEachWriteInTurn([&] { AddWorker({QStringLiteral("Сидоров"), 2, hash, 1}); }, tables), 0);
  EXPECT_GT(testsupport::failEachWriteInTurn([&] { SaveWorkers({ivanov, petrov}, true); }, tables), 0);
  EXPECT_GT(testsupport::failEachWriteInTurn([] { RecountWorkerWorks({1, 2, 3}); }, tables), 0);
  EXPECT_GT(testsupport::failEachWriteInTurn([] { DeleteWorker(1); }, tables), 0);
  EXPECT_GT(testsupport::failEachWriteInTurn([] { AddGrade(QStringLiteral("Старший"), 20); }, tables), 0);
  EXPECT_GT(testsupport::failEachWriteInTurn([&] { SaveGrades({master, apprentice}); }, tables), 0);
  EXPECT_GT(testsupport::failEachWriteInTurn([] { DeleteGrade(2); }, tables), 0);
  EXPECT_EQ(rows("SELECT Name, StatusId, WH FROM Workers ORDER BY Id"),
            (QStringList{"Иванов И.|1|1", "Петров|2|1", "Сидоров|2|1"}));
  EXPECT_EQ(rows("SELECT Class, Wage FROM WorkerClass ORDER BY Id"), (QStringList{"Мастер|13", "Старший|20"}));
}

TEST_F(WorkerOperationsTest, CarelessCallsAreRefusedWithErrorFive) {
  testsupport::expectEachBadValueRefused({
      {"a new grade's rate", [](double v) { AddGrade(QStringLiteral("Новый"), v); }, testsupport::Allowed::Zero},
      {"a grade's rate", [](double v) {
         GradeRow g = loadedGrade(2);
         g.wage = v;
         SaveGrades({g});
       }, testsupport::Allowed::Zero},
  });
  // A worker the window loaded and that is not there is a row gone (3167), as
  // ARowDeletedByASecondConnectionIsARowGone shows.
  WorkerRow statusFive = loaded(3), noWarehouse = loaded(3), noGrade = loaded(3), clear = loaded(3),
            blank = loaded(3);
  statusFive.status = 5;
  noWarehouse.wh = 77;
  noGrade.grade = 77;
  clear.newPassword = QStringLiteral("пароль");
  blank.name = QStringLiteral("  ");
  GradeRow tooDear = loadedGrade(2);
  tooDear.wage = 99'999'999'999;
  testsupport::expectEachRefused({
      {"a new grade's rate beyond what a wage holds", [] { AddGrade(QStringLiteral("Новый"), 99'999'999'999); }},
      {"a grade's rate beyond what a wage holds", [&] { SaveGrades({tooDear}); }},
      {"status 0", [] { AddWorker({QStringLiteral("Сидоров"), 0, QString(), 0}); }},
      {"status 5", [&] { SaveWorkers({statusFive}, true); }},
      {"a warehouse that is not there", [] { AddWorker({QStringLiteral("Сидоров"), 2, QString(), 77}); }},
      {"a password as typed", [] { AddWorker({QStringLiteral("Сидоров"), 2, QStringLiteral("пароль"), 0}); }},
      {"a password as typed, saved", [&] { SaveWorkers({clear}, true); }},
      {"a blank name", [&] { SaveWorkers({blank}, true); }},
      {"moved to a warehouse that is not there", [&] { SaveWorkers({noWarehouse}, true); }},
      {"a grade that is not there", [&] { SaveWorkers({noGrade}, true); }},
      {"deleting a worker who is not there", [] { DeleteWorker(99); }},
      {"recounting a worker who is not there", [] { RecountWorkerWorks({3, 99}); }},
      {"deleting a grade that is not there", [] { DeleteGrade(99); }},
  });
}

}  // namespace
