#pragma once
// A fresh database file in a temporary folder, made in one call from Jet SQL (CREATE
// TABLE with Jet types, INSERT …) and removed with the object.
//
//   testutils::TempDatabase t({"CREATE TABLE Clients (Id COUNTER, Name TEXT(50))",
//                              "INSERT INTO Clients (Name) VALUES ('Иванов')"});
//   dao::Recordset rs = t.db().OpenRecordset("SELECT * FROM Clients", dao::dbOpenSnapshot);
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "Database.h"
#include "testutils.h"

namespace testutils {

// A query's rows, each as its fields' texts (VB's CStr, "Null" for Null) joined by "|".
QStringList rowsOf(dao::Database& db, const QString& sql, const dao::Params& params = {});
// SQLite's plan of a Jet SQL text as the data layer translates it: a line a step, its
// detail ("SEARCH CartCardsTable USING INDEX …").
QStringList queryPlan(const dao::Database& db, const QString& sql);

class TempDatabase {
 public:
  explicit TempDatabase(const QStringList& statements = {});
  ~TempDatabase();

  dao::Database& db() { return db_; }
  QString path() const { return path_; }
  QString folder() const { return dir_.path(); }
  // Runs more Jet SQL statements in order.
  void run(const QStringList& statements);
  // A query's rows, each as its fields' texts (VB's CStr, "Null" for Null) joined by "|".
  QStringList rows(const QString& sql, const dao::Params& params = {});

 private:
  QTemporaryDir dir_;
  QString path_;
  dao::Database db_;
};

}  // namespace testutils
