// bench_data_layer [FILE]
//
// Reads journal-shaped queries over a month of works through the data layer (a
// snapshot stepped to the end, every field read as a Variant, as the grid filler
// does) and through raw SQLite running the very SQL the layer translated to (every
// column read by its storage class), and prints the times and their ratio. The goal
// for reading a month of rows is a ratio of at most 1.2.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>

#include "BenchDatabase.h"
#include "CommandLine.h"
#include "Database.h"
#include "Recordset.h"
#include "Stopwatch.h"
#include "VbError.h"

namespace {

struct Query {
  const char* name;
  const char* sql;
};

// The SQL is in the Access dialect, with dates as #month/day/year#, and passes through the data
// layer's translation before SQLite sees it. The upper bound names the last second of the month,
// since a bare date would stand for midnight and drop the works of the 31st. The first two queries
// add joins and sorting; the third reads one table, which leaves mostly the cost of the layer for
// each row.
const Query kQueries[] = {
    {"month of works by client name",
     "SELECT CartCards.Id, CartCards.BarCode, CartCardsTable.Id, CartManuf.Name, CartType.Name, CartModels.Name, Clients.Name, "
     "ClientsGroupe.Color, CartCardsTable.FirstDate, Workers.Name, CartCardsTable.LastDate, CartCards.Eternal "
     "FROM ClientsGroupe RIGHT JOIN ((((CartModels INNER JOIN CartCards ON CartModels.Id = CartCards.Model) INNER JOIN CartType "
     "ON CartModels.Type = CartType.Id) INNER JOIN CartManuf ON CartModels.Manuf = CartManuf.Id) INNER JOIN ((CartCardsTable "
     "LEFT JOIN Workers ON CartCardsTable.Worker = Workers.Id) LEFT JOIN Clients ON CartCardsTable.Client = Clients.ID) ON "
     "CartCards.ID = CartCardsTable.Id_main) ON ClientsGroupe.Id = Clients.Id_main "
     "WHERE CartCardsTable.FirstDate Between #03/01/2025# And #03/31/2025 23:59:59# ORDER BY Clients.Name"},
    {"cartridge journal (other users' view)",
     "SELECT CartCards.ID, CartCards.BarCode, CartCardsTable.Id, CartManuf.Name, CartCardsTable.Id_actT, CartType.Name, "
     "CartModels.Id, CartModels.Name, Clients.ID, ClientsGroupe.Color, Clients.Name, Format(CartCardsTable.FirstDate,'dd.mm.yyyy "
     "hh:nn'), Workers.Id, Format(CartCardsTable.WorkDate,'dd.mm.yyyy hh:nn') AS DW, TovarsSpecType.Color, [TovarsSpecType].[Name] "
     "& ' #' & [TovarsSpec].[Version] AS Spec, Format(CartCardsTable.LastDate,'dd.mm.yyyy hh:nn'), Workers.Name, CartCards.Remark, "
     "CartCardsTable.Id_actT, CartCards.Eternal FROM ClientsGroupe RIGHT JOIN ((((CartModels RIGHT JOIN CartCards ON "
     "CartModels.Id = CartCards.Model) LEFT JOIN CartType ON CartModels.Type = CartType.Id) LEFT JOIN CartManuf ON "
     "CartModels.Manuf = CartManuf.Id) INNER JOIN (((CartCardsTable LEFT JOIN (TovarsSpecType RIGHT JOIN TovarsSpec ON "
     "TovarsSpecType.Id = TovarsSpec.Id_type) ON CartCardsTable.Spec = TovarsSpec.Id) LEFT JOIN Workers ON CartCardsTable.Worker "
     "= Workers.Id) LEFT JOIN Clients ON CartCardsTable.Client = Clients.ID) ON CartCards.ID = CartCardsTable.Id_main) ON "
     "ClientsGroupe.Id = Clients.Id_main WHERE CartCardsTable.FirstDate Between #03/01/2025# And #03/31/2025 23:59:59# "
     "ORDER BY CartCards.BarCode"},
    {"month of works, plain",
     "SELECT CartCardsTable.Id, CartCardsTable.Id_main, CartCardsTable.FirstDate, CartCardsTable.LastDate, CartCardsTable.Worker "
     "FROM CartCardsTable WHERE CartCardsTable.FirstDate Between #03/01/2025# And #03/31/2025 23:59:59#"},
};

// The timed side of the data layer. Opening the recordset happens in here, so its cost is counted
// in each run, whereas the raw statement is prepared once outside the timing.
long long readThroughLayer(dao::Database& db, const char* sql) {
  long long n = 0;
  dao::Recordset rs = db.OpenRecordset(QString::fromUtf8(sql), dao::dbOpenSnapshot);
  const int fields = rs.FieldCount();
  for (; !rs.Eof(); rs.MoveNext()) {
    for (int i = 0; i < fields; ++i) {
      const vb::Variant v = rs.Fields(i).Value();
      // The sum makes use of each value read and is not a row count: a row holding a text of four
      // characters, a number and a Null adds 4 + 1 + 1 = 6.
      n += v.isString() ? v.stringRef().size() : 1;
    }
  }
  return n;
}

// Steps a prepared statement to its end and adds one for each column whatever it holds, so 200
// rows of 5 columns give 1000. The total therefore differs from that of readThroughLayer(), and
// the two are not meant to be compared.
long long readRaw(sqlite3_stmt* st) {
  long long n = 0;
  const int columns = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int i = 0; i < columns; ++i) {
      // The storage class is asked before the value is fetched, because a fetch of another type
      // may convert the value and leave the class undefined. Nulls and blobs are counted without a
      // fetch.
      switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: n += sqlite3_column_int64(st, i) != 0 ? 1 : 1; break;
        case SQLITE_FLOAT: n += sqlite3_column_double(st, i) != 0 ? 1 : 1; break;
        case SQLITE_TEXT: sqlite3_column_text(st, i); n += sqlite3_column_bytes(st, i) > 0 ? 1 : 1; break;
        default: n += 1; break;
      }
    }
  }
  // Without the reset the statement would stay at its end instead of being ready for the next
  // timed run.
  sqlite3_reset(st);
  return n;
}

}  // namespace

constexpr char kUsage[] = "usage: bench_data_layer [FILE]";

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage)) return *end;
  // With no argument the database is looked for beside the executable, not in the current folder.
  const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir(QCoreApplication::applicationDirPath()).filePath("karvo_bench.db");
  try {
    bench::ensureBenchDatabase(path);
    dao::Database db = dao::OpenDatabase(path);
    std::printf("%-40s %8s %10s %10s %6s\n", "query", "rows", "layer ms", "raw ms", "ratio");
    for (const Query& q : kQueries) {
      // Translated from the same text that the layer is given below, so both sides run the same
      // SQL and the ratio shows only what the layer adds.
      const QByteArray translated = db.translatedSql(QString::fromUtf8(q.sql));
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db.handle(), translated.constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", q.name, sqlite3_errmsg(db.handle()));
        return 1;
      }
      readRaw(st);  // warm the page cache for both
      long long rows = 0;
      {
        dao::Recordset rs = db.OpenRecordset(QString::fromUtf8(q.sql), dao::dbOpenSnapshot);
        // A DAO recordset is sure of its RecordCount only once the last record has been visited.
        // This is done apart from the timed runs, so the count costs them nothing.
        rs.MoveLast();
        rows = rs.RecordCount();
      }
      // Layer and raw runs alternate, so a busy machine slows both alike; the best of each counts.
      double layer = 1e300, raw = 1e300;
      for (int run = 0; run < 9; ++run) {
        layer = std::min(layer, bench::bestOfMs(1, [&] { readThroughLayer(db, q.sql); }));
        raw = std::min(raw, bench::bestOfMs(1, [&] { readRaw(st); }));
      }
      // Each statement is finalized before the next query is prepared, and so before db goes out
      // of scope with its connection.
      sqlite3_finalize(st);
      // With 12.0 ms for the layer and 10.0 raw, the line ends in 1.20. The ratio is only printed:
      // it does not change the exit code, which is 1 for errors alone.
      std::printf("%-40s %8lld %10.1f %10.1f %6.2f\n", q.name, rows, layer, raw, layer / raw);
    }
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
