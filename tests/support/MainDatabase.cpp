/*
 * Supplies the paths of prepared main databases, and reads or changes the one open as the global
 * MainDb. Apart from the two functions that return a path, the helpers need MainDb open when they
 * are called. Contents come back as lists of text, which a test can compare in one expectation.
 */
#include "MainDatabase.h"

#include <QFileInfo>
#include <sqlite3.h>
#include <memory>
#include <stdexcept>

#include "Recordset.h"
#include "TempDatabase.h"
#include "testutils.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"

namespace testsupport {

QString installedMainDatabase() {
  // Static, so the folder and the path returned stay valid for later callers in this process.
  static std::unique_ptr<QTemporaryDir> dir;
  if (!dir) {
    dir = std::make_unique<QTemporaryDir>();
    InstallMainDatabase(dir->filePath(QStringLiteral("server.yex")), kAdministratorPassword);
  }
  return dir->filePath(QStringLiteral("server.yex"));
}

QString upgradedMainDatabase() {
  const QString path = QStringLiteral(KARVO_UPGRADED_DATABASE);
  if (!QFileInfo::exists(path)) throw std::runtime_error("the tests' upgraded main database was not made: " + path.toStdString());
  return path;
}

QStringList mainRows(const QString& sql, const dao::Params& params) { return testutils::rowsOf(MainDb, sql, params); }

bool runOnAnotherWorkstation(const QStringList& statements) {
  return onAnotherWorkstation([&] { runOnMain(statements); });
}

void runOnMain(const QStringList& statements) {
  for (const QString& sql : statements) MainDb.Execute(sql, dao::dbFailOnError);
}

bool onAnotherWorkstation(const std::function<void()>& work) {
  // Read before Close, since both processes open the file by this path.
  const QString path = MainDb.Name();
  MainDb.Close();
  const auto done = testutils::inProcesses(1, [&](int) {
    MainDb = dao::OpenDatabase(path);
    work();
    return std::vector<int>{1};
  });
  MainDb = dao::OpenDatabase(path);
  // The one process must have returned its 1; any other outcome compares unequal.
  return done == std::vector<std::vector<int>>{{1}};
}

QStringList wholeMainDatabase() {
  QStringList out;
  sqlite3_stmt* tables = nullptr;
  sqlite3_prepare_v2(MainDb.handle(), "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name",
                     -1, &tables, nullptr);
  while (sqlite3_step(tables) == SQLITE_ROW) {
    // Copied, because SQLite's text pointer lasts only until the statement's next step.
    const QByteArray table = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
    out << QString::fromUtf8(table);
    sqlite3_stmt* rows = nullptr;
    // A fixed row order keeps two dumps of unchanged data equal.
    sqlite3_prepare_v2(MainDb.handle(), "SELECT * FROM \"" + table + "\" ORDER BY rowid", -1, &rows, nullptr);
    while (rows && sqlite3_step(rows) == SQLITE_ROW) {
      QStringList cells;
      for (int i = 0; i < sqlite3_column_count(rows); ++i) {
        const unsigned char* text = sqlite3_column_text(rows, i);
        // A null pointer means SQL NULL, so an empty text stays distinct from "Null".
        cells << (text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QStringLiteral("Null"));
      }
      out << cells.join(u'|');
    }
    sqlite3_finalize(rows);
  }
  sqlite3_finalize(tables);
  return out;
}

QStringList MainDatabaseTest::messages() const {
  QStringList out;
  for (const auto& m : dialogs.messages()) out << m.prompt;
  return out;
}

}  // namespace testsupport
