// bench_catalogue [FILE]
//
// The goods catalogue's lists on the generated centre database (see CentreDatabase.h)
// and on a copy of it grown to 30,000 goods, each through the program's own loader
// (the query through the data layer, the grid filled) against raw SQLite running the
// very SQL the data layer translates it to, with the same bound values, every row
// stepped and every column read:
//   - the goods tab of the largest group (frmSetupGoods): at most 1.5 times the raw
//     query and under 100 ms;
//   - the goods search control with one, two and three words and by barcode: at most
//     1.5 times and under 50 ms;
//   - the history of the batch with the longest chain of transfers (frmHistory, the
//     dialog filling row by row): under 200 ms;
//   - tracing the last batch of that chain back to its first (clsParty.PartyParent).
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "CommandLine.h"
#include "ProgramStart.h"
#include "CentreDatabase.h"
#include "DatabaseImpl.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Recordset.h"
#include "Form.h"
#include "SqliteInsert.h"
#include "LoaderVsRaw.h"
#include "RawRead.h"
#include "Stopwatch.h"
#include "TextBox.h"
#include "VbError.h"
#include "app/Catalogue.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "ComRegistry.h"
#include "foundation/ui/Controls.h"
#include "warehouse/BatchHistory.h"
#include "warehouse/GoodsCatalogue.h"
#include "warehouse/GoodsSearch.h"
#include "warehouse/clsParty.h"
#include "warehouse/windows/SeekTovar.h"
#include "warehouse/windows/frmHistory.h"
#include "warehouse/windows/frmSetupGoods.h"

namespace {

using bench::BoundSql;
using bench::measure;
using Result = bench::LoaderVsRaw;

int failures = 0;

void report(const char* what, const Result& r, double goalMs, double goalRatio) {
  const double ratio = r.loader / std::max(r.raw, 0.001);
  const bool ok = r.loader < goalMs && (goalRatio <= 0 || ratio <= goalRatio);
  if (!ok) ++failures;
  std::printf("%-44s %8lld %10.2f %10.2f %7.2f  %s\n", what, r.rows, r.loader, r.raw, ratio, ok ? "ok" : "ABOVE GOAL");
  std::fflush(stdout);
}

// The goods tab of the group holding the most goods.
void goodsTab(const char* database) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Tovars.Id_main, TovarsGroupe.Name, Count(*) FROM Tovars INNER JOIN TovarsGroupe ON Tovars.Id_main = "
                     "TovarsGroupe.Id GROUP BY Tovars.Id_main, TovarsGroupe.Name ORDER BY Count(*) DESC"),
      dao::dbOpenSnapshot);
  const std::int32_t group = rs(0).Value().toLong();
  SetPar(7, QString::number(group));
  SetPar(8, rs(1).Value().toString());
  rs.Close();
  OpenTab = frmSetupGoods::kGoods;
  frmSetupGoods& f = vb::Forms::get<frmSetupGoods>();
  const warehouse::GoodsCatalogue::Query q = warehouse::GoodsCatalogue::Goods(group);
  const Result r = measure([&] { f.LoadToFormGoods(); }, {q.sql, q.params});
  report(qPrintable(QStringLiteral("%1: goods tab of group %2").arg(QString::fromUtf8(database)).arg(group)), r, 100, 1.5);
  f.Unload();
}

// A host keeping the search control as its hosts do.
class frmBenchHost : public vb::Form {
 public:
  static constexpr auto FormName = "frmBenchHost";
  frmBenchHost() : Form(QString::fromLatin1(FormName)) {
    stWork = new SeekTovar(client());
    stWork->Move(0, 0, 9000, 6000);
  }
  SeekTovar* stWork;
};

void searches(const char* database, const QStringList& words, const QString& barCode) {
  auto* host = new frmBenchHost();
  vb::Forms::load(host);
  SeekTovar* st = host->stWork;
  const char* counts[] = {"one word", "two words", "three words"};
  for (int n = 1; n <= 3; ++n) {
    const QString typed = QStringList(words.mid(0, n)).join(u' ');
    st->txtSeek->setText(typed);
    const Result r = measure([&] { st->FillSeek(false); }, {GoodsSearchByWords(typed)->sql, GoodsSearchByWords(typed)->params});
    report(qPrintable(QStringLiteral("%1: search, %2 (%3)").arg(QString::fromUtf8(database), QString::fromUtf8(counts[n - 1]), typed)),
           r, 50, 1.5);
  }
  st->txBarCode->setText(barCode);
  const Result r = measure([&] { st->FillSeek(true); }, {GoodsSearchByBarCode(barCode)->sql, GoodsSearchByBarCode(barCode)->params});
  report(qPrintable(QStringLiteral("%1: search by barcode").arg(QString::fromUtf8(database))), r, 50, 1.5);
  host->Unload();
}

// The batch whose transfers reach deepest, and the last batch of that chain.
std::pair<std::int32_t, std::int32_t> longestChain(int& depth) {
  std::map<std::int32_t, std::vector<std::int32_t>> made;
  std::set<std::int32_t> targets;
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Id_Input, Id_InputNew FROM WHOutput WHERE Type = 4 AND Id_InputNew <> Id_Input"), dao::dbOpenSnapshot);
  for (; !rs.Eof(); rs.MoveNext()) {
    made[rs(0).Value().toLong()].push_back(rs(1).Value().toLong());
    targets.insert(rs(1).Value().toLong());
  }
  std::map<std::int32_t, std::pair<int, std::int32_t>> memo;  // depth and deepest leaf
  std::function<std::pair<int, std::int32_t>(std::int32_t, std::set<std::int32_t>&)> walk =
      [&](std::int32_t b, std::set<std::int32_t>& path) -> std::pair<int, std::int32_t> {
    if (auto it = memo.find(b); it != memo.end()) return it->second;
    std::pair<int, std::int32_t> best{0, b};
    path.insert(b);
    for (std::int32_t next : made[b]) {
      if (path.count(next)) continue;
      auto below = walk(next, path);
      if (below.first + 1 > best.first) best = {below.first + 1, below.second};
    }
    path.erase(b);
    memo[b] = best;
    return best;
  };
  std::pair<std::int32_t, std::int32_t> chain{0, 0};
  depth = -1;
  for (const auto& [root, children] : made) {
    if (targets.count(root)) continue;
    std::set<std::int32_t> path;
    const auto d = walk(root, path);
    if (d.first > depth) {
      depth = d.first;
      chain = {root, d.second};
    }
  }
  return chain;
}

void history() {
  int depth = 0;
  const auto [first, last] = longestChain(depth);
  if (first == 0) {
    std::printf("history: no transfer chain in this database\n");
    return;
  }
  long long rows = 0;
  HistoryParty = first;
  const double ms = bench::bestOfMs(3, [&] {
    frmHistory& f = vb::Forms::get<frmHistory>();
    rows = f.fgrWork->Rows() - 1;
    f.Unload();
  });
  const bool ok = ms < 200;
  if (!ok) ++failures;
  std::printf("%-44s %8lld %10.2f %10s %7s  %s\n",
              qPrintable(QStringLiteral("history of batch %1 (%2 transfers deep)").arg(first).arg(depth)), rows, ms, "-", "-",
              ok ? "ok" : "ABOVE GOAL");
  long long walked = 0;
  const double walk = bench::bestOfMs(3, [&, first = first] {
    walked = 0;
    BatchHistory::Walk(first, [&](const BatchHistoryRow&) { return ++walked > 0; });
  });
  std::printf("%-44s %8lld %10.2f\n", "  of which its queries", walked, walk);
  const double parent = bench::bestOfMs(5, [&, last = last] { clsParty().PartyParent(last); });
  std::printf("%-44s %8s %10.2f\n", qPrintable(QStringLiteral("first batch of batch %1").arg(last)), "", parent);
}

// Grows the database's catalogue to 30,000 goods with names of several words and a
// barcode each.
void growCatalogue() {
  sqlite3* h = MainDb.handle();
  sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
  bench::Insert ins(h, "INSERT INTO Tovars (Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale, BarCode) "
                       "VALUES (?1, ?2, 1, 10, 0, 3, 14, ?3)");
  const char* kinds[] = {"Тонер", "Барабан", "Чип", "Ракель", "Вал", "Лезвие", "Фотобарабан", "Шестерня"};
  const char* makers[] = {"HP", "Canon", "Samsung", "Xerox", "Brother", "Kyocera", "Ricoh", "Lexmark"};
  const char* colours[] = {"черный", "голубой", "пурпурный", "желтый"};
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Tovars"), dao::dbOpenSnapshot);
  const int have = rs(0).Value().toLong();
  rs.Close();
  for (int i = have + 1; i <= 30000; ++i) {
    const QString name = QStringLiteral("%1 %2 %3 %4").arg(QString::fromUtf8(kinds[i % 8]), QString::fromUtf8(makers[(i / 8) % 8]),
                                                          QString::fromUtf8(colours[(i / 64) % 4]))
                             .arg(1000 + i % 997);
    ins.text(1, name).num(2, 1 + i % 12).text(3, QStringLiteral("46%1").arg(1000000 + i)).run();
  }
  sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

}  // namespace

constexpr char kUsage[] = "usage: bench_catalogue [FILE]";

int main(int argc, char** argv) {
  bench::offscreenUnlessAsked();
  QApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage)) return *end;
  bench::registerProgram();
  QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  try {
    path = bench::centreFile(path);

    const bench::BenchFolder folder;
    // The catalogue holds the control library's combo box: registered as the
    // installation registers it.
    folder.registerControls();
    vb::ScriptedDialogs dialogs;
    std::printf("%-44s %8s %10s %10s %7s\n", "list", "rows", "loader ms", "raw ms", "ratio");

    bench::openMainDatabase(path);
    goodsTab("centre");
    searches("centre", {QStringLiteral("деталь"), QStringLiteral("№1"), QStringLiteral("1")}, QStringLiteral("4600000000001"));
    history();
    MainDb.Close();

    // The same searches on a copy grown to 30,000 goods.
    const QString grown = folder.filePath(QStringLiteral("grown.yex"));
    if (!QFile::copy(path, grown)) throw vb::Error(3000, QStringLiteral("cannot copy ") + path);
    MainDb = dao::OpenDatabase(grown);
    growCatalogue();
    goodsTab("30,000 goods");
    searches("30,000 goods", {QStringLiteral("тонер"), QStringLiteral("canon"), QStringLiteral("черный")},
             QStringLiteral("461015000"));
    MainDb.Close();
    MainDb = dao::Database();
    for (const auto& m : dialogs.messages()) std::fprintf(stderr, "box: %s %s\n", qPrintable(m.title), qPrintable(m.prompt));
    vb::Forms::destroyAll();
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::printf("%d above their goals\n", failures);
  return failures == 0 ? 0 : 2;
}
