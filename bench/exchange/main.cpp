// bench_exchange [FILE]
//
// The web exchange on a copy of the generated centre database (see CentreDatabase.h),
// against the test web server of the tests (tests/support/web_test_server.py, over TLS on
// this machine):
//
// - nothing changed: the whole exchange, and its steps' queries run raw;
// - 10,000 cartridge cards and 30,000 works changed: the whole exchange; the same
//   requests replayed alone over one connection (the server's and the network's part);
//   the program's own part as the difference; the steps' queries through the data layer
//   against the same queries raw;
// - a log of 1,000 cartridge look-ups stored, against one raw pass over the cards'
//   barcodes.
//
// Goals: nothing changed, the queries ≤ 50 ms; the changed rows, the program's own part
// ≤ 1.5 s, its queries ≤ 1.5× raw, the whole exchange ≤ 3 s; the log ≤ 1 s.
#include <sqlite3.h>

#include <QApplication>
#include <cstdio>
#include <vector>

#include "CentreDatabase.h"
#include "CommandLine.h"
#include "Dialogs.h"
#include "HTTPClass.h"
#include "LoaderVsRaw.h"
#include "ProgramStart.h"
#include "QueryHook.h"
#include "VbError.h"
#include "WebTestServer.h"
#include "exchange/PageViewLog.h"
#include "exchange/WebExchange.h"
#include "exchange/WebServer.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace {

// Raised by line() and ratio() for each figure over its goal; main() makes the exit code from it.
int failures = 0;

// A time equal to the goal still passes: 50.0 ms against 50 is ok, 50.1 is counted as a failure.
void line(const char* what, double ms, double goalMs) {
  const bool ok = ms <= goalMs;
  if (!ok) ++failures;
  std::printf("%-62s %10.1f ms  (goal %6.0f)  %s\n", what, ms, goalMs, ok ? "ok" : "ABOVE GOAL");
  std::fflush(stdout);
}

// Raw times under 1 ms pass whatever the ratio, as it says little at that size. Otherwise 30 ms
// against 20 is 1.50 and ok, while 31 against 20 is 1.55 and counted. The floor in the divisor
// keeps a raw time of zero from dividing.
void ratio(const char* what, double code, double raw) {
  const double r = code / std::max(raw, 0.001);
  const bool ok = raw < 1 || r <= 1.5;
  if (!ok) ++failures;
  std::printf("%-62s %10.1f ms  raw %8.1f ms  ratio %5.2f  %s\n", what, code, raw, r, ok ? "ok" : "ABOVE GOAL");
  std::fflush(stdout);
}

// Runs SQL on the main connection without going through the data layer. The message belongs to
// SQLite, so it is copied into a QString before it is freed and thrown. The result is the number
// of rows changed by the last completed INSERT, UPDATE or DELETE.
long long rawExec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(MainDb.handle(), sql, nullptr, nullptr, &err) != SQLITE_OK) {
    const QString e = QString::fromUtf8(err);
    sqlite3_free(err);
    throw vb::Error(3000, e);
  }
  return sqlite3_changes(MainDb.handle());
}

// The largest value in the listed Synh columns, taken as the maximum of each column's maximum.
// SQL's max() passes over nulls, and if there is no value at all the outer null is read as 0.
long long highestMark() {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(MainDb.handle(),
                     "SELECT max(m) FROM (SELECT max(SynhAdd) m FROM CartCards UNION ALL SELECT max(SynhUpd) FROM CartCards "
                     "UNION ALL SELECT max(SynhAdd) FROM CartCardsTable UNION ALL SELECT max(SynhUpd) FROM CartCardsTable "
                     "UNION ALL SELECT max(SynhAdd) FROM AppRepair UNION ALL SELECT max(SynhUpd) FROM AppRepair "
                     "UNION ALL SELECT max(SynhAdd) FROM AppCards UNION ALL SELECT max(SynhUpd) FROM AppCards "
                     "UNION ALL SELECT max(SynhDel) FROM DocsDelete UNION ALL SELECT max(SynhAdd) FROM CartModels "
                     "UNION ALL SELECT max(SynhUpd) FROM CartModels UNION ALL SELECT max(SynhAdd) FROM AppModels "
                     "UNION ALL SELECT max(SynhUpd) FROM AppModels UNION ALL SELECT max(SynhAdd) FROM AppState "
                     "UNION ALL SELECT max(SynhUpd) FROM AppState)",
                     -1, &st, nullptr);
  sqlite3_step(st);
  const long long m = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return m;
}

// The exchange's read queries, caught by the data layer's hook.
std::vector<bench::BoundSql> exchangeQueries(double& wholeMs) {
  std::vector<bench::BoundSql> caught;
  // The hook stays in place for the whole timed exchange, so copying the caught queries is part of
  // wholeMs. Queries on other connections, action queries and SQL without the exact letters Synh
  // are passed over.
  dao::ScopedQueryHook hook([&](const dao::Database& db, const QString& sql, const dao::Params& params, bool action) {
    if (db.handle() == MainDb.handle() && !action && (sql.contains(QLatin1String("Synh")))) caught.push_back({sql, params});
  });
  wholeMs = bench::timeMs([] { SynhroWithInetServer(true); });
  return caught;
}

// Sums the best time of each query, not the best total: runs of 4, 3 and 5 ms for one query and 2,
// 2 and 1 ms for another give 3 + 1 = 4 ms. Preparing and binding happen in the RawQuery
// constructor, outside the timing.
double rawQueries(const std::vector<bench::BoundSql>& queries) {
  double total = 0;
  for (const auto& q : queries) {
    bench::RawQuery raw(q);
    total += bench::bestOfMs(3, [&] { raw.run(); });
  }
  return total;
}

// The counterpart of rawQueries(), summed in the same way. Opening the recordset is inside the
// timed part here, and each field is read so that the layer has to deliver its value.
double dataLayerQueries(const std::vector<bench::BoundSql>& queries) {
  double total = 0;
  for (const auto& q : queries)
    total += bench::bestOfMs(3, [&] {
      dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
      for (; !rs.Eof(); rs.MoveNext())
        for (int i = 0; i < rs.FieldCount(); ++i) rs.Fields(i).Value();
    });
  return total;
}

}  // namespace

constexpr char kUsage[] = "usage: bench_exchange [FILE]";

int main(int argc, char** argv) {
  bench::offscreenUnlessAsked();
  QApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage)) return *end;
  bench::registerProgram();
  try {
    const QString centre = bench::centreFile(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    const bench::BenchFolder folder;
    vb::ScriptedDialogs dialogs;
    // The updates below change the file, so they are made on a copy and the generated centre
    // database stays fit for the next run.
    const QString path = folder.copyOf(centre, QStringLiteral("server.yex"));
    bench::openMainDatabase(path);
    testutils::WebTestServer server;
    // Has to come before the first exchange, which would otherwise go to whatever address was set
    // before.
    WWWServer = server.address();
    const long long top = highestMark();
    const QString start = QString::number(top);

    // Nothing changed.
    SetParTotal(30, start);
    // The parameter is put back to the same mark after this run, so that the timed exchange starts
    // from where the warming one did.
    SynhroWithInetServer(true);  // warms the page cache
    SetParTotal(30, start);
    double whole = 0;
    const auto quiet = exchangeQueries(whole);
    std::printf("nothing changed: the whole exchange %.1f ms (two page-view requests included)\n", whole);
    line("nothing changed: the steps' queries raw", rawQueries(quiet), 50);
    line("nothing changed: the steps' queries through the data layer", dataLayerQueries(quiet), 50);

    // 10,000 cards and 30,000 works changed.
    const QByteArray mark = QByteArray::number(top + 1);
    // Takes the cards with the highest IDs. A null or empty BarCode fails the length test, and a
    // file with fewer such cards changes fewer rows.
    rawExec(("UPDATE CartCards SET SynhUpd = " + mark +
             " WHERE ID IN (SELECT ID FROM CartCards WHERE length(BarCode) > 0 ORDER BY ID DESC LIMIT 10000)")
                .constData());
    rawExec(("UPDATE CartCardsTable SET SynhUpd = " + mark +
             " WHERE Id IN (SELECT CartCardsTable.Id FROM CartCardsTable JOIN CartCards ON CartCards.ID = CartCardsTable.Id_main "
             "WHERE length(CartCards.BarCode) > 0 ORDER BY CartCardsTable.Id DESC LIMIT 30000)")
                .constData());
    SetParTotal(30, start);
    server.reset();
    const auto busy = exchangeQueries(whole);
    // Taken by value before the replay, which goes to the same server and must not lengthen the
    // list it is walking through.
    const auto requests = server.requests();
    // The same requests alone, over one connection.
    HTTPClass http;
    http.OpenHTTP(server.address(), 80, QString(), QString());
    const double replay = bench::timeMs([&] {
      for (const auto& r : requests) {
        // Cleared before each request, so that fields of the one before are not sent along.
        http.DeleteFields();
        for (const auto& [n, v] : r.fields) http.setFIELDS(n, v);
        QString method = r.method;
        http.SendRequest(r.path, method, QString(), true);
      }
    });
    http.CloseHTTP();
    std::printf("10,000 cards and 30,000 works: %zu requests; replayed alone %.1f ms\n", requests.size(), replay);
    line("10,000 cards and 30,000 works: the whole exchange", whole, 3000);
    // The replay stands for the server's and the network's share: a whole exchange of 2600 ms with
    // a replay of 1400 leaves 1200 ms, within the goal.
    line("10,000 cards and 30,000 works: the program's own part", whole - replay, 1500);
    ratio("10,000 cards and 30,000 works: the steps' queries", dataLayerQueries(busy), rawQueries(busy));

    // A log of 1,000 cartridge look-ups.
    QString log;
    {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(MainDb.handle(),
                         "SELECT BarCode FROM CartCards WHERE length(BarCode) > 7 ORDER BY (ID * 7919) % 100003 LIMIT 1000", -1,
                         &st, nullptr);
      long long id = 900000000;
      while (sqlite3_step(st) == SQLITE_ROW) {
        const QString code = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        // Raised before use, so the first record has 900000001 and minute 01. The remainders keep
        // the minute within 00 to 59 and the last two address numbers below 250 and 200.
        ++id;
        log += QStringLiteral("%1|14.12.2026 10:%2:00|%3|10.0.%4.%5$")
                   .arg(id)
                   .arg(id % 60, 2, 10, QChar(u'0'))
                   .arg(code.right(7))
                   .arg(id % 250)
                   .arg(id % 200);
      }
      sqlite3_finalize(st);
    }
    std::int32_t stored = 0;
    const double logMs = bench::timeMs([&] { stored = SetLogDataCart(log); });
    sqlite3_stmt* pass = nullptr;
    sqlite3_prepare_v2(MainDb.handle(), "SELECT ID, BarCode FROM CartCards WHERE BarCode IS NOT NULL ORDER BY ID", -1, &pass,
                       nullptr);
    // A yardstick printed beside the log's time; only the storing of the log is held to a goal.
    const double passMs = bench::bestOfMs(3, [&] { bench::readRaw(pass); });
    sqlite3_finalize(pass);
    std::printf("a log of 1,000 look-ups: %d stored; one raw pass over the cards' barcodes %.1f ms\n", stored, passMs);
    line("a log of 1,000 cartridge look-ups stored", logMs, 1000);
    // MainDb is global and would outlast this block. It is closed while the scratch folder holding
    // its file still exists, and no connection is left for the program's end.
    MainDb.Close();
    MainDb = dao::Database();
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.description()));
    return 1;
  }
  std::printf("%d above their goals\n", failures);
  // Exit code 2 means that figures missed their goals, as distinct from 1 for an error that
  // stopped the run.
  return failures == 0 ? 0 : 2;
}
