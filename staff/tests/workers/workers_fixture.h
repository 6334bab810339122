#pragma once
// The staff of a small centre on the upgraded main database: the installed administrator
// (1) and two workers of the counter, Иванов (2, with the password "касса", warehouse 1,
// grade 1) and Петров (3, without a password, warehouse 2); the warehouses 1 "Основной"
// and 2 "Выездной"; the grades 1 "Мастер" (12,5 an hour, Иванов's) and 2 "Ученик".
#include <QStringList>

#include "MainDatabase.h"
#include "foundation/Globals.h"
#include "foundation/PasswordHash.h"

class WorkersFixture : public testsupport::MainDatabaseTest {
 protected:
  WorkersFixture() {
    vb::setAppTitle(QStringLiteral("Karvo"));
    run({"INSERT INTO WH (Id, Name) VALUES (1, 'Основной')", "INSERT INTO WH (Id, Name) VALUES (2, 'Выездной')",
         "INSERT INTO WorkerClass (Id, Class, Wage, Remark) VALUES (1, 'Мастер', 12.5, '')",
         "INSERT INTO WorkerClass (Id, Class, Wage, Remark) VALUES (2, 'Ученик', 6, 'первый год')",
         "INSERT INTO Workers (Id, Name, StatusId, Works, WH, Class) VALUES (2, 'Иванов', 2, 0, 1, 1)",
         "INSERT INTO Workers (Id, Name, StatusId, Works, WH, Class) VALUES (3, 'Петров', 2, 0, 2, 0)"});
    MainDb.Execute(QStringLiteral("UPDATE Workers SET Password = ? WHERE Id = 2"), 0, {ivanovsHash()});
  }
  static const QString& ivanovsHash() {
    static const QString hash = HashPassword(QStringLiteral("касса"));
    return hash;
  }
  static QString one(const QString& sql, const dao::Params& params = {}) {
    const QStringList r = rows(sql, params);
    return r.isEmpty() ? QString() : r.first();
  }
  static QString storedPassword(int id) { return one("SELECT Password FROM Workers WHERE Id = ?", {id}); }
};
