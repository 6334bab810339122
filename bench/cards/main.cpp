// bench_cards [--list] [FILE]
//
// A cartridge card's figures on a copy of the generated centre database (see
// CentreDatabase.h), for the card with the most works, each through the program's own code against raw
// SQLite running the very SQL the data layer translates its queries to, with the same
// bound values, every row stepped and every column read:
//   - the forecast of the next work: at most 1.5 times its raw query and under 5 ms;
//     stored on the card as the scale stores it: under 5 ms;
//   - the works chart's month buckets (gathered, not drawn): at most 1.5 times;
//   - the life-cycle scale with its life table and the forecast in its state cell: at
//     most 1.5 times its raw queries;
//   - the works chart of the last year of the database, all cards: at most 1.5 times;
//   - the card window opened on the card (properties, scale, chart, then the works tab)
//     and closed, and each of its six tabs loaded again in the open window, then the
//     same on the busiest card none of whose works has a спецификация: each under
//     100 ms, against every statement it ran, caught by SQLite's statement trace and run
//     raw in the same order, and its queries alone, caught by the data layer's query
//     hook, run again through the data layer against the same queries raw: those at
//     most 1.5 times (the window's own line shows its ratio without a goal: the making
//     of the window and the grids' filling weigh more there than its statements).
//     --list prints both.
// A card's queries take microseconds; below a millisecond of raw time the ratio says
// nothing and only the time goal counts.
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "CommandLine.h"
#include "ProgramStart.h"
#include "CentreDatabase.h"
#include "Clock.h"
#include "Dialogs.h"
#include "LoaderVsRaw.h"
#include "Recordset.h"
#include "Stopwatch.h"
#include "VbError.h"
#include "WindowStatements.h"
#include "app/Catalogue.h"
#include "cartridges/CartLife.h"
#include "cartridges/DrawGrafic.h"
#include "cartridges/clsCart.h"
#include "cartridges/clsGradus.h"
#include "cartridges/windows/frmCart.h"
#include "SSTab.h"
#include "foundation/DataBase.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace {

using bench::BoundSql;

int failures = 0;
bool listStatements = false;

struct Result {
  double code;
  double raw;
};

// The code and its raw queries, alternately, so that a busy machine slows both alike;
// the best of seven runs of each.
Result measure(const std::function<void()>& code, const std::vector<BoundSql>& queries) {
  std::vector<std::unique_ptr<bench::RawQuery>> raw;
  for (const BoundSql& q : queries) raw.push_back(std::make_unique<bench::RawQuery>(q));
  const auto runRaw = [&] {
    for (auto& r : raw) r->run();
  };
  runRaw();  // warms the page cache for both
  code();
  Result r{1e300, 1e300};
  for (int run = 0; run < 7; ++run) {
    r.code = std::min(r.code, bench::bestOfMs(1, code));
    r.raw = std::min(r.raw, bench::bestOfMs(1, runRaw));
  }
  return r;
}

void report(const QString& what, const Result& r, double goalMs, double goalRatio) {
  const double ratio = r.code / std::max(r.raw, 0.001);
  const bool ok = (goalMs <= 0 || r.code < goalMs) && (goalRatio <= 0 || r.raw < 1 || ratio <= goalRatio);
  if (!ok) ++failures;
  std::printf("%-44s %10.3f %10.3f %7.2f  %s\n", qPrintable(what), r.code, r.raw, ratio, ok ? "ok" : "ABOVE GOAL");
  std::fflush(stdout);
}

// A card window's scale: the caption and eight cells, all there.
class ScaleCells final : public LifeScaleHost {
 public:
  QString FormName() const override { return QStringLiteral("frmCart"); }
  bool HasCaption(int i) const override { return i >= 0 && i <= 8; }
  QString Caption(int i) const override { return captions_[i]; }
  void SetCaption(int i, const QString& t) override { captions_[i] = t; }
  void ShowCaption(int, bool) override {}
  bool HasCell(int i) const override { return i >= 1 && i <= 8; }
  bool CellVisible(int i) const override { return visible_[i]; }
  void ShowCell(int i, bool v) override { visible_[i] = v; }
  void SetCellFillStyle(int, int) override {}
  void SetCellFillColor(int, std::uint32_t) override {}
  void SetCellBackStyle(int, int) override {}

 private:
  QString captions_[9];
  bool visible_[9] = {};
};

// The card window as a worker opens it from the journal (its properties, the scale and
// the chart, then the works tab) and closes it without a change; then each tab of the
// open window loaded again. Each against every statement it ran, raw, and its queries
// through the data layer against them raw.
void windowFigures(std::int32_t card, const QString& which) {
  std::printf("%-52s %8s %10s %10s %7s\n", qPrintable(QStringLiteral("frmCart, ") + which), "rows", "window ms", "raw ms",
              "ratio");
  const QString open = QStringLiteral("card window: properties, scale, chart, works");
  failures += bench::reportWindow(open,
                                  bench::measureWindow(
                                      open,
                                      [&] {
                                        CurrentCartCard = card;
                                        frmCart& window = vb::Forms::get<frmCart>();
                                        window.tbDoc->setTab(frmCart::kWorks);
                                        window.Unload();
                                      },
                                      listStatements),
                                  100);
  CurrentCartCard = card;
  frmCart& window = vb::Forms::get<frmCart>();
  window.Show(vb::vbModeless);
  const char* names[] = {"properties", "works", "goods", "quality", "web views", "exchange fund"};
  for (int tab = frmCart::kProperties; tab <= frmCart::kEternal; ++tab) {
    if (window.tbDoc->Tab() != tab) window.tbDoc->setTab(tab);
    if (window.tbDoc->Tab() != tab) throw vb::Error(3000, QStringLiteral("the card did not open tab %1").arg(tab));
    const QString what = QStringLiteral("tab %1, %2").arg(tab).arg(QString::fromUtf8(names[tab]));
    bench::WindowFigures r = bench::measureWindow(what, [&] { window.tbDoc_Click(tab); }, listStatements);
    r.window.rows = window.fgrWork->Rows() - 1;
    failures += bench::reportWindow(what, r, 100);
  }
  window.Unload();
}

}  // namespace

constexpr char kUsage[] = "usage: bench_cards [--list] [FILE]";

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
  QString path = argc > arg ? QString::fromLocal8Bit(argv[arg]) : QString();
  try {
    path = bench::centreFile(path);
    const bench::BenchFolder folder;
    vb::ScriptedDialogs dialogs;

    // A copy: the card's forecast is stored and every opening journals a line.
    bench::openMainDatabase(folder.copyOf(path, QStringLiteral("server.yex")));
    // The generated kinds of work are classed by their names, as the upgrade classes them.
    MainDb.Execute(QStringLiteral("UPDATE TovarsSpecType SET ClassId = 1 WHERE Name = 'Заправка'"), dao::dbFailOnError);
    MainDb.Execute(QStringLiteral("UPDATE TovarsSpecType SET ClassId = 2 WHERE Name = 'Рециклинг'"), dao::dbFailOnError);
    MainDb.Execute(QStringLiteral("UPDATE TovarsSpecType SET ClassId = 4 WHERE Name = 'Профилактика'"), dao::dbFailOnError);
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT Id_main, Count(*) FROM CartCardsTable GROUP BY Id_main ORDER BY Count(*) DESC"),
        dao::dbOpenSnapshot);
    const std::int32_t card = rs(0).Value().toLong();
    const long long works = rs(1).Value().toLong();
    rs.Close();
    std::printf("card %d with %lld works\n", card, works);
    // The busiest card none of whose works has a спецификация.
    dao::Recordset bare = MainDb.OpenRecordset(
        QStringLiteral("SELECT Id_main, Count(*) FROM CartCardsTable GROUP BY Id_main "
                       "HAVING Sum(IIf(Spec > 0, 1, 0)) = 0 ORDER BY Count(*) DESC"),
        dao::dbOpenSnapshot);
    if (bare.Eof()) throw vb::Error(3000, QStringLiteral("no card whose works have no спецификация"));
    const std::int32_t withoutSpec = bare(0).Value().toLong();
    std::printf("card %d with %lld works, none with a спецификация\n", withoutSpec, static_cast<long long>(bare(1).Value().toLong()));
    bare.Close();
    std::printf("%-44s %10s %10s %7s\n", "figure", "code ms", "raw ms", "ratio");

    {
      clsCart cart;
      cart.setInit(card);
      const std::int32_t model = cart.ModelCode();
      const BoundSql cardRow{QStringLiteral("SELECT CartCards.* From CartCards WHERE CartCards.Id = ?"), {card}};
      const BoundSql modelRow{QStringLiteral("SELECT CartModels.* From CartModels WHERE CartModels.Id = ?"), {model}};
      const BoundSql receptions{clsCart::ReceptionListSql(false), {card}};
      const BoundSql store{QStringLiteral("UPDATE CartCards SET CartCards.DatePlan = ?, CartCards.NextWorkType = ? WHERE CartCards.ID = ?"),
                           {QStringLiteral("01.01.2030"), 1, card}};
      report(QStringLiteral("forecast of the next work"), measure([&] { cart.PrognozNextWork(false, QString()); }, {receptions}),
             5, 1.5);
      const std::vector<BoundSql> forecastRaw{receptions, modelRow, store, cardRow};
      report(QStringLiteral("forecast stored on the card"), measure([&] { cart.PrognozNextWork(true, QString()); }, forecastRaw),
             5, 0);

      CurrentCartCard = card;
      NoWorksChart nothing;
      report(QStringLiteral("works chart month buckets"),
             measure(
                 [&] {
                   QString forecast;
                   DrawGrafic(nothing, vb::Date(), vb::Date(), forecast, QString(), 0);
                 },
                 {{WorksChartSql(false), {card}}}),
             5, 1.5);

      CartLifeInfo = CartLifeRecord{card, 0, 0, 4, vb::Today()};
      std::vector<BoundSql> scaleRaw{{LifeWorksSql(false, "CartCardsTable.FirstDate DESC"), {card, 2}},
                                     {LifeWorksSql(false, "CartCardsTable.FirstDate DESC"), {card, 3}},
                                     {LifeWorksSql(false, "CartCardsTable.FirstDate"), {card, 1}},
                                     cardRow,
                                     {QStringLiteral("SELECT CartCardsAdvice.WriteOff FROM CartCardsTable INNER JOIN "
                                                     "CartCardsAdvice ON CartCardsTable.Advice = CartCardsAdvice.Name WHERE "
                                                     "CartCardsTable.Id_main = ? AND CartCardsAdvice.WriteOff = True"),
                                      {card}}};
      scaleRaw.insert(scaleRaw.end(), forecastRaw.begin(), forecastRaw.end());
      report(QStringLiteral("life-cycle scale with its forecast"),
             measure(
                 [&] {
                   ScaleCells cells;
                   clsGradus scale;
                   scale.Clear(cells);
                   scale.Determinate(cells);
                 },
                 scaleRaw),
             5, 1.5);

      // The card window on the busiest card, and on the busiest of the cards whose works
      // have no спецификация (their quality tab has no averages to show).
      windowFigures(card, QStringLiteral("the busiest card"));
      windowFigures(withoutSpec, QStringLiteral("card %1 whose works have no спецификация").arg(withoutSpec));
      std::printf("%-44s %10s %10s %7s\n", "figure", "code ms", "raw ms", "ratio");

      // The works diagram of the last year: every card's works issued in it.
      CurrentCartCard = 0;
      dao::Recordset last = MainDb.OpenRecordset(QStringLiteral("SELECT Max(LastDate) FROM CartCardsTable"), dao::dbOpenSnapshot);
      const vb::Date to = last(0).Value().toDate().dateOnly();
      last.Close();
      const vb::Date from = to.addMonths(-12).addDays(1);
      report(QStringLiteral("works chart of the last year, all cards"),
             measure(
                 [&] {
                   QString forecast;
                   DrawGrafic(nothing, from, to, forecast, QString(), 0);
                 },
                 {{WorksChartSql(true), {from, to.addDays(1)}}}),
             0, 1.5);

    }
    MainDb.Close();
    MainDb = dao::Database();
    for (const auto& m : dialogs.messages()) std::fprintf(stderr, "box: %s %s\n", qPrintable(m.title), qPrintable(m.prompt));
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::printf("%d above their goals\n", failures);
  return failures == 0 ? 0 : 2;
}
