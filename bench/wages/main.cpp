// bench_wages [--short] [FILE]
//
// The wages on a copy of the generated centre database (see CentreDatabase.h), given five
// tariff grades shared among its workers, twenty time norms shared among all its models,
// the classes 1 to 3 on its specification types and half its work lines as recorded
// works:
//
// - each of the four methods computed over a month, a year and the five years, against
//   raw SQLite running the very queries the calculation ran (caught by the data layer's
//   query hook), every row stepped and every column read;
// - the wage window opened on a month, shown and closed;
// - the time norms placed by the work date over a month, and its works query raw without
//   the index on CartCardsTable.WorkDate.
//
// Goals: each method's queries ≤ 1.5× raw; the window on a month ≤ 0.5 s; a year ≤ 3 s;
// five years ≤ 10 s (left out with --short). Medians of the code and of the raw queries run alternately.
#include <sqlite3.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "CentreDatabase.h"
#include "CommandLine.h"
#include "DTPicker.h"
#include "Dialogs.h"
#include "Form.h"
#include "LoaderVsRaw.h"
#include "ProgramStart.h"
#include "QueryHook.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/ui/MainWindowParts.h"
#include "staff/WageCalculation.h"
#include "staff/windows/frmWage.h"

namespace {

int failures = 0;

void line(const QString& what, double code, double raw, long long rows, double goalMs) {
  const double ratio = code / std::max(raw, 0.001);
  const bool ok = code <= goalMs && (raw < 1 || ratio <= 1.5);
  if (!ok) ++failures;
  std::printf("%-48s %8lld %10.2f %10.2f %7.2f  %s\n", qPrintable(what), rows, code, raw, ratio, ok ? "ok" : "ABOVE GOAL");
  std::fflush(stdout);
}

std::vector<bench::BoundSql> queriesOf(const std::function<void()>& code) {
  std::vector<bench::BoundSql> caught;
  {
    dao::ScopedQueryHook hook([&](const dao::Database& db, const QString& sql, const dao::Params& params, bool action) {
      if (db.handle() == MainDb.handle() && !action && sql.trimmed().startsWith(u"SELECT", Qt::CaseInsensitive))
        caught.push_back({sql, params});
    });
    code();
  }
  return caught;
}

void exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(MainDb.handle(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const QString text = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    throw vb::Error(3000, text);
  }
}

void prepare() {
  exec("BEGIN");
  for (int i = 1; i <= 5; ++i)
    exec(QStringLiteral("INSERT INTO WorkerClass (Class, Wage, Remark) VALUES ('Разряд %1', %2, '')")
             .arg(i)
             .arg(8 + 1.5 * i)
             .toUtf8()
             .constData());
  exec("UPDATE Workers SET Class = (SELECT Min(Id) FROM WorkerClass WHERE Class LIKE 'Разряд%') + Id % 5");
  exec("DELETE FROM CartNorm");
  for (int i = 1; i <= 20; ++i)
    exec(QStringLiteral("INSERT INTO CartNorm (Id, Name, TimeZap, TimeRec, TimeMan) VALUES (%1, 'Норма %1', %2, '%3', '%4')")
             .arg(i)
             .arg(10 + i)
             .arg(30 + 2 * i)
             .arg(60 + 3 * i)
             .toUtf8()
             .constData());
  exec("UPDATE CartModels SET Norm = 1 + Id % 20");
  exec("UPDATE TovarsSpecType SET ClassId = 1 + Id % 3");
  exec("UPDATE WorkOutput SET Type = 2 WHERE Id % 2 = 0");
  exec("COMMIT");
}

struct Period {
  const char* name;
  vb::Date begin, end;
  double goalMs;
};

bool fiveYears = true;  // off with --short

void timeMethods() {
  std::printf("%-48s %8s %10s %10s %7s\n", "wages (medians)", "queries", "code ms", "raw ms", "ratio");
  const Period periods[] = {{"a month", vb::Date::fromParts(2025, 3, 1), vb::Date::fromParts(2025, 3, 31), 500},
                            {"a year", vb::Date::fromParts(2025, 1, 1), vb::Date::fromParts(2025, 12, 31), 3000},
                            {"five years", vb::Date::fromParts(2021, 1, 1), vb::Date::fromParts(2025, 12, 31), 10000}};
  const struct {
    const char* name;
    const char* method;
    bool service;
  } methods[] = {{"time norms", "1", false}, {"percent", "2", false}, {"recorded works", "3", false}, {"service", "1", true}};
  for (const Period& p : periods)
    for (const auto& m : methods) {
      if (!fiveYears && p.goalMs > 3000) continue;
      staff::WageRequest r;
      r.begin = p.begin;
      r.end = p.end;
      r.method = QString::fromLatin1(m.method);
      r.percent = QStringLiteral("10");
      r.serviceSection = m.service;
      std::size_t rows = 0;
      const auto code = [&] { rows = staff::CalculateWages(r).rows.size(); };
      const std::vector<bench::BoundSql> queries = queriesOf(code);
      const bench::Medians md = bench::medians(code, queries, p.goalMs > 1000 ? 3 : 5);
      line(QStringLiteral("%1, %2 (%3 rows)").arg(QString::fromLatin1(m.name), QString::fromLatin1(p.name)).arg(rows),
           md.code, md.raw, static_cast<long long>(queries.size()), p.goalMs);
    }
}

void timeWindow() {
  SetParTotal(32, QStringLiteral("1"));
  QWidget host;
  auto* begin = new vb::DTPicker(&host, QStringLiteral("dtBegin"));
  auto* end = new vb::DTPicker(&host, QStringLiteral("dtEnd"));
  begin->setValue(vb::Date::fromParts(2025, 3, 1));
  end->setValue(vb::Date::fromParts(2025, 3, 31));
  MainWindowParts parts;
  parts.dtBegin = begin;
  parts.dtEnd = end;
  setMainWindowParts(parts);
  const auto open = [] {
    frmWage& f = vb::Forms::get<frmWage>();
    f.Show(vb::vbModeless);
    f.Unload();
  };
  const std::vector<bench::BoundSql> queries = queriesOf(open);
  const bench::Medians md = bench::medians(open, queries, 5);
  line(QStringLiteral("frmWage on a month, shown and closed"), md.code, md.raw, static_cast<long long>(queries.size()),
       500);
  clearMainWindowParts();
}

void timeWorkDate() {
  staff::WageRequest r;
  r.begin = vb::Date::fromParts(2025, 3, 1);
  r.end = vb::Date::fromParts(2025, 3, 31);
  r.dateBasis = QStringLiteral("3");
  const auto code = [&] { staff::CalculateWages(r); };
  const std::vector<bench::BoundSql> queries = queriesOf(code);
  const bench::Medians md = bench::medians(code, queries, 5);
  line(QStringLiteral("time norms by work date, a month"), md.code, md.raw, static_cast<long long>(queries.size()), 500);
  exec("DROP INDEX \"CartCardsTable.WorkDate\"");
  std::vector<std::unique_ptr<bench::RawQuery>> raw;
  for (const bench::BoundSql& q : queries) raw.push_back(std::make_unique<bench::RawQuery>(q));
  std::printf("%-48s %8s %10s %10.2f\n", "  its queries raw without the index", "", "", bench::bestOfMs(3, [&] {
                for (auto& q : raw) q->run();
              }));
}

}  // namespace

constexpr char kUsage[] = "usage: bench_wages [--short] [FILE]";

int main(int argc, char** argv) {
  bench::offscreenUnlessAsked();
  QApplication app(argc, argv);
  if (const auto end = commandline::helpOrRefusal(argc, argv, kUsage, {{"--short"}})) return *end;
  bench::registerProgram();
  try {
    QString given;
    for (int i = 1; i < argc; ++i) {
      if (std::strcmp(argv[i], "--short") == 0)
        fiveYears = false;
      else
        given = QString::fromLocal8Bit(argv[i]);
    }
    const QString centre = bench::centreFile(given);
    const bench::BenchFolder folder;
    vb::ScriptedDialogs dialogs;
    const QString path = folder.copyOf(centre, QStringLiteral("server.yex"));
    bench::openMainDatabase(path);
    prepare();
    timeMethods();
    timeWindow();
    timeWorkDate();
    vb::Forms::destroyAll();
    MainDb.Close();
    MainDb = dao::Database();
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.description()));
    return 1;
  }
  std::printf("%d above their goals\n", failures);
  return failures == 0 ? 0 : 2;
}
