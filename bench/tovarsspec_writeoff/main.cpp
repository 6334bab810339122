// bench_tovarsspec_writeoff [RUNS] [FILE]
//
// A cartridge work done by a TovarsSpec writes its goods off the warehouse and records
// its works in one posting, and changing the work's TovarsSpec undoes it. This times
// both on a copy of the generated centre database (see CentreDatabase.h): a TovarsSpec
// of ten lines (eight goods, each received in two or three fresh batches that the line
// takes whole, and two works) written off into one work and undone RUNS times (200
// unless given), beside the same rows posted by hand-written SQLite statements, and the
// stock test that comes before the write-off. The centre's own batches are left alone:
// the goods are received fresh into a warehouse of the benchmark's own.
//
// Goals: write-off ≤ 5 ms median and ≤ 10 ms p95; undo ≤ 5 ms median; each ≤ 2× the
// hand-written posting; the stock test ≤ 1 ms. Each is measured twice: with every commit
// synced to the disk, as the program posts (a posting of one row by hand shows what the
// disk alone costs), and with the commits not synced, which leaves the postings' own
// work.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "CommandLine.h"
#include "ProgramStart.h"
#include "CentreDatabase.h"
#include "Clock.h"
#include "Database.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "SqliteInsert.h"
#include "Transaction.h"
#include "VbError.h"
#include "app/Catalogue.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "warehouse/SpecPosting.h"

namespace {

constexpr int kGoods = 8;
constexpr int kWorks = 2;

struct Setup {
  std::int32_t wh = 0;
  std::int32_t tovarsSpec = 0;
  std::int32_t work = 0;
};

std::int32_t lastId(const char* table) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Max(Id) FROM ") + QString::fromLatin1(table), dao::dbOpenSnapshot);
  return rs(0).Value().toLong();
}

void run(const QString& sql, const dao::Params& params = {}) { MainDb.Execute(sql, dao::dbFailOnError, params); }

// A warehouse of the benchmark's own with fresh batches of eight goods, a TovarsSpec
// of those goods and two works for a model, and a work on a card of that model.
Setup prepare() {
  Setup s;
  dao::Transaction tx(MainDb);
  run(QStringLiteral("INSERT INTO WH (Name) VALUES ('Склад замеров')"));
  s.wh = lastId("WH");
  run(QStringLiteral("INSERT INTO TovarsGroupe (Name, Category) VALUES ('Замеры: тонеры', 'Товар')"));
  const std::int32_t goodsGroup = lastId("TovarsGroupe");
  run(QStringLiteral("INSERT INTO TovarsGroupe (Name, Category) VALUES ('Замеры: работы', 'Работа')"));
  const std::int32_t workGroup = lastId("TovarsGroupe");
  const std::int32_t model = MainDb.OpenRecordset(QStringLiteral("SELECT Min(Id) FROM CartModels"), dao::dbOpenSnapshot)(0).Value().toLong();
  run(QStringLiteral("INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status, Price, PriceVK, Remark) "
                     "VALUES (?, 1, 99, 2, 0, 0, 'Замеры')"),
      {model});
  s.tovarsSpec = lastId("TovarsSpec");
  run(QStringLiteral("INSERT INTO WHInputT ([Date], WH, Id_Worker, Type, Sum, Remark) VALUES (#12/20/2020#, ?, 1, 3, 0, 'Замеры')"),
      {s.wh});
  const std::int32_t receipt = lastId("WHInputT");
  for (int i = 0; i < kGoods; ++i) {
    run(QStringLiteral("INSERT INTO Tovars (Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
                       "VALUES (?, ?, 1, 10, 0, 0, 15)"),
        {QStringLiteral("Замеры: деталь %1").arg(i + 1), goodsGroup});
    const std::int32_t item = lastId("Tovars");
    // Two or three batches of 2 each; the line takes them all.
    const int batches = 2 + i % 2;
    for (int b = 0; b < batches; ++b)
      run(QStringLiteral("INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Price, Sum, Closed) VALUES (?, ?, 2, 0, ?, ?, False)"),
          {receipt, item, 10.0 + b, 2 * (10.0 + b)});
    run(QStringLiteral("INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active, PriceOut) VALUES (?, ?, ?, 1, 25)"),
        {s.tovarsSpec, item, 2.0 * batches});
  }
  for (int i = 0; i < kWorks; ++i) {
    run(QStringLiteral("INSERT INTO Tovars (Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
                       "VALUES (?, ?, 1, 0, 0, 0, 300)"),
        {QStringLiteral("Замеры: работа %1").arg(i + 1), workGroup});
    run(QStringLiteral("INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active, PriceOut) VALUES (?, ?, 1, 1, 350)"),
        {s.tovarsSpec, lastId("Tovars")});
  }
  const std::int32_t card =
      MainDb.OpenRecordset(QStringLiteral("SELECT Min(ID) FROM CartCards WHERE Model = ?"), dao::dbOpenSnapshot, 0, {model})(0)
          .Value()
          .toLong();
  run(QStringLiteral("INSERT INTO CartCardsTable (Id_main, Spec, FirstDate, Worker, Client) VALUES (?, ?, #12/21/2020#, 1, 1)"),
      {card, s.tovarsSpec});
  s.work = lastId("CartCardsTable");
  tx.commit();
  return s;
}

// The same rows posted by hand: each goods line takes its item's open batches in the
// warehouse oldest first, marks each batch and adds its write-off row; each work line adds
// its work row. Undoing gives every row back and removes the works.
class HandWritten {
 public:
  HandWritten(sqlite3* h, const Setup& s) : h_(h), s_(s) {
    prepare(&lines_,
            "SELECT c.Id_tovar, c.QTY, c.PriceOut, g.Category, t.PriceSale FROM TovarSpecContent c JOIN Tovars t ON t.Id = "
            "c.Id_tovar JOIN TovarsGroupe g ON g.Id = t.Id_main WHERE c.Id_main = ?1 AND c.Active = 1 ORDER BY c.Id");
    prepare(&batches_,
            "SELECT i.Id, i.QTY, i.QTYout FROM WHInputT d JOIN WHInput i ON d.Id = i.Id_main WHERE i.Id_Tovar = ?1 AND "
            "i.Closed = 0 AND d.WH = ?2 ORDER BY d.Date, d.Id, i.Id");
    prepare(&take_, "UPDATE WHInput SET QTYout = ?1, Closed = ?2, DateClosed = ?3 WHERE Id = ?4");
    prepare(&row_, "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY, PriceOut) VALUES (?1, ?2, 2, ?3, ?4)");
    prepare(&workRow_, "INSERT INTO WorkOutput (Id_main, Type, Id_Tovar, QTY, Price, Sum, PriceOut) VALUES (?1, 2, ?2, ?3, ?4, ?5, ?6)");
    prepare(&rows_, "SELECT Id, Id_Input, QTY FROM WHOutput WHERE Id_main = ?1 AND Type = 2");
    prepare(&giveBack_, "UPDATE WHInput SET QTYout = QTYout - ?1, Closed = 0, DateClosed = NULL WHERE Id = ?2");
    prepare(&dropRow_, "DELETE FROM WHOutput WHERE Id = ?1");
    prepare(&dropWorks_, "DELETE FROM WorkOutput WHERE Id_main = ?1 AND Type = 2");
    prepare(&undated_, "UPDATE CartCardsTable SET WorkDate = NULL WHERE Id = ?1");
  }
  ~HandWritten() {
    for (sqlite3_stmt* st : {lines_, batches_, take_, row_, workRow_, rows_, giveBack_, dropRow_, dropWorks_, undated_}) sqlite3_finalize(st);
  }

  void writeOff() {
    exec("BEGIN IMMEDIATE");
    const QByteArray today = vb::Today().toStorageText().toUtf8();
    sqlite3_bind_int(lines_, 1, s_.tovarsSpec);
    while (sqlite3_step(lines_) == SQLITE_ROW) {
      const int item = sqlite3_column_int(lines_, 0);
      double need = sqlite3_column_double(lines_, 1);
      double priceOut = sqlite3_column_double(lines_, 2);
      const bool goods = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lines_, 3))) == QStringLiteral("Товар");
      if (!goods) {
        const double price = sqlite3_column_double(lines_, 4);
        bind(workRow_, {double(s_.work), double(item), need, price, price * need, priceOut});
        step(workRow_);
        continue;
      }
      sqlite3_bind_int(batches_, 1, item);
      sqlite3_bind_int(batches_, 2, s_.wh);
      while (need > 0 && sqlite3_step(batches_) == SQLITE_ROW) {
        const int batch = sqlite3_column_int(batches_, 0);
        const double qty = sqlite3_column_double(batches_, 1), out = sqlite3_column_double(batches_, 2);
        const double t = std::min(qty - out, need);
        const bool closed = out + t == qty;
        sqlite3_bind_double(take_, 1, out + t);
        sqlite3_bind_int(take_, 2, closed ? 1 : 0);
        if (closed) sqlite3_bind_text(take_, 3, today.constData(), static_cast<int>(today.size()), SQLITE_STATIC);
        else sqlite3_bind_null(take_, 3);
        sqlite3_bind_int(take_, 4, batch);
        step(take_);
        bind(row_, {double(s_.work), double(batch), t, priceOut});
        step(row_);
        priceOut = 0;
        need -= t;
      }
      sqlite3_reset(batches_);
    }
    sqlite3_reset(lines_);
    exec("COMMIT");
  }

  void undo() {
    exec("BEGIN IMMEDIATE");
    sqlite3_bind_int(rows_, 1, s_.work);
    while (sqlite3_step(rows_) == SQLITE_ROW) {
      const int id = sqlite3_column_int(rows_, 0), batch = sqlite3_column_int(rows_, 1);
      sqlite3_bind_double(giveBack_, 1, sqlite3_column_double(rows_, 2));
      sqlite3_bind_int(giveBack_, 2, batch);
      step(giveBack_);
      sqlite3_bind_int(dropRow_, 1, id);
      step(dropRow_);
    }
    sqlite3_reset(rows_);
    sqlite3_bind_int(dropWorks_, 1, s_.work);
    step(dropWorks_);
    sqlite3_bind_int(undated_, 1, s_.work);
    step(undated_);
    exec("COMMIT");
  }

 private:
  void prepare(sqlite3_stmt** st, const char* sql) {
    if (sqlite3_prepare_v2(h_, sql, -1, st, nullptr) != SQLITE_OK) throw vb::Error(3000, QString::fromUtf8(sqlite3_errmsg(h_)));
  }
  void exec(const char* sql) {
    if (sqlite3_exec(h_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw vb::Error(3000, QString::fromUtf8(sqlite3_errmsg(h_)));
  }
  static void bind(sqlite3_stmt* st, std::initializer_list<double> values) {
    int i = 1;
    for (double v : values) sqlite3_bind_double(st, i++, v);
  }
  void step(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) throw vb::Error(3000, QString::fromUtf8(sqlite3_errmsg(h_)));
  }

  sqlite3* h_;
  Setup s_;
  sqlite3_stmt *lines_ = nullptr, *batches_ = nullptr, *take_ = nullptr, *row_ = nullptr, *workRow_ = nullptr, *rows_ = nullptr,
               *giveBack_ = nullptr, *dropRow_ = nullptr, *dropWorks_ = nullptr, *undated_ = nullptr;
};

double ms(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Figures {
  double median = 0, p95 = 0;
};
Figures figures(std::vector<double> t) {
  std::sort(t.begin(), t.end());
  return {t[t.size() / 2], t[std::min(t.size() - 1, t.size() * 95 / 100)]};
}

// Every write-off row of the work and every batch of the warehouse, to check that the
// two postings write the same.
QStringList ledgerOf(const Setup& s) {
  QStringList out;
  dao::Recordset rows = MainDb.OpenRecordset(
      QStringLiteral("SELECT Id_Input, QTY, PriceOut FROM WHOutput WHERE Id_main = ? AND Type = 2 ORDER BY Id_Input"),
      dao::dbOpenSnapshot, 0, {s.work});
  for (; !rows.Eof(); rows.MoveNext())
    out << rows(0).Value().toString() + u'|' + rows(1).Value().toString() + u'|' + rows(2).Value().toString();
  dao::Recordset batches = MainDb.OpenRecordset(
      QStringLiteral("SELECT WHInput.Id, WHInput.QTYout, WHInput.Closed FROM WHInputT INNER JOIN WHInput ON WHInputT.Id = "
                     "WHInput.Id_main WHERE WHInputT.WH = ? ORDER BY WHInput.Id"),
      dao::dbOpenSnapshot, 0, {s.wh});
  for (; !batches.Eof(); batches.MoveNext())
    out << batches(0).Value().toString() + u'|' + batches(1).Value().toString() + u'|' + batches(2).Value().toString();
  dao::Recordset works = MainDb.OpenRecordset(
      QStringLiteral("SELECT Id_Tovar, QTY, Price, Sum, PriceOut FROM WorkOutput WHERE Id_main = ? ORDER BY Id_Tovar"),
      dao::dbOpenSnapshot, 0, {s.work});
  for (; !works.Eof(); works.MoveNext()) out << works(0).Value().toString() + u'|' + works(4).Value().toString();
  return out;
}

// Times RUNS rounds of the stock test, the write-off and its undoing, and the same rows
// posted by hand; prints the medians and 95th percentiles against the goals, and the
// floor of the disk: a posting of one row by hand.
void measure(const Setup& s, HandWritten& hand, int runs, const char* mode) {
  std::vector<double> test, writeOff, undo, handWriteOff, handUndo, floor;
  sqlite3* h = MainDb.handle();
  for (int i = 0; i < runs; ++i) {
    test.push_back(ms([&] {
      if (warehouse::specpost::stockTest(s.tovarsSpec, s.wh) != QLatin1String("YES")) throw vb::Error(3000, QStringLiteral("Short of stock"));
    }));
    writeOff.push_back(ms([&] {
      if (!warehouse::specpost::writeOffSpec(s.tovarsSpec, s.work, s.wh)) throw vb::Error(3000, QStringLiteral("The write-off was refused"));
    }));
    undo.push_back(ms([&] { warehouse::specpost::undoSpec(s.work, false); }));
    handWriteOff.push_back(ms([&] { hand.writeOff(); }));
    handUndo.push_back(ms([&] { hand.undo(); }));
    const QByteArray one = QStringLiteral("BEGIN IMMEDIATE; UPDATE CartCardsTable SET Remark = 'замер %1' WHERE Id = %2; COMMIT")
                               .arg(i)
                               .arg(s.work)
                               .toUtf8();
    floor.push_back(ms([&] { sqlite3_exec(h, one.constData(), nullptr, nullptr, nullptr); }));
  }
  const Figures t = figures(test), w = figures(writeOff), u = figures(undo), hw = figures(handWriteOff), hu = figures(handUndo),
                f = figures(floor);
  std::printf("\n%s (a posting of one row by hand: %.3f ms)\n", mode, f.median);
  std::printf("%-12s %10s %10s %16s %12s\n", "", "median ms", "p95 ms", "by hand (med)", "ratio (med)");
  std::printf("%-12s %10.3f %10.3f %16.3f %12.2f   goal ≤ 5 / ≤ 10 ms, ≤ 2×\n", "write-off", w.median, w.p95, hw.median,
              w.median / hw.median);
  std::printf("%-12s %10.3f %10.3f %16.3f %12.2f   goal ≤ 5 ms, ≤ 2×\n", "undo", u.median, u.p95, hu.median, u.median / hu.median);
  std::printf("%-12s %10.3f %10.3f %16s %12s   goal ≤ 1 ms\n", "stock test", t.median, t.p95, "", "");
  const bool times = w.median <= 5 && w.p95 <= 10 && u.median <= 5 && t.median <= 1;
  const bool ratios = w.median <= 2 * hw.median && u.median <= 2 * hu.median;
  std::printf("times %s, ratios %s\n", times ? "met" : "NOT met", ratios ? "met" : "NOT met");
}

}  // namespace

constexpr char kUsage[] = "usage: bench_tovarsspec_writeoff [RUNS] [FILE]";

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage)) return *end;
  ConnectSchemaConversions();
  const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 200;
  try {
    const QString centre = argc > 2 ? QString::fromLocal8Bit(argv[2]) : bench::ensureCentreDatabase(bench::defaultCentreDatabasePath());
    const bench::BenchFolder folder;
    vb::ScriptedDialogs dialogs;  // the postings ask nothing; a question fails the run
    const QString path = folder.copyOf(centre, QStringLiteral("server.yex"));
    bench::openMainDatabase(path);
    SetParTotal(24, QStringLiteral("1"));
    const Setup s = prepare();

    // Both ways must write the same rows.
    if (!warehouse::specpost::writeOffSpec(s.tovarsSpec, s.work, s.wh)) throw vb::Error(3000, QStringLiteral("The write-off was refused"));
    const QStringList engine = ledgerOf(s);
    warehouse::specpost::undoSpec(s.work, false);
    HandWritten hand(MainDb.handle(), s);
    hand.writeOff();
    const QStringList byHand = ledgerOf(s);
    hand.undo();
    if (engine != byHand) {
      std::fprintf(stderr, "The two postings differ:\n%s\n--\n%s\n", qPrintable(engine.join(u'\n')), qPrintable(byHand.join(u'\n')));
      return 1;
    }

    std::printf("database %s, a TovarsSpec of %d goods lines (%d batches) and %d works, %d runs each\n", qPrintable(centre),
                kGoods, kGoods / 2 * 5, kWorks, runs);
    // As the program posts: every commit waits for the disk. Then the postings' own work
    // apart from the disk: the commits are not synced.
    measure(s, hand, runs, "commits synced to the disk, as the program posts");
    sqlite3_exec(MainDb.handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    measure(s, hand, runs, "commits not synced: the postings' own work");
    if (!dialogs.messages().empty()) {
      std::fprintf(stderr, "A posting said: %s\n", qPrintable(dialogs.messages().front().prompt));
      return 1;
    }
    MainDb.Close();
    MainDb = dao::Database();
    SettingsDb.Close();
    SettingsDb = dao::Database();
    return 0;
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.text()));
    return 1;
  }
}
