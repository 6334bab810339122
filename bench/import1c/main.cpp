// bench_import1c [RUNS] [FILE]
//
// The clients from a 1C catalogue on a copy of the generated centre database (see
// CentreDatabase.h): 50,000 elements, 100 groups of 499 clients, half the clients'
// codes those of existing clients and half new, imported in one transaction, against
// the very statements the import ran (caught by the data layer's query hook, translated
// once, run raw with their values in the same order, in one transaction).
//
// Both sides run inside a transaction that is rolled back, so that every run starts
// from the same file; RUNS runs of each (default 5), alternately, their medians. Then
// the import once more, committed, on its own.
//
// Goals: the import ≤ 1.5× raw and ≤ 3 s.
#include <sqlite3.h>

#include <QApplication>
#include <QHash>
#include <cstdio>
#include <vector>

#include "CentreDatabase.h"
#include "CommandLine.h"
#include "DatabaseImpl.h"
#include "Dialogs.h"
#include "LoaderVsRaw.h"
#include "ProgramStart.h"
#include "QueryHook.h"
#include "RawRead.h"
#include "Recordset.h"
#include "Stopwatch.h"
#include "Transaction.h"
#include "VbError.h"
#include "exchange/Import1C.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"

namespace {

std::vector<Counterparty> catalogue() {
  std::vector<std::int32_t> existing;
  std::int32_t last = 0;
  {
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT ID FROM Clients ORDER BY ID"), dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) existing.push_back(longOf(rs(0).Value()));
  }
  if (!existing.empty()) last = existing.back();
  std::vector<Counterparty> out;
  out.reserve(50000);
  for (int g = 0; g < 100; ++g) {
    out.push_back({QStringLiteral("G%1").arg(g, 5, 10, QLatin1Char('0')), QStringLiteral("Группа 1С № %1").arg(g), true});
    for (int j = 0; j < 499; ++j) {
      const int k = g * 499 + j;
      const std::size_t half = static_cast<std::size_t>(k / 2);
      const std::int32_t id = (k % 2 == 0 && half < existing.size()) ? existing[half] : last + 1 + k;
      out.push_back({QStringLiteral("%1").arg(id, 9, 10, QLatin1Char('0')), QStringLiteral("Контрагент 1С № %1").arg(k), false});
    }
  }
  return out;
}

// The statements, prepared once, run in order with their values in one transaction
// that is rolled back.
class RawImport {
 public:
  explicit RawImport(const std::vector<bench::BoundSql>& statements) : statements_(statements) {
    for (const bench::BoundSql& s : statements_) {
      if (prepared_.contains(s.sql)) continue;
      sqlite3_stmt* st = nullptr;
      const QByteArray sql = MainDb.translatedSql(s.sql);
      if (sqlite3_prepare_v2(MainDb.handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw vb::Error(3000, QString::fromUtf8(sqlite3_errmsg(MainDb.handle())));
      prepared_.insert(s.sql, st);
    }
  }
  ~RawImport() {
    for (sqlite3_stmt* st : std::as_const(prepared_)) sqlite3_finalize(st);
  }
  void run() {
    sqlite3_exec(MainDb.handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const bench::BoundSql& s : statements_) {
      sqlite3_stmt* st = prepared_.value(s.sql);
      for (std::size_t i = 0; i < s.params.size(); ++i)
        dao::DatabaseImpl::bindValue(st, static_cast<int>(i) + 1, s.params[i]);
      bench::readRaw(st);
      sqlite3_clear_bindings(st);
    }
    sqlite3_exec(MainDb.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  }

 private:
  const std::vector<bench::BoundSql>& statements_;
  QHash<QString, sqlite3_stmt*> prepared_;
};

}  // namespace

constexpr char kUsage[] = "usage: bench_import1c [RUNS] [FILE]";

int main(int argc, char** argv) {
  bench::offscreenUnlessAsked();
  QApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage)) return *end;
  bench::registerProgram();
  int failures = 0;
  try {
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    const QString centre = bench::centreFile(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    const bench::BenchFolder folder;
    vb::ScriptedDialogs dialogs;
    bench::openMainDatabase(folder.copyOf(centre, QStringLiteral("server.yex")));
    const std::vector<Counterparty> elements = catalogue();

    const auto importRolledBack = [&] {
      dao::Transaction outer(MainDb);
      if (!LoadClients1C(elements, false).done) throw vb::Error(3000, QStringLiteral("the import was refused"));
    };
    std::vector<bench::BoundSql> statements;
    {
      dao::ScopedQueryHook hook([&](const dao::Database& db, const QString& sql, const dao::Params& params, bool) {
        if (db.handle() == MainDb.handle()) statements.push_back({sql, params});
      });
      importRolledBack();
    }
    RawImport raw(statements);
    raw.run();  // warms the page cache as the first import did
    std::vector<double> code, rawTimes;
    for (int i = 0; i < runs; ++i) {
      code.push_back(bench::timeMs(importRolledBack));
      rawTimes.push_back(bench::timeMs([&] { raw.run(); }));
    }
    const double c = bench::medianMs(code), r = bench::medianMs(rawTimes);
    const bool ok = c <= 3000 && c <= 1.5 * r;
    failures += ok ? 0 : 1;
    std::printf("%-52s %8zu statements %10.1f ms %10.1f ms raw %6.2f  %s\n", "50,000 elements imported (rolled back)",
                statements.size(), c, r, c / std::max(r, 0.001), ok ? "ok" : "ABOVE GOAL");
    Result<ClientsFrom1C> committed;
    const double once = bench::timeMs([&] { committed = LoadClients1C(elements, false); });
    failures += once <= 3000 ? 0 : 1;
    std::printf("%-52s %10.1f ms  groups %d clients %d kept %d  %s\n", "the same import committed", once,
                committed.value.groups, committed.value.clients, committed.value.kept, once <= 3000 ? "ok" : "ABOVE GOAL");
    MainDb.Close();
    MainDb = dao::Database();
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.description()));
    return 1;
  }
  std::printf("%d above their goals\n", failures);
  return failures == 0 ? 0 : 2;
}
