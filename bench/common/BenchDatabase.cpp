/*
 * Builds a file of made-up service centre rows for benchmarks and returns its path, keeping an
 * existing file whose stored mark matches the sizes asked for. Tables are made through the data
 * layer, rows go through prepared SQLite statements inside one transaction, and indexes follow
 * after the commit. Rows refer to each other by numbers drawn from 1 to the count of the other
 * table, so the code relies on counters that start at 1 in a new table. One seeded generator
 * supplies every random value, so adding, removing or moving a draw changes the rows written after
 * it.
 */
#include "BenchDatabase.h"

#include "CyrillicNames.h"

#include <sqlite3.h>

#include <QFile>
#include <QStringList>
#include <cstdio>
#include <random>

#include "Database.h"
#include "Recordset.h"
#include "SqliteInsert.h"
#include "Transaction.h"
#include "VbDate.h"

namespace bench {

namespace {

// With the default sizes this gives "20000/500/100000/850000/2023". The mark covers the sizes
// alone: after a change to how the rows are made, a file with the same sizes still matches and is
// kept until it is deleted.
QString sizeMark(const BenchSize& s) {
  return QStringLiteral("%1/%2/%3/%4/%5").arg(s.clients).arg(s.models).arg(s.cards).arg(s.works).arg(s.firstYear);
}

}  // namespace

QString ensureBenchDatabase(const QString& path, const BenchSize& size) {
  if (QFile::exists(path)) {
    try {
      dao::Database db = dao::OpenDatabase(path);
      dao::Recordset rs = db.OpenRecordset("SELECT Mark FROM BenchInfo", dao::dbOpenSnapshot);
      if (!rs.Eof() && rs(0).Value().toString() == sizeMark(size)) return path;
    } catch (const vb::Error&) {
    }
    // Reached when the file cannot be read, has no mark or was made for other sizes. The database
    // and recordset above have left their scope by now, so they no longer hold the file being
    // deleted.
    QFile::remove(path);
  }
  std::fprintf(stderr, "Generating %s ...\n", qPrintable(path));
  dao::Database db = dao::CreateDatabase(path);
  const QStringList ddl = {
      "CREATE TABLE BenchInfo (Mark TEXT(100))",
      "CREATE TABLE ClientsGroupe (Id COUNTER, Name TEXT(50), Color LONG)",
      "CREATE TABLE Clients (Id COUNTER, Name TEXT(255), Id_main LONG, Phone TEXT(50), Init DATETIME)",
      "CREATE TABLE CartManuf (Id COUNTER, Name TEXT(50))",
      "CREATE TABLE CartType (Id COUNTER, Name TEXT(50))",
      "CREATE TABLE CartModels (Id COUNTER, Name TEXT(100), Manuf LONG, Type LONG, MinZap LONG)",
      "CREATE TABLE Workers (Id COUNTER, Name TEXT(50), StatusId LONG)",
      "CREATE TABLE TovarsSpecType (Id COUNTER, Name TEXT(50), Color LONG)",
      "CREATE TABLE TovarsSpec (Id COUNTER, Id_main LONG, Id_type LONG, Version TEXT(20), Price CURRENCY)",
      "CREATE TABLE CartCards (Id COUNTER, BarCode TEXT(50), Model LONG, Client LONG, Remark MEMO, Eternal YESNO)",
      "CREATE TABLE CartCardsTable (Id COUNTER, Id_main LONG, Spec LONG, Worker LONG, Client LONG, FirstDate DATETIME, "
      "WorkDate DATETIME, LastDate DATETIME, Id_actT LONG, TestMark SHORT)",
  };
  // The indexes Jet keeps for keys and relations, made once the rows are in.
  const QStringList indexes = {
      "CREATE INDEX Id_main ON Clients (Id_main)",
      "CREATE INDEX Model ON CartCards (Model)",
      "CREATE INDEX Client ON CartCards (Client)",
      "CREATE INDEX BarCode ON CartCards (BarCode)",
      "CREATE INDEX Id_main ON CartCardsTable (Id_main)",
      "CREATE INDEX FirstDate ON CartCardsTable (FirstDate)",
      "CREATE INDEX LastDate ON CartCardsTable (LastDate)",
      "CREATE INDEX Client ON CartCardsTable (Client)",
  };
  for (const QString& s : ddl) db.Execute(s, dao::dbFailOnError);

  std::mt19937 rng(20260307);
  // Gives 1 to n, which fits the Ids of a table holding n rows. n must be above 0, as it is the
  // divisor.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)) + 1; };
  sqlite3* h = db.handle();
  // Rows need not survive a power cut, since the file can be made again, so SQLite is told not to
  // wait for the disk. It has to come before the transaction: SQLite refuses to change this
  // setting inside one.
  sqlite3_exec(h, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
  dao::Transaction tx(db);
  {
    Insert ins(h, "INSERT INTO ClientsGroupe (Name, Color) VALUES (?1, ?2)");
    for (int i = 1; i <= 20; ++i) ins.text(1, QStringLiteral("Группа %1").arg(i)).num(2, static_cast<long long>(rng() % 0xFFFFFF)).run();
  }
  {
    Insert ins(h, "INSERT INTO Clients (Name, Id_main, Phone, Init) VALUES (?1, ?2, ?3, ?4)");
    for (int i = 1; i <= size.clients; ++i) {
      const QString name = QString::fromUtf8(kKinds[rng() % 5]) + u' ' + QString::fromUtf8(kSurnames[rng() % 25]) +
                           QStringLiteral(" %1").arg(i);
      // About one name in seven is written in lower case, so the data holds both spellings for
      // sorting and comparing.
      ins.text(1, rng() % 7 == 0 ? name.toLower() : name).num(2, pick(20)).text(3, QString::number(rng() % 10000000));
      ins.text(4, vb::Date::fromParts(size.firstYear, 1, 1).addDays(rng() % 1000).toStorageText()).run();
    }
  }
  {
    Insert m(h, "INSERT INTO CartManuf (Name) VALUES (?1)");
    for (const char* n : {"HP", "Canon", "Samsung", "Xerox", "Brother", "Kyocera", "Ricoh", "Lexmark", "Epson", "Panasonic"})
      m.text(1, QString::fromLatin1(n)).run();
    Insert t(h, "INSERT INTO CartType (Name) VALUES (?1)");
    for (const char* n : {"Лазерный", "Струйный", "Матричный", "Копир", "Факс"}) t.text(1, QString::fromUtf8(n)).run();
    Insert w(h, "INSERT INTO Workers (Name, StatusId) VALUES (?1, 2)");
    for (int i = 0; i < 20; ++i) w.text(1, QString::fromUtf8(kSurnames[i])).run();
    Insert st(h, "INSERT INTO TovarsSpecType (Name, Color) VALUES (?1, ?2)");
    st.text(1, QStringLiteral("Заправка")).num(2, 65535).run();
    st.text(1, QStringLiteral("Рециклинг")).num(2, 8421504).run();
    st.text(1, QStringLiteral("Восстановление")).num(2, 6723891).run();
  }
  {
    Insert ins(h, "INSERT INTO CartModels (Name, Manuf, Type, MinZap) VALUES (?1, ?2, ?3, ?4)");
    for (int i = 1; i <= size.models; ++i)
      ins.text(1, QStringLiteral("Модель %1").arg(i)).num(2, pick(10)).num(3, pick(5)).num(4, static_cast<long long>(rng() % 5)).run();
    Insert specRow(h, "INSERT INTO TovarsSpec (Id_main, Id_type, Version, Price) VALUES (?1, ?2, '1', ?3)");
    // Two rows for each model in order, so model 3 gets Ids 5 and 6. The works below draw Spec
    // from 1 to models * 2 and depend on there being exactly that many.
    for (int i = 1; i <= size.models; ++i)
      for (int k = 1; k <= 2; ++k) specRow.num(1, i).num(2, k).real(3, 100 + rng() % 400).run();
  }
  {
    Insert ins(h, "INSERT INTO CartCards (BarCode, Model, Client, Eternal) VALUES (?1, ?2, ?3, ?4)");
    for (int i = 1; i <= size.cards; ++i)
      ins.text(1, QStringLiteral("TST%1").arg(i, 6, 10, QLatin1Char('0'))).num(2, pick(size.models)).num(3, pick(size.clients))
          .num(4, rng() % 10 == 0 ? -1 : 0).run();
  }
  {
    Insert ins(h, "INSERT INTO CartCardsTable (Id_main, Spec, Worker, Client, FirstDate, WorkDate, LastDate, TestMark) "
                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    const double start = vb::Date::fromParts(size.firstYear, 1, 1).serial();
    const double span = 365.0 * 3;
    // With 850,000 works over 1,095 days, work 425,000 falls on day 547. The time added is 9 to 17
    // hours and 0 to 59 minutes, so a reception lies between 09:00 and 17:59.
    for (int i = 0; i < size.works; ++i) {
      // Receptions in order over the years, within working hours.
      const double day = std::floor(start + span * i / size.works);
      const vb::Date first(day + (9 + rng() % 9) / 24.0 + (rng() % 60) / 1440.0);
      ins.num(1, pick(size.cards)).num(2, rng() % 8 == 0 ? 0 : pick(size.models * 2)).num(3, pick(20)).num(4, pick(size.clients));
      ins.text(5, first.toStorageText()).text(6, first.addDays(0.2).toStorageText());
      // About one work in ten has no issue date. SQLite keeps bound values when a statement is
      // reset, so the null is bound explicitly instead of the parameter being left out.
      if (rng() % 10 == 0) ins.null(7);
      else ins.text(7, first.addDays(1 + rng() % 5).toStorageText());
      ins.num(8, rng() % 5).run();
    }
  }
  // The mark goes in with the same transaction as the rows, so a run that stops before the commit
  // leaves no mark and the next call makes the file again.
  Insert(h, "INSERT INTO BenchInfo (Mark) VALUES (?1)").text(1, sizeMark(size)).run();
  tx.commit();
  // Building an index over a filled table costs less than updating it for each of the inserted
  // rows.
  for (const QString& s : indexes) db.Execute(s, dao::dbFailOnError);
  db.Close();
  return path;
}

}  // namespace bench
