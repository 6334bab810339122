// bench_apparatus [--list] [FILE]
//
// The apparatus reference editor (frmSetupServ) offscreen on a copy of the generated
// centre database (see CentreDatabase.h): the window opened, shown and closed, and each
// of its five pages loaded again in the open window (the models page on the manufacturer
// with the most models), against raw SQLite running the very SQL the data layer
// translates the page's query to, with the same bound values, every row stepped and
// every column read (best of five), and the query alone read through the data layer.
// Then the same on the copy grown to 3,000 models of that manufacturer, each with its
// characteristics: a hundred times the busiest manufacturer of the five-year database.
//
// Then the apparatus card (frmAppCard) on the busiest card of the five-year database
// (the most repairs and lines of parts and works: a copier under a service contract):
// opened, shown and closed, and each of its seven pages loaded again in the open card.
// Its raw side is every statement the card ran on the main database while it did that,
// as SQLite saw it (the translated SQL with its values, caught by SQLite's statement
// trace), run straight through SQLite in the same order, every row stepped and every
// column read. Then the card's queries alone: each query the card ran through the data
// layer (caught by the data layer's query hook, with its values) run again through the
// data layer, every row and field read, against the same queries translated and run
// raw. --list prints the statements and the queries.
//
// Goals: ≤ 100 ms each, and on the five-year database the queries ≤ 1.5× raw where the
// raw side takes a millisecond or more (below it the ratio says nothing; only the time
// counts there). The editor's pages have one query each, set against the whole page's
// load; the card's window line shows its ratio without a goal (the making of the window
// and the grids' filling weigh more there), the goal is on its queries' line. On the
// grown copy only the time counts; its ratio is shown: the page's query is a cheap
// sorted one, against which the grid's filling of 3,000 rows weighs more.
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CentreDatabase.h"
#include "CommandLine.h"
#include "ProgramStart.h"
#include "ComRegistry.h"
#include "Dialogs.h"
#include "Form.h"
#include "LoaderVsRaw.h"
#include "Recordset.h"
#include "SSTab.h"
#include "SqliteInsert.h"
#include "VbError.h"
#include "WindowStatements.h"
#include "app/Catalogue.h"
#include "foundation/ui/Controls.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "service_centre/AppReferenceLists.h"
#include "service_centre/windows/frmAppCard.h"
#include "service_centre/windows/frmSetupServ.h"

namespace {

int failures = 0;

void report(const QString& what, const bench::LoaderVsRaw& r, bool ratioCounts) {
  if (!bench::reportFigure(what, r, 100, ratioCounts)) ++failures;
}

bench::BoundSql pageQuery(frmSetupServ::Tab tab, std::int32_t manuf) {
  const service_centre::appref::Query q = service_centre::appref::PageList(static_cast<service_centre::appref::Page>(tab), manuf);
  return {q.sql, q.params};
}

// The manufacturer with the most apparatus models, chosen for the models page as a
// worker leaves it chosen.
std::int32_t chooseBusiestManufacturer() {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT AppModels.Manuf, CartManuf.Name, Count(*) FROM AppModels INNER JOIN CartManuf ON "
                     "AppModels.Manuf = CartManuf.Id GROUP BY AppModels.Manuf, CartManuf.Name ORDER BY Count(*) DESC"),
      dao::dbOpenSnapshot);
  if (rs.Eof()) throw vb::Error(3000, QStringLiteral("no apparatus models in the database"));
  const std::int32_t manuf = rs(0).Value().toLong();
  SetPar(19, QString::number(manuf));
  SetPar(20, rs(1).Value().toString());
  return manuf;
}

void timeEditor(const char* database, bool ratioCounts) {
  const std::int32_t manuf = chooseBusiestManufacturer();
  const QString prefix = QString::fromUtf8(database) + QStringLiteral(": ");
  report(prefix + QStringLiteral("opened, shown and closed"), bench::measure(
                                                                  [] {
                                                                    frmSetupServ& f = vb::Forms::get<frmSetupServ>();
                                                                    f.Show(vb::vbModeless);
                                                                    f.Unload();
                                                                  },
                                                                  pageQuery(frmSetupServ::kManuf, 0)),
         ratioCounts);
  frmSetupServ& f = vb::Forms::get<frmSetupServ>();
  f.Show(vb::vbModeless);
  const char* names[] = {"manufacturers", "types", "models of manufacturer", "accessories", "repair states"};
  for (int t = frmSetupServ::kManuf; t <= frmSetupServ::kStates; ++t) {
    const auto tab = static_cast<frmSetupServ::Tab>(t);
    if (f.tbDoc->Tab() != t) f.tbDoc->setTab(t);
    // The page opened again: nothing to save, its rows loaded into the grid.
    const bench::LoaderVsRaw r = bench::measure([&] { f.tbDoc_Click(t); }, pageQuery(tab, manuf));
    QString what = prefix + QStringLiteral("page %1, ").arg(t) + QString::fromUtf8(names[t]);
    if (tab == frmSetupServ::kModels) what += QStringLiteral(" %1").arg(manuf);
    report(what, r, ratioCounts);
    // What of it is the query: its rows read through the data layer, every field.
    const bench::BoundSql q = pageQuery(tab, manuf);
    const double read = bench::bestOfMs(5, [&] {
      dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
      for (; !rs.Eof(); rs.MoveNext())
        for (int i = 0; i < rs.FieldCount(); ++i) rs(i).Value();
    });
    std::printf("%-52s %8s %10.2f\n", "  of which the query through the data layer", "", read);
  }
  f.Unload();
}

// That manufacturer's models grown to 3,000, each with its technical characteristics.
void growModels() {
  const std::int32_t manuf = chooseBusiestManufacturer();
  sqlite3* h = MainDb.handle();
  sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Count(*), Max(Id) FROM AppModels WHERE Manuf = ?"),
                                           dao::dbOpenSnapshot, 0, {manuf});
  const int have = rs(0).Value().toLong();
  rs.Close();
  bench::Insert ins(h, "INSERT INTO AppModels (Name, Manuf, Type, TotalCards, Remark, SynhAdd) VALUES (?1, ?2, ?3, ?4, ?5, 0)");
  for (int i = have + 1; i <= 3000; ++i)
    ins.text(1, QStringLiteral("Модель %1-%2").arg(1000 + i).arg(QChar(u'А' + i % 20)))
        .num(2, manuf)
        .num(3, 1 + i % 8)
        .num(4, i % 40)
        .text(5, QStringLiteral("Формат A4, %1 стр/мин, дуплекс, сеть").arg(10 + i % 50))
        .run();
  sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

// ---------------------------------------------------------------------------------------
// The apparatus card.

bool listStatements = false;

void reportCard(const QString& what, const bench::WindowFigures& f) { failures += bench::reportWindow(what, f, 100); }

// The card with the most repairs and lines of parts and works.
std::int32_t chooseBusiestCard() {
  const char* sql =
      "SELECT Id, (SELECT count(*) FROM AppRepair WHERE Cart = AppCards.Id) AS r, "
      "(SELECT count(*) FROM AppRepaireTovars WHERE ID_main = AppCards.Id) AS g FROM AppCards ORDER BY r + g DESC LIMIT 1";
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(MainDb.handle(), sql, -1, &st, nullptr);
  std::int32_t card = 0;
  if (sqlite3_step(st) == SQLITE_ROW) {
    card = sqlite3_column_int(st, 0);
    std::printf("apparatus card %d: %d repairs, %d lines of parts and works\n", card, sqlite3_column_int(st, 1),
                sqlite3_column_int(st, 2));
  }
  sqlite3_finalize(st);
  if (card == 0) throw vb::Error(3000, QStringLiteral("no apparatus cards in the database"));
  return card;
}

void timeCard() {
  const std::int32_t card = chooseBusiestCard();
  std::printf("%-52s %8s %10s %10s %7s\n", "frmAppCard", "rows", "window ms", "raw ms", "ratio");
  OpenTab = 0;
  AppCardFromAccount = false;
  const QString open = QStringLiteral("opened on page 0, shown and closed");
  reportCard(open, bench::measureWindow(open, [&] {
               CurrentAppCard = card;
               frmAppCard& f = vb::Forms::get<frmAppCard>();
               f.Show(vb::vbModeless);
               f.Unload();
             }, listStatements));
  CurrentAppCard = card;
  frmAppCard& f = vb::Forms::get<frmAppCard>();
  f.Show(vb::vbModeless);
  const char* names[] = {"properties", "repairs", "accessories", "parts and works", "counters", "repair states", "web views"};
  for (int page = frmAppCard::kProperties; page < frmAppCard::kPages; ++page) {
    if (f.tbDoc->Tab() != page) f.tbDoc->setTab(page);
    if (f.page() != page) throw vb::Error(3000, QStringLiteral("the card did not open page %1").arg(page));
    // The page opened again: nothing to save, its rows loaded into the grid.
    const QString what = QStringLiteral("page %1, %2").arg(page).arg(QString::fromUtf8(names[page]));
    bench::WindowFigures r = bench::measureWindow(what, [&] { f.tbDoc_Click(page); }, listStatements);
    r.window.rows = f.fgrWork->Rows() - 1;
    reportCard(what, r);
  }
  f.Unload();
}

}  // namespace

constexpr char kUsage[] = "usage: bench_apparatus [--list] [FILE]";

int main(int argc, char** argv) {
  bench::offscreenUnlessAsked();
  QApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage, {{"--list"}})) return *end;
  bench::registerProgram();
  int arg = 1;
  if (argc > arg && std::strcmp(argv[arg], "--list") == 0) {
    listStatements = true;
    ++arg;
  }
  try {
    const QString centre = argc > arg ? QString::fromLocal8Bit(argv[arg]) : bench::ensureCentreDatabase(bench::defaultCentreDatabasePath());
    const bench::BenchFolder folder;
    // The editor's cell list is the control library's combo box, registered as the
    // installation registers it.
    folder.registerControls();
    vb::ScriptedDialogs dialogs;  // the editor asks nothing while it loads; a box is printed below
    const QString path = folder.copyOf(centre, QStringLiteral("server.yex"));
    bench::openMainDatabase(path);
    std::printf("%-52s %8s %10s %10s %7s\n", "frmSetupServ", "rows", "window ms", "raw ms", "ratio");
    timeEditor("centre", true);
    timeCard();
    std::printf("%-52s %8s %10s %10s %7s\n", "frmSetupServ", "rows", "window ms", "raw ms", "ratio");
    growModels();
    timeEditor("3,000 models", false);
    vb::Forms::destroyAll();
    MainDb.Close();
    MainDb = dao::Database();
    for (const auto& m : dialogs.messages()) std::fprintf(stderr, "box: %s %s\n", qPrintable(m.title), qPrintable(m.prompt));
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.description()));
    return 1;
  }
  std::printf("%d above their goals\n", failures);
  return failures == 0 ? 0 : 2;
}
