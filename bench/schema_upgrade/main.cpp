// bench_schema_upgrade [RUNS] [FILE]
//
// The schema upgrade runs at every open of the main database, twice per start of the
// program, and on an up-to-date database it must only read. This times
// NewDatabaseObjects on the generated centre database (see CentreDatabase.h) grown to
// about a gigabyte by five years of the event journal, each run on a fresh connection
// as a start makes it. Prints the first run, the best and the median; the goal is under
// 50 ms a run. A file made by an older upgrade is brought up to date first, untimed.
//
// The grown copy is kept beside the benchmarks (with a mark of its size) and reused.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "CommandLine.h"
#include "ProgramStart.h"
#include "CentreDatabase.h"
#include "Database.h"
#include "Dialogs.h"
#include "GeneratedFile.h"
#include "SqliteInsert.h"
#include "Transaction.h"
#include "VbError.h"
#include "app/Catalogue.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace {

constexpr qint64 kTargetBytes = 1000LL * 1000 * 1000;
const char* kMark = "upgrade 1/1000000000";

// Copies the centre database and fills its event journal until the file is about a
// gigabyte: every change of a card or document over the five years leaves a row.
QString ensureGrownDatabase(const QString& centre, const QString& path) {
  return bench::generatedFile(path, QString::fromLatin1(kMark), [&centre](const QString& to) {
    std::fprintf(stderr, "Growing %s to about 1 GB (once) ...\n", qPrintable(to));
    if (!QFile::copy(centre, to)) throw vb::Error(3000, QStringLiteral("Cannot copy ") + centre);
    dao::Database db = dao::OpenDatabase(to);
    sqlite3* h = db.handle();
    sqlite3_exec(h, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    const vb::Date start = vb::Date::fromParts(2021, 1, 1);
    const char* texts[] = {"Прием картриджа в работу", "Выдача картриджа клиенту", "Изменение счета", "Списание товара",
                           "Изменение карты клиента", "Приходная накладная проведена"};
    long long row = 0;
    while (QFileInfo(to).size() < kTargetBytes) {
      dao::Transaction tx(db);
      bench::Insert ins(h, "INSERT INTO Jrn (DocId, DocType, Worker, Computer, TextG, Init) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
      for (int i = 0; i < 200000; ++i, ++row) {
        ins.num(1, row % 1000000 + 1).num(2, static_cast<int>(row % 14) + 1).text(3, QStringLiteral("Работник %1").arg(row % 25 + 1));
        ins.text(4, QStringLiteral("РАБОЧЕЕ-МЕСТО-%1").arg(row % 12 + 1));
        ins.text(5, QString::fromUtf8(texts[row % 6]) + QStringLiteral(", документ №%1").arg(row % 1000000 + 1));
        if (!ins.date(6, vb::Date(start.serial() + (row % 4500000) * (1826.0 / 4500000))).run())
          throw vb::Error(3000, QString::fromUtf8(sqlite3_errmsg(h)));
      }
      tx.commit();
    }
    db.Close();
  });
}

}  // namespace

constexpr char kUsage[] = "usage: bench_schema_upgrade [RUNS] [FILE]";

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage)) return *end;
  ConnectSchemaConversions();
  const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
  try {
    const QString centre = bench::ensureCentreDatabase(bench::defaultCentreDatabasePath());
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                  : ensureGrownDatabase(centre, QDir(QCoreApplication::applicationDirPath())
                                                                    .filePath(QStringLiteral("karvo_centre_1g.yex")));
    const bench::BenchFolder folder;
    vb::ScriptedDialogs dialogs;  // an up-to-date database asks nothing; a question fails the run

    // A file made by an older upgrade is brought up to date first, untimed.
    MainDb = dao::OpenDatabase(path, false, false);
    NewDatabaseObjects();
    MainDb.Close();
    MainDb = dao::Database();
    dialogs.clear();

    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
      MainDb = dao::OpenDatabase(path, false, false);
      const auto start = std::chrono::steady_clock::now();
      NewDatabaseObjects();
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      MainDb.Close();
      MainDb = dao::Database();
      if (!dialogs.messages().empty()) {
        std::fprintf(stderr, "The upgrade said: %s\n", qPrintable(dialogs.messages().front().prompt));
        return 1;
      }
      times.push_back(took.count());
    }
    const double first = times.front();
    std::sort(times.begin(), times.end());
    std::printf("database %s, %.0f MB\n", qPrintable(path), QFileInfo(path).size() / 1e6);
    std::printf("upgrade of an up-to-date database, %d runs: first %.1f ms, best %.1f ms, median %.1f ms (goal < 50)\n", runs,
                first, times.front(), times[times.size() / 2]);
    SettingsDb.Close();
    SettingsDb = dao::Database();
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
