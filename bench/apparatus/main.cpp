// bench_apparatus [FILE]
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
// Goals: ≤ 100 ms each, and on the five-year database ≤ 1.5× the raw query where that
// takes a millisecond or more (below it the ratio says nothing; only the time counts
// there). On the grown copy only the time counts; its ratio is shown: the page's query
// is a cheap sorted one, against which the grid's filling of 3,000 rows weighs more.
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "ProgramStart.h"
#include "CentreDatabase.h"
#include "ComRegistry.h"
#include "Dialogs.h"
#include "Form.h"
#include "LoaderVsRaw.h"
#include "Recordset.h"
#include "SSTab.h"
#include "SqliteInsert.h"
#include "VbError.h"
#include "app/Catalogue.h"
#include "foundation/Controls.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "service_centre/AppReferenceLists.h"
#include "service_centre/windows/frmSetupServ.h"

namespace {

int failures = 0;

void report(const QString& what, const bench::LoaderVsRaw& r, bool ratioCounts) {
  const double ratio = r.loader / std::max(r.raw, 0.001);
  const bool ok = r.loader <= 100 && (!ratioCounts || r.raw < 1 || ratio <= 1.5);
  if (!ok) ++failures;
  std::printf("%-52s %8lld %10.2f %10.2f %7.2f  %s\n", qPrintable(what), r.rows, r.loader, r.raw, ratio,
              ok ? "ok" : "ABOVE GOAL");
  std::fflush(stdout);
}

bench::BoundSql pageQuery(frmSetupServ::Tab tab, std::int32_t manuf) {
  const appref::Query q = appref::PageList(static_cast<appref::Page>(tab), manuf);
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

}  // namespace

int main(int argc, char** argv) {
  bench::offscreenUnlessAsked();
  QApplication app(argc, argv);
  bench::registerProgram();
  try {
    const QString centre = argc > 1 ? QString::fromLocal8Bit(argv[1]) : bench::ensureCentreDatabase(bench::defaultCentreDatabasePath());
    const bench::BenchFolder folder;
    // The editor's cell list is the control library's combo box, registered as the
    // installation registers it.
    folder.registerControls();
    vb::ScriptedDialogs dialogs;  // the editor asks nothing while it loads; a box is printed below
    const QString path = folder.copyOf(centre, QStringLiteral("server.yex"));
    bench::openMainDatabase(path);
    std::printf("%-52s %8s %10s %10s %7s\n", "frmSetupServ", "rows", "window ms", "raw ms", "ratio");
    timeEditor("centre", true);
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
