// bench_maintenance [--copy-only] [FILE]
//
// The service procedures of the database on a copy of the five-year centre database (see
// CentreDatabase.h), each against raw SQLite doing the same work:
//
// - the batches' recount (TestOutSpis) against its stored query stepped raw;
// - the forecasts of every card recomputed (shown per card; no raw side), and again with
//   nothing to change;
// - an archive copy (online backup in steps, VACUUM INTO, quick_check, the slot replaced)
//   against a raw backup in one step, VACUUM INTO and quick_check;
// - the clearing of the documents (depth 1, without its archive copy) against the same
//   deletions and updates raw in one transaction (rolled back, then the code's commits).
//
// --forecasts-only times the forecasts alone. Goals: the recount ≤ 0.6 s; the forecasts ≤ 60 s; the archive copy ≤ 1.5 × raw and
// ≤ 10 s; the clearing ≤ 10 s. One run each: every procedure changes the copy.
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "Backup.h"
#include "CentreDatabase.h"
#include "CommandLine.h"
#include "Dialogs.h"
#include "ProgramStart.h"
#include "Recordset.h"
#include "SqlFunctions.h"
#include "Stopwatch.h"
#include "VbError.h"
#include "exchange/ArchiveCopies.h"
#include "exchange/DataRepair.h"
#include "exchange/DatabaseClearing.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"

namespace {

using bench::timeMs;

int failures = 0;

void line(const char* what, double code, double raw, double goalMs, double ratioGoal) {
  const double ratio = raw > 0 ? code / raw : 0;
  const bool ok = code <= goalMs && (ratioGoal <= 0 || ratio <= ratioGoal);
  if (!ok) ++failures;
  std::printf("%-52s %10.0f %10.0f %7.2f  %s\n", what, code, raw, ratio, ok ? "ok" : "ABOVE GOAL");
  std::fflush(stdout);
}

void exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
    throw vb::Error(3000, QString::fromUtf8(sqlite3_errmsg(db)));
}

void stepAll(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) throw vb::Error(3000, QString::fromUtf8(sqlite3_errmsg(db)));
  while (sqlite3_step(st) == SQLITE_ROW)
    for (int i = 0; i < sqlite3_column_count(st); ++i) sqlite3_column_value(st, i);
  sqlite3_finalize(st);
}

double rawBackupMs = 0;  // the backup alone, in one step, within the raw archive copy

double rawArchive(const QString& source, const QString& folder) {
  QDir().mkpath(folder);
  const QByteArray raw = QFile::encodeName(folder + QStringLiteral("/raw.yex"));
  const QByteArray packed = QFile::encodeName(folder + QStringLiteral("/packed.yex"));
  return timeMs([&] {
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    sqlite3_open_v2(QFile::encodeName(source).constData(), &src, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(raw.constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    rawBackupMs = timeMs([&] {
      sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
      sqlite3_backup_step(b, -1);
      sqlite3_backup_finish(b);
    });
    sqlite3_close(src);
    dao::registerJetFunctions(dst);
    exec(dst, ("VACUUM INTO '" + packed + "'").constData());
    sqlite3_close(dst);
    sqlite3* check = nullptr;
    sqlite3_open_v2(packed.constData(), &check, SQLITE_OPEN_READONLY, nullptr);
    dao::registerJetFunctions(check);
    stepAll(check, "PRAGMA quick_check(1)");
    sqlite3_close(check);
  });
}

const char* const kRawDepthOne[] = {
    "DELETE FROM WHOutput", "DELETE FROM WHOutputT", "DELETE FROM WHInBills", "DELETE FROM CartBillT",
    "DELETE FROM CartBill", "DELETE FROM CartNorm", "DELETE FROM tsk_MainStadies", "DELETE FROM CartCardsTable",
    "DELETE FROM CartCards", "DELETE FROM WHInput", "DELETE FROM WHInputT", "DELETE FROM Clients",
    "DELETE FROM ClientsGroupe", "DELETE FROM Periods", "DELETE FROM AppRepaireTovars", "DELETE FROM AppRepaireAccs",
    "DELETE FROM AppCards", "DELETE FROM AccountPay", "DELETE FROM AccountActT", "DELETE FROM AccountAct",
    "DELETE FROM AccountT", "DELETE FROM Account", "DELETE FROM tWWW", "DELETE FROM tsk_Main", "DELETE FROM VcartT",
    "DELETE FROM Vcart", "DELETE FROM Jrn", "DELETE FROM AppCounters", "DELETE FROM CartApp", "DELETE FROM DocsDelete",
    "DELETE FROM WHInputCorrect", "UPDATE Tovars SET MinZap = 0, TimeDeliv = 0, LastPrice = 0",
    "UPDATE CartModels SET TotalCards = 0", "DELETE FROM AppRepair"};

}  // namespace

using bench::timeMs;

constexpr char kUsage[] = "usage: bench_maintenance [--copy-only | --forecasts-only] [FILE]";

int main(int argc, char** argv) {
  bench::offscreenUnlessAsked();
  QApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage, {{"--copy-only"}, {"--forecasts-only"}})) return *end;
  bench::registerProgram();
  try {
    int arg = 1;
    const bool copyOnly = argc > arg && std::strcmp(argv[arg], "--copy-only") == 0;
    if (copyOnly) ++arg;
    const bool forecastsOnly = argc > arg && std::strcmp(argv[arg], "--forecasts-only") == 0;
    if (forecastsOnly) ++arg;
    const QString centre = bench::centreFile(argc > arg ? QString::fromLocal8Bit(argv[arg]) : QString());
    const bench::BenchFolder folder;
    vb::ScriptedDialogs dialogs;
    const QString path = folder.copyOf(centre, QStringLiteral("server.yex"));
    bench::openMainDatabase(path);
    std::printf("%-52s %10s %10s %7s\n", "", "code ms", "raw ms", "ratio");

    if (!copyOnly && !forecastsOnly) {
    const double rawSpis = timeMs([] { stepAll(MainDb.handle(), "SELECT * FROM TestOutSpis"); });
    const double spis = timeMs([] { RepairOutSpis(); });
    line("batches' recount (TestOutSpis)", spis, rawSpis, 600, 0);
    }

    if (!copyOnly) {
    const std::vector<std::int32_t> cards = ForecastCards(false, 0);
    const double forecasts = timeMs([&] { RecalcForecasts(cards); });
    line("forecasts of every card", forecasts, 0, 60000, 0);
    std::printf("  %zu cards, %.2f ms a card\n", cards.size(), forecasts / std::max<std::size_t>(cards.size(), 1));
    // Again, as the next recount finds them: every forecast as it was stored.
    const double again = timeMs([&] { RecalcForecasts(cards); });
    line("forecasts of every card again (none changes)", again, 0, 60000, 0);
    }
    if (forecastsOnly) {
      MainDb.Close();
      MainDb = dao::Database();
      return failures == 0 ? 0 : 2;
    }

    const double rawCopy = rawArchive(path, folder.filePath(QStringLiteral("raw")));
    const double copy = timeMs([&] { MakeArchiveCopy(folder.filePath(QStringLiteral("backup")), 1, QDate::currentDate()); });
    line("archive copy", copy, rawCopy, 10000, 1.5);

    // Another workstation commits every 50 ms while a copy is taken: how long its commits
    // wait, while the copy steps and once it has fallen back to one step.
    std::atomic<bool> stop{false};
    std::vector<double> waits;
    int failedCommits = 0;
    std::thread other([&] {
      sqlite3* db = nullptr;
      sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
      sqlite3_busy_timeout(db, 60000);
      sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS BenchCommits (n INTEGER)", nullptr, nullptr, nullptr);
      while (!stop) {
        bool ok = true;
        const double took = timeMs([&] {
          ok = sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT INTO BenchCommits VALUES (1); COMMIT", nullptr, nullptr,
                            nullptr) == SQLITE_OK;
        });
        if (ok) {
          waits.push_back(took);
        } else {
          ++failedCommits;
          sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      sqlite3_close(db);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double busyCopy =
        timeMs([&] { MakeArchiveCopy(folder.filePath(QStringLiteral("backup")), 2, QDate::currentDate()); });
    stop = true;
    other.join();
    std::sort(waits.begin(), waits.end());
    std::printf("  copy while another commits every 50 ms: %.0f ms; %zu commits, median wait %.1f ms, "
                "longest %.0f ms (the raw backup in one step: %.0f ms); %d commits failed\n",
                busyCopy, waits.size(), waits.empty() ? 0.0 : waits[waits.size() / 2], waits.empty() ? 0.0 : waits.back(),
                rawBackupMs, failedCommits);

    if (!copyOnly) {
    const std::int32_t admin = longOf(firstValue(
        QStringLiteral("SELECT TOP 1 Workers.Id FROM Workers WHERE Workers.StatusId = 1 AND Len(Workers.Password) > 0")));
    const double rawClear = timeMs([] {
      exec(MainDb.handle(), "BEGIN IMMEDIATE");
      for (const char* sql : kRawDepthOne) exec(MainDb.handle(), sql);
    });
    exec(MainDb.handle(), "ROLLBACK");
    const double clear = timeMs([&] {
      if (!ClearMainDatabase(1, admin)) throw vb::Error(3000, QStringLiteral("the clearing was refused"));
    });
    line("clearing of the documents (depth 1)", clear, rawClear, 10000, 0);
    }
    MainDb.Close();
    MainDb = dao::Database();
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.description()));
    return 1;
  }
  std::printf("%d above their goals\n", failures);
  return failures == 0 ? 0 : 2;
}
